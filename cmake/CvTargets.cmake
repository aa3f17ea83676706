# Helpers that give every target of the project the same compile settings.

# cv_target_defaults(<target>): warnings and include root for our own targets.
# GCC collects its own garbage once its heap passes a threshold (at most 128 MB by
# default); a large unit's heap passes it several times. Starting at 512 MB saves
# about a twentieth of a test unit's compile time and up to a fifth of the
# largest library units' for about 10 % more memory; the objects are the same.
set(CV_GCC_HEAP_KB 524288 CACHE STRING "GCC heap (KB) before its first garbage collection (empty: GCC's default)")

function(cv_target_defaults target)
  get_target_property(_type ${target} TYPE)
  if(_type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
  else()
    target_compile_options(${target} PRIVATE ${CV_WARNING_FLAGS})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    if(CV_GCC_HEAP_KB)
      target_compile_options(${target} PRIVATE $<$<COMPILE_LANG_AND_ID:CXX,GNU>:--param=ggc-min-heapsize=${CV_GCC_HEAP_KB}>)
    endif()
  endif()
endfunction()

# cv_game_code_options(<target>): how game routines are compiled (cv_game's, and
# the tests' own routines that stand for them). Every routine a distinct function
# of at least 16 bytes that mods can patch, and game arithmetic exactly as
# written: no fused multiply-add, no fast-math, no folding of identical functions
# (GCC folds them unless told not to; clang does not fold them).
# CodeFileSections.EveryReplaceableRoutineHasAnEntryThatCanBePatched checks under
# both that no host function serves two routines. A routine's code stays in one
# piece: GCC moves the paths it takes as cold (a fault's report) into a function
# of their own ("routine.cold") unless told not to, and the crash report then
# finds no routine registered where the fault is.
function(cv_game_code_options target)
  target_compile_options(${target} PRIVATE -ffp-contract=off -fno-fast-math -falign-functions=16
    $<$<CXX_COMPILER_ID:GNU>:-fno-ipa-icf -fno-reorder-blocks-and-partition>)
endfunction()

# cv_area_library(<target> [NO_UNITY] [SOURCES ...]): the library of one area. An
# area whose code is not written yet is an interface library, so that others can
# already name it in target_link_libraries. Its files are compiled in unity batches
# (cv_unity_library) unless NO_UNITY: a library whose files are kept apart so that
# a program links only the objects it calls (the port's, whose files call the
# game build and pinned target that each program provides).
function(cv_area_library target)
  cmake_parse_arguments(ARG "NO_UNITY" "" "SOURCES" ${ARGN})
  if(ARG_SOURCES)
    add_library(${target} STATIC ${ARG_SOURCES})
    if(NOT ARG_NO_UNITY)
      cv_unity_library(${target})
    endif()
  else()
    add_library(${target} INTERFACE)
  endif()
  cv_target_defaults(${target})
endfunction()

# Test code is built at a cheaper optimisation level than the program; game code
# and benchmarks keep the build type's. Under GCC -Og: about a fifth less compile
# time than -O1 (itself about half of -O2), and it still inlines the small helpers
# a test calls in loops. Under Clang -O0: Clang's -Og is its -O1, which costs more
# than twice as much as -O0 on these files. Empty keeps the build type's level for
# tests too; a Debug build is left as it is.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(_cv_test_optimization "-O0")
else()
  set(_cv_test_optimization "-Og")
endif()
set(CV_TEST_OPTIMIZATION "${_cv_test_optimization}" CACHE STRING "Optimisation flag for test programs and test helpers (empty: the build type's)")


# cv_test_defaults(<target>): what every test program and test helper library shares.
function(cv_test_defaults target)
  cv_target_defaults(${target})
  if(CV_TEST_OPTIMIZATION)
    target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:${CV_TEST_OPTIMIZATION}>)
  endif()
endfunction()

# cv_test_model_sources(<file>...): test files whose own loops do their tests'
# heavy work (a reference model run over thousands of random inputs) are built at
# -O2: at the test level their tests run several times slower. Each such file
# compiles on its own, outside the unity batches and the shared precompiled
# header (which is built at the test level).
function(cv_test_model_sources)
  if(CV_TEST_OPTIMIZATION)
    set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS "$<$<NOT:$<CONFIG:Debug>>:-O2>"
                                SKIP_UNITY_BUILD_INCLUSION ON SKIP_PRECOMPILE_HEADERS ON)
  endif()
