# The Windows layout: installs the build into a fresh folder and checks that it holds the
# program (a GUI executable with its icon and version information), Qt's DLLs and plug-ins,
# the compiler's runtime, the shipped font with its licence and the data files, all beside the
# program, and no other program; and that a program started from that folder, in a directory
# of its own choosing, finds the data files beside it.
#   cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DPREFIX=... -DPROBE=... -DDATA_FILES=... -DEMULATOR=... -P check_install_windows.cmake
cmake_minimum_required(VERSION 3.25)

set(required BUILD_DIR SOURCE_DIR PREFIX PROBE DATA_FILES EMULATOR)
include(${CMAKE_CURRENT_LIST_DIR}/install_check_common.cmake)

set(expected
  tamberlow.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll
  libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll
  fonts/BebasNeue-Regular.otf fonts/BebasNeue-LICENCE.txt README.md copyright)
list(APPEND expected ${data_names} ${drop_names})
foreach(f IN LISTS expected)
  if(NOT EXISTS ${PREFIX}/${f})
    fail("not installed: ${f}")
  endif()
endforeach()

file(GLOB_RECURSE programs RELATIVE ${PREFIX} ${PREFIX}/*.exe)
if(NOT programs STREQUAL "tamberlow.exe")
  fail("the folder holds more than the program: ${programs}")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/read_le.cmake)

# The PE header: the Windows GUI subsystem (2), so that Explorer opens no console for it; and
# resources (the icon and version information) in the executable.
set(exe ${PREFIX}/tamberlow.exe)
if(EXISTS ${exe})
  read_le(${exe} 60 4 pe)
  math(EXPR subsystem_at "${pe} + 92")
  read_le(${exe} ${subsystem_at} 2 subsystem)
  if(NOT subsystem EQUAL 2)
    fail("tamberlow.exe is not a GUI program (subsystem ${subsystem})")
  endif()
  file(STRINGS ${exe} version_info ENCODING UTF-16LE REGEX "^(FileDescription|ProductName|FileVersion)$")
  list(REMOVE_DUPLICATES version_info)
  list(LENGTH version_info found)
  if(found LESS 3)
    fail("tamberlow.exe lacks its version information (${version_info})")
  endif()
  # Its version strings spell the version as the program and the installer do (1.03).
  file(STRINGS ${exe} spelled ENCODING UTF-16LE REGEX "^[0-9]+\\.[0-9.]+$")
  list(REMOVE_DUPLICATES spelled)
  if(NOT spelled STREQUAL "${VERSION}")
    fail("tamberlow.exe spells its version \"${spelled}\", not \"${VERSION}\"")
  endif()
endif()

# Data lookup from an unrelated directory, by a probe that uses the program's own lookup,
# placed beside the installed program.
set(elsewhere ${PREFIX}-cwd)
file(REMOVE_RECURSE ${elsewhere})
file(MAKE_DIRECTORY ${elsewhere})
get_filename_component(probe_name ${PROBE} NAME)
file(COPY ${PROBE} DESTINATION ${PREFIX})
execute_process(COMMAND ${EMULATOR} --plain ${PREFIX}/${probe_name} ${data_names} WORKING_DIRECTORY ${elsewhere}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REPLACE "\r" "" out "${out}")
string(REPLACE "\n" ";" found "${out}")
set(beside)
foreach(f IN LISTS data_names)
  list(APPEND beside "Z:${PREFIX}/${f}")
endforeach()
if(NOT rc EQUAL 0 OR NOT found STREQUAL "${beside}")
  fail("the data files beside the program: expected\n  ${beside}\nfound\n  ${found}\n${err}")
endif()
file(REMOVE ${PREFIX}/${probe_name})

finish_install_check(${elsewhere})
