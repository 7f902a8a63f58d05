# What Windows reads from the program's file: its application manifest
# (zorvan.manifest), its icon, in every size the
# build renders from the drawing (app/CMakeLists.txt, target app_icons),
# and its version resource, naming the product, its version and description
# from project(). Included by app/CMakeLists.txt for a Windows build only.
# It also writes windows-package.env for packaging/windows/package.sh, so that
# the installer and the zip take the same version and publisher.
enable_language(RC)

find_program(ICOTOOL icotool REQUIRED)
set(ZORVAN_ICO ${CMAKE_CURRENT_BINARY_DIR}/zorvan.ico)
set(rendered_sizes "$<TARGET_PROPERTY:app_icons,ZORVAN_ICON_FILES>")
add_custom_command(
  OUTPUT ${ZORVAN_ICO}
  COMMAND ${CMAKE_COMMAND} -E env ICOTOOL=${ICOTOOL} bash ${CMAKE_CURRENT_LIST_DIR}/icon.sh
          ${ZORVAN_ICO} ${rendered_sizes}
  DEPENDS ${rendered_sizes} app_icons ${CMAKE_CURRENT_LIST_DIR}/icon.sh
  COMMENT "Gathering the application icon's sizes into zorvan.ico"
  COMMAND_EXPAND_LISTS
  VERBATIM)

# FILEVERSION takes four numbers; project() may give fewer.
set(ZORVAN_RC_VERSION)
foreach(part MAJOR MINOR PATCH TWEAK)
  set(number "${PROJECT_VERSION_${part}}")
  if(number STREQUAL "")
    set(number 0)
  endif()
  list(APPEND ZORVAN_RC_VERSION ${number})
endforeach()
string(REPLACE ";" "," ZORVAN_RC_VERSION "${ZORVAN_RC_VERSION}")

file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
string(REGEX MATCH "Copyright \\(c\\) [^\n]+" ZORVAN_COPYRIGHT "${license}")

set(ZORVAN_MANIFEST ${CMAKE_CURRENT_LIST_DIR}/zorvan.manifest)
set(resources ${CMAKE_CURRENT_BINARY_DIR}/zorvan.rc)
configure_file(${CMAKE_CURRENT_LIST_DIR}/zorvan.rc.in ${resources} @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
# windres reads the icon and the manifest while it compiles; CMake does not
# see that by itself.
set_source_files_properties(${resources} PROPERTIES OBJECT_DEPENDS "${ZORVAN_ICO};${ZORVAN_MANIFEST}")
target_sources(zorvan PRIVATE ${resources})

# The GMP and MPFR linked into the program (numbers/CMakeLists.txt): their
# folder, built by scripts/windows.sh, holds their licences and names their
# sources.
get_target_property(mpfr_include MPFR::MPFR INTERFACE_INCLUDE_DIRECTORIES)
get_filename_component(ZORVAN_MPFR_PREFIX ${mpfr_include} DIRECTORY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/package.env.in ${PROJECT_BINARY_DIR}/windows-package.env
               @ONLY)
