# Cross-compiling for 64-bit Windows with Debian's mingw-w64, the POSIX-threads
# flavour (std::thread and std::mutex need it). Used both to build Qt itself
# and to build the program against that Qt: pass the Qt prefix in
# CMAKE_PREFIX_PATH and it becomes a root to search as well, so that Qt's
# packages are found there while nothing of the build machine's own libraries
# is ever picked up.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(ZORVAN_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZORVAN_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZORVAN_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ZORVAN_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ZORVAN_MINGW_TRIPLE})
foreach(prefix IN LISTS CMAKE_PREFIX_PATH)
  list(APPEND CMAKE_FIND_ROOT_PATH "${prefix}")
endforeach()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The Windows executables run on this machine under wine: CTest's test
# commands and gtest_discover_tests go through it.
find_program(ZORVAN_WINE wine)
if(ZORVAN_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${ZORVAN_WINE}")
endif()
