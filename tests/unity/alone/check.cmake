# The compile-alone check (cmake/CvCheckCompilesAlone.cmake) over a small build:
#   cmake -DROOT=<source folder> -DCXX=<compiler> -DWORK=<empty folder> -P tests/unity/alone/check.cmake
# Configures and builds tests/unity/alone/project in WORK with the compiler (its
# unity batch and precompiled header build) and runs the check over it,
# printing what it says. The check must fail on lean.cpp and pch_lean.cpp, and
# pass the others, three at a time as CMAKE_BUILD_PARALLEL_LEVEL says.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK}")
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${ROOT}/tests/unity/alone/project" -B "${WORK}"
                        -G Ninja "-DCMAKE_CXX_COMPILER=${CXX}"
                RESULT_VARIABLE _result OUTPUT_VARIABLE _output ERROR_VARIABLE _output)
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "the small build does not configure:\n${_output}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${WORK}"
                RESULT_VARIABLE _result OUTPUT_VARIABLE _output ERROR_VARIABLE _output)
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "the small build does not build:\n${_output}")
endif()
# Its jobs come from CMAKE_BUILD_PARALLEL_LEVEL, as a build's do (it names them).
execute_process(COMMAND "${CMAKE_COMMAND}" -E env CMAKE_BUILD_PARALLEL_LEVEL=3
                        "${CMAKE_COMMAND}" -DBUILD=${WORK} -P "${ROOT}/cmake/CvCheckCompilesAlone.cmake"
                RESULT_VARIABLE _result OUTPUT_VARIABLE _output ERROR_VARIABLE _output)
message("${_output}")
message("check's result: ${_result}")
