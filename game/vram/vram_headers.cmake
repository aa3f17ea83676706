# Writes the game address of every listed routine, one header per folder, from
# the folders' listings:
#   cmake -DSOURCE=<source folder> -DOUT=<folder of game/vram/> -P vram_headers.cmake
#
# game/<folder>/*_routines.def  ->  <OUT>/<folder>.h, every row as
#   inline constexpr uint32_t <name> = <address>;
# in the folder's namespace of names: `game::vram` for the boot segment's folders
# and code file 8's (always loaded), `game::<folder>::vram` for every other
# folder (files that share an address may share a name),
# `game::kind_modules::<kind>::vram` for a kind module (its listing
# <kind>_routines.def; the default module's `default_module`). The SDK routines
# the program runs in place of the game's (game/sdk/sdk_replaced.def) go to
# sdk.h with the SDK's own. <OUT>/listings.inc includes every listing in its
# namespace, for the test that holds each constant to its row.
#
# A header is written only when its text changes, so that a new row rebuilds
# only the files that include its folder's header. A row whose address or name
# cannot be read, or a name listed twice in one namespace, stops the build
# naming the listing and the line.
cmake_minimum_required(VERSION 3.20)

if(NOT SOURCE OR NOT OUT)
  message(FATAL_ERROR "vram_headers: pass -DSOURCE=<source folder> -DOUT=<output folder>")
endif()

# The folders whose names share `game::vram`: the boot segment's and code file 8's.
set(_shared_namespace sdk sdk_math sdk_audio kernel core dlist sound collision state shared)

file(GLOB _listings RELATIVE "${SOURCE}" "${SOURCE}/game/*/*_routines.def")
list(SORT _listings)
list(APPEND _listings "game/sdk/sdk_replaced.def")

set(_folders "")
set(_namespaces "")
foreach(_listing IN LISTS _listings)
  string(REGEX REPLACE "^game/([^/]+)/([^/]+)\\.def$" "\\1" _folder "${_listing}")
  string(REGEX REPLACE "^game/([^/]+)/([^/]+)\\.def$" "\\2" _stem "${_listing}")
  if(_folder IN_LIST _shared_namespace)
    set(_namespace "game::vram")
  elseif(_folder STREQUAL "kind_modules")
    string(REGEX REPLACE "_routines$" "" _kind "${_stem}")
    if(_kind STREQUAL "default")
      set(_kind "default_module")
    endif()
    set(_namespace "game::kind_modules::${_kind}::vram")
  else()
    set(_namespace "game::${_folder}::vram")
  endif()
  string(MAKE_C_IDENTIFIER "${_namespace}" _ns_key)
  if(NOT _folder IN_LIST _folders)
    list(APPEND _folders "${_folder}")
    set(_namespaces_of_${_folder} "")
    set(_listings_of_${_folder} "")
  endif()
  if(NOT _namespace IN_LIST _namespaces_of_${_folder})
    list(APPEND _namespaces_of_${_folder} "${_namespace}")
    set(_rows_of_${_folder}_${_ns_key} "")
  endif()
  list(APPEND _listings_of_${_folder} "${_listing}")
  if(NOT _namespace IN_LIST _namespaces)
    list(APPEND _namespaces "${_namespace}")
    set(_listings_in_${_ns_key} "")
  endif()
  list(APPEND _listings_in_${_ns_key} "${_listing}")

  # A row: KIND(0xADDRESS, name ...), on one line up to its name. Any other line
  # that opens a row outside a comment is a fault.
  file(STRINGS "${SOURCE}/${_listing}" _lines)
  set(_line_number 0)
  foreach(_line IN LISTS _lines)
    math(EXPR _line_number "${_line_number} + 1")
    string(REGEX REPLACE "//.*" "" _code "${_line}")
    if(NOT _code MATCHES "(ROUTINE|FAMILY|SCRIPT|REPLACED|PORT_REPLACED)[ \t]*\\(")
      continue()
    endif()
    if(NOT _code MATCHES "^[ \t]*(ROUTINE|FAMILY|SCRIPT|REPLACED|PORT_REPLACED)[ \t]*\\([ \t]*0x([0-9A-Fa-f]+)[ \t]*,[ \t]*([A-Za-z_][A-Za-z0-9_]*)[ \t]*[,)]")
      message(FATAL_ERROR "${_listing}:${_line_number}: a row is ROUTINE(0xADDRESS, name ...) on one line up to its name: ${_line}")
    endif()
    set(_address "${CMAKE_MATCH_2}")
    set(_name "${CMAKE_MATCH_3}")
    string(LENGTH "${_address}" _digits)
    if(NOT _digits EQUAL 8)
      message(FATAL_ERROR "${_listing}:${_line_number}: the address 0x${_address} is not of eight digits")
    endif()
    string(TOUPPER "${_address}" _address)
    if(DEFINED _where_${_ns_key}_${_name})
      message(FATAL_ERROR "${_listing}:${_line_number}: ${_name} is listed already in ${_where_${_ns_key}_${_name}}, in the same namespace (${_namespace})")
    endif()
    set(_where_${_ns_key}_${_name} "${_listing}:${_line_number}")
    string(APPEND _rows_of_${_folder}_${_ns_key} "inline constexpr uint32_t ${_name} = 0x${_address};\n")
  endforeach()
