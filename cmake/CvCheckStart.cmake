# What the checks run with `cmake -DROOT=<source folder> -P ...` begin with:
# the source folder they were given, the files they read, and a count of the
# problems they report one by one before failing once.
#   include("${CMAKE_CURRENT_LIST_DIR}/CvCheckStart.cmake")
#   cv_check_start(<check name> <file under ROOT>...)
#   _problem("...")                      one line, counted in _problems
#   cv_check_end("<what disagrees>")     fails when a problem was reported

macro(cv_check_start name)
  if(NOT ROOT)
    message(FATAL_ERROR "${name}: pass -DROOT=<source folder>")
  endif()
  foreach(_check_file IN ITEMS ${ARGN})
    if(NOT EXISTS "${ROOT}/${_check_file}")
      message(FATAL_ERROR "${name}: ${ROOT}/${_check_file} not found")
    endif()
  endforeach()
  set(_problems 0)
endmacro()

macro(_problem text)
  message("${text}")
  math(EXPR _problems "${_problems} + 1")
endmacro()

macro(cv_check_end between)
  if(_problems GREATER 0)
    message(FATAL_ERROR "${_problems} problem(s) between ${between}")
  endif()
endmacro()
