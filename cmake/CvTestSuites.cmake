# Lists a GoogleTest program's suites as CTest tests, one per suite: run by CTest
# (through the test folder's include file) before it runs the tests.
#
#   -D PROGRAM=<test program> -D LIST=<file written> -D TIMEOUT=<seconds>
#   [-D CHECK=1]: instead of writing LIST, check that the suites' filters select
#   every test the program has, once, and say so.
#
# A program of many short tests spends most of its time starting: one process a
# suite keeps `ctest -j` spreading the work while each process runs many tests.
# The list is written again only when the program is newer than it.

# The program's suites and its number of tests; <out_count> is empty when the
# program cannot list them.
function(cv_suites_of program out_suites out_count)
  execute_process(COMMAND "${program}" --gtest_list_tests
                  OUTPUT_VARIABLE _listing RESULT_VARIABLE _rc ERROR_QUIET TIMEOUT 60)
  if(NOT _rc EQUAL 0)
    set(${out_suites} "" PARENT_SCOPE)
    set(${out_count} "" PARENT_SCOPE)
    return()
  endif()
  string(REPLACE ";" "\\;" _listing "${_listing}")
  string(REPLACE "\n" ";" _lines "${_listing}")
  set(_suites "")
  set(_count 0)
  foreach(_line IN LISTS _lines)
    if(_line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
      list(APPEND _suites "${CMAKE_MATCH_1}")
    elseif(_line MATCHES "^  [^ ]")
      math(EXPR _count "${_count} + 1")
    endif()
  endforeach()
  set(${out_suites} "${_suites}" PARENT_SCOPE)
  set(${out_count} ${_count} PARENT_SCOPE)
endfunction()

function(cv_count_tests program filter out_count)
  execute_process(COMMAND "${program}" --gtest_list_tests "--gtest_filter=${filter}"
                  OUTPUT_VARIABLE _listing RESULT_VARIABLE _rc TIMEOUT 60)
  string(REGEX MATCHALL "\n  [^ \n]" _tests "\n${_listing}")
  list(LENGTH _tests _count)
  set(${out_count} ${_count} PARENT_SCOPE)
endfunction()

if(CHECK)
  cv_suites_of("${PROGRAM}" _suites _total)
  if(_total STREQUAL "")
    message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed")
  endif()
  list(LENGTH _suites _suite_count)
  set(_covered 0)
  foreach(_suite IN LISTS _suites)
    cv_count_tests("${PROGRAM}" "${_suite}.*" _count)
    if(_count EQUAL 0)
      message(FATAL_ERROR "suite ${_suite}: its filter selects no test")
    endif()
    math(EXPR _covered "${_covered} + ${_count}")
  endforeach()
  if(NOT _covered EQUAL _total)
    message(FATAL_ERROR "${_suite_count} suites select ${_covered} tests of ${_total}")
  endif()
  message(STATUS "${_suite_count} suites select all ${_total} tests once")
  return()
endif()

# One CTest test for a suite. Two programs with a suite of the same name both keep
# it: the later one's test is named "<suite>@<program>".
function(cv_suite_test suite program folder timeout)
  get_property(_taken GLOBAL PROPERTY CV_SUITE_TESTS)
  set(_name "${suite}")
  list(FIND _taken "${suite}" _at)
  if(NOT _at EQUAL -1)
    get_filename_component(_program_name "${program}" NAME)
    set(_name "${suite}@${_program_name}")
  endif()
  set_property(GLOBAL APPEND PROPERTY CV_SUITE_TESTS "${suite}")
  add_test("${_name}" "${program}" "--gtest_filter=${suite}.*")
  set_tests_properties("${_name}" PROPERTIES WORKING_DIRECTORY "${folder}" TIMEOUT ${timeout})
endfunction()

if(EXISTS "${LIST}" AND NOT "${PROGRAM}" IS_NEWER_THAN "${LIST}")
  return()
endif()
get_filename_component(_name "${PROGRAM}" NAME)
get_filename_component(_folder "${PROGRAM}" DIRECTORY)
set(_script "")
cv_suites_of("${PROGRAM}" _suites _total)
if(_total STREQUAL "")
  # A program that cannot list its tests fails as one test that says so.
  string(APPEND _script "add_test([=[${_name}.ListsItsTests]=] [==[${PROGRAM}]==] --gtest_list_tests)\n")
else()
  foreach(_suite IN LISTS _suites)
    string(APPEND _script
      "cv_suite_test([=[${_suite}]=] [==[${PROGRAM}]==] [==[${_folder}]==] ${TIMEOUT})\n")
  endforeach()
endif()
file(WRITE "${LIST}" "${_script}")