endforeach()

# Writes <path> with <text> unless it holds that text already.
function(_write_if_changed path text)
  if(EXISTS "${path}")
    file(READ "${path}" _old)
    if(_old STREQUAL text)
      return()
    endif()
  endif()
  file(WRITE "${path}" "${text}")
endfunction()

file(MAKE_DIRECTORY "${OUT}")
set(_written "")
set(_inc "// Every listing, included in the namespace of its names (made by game/vram/vram_headers.cmake).\n// Include it with ROUTINE, FAMILY, SCRIPT, REPLACED and PORT_REPLACED defined.\n")
foreach(_folder IN LISTS _folders)
  set(_names "")
  foreach(_listing IN LISTS _listings_of_${_folder})
    get_filename_component(_file "${_listing}" NAME)
    list(APPEND _names "${_file}")
  endforeach()
  list(JOIN _names ", " _names)
  set(_text "#pragma once\n// The game addresses of game/${_folder}/'s routines, made from its listings (${_names})\n// by game/vram/vram_headers.cmake: a new row goes into the listing, never here.\n#include <cstdint>\n")
  foreach(_namespace IN LISTS _namespaces_of_${_folder})
    string(MAKE_C_IDENTIFIER "${_namespace}" _ns_key)
    string(APPEND _text "\nnamespace ${_namespace} {\n${_rows_of_${_folder}_${_ns_key}}}  // namespace ${_namespace}\n")
  endforeach()
  _write_if_changed("${OUT}/${_folder}.h" "${_text}")
  list(APPEND _written "${_folder}.h")
  string(APPEND _inc "#include \"game/vram/${_folder}.h\"\n")
endforeach()
foreach(_namespace IN LISTS _namespaces)
  string(MAKE_C_IDENTIFIER "${_namespace}" _ns_key)
  string(APPEND _inc "namespace ${_namespace} {\n")
  foreach(_listing IN LISTS _listings_in_${_ns_key})
    string(APPEND _inc "#include \"${_listing}\"\n")
  endforeach()
  string(APPEND _inc "}  // namespace ${_namespace}\n")
endforeach()
_write_if_changed("${OUT}/listings.inc" "${_inc}")
list(APPEND _written "listings.inc")

# A folder that has no listing any more leaves no header behind.
file(GLOB _present RELATIVE "${OUT}" "${OUT}/*")
foreach(_file IN LISTS _present)
  if(NOT _file IN_LIST _written)
    file(REMOVE "${OUT}/${_file}")
  endif()
endforeach()
