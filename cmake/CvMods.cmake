# Building mods' code from C with the MIPS cross toolchain (Debian's
# gcc-mips-linux-gnu and binutils-mips-linux-gnu, installed by tools/setup.sh --all).
#
# cv_add_mod(<name> SOURCE <file.c> DESCRIPTION <file.json>)
#   compiles the C file with the mod flags (and runtime/mods/mod_api/ on the include
#   path, so that it may #include "vuderu_exports.h", the runtime's exports), links it with modcompiler/pack/mod.ld and
#   --emit-relocs, and packs it with cv-mod-pack into ${CMAKE_CURRENT_BINARY_DIR}/<name>/
#   ("mod_syms.bin", "mod_binary.bin"). Sets CV_MOD_<name>_DIR in the caller's scope, or
#   leaves it unset (with a note) when the toolchain is missing.

find_program(CV_MIPS_GCC mips-linux-gnu-gcc)
find_program(CV_MIPS_LD mips-linux-gnu-ld)

# Without -mno-check-zero-division gcc follows every division with a trap (teq) that
# no mod code may hold.
set(CV_MOD_CFLAGS -march=vr4300 -mabi=32 -mfp32 -mno-abicalls -fno-pic -G0 -O2 -ffreestanding -nostdlib
    -mno-check-zero-division)

function(cv_add_mod name)
  cmake_parse_arguments(ARG "" "SOURCE;DESCRIPTION" "" ${ARGN})
  if(NOT CV_MIPS_GCC OR NOT CV_MIPS_LD)
    message(STATUS "cv_add_mod(${name}): mips-linux-gnu-gcc or -ld not found, not built (run tools/setup.sh --all)")
    return()
  endif()
  get_filename_component(_src "${ARG_SOURCE}" ABSOLUTE)
  get_filename_component(_desc "${ARG_DESCRIPTION}" ABSOLUTE)
  set(_dir ${CMAKE_CURRENT_BINARY_DIR}/${name})
  set(_script ${PROJECT_SOURCE_DIR}/modcompiler/pack/mod.ld)
  add_custom_command(
    OUTPUT ${_dir}/mod_syms.bin ${_dir}/mod_binary.bin
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_dir}
    COMMAND ${CV_MIPS_GCC} ${CV_MOD_CFLAGS} -I${PROJECT_SOURCE_DIR}/runtime/mods/mod_api -c ${_src}
            -o ${_dir}/${name}.o
    COMMAND $<TARGET_FILE:cv-mod-pack> --defsyms ${_desc} ${_dir}/defsyms.txt
    COMMAND ${CV_MIPS_LD} -T ${_script} --emit-relocs @${_dir}/defsyms.txt -o ${_dir}/${name}.elf ${_dir}/${name}.o
    COMMAND $<TARGET_FILE:cv-mod-pack> ${_dir}/${name}.elf ${_desc} ${_dir}
    DEPENDS ${_src} ${_desc} ${_script} cv-mod-pack ${PROJECT_SOURCE_DIR}/runtime/mods/mod_api/vuderu_exports.h
            ${PROJECT_SOURCE_DIR}/runtime/mods/mod_api/runtime_exports.def
    COMMENT "Building mod ${name}"
    VERBATIM)
  add_custom_target(${name} ALL DEPENDS ${_dir}/mod_syms.bin ${_dir}/mod_binary.bin)
  set(CV_MOD_${name}_DIR ${_dir} PARENT_SCOPE)
endfunction()
