// What the SPIR-V parser and specialiser share about a module's words: the
// instruction set's header (with its utility code), an opcode's number and the
// header's length.
#pragma once

#include <cstdint>

#ifndef SPV_ENABLE_UTILITY_CODE
#define SPV_ENABLE_UTILITY_CODE
#endif
#include <spirv/unified1/spirv.hpp11>

namespace VE64::spirv_words {

constexpr uint32_t op(spv::Op o) { return static_cast<uint32_t>(o); }

// Magic number, version, generator, id bound, schema.
constexpr uint32_t HeaderWords = 5;

}  // namespace VE64::spirv_words
