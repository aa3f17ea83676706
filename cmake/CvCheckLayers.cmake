# Checks that the layers point one way: a folder includes only itself and folders
# on lower layers, never one above it or beside it; the same for the folders
# inside game/, renderer/ and modcompiler/, each in an order of their own.
#   cmake -DROOT=<source folder> -P CvCheckLayers.cmake
# Fails, naming each offending include, when one does.
#
# From the ground up, a layer's folders set apart by spaces (keep
# docs/ARCHITECTURE.md's picture in step):
set(_layers
  "common"
  "rsp modcompiler renderer/rhi frontend/engine"
  "runtime"
  "os"
  "services"
  "game input renderer"
  "frontend"
  "port")

cmake_policy(SET CMP0057 NEW)  # if(... IN_LIST ...)

if(NOT ROOT)
  message(FATAL_ERROR "CvCheckLayers: pass -DROOT=<source folder>")
endif()

# Folder -> layer number; nested folders (renderer/rhi) are matched before their parent.
set(_folders "")
set(_level 0)
foreach(_layer IN LISTS _layers)
  string(REPLACE " " ";" _layer "${_layer}")
  foreach(_folder IN LISTS _layer)
    list(APPEND _folders "${_folder}")
    set(_level_of_${_folder} ${_level})
  endforeach()
  math(EXPR _level "${_level} + 1")
endforeach()
# Longest names first, so "renderer/rhi/x.h" is renderer/rhi's and not renderer's.
list(SORT _folders ORDER DESCENDING)

