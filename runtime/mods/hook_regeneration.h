#pragma once
// Hooked game routines: the game's routines are compiled ahead of time without
// hook points, so a hook slot that no mod replacement serves is served by
// compiling the hooked routine again from the game image with the hook calls
// built in (at its entry, or before each of its returns), and by pointing the
// precompiled routine's entry at the new code.
//
// Two passes: routines of the game's own code sections, compiled from the hook
// image (the stored dump); then routines the base patches replaced, compiled from
// the patch image, since the code that runs for them is the patch's. Each pass is
// described by a plan, turned into a compiler context, compiled by a live code
// handle and patched in over the host entries.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "modcompiler/decode/context.h"
#include "runtime/mods/mod_code_handle.h"
#include "runtime/mods/mod_registry.h"
#include "runtime/mods/regenerated_code.h"

namespace vuderu::mods {

struct HookedFunctionPlan {
    struct Section {
        uint32_t section_rom = 0;
        uint32_t section_vram = 0;     // link address
        uint16_t section_index = 0;    // slot in the section address table of its pass
        uint64_t function_start = 0;   // first entry in `functions`
        uint64_t reloc_start = 0;      // first entry in `relocs`
        bool relocatable = false;
    };
    struct Function {
        uint32_t offset = 0;  // from the section's link address
        uint32_t size = 0;    // bytes of MIPS code
    };
    struct Reloc {
        uint32_t offset = 0;  // in the section
        uint32_t target_section = 0;
        uint32_t target_section_offset = 0;
        uint32_t type = 0;
    };
    // A hook on a routine the base patches replaced: served by the second pass.
    struct PatchedHook {
        uint16_t patch_section_index = 0;
        uint64_t function_index = 0;
        uint32_t section_rom = 0;
        uint32_t function_vram = 0;
        bool at_return = false;
        uint64_t slot = 0;
    };

    std::vector<Section> sections;
    std::vector<Function> functions;
    std::vector<Reloc> relocs;
    std::vector<vuderu_func*> host_functions;  // by entry of `functions`
    std::unordered_map<size_t, size_t> entry_hooks;   // function index -> slot
    std::unordered_map<size_t, size_t> return_hooks;  // function index -> slot
    std::vector<PatchedHook> patched_hooks;
};

// What a pass's code handle needs beyond its plan: the runtime functions handed
// to every code handle (the event base is set to 0 here) and the entry patcher.
struct HookRegenerationTools {
    ModCodeHandleInputs inputs;
    EntryPatcher patcher;
};

// "section: 0x<rom, lower-case hex> func: 0x<vram, 8 digits>"
std::string hooked_function_location(uint32_t section_rom, uint32_t function_vram);

// The planners walk a list sorted with sort_hooked_function_records. At the first
// bad record they stop with one error (empty mod id, FailedToLoadCode, the code's
// message, ":" and the record's location): a section or routine not found, a
// routine the runtime supplies itself (ROM size 0), or a host function that an
// earlier routine of the pass already uses.
//
// Over the game's sections (`section_map`: ROM address to row); routines whose
// host function is in `base_patched_funcs` are left to the second pass.
void plan_hooked_functions(std::vector<ModLoadErrorDetails>& errors, const std::vector<HookedFunctionRecord>& list,
                           const std::unordered_map<uint32_t, uint16_t>& section_map,
                           const BasePatchedFunctions& base_patched_funcs, HookedFunctionPlan& plan);
// Over the patch sections (`section_map`: ROM address to patch row).
void plan_patched_hooked_functions(std::vector<ModLoadErrorDetails>& errors,
                                   const std::vector<HookedFunctionRecord>& list,
                                   const std::unordered_map<uint32_t, uint16_t>& section_map,
                                   HookedFunctionPlan& plan);

// The compiler context of a plan: its sections and routines ("patch_section_<i>",
// "patch_function_<u>"), each routine's words read from `image` at its ROM
// address, its relocations pointing into the game's sections. Every planned
// routine must lie inside `image` (the regeneration checks that first).
N64Vuderu::Context build_hooked_function_context(const HookedFunctionPlan& plan, std::span<const uint8_t> image);

// Compiles a plan and points each planned host function's entry at its compiled
// routine, recording the saved bytes in `code` (handle and entries). False, with
// `error` saying why, when compiling, linking or a patch failed: every entry
// patched so far is written back and `code` holds nothing.
bool vuderuile_hooked_functions(const HookedFunctionPlan& plan, std::span<const uint8_t> image,
                                const HookRegenerationTools& tools, RegeneratedCode& code, std::string& error);

}  // namespace vuderu::mods
