# Checks that the engine library's include path reaches platform/ and nothing else: with it, a
# platform header compiles and a header of each game folder is not found.
# Run as: cmake -DCXX=<compiler> -DINCLUDE=<platform include dir> -DROOT=<source tree>
#               -DWORK=<scratch dir> -P check_platform_include_path.cmake
cmake_minimum_required(VERSION 3.25)

foreach(var CXX INCLUDE ROOT WORK)
  if(NOT ${var})
    message(FATAL_ERROR "check_platform_include_path: give -D${var}=...")
  endif()
endforeach()
file(MAKE_DIRECTORY ${WORK})

# Compiles a file that includes `header` with the engine's include path only; sets `ok` and
# `output`.
function(compile_include header)
  set(source ${WORK}/include_check.cpp)
  file(WRITE ${source} "#include \"${header}\"\n")
  execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only -I${INCLUDE} ${source}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(rc EQUAL 0)
    set(ok TRUE PARENT_SCOPE)
  else()
    set(ok FALSE PARENT_SCOPE)
  endif()
  set(output "${out}" PARENT_SCOPE)
endfunction()

compile_include(platform/core/engine.h)
if(NOT ok)
  message(FATAL_ERROR "a platform header does not compile with the engine's include path:\n${output}")
endif()

set(tried 0)
foreach(folder flow menu flight cameras ads scenes bots app)
  file(GLOB headers RELATIVE ${ROOT} ${ROOT}/${folder}/*.h)
  if(NOT headers)
    continue()
  endif()
  list(SORT headers)
  list(GET headers 0 header)
  compile_include(${header})
  math(EXPR tried "${tried} + 1")
  if(ok OR NOT output MATCHES "No such file|file not found")
    message(FATAL_ERROR "the engine's include path reaches game code: ${header}\n${output}")
  endif()
endforeach()
if(tried EQUAL 0)
  message(FATAL_ERROR "check_platform_include_path: no game headers found under ${ROOT}")
endif()
message(STATUS "the engine's include path reaches no game header (${tried} folders tried)")