function(_folder_of path out)
  foreach(_f IN LISTS _folders)
    if(path MATCHES "^${_f}/")
      set(${out} "${_f}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

set(_faults 0)
foreach(_folder IN LISTS _folders)
  if(NOT IS_DIRECTORY "${ROOT}/${_folder}")
    continue()
  endif()
  file(GLOB_RECURSE _files RELATIVE "${ROOT}" "${ROOT}/${_folder}/*.h" "${ROOT}/${_folder}/*.cpp"
       "${ROOT}/${_folder}/*.inc" "${ROOT}/${_folder}/*.def")
  foreach(_file IN LISTS _files)
    _folder_of("${_file}" _owner)
    if(NOT _owner STREQUAL _folder)
      continue()  # a nested folder's file, checked under its own name
    endif()
    file(STRINGS "${ROOT}/${_file}" _includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"")
    foreach(_line IN LISTS _includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"]+)\".*" "\\1" _target "${_line}")
      _folder_of("${_target}" _to)
      if(_to STREQUAL "" OR _to STREQUAL _folder)
        continue()
      endif()
      if(NOT _level_of_${_to} LESS _level_of_${_folder})
        message("${_file} includes ${_target}: ${_folder}/ may not include ${_to}/ (same layer or above)")
        math(EXPR _faults "${_faults} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

# Inside game/ the folders keep an order of their own, from the ground up
# (game/README.md writes it out under "The folders' order", and the copy is
# checked against this list below). A "*" in a name stands for a
# number (area_00 ... area_90, scene_100 ... scene_200). Every routine's game
# address is in game/vram/ (made from the listings in the build folder), below
# every folder (its calls up are listed: below). The files directly in game/ join
# the folders into code sections: their headers include no folder and every
# folder may include them; their sources may include every folder. A folder of game/ that is in no layer is
# refused. The check also prints the largest cycle of folders of game/ that
# include each other (through any include, in any direction), and refuses one.
set(_game_layers
  "vram"
  "support"
  "records"
  "sdk sdk_math"
  "core kernel sdk_audio"
  "dlist sound"
  "collision"
  "state"
  "shared"
  "field_control encounter_module screen_module splash_module area_select_screen"
  "field_player field_objects field_effects encounter encounter_actions script_library"
  "field scene_module kind_modules scene_steps event_support"
  "area_modules encounter_extras"
  "area_* scene_*")

set(_game_patterns "")
set(_level 0)
foreach(_layer IN LISTS _game_layers)
  string(REPLACE " " ";" _layer "${_layer}")
  foreach(_name IN LISTS _layer)
    string(REPLACE "*" "[0-9]+" _pattern "${_name}")
    list(APPEND _game_patterns "${_pattern}")
    set(_game_level_of_${_pattern} ${_level})
  endforeach()
  math(EXPR _level "${_level} + 1")
endforeach()
set(_game_top ${_level})

# The layer of game/<folder>, or "" when it is in none.
function(_game_level_of folder out)
  foreach(_p IN LISTS _game_patterns)
    if(folder MATCHES "^${_p}$")
      set(${out} ${_game_level_of_${_p}} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

set(_unplaced 0)

# A routine calls another by its address, across folders as the game's own code
# does, so a folder may include any folder's address header; one of a folder on
# its own layer or above (game/vram/<folder>.h) is a call up that game/vram/calls_up.txt
# must list, a line per file: "<file>  <folder called>". An unlisted call up is
# refused, and so is a line whose file no longer makes that call.
# The lines of a list of exceptions (calls_up.txt, definitions_up.txt) as
# "<file>><name>": a line each but comments, its first two words; none when the
# list is missing.
function(_listed_pairs path out)
  set(_pairs "")
  if(EXISTS "${path}")
    file(STRINGS "${path}" _listed REGEX "^[^#]")
    foreach(_line IN LISTS _listed)
      string(REGEX REPLACE "[ \t]+" ";" _line "${_line}")
      list(GET _line 0 _file)
      list(GET _line 1 _name)
      list(APPEND _pairs "${_file}>${_name}")
    endforeach()
  endif()
  set(${out} "${_pairs}" PARENT_SCOPE)
endfunction()
_listed_pairs("${ROOT}/game/vram/calls_up.txt" _calls_up)

# Says each line of a list of exceptions (`listed`, as _listed_pairs gives it)
# that the code no longer makes (not in `made`), and counts it in `count`.
function(_report_stale_lines listed made list_file joiner tail count)
  set(_n ${${count}})
  foreach(_line IN LISTS ${listed})
    if(NOT _line IN_LIST ${made})
      string(REPLACE ">" "${joiner}" _line "${_line}")
      message("${list_file} lists ${_line}${tail}")
      math(EXPR _n "${_n} + 1")
    endif()
  endforeach()
  set(${count} ${_n} PARENT_SCOPE)
endfunction()
set(_calls_up_made "")

# The lines of a README's section: those under the heading `heading` ("## ..."),
# up to the next heading of that level.
function(_readme_section path heading out)
  file(STRINGS "${path}" _readme)
  set(_in_section FALSE)
  set(_section "")
  foreach(_line IN LISTS _readme)
    if(_line MATCHES "^## ")
      if(_line STREQUAL heading)
        set(_in_section TRUE)
      elseif(_in_section)
        break()
      endif()
    elseif(_in_section)
      list(APPEND _section "${_line}")
    endif()
  endforeach()
  set(${out} "${_section}" PARENT_SCOPE)
endfunction()

# game/README.md writes the order out, from the top, in the block under "The
# folders' order": a line per layer, names and a note set apart by two spaces.
# It must say what the check holds.
if(EXISTS "${ROOT}/game/README.md")
  _readme_section("${ROOT}/game/README.md" "## The folders' order" _section)
  set(_written "")
  foreach(_line IN LISTS _section)
    if(_line MATCHES "^    [^ ]")
      string(REGEX REPLACE "   *" ";" _cells "${_line}")
      set(_names "")
      foreach(_cell IN LISTS _cells)
        if(_cell MATCHES "^[a-z0-9_*]+$")
          list(APPEND _names "${_cell}")
        endif()
      endforeach()
      string(REPLACE ";" " " _names "${_names}")
      list(PREPEND _written "${_names}")
    endif()
  endforeach()
  if(NOT _written STREQUAL _game_layers)
    string(REPLACE ";" " / " _written "${_written}")
    string(REPLACE ";" " / " _held "${_game_layers}")
    message("game/README.md's order (from the ground up: ${_written}) is not the check's (${_held})")
    math(EXPR _unplaced "${_unplaced} + 1")
  endif()
endif()

if(IS_DIRECTORY "${ROOT}/game")
  file(GLOB _entries RELATIVE "${ROOT}/game" "${ROOT}/game/*")
  list(SORT _entries)
  foreach(_entry IN LISTS _entries)
    if(IS_DIRECTORY "${ROOT}/game/${_entry}")
      _game_level_of("${_entry}" _l)
      if(_l STREQUAL "")
        message("game/${_entry}/ is in no layer of game/'s order: add it to the order in cmake/CvCheckLayers.cmake and game/README.md")
        math(EXPR _unplaced "${_unplaced} + 1")
        continue()
      endif()
      file(GLOB_RECURSE _files RELATIVE "${ROOT}" "${ROOT}/game/${_entry}/*.h" "${ROOT}/game/${_entry}/*.cpp"
           "${ROOT}/game/${_entry}/*.inc" "${ROOT}/game/${_entry}/*.def")
    else()
      if(NOT _entry MATCHES "\\.(h|cpp|inc|def)$")
        continue()
      endif()
      set(_files "game/${_entry}")
      if(_entry MATCHES "\\.h$")
        set(_l -1)  # below every folder
      else()
        set(_l ${_game_top})  # above every folder
      endif()
    endif()
    foreach(_file IN LISTS _files)
      file(STRINGS "${ROOT}/${_file}" _includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"game/")
      foreach(_line IN LISTS _includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"]+)\".*" "\\1" _target "${_line}")
        if(_target MATCHES "^game/[^/]+$")
          continue()  # game/'s own headers, below every folder
        endif()
        if(_target MATCHES "^game/vram/([^/]+)\\.h$" AND _l GREATER -1 AND _l LESS _game_top)
          set(_callee "${CMAKE_MATCH_1}")
          _game_level_of("${_callee}" _callee_level)
          if(NOT _callee STREQUAL _entry AND NOT _callee_level STREQUAL "" AND NOT _callee_level LESS _l)
            if("${_file}>${_callee}" IN_LIST _calls_up)
              list(APPEND _calls_up_made "${_file}>${_callee}")
            else()
              message("${_file} includes ${_target}: game/${_entry}/ calls game/${_callee}/ (same layer or above) by address, and game/vram/calls_up.txt does not list it")
              math(EXPR _faults "${_faults} + 1")
            endif()
          endif()
        endif()
        string(REGEX REPLACE "^game/([^/]+)/.*" "\\1" _to "${_target}")
        if(_to STREQUAL _entry)
          continue()
        endif()
        if(NOT _l EQUAL -1 AND NOT _l EQUAL _game_top AND NOT DEFINED _game_edge_${_entry}_${_to})
          set(_game_edge_${_entry}_${_to} TRUE)
          list(APPEND _game_out_${_entry} "${_to}")
          list(APPEND _game_nodes "${_entry}")
        endif()
        _game_level_of("${_to}" _to_level)
        if(_to_level STREQUAL "" OR _to_level LESS _l)
          continue()  # a folder in no layer is refused on its own
        endif()
        if(_l EQUAL -1)
          message("${_file} includes ${_target}: game/'s own headers may not include game/${_to}/ (they are below every folder)")
        else()
          message("${_file} includes ${_target}: game/${_entry}/ may not include game/${_to}/ (same layer or above)")
        endif()
        math(EXPR _faults "${_faults} + 1")
      endforeach()
    endforeach()
  endforeach()
endif()

# Inside renderer/ the folders keep an order of their own, from the ground up
# (renderer/README.md, "Folders", writes it out from the top, and the copy is
# checked against these lists below). The display-list interpreter,
# renderer/display_lists/, is one of them, and its own folders keep an order
# inside it, from the records the commands are read into up to the processor
# that walks a list. At each level a folder
# includes only itself and the folders below it; a folder in no layer, and a
# file beside the folders (directly in renderer/ or in renderer/display_lists/),
# are refused. The largest knot of folders that include each other is printed
# for each level (none when the order holds).
set(_renderer_layers rhi base shaders textures frame display_lists app presets)
set(_interpreter_layers records modes state handlers processor)

# The folder of `top` (renderer or renderer/display_lists) that holds `path`:
# its first folder below `top`, "." for a file directly in `top`, "" outside it.
function(_order_folder_of top path out)
  if(path MATCHES "^${top}/([^/]+)/")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  elseif(path MATCHES "^${top}/[^/]+$")
    set(${out} "." PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# Checks the includes between the folders of `top` against the order `layers`
# (a list's name, from the ground up).
function(_check_folder_order top layers faults_out unplaced_out)
  set(_order "${${layers}}")
  set(_rfaults 0)
  set(_runplaced 0)
  set(_nodes "")
  set(_refused "")
  foreach(_l IN LISTS _order)
    set(_reach_${_l} "")  # not the game check's lists of the same names
  endforeach()
  file(GLOB_RECURSE _files RELATIVE "${ROOT}" "${ROOT}/${top}/*.h" "${ROOT}/${top}/*.cpp"
       "${ROOT}/${top}/*.inc" "${ROOT}/${top}/*.def")
  list(SORT _files)
  foreach(_file IN LISTS _files)
    _order_folder_of("${top}" "${_file}" _from)
    if(_from STREQUAL ".")
      message("${_file} lies beside ${top}/'s folders: move it into the folder of its layer")
      math(EXPR _runplaced "${_runplaced} + 1")
      continue()
    endif()
    list(FIND _order "${_from}" _from_level)
    if(_from_level EQUAL -1)
      if(NOT _from IN_LIST _refused)
        list(APPEND _refused "${_from}")
        message("${top}/${_from}/ is in no layer of ${top}/'s order: add it to the order in cmake/CvCheckLayers.cmake and renderer/README.md")
        math(EXPR _runplaced "${_runplaced} + 1")
      endif()
      continue()
    endif()
    file(STRINGS "${ROOT}/${_file}" _includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"${top}/")
    foreach(_line IN LISTS _includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"]+)\".*" "\\1" _target "${_line}")
      _order_folder_of("${top}" "${_target}" _to)
      list(FIND _order "${_to}" _to_level)
      if(_to STREQUAL _from OR _to_level EQUAL -1)
        continue()  # a folder in no layer, or a file beside the folders, is refused on its own
      endif()
      list(APPEND _nodes "${_from}" "${_to}")
      list(APPEND _reach_${_from} "${_to}")
      if(NOT _to_level LESS _from_level)
        message("${_file} includes ${_target}: ${top}/${_from}/ may not include ${top}/${_to}/ (same layer or above)")
        math(EXPR _rfaults "${_rfaults} + 1")
      endif()
    endforeach()
  endforeach()

  # The folders each one reaches through its includes, then the largest set of
  # folders that reach each other.
  list(REMOVE_DUPLICATES _nodes)
  foreach(_n IN LISTS _nodes)
    if(_reach_${_n})
      list(REMOVE_DUPLICATES _reach_${_n})
    endif()
  endforeach()
  foreach(_n IN LISTS _nodes)
    set(_seen "${_reach_${_n}}")
    set(_todo "${_reach_${_n}}")
    while(_todo)
      list(POP_FRONT _todo _m)
      foreach(_k IN LISTS _reach_${_m})
        if(NOT _k IN_LIST _seen)
          list(APPEND _seen "${_k}")
          list(APPEND _todo "${_k}")
        endif()
      endforeach()
    endwhile()
    set(_closure_${_n} "${_seen}")
  endforeach()
  set(_largest "")
  list(LENGTH _largest _largest_size)
  foreach(_n IN LISTS _nodes)
    if(NOT _n IN_LIST _closure_${_n})
      continue()
    endif()
    set(_knot "")
    foreach(_m IN LISTS _closure_${_n})
      if(_n IN_LIST _closure_${_m})
        list(APPEND _knot "${_m}")
      endif()
    endforeach()
    list(LENGTH _knot _size)
    if(_size GREATER _largest_size)
      list(SORT _knot)
      set(_largest "${_knot}")
      set(_largest_size ${_size})
    endif()
  endforeach()
  if(_largest_size GREATER 0)
    string(REPLACE ";" " " _largest "${_largest}")
    message("the largest cycle of folders inside ${top}/: ${_largest_size} (${_largest})")
  else()
    message(STATUS "the largest cycle of folders inside ${top}/: none")
  endif()
  set(${faults_out} ${_rfaults} PARENT_SCOPE)
  set(${unplaced_out} ${_runplaced} PARENT_SCOPE)
endfunction()

# The lines of a source file as a list: its own semicolons, brackets and
# backslashes (which a list would take as its own) read as commas and brackets.
function(_source_lines path out)
  file(READ "${path}" _text)
  string(REPLACE "\\" "/" _text "${_text}")
  string(REPLACE ";" "," _text "${_text}")
  string(REPLACE "[" "(" _text "${_text}")
  string(REPLACE "]" ")" _text "${_text}")
  string(REPLACE "\n" ";" _text "${_text}")
  set(${out} "${_text}" PARENT_SCOPE)
endfunction()

# Checks that each folder of `top` defines only what its own headers (or the
# defining file itself) declare: a source file may define the members of a class
# only when the class is declared in a header of its own folder, and a function
# at namespace scope only when no other folder's header is where it is declared.
# What a lower folder needs a higher one to do reaches it as an interface the
# lower folder declares and the higher one fills; a definition in the higher
# folder of what the lower one declares is refused, naming the header. The
# definitions renderer/definitions_up.txt lists (a line per file and name: the
# class whose members it defines, or the function) are let pass until they move;
# the interpreter's folders have none.
_listed_pairs("${ROOT}/renderer/definitions_up.txt" _definitions_up)
function(_check_folder_definitions top layers faults_out)
  set(_order "${${layers}}")
  set(_dfaults 0)
  file(GLOB_RECURSE _headers RELATIVE "${ROOT}" "${ROOT}/${top}/*.h")
  file(GLOB_RECURSE _sources RELATIVE "${ROOT}" "${ROOT}/${top}/*.cpp")
  list(SORT _headers)
  list(SORT _sources)
  set(_classes "")
  set(_functions "")
  # What each header declares at namespace scope (lines that start in the first
  # column): the classes it defines and the functions it declares.
  foreach(_header IN LISTS _headers)
    _order_folder_of("${top}" "${_header}" _folder)
    list(FIND _order "${_folder}" _level)
    if(_level EQUAL -1)
      continue()  # a folder in no layer, or a file beside the folders, is refused on its own
    endif()
    _source_lines("${ROOT}/${_header}" _lines)
    foreach(_line IN LISTS _lines)
      if(_line MATCHES "^(class|struct)[ \t]+([A-Za-z_][A-Za-z0-9_]*)[^,]*[{:]")
        set(_name "${CMAKE_MATCH_2}")
        list(APPEND _classes "${_name}")
        list(APPEND _class_${_name} "${_folder}")
        set(_class_header_${_name}_${_folder} "${_header}")
      elseif(_line MATCHES "^(return|using|typedef|static_assert|namespace|template|friend)[ \t(]")
        continue()
      elseif(_line MATCHES "^[A-Za-z_][A-Za-z0-9_:<>, *&]*[ *&]([a-z][A-Za-z0-9_]*)\\(")
        set(_name "${CMAKE_MATCH_1}")
        list(APPEND _functions "${_name}")
        list(APPEND _function_${_name} "${_folder}")
        set(_function_header_${_name}_${_folder} "${_header}")
      endif()
    endforeach()
  endforeach()
  foreach(_source IN LISTS _sources)
    _order_folder_of("${top}" "${_source}" _folder)
    list(FIND _order "${_folder}" _level)
    if(_level EQUAL -1)
      continue()
    endif()
    _source_lines("${ROOT}/${_source}" _lines)
    set(_local "")
    set(_anonymous FALSE)
    # The classes the file defines itself are its own.
    foreach(_line IN LISTS _lines)
      if(_line MATCHES "^(class|struct)[ \t]+([A-Za-z_][A-Za-z0-9_]*)[^,]*[{:]")
        list(APPEND _local "${CMAKE_MATCH_2}")
      endif()
    endforeach()
    foreach(_line IN LISTS _lines)
      if(_line MATCHES "^namespace[ \t]*{")
        set(_anonymous TRUE)
        continue()
      elseif(_line MATCHES "^}[ \t]*//[ \t]*namespace[ \t]*$")
        set(_anonymous FALSE)
        continue()
      endif()
      if(NOT _line MATCHES "^[A-Za-z_~]" OR _line MATCHES "^(return|using|typedef|namespace|template|static_assert)[ \t(]")
        continue()
      endif()
      set(_defined "")
      set(_owners "")
      if(_line MATCHES "([A-Z][A-Za-z0-9_]*)::(~?[A-Za-z_][A-Za-z0-9_]*)[ \t]*\\(")
        set(_class "${CMAKE_MATCH_1}")
        set(_defined "${CMAKE_MATCH_1}::${CMAKE_MATCH_2}")
        if(NOT _class IN_LIST _local AND DEFINED _class_${_class})
          set(_owners "${_class_${_class}}")
          set(_kind class)
          set(_key "${_class}")
        endif()
      elseif(NOT _anonymous AND _line MATCHES "^[A-Za-z_][A-Za-z0-9_:<>, *&]*[ *&]([a-z][A-Za-z0-9_]*)\\(")
        set(_defined "${CMAKE_MATCH_1}")
        if(DEFINED _function_${_defined})
          set(_owners "${_function_${_defined}}")
          set(_kind function)
          set(_key "${_defined}")
        endif()
      endif()
      if(_owners STREQUAL "" OR _folder IN_LIST _owners)
        continue()
      endif()
      if("${_source}>${_key}" IN_LIST _definitions_up)
        set_property(GLOBAL APPEND PROPERTY CV_DEFINITIONS_UP_MADE "${_source}>${_key}")
        continue()
      endif()
      list(GET _owners 0 _owner)
      message("${_source} defines ${_defined}, which ${_${_kind}_header_${_key}_${_owner}} declares: ${top}/${_folder}/ defines only what its own headers declare")
      math(EXPR _dfaults "${_dfaults} + 1")
    endforeach()
  endforeach()
  set(${faults_out} ${_dfaults} PARENT_SCOPE)
endfunction()

# renderer/README.md writes both orders out, from the top, in the block under
# "## Folders": a line per folder of renderer/ ("    name/  what it holds"), and
# under display_lists/ a line per folder of the interpreter, two spaces further in.
# They must say what the check holds.
function(_check_renderer_readme unplaced_out)
  set(_wrong 0)
  if(EXISTS "${ROOT}/renderer/README.md")
    _readme_section("${ROOT}/renderer/README.md" "## Folders" _section)
    set(_outer "")
    set(_inner "")
    foreach(_line IN LISTS _section)
      if(_line MATCHES "^    ([a-z0-9_]+)/")
        list(PREPEND _outer "${CMAKE_MATCH_1}")
      elseif(_line MATCHES "^      ([a-z0-9_]+)/")
        list(PREPEND _inner "${CMAKE_MATCH_1}")
      endif()
    endforeach()
    foreach(_pair "_outer;_renderer_layers;renderer/" "_inner;_interpreter_layers;renderer/display_lists/")
      list(GET _pair 0 _written)
      list(GET _pair 1 _held)
      list(GET _pair 2 _name)
      if(NOT "${${_written}}" STREQUAL "${${_held}}")
        string(REPLACE ";" " / " _w "${${_written}}")
        string(REPLACE ";" " / " _h "${${_held}}")
        message("renderer/README.md's order of ${_name} (from the ground up: ${_w}) is not the check's (${_h})")
        math(EXPR _wrong "${_wrong} + 1")
      endif()
    endforeach()
  endif()
  set(${unplaced_out} ${_wrong} PARENT_SCOPE)
endfunction()

if(IS_DIRECTORY "${ROOT}/renderer")
  _check_folder_order(renderer _renderer_layers _renderer_faults _unplaced_outer)
  math(EXPR _faults "${_faults} + ${_renderer_faults}")
  _check_folder_definitions(renderer _renderer_layers _definition_faults)
  set(_unplaced_inner 0)
  if(IS_DIRECTORY "${ROOT}/renderer/display_lists")
    _check_folder_order(renderer/display_lists _interpreter_layers _renderer_faults _unplaced_inner)
    math(EXPR _faults "${_faults} + ${_renderer_faults}")
    _check_folder_definitions(renderer/display_lists _interpreter_layers _renderer_faults)
    math(EXPR _definition_faults "${_definition_faults} + ${_renderer_faults}")
  endif()
  if(_definition_faults GREATER 0)
    message("${_definition_faults} definition(s) outside the folder whose header declares them")
  endif()
  _check_renderer_readme(_unplaced_readme)
  get_property(_made GLOBAL PROPERTY CV_DEFINITIONS_UP_MADE)
  _report_stale_lines(_definitions_up _made "renderer/definitions_up.txt" " defining " ", which it no longer defines"
                      _unplaced_readme)
  math(EXPR _renderer_unplaced "${_unplaced_outer} + ${_unplaced_inner} + ${_unplaced_readme}")
  if(_renderer_unplaced GREATER 0)
    message("${_renderer_unplaced} other fault(s) in renderer/'s order")
  endif()
else()
  set(_renderer_unplaced 0)
  set(_definition_faults 0)
endif()

# Inside modcompiler/ the stage folders keep an order of their own, from the
# ground up (modcompiler/README.md, "Stages", writes it out); folders on one layer
# stand beside each other. A stage includes only itself and the stages below it;
# a folder in no layer, or a source file directly in modcompiler/, is refused.
set(_modcompiler_layers "decode" "plan" "translate" "c_generator live" "pack")
set(_level 0)
foreach(_layer IN LISTS _modcompiler_layers)
  string(REPLACE " " ";" _layer "${_layer}")
  foreach(_stage IN LISTS _layer)
    set(_stage_level_of_${_stage} ${_level})
  endforeach()
  math(EXPR _level "${_level} + 1")
endforeach()
set(_stages_unplaced 0)
if(IS_DIRECTORY "${ROOT}/modcompiler")
  file(GLOB_RECURSE _files RELATIVE "${ROOT}" "${ROOT}/modcompiler/*.h" "${ROOT}/modcompiler/*.cpp"
       "${ROOT}/modcompiler/*.inc" "${ROOT}/modcompiler/*.def")
  list(SORT _files)
  foreach(_file IN LISTS _files)
    string(REGEX REPLACE "^modcompiler/([^/]+)/.*" "\\1" _from "${_file}")
    if(_from STREQUAL _file OR NOT DEFINED _stage_level_of_${_from})
      message("${_file} is in no stage of modcompiler/'s order: add its folder to the order in cmake/CvCheckLayers.cmake and modcompiler/README.md")
      math(EXPR _stages_unplaced "${_stages_unplaced} + 1")
      continue()
    endif()
    file(STRINGS "${ROOT}/${_file}" _includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"modcompiler/[^/\"]+/")
    foreach(_line IN LISTS _includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"]+)\".*" "\\1" _target "${_line}")
      string(REGEX REPLACE "^modcompiler/([^/]+)/.*" "\\1" _to "${_target}")
      if(_to STREQUAL _from OR NOT DEFINED _stage_level_of_${_to})
        continue()  # a folder in no layer is refused on its own
      endif()
      if(NOT _stage_level_of_${_to} LESS _stage_level_of_${_from})
        message("${_file} includes ${_target}: modcompiler/${_from}/ may not include modcompiler/${_to}/ (same layer or above)")
        math(EXPR _faults "${_faults} + 1")
      endif()
    endforeach()
  endforeach()
  if(_stages_unplaced GREATER 0)
    message("${_stages_unplaced} file(s) of modcompiler/ in no stage")
  endif()
endif()

# The largest set of game/'s folders that reach each other through their
# includes (a strongly connected set): what each folder reaches, then the
# folders that reach it back.
set(_game_cycle "")
if(_game_nodes)
  list(REMOVE_DUPLICATES _game_nodes)
  foreach(_v IN LISTS _game_nodes)
    set(_reached_${_v}_${_v} TRUE)
    set(_queue "${_v}")
    while(_queue)
      list(POP_FRONT _queue _u)
      foreach(_w IN LISTS _game_out_${_u})
        if(NOT DEFINED _reached_${_v}_${_w})
          set(_reached_${_v}_${_w} TRUE)
          list(APPEND _reach_${_v} "${_w}")
          list(APPEND _queue "${_w}")
        endif()
      endforeach()
    endwhile()
  endforeach()
  foreach(_v IN LISTS _game_nodes)
    if(DEFINED _in_cycle_${_v})
      continue()
    endif()
    set(_cycle "${_v}")
    foreach(_u IN LISTS _reach_${_v})
      if(DEFINED _reached_${_u}_${_v})
        list(APPEND _cycle "${_u}")
        set(_in_cycle_${_u} TRUE)
      endif()
    endforeach()
    list(LENGTH _cycle _size)
    list(LENGTH _game_cycle _largest)
    if(_size GREATER 1 AND _size GREATER _largest)
      set(_game_cycle "${_cycle}")
    endif()
  endforeach()
endif()
list(LENGTH _game_cycle _largest)
if(_largest GREATER 0)
  list(SORT _game_cycle)
  list(JOIN _game_cycle " " _names)
  message("game/'s largest cycle of folders that include each other: ${_largest} folders (${_names})")
  math(EXPR _unplaced "${_unplaced} + 1")
else()
  message(STATUS "game/'s largest cycle of folders that include each other: none")
endif()

_report_stale_lines(_calls_up _calls_up_made "game/vram/calls_up.txt" " calling game/"
                    "/ by address, which it no longer does" _unplaced)

if(_unplaced GREATER 0)
  message("${_unplaced} other fault(s) in game/'s order")
endif()
if(_faults GREATER 0 OR _unplaced GREATER 0 OR _renderer_unplaced GREATER 0 OR _stages_unplaced GREATER 0 OR
   _definition_faults GREATER 0)
  set(_also "")
  if(_definition_faults GREATER 0)
    set(_also ", ${_definition_faults} definition(s) lie outside their folder")
  endif()
  message(FATAL_ERROR "${_faults} include(s) point up or sideways between layers${_also}")
endif()
message(STATUS "layers point one way")
