# A test program's whole run (<program>.Whole) and the check that every program
# slow as a whole is listed in CV_WHOLE_RUN_SLOW (cmake/CvTargets.cmake).
#
# What counts is the work a run does: its processor time, user and system, with
# that of the processes it starts and waits for (bash's `times`). Unlike the time
# on the clock, that does not grow when other programs load the machine, so the
# check's verdict is the code's, not the machine's. A program that mostly waits
# (on its own timers or children) is not slow by this measure, and its run does
# not grow with the load either.
#
# Run (cmake -DPROGRAM=<path> -DNAME=<target> -DRECORDS=<folder> -DARGS=<a,b,...> -P):
# the program with its arguments; it keeps in RECORDS/<target>.run what ran and,
# once the program has ended, the work its run took. A run that CTest ended at its
# time limit leaves the first line alone.
#
# Check (cmake -DCHECK=ON -DRECORDS=<folder> -DSLOW=<a,b,...> -DBOUND=<seconds> -P):
# after the whole runs (a fixture cleanup that runs alone), each program whose
# whole run took more than BOUND seconds of work, or never ended, is run again on
# its own, twice at most (a processor shared with another program's thread does
# a little less in a second). A program whose least is still over the bound, and
# that is not in SLOW, fails the check with what to add. Then the records are
# removed, so that the next check sees only the runs of its own CTest run.
cmake_minimum_required(VERSION 3.20)

# Runs `program` with `args` under bash, `limit` seconds at most (none when 0):
# `out` gets its work in microseconds (empty when it did not end), `status` its
# status. `times` is read from a file beside `record`, its second line being the
# children's user and system time ("0m1.234s 0m0.567s").
function(cv_run_for_work out status record program args limit)
  set(times_file "${record}.times")
  file(REMOVE "${times_file}")
  set(script "\"\$@\"; s=\$?; times > \"${times_file}\"; exit \$s")
  if(limit GREATER 0)
    execute_process(COMMAND bash -c "${script}" cv-whole-run "${program}" ${args} RESULT_VARIABLE result
                    TIMEOUT ${limit} OUTPUT_QUIET ERROR_QUIET)
  else()
    execute_process(COMMAND bash -c "${script}" cv-whole-run "${program}" ${args} RESULT_VARIABLE result)
  endif()
  set(work "")
  if(EXISTS "${times_file}")
    file(STRINGS "${times_file}" lines)
    file(REMOVE "${times_file}")
    list(LENGTH lines count)
    if(count GREATER 1)
      list(GET lines 1 children)
      if(children MATCHES "^([0-9]+)m([0-9]+)\\.([0-9][0-9][0-9])s ([0-9]+)m([0-9]+)\\.([0-9][0-9][0-9])s")
        math(EXPR work "((${CMAKE_MATCH_1} + ${CMAKE_MATCH_4}) * 60 + ${CMAKE_MATCH_2} + ${CMAKE_MATCH_5}) * 1000000 + (${CMAKE_MATCH_3} + ${CMAKE_MATCH_6}) * 1000")
      endif()
    endif()
  endif()
  set(${out} "${work}" PARENT_SCOPE)
  set(${status} "${result}" PARENT_SCOPE)
endfunction()

function(cv_seconds out micros)
  math(EXPR whole "${micros} / 1000000")
  math(EXPR tenths "(${micros} / 100000) % 10")
  set(${out} "${whole}.${tenths}" PARENT_SCOPE)
endfunction()

if(NOT CHECK)
  string(REPLACE "," ";" args "${ARGS}")
  file(MAKE_DIRECTORY "${RECORDS}")
  set(record "${RECORDS}/${NAME}.run")
  string(REPLACE ";" "," listed "${args}")
  file(WRITE "${record}" "${PROGRAM}|${listed}\n")
  cv_run_for_work(work result "${record}" "${PROGRAM}" "${args}" 0)
  if(NOT work STREQUAL "")
    file(APPEND "${record}" "${work}\n")
  endif()
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${NAME} ended with ${result}")
  endif()
  return()
endif()

string(REPLACE "," ";" slow "${SLOW}")
math(EXPR bound_us "${BOUND} * 1000000")
# A run alone is ended only where its whole run would be (a loaded machine may
# take long on the clock for little work).
set(limit 120)
file(GLOB records "${RECORDS}/*.run")
set(missing)
foreach(record ${records})
  get_filename_component(name "${record}" NAME_WE)
  file(STRINGS "${record}" lines)
  list(LENGTH lines count)
  list(GET lines 0 ran)
  set(took "")
  if(count GREATER 1)
    list(GET lines 1 took)
  endif()
  file(REMOVE "${record}")
  if(name IN_LIST slow)
    continue()
  endif()
  if(NOT took STREQUAL "" AND took LESS_EQUAL bound_us)
    continue()
  endif()
  string(FIND "${ran}" "|" bar)
  string(SUBSTRING "${ran}" 0 ${bar} program)
  math(EXPR after "${bar} + 1")
  string(SUBSTRING "${ran}" ${after} -1 listed)
  string(REPLACE "," ";" args "${listed}")
  if(NOT EXISTS "${program}")
    continue()
  endif()
  set(best "")
  set(ended OFF)
  foreach(attempt 1 2)
    cv_run_for_work(alone status "${record}" "${program}" "${args}" ${limit})
    if(NOT alone STREQUAL "")
      set(ended ON)
      if(best STREQUAL "" OR alone LESS best)
        set(best ${alone})
      endif()
      if(best LESS_EQUAL bound_us)
        break()
      endif()
    endif()
  endforeach()
  if(ended)
    cv_seconds(seconds ${best})
    set(seconds "${seconds} s of work")
  else()
    set(seconds "no end in ${limit} s")
  endif()
  if(took STREQUAL "")
    set(first "did not end in its time limit")
  else()
    cv_seconds(first_seconds ${took})
    set(first "took ${first_seconds} s of work")
  endif()
  if(ended AND best LESS_EQUAL bound_us)
    message("${name}: its whole run ${first} beside the other tests, ${seconds} on its own")
  else()
    message("${name}: its whole run (${name}.Whole) ${first}, and ${seconds} on its own: "
            "over the ${BOUND}-second bound. Add ${name} to CV_WHOLE_RUN_SLOW in cmake/CvTargets.cmake "
            "(its tests then run one by one only).")
    list(APPEND missing ${name})
  endif()
endforeach()
if(missing)
  list(JOIN missing " " names)
  message(FATAL_ERROR "Programs slow as a whole but not in CV_WHOLE_RUN_SLOW (cmake/CvTargets.cmake): ${names}")
endif()
