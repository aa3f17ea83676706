# Which files of this folder keep their names in a namespace of their own
# (cmake/CvOwnNames.cmake):
#   cmake -DROOT=<source folder> -P tests/unity/own_names/check.cmake
# Prints the files found, one a line, and fails when they are not exactly the two
# written so (test_camera.cpp and test_cast.cpp).
cmake_minimum_required(VERSION 3.25)
list(APPEND CMAKE_MODULE_PATH "${ROOT}/cmake")
include(CvOwnNames)
set(_here "${ROOT}/tests/unity/own_names")
file(GLOB_RECURSE _files "${_here}/*.cpp")
list(SORT _files)
cv_files_with_own_names(_own ${_files})
set(_names)
foreach(_file ${_own})
  file(RELATIVE_PATH _name "${_here}" "${_file}")
  list(APPEND _names "${_name}")
  message(STATUS "own names: ${_name}")
endforeach()
if(NOT _names STREQUAL "scene_a/test_camera.cpp;scene_a/test_cast.cpp")
  message(FATAL_ERROR "expected scene_a/test_camera.cpp and scene_a/test_cast.cpp, found '${_names}'")
endif()
list(LENGTH _files _count)
message(STATUS "own names: 2 of ${_count} files")
