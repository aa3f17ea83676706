#pragma once
// The text generator: each operation becomes C source in the form every
// translated function follows (one signature, registers in a vuderu_context,
// RDRAM through the macros of services/generated_code.h, calls through the
// lookup). The reference for what the live generator must do.

#include "modcompiler/generator.h"

#include <ostream>
#include <string>

namespace N64Vuderu {

// The C name of a function: its own name, or "mod_func_" and its index when it
// has none (functions that a mod does not export arrive without names), as
// native mod libraries name their functions.
std::string c_function_name(const std::string& name, size_t function_index);

// emit_store_op throws std::runtime_error("Unhandled store op") for a type outside the ten.
class CGenerator final : public Generator {
public:
    explicit CGenerator(std::ostream& output_file) : output_file(output_file) {}

    N64VUDERU_GENERATOR_OPERATIONS

private:
    std::ostream& output_file;
};

}  // namespace N64Vuderu
