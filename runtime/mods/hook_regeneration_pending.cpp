// PLACEHOLDER, replaced by runtime/mods/hook_regeneration.cpp (see the header).
#include "runtime/mods/hook_regeneration_pending.h"

#include <fmt/format.h>

namespace vuderu::mods {

// Turns down any load that still has hook slots to regenerate, with one error naming only the
// first slot's section and function, however many are listed.
std::vector<ModLoadErrorDetails> regenerate_hooked_functions_pending(ModRegistry&,
                                                                     const std::vector<HookSlotToRegenerate>& slots,
                                                                     const N64Vuderu::SectionsByVrom&,
                                                                     const BasePatchedFunctions&,
                                                                     std::span<const uint8_t>) {
    // An empty list means success, and this check must come before `front()`, which is undefined
    // on an empty vector.
    if (slots.empty()) return {};
    const HookSlotToRegenerate& first = slots.front();
    return {{"", ModLoadError::FailedToLoadCode,
             fmt::format("{}:hooks on routines that no mod replaces are not built yet (section: 0x{:x} func: 0x{:08x})",
                         error_to_string(CodeModLoadError::InternalError), first.section_rom, first.function_vram)}};
}

// Reports 1 (malformed) for any input and leaves the output vector as the caller passed it.
int apply_bps_patch(std::span<const uint8_t>, std::span<const uint8_t>, std::vector<uint8_t>&) { return 1; }

// Has no entries to restore, since the regeneration above never touches its registry argument.
void restore_regenerated_entries(ModRegistry&) {}

}  // namespace vuderu::mods
