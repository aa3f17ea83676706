# cv_add_shaders(<target> SHADERS <file>...): compiles GLSL sources (stage taken from
# the file extension: .vert, .frag, .geom, .comp, ...) into SPIR-V with glslc at build
# time and embeds each as a header of 32-bit words. <target> becomes an interface
# library; linking it puts the headers on the include path. A shader "fill.comp"
# gives the header "fill_comp.spv.h" holding `inline constexpr uint32_t fill_comp[]`.
# INCLUDES <dir>...: folders searched by `#include "..."` in the sources.
# SPECIALISABLE: modules the renderer specialises itself at run time: compiled
# unoptimised (-O0), then with spirv-opt every function inlined into the entry point
# (returns merged first), local structures split into their members, each local
# stored once replaced by its stored value and composite extracts of known inserts
# resolved, and debug instructions stripped. The
# draw-state constants then reach the branches they decide directly, while locals
# stored more than once (loop counters) stay variables, so no value flows around a
# loop through an OpPhi: the shape the specialiser accepts.
find_program(CV_GLSLC glslc REQUIRED)

function(cv_add_shaders target)
  cmake_parse_arguments(ARG "SPECIALISABLE" "" "SHADERS;INCLUDES" ${ARGN})
  set(_includes "")
  foreach(_dir ${ARG_INCLUDES})
    get_filename_component(_dir "${_dir}" ABSOLUTE)
    list(APPEND _includes "-I${_dir}")
  endforeach()
  if(ARG_SPECIALISABLE)
    find_program(CV_SPIRV_OPT spirv-opt REQUIRED)
  endif()
  set(_outdir "${CMAKE_CURRENT_BINARY_DIR}/${target}")
  set(_headers "")
  foreach(_source ${ARG_SHADERS})
    get_filename_component(_path "${_source}" ABSOLUTE)
    get_filename_component(_name "${_source}" NAME)
    string(MAKE_C_IDENTIFIER "${_name}" _symbol)
    set(_words "${_outdir}/${_symbol}.spv.inc")
    set(_header "${_outdir}/${_symbol}.spv.h")
    # The depfile names the header (-MT), the rule's one output: named after the
    # word list instead, ninja would find the header's dependencies missing and
    # rebuild it on every run.
    if(ARG_SPECIALISABLE)
      set(_compile
        COMMAND ${CV_GLSLC} --target-env=vulkan1.2 -O0 ${_includes} -MD -MF "${_words}.d" -MT "${_header}" -o "${_words}.O0" "${_path}"
        COMMAND ${CV_SPIRV_OPT} --merge-return --inline-entry-points-exhaustive --eliminate-dead-functions
                --scalar-replacement=0 --eliminate-local-single-store --eliminate-insert-extract --strip-debug "${_words}.O0" -o "${_words}")
      set(_binary 1)
    else()
      set(_compile
        COMMAND ${CV_GLSLC} --target-env=vulkan1.2 -O ${_includes} -mfmt=c -MD -MF "${_words}.d" -MT "${_header}" -o "${_words}" "${_path}")
      set(_binary 0)
    endif()
    add_custom_command(
      OUTPUT "${_header}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${_outdir}"
      ${_compile}
      COMMAND ${CMAKE_COMMAND} -DWORDS=${_words} -DHEADER=${_header} -DSYMBOL=${_symbol} -DBINARY=${_binary}
              -P "${PROJECT_SOURCE_DIR}/cmake/CvShaderHeader.cmake"
      DEPENDS "${_path}" "${PROJECT_SOURCE_DIR}/cmake/CvShaderHeader.cmake"
      DEPFILE "${_words}.d"
      COMMENT "Compiling shader ${_name}"
      VERBATIM)
    list(APPEND _headers "${_header}")
  endforeach()
  add_custom_target(${target}_spirv DEPENDS ${_headers})
  add_library(${target} INTERFACE)
  add_dependencies(${target} ${target}_spirv)
  target_include_directories(${target} INTERFACE "${_outdir}")
endfunction()
