# Checks that docs/MODS.md's table of the runtime's exports names exactly the
# exports of runtime/mods/mod_api/runtime_exports.def, the listing the runtime
# registers and mod authors' header declares.
#   cmake -DROOT=<source folder> -P CvCheckModExports.cmake
# Fails, naming each difference, when there is one.
#
# Listing rows: a line beginning RUNTIME_EXPORT(group, kind, name, ...), which may
# go on over more lines; comment lines are not rows.
# Table rows:   | `name` | ... | under the heading "## The runtime's exports", up
# to the next heading of that level.
cmake_minimum_required(VERSION 3.25)
cmake_policy(SET CMP0057 NEW)  # if(... IN_LIST ...)

include("${CMAKE_CURRENT_LIST_DIR}/CvCheckStart.cmake")
set(_listing "runtime/mods/mod_api/runtime_exports.def")
set(_doc "docs/MODS.md")
cv_check_start(CvCheckModExports "${_listing}" "${_doc}")

# --- What the listing exports ------------------------------------------------
set(_listed "")
file(STRINGS "${ROOT}/${_listing}" _lines)
foreach(_line IN LISTS _lines)
  if(_line MATCHES "^RUNTIME_EXPORT\\(")
    if(NOT _line MATCHES "^RUNTIME_EXPORT\\( *([a-z_]+) *, *([a-z_]+) *, *([A-Za-z_][A-Za-z0-9_]*) *,")
      _problem("${_listing}: a row the check cannot read: ${_line}")
      continue()
    endif()
    set(_name "${CMAKE_MATCH_3}")
    if(_name IN_LIST _listed)
      _problem("${_listing} lists ${_name} twice")
    endif()
    list(APPEND _listed "${_name}")
  endif()
endforeach()

# --- What the table names ------------------------------------------------------
set(_named "")
set(_in_table FALSE)
set(_found_heading FALSE)
file(STRINGS "${ROOT}/${_doc}" _lines)
foreach(_line IN LISTS _lines)
  if(_line MATCHES "^## ")
    if(_line STREQUAL "## The runtime's exports")
      set(_in_table TRUE)
      set(_found_heading TRUE)
    else()
      set(_in_table FALSE)
    endif()
  elseif(_in_table AND _line MATCHES "^\\| `([^`]+)` \\|")
    if(CMAKE_MATCH_1 IN_LIST _named)
      _problem("${_doc}'s table of exports names ${CMAKE_MATCH_1} twice")
    endif()
    list(APPEND _named "${CMAKE_MATCH_1}")
  endif()
endforeach()
if(NOT _found_heading)
  _problem("${_doc} has no heading \"## The runtime's exports\"")
endif()

foreach(_name IN LISTS _listed)
  if(NOT _name IN_LIST _named)
    _problem("${_doc}'s table of exports lacks ${_name}, which ${_listing} lists")
  endif()
endforeach()
foreach(_name IN LISTS _named)
  if(NOT _name IN_LIST _listed)
    _problem("${_doc}'s table of exports names ${_name}, which ${_listing} does not list")
  endif()
endforeach()

cv_check_end("${_doc} and ${_listing}")
list(LENGTH _listed _count)
message("${_doc} names the ${_count} exports of ${_listing}")
