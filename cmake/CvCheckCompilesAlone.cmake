# Checks that every source file of a build compiles on its own, not only inside
# its unity batch:
#   cmake -DBUILD=<build folder> [-DJOBS=<n>] -P CvCheckCompilesAlone.cmake
# It reads the build folder's compile_commands.json and runs the compiler's
# syntax-only pass over each file alone, with the exact command the build gives
# it (its target's include folders, definitions and options, -Werror among
# them) but without its unity batch. A file the build compiles alone already
# with no precompiled header is proven by the build and not checked again.
#
# A target's precompiled header does not count: it is there for speed, and what
# it holds is chosen for the programs that share it, so a file that uses one of
# its headers includes it. The preprocessor lists first what each file given a
# precompiled header includes itself; the file is then compiled with a
# precompiled header of just those of the header's headers (the build's own
# when it includes them all, one the check builds when it includes some, none
# when it includes none), which is what the file would see without one, only
# quicker. A file that leans on its precompiled header fails. (A header of the
# file's own that uses something the file includes only after it is not seen.)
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
if(NOT JOBS)
  cmake_host_system_information(RESULT JOBS QUERY NUMBER_OF_LOGICAL_CORES)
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
file(MAKE_DIRECTORY "${_dir}/closures" "${_dir}/pch")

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
    # The precompiled header itself: its command, to build one of fewer headers.
    if(_command MATCHES " -include (-Xclang )?([^ ]+/cmake_pch\\.(hxx|h)) ")
      set(_emit_${CMAKE_MATCH_2} "${_command}")
      set(_emit_dir_${CMAKE_MATCH_2} "${_directory}")
    endif()
    continue()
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
  set(_pch_header "")
  if(_alone MATCHES " -Xclang -include-pch -Xclang ([^ ]+) -Xclang -include -Xclang ([^ ]+/cmake_pch\\.(hxx|h))")
    set(_pch_file "${CMAKE_MATCH_1}")
    set(_pch_header "${CMAKE_MATCH_2}")
    set(_pch "-Winvalid-pch${CMAKE_MATCH_0}")
    string(REPLACE "${CMAKE_MATCH_0}" "" _alone "${_alone}")
  elseif(_alone MATCHES " -include ([^ ]+/cmake_pch\\.(hxx|h))")
    set(_pch_header "${CMAKE_MATCH_1}")
    set(_pch_file "${CMAKE_MATCH_1}.gch")
    set(_pch "-Winvalid-pch${CMAKE_MATCH_0}")
    string(REPLACE "${CMAKE_MATCH_0}" "" _alone "${_alone}")
  endif()
  string(REGEX REPLACE " -Winvalid-pch" "" _alone "${_alone}")
  string(REGEX REPLACE " -o [^ ]+" "" _alone "${_alone}")
  string(REGEX REPLACE " -c [^ ]+$" "" _alone "${_alone}")
  # The headers a precompiled header holds, once each: what it includes itself,
  # in its order, and the line that includes each.
  if(_pch_header AND NOT DEFINED _holds_${_pch_header})
    separate_arguments(_argv UNIX_COMMAND "${_alone}")
    execute_process(COMMAND ${_argv} -w -E -H -o /dev/null -x c++ "${_pch_header}"
                    WORKING_DIRECTORY "${_directory}" RESULT_VARIABLE _result ERROR_VARIABLE _tree)
    if(NOT _result EQUAL 0)
      message(FATAL_ERROR "CvCheckCompilesAlone: cannot read what ${_pch_header} includes:\n${_tree}")
    endif()
    string(REGEX MATCHALL "(^|\n)\\. [^\n]+" _held "${_tree}")
    list(TRANSFORM _held REPLACE "^\n?\\. " "")
    file(STRINGS "${_pch_header}" _includes REGEX "^#include ")
    list(LENGTH _held _n_held)
    list(LENGTH _includes _n_includes)
    if(_n_held EQUAL 0 OR NOT _n_held EQUAL _n_includes)
      message(FATAL_ERROR "CvCheckCompilesAlone: cannot match the headers of ${_pch_header}:\n${_tree}")
    endif()
    set(_holds_${_pch_header} "${_held}")
    set(_lines_${_pch_header} "${_includes}")
  endif()
  foreach(_source IN LISTS _sources)
    # Only the project's own files: not what the build writes, not the system's.
    string(FIND "${_source}" "${ROOT}/" _in_root)
    string(FIND "${_source}" "${BUILD}/" _in_build)
    if(NOT _in_root EQUAL 0 OR _in_build EQUAL 0)
      continue()
    endif()
    if(NOT _in_unity AND NOT _pch)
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
    set(_pch_header_${_item} "${_pch_header}")
    math(EXPR _checked "${_checked} + 1")
  endforeach()
endforeach()

# First pass: what each file given a precompiled header includes itself.
string(CONCAT _ninja "${_header}rule closure\n"
  "  command = rm -f $out.err && cd $dir && $cmd -M -MF $out.d -MT $out $path > $out.log 2>&1"
  " && cp $out.d $out || ${_failed_text}\n"
  "  depfile = $out.d\n  deps = gcc\n  description = includes of $source\n")
