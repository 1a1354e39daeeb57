# What both installation checks begin with: the variables they need, a `fail` that reports
# every failed check (the script fails at its end if any did), and the installation into a
# fresh prefix; and `finish_install_check`, which ends them.
#   include(install_check_common.cmake) after setting `required` to the variables needed.

foreach(v IN LISTS required)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "${v} is not set")
  endif()
endforeach()

set_property(GLOBAL PROPERTY check_failures 0)
function(fail)
  message(SEND_ERROR ${ARGN})
  get_property(n GLOBAL PROPERTY check_failures)
  math(EXPR n "${n} + 1")
  set_property(GLOBAL PROPERTY check_failures ${n})
endfunction()

# Removes the folder the check ran programs in and fails the script if any check failed.
function(finish_install_check scratch)
  file(REMOVE_RECURSE ${scratch})
  get_property(failures GLOBAL PROPERTY check_failures)
  if(failures GREATER 0)
    message(FATAL_ERROR "${failures} installation check(s) failed")
  endif()
  message(STATUS "installation in ${PREFIX} is complete")
endfunction()

# The data files the source has, by their bare names (DATA_FILES: names joined by commas).
set(data_names)
string(REPLACE "," ";" data_files "${DATA_FILES}")
foreach(f IN LISTS data_files)
  if(EXISTS ${SOURCE_DIR}/data/${f})
    list(APPEND data_names ${f})
  endif()
endforeach()

# The drop tables, by their paths under the data folder's drops/ (DROP_TABLES: joined by commas).
set(drop_names)
string(REPLACE "," ";" drop_tables "${DROP_TABLES}")
foreach(f IN LISTS drop_tables)
  list(APPEND drop_names drops/${f})
endforeach()

file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  RESULT_VARIABLE rc OUTPUT_VARIABLE install_log ERROR_VARIABLE install_log)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}):\n${install_log}")
endif()
