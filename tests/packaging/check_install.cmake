# Installs the build into a fresh prefix and checks that every file is in its place,
# that nothing of the build's own tools comes along, and that a program started from
# that prefix, in a directory of its own choosing, finds its data files.
#   cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DPREFIX=... -DPROBE=... -DDATA_FILES=... -P check_install.cmake
cmake_minimum_required(VERSION 3.25)

set(required BUILD_DIR SOURCE_DIR PREFIX PROBE DATA_FILES)
include(${CMAKE_CURRENT_LIST_DIR}/install_check_common.cmake)

# Files in their standard places.
set(expected
  bin/tamberlow
  share/applications/tamberlow.desktop
  share/metainfo/example.tamberlow.Tamberlow.metainfo.xml
  share/man/man6/tamberlow.6
  share/doc/tamberlow/README.md
  share/doc/tamberlow/copyright)
if(EXISTS ${SOURCE_DIR}/assets/icon.svg)
  list(APPEND expected share/icons/hicolor/scalable/apps/tamberlow.svg)
endif()
foreach(f IN LISTS data_names drop_names)
  list(APPEND expected share/tamberlow/${f})
endforeach()
foreach(f IN LISTS expected)
  if(NOT EXISTS ${PREFIX}/${f})
    fail("not installed: ${f}")
  endif()
endforeach()

# The only program installed is Tamberlow itself.
file(GLOB programs RELATIVE ${PREFIX}/bin ${PREFIX}/bin/*)
if(NOT programs STREQUAL "tamberlow")
  fail("bin/ holds more than the program: ${programs}")
endif()

# Every theme size holds a PNG of that size (width and height from the IHDR chunk).
foreach(size 16 24 32 48 64 128 256)
  set(png ${PREFIX}/share/icons/hicolor/${size}x${size}/apps/tamberlow.png)
  if(NOT EXISTS ${png})
    fail("not installed: icon ${size}x${size}")
    continue()
  endif()
  file(READ ${png} head LIMIT 24 HEX)
  string(SUBSTRING "${head}" 0 16 magic)
  string(SUBSTRING "${head}" 32 8 width_hex)
  string(SUBSTRING "${head}" 40 8 height_hex)
  math(EXPR width "0x${width_hex}")
  math(EXPR height "0x${height_hex}")
  if(NOT magic STREQUAL "89504e470d0a1a0a" OR NOT width EQUAL size OR NOT height EQUAL size)
    fail("icon ${size}x${size} is not a ${size}x${size} PNG (${width}x${height})")
  endif()
endforeach()

# The desktop entry starts the installed program and names the installed icon.
file(STRINGS ${PREFIX}/share/applications/tamberlow.desktop entry)
foreach(line "Exec=tamberlow" "Icon=tamberlow")
  if(NOT line IN_LIST entry)
    fail("tamberlow.desktop lacks ${line}")
  endif()
endforeach()
file(READ ${PREFIX}/share/metainfo/example.tamberlow.Tamberlow.metainfo.xml metainfo)
if(NOT metainfo MATCHES "<launchable type=\"desktop-id\">tamberlow.desktop</launchable>")
  fail("the metainfo file does not launch tamberlow.desktop")
endif()

# Data lookup from an unrelated directory. The probe uses the program's own lookup and is
# placed beside the installed program, so it sees what the program sees.
set(data_dir ${PREFIX}/share/tamberlow)
if(NOT data_names)
  # No data files in this checkout yet: stand one in so that the lookup is still tried.
  file(WRITE ${data_dir}/Help.txt "stand-in\n")
  set(data_names Help.txt)
endif()
set(elsewhere ${PREFIX}-cwd)
file(REMOVE_RECURSE ${elsewhere})
file(MAKE_DIRECTORY ${elsewhere})
get_filename_component(probe_name ${PROBE} NAME)
set(probe ${PREFIX}/bin/${probe_name})
file(COPY ${PROBE} DESTINATION ${PREFIX}/bin)

function(expect_lookup what)
  execute_process(COMMAND ${probe} ${data_names} WORKING_DIRECTORY ${elsewhere}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(REPLACE "\n" ";" found "${out}")
  if(NOT rc EQUAL 0 OR NOT found STREQUAL "${ARGN}")
    fail("${what}: expected\n  ${ARGN}\nfound\n  ${found}\n${err}")
  endif()
endfunction()

set(in_share)
foreach(f IN LISTS data_names)
  list(APPEND in_share ${data_dir}/${f})
endforeach()
expect_lookup("installed data folder" ${in_share})

# A copy beside the program comes before the data folder, one in the current directory first.
list(GET data_names 0 first)
set(rest ${in_share})
list(REMOVE_AT rest 0)
file(COPY ${data_dir}/${first} DESTINATION ${PREFIX}/bin)
expect_lookup("beside the program" ${PREFIX}/bin/${first} ${rest})
file(COPY ${data_dir}/${first} DESTINATION ${elsewhere})
expect_lookup("current directory" ${first} ${rest})
file(REMOVE ${PREFIX}/bin/${first} ${elsewhere}/${first} ${probe})

# The installed program starts from the unrelated directory and keeps running until stopped.
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=${elsewhere}
    ${PREFIX}/bin/tamberlow
  WORKING_DIRECTORY ${elsewhere} TIMEOUT 3 RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc MATCHES "timeout")
  fail("the installed program did not keep running (${rc}):\n${out}${err}")
endif()

finish_install_check(${elsewhere})
