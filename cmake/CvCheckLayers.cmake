# Checks that the layers point one way: a folder includes only itself and folders
# on lower layers, never one above it or beside it.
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

if(_faults GREATER 0)
  message(FATAL_ERROR "${_faults} include(s) point up or sideways between layers")
endif()
message(STATUS "layers point one way")