endfunction()

# cv_test_pch(<name> [HEADERS <header>...] [LIBS ...]): one precompiled header that
# test programs share (cv_add_test's PCH_FROM): GoogleTest's headers, which cost
# seconds per file, and the project headers named (fixtures, relative to the source
# root), compiled once for all the programs that use it. LIBS gives the include
# folders and definitions the headers need.
function(cv_test_pch name)
  cmake_parse_arguments(ARG "" "" "HEADERS;LIBS" ${ARGN})
  set(_anchor "${CMAKE_BINARY_DIR}/test_pch/${name}.cpp")
  file(GENERATE OUTPUT "${_anchor}" CONTENT "// Compiles the shared precompiled header ${name}.\n")
  add_library(${name} OBJECT "${_anchor}")
  cv_test_defaults(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
  set(_pch <gtest/gtest.h> <gmock/gmock.h>)
  foreach(_header ${ARG_HEADERS})
    list(APPEND _pch "${PROJECT_SOURCE_DIR}/${_header}")
  endforeach()
  target_precompile_headers(${name} PRIVATE ${_pch})
endfunction()

# cv_add_test(<target> SOURCES ... [LIBS ...] [PCH_FROM <cv_test_pch name>]
#             [BY_SUITE | PER_TEST]): one GoogleTest executable whose tests CTest
# lists one by one, so `ctest -j` spreads them over the cores. BY_SUITE (the
# default for the game's test programs, whose tests are short and need no device)
# lists one CTest test per suite instead: starting a test process costs more than
# most of those tests, so a suite's tests share one (cmake/CvTestSuites.cmake).
# PER_TEST keeps a game test program's tests one by one. PROGRAM_RUNS marks a
# program whose tests start the whole program on a virtual screen and watch it
# in real time: each takes one slot of the "program_runs" resource, so a run
# given tools/test.sh's resource file starts only a few of them at once and they
# do not starve each other of the cores they time. MEMORY_BOUND bounds the data
# of a program whose tests drive threads (and of the processes it starts) to
# CV_TEST_MEMORY_BOUND_MIB, so that a fault that makes it grow without end fails
# it instead of the machine (tests/support/memory_bound.cpp; not in sanitizer
# builds). COST <n> (10 for PROGRAM_RUNS,
# else none) is the CTest cost of each of the program's tests: CTest starts the
# costliest first, and on a machine that has no record of an earlier run (a CI
# clone) only this keeps a long test from starting last and running alone at
# the end. Its files are compiled with a shared precompiled header:
# GoogleTest's (cv_test_pch_gtest) unless PCH_FROM names another. In a unity build
# (CV_UNITY_BUILD and CV_UNITY_TESTS) its files are compiled a few at a time as the game's are
# (cv_unity): a file whose names sit in a namespace of its own joins the
# program's batches across folders (cv_files_with_own_names); any other file's
# helpers and constants need names of their own among the files of its folder
# in the same program, or the file is kept out with SKIP_UNITY_BUILD_INCLUSION.
function(cv_add_test target)
  cmake_parse_arguments(ARG "BY_SUITE;PER_TEST;PROGRAM_RUNS;MEMORY_BOUND" "PCH_FROM;COST" "SOURCES;LIBS" ${ARGN})
  if(ARG_PROGRAM_RUNS AND NOT ARG_COST)
    set(ARG_COST 10)
  endif()
  add_executable(${target} ${ARG_SOURCES})
  cv_test_defaults(${target})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  if(ARG_MEMORY_BOUND)
    set(_bound "${PROJECT_SOURCE_DIR}/tests/support/memory_bound.cpp")
    target_sources(${target} PRIVATE "${_bound}")
    set_source_files_properties("${_bound}" TARGET_DIRECTORY ${target} PROPERTIES
                                SKIP_UNITY_BUILD_INCLUSION ON SKIP_PRECOMPILE_HEADERS ON
                                COMPILE_DEFINITIONS "CV_TEST_MEMORY_BOUND_MIB=${CV_TEST_MEMORY_BOUND_MIB}")
  endif()
  if(NOT ARG_PCH_FROM)
    set(ARG_PCH_FROM cv_test_pch_gtest)
  endif()
  target_precompile_headers(${target} REUSE_FROM ${ARG_PCH_FROM})
  if(CV_UNITY_TESTS)
    if(CV_UNITY_TEST_POOL)
      set_target_properties(${target} PROPERTIES CV_UNITY_POOL ON)
    endif()
    cv_unity(${target})
    # A fixture in a file's anonymous namespace is the base of its TEST_F classes:
    # GCC warns about that in an included file (a header's problem), which a
    # unity build makes of every test file.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
  file(RELATIVE_PATH _folder "${PROJECT_SOURCE_DIR}/tests" "${CMAKE_CURRENT_SOURCE_DIR}")
  if(CV_TESTS_BY_SUITE AND NOT ARG_PER_TEST AND (ARG_BY_SUITE OR _folder MATCHES "^game(/|$)"))
    cv_list_suites(${target})
  else()
    set(_properties)
    if(ARG_PROGRAM_RUNS)
      list(APPEND _properties RESOURCE_GROUPS "program_runs:1")
    endif()
    if(ARG_COST)
      list(APPEND _properties COST ${ARG_COST})
    endif()
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                         PROPERTIES TIMEOUT 300 ${_properties})
  endif()
  # The whole program in one process, its tests shuffled: a test that leaves
  # process-wide state behind, or needs another's, fails here. The order is the
  # same at every run (CV_WHOLE_RUN_SEED), so that a failure is seen again;
  # another seed tries another order. Not for costly programs, nor those slow as
  # a whole (CV_WHOLE_RUN_SLOW): the run keeps how long it took, and
  # cv_whole_run_bound fails for a program over the bound that is not listed.
  if(NOT ARG_COST AND NOT target IN_LIST CV_WHOLE_RUN_SLOW)
    add_test(NAME ${target}.Whole
             COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${target}> -DNAME=${target}
                     -DRECORDS=${CV_WHOLE_RUN_RECORDS}
                     -DARGS=--gtest_shuffle,--gtest_random_seed=${CV_WHOLE_RUN_SEED},--gtest_brief=1
                     -P ${PROJECT_SOURCE_DIR}/cmake/CvWholeRun.cmake)
    set_tests_properties(${target}.Whole PROPERTIES TIMEOUT 120 FIXTURES_REQUIRED cv_whole_runs)
  endif()
