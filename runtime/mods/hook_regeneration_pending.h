#pragma once
// PLACEHOLDER, to be replaced by runtime/mods/hook_regeneration.h and
// runtime/mods/bps_patch.h when the regeneration of hooked game routines and the
// BPS applier land: the loader's view of them. Until then
// `regenerate_hooked_functions_pending` refuses every hook that no replacement
// serves and `apply_bps_patch` every patch, so such a load fails instead of
// running without them.

#include <cstdint>
#include <span>
#include <vector>

#include "modcompiler/mod_symbols.h"
#include "runtime/mods/mod_registry.h"

namespace vuderu::mods {

// A hook slot whose routine no mod replaces: the routine is to be compiled again
// from the hook image with the slot's calls built in.
struct HookSlotToRegenerate {
    uint32_t section_rom = 0;
    uint32_t function_vram = 0;
    bool at_return = false;
    uint64_t slot = 0;
};

std::vector<ModLoadErrorDetails> regenerate_hooked_functions_pending(
    ModRegistry& registry, const std::vector<HookSlotToRegenerate>& slots,
    const N64Vuderu::SectionsByVrom& sections_by_rom, const BasePatchedFunctions& base_patched_funcs,
    std::span<const uint8_t> hook_image);

// 0 applied (`output` holds the target), 1 malformed, 2 the source size differs.
int apply_bps_patch(std::span<const uint8_t> source, std::span<const uint8_t> patch, std::vector<uint8_t>& output);

// Writes back the entries the regeneration patched (none while it is pending).
void restore_regenerated_entries(ModRegistry& registry);

}  // namespace vuderu::mods
