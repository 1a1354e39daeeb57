# The picture of the installer's welcome and finish pages: a 164 x 314 bitmap of 24 bits per
# pixel (what NSIS's pages take), the icon drawn into its upper part on a dark plate.
#   cmake -DTOOL=<tamberlow-render-icons> -DOUT=<file.bmp> -P check_installer_picture.cmake

file(REMOVE ${OUT})
execute_process(COMMAND ${TOOL} --welcome ${OUT} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS ${OUT})
  message(FATAL_ERROR "the installer picture was not written (${rc}): ${err}")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/read_le.cmake)

file(READ ${OUT} magic LIMIT 2 HEX)
read_le(${OUT} 10 4 pixels_at)
read_le(${OUT} 18 4 width)
read_le(${OUT} 22 4 height)
read_le(${OUT} 28 2 bits)
if(NOT magic STREQUAL "424d" OR NOT width EQUAL 164 OR NOT height EQUAL 314 OR NOT bits EQUAL 24)
  message(FATAL_ERROR "the installer picture is (${magic}) ${width} x ${height} at ${bits} bits, not a bitmap (424d) of 164 x 314 at 24")
endif()

# Rows are stored bottom up, each padded to four bytes. The plate's top corner is dark; the
# icon's middle (its rune, lit in gold) is bright.
math(EXPR row_bytes "(164 * 3 + 3) / 4 * 4")
function(brightness x y out)
  math(EXPR at "${pixels_at} + (313 - ${y}) * ${row_bytes} + ${x} * 3")
  file(READ ${OUT} hex OFFSET ${at} LIMIT 3 HEX)
  string(SUBSTRING "${hex}" 0 2 b)
  string(SUBSTRING "${hex}" 2 2 g)
  string(SUBSTRING "${hex}" 4 2 r)
  math(EXPR sum "0x${r} + 0x${g} + 0x${b}")
  set(${out} ${sum} PARENT_SCOPE)
endfunction()
brightness(4 4 corner)
set(brightest 0)
foreach(y RANGE 60 160 4)
  foreach(x RANGE 40 120 4)
    brightness(${x} ${y} sum)
    if(sum GREATER brightest)
      set(brightest ${sum})
    endif()
  endforeach()
endforeach()
if(corner GREATER 150 OR brightest LESS 450)
  message(FATAL_ERROR "the installer picture has no dark plate (${corner}) or no icon on it (${brightest})")
endif()
