// Loading the enabled mods into a starting game, and taking a failed load back.
//
// A load runs in steps; each step that can fail finishes for every mod before
// the errors are checked, so one load reports every failure of that step. A
// failed load is taken back whole: the patched entries get their bytes back, the
// mod functions leave the function map (what they covered comes back), the hook
// and event tables are emptied, and the ROM image is the unpatched one again.
// Unloading after a load that succeeded takes back the same, the ROM patch
// included, so a later load patches the dump and not an image patched before.

#include <algorithm>
#include <cstdio>
#include <span>

#include "common/log.h"
#include "common/printable.h"
#include "modcompiler/live/live_generator.h"
#include "runtime/mod_exports.h"
#include "runtime/mods/bps_patch.h"
#include "runtime/mods/function_entry_patch.h"
#include "runtime/mods/hook_regeneration.h"
#include "runtime/mods/mod_code_handle.h"
#include "runtime/mods/mod_events.h"
#include "runtime/mods/mod_hooks.h"
#include "runtime/mods/mod_registry.h"
#include "runtime/overlays.h"
#include "runtime/patch_sections.h"
#include "runtime/rom_image.h"

namespace vuderu::mods {

void ModRegistry::check_dependencies(OpenedMod& mod, std::vector<std::pair<ModLoadError, std::string>>& errors) {
    errors.clear();
    if (!mod.manifest.dependencies.empty()) mod.runtime_toggleable = false;
    for (const ModDependency& dependency : mod.manifest.dependencies) {
        if (dependency.optional) continue;
        const auto loaded = loaded_mods_by_id.find(dependency.mod_id);
        if (loaded == loaded_mods_by_id.end()) {
            errors.emplace_back(ModLoadError::MissingDependency, dependency.mod_id);
            continue;
        }
        OpenedMod& found = opened_mods[loaded->second];
        const VersionNumber& have = found.manifest.version;
        const VersionNumber& want = dependency.version;
        if (version_older(have, want)) {
            errors.emplace_back(ModLoadError::WrongDependencyVersion,
                                "requires mod \"" + dependency.mod_id + "\" " + std::to_string(want.major) + "." +
                                    std::to_string(want.minor) + "." + std::to_string(want.patch) + ", got " +
                                    std::to_string(have.major) + "." + std::to_string(have.minor) + "." +
                                    std::to_string(have.patch));
        }
        found.runtime_toggleable = false;
    }
}

std::vector<ModLoadErrorDetails> ModRegistry::load_mods(const GameRecord& game, const std::string& game_mode_id,
                                                        uint8_t* rdram, int32_t load_address, uint32_t& ram_used) {
    std::vector<ModLoadErrorDetails> errors;
    ram_used = 0;

    const auto game_index = mod_game_id_indices.find(game.mod_game_id);
    if (game_index == mod_game_id_indices.end()) {
        errors.push_back({game.mod_game_id, ModLoadError::InvalidGame, {}});
        return errors;
    }
    // Any load that succeeded counts, with or without replacements: loading again
    // would copy the sections again and replace code that patched entries and
    // regenerated routines still jump into.
    if (current_mod_game_index != -1 || !patched_function_entries.empty()) {
        cvlog::verbatim(cvlog::Stream::Out, "Mods already loaded!\n");
        std::fflush(stdout);
        ram_used = loaded_ram_used;
        return errors;
    }

    num_events = overlays::base_event_count();
    loaded_code_mods.clear();

    // The image hooked routines are compiled from, as it stands now: a ROM patch
    // below does not change it. Its bytes stay allocated for the whole call.
    std::vector<uint8_t> unpacked;
    std::span<const uint8_t> hook_image;
    if (game.has_compressed_code) {
        if (game.decompression_routine) {
            const std::span<const uint8_t> rom = rom_image();
            unpacked = game.decompression_routine(rom.data(), rom.size());
            hook_image = unpacked;
        }
    } else {
        hook_image = rom_image();
    }
    const BasePatchedFunctions base_patched_funcs = overlays::map_patched_functions();

    // The image a ROM patch replaces: hook_image may view it, so it lives to the end of the call.
    std::vector<uint8_t> unpatched_rom;
    auto fail = [&]() {
        unload_mods();
        return errors;
    };

    // Which mods take part, in mod-index order.
    std::vector<size_t> active;
    for (size_t index = 0; index < opened_mods.size(); ++index) {
        OpenedMod& mod = opened_mods[index];
        const std::string& id = mod.manifest.mod_id;
        if (!mod.applies_to(static_cast<int64_t>(game_index->second))) continue;
        if (!enabled_mods.contains(id) && !auto_enabled_mods.contains(id)) continue;
        if (mod.manifest.custom_gamemode && id != game_mode_id) continue;
        active.push_back(index);
        loaded_mods_by_id.emplace(id, index);
        cvlog::verbatim(cvlog::Stream::Out, "Loading mod %s\n", cvlog::printable(id).c_str());
        std::string param;
        const ModLoadError result = prepare_mod_load(mod, param);
        if (result != ModLoadError::Good) errors.push_back({id, result, param});
    }
    std::fflush(stdout);
    if (!errors.empty()) return fail();

    // At most one ROM patch.
    const OpenedMod* patch_mod = nullptr;
    for (size_t index : active) {
        const OpenedMod& mod = opened_mods[index];
        if (std::find(mod.content_type_ids.begin(), mod.content_type_ids.end(), rom_patch_content_type) ==
            mod.content_type_ids.end()) {
            continue;
        }
        if (!patch_mod) {
            patch_mod = &mod;
        } else {
            errors.push_back({mod.manifest.mod_id, ModLoadError::RomPatchConflict,
                              "conflicts with " + patch_mod->manifest.display_name});
        }
    }
    if (!errors.empty()) return fail();
    if (patch_mod) {
        bool exists = false;
        std::vector<uint8_t> patch;
        if (patch_mod->manifest.file_handle) patch = patch_mod->manifest.file_handle->read_file("patch.bps", exists);
        // A package changed on disk since the scan reads nothing: that is told, not what it holds now.
        if (!exists) {
            const std::string changed = package_change(patch_mod->manifest.file_handle.get());
            errors.push_back({patch_mod->manifest.mod_id, ModLoadError::InvalidRomPatch,
                              changed.empty() ? "Internal error" : changed});
            return fail();
        }
        std::vector<uint8_t> patched;
        if (apply_bps_patch(rom_image(), patch, patched) != 0) {
            errors.push_back(
                {patch_mod->manifest.mod_id, ModLoadError::InvalidRomPatch, package_change(patch_mod->manifest.file_handle.get())});
            return fail();
        }
        rom_undo = record_rom_change(rom_image(), patched);
        unpatched_rom = exchange_rom_image(std::move(patched));
        patched_rom = rom_image();
    }

    // Dependencies.
    std::vector<std::pair<ModLoadError, std::string>> dependency_errors;
    for (size_t index : active) {
        OpenedMod& mod = opened_mods[index];
        check_dependencies(mod, dependency_errors);
        for (auto& [error, text] : dependency_errors) errors.push_back({mod.manifest.mod_id, error, std::move(text)});
    }
    if (!errors.empty()) return fail();

    // Code placement.
    std::vector<uint32_t> base_event_indices(opened_mods.size(), 0);
    const N64Vuderu::SectionsByVrom& sections_by_rom = overlays::section_rows_by_rom();
    int32_t address = load_address;
    for (size_t index : loaded_code_mods) {
        OpenedMod& mod = opened_mods[index];
        const uint64_t events_before = num_events;
        uint32_t used = 0;
        std::string reason;
        const CodeModLoadError result =
            load_mod_code(rdram, sections_by_rom, mod, address, !hook_image.empty(), used, reason);
        if (result == CodeModLoadError::Good) {
            ram_used += used;
            address = static_cast<int32_t>(static_cast<uint32_t>(address) + used);
            base_event_indices[index] = static_cast<uint32_t>(events_before);
        } else {
            // A package changed on disk since the scan is told as such, not by
            // what its reads could not find.
            const std::string changed = package_change(mod.manifest.file_handle.get());
            errors.push_back({mod.manifest.mod_id, ModLoadError::FailedToLoadCode,
                              changed.empty() ? code_failure_text(result, reason) : changed});
        }
    }
    if (!errors.empty()) return fail();

    // The tables.
    set_event_count(num_events);
    set_hook_slot_count(hook_slot_indices.size());
    replaced_hook_slots.assign(hook_slot_indices.size(), false);

    // Code handles.
    for (size_t index : loaded_code_mods) {
        OpenedMod& mod = opened_mods[index];
        std::string param;
        const CodeModLoadError result = init_mod_code(mod, base_event_indices[index], param);
        if (result != CodeModLoadError::Good)
            errors.push_back({mod.manifest.mod_id, ModLoadError::FailedToLoadCode, code_failure_text(result, param)});
    }
    if (!errors.empty()) return fail();

    // Linking.
    for (size_t index : loaded_code_mods) {
        OpenedMod& mod = opened_mods[index];
        std::string param;
        const CodeModLoadError result = resolve_code_dependencies(mod, index, base_patched_funcs, param);
        if (result != CodeModLoadError::Good)
            errors.push_back({mod.manifest.mod_id, ModLoadError::FailedToLoadCode, code_failure_text(result, param)});
    }
    if (!errors.empty()) return fail();

    // Hook slots: their kind, and the routines that no replacement serves.
    std::vector<HookedFunctionRecord> to_regenerate;
    for (const auto& [definition, slot] : hook_slot_indices) {
        set_hook_slot_at_return(slot, definition.at_return);
        if (!replaced_hook_slots[slot])
            to_regenerate.push_back({definition.section_rom, definition.function_vram, definition.at_return, slot});
    }
    if (!to_regenerate.empty()) {
        sort_hooked_function_records(to_regenerate);
        // The regenerated routines' entries are patched with the same checks as
        // replacements: a host function that serves two addresses, or one that
        // another starts too close behind, is refused.
        const PatchableEntries patchable;
        HookRegenerationTools tools;
        tools.inputs = runtime_code_handle_inputs(0);
        tools.patcher.patch = [&patchable](vuderu_func* entry, vuderu_func* target, std::string& error) {
            error = patchable.refusal(entry);
            if (!error.empty()) return false;
            return patch_function_entry(entry, GenericFunction{target}, error);
        };
        tools.patcher.unpatch = [](vuderu_func* entry, const EntryBytes& saved) {
            std::string error;
            if (!unpatch_function_entry(entry, saved, error))
                cvlog::log(cvlog::Mods, "a regenerated routine keeps its patch: %s", error.c_str());
        };
        regenerate_hooked_functions(errors, to_regenerate, sections_by_rom, base_patched_funcs, hook_image, tools);
        if (!errors.empty()) return fail();
    }

    sort_event_callbacks(*this);
    sort_hooks(*this);
    current_mod_game_index = static_cast<int64_t>(game_index->second);
    loaded_ram_used = ram_used;
    return errors;
}

void ModRegistry::unload_mods() {
    for (const auto& [entry, patched] : patched_function_entries) {
        std::string error;
        if (!unpatch_function_entry(entry, patched.saved, error))
            cvlog::log(cvlog::Mods, "a replaced routine keeps its patch: %s", error.c_str());
    }
    patched_function_entries.clear();
    write_back_regenerated_entries();
    // The function map as it was before: mod functions leave, what they covered comes back.
    for (auto it = registered_mod_functions.rbegin(); it != registered_mod_functions.rend(); ++it) {
        if (it->second) {
            overlays::add_runtime_function(static_cast<int32_t>(it->first), it->second);
        } else {
            overlays::remove_runtime_function(static_cast<int32_t>(it->first));
        }
    }
    registered_mod_functions.clear();
    mod_function_owners.clear();
    loaded_mods_by_id.clear();
    hook_slot_indices.clear();
    replaced_hook_slots.clear();
    shim_functions.clear();
    clear_event_callbacks();
    clear_hook_slots();
    num_events = overlays::base_event_count();
    current_mod_game_index = -1;
    loaded_ram_used = 0;
    restore_unpatched_rom();
}

void ModRegistry::restore_unpatched_rom() {
    if (!rom_undo) return;
    std::vector<uint8_t> image = exchange_rom_image({});
    // An image that someone else put in place since is theirs, and stays.
    if (image.data() == patched_rom.data() && image.size() == patched_rom.size()) {
        undo_rom_change(*rom_undo, image);
    } else {
        cvlog::log(cvlog::Mods, "the ROM image was replaced while mods were loaded; it is left as it is");
    }
    set_rom_image(std::move(image));
    patched_rom = {};
    rom_undo.reset();
}

}  // namespace vuderu::mods
