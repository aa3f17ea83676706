# Wraps a compiled shader in a header: cmake -DWORDS= -DHEADER= -DSYMBOL= [-DBINARY=1] -P
# WORDS is glslc's word list (-mfmt=c), or with BINARY a SPIR-V binary (little-endian words).
if(BINARY)
  # One pass over the whole binary: stepping through it word by word copies the
  # growing text on every step and takes minutes for a large module.
  file(READ "${WORDS}" _hex HEX)
  string(REGEX REPLACE "(..)(..)(..)(..)" "0x\\4\\3\\2\\1," _words "${_hex}")
  set(_words "{${_words}}")
else()
  file(READ "${WORDS}" _words)
endif()
file(WRITE "${HEADER}" "// Generated from a GLSL shader at build time; do not edit.\n#pragma once\n#include <cstdint>\n\ninline constexpr uint32_t ${SYMBOL}[] = ${_words};\n")