endfunction()

# The data bound of MEMORY_BOUND programs, in MiB: far above what their tests
# use, far below the machine's memory.
set(CV_TEST_MEMORY_BOUND_MIB 3072)

# Programs whose whole run takes more than two seconds of work (CV_WHOLE_RUN_BOUND;
# processor time, the processes it starts included): their tests run one by one
# (or a suite at a time) only. A whole run over the bound fails cv_whole_run_bound
# (cv_add_whole_run_bound) until its program is listed here.
set(CV_WHOLE_RUN_SLOW cv_tests_area_modules cv_tests_field_player cv_tests_game cv_tests_main cv_tests_sound
  cv_tests_modcompiler_live cv_tests_modcompiler_programs cv_tests_present cv_tests_renderer cv_tests_rhi
  cv_tests_rsp cv_tests_shaders cv_tests_frontend_install_kills cv_tests_texture_uploads cv_tests_frontend_render
  cv_tests_services_pi cv_tests_modcompiler_reference cv_tests_game_scene_100_run)
set(CV_WHOLE_RUN_BOUND 2)
# Where the whole runs keep the work they took, for the check.
set(CV_WHOLE_RUN_RECORDS "${PROJECT_BINARY_DIR}/whole_runs")

# cv_add_whole_run_bound(): the check, once, after every whole run of a CTest
# run and alone (cmake/CvWholeRun.cmake): a program whose whole run took more
# work than the bound is run again on its own, and is reported with what to add
# to CV_WHOLE_RUN_SLOW when it is still over it. Work, not time on the clock, so
# that another program's load does not change the verdict.
function(cv_add_whole_run_bound)
  string(REPLACE ";" "," _slow "${CV_WHOLE_RUN_SLOW}")
  add_test(NAME cv_whole_run_bound
           COMMAND ${CMAKE_COMMAND} -DCHECK=ON -DRECORDS=${CV_WHOLE_RUN_RECORDS} -DSLOW=${_slow}
                   -DBOUND=${CV_WHOLE_RUN_BOUND} -P ${PROJECT_SOURCE_DIR}/cmake/CvWholeRun.cmake)
  set_tests_properties(cv_whole_run_bound PROPERTIES FIXTURES_CLEANUP cv_whole_runs RUN_SERIAL ON TIMEOUT 900)
