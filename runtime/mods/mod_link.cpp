// Linking a loaded code mod: game routines it calls, imports (from the runtime,
// itself and the other mods of the load, whatever their order), event
// callbacks, hooks, section addresses and replacements of game routines.

#include <fmt/format.h>

#include "modcompiler/live/live_generator.h"
#include "runtime/mod_exports.h"
#include "runtime/mods/function_entry_patch.h"
#include "runtime/mods/mod_code_handle.h"
#include "runtime/mods/mod_events.h"
#include "runtime/mods/mod_hooks.h"
#include "runtime/mods/mod_registry.h"
#include "runtime/mods/mod_runtime_hooks.h"
#include "runtime/patch_sections.h"

namespace vuderu::mods {
namespace {

// The registry whose load made the shims of unmet imports.
ModRegistry* g_unmet_registry = nullptr;

std::string location_text(uint32_t section_rom, uint32_t vram) {
    return fmt::format("section: 0x{:x} func: 0x{:08x}", section_rom, vram);
}

bool has_function(const GenericFunction& function) { return std::get<vuderu_func*>(function) != nullptr; }

}  // namespace

// Mod code called an import whose optional dependency is not loaded.
void unmet_dependency_handler(uint8_t*, vuderu_context*, uint64_t value) {
    const size_t mod_index = static_cast<uint32_t>(value);
    const size_t import_index = static_cast<size_t>(value >> 32);
    std::string display_name, dependency, function;
    {
        std::lock_guard lock(mod_registry_mutex());
        if (ModRegistry* registry = g_unmet_registry; registry && mod_index < registry->num_opened_mods()) {
            display_name = registry->get_mod_display_name(mod_index);
            std::tie(dependency, function) = registry->get_mod_import_info(mod_index, import_index);
        }
    }
    VUDERU_MOD_FATAL("Fatal error in mod \"" + display_name + "\": Called function \"" + function +
                     "\" in unmet optional dependency \"" + dependency + "\".\n");
}

std::pair<std::string, std::string> ModRegistry::get_mod_import_info(size_t mod_index, size_t import_index) const {
    const N64Vuderu::Context& context = *opened_mods[mod_index].vuderuiler_context;
    if (import_index >= context.import_symbols.size()) return {};
    const N64Vuderu::ImportSymbol& import = context.import_symbols[import_index];
    const std::string dependency =
        import.dependency_index < context.dependencies.size() ? context.dependencies[import.dependency_index] : "";
    return {dependency, import.base.name};
}

CodeModLoadError ModRegistry::resolve_code_dependencies(OpenedMod& mod, size_t mod_index,
                                                        const BasePatchedFunctions& base_patched_funcs,
                                                        std::string& error_param) {
    N64Vuderu::Context& context = *mod.vuderuiler_context;
    ModCodeHandle& handle = *mod.code_handle;

    if (const CodeModLoadError result = handle.resolve_reference_symbols(context, error_param);
        result != CodeModLoadError::Good) {
        return result;
    }

    // Imports.
    for (size_t i = 0; i < context.import_symbols.size(); ++i) {
        const N64Vuderu::ImportSymbol& import = context.import_symbols[i];
        const std::string& dependency = context.dependencies[import.dependency_index];
        const std::string& name = import.base.name;
        GenericFunction function{static_cast<vuderu_func*>(nullptr)};
        if (dependency == "*") {
            if (vuderu_func* base = overlays::find_base_export(name)) {
                function = base;
            } else if (auto* with_index = overlays::find_base_export_with_mod_index(name)) {
                auto& shim = shim_functions.emplace_back(std::make_unique<N64Vuderu::ShimFunction>(
                    reinterpret_cast<void (*)(uint8_t*, vuderu_context*, uint64_t)>(with_index), mod_index));
                function = shim->get_func();
            }
        } else if (dependency == ".") {
            function = mod.get_export_function(name);
        } else if (const auto loaded = loaded_mods_by_id.find(dependency); loaded != loaded_mods_by_id.end()) {
            function = opened_mods[loaded->second].get_export_function(name);
        } else if (!mod.manifest.dependencies_by_id.contains(dependency)) {
            error_param = "Failed to find import dependency while loading code: " + dependency;
            return CodeModLoadError::InternalError;
        } else {
            // An absent optional dependency: the import links, and calling it stops the program.
            g_unmet_registry = this;
            auto& shim = shim_functions.emplace_back(std::make_unique<N64Vuderu::ShimFunction>(
                &unmet_dependency_handler, (uint64_t{i} << 32) | static_cast<uint32_t>(mod_index)));
            function = shim->get_func();
        }
        if (!has_function(function)) {
            error_param = dependency + ":" + name;
            return CodeModLoadError::ImportNotFound;
        }
        handle.set_imported_function(i, function);
    }

    // Event callbacks.
    for (const N64Vuderu::Callback& callback : context.callbacks) {
        const N64Vuderu::DependencyEvent& event = context.dependency_events[callback.dependency_event_index];
        const std::string& dependency = context.dependencies[event.dependency_index];
        int64_t event_index = -1;
        if (dependency == "*") {
            event_index = overlays::find_base_event_index(event.event_name);
        } else if (dependency == ".") {
            event_index = mod.get_global_event_index(event.event_name);
        } else if (const auto loaded = loaded_mods_by_id.find(dependency); loaded != loaded_mods_by_id.end()) {
            event_index = opened_mods[loaded->second].get_global_event_index(event.event_name);
        } else {
            const auto declared = mod.manifest.dependencies_by_id.find(dependency);
            if (declared == mod.manifest.dependencies_by_id.end() ||
                !mod.manifest.dependencies[declared->second].optional) {
                error_param = "Failed to find callback dependency while loading code: " + dependency;
                return CodeModLoadError::InternalError;
            }
            continue;  // an absent optional dependency's event never fires
        }
        if (event_index < 0) {
            error_param = dependency + ":" + event.event_name;
            return CodeModLoadError::CallbackEventNotFound;
        }
        add_event_callback(static_cast<size_t>(event_index), mod_index,
                           handle.get_mod_function(callback.function_index));
    }

    // Hooks.
    for (const N64Vuderu::FunctionHook& hook : context.hooks) {
        const auto slot = hook_slot_indices.find(
            {hook.original_section_vrom, hook.original_vram, (hook.flags & N64Vuderu::HookFlagAtReturn) != 0});
        if (slot == hook_slot_indices.end()) {
            error_param = "Failed to register hook";
            return CodeModLoadError::InternalError;
        }
        add_hook(slot->second, mod_index, handle.get_mod_function(hook.func_index));
    }

    for (size_t j = 0; j < mod.section_vrams.size(); ++j)
        handle.set_section_address(j, static_cast<int32_t>(mod.section_vrams[j]));

    // Replacements: the replaced routine's host entry jumps to the mod's function.
    if (context.replacements.empty()) return CodeModLoadError::Good;
    const PatchableEntries patchable;
    for (const N64Vuderu::FunctionReplacement& replacement : context.replacements) {
        const std::string location = location_text(replacement.original_section_vrom, replacement.original_vram);
        vuderu_func* host =
            overlays::find_function_by_section_rom(replacement.original_section_vrom, replacement.original_vram);
        if (!host) {
            error_param = location;
            return CodeModLoadError::ReplacedFunctionNotFound;
        }
        if ((replacement.flags & 1u) == 0 && base_patched_funcs.contains(host)) {
            error_param = location;
            return CodeModLoadError::ReplacesBasePatchedFunction;
        }
        if (const auto held = patched_function_entries.find(host); held != patched_function_entries.end()) {
            error_param = held->second.mod_id;
            return CodeModLoadError::ConflictsWithOtherMod;
        }
        if (const std::string refusal = patchable.refusal(host); !refusal.empty()) {
            error_param = location + ": cannot be replaced: " + refusal;
            return CodeModLoadError::InternalError;
        }
        const GenericFunction target = handle.get_mod_function(replacement.func_index);
        patched_function_entries.emplace(host, ReplacedEntry{read_function_entry(host), mod.manifest.mod_id});
        std::string error;
        if (!patch_function_entry(host, target, error)) {
            // Nothing written (the page could not be made writable): nothing to write back.
            if (read_function_entry(host) == patched_function_entries.at(host).saved) patched_function_entries.erase(host);
            error_param = location + ": " + error;
            return CodeModLoadError::InternalError;
        }
    }
    return CodeModLoadError::Good;
}

}  // namespace vuderu::mods
