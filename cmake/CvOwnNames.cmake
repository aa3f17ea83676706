# cv_files_with_own_names(<out-var> <file>...): the files, of those given, whose
# file-local names cannot meet another's in one unity unit: every namespace the
# file opens at the top is named, none is anonymous, and no other file given
# opens a namespace of the same name. A test file written as
#
#   namespace scene_119_camera_test {
#   ... its fixture, constants, helpers and tests ...
#   }  // namespace scene_119_camera_test
#
# is one. A file that opens a shared namespace (gametest, cvtest) or an
# anonymous one, or that has no namespace at all, is not.
function(cv_files_with_own_names out_var)
  set(_files ${ARGN})
  foreach(_file ${_files})
    # The file's top-level namespaces: "{" stands for an anonymous one.
    file(STRINGS "${_file}" _opened REGEX "^namespace( [A-Za-z_][A-Za-z0-9_:]*)? *\\{")
    # Every name counts, also those of a file with an anonymous namespace:
    # another file opening one of them shares it.
    set(_names)
    foreach(_line ${_opened})
      string(REGEX REPLACE "^namespace *([A-Za-z0-9_:]*) *\\{.*" "\\1" _name "${_line}")
      if(_name STREQUAL "")
        set(_name "{")
      endif()
      list(APPEND _names ${_name})
    endforeach()
    list(REMOVE_DUPLICATES _names)
    string(MD5 _key "${_file}")
    set(_names_${_key} ${_names})
    list(REMOVE_ITEM _names "{")
    foreach(_name ${_names})
      string(MAKE_C_IDENTIFIER "${_name}" _id)
      if(NOT DEFINED _opened_by_${_id})
        set(_opened_by_${_id} 0)
      endif()
      math(EXPR _opened_by_${_id} "${_opened_by_${_id}} + 1")
    endforeach()
  endforeach()
  set(_own)
  foreach(_file ${_files})
    string(MD5 _key "${_file}")
    if(NOT _names_${_key} OR "{" IN_LIST _names_${_key})
      continue()
    endif()
    set(_alone ON)
    foreach(_name ${_names_${_key}})
      string(MAKE_C_IDENTIFIER "${_name}" _id)
      if(_opened_by_${_id} GREATER 1)
        set(_alone OFF)
      endif()
    endforeach()
    if(_alone)
      list(APPEND _own "${_file}")
    endif()
  endforeach()
  set(${out_var} ${_own} PARENT_SCOPE)
endfunction()