foreach(_item IN LISTS _items)
  if(_pch_${_item})
    _ninja_text("${_cmd_${_item}}" _cmd)
    _ninja_text("${_cd_${_item}}" _cd)
    string(APPEND _ninja "build ${_dir}/closures/${_item}.m: closure\n"
      "  cmd = ${_cmd}\n  dir = ${_cd}\n  path = ${_path_${_item}}\n  source = ${_rel_${_item}}\n")
  endif()
endforeach()
_run_ninja("${_dir}/closures" "${_ninja}" _closure_failure)

# Second pass: each file alone, with as much of its precompiled header as it
# includes itself.
string(CONCAT _ninja "${_header}rule alone\n"
  "  command = rm -f $out.err && cd $dir && printf '$note' > $out.log &&"
  " $cmd $pch -fsyntax-only -MD -MF $out.d -MT $out $path >> $out.log 2>&1 && touch $out || ${_failed_text}\n"
  "  depfile = $out.d\n  deps = gcc\n  description = alone $source\n"
  "rule pch\n  command = cd $dir && $cmd\n  description = precompiled $out\n")
set(_variants)
foreach(_item IN LISTS _items)
  set(_pch "${_pch_${_item}}")
  set(_implicit "")
  set(_note "")
  if(_pch)
    set(_closure "${_dir}/closures/${_item}.m")
    if(NOT EXISTS "${_closure}")
      continue()  # its first pass failed, and says why
    endif()
    file(READ "${_closure}" _includes)
    set(_header_of "${_pch_header_${_item}}")
    set(_kept)
    set(_kept_lines)
    set(_left)
    foreach(_held _line IN ZIP_LISTS _holds_${_header_of} _lines_${_header_of})
      string(FIND "${_includes}" "${_held}" _at)
      if(_at EQUAL -1)
        list(APPEND _left "${_held}")
      else()
        list(APPEND _kept "${_held}")
        list(APPEND _kept_lines "${_line}")
      endif()
    endforeach()
    if(NOT _left)
      set(_implicit " | ${_pch_file_${_item}}")
    else()
      list(JOIN _left " " _left_text)
      set(_note "(left out of its precompiled header, since the file does not include it itself: ${_left_text})\\n")
      if(NOT _kept)
        set(_pch "")
      else()
        # A precompiled header of the kept headers, built as the build builds its own.
        string(MD5 _variant "${_header_of} ${_kept}")
        set(_variant_header "${_dir}/pch/${_variant}.hxx")
        string(REPLACE "${_header_of}" "${_variant_header}" _pch "${_pch}")
        string(REPLACE "${_pch_file_${_item}}" "${_variant_header}.pch" _pch "${_pch}")
        set(_variant_file "${_variant_header}.pch")
        if(_pch_file_${_item} MATCHES "\\.gch$")
          set(_variant_file "${_variant_header}.gch")
        endif()
        set(_implicit " | ${_variant_file}")
        if(NOT _variant IN_LIST _variants)
          list(APPEND _variants ${_variant})
          if(NOT DEFINED _emit_${_header_of})
            message(FATAL_ERROR "CvCheckCompilesAlone: no command builds ${_header_of}")
          endif()
          file(READ "${_header_of}" _text)
          foreach(_line IN LISTS _lines_${_header_of})
            if(NOT _line IN_LIST _kept_lines)
              string(REPLACE "${_line}\n" "" _text "${_text}")
            endif()
          endforeach()
          file(CONFIGURE OUTPUT "${_variant_header}" CONTENT "${_text}" @ONLY)
          set(_emit "${_emit_${_header_of}}")
          string(REPLACE " ${_header_of} " " ${_variant_header} " _emit "${_emit}")
          string(REGEX REPLACE " -o [^ ]+" " -o ${_variant_file}" _emit "${_emit}")
          _ninja_text("${_emit}" _cmd)
          _ninja_text("${_emit_dir_${_header_of}}" _cd)
          string(APPEND _ninja "build ${_variant_file}: pch | ${_variant_header}\n  cmd = ${_cmd}\n  dir = ${_cd}\n")
        endif()
      endif()
    endif()
  endif()
  _ninja_text("${_cmd_${_item}}" _cmd)
  _ninja_text("${_cd_${_item}}" _cd)
  _ninja_text("${_pch}" _pch_text)
  string(APPEND _ninja "build ${_dir}/${_item}.ok: alone${_implicit}\n"
    "  cmd = ${_cmd}\n  pch = ${_pch_text}\n  note = ${_note}\n  dir = ${_cd}\n"
    "  path = ${_path_${_item}}\n  source = ${_rel_${_item}}\n")
endforeach()
list(LENGTH _variants _n_variants)
message("${_checked} file(s) to compile alone (from ${_units} unity batch(es) and the files given a precompiled header), "
        "${_proven} compiled alone by the build already; ${_n_variants} precompiled header(s) of fewer headers; ${JOBS} job(s)")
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
  # Something else failed: a precompiled header of fewer headers, or Ninja.
  message(FATAL_ERROR "CvCheckCompilesAlone: ninja failed:\n${_closure_failure}${_failure}")
endif()
message("every file compiles on its own")
