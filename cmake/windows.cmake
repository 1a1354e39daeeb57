# The Windows build: the compiler's runtime DLLs that the program and Qt's DLLs link, and, in a
# cross build, the tests run under Wine (scripts/wine-test.sh) with those DLLs and Qt's found.

set(TAMBERLOW_RUNTIME_DLLS)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
    message(FATAL_ERROR "The compiler's runtime ${dll} is not found")
  endif()
  get_filename_component(path "${path}" REALPATH)
  list(APPEND TAMBERLOW_RUNTIME_DLLS ${path})
endforeach()

if(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
  get_target_property(qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
  if(NOT qt_core_dll)
    get_target_property(qt_core_dll Qt6::Core IMPORTED_LOCATION)
  endif()
  get_filename_component(qt_dll_dir "${qt_core_dll}" DIRECTORY)
  set(dll_dirs ${qt_dll_dir})
  foreach(dll IN LISTS TAMBERLOW_RUNTIME_DLLS)
    get_filename_component(dir "${dll}" DIRECTORY)
    list(APPEND dll_dirs ${dir})
  endforeach()
  list(REMOVE_DUPLICATES dll_dirs)
  list(JOIN dll_dirs ":" dll_path)
  set(CMAKE_CROSSCOMPILING_EMULATOR
    bash ${PROJECT_SOURCE_DIR}/scripts/wine-test.sh --prefix ${CMAKE_BINARY_DIR}/wine --dlls ${dll_path})
endif()
