#pragma once
// Mods built from C for the live generator's benchmarks: sources compiled with the
// mod flags by the MIPS cross compiler when the benchmark starts, joined, linked
// and packed, and parsed back into a translation context.

#include "modcompiler/decode/context.h"
#include "modcompiler/live/live_generator.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace cvbench {

struct Built {
    std::string error;
    N64Vuderu::Context context;
    size_t code_bytes = 0;  // MIPS code of all functions
};

// One source and the flags it adds to the mod flags.
struct ModSource {
    std::string text;
    std::vector<std::string> extra_flags;
};

// Compiles each source in its own process (three at a time), joins the objects
// with a relocatable link, then links and packs the mod, exporting `exports`.
bool build_mod(const std::vector<ModSource>& sources, const std::vector<std::string>& exports, Built& out);
bool build_mod(const std::vector<std::string>& sources, const std::vector<std::string>& exports, Built& out);

// Generator inputs with the runtime's functions, each section at its link address.
N64Vuderu::LiveGeneratorInputs inputs_for(const N64Vuderu::Context& context);

}  // namespace cvbench
