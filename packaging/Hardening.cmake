# The distribution's hardening flags, as dpkg-buildflags gives them with every
# hardening feature on: fortified string and memory functions, the strong
# stack protector, format-string checks, and a relocation table made
# read-only and bound at start-up (relro, bindnow). Debian's compiler makes a
# position-independent executable by itself. The optimisation and debug
# levels, and the paths in the debug information, stay the build type's.
#
# Fortified functions need optimisation, and the sanitizers and the fuzzer
# bring their own checks: a Debug, sanitizer or fuzz build goes without.
option(ZORVAN_HARDENING "Build with the distribution's hardening flags (dpkg-buildflags)" ON)
if(NOT ZORVAN_HARDENING OR ZORVAN_SANITIZE OR ZORVAN_FUZZ OR CMAKE_BUILD_TYPE STREQUAL "Debug")
  return()
endif()
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT DPKG_BUILDFLAGS)
  message(STATUS "Hardening: none, no dpkg-buildflags (scripts/setup.sh build installs it)")
  return()
endif()

function(zorvan_buildflags variable out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${DPKG_BUILDFLAGS} --get ${variable}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^(-O|-g|-ffile-prefix-map=)")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

zorvan_buildflags(CPPFLAGS preprocessor_flags)
zorvan_buildflags(CXXFLAGS compiler_flags)
zorvan_buildflags(LDFLAGS linker_flags)
# Windows executables have no ELF relocation table to make read-only: the PE
# linker refuses -z relro and -z now. Its defaults already give the program
# high-entropy ASLR, a dynamic base and NX. The stack protector and the
# fortified functions stay; with mingw-w64 they live in libssp-0.dll, which
# ships with the program, and the link names the protector so that the
# compiler driver links that library.
if(WIN32)
  list(FILTER linker_flags EXCLUDE REGEX "^-Wl,-z,")
  set(stack_protector ${compiler_flags})
  list(FILTER stack_protector INCLUDE REGEX "^-fstack-protector")
  list(APPEND linker_flags ${stack_protector})
endif()
add_compile_options(${preprocessor_flags} ${compiler_flags})
add_link_options(${linker_flags})
string(JOIN " " shown ${preprocessor_flags} ${compiler_flags} ${linker_flags})
message(STATUS "Hardening: ${shown}")
