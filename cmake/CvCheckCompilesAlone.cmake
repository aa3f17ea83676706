# Checks that every source file of a build compiles on its own, not only inside
# its unity batch:
#   cmake -DBUILD=<build folder> [-DJOBS=<n>] [-DWORK=<folder>] -P CvCheckCompilesAlone.cmake
# Its compiles run JOBS at a time: by default CMAKE_BUILD_PARALLEL_LEVEL from
# the environment when set, else the cores this process may run on.
# It reads the build folder's compile_commands.json and runs the compiler's
# syntax-only pass over each file alone, with the exact command the build gives
# it (its target's include folders, definitions and options, -Werror among
# them, and its precompiled header) but without its unity batch. What a file
# can take from its batch is what the files before it in the batch bring: the
# first file of a batch, and a file the build compiles alone already, are
# proven by the build and not checked again.
#
# A target's precompiled header counts as given: every file of the target is
# compiled with it. The files without one read the standard library's headers
# that every file of their command includes itself from one precompiled header
# the check builds, after a preprocessor pass lists what each includes. (A
# header of the file's own that uses something the file includes only after it
# is not seen.)
#
# Fails, naming each file and its first errors, when one does not compile alone.
# The passes are Ninja files of their own in <build folder>/compiles_alone/, so
# a second run checks again only the files whose sources or headers changed.
# The build must be built first: the precompiled and generated headers are its.

cmake_policy(SET CMP0057 NEW)  # if(... IN_LIST ...)

if(NOT BUILD OR NOT EXISTS "${BUILD}/compile_commands.json")
  message(FATAL_ERROR "CvCheckCompilesAlone: pass -DBUILD=<build folder with compile_commands.json>")
endif()
get_filename_component(BUILD "${BUILD}" ABSOLUTE)
if(NOT JOBS AND "$ENV{CMAKE_BUILD_PARALLEL_LEVEL}" MATCHES "^[1-9][0-9]*$")
  # The jobs the builds are given (CMAKE_BUILD_PARALLEL_LEVEL, as tools/build.sh
  # and CMake's own --build take it), so a machine shared with other builds keeps
  # to what its user set.
  set(JOBS "$ENV{CMAKE_BUILD_PARALLEL_LEVEL}")
endif()
if(NOT JOBS)
  # The cores this process may run on (nproc follows the CPU affinity, so
  # `taskset -c 0,1` gives two jobs), else the machine's.
  execute_process(COMMAND nproc OUTPUT_VARIABLE JOBS OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT JOBS MATCHES "^[1-9][0-9]*$")
    cmake_host_system_information(RESULT JOBS QUERY NUMBER_OF_LOGICAL_CORES)
  endif()
endif()
if(NOT NINJA)
  find_program(NINJA NAMES ninja ninja-build REQUIRED)
endif()

# The source folder: the build's own record of it.
file(STRINGS "${BUILD}/CMakeCache.txt" _home REGEX "^CMAKE_HOME_DIRECTORY:INTERNAL=")
string(REGEX REPLACE "^[^=]*=" "" ROOT "${_home}")

file(READ "${BUILD}/compile_commands.json" _json)
string(JSON _count LENGTH "${_json}")
set(_dir "${BUILD}/compiles_alone")
if(WORK)
  set(_dir "${WORK}")  # another folder for the passes' files
endif()
file(MAKE_DIRECTORY "${_dir}/closures" "${_dir}/std")

