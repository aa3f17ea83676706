# Checks that docs/SWITCHES.md's tables of switches and configuration options match the
# code: every environment variable the program reads and every option a
# configuration store creates is listed, nothing listed is left unread, and each
# option's type is the one the code gives it.
#   cmake -DROOT=<source folder> -P CvCheckDocs.cmake
# Fails, naming each difference, when there is one.
#
# Switch rows:  | `NAME` | values | default | effect | read |
# Option rows:  | "file.json" | `option_id` | Type | default |
#
# Sources are every .h/.cpp/.c/.inc outside tests/, bench/ and build folders. A
# switch is read by getenv("NAME") or through one of the readers below, which
# take the name as their argument (file=function); getenv with any other
# argument fails the check until its reader is added here.
cmake_minimum_required(VERSION 3.25)

set(_switch_readers
  "port/file_loader_hooks.cpp=switch_on"
  "frontend/own_message_box.cpp=environment_value")
set(_skipped_folders "tests;bench;build;tools;docs;cmake")

include("${CMAKE_CURRENT_LIST_DIR}/CvCheckStart.cmake")
set(_doc "docs/SWITCHES.md")
cv_check_start(CvCheckDocs "${_doc}")

# --- What the tables list ---------------------------------------------------
set(_listed_switches "")
set(_listed_options "")
file(STRINGS "${ROOT}/${_doc}" _rows REGEX "^\\|")
foreach(_row IN LISTS _rows)
  if(_row MATCHES "^\\| `([A-Z][A-Z0-9_]*)` \\|")
    list(APPEND _listed_switches "${CMAKE_MATCH_1}")
  elseif(_row MATCHES "^\\| \"([a-z_]+\\.json)\" \\| `([a-z0-9_]+)` \\| ([A-Za-z]+) \\|")
    list(APPEND _listed_options "${CMAKE_MATCH_2}")
    set(_listed_type_${CMAKE_MATCH_2} "${CMAKE_MATCH_3}")
  endif()
endforeach()

# --- What the code reads and creates -------------------------------------------
file(GLOB _tops LIST_DIRECTORIES true RELATIVE "${ROOT}" "${ROOT}/*")
set(_files "")
foreach(_top IN LISTS _tops)
  if(NOT IS_DIRECTORY "${ROOT}/${_top}" OR _top IN_LIST _skipped_folders OR _top MATCHES "^(build|\\.)")
    continue()
  endif()
  file(GLOB_RECURSE _found RELATIVE "${ROOT}" "${ROOT}/${_top}/*.h" "${ROOT}/${_top}/*.cpp"
       "${ROOT}/${_top}/*.c" "${ROOT}/${_top}/*.inc")
  list(APPEND _files ${_found})
endforeach()
list(SORT _files)

set(_read_switches "")
set(_created_options "")
foreach(_file IN LISTS _files)
  set(_reader "")
  foreach(_entry IN LISTS _switch_readers)
    if(_entry MATCHES "^${_file}=(.+)$")
      set(_reader "${CMAKE_MATCH_1}")
    endif()
  endforeach()

  set(_wanted "getenv")
  if(NOT _reader STREQUAL "")
    string(APPEND _wanted "|${_reader}\\(")
  endif()
  file(STRINGS "${ROOT}/${_file}" _lines REGEX "${_wanted}")
  foreach(_line IN LISTS _lines)
    string(REGEX REPLACE "//.*$" "" _code "${_line}")
    string(REGEX MATCHALL "getenv\\([^)]*\\)" _calls "${_code}")
    if(NOT _reader STREQUAL "")
      string(REGEX MATCHALL "[^A-Za-z0-9_]${_reader}\\(\"[^\"]*\"\\)" _wrapped "${_code}")
      list(APPEND _calls ${_wrapped})
    endif()
    foreach(_call IN LISTS _calls)
      if(_call MATCHES "\\(\"([A-Za-z_][A-Za-z0-9_]*)\"\\)$")
        list(APPEND _read_switches "${CMAKE_MATCH_1}")
        list(APPEND _where_${CMAKE_MATCH_1} "${_file}")
      elseif(_reader STREQUAL "")
        # A name held in a variable: only a registered reader may do that.
        _problem("${_file}: ${_call} reads a switch the check cannot name; register its reader in cmake/CvCheckDocs.cmake")
      endif()
    endforeach()
  endforeach()

  # Option ids: the first argument of the typed add_*_option calls, which may
  # follow the parenthesis on the next line.
  file(READ "${ROOT}/${_file}" _text)
  string(REGEX REPLACE "//[^\n]*" "" _text "${_text}")
  string(REGEX MATCHALL "add_(enum|number|string|bool|percent)_option\\([ \t\r\n]*\"[a-z0-9_]+\"" _adds "${_text}")
  foreach(_add IN LISTS _adds)
    string(REGEX REPLACE "^add_([a-z]+)_option.*\"([a-z0-9_]+)\"$" "\\1;\\2" _parts "${_add}")
    list(GET _parts 0 _kind)
    list(GET _parts 1 _id)
    string(SUBSTRING "${_kind}" 0 1 _first)
    string(SUBSTRING "${_kind}" 1 -1 _rest)
    string(TOUPPER "${_first}" _first)
    list(APPEND _created_options "${_id}")
    list(APPEND _type_${_id} "${_first}${_rest}")
    list(APPEND _where_option_${_id} "${_file}")
  endforeach()
endforeach()
list(REMOVE_DUPLICATES _read_switches)
list(REMOVE_DUPLICATES _created_options)

# --- The differences -------------------------------------------------------
foreach(_name IN LISTS _read_switches)
  if(NOT _name IN_LIST _listed_switches)
    list(REMOVE_DUPLICATES _where_${_name})
    string(REPLACE ";" ", " _where "${_where_${_name}}")
    _problem("switch ${_name} is read (${_where}) but ${_doc}'s switch table does not list it")
  endif()
endforeach()
foreach(_name IN LISTS _listed_switches)
  if(NOT _name IN_LIST _read_switches)
    _problem("${_doc} lists the switch ${_name}, which nothing reads")
  endif()
endforeach()
foreach(_id IN LISTS _created_options)
  list(REMOVE_DUPLICATES _type_${_id})
  if(NOT _id IN_LIST _listed_options)
    string(REPLACE ";" ", " _where "${_where_option_${_id}}")
    _problem("option ${_id} is created (${_where}) but ${_doc}'s option table does not list it")
  elseif(NOT _listed_type_${_id} IN_LIST _type_${_id})
    string(REPLACE ";" ", " _types "${_type_${_id}}")
    _problem("option ${_id} is listed as ${_listed_type_${_id}}; the code creates it as ${_types}")
  endif()
endforeach()
foreach(_id IN LISTS _listed_options)
  if(NOT _id IN_LIST _created_options)
    _problem("${_doc} lists the option ${_id}, which nothing creates")
  endif()
endforeach()

cv_check_end("${_doc}'s tables and the code")
list(LENGTH _read_switches _switch_count)
list(LENGTH _created_options _option_count)
message(STATUS "${_doc} lists the ${_switch_count} switches and ${_option_count} options the code has")
