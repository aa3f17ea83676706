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
# its headers includes it. The preprocessor lists what a file with a
# precompiled header includes itself; when that holds every header the
# precompiled one holds, the header adds nothing and the file is compiled with
# it (the same result, several times quicker); otherwise it is compiled
# without it, so a file that leans on the header fails. (A header of the file's
# own that uses one of them before the file includes it is not seen.)
#
# Fails, naming each file and its first errors, when one does not compile alone.
# The pass is a Ninja file of its own in <build folder>/compiles_alone/, so a
# second run checks again only the files whose sources or headers changed. The
# build must be built first: the precompiled and generated headers are its.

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
file(MAKE_DIRECTORY "${_dir}")

# Ninja's escapes: "$" is "$$" (a build line's paths also escape " " and ":").
function(_ninja_text text out)
  string(REPLACE "$" "$$" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(_ninja "# Written by cmake/CvCheckCompilesAlone.cmake: each source file alone.\n")
set(_failed_text "{ { echo '$source does not compile on its own:'; head -n 30 $out.log; } > $out.err; exit 1; }")
string(APPEND _ninja "rule alone\n"
  "  command = rm -f $out.err && cd $dir && $cmd -fsyntax-only -MD -MF $out.d -MT $out $path > $out.log 2>&1"
  " && touch $out || ${_failed_text}\n"
  "  depfile = $out.d\n  deps = gcc\n  description = alone $source\n")
# With a precompiled header: the headers the file includes itself (the
# preprocessor's list), then the file with the header when it adds none.
string(APPEND _ninja "rule alone_pch\n"
  "  command = rm -f $out.err && cd $dir && $cmd -M -MF $out.d -MT $out $path > $out.log 2>&1"
  " && { lacks=; for h in $holds; do grep -qF -- \"$$h\" $out.d || lacks=\"$$lacks $$h\"; done;"
  " if [ -z \"$$lacks\" ]; then $cmd $pch -fsyntax-only $path;"
  " else echo \"(compiled without its precompiled header: it does not include$$lacks itself)\"; $cmd -fsyntax-only $path; fi; }"
  " >> $out.log 2>&1 && touch $out || ${_failed_text}\n"
  "  depfile = $out.d\n  deps = gcc\n  description = alone $source\n")
set(_checked 0)
set(_proven 0)
set(_units 0)
math(EXPR _last "${_count} - 1")
foreach(_i RANGE ${_last})
  string(JSON _file GET "${_json}" ${_i} file)
  string(JSON _command GET "${_json}" ${_i} command)
  string(JSON _directory GET "${_json}" ${_i} directory)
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
  if(_command MATCHES "-emit-pch|-x c\\+\\+-header|-x c-header")
    continue()  # the precompiled header itself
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
  # The headers a precompiled header holds, once each: what it includes itself.
  if(_pch_header AND NOT DEFINED _holds_${_pch_header})
    separate_arguments(_argv UNIX_COMMAND "${_alone}")
    execute_process(COMMAND ${_argv} -w -E -H -o /dev/null -x c++ "${_pch_header}"
                    WORKING_DIRECTORY "${_directory}" RESULT_VARIABLE _result ERROR_VARIABLE _tree)
    if(NOT _result EQUAL 0)
      message(FATAL_ERROR "CvCheckCompilesAlone: cannot read what ${_pch_header} includes:\n${_tree}")
    endif()
    string(REGEX MATCHALL "(^|\n)\\. [^\n]+" _held "${_tree}")
    list(TRANSFORM _held REPLACE "^\n?\\. " "")
    list(JOIN _held " " _holds_${_pch_header})
    if(NOT _held)
      message(FATAL_ERROR "CvCheckCompilesAlone: found no header in ${_pch_header}:\n${_tree}")
    endif()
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
    _ninja_text("${_alone}" _cmd)
    _ninja_text("${_directory}" _cd)
    set(_out "${_dir}/${_stem}.${_short}.ok")
    if(_pch)
      _ninja_text("${_pch}" _pch_text)
      string(APPEND _ninja "build ${_out}: alone_pch | ${_pch_file}\n"
        "  cmd = ${_cmd}\n  pch = ${_pch_text}\n  holds = ${_holds_${_pch_header}}\n")
    else()
      string(APPEND _ninja "build ${_out}: alone\n  cmd = ${_cmd}\n")
    endif()
    string(APPEND _ninja "  dir = ${_cd}\n  path = ${_source}\n  source = ${_relative}\n")
    math(EXPR _checked "${_checked} + 1")
  endforeach()
endforeach()

# Rewritten only when it changes, so an unchanged tree's second run is quick.
set(_file "${_dir}/build.ninja")
set(_old "")
if(EXISTS "${_file}")
  file(READ "${_file}" _old)
endif()
if(NOT _old STREQUAL _ninja)
  file(WRITE "${_file}" "${_ninja}")
endif()
file(GLOB _stale "${_dir}/*.err")
if(_stale)
  file(REMOVE ${_stale})
endif()

message("${_checked} file(s) to compile alone (from ${_units} unity batch(es) and the files given a precompiled header), "
        "${_proven} compiled alone by the build already; ${JOBS} job(s)")
execute_process(COMMAND "${NINJA}" -C "${_dir}" -k 0 -j ${JOBS}
                RESULT_VARIABLE _result OUTPUT_VARIABLE _output ERROR_VARIABLE _output)
file(GLOB _failed "${_dir}/*.err")
list(LENGTH _failed _failures)
foreach(_err IN LISTS _failed)
  # The file's name and the compiler's first lines: the first errors say what is missing.
  file(READ "${_err}" _text)
  message("${_text}")
endforeach()
if(_failures GREATER 0)
  message(FATAL_ERROR "${_failures} of ${_checked} file(s) do not compile on their own: "
                      "include what each uses (the errors above name it)")
elseif(NOT _result EQUAL 0)
  message(FATAL_ERROR "CvCheckCompilesAlone: ninja failed:\n${_output}")
endif()
message("every file compiles on its own")