# Ninja's escapes: "$" is "$$".
function(_ninja_text text out)
  string(REPLACE "$" "$$" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Writes a Ninja file when it changes and runs it; the result in <result>.
function(_run_ninja folder text result)
  set(_file "${folder}/build.ninja")
  set(_old "")
  if(EXISTS "${_file}")
    file(READ "${_file}" _old)
  endif()
  if(NOT _old STREQUAL text)
    file(WRITE "${_file}" "${text}")
  endif()
  execute_process(COMMAND "${NINJA}" -C "${folder}" -k 0 -j ${JOBS}
                  RESULT_VARIABLE _result OUTPUT_VARIABLE _output ERROR_VARIABLE _output)
  if(NOT _result EQUAL 0)
    set(${result} "${_output}" PARENT_SCOPE)
  else()
    set(${result} "" PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE _stale "${_dir}/*.err")
if(_stale)
  file(REMOVE ${_stale})
endif()
set(_failed_text "{ { echo '$source does not compile on its own:'; head -n 30 $out.log; } > $out.err; exit 1; }")
set(_header "# Written by cmake/CvCheckCompilesAlone.cmake.\n")

# Every file to check, and what each precompiled header is built with.
set(_checked 0)
set(_proven 0)
set(_units 0)
set(_items)
math(EXPR _last "${_count} - 1")
foreach(_i RANGE ${_last})
  string(JSON _file GET "${_json}" ${_i} file)
  string(JSON _command GET "${_json}" ${_i} command)
  string(JSON _directory GET "${_json}" ${_i} directory)
  if(_command MATCHES "-emit-pch|-x c\\+\\+-header|-x c-header")
    continue()  # the precompiled header itself
  endif()
  # A unity batch compiles the files it includes; any other entry compiles its file.
  set(_sources)
  if(_file MATCHES "/Unity/unity_[^/]*\\.(cxx|c)$")
    math(EXPR _units "${_units} + 1")
    file(STRINGS "${_file}" _lines REGEX "^#include \"")
    foreach(_line IN LISTS _lines)
      string(REGEX REPLACE "^#include \"([^\"]*)\".*" "\\1" _source "${_line}")
      list(APPEND _sources "${_source}")
    endforeach()
    set(_in_unity ON)
  else()
    set(_sources "${_file}")
    set(_in_unity OFF)
  endif()
  # The precompiled header's flags (Clang's and GCC's forms) set apart; no object.
  set(_alone "${_command}")
  set(_pch "")
  set(_pch_file "")
  if(_alone MATCHES " -Xclang -include-pch -Xclang ([^ ]+) -Xclang -include -Xclang ([^ ]+/cmake_pch\\.(hxx|h))")
    set(_pch_file "${CMAKE_MATCH_1}")
    set(_pch "-Winvalid-pch${CMAKE_MATCH_0}")
    string(REPLACE "${CMAKE_MATCH_0}" "" _alone "${_alone}")
  elseif(_alone MATCHES " -include ([^ ]+/cmake_pch\\.(hxx|h))")
    set(_pch_file "${CMAKE_MATCH_1}.gch")
    set(_pch "-Winvalid-pch${CMAKE_MATCH_0}")
    string(REPLACE "${CMAKE_MATCH_0}" "" _alone "${_alone}")
  endif()
  string(REGEX REPLACE " -Winvalid-pch" "" _alone "${_alone}")
  string(REGEX REPLACE " -o [^ ]+" "" _alone "${_alone}")
  string(REGEX REPLACE " -c [^ ]+$" "" _alone "${_alone}")
  set(_position -1)
  foreach(_source IN LISTS _sources)
    math(EXPR _position "${_position} + 1")
    # Only the project's own files: not what the build writes, not the system's.
    string(FIND "${_source}" "${ROOT}/" _in_root)
    string(FIND "${_source}" "${BUILD}/" _in_build)
    if(NOT _in_root EQUAL 0 OR _in_build EQUAL 0)
      continue()
    endif()
    # Compiled alone, or first in its batch: the build has compiled it with
    # nothing of another file before it.
    if(NOT _in_unity OR _position EQUAL 0)
      math(EXPR _proven "${_proven} + 1")
      continue()
    endif()
    string(MD5 _key "${_directory} ${_alone} ${_pch} ${_source}")
    if(DEFINED _seen_${_key})
      continue()
    endif()
    set(_seen_${_key} ON)
    file(RELATIVE_PATH _relative "${ROOT}" "${_source}")
    string(REGEX REPLACE "[^A-Za-z0-9_.-]" "_" _stem "${_relative}")
    string(SUBSTRING "${_key}" 0 8 _short)
    set(_item "${_stem}.${_short}")
    list(APPEND _items ${_item})
    set(_cmd_${_item} "${_alone}")
    set(_cd_${_item} "${_directory}")
    set(_path_${_item} "${_source}")
    set(_rel_${_item} "${_relative}")
    set(_pch_${_item} "${_pch}")
    set(_pch_file_${_item} "${_pch_file}")
    math(EXPR _checked "${_checked} + 1")
  endforeach()
endforeach()

# First pass: what each file without a precompiled header includes itself.
string(CONCAT _ninja "${_header}rule closure\n"
  "  command = rm -f $out.err && cd $dir && $cmd -M -MF $out.d -MT $out $path > $out.log 2>&1"
  " && cp $out.d $out || ${_failed_text}\n"
  "  depfile = $out.d\n  deps = gcc\n  description = includes of $source\n")
foreach(_item IN LISTS _items)
  if(_pch_${_item})
    continue()
  endif()
  _ninja_text("${_cmd_${_item}}" _cmd)
  _ninja_text("${_cd_${_item}}" _cd)
  string(APPEND _ninja "build ${_dir}/closures/${_item}.m: closure\n"
    "  cmd = ${_cmd}\n  dir = ${_cd}\n  path = ${_path_${_item}}\n  source = ${_rel_${_item}}\n")
endforeach()
_run_ninja("${_dir}/closures" "${_ninja}" _closure_failure)

# Second pass: each file alone, with its target's precompiled header or one of
# the standard headers it includes.
string(CONCAT _ninja "${_header}rule alone\n"
  "  command = rm -f $out.err && cd $dir &&"
  " $cmd $pch -fsyntax-only -MD -MF $out.d -MT $out $path > $out.log 2>&1 && touch $out || ${_failed_text}\n"
  "  depfile = $out.d\n  deps = gcc\n  description = alone $source\n"
  "rule pch\n  command = cd $dir && $cmd\n  description = precompiled $out\n")
# A file without a precompiled header reads the standard library's headers
# from one the check builds for its command: of the standard headers that half
# of the command's files include themselves, or nine in ten. A file that
# includes them all reads them from it: the same declarations, as those headers
# do not depend on what comes before them, read once; any other file reads its
# own.
set(_groups)
foreach(_item IN LISTS _items)
  if(_pch_${_item} OR NOT EXISTS "${_dir}/closures/${_item}.m")
    continue()
  endif()
  file(READ "${_dir}/closures/${_item}.m" _includes)
  string(REGEX MATCHALL "/include/c\\+\\+/[0-9]+/[a-z_]+( |\n|$)" _std "${_includes}")
  list(TRANSFORM _std REPLACE "^.*/([a-z_]+)[ \n]*$" "\\1")
  list(REMOVE_DUPLICATES _std)
  string(MD5 _group "${_cd_${_item}} ${_cmd_${_item}}")
  set(_group_${_item} ${_group})
  set(_std_of_${_item} "${_std}")
  if(NOT _group IN_LIST _groups)
    list(APPEND _groups ${_group})
    set(_names_${_group})
    set(_size_${_group} 0)
  endif()
  math(EXPR _size_${_group} "${_size_${_group}} + 1")
  foreach(_name IN LISTS _std)
    if(NOT DEFINED _uses_${_group}_${_name})
      set(_uses_${_group}_${_name} 0)
      list(APPEND _names_${_group} ${_name})
    endif()
    math(EXPR _uses_${_group}_${_name} "${_uses_${_group}_${_name}} + 1")
  endforeach()
endforeach()
set(_tiers 5 9)
foreach(_group IN LISTS _groups)
  foreach(_tier IN LISTS _tiers)
    set(_std_${_group}_${_tier})
    foreach(_name IN LISTS _names_${_group})
      math(EXPR _tenfold "10 * ${_uses_${_group}_${_name}}")
      math(EXPR _share "${_tier} * ${_size_${_group}}")
      if(_tenfold GREATER_EQUAL _share)
        list(APPEND _std_${_group}_${_tier} ${_name})
      endif()
    endforeach()
  endforeach()
endforeach()
set(_std_headers 0)
foreach(_item IN LISTS _items)
  if(NOT DEFINED _group_${_item})
    continue()
  endif()
  if(_size_${_group_${_item}} LESS 3)
    continue()
  endif()
  # The larger set (the headers half the files include) when the file includes
  # it all, else the smaller (nine in ten).
  set(_group "")
  foreach(_tier IN LISTS _tiers)
    set(_all ON)
    foreach(_name IN LISTS _std_${_group_${_item}}_${_tier})
      if(NOT _name IN_LIST _std_of_${_item})
        set(_all OFF)
        break()
      endif()
    endforeach()
    if(_all AND _std_${_group_${_item}}_${_tier})
      set(_group "${_group_${_item}}_${_tier}")
      break()
    endif()
  endforeach()
  if(NOT _group)
    continue()
  endif()
  set(_std_header "${_dir}/std/${_group}.hxx")
  if(NOT DEFINED _std_pch_${_group})
    list(SORT _std_${_group})
    list(TRANSFORM _std_${_group} PREPEND "#include <" OUTPUT_VARIABLE _text)
    list(TRANSFORM _text APPEND ">")
    list(JOIN _text "\n" _text)
    file(CONFIGURE OUTPUT "${_std_header}" CONTENT "${_text}\n" @ONLY)
    if(_cmd_${_item} MATCHES "clang")
      set(_std_pch_${_group} "-include-pch ${_std_header}.pch")
      set(_std_file_${_group} "${_std_header}.pch")
    else()
      set(_std_pch_${_group} "-Winvalid-pch -include ${_std_header}")
      set(_std_file_${_group} "${_std_header}.gch")
    endif()
    set(_std_emit_${_group} "${_cmd_${_item}} -x c++-header ${_std_header} -o ${_std_file_${_group}}")
    math(EXPR _std_headers "${_std_headers} + 1")
  endif()
  set(_pch_${_item} "${_std_pch_${_group}}")
  set(_std_item_${_item} ${_group})
endforeach()

set(_std_built)
foreach(_item IN LISTS _items)
  set(_pch "${_pch_${_item}}")
  set(_implicit "")
  if(DEFINED _std_item_${_item})
    set(_group ${_std_item_${_item}})
    set(_implicit " | ${_std_file_${_group}}")
    if(NOT _group IN_LIST _std_built)
      list(APPEND _std_built ${_group})
      _ninja_text("${_std_emit_${_group}}" _cmd)
      _ninja_text("${_cd_${_item}}" _cd)
      string(APPEND _ninja "build ${_std_file_${_group}}: pch | ${_dir}/std/${_group}.hxx\n  cmd = ${_cmd}\n  dir = ${_cd}\n")
    endif()
  elseif(_pch)
    set(_implicit " | ${_pch_file_${_item}}")  # the target's own
  endif()
  _ninja_text("${_cmd_${_item}}" _cmd)
  _ninja_text("${_cd_${_item}}" _cd)
  _ninja_text("${_pch}" _pch_text)
  string(APPEND _ninja "build ${_dir}/${_item}.ok: alone${_implicit}\n"
    "  cmd = ${_cmd}\n  pch = ${_pch_text}\n  dir = ${_cd}\n"
    "  path = ${_path_${_item}}\n  source = ${_rel_${_item}}\n")
endforeach()
message("${_checked} file(s) to compile alone (from ${_units} unity batch(es)), ${_proven} compiled alone or first "
        "in their batch by the build already; ${_std_headers} precompiled header(s) of standard headers; ${JOBS} job(s)")
_run_ninja("${_dir}" "${_ninja}" _failure)

file(GLOB_RECURSE _failed "${_dir}/*.err")
list(SORT _failed)
list(LENGTH _failed _failures)
foreach(_err IN LISTS _failed)
  # The file's name and the compiler's first lines: the first errors say what is missing.
  file(READ "${_err}" _text)
  message("${_text}")
endforeach()
if(_failures GREATER 0)
  message(FATAL_ERROR "${_failures} of ${_checked} file(s) do not compile on their own: "
                      "include what each uses (the errors above name it)")
elseif(_closure_failure OR _failure)
  # Something else failed: a precompiled header of standard headers, or Ninja.
  message(FATAL_ERROR "CvCheckCompilesAlone: ninja failed:\n${_closure_failure}${_failure}")
endif()
message("every file compiles on its own")
