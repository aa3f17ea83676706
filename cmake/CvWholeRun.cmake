# A test program's whole run (<program>.Whole) and the check that every program
# slow as a whole is listed in CV_WHOLE_RUN_SLOW (cmake/CvTargets.cmake).
#
# Run (cmake -DPROGRAM=<path> -DNAME=<target> -DRECORDS=<folder> -DARGS=<a,b,...> -P):
# the program with its arguments; it keeps in RECORDS/<target>.run what ran and,
# once the program has ended, how long its run took. A run that CTest ended at its
# time limit leaves the first line alone.
#
# Check (cmake -DCHECK=ON -DRECORDS=<folder> -DSLOW=<a,b,...> -DBOUND=<seconds> -P):
# after the whole runs (a fixture cleanup that runs alone), each program whose
# whole run took more than BOUND seconds, or never ended, is run again on its own,
# twice at most: the run that CTest's other tests slowed down is not the verdict.
# A program whose run alone is still over the bound, and that is not in SLOW,
# fails the check with what to add. Then the records are removed, so that the
# next check sees only the runs of its own CTest run.
cmake_minimum_required(VERSION 3.23)  # string(TIMESTAMP) with microseconds

# Microseconds since 1970 (the seconds, then the six digits of the fraction).
function(cv_now_us out)
  string(TIMESTAMP now "%s%f" UTC)
  set(${out} ${now} PARENT_SCOPE)
endfunction()

# Runs the program once with `limit` seconds at most; `out` gets the wall time
# in microseconds (the limit's when it was reached) and `status` its status.
function(cv_timed_run out status program args limit)
  cv_now_us(start)
  execute_process(COMMAND "${program}" ${args} RESULT_VARIABLE result TIMEOUT ${limit}
                  OUTPUT_QUIET ERROR_QUIET)
  cv_now_us(end)
  math(EXPR took "${end} - ${start}")
  set(${out} ${took} PARENT_SCOPE)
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
  cv_now_us(start)
  execute_process(COMMAND "${PROGRAM}" ${args} RESULT_VARIABLE result)
  cv_now_us(end)
  math(EXPR took "${end} - ${start}")
  file(APPEND "${record}" "${took}\n")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${NAME} ended with ${result}")
  endif()
  return()
endif()

string(REPLACE "," ";" slow "${SLOW}")
math(EXPR bound_us "${BOUND} * 1000000")
math(EXPR limit "${BOUND} * 5")  # a run alone this long is slow enough to know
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
  foreach(attempt 1 2)
    cv_timed_run(alone status "${program}" "${args}" ${limit})
    if(best STREQUAL "" OR alone LESS best)
      set(best ${alone})
    endif()
    if(best LESS_EQUAL bound_us)
      break()
    endif()
  endforeach()
  cv_seconds(seconds ${best})
  set(seconds "${seconds} s")
  math(EXPR limit_us "${limit} * 1000000")
  if(best GREATER_EQUAL limit_us)
    set(seconds "${seconds} or more")
  endif()
  if(took STREQUAL "")
    set(first "did not end in its time limit")
  else()
    cv_seconds(first_seconds ${took})
    set(first "took ${first_seconds} s")
  endif()
  if(best LESS_EQUAL bound_us)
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
