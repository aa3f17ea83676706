# Wraps glslc's word list (-mfmt=c) in a header: cmake -DWORDS= -DHEADER= -DSYMBOL= -P
file(READ "${WORDS}" _words)
file(WRITE "${HEADER}" "// Generated from a GLSL shader at build time; do not edit.\n#pragma once\n#include <cstdint>\n\ninline constexpr uint32_t ${SYMBOL}[] = ${_words};\n")