endfunction()
# The order of the whole runs' shuffle.
set(CV_WHOLE_RUN_SEED 1871 CACHE STRING "The shuffle seed of the test programs' whole runs (<program>.Whole)")

option(CV_TESTS_BY_SUITE "List the game's test programs (and those marked BY_SUITE) to CTest a suite at a time" ON)

# cv_list_suites(<target>): CTest lists the program's suites when it runs
# (cmake/CvTestSuites.cmake), from the program as last built.
function(cv_list_suites target)
  set(_include "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake")
  file(GENERATE OUTPUT "${_include}" CONTENT
"set(PROGRAM [==[$<TARGET_FILE:${target}>]==])
set(LIST [==[${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake]==])
set(TIMEOUT 300)
set(CHECK \"\")
if(EXISTS \"\${PROGRAM}\")
  include([==[${PROJECT_SOURCE_DIR}/cmake/CvTestSuites.cmake]==])
  include(\"\${LIST}\")
else()
  add_test([=[${target}_NOT_BUILT]=] ${target}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake")
endfunction()

# Unity builds: the files of a target are compiled a few at a time as one
# translation unit, each folder on its own (every CV_UNITY_BATCH files of a folder
# in the order of the target's list make one unit), which saves parsing the same
# headers once per file. Names in anonymous namespaces and `static` ones are then
# shared by the files of a unit: give them distinct names, or keep a file out with
# the source property SKIP_UNITY_BUILD_INCLUSION.
option(CV_UNITY_BUILD "Compile the files of each folder a few at a time as one unit" ON)
set(CV_UNITY_BATCH 8 CACHE STRING "Files of one folder compiled as one unit in a unity build")
option(CV_UNITY_TESTS "In a unity build, compile the test programs' files a few at a time too" ON)
option(CV_UNITY_LIBRARIES "In a unity build, compile the program's libraries' files a few at a time too" ON)

# A test program's files that keep their names in a namespace of their own
# (cv_files_with_own_names) cannot clash with any other file: they are compiled
# CV_UNITY_POOL_BATCH at a time across the program's folders, in path order, so
# that neighbouring small folders (a scene's tests, its program runs) share one
# unit and read their headers once. The program's other files are batched by
# folder as the libraries' are.
include(CvOwnNames)
option(CV_UNITY_TEST_POOL "In a unity build, batch the test files that have a namespace of their own across folders" ON)
set(CV_UNITY_POOL_BATCH 10 CACHE STRING "Files with a namespace of their own compiled as one unit in a test program")

# cv_unity_by_folder(<target> [<batch>]): called at the end of the target's
# folder's CMakeLists.txt (deferred), once every source has been added.
function(cv_unity_by_folder target)
  set(_batch ${CV_UNITY_BATCH})
  if(ARGC GREATER 1)
    set(_batch ${ARGV1})
  endif()
  get_target_property(_sources ${target} SOURCES)
  get_target_property(_dir ${target} SOURCE_DIR)
  get_target_property(_pool ${target} CV_UNITY_POOL)
  set(_units)
  set(_paths)
  foreach(_source ${_sources})
    if(NOT _source MATCHES "\\.(cpp|cc|cxx|c)$")
      continue()
    endif()
    get_source_file_property(_skip ${_source} SKIP_UNITY_BUILD_INCLUSION)
    if(_skip)
      continue()
    endif()
    get_filename_component(_path "${_source}" ABSOLUTE BASE_DIR "${_dir}")
    list(APPEND _units "${_source}")
    list(APPEND _paths "${_path}")
  endforeach()
  set(_own)
  if(_pool)
    cv_files_with_own_names(_own ${_paths})
  endif()
  set(_pooled)
  foreach(_source _path IN ZIP_LISTS _units _paths)
    file(RELATIVE_PATH _relative "${PROJECT_SOURCE_DIR}" "${_path}")
    if(_path IN_LIST _own)
      list(APPEND _pooled "${_relative}|${_source}")
      continue()
    endif()
    get_filename_component(_folder "${_relative}" DIRECTORY)
    string(MAKE_C_IDENTIFIER "${_folder}" _folder)
    if(NOT DEFINED _count_${_folder})
      set(_count_${_folder} 0)
    endif()
    math(EXPR _unit "${_count_${_folder}} / ${_batch}")
    math(EXPR _count_${_folder} "${_count_${_folder}} + 1")
    set_source_files_properties("${_source}" PROPERTIES UNITY_GROUP "${_folder}_${_unit}")
  endforeach()
  list(SORT _pooled)
  set(_count 0)
  foreach(_entry ${_pooled})
    string(REGEX REPLACE "^[^|]*\\|" "" _source "${_entry}")
    math(EXPR _unit "${_count} / ${CV_UNITY_POOL_BATCH}")
    math(EXPR _count "${_count} + 1")
    set_source_files_properties("${_source}" PROPERTIES UNITY_GROUP "own_names_${_unit}")
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()

# cv_unity(<target> [<batch>]): a unity build of <target> when CV_UNITY_BUILD is on
# (once: a second call for the same target does nothing).
function(cv_unity target)
  get_target_property(_unity_asked ${target} CV_UNITY_ASKED)
  if(CV_UNITY_BUILD AND NOT _unity_asked)
    set_target_properties(${target} PROPERTIES CV_UNITY_ASKED ON)
    cmake_language(EVAL CODE "cmake_language(DEFER CALL cv_unity_by_folder ${target} ${ARGN})")
  endif()
endfunction()

# cv_unity_library(<target>): a library of the program (an area's, the document
# engine) in unity batches when CV_UNITY_LIBRARIES is on too. A file whose
# file-local names or macros cannot share a unit with its folder's others is kept
# out with SKIP_UNITY_BUILD_INCLUSION; files with compile options of their own are
# kept out by CMake.
function(cv_unity_library target)
  if(CV_UNITY_LIBRARIES)
    cv_unity(${target})
  endif()
endfunction()

# cv_add_fuzz_target(<name> SOURCES <file with LLVMFuzzerTestOneInput> [LIBS ...]):
# a fuzz target over one of the program's parsers. With CV_FUZZ (a clang build)
# it is built with libFuzzer as fuzz_<name> (tools/fuzz.sh runs it). In every
# test build it is also linked to the project's own driver
# (tests/fuzz/seed_driver.cpp) as fuzz_<name>_seeds, and the test Fuzz.<name>
# runs it once over each input of its seed corpus: the seeds cv_fuzz_seeds makes
# at test time ("fuzz_seeds/<name>" in the build folder) and the inputs kept in
# tests/fuzz/found/<name> (a crash found later, kept there, becomes a test).
function(cv_add_fuzz_target name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY CV_FUZZ_TARGETS ${name})
  if(CV_FUZZ)
    add_executable(fuzz_${name} ${ARG_SOURCES})
    cv_test_defaults(fuzz_${name})
    target_link_libraries(fuzz_${name} PRIVATE ${ARG_LIBS})
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  endif()
  if(CV_BUILD_TESTS)
    add_executable(fuzz_${name}_seeds ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/fuzz/seed_driver.cpp)
    cv_test_defaults(fuzz_${name}_seeds)
    target_link_libraries(fuzz_${name}_seeds PRIVATE ${ARG_LIBS})
    add_test(NAME Fuzz.${name}
             COMMAND fuzz_${name}_seeds ${CMAKE_BINARY_DIR}/fuzz_seeds/${name}
                     ${PROJECT_SOURCE_DIR}/tests/fuzz/found/${name})
    set_tests_properties(Fuzz.${name} PROPERTIES FIXTURES_REQUIRED cv_fuzz_seeds TIMEOUT 120)
  endif()
endfunction()
