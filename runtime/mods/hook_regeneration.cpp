#include "runtime/mods/hook_regeneration.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <optional>
#include <unordered_set>

#include "runtime/mods/mod_hooks.h"
#include "runtime/overlays.h"
#include "runtime/patch_sections.h"

namespace vuderu::mods {

// ---- Bookkeeping of a pass -------------------------------------------------------

RegeneratedCode::RegeneratedCode() = default;
RegeneratedCode::~RegeneratedCode() { release(); }
RegeneratedCode::RegeneratedCode(RegeneratedCode&& other) noexcept
    : handle(std::move(other.handle)), entries(std::move(other.entries)), unpatch(std::move(other.unpatch)) {
    other.entries.clear();
}
RegeneratedCode& RegeneratedCode::operator=(RegeneratedCode&& other) noexcept {
    if (this != &other) {
        release();
        handle = std::move(other.handle);
        entries = std::move(other.entries);
        unpatch = std::move(other.unpatch);
        other.entries.clear();
    }
    return *this;
}

void RegeneratedCode::write_back_entries() {
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) unpatch(it->entry, it->saved);
    entries.clear();
}

void RegeneratedCode::release() {
    write_back_entries();
    handle.reset();
}

void sort_hooked_function_records(std::vector<HookedFunctionRecord>& records) {
    std::stable_sort(records.begin(), records.end(), [](const HookedFunctionRecord& a, const HookedFunctionRecord& b) {
        return a.section_rom != b.section_rom ? a.section_rom < b.section_rom : a.function_vram < b.function_vram;
    });
}

std::string hooked_function_location(uint32_t section_rom, uint32_t function_vram) {
    char text[64];
    std::snprintf(text, sizeof text, "section: 0x%" PRIx32 " func: 0x%08" PRIx32, section_rom, function_vram);
    return text;
}

// ---- Planning --------------------------------------------------------------------

namespace {

ModLoadErrorDetails regeneration_error(CodeModLoadError code, const std::string& detail) {
    return ModLoadErrorDetails{"", ModLoadError::FailedToLoadCode, code_failure_text(code, detail)};
}

// The section queries of one pass: the game's sections or the patch sections.
struct PassQueries {
    int64_t (*link_address)(uint16_t row);
    uint16_t (*slot)(uint16_t row);
    std::optional<overlays::CodeSectionFunction> (*function)(uint16_t row, uint32_t offset);
    overlays::RelocationList (*relocations)(uint16_t row);
    bool relocatable_when_relocated;  // false: sections are never relocatable
};

constexpr PassQueries kGameSections{
    [](uint16_t row) -> int64_t { return overlays::section_link_address(row); },
    [](uint16_t row) { return static_cast<uint16_t>(overlays::section_slot(row)); },
    &overlays::find_section_function,
    &overlays::section_relocations,
    true,
};

constexpr PassQueries kPatchSections{
    &overlays::patch_section_link_address,
    [](uint16_t row) { return row; },
    &overlays::find_patch_section_function,
    &overlays::patch_section_relocations,
    false,
};

// One walk for both passes; `base_patched_funcs` is null for the patch sections.
void plan_walk(std::vector<ModLoadErrorDetails>& errors, const std::vector<HookedFunctionRecord>& list,
               const std::unordered_map<uint32_t, uint16_t>& section_map,
               const BasePatchedFunctions* base_patched_funcs, const PassQueries& queries,
               HookedFunctionPlan& plan) {
    std::optional<uint32_t> current_rom;
    std::optional<uint32_t> current_vram;
    uint16_t row = 0;
    uint32_t section_vram = 0;
    overlays::RelocationList relocs{nullptr, 0};
    uint64_t reloc_cursor = 0;
    const std::pair<uint16_t, uint64_t>* diverted = nullptr;  // the current routine's patch entry
    std::unordered_set<vuderu_func*> planned_hosts;

    for (const HookedFunctionRecord& record : list) {
        const auto fail = [&](CodeModLoadError code) {
            errors.push_back(regeneration_error(code, hooked_function_location(record.section_rom,
                                                                               record.function_vram)));
        };
        if (record.section_rom != current_rom) {
            const auto found = section_map.find(record.section_rom);
            if (found == section_map.end()) return fail(CodeModLoadError::HookedFunctionNotFound);
            row = found->second;
            section_vram = static_cast<uint32_t>(queries.link_address(row));
            relocs = queries.relocations(row);
            plan.sections.push_back(HookedFunctionPlan::Section{
                record.section_rom, section_vram, queries.slot(row), plan.functions.size(), plan.relocs.size(),
                queries.relocatable_when_relocated && relocs.count != 0});
            current_rom = record.section_rom;
            current_vram.reset();
            reloc_cursor = 0;
        }
        if (record.function_vram != current_vram) {
            const uint32_t offset = record.function_vram - section_vram;
            const std::optional<overlays::CodeSectionFunction> function =
                record.function_vram < section_vram ? std::nullopt : queries.function(row, offset);
            if (!function) return fail(CodeModLoadError::HookedFunctionNotFound);
            if (function->rom_size == 0) return fail(CodeModLoadError::FunctionNotHookable);
            diverted = nullptr;
            if (base_patched_funcs) {
                const auto patched = base_patched_funcs->find(function->func);
                if (patched != base_patched_funcs->end()) diverted = &patched->second;
            }
            if (!diverted) {
                // One host entry holds one jump: a host function serving two routines
                // would send both to the first one's compiled code.
                if (!planned_hosts.insert(function->func).second) return fail(CodeModLoadError::FunctionNotHookable);
                plan.functions.push_back(HookedFunctionPlan::Function{offset, function->rom_size});
                plan.host_functions.push_back(function->func);
                while (reloc_cursor < relocs.count && relocs.relocs[reloc_cursor].offset < offset) ++reloc_cursor;
                for (; reloc_cursor < relocs.count && relocs.relocs[reloc_cursor].offset - offset < function->rom_size;
                     ++reloc_cursor) {
                    const overlays::RelocEntry& r = relocs.relocs[reloc_cursor];
                    plan.relocs.push_back(
                        HookedFunctionPlan::Reloc{r.offset, r.target_section, r.target_section_offset, r.type});
                }
            }
            current_vram = record.function_vram;
        }
        if (diverted) {
            plan.patched_hooks.push_back(HookedFunctionPlan::PatchedHook{diverted->first, diverted->second,
                                                                         record.section_rom, record.function_vram,
                                                                         record.at_return, record.slot});
        } else {
            const size_t index = plan.functions.size() - 1;
            (record.at_return ? plan.return_hooks : plan.entry_hooks)[index] = record.slot;
        }
    }
}

}  // namespace

void plan_hooked_functions(std::vector<ModLoadErrorDetails>& errors, const std::vector<HookedFunctionRecord>& list,
                           const std::unordered_map<uint32_t, uint16_t>& section_map,
                           const BasePatchedFunctions& base_patched_funcs, HookedFunctionPlan& plan) {
    plan_walk(errors, list, section_map, &base_patched_funcs, kGameSections, plan);
}

void plan_patched_hooked_functions(std::vector<ModLoadErrorDetails>& errors,
                                   const std::vector<HookedFunctionRecord>& list,
                                   const std::unordered_map<uint32_t, uint16_t>& section_map,
                                   HookedFunctionPlan& plan) {
    plan_walk(errors, list, section_map, nullptr, kPatchSections, plan);
}

// ---- The compiler context ----------------------------------------------------------

namespace {

// The end of plan section i's routines (or relocations) in the plan's lists.
size_t function_end(const HookedFunctionPlan& plan, size_t i) {
    return i + 1 == plan.sections.size() ? plan.functions.size() : plan.sections[i + 1].function_start;
}
size_t reloc_end(const HookedFunctionPlan& plan, size_t i) {
    return i + 1 == plan.sections.size() ? plan.relocs.size() : plan.sections[i + 1].reloc_start;
}

// The plan section that holds planned routine u.
size_t section_of(const HookedFunctionPlan& plan, size_t u) {
    size_t i = 0;
    while (function_end(plan, i) <= u) ++i;
    return i;
}

// The location of planned routine u, for messages.
std::string planned_location(const HookedFunctionPlan& plan, size_t u) {
    const size_t i = section_of(plan, u);
    return hooked_function_location(plan.sections[i].section_rom,
                                    plan.sections[i].section_vram + plan.functions[u].offset);
}

}  // namespace

N64Vuderu::Context build_hooked_function_context(const HookedFunctionPlan& plan, std::span<const uint8_t> image) {
    N64Vuderu::Context context;
    context.rom.assign(image.begin(), image.end());
    context.sections.resize(plan.sections.size());
    context.section_functions.resize(plan.sections.size());
    context.functions.resize(plan.functions.size());

    for (size_t i = 0; i < plan.sections.size(); ++i) {
        const HookedFunctionPlan::Section& from = plan.sections[i];
        const size_t functions_end = function_end(plan, i);
        const size_t relocs_end = reloc_end(plan, i);

        N64Vuderu::Section& section = context.sections[i];
        section.rom_addr = from.section_rom;
        section.ram_addr = from.section_vram;
        section.size = 0;
        section.name = "patch_section_" + std::to_string(i);
        section.relocatable = from.relocatable;
        section.function_addrs.resize(functions_end - from.function_start);
        section.relocs.resize(relocs_end - from.reloc_start);

        for (size_t u = from.function_start; u < functions_end; ++u) {
            context.section_functions[i].push_back(u);
            const HookedFunctionPlan::Function& planned = plan.functions[u];
            N64Vuderu::Function& function = context.functions[u];
            function.vram = from.section_vram + planned.offset;
            function.rom = from.section_rom + planned.offset;
            function.words.resize(planned.size / 4);
            std::memcpy(function.words.data(), image.data() + function.rom, function.words.size() * 4);
            function.name = "patch_function_" + std::to_string(u);
            function.section_index = static_cast<uint16_t>(i);
            function.stubbed = false;
            context.functions_by_vram[function.vram].push_back(u);
        }
        for (size_t r = from.reloc_start; r < relocs_end; ++r) {
            const HookedFunctionPlan::Reloc& planned = plan.relocs[r];
            N64Vuderu::Reloc& reloc = section.relocs[r - from.reloc_start];
            reloc.address = from.section_vram + planned.offset;
            reloc.target_section_offset = planned.target_section_offset;
            reloc.symbol_index = planned.target_section == N64Vuderu::SectionEvent ? planned.target_section_offset : 0;
            reloc.target_section = static_cast<uint16_t>(planned.target_section);
            reloc.type = static_cast<N64Vuderu::RelocType>(planned.type);
            reloc.reference_symbol = true;
        }
    }
    return context;
}

// ---- Compiling and patching a pass --------------------------------------------------

bool vuderuile_hooked_functions(const HookedFunctionPlan& plan, std::span<const uint8_t> image,
                                const HookRegenerationTools& tools, RegeneratedCode& code, std::string& error) {
    code.release();
    if (!tools.patcher.patch || !tools.patcher.unpatch) {
        error = "no entry patcher";
        return false;
    }
    code.unpatch = tools.patcher.unpatch;

    std::unique_ptr<N64Vuderu::Context> context =
        std::make_unique<N64Vuderu::Context>(build_hooked_function_context(plan, image));
    context->all_reference_sections_relocatable = true;
    context->lookup_all_calls = true;

    ModCodeHandleInputs inputs = tools.inputs;
    inputs.base_event_index = 0;
    std::vector<uint16_t> section_indices;
    for (const HookedFunctionPlan::Section& section : plan.sections) section_indices.push_back(section.section_index);
    auto handle = std::make_unique<LiveVuderuilerCodeHandle>(
        *context, inputs, std::unordered_map<size_t, size_t>(plan.entry_hooks),
        std::unordered_map<size_t, size_t>(plan.return_hooks), std::move(section_indices), true);
    if (!handle->is_valid()) {
        error.clear();
        return false;
    }
    std::string param;
    const CodeModLoadError linked = handle->resolve_reference_symbols(*context, param);
    if (linked != CodeModLoadError::Good) {
        error = code_failure_text(linked, param);
        return false;
    }
    code.handle = std::move(handle);

    for (size_t i = 0; i < plan.host_functions.size(); ++i) {
        vuderu_func* entry = plan.host_functions[i];
        PatchedEntry saved{entry, {}};
        std::memcpy(saved.saved.data(), reinterpret_cast<const void*>(entry), saved.saved.size());
        std::string why;
        if (!tools.patcher.patch(entry, function_of(code.handle->get_mod_function(i)), why)) {
            error = planned_location(plan, i) + " " + why;
            code.release();
            return false;
        }
        code.entries.push_back(saved);
    }
    return true;
}

// ---- The registry's step --------------------------------------------------------

void ModRegistry::write_back_regenerated_entries() {
    for (RegeneratedCode& code : regenerated_code_handles) code.write_back_entries();
}

void ModRegistry::regenerate_hooked_functions(std::vector<ModLoadErrorDetails>& errors,
                                              const std::vector<HookedFunctionRecord>& list,
                                              const std::unordered_map<uint32_t, uint16_t>& section_map,
                                              const BasePatchedFunctions& base_patched_funcs,
                                              std::span<const uint8_t> hook_image,
                                              const HookRegenerationTools& tools) {
    // Entries of an earlier load go back before anything is saved from them again.
    write_back_regenerated_entries();

    // Every planned routine's MIPS code must lie inside the image it is read from.
    const auto check_image = [&errors](const HookedFunctionPlan& plan, std::span<const uint8_t> image) {
        for (size_t u = 0; u < plan.functions.size(); ++u) {
            const uint64_t rom = uint64_t{plan.sections[section_of(plan, u)].section_rom} + plan.functions[u].offset;
            if (rom + plan.functions[u].size > image.size()) {
                errors.push_back(regeneration_error(CodeModLoadError::HooksUnavailable, planned_location(plan, u)));
                return false;
            }
        }
        return true;
    };
    const auto internal_error = [&errors](const std::string& why) {
        errors.push_back(regeneration_error(CodeModLoadError::InternalError, why));
    };

    HookedFunctionPlan first;
    plan_hooked_functions(errors, list, section_map, base_patched_funcs, first);
    if (!errors.empty() || !check_image(first, hook_image)) return;
    if (!first.functions.empty()) {
        std::string why;
        if (!vuderuile_hooked_functions(first, hook_image, tools, regenerated_code_handles[0], why)) {
            internal_error(why);
            return;
        }
    }
    if (first.patched_hooks.empty()) return;

    std::vector<HookedFunctionRecord> second_list;
    for (const HookedFunctionPlan::PatchedHook& hook : first.patched_hooks) {
        const overlays::CodeSectionFunction* function =
            overlays::patch_section_function(hook.patch_section_index, hook.function_index);
        second_list.push_back(HookedFunctionRecord{
            static_cast<uint32_t>(overlays::patch_section_rom(hook.patch_section_index)),
            static_cast<uint32_t>(overlays::patch_section_link_address(hook.patch_section_index)) +
                (function ? function->offset : 0),
            hook.at_return, hook.slot});
    }
    sort_hooked_function_records(second_list);
    const std::unordered_map<uint32_t, uint16_t> patch_map = overlays::patch_sections_by_rom();

    HookedFunctionPlan second;
    plan_patched_hooked_functions(errors, second_list, patch_map, second);
    const overlays::PatchData patch_image = overlays::patch_data();
    const std::span<const uint8_t> patch_view(patch_image.data, patch_image.size);
    if (!errors.empty() || !check_image(second, patch_view)) {
        // A failed load does not keep the first pass patched in.
        write_back_regenerated_entries();
        return;
    }
    std::string why;
    if (!vuderuile_hooked_functions(second, patch_view, tools, regenerated_code_handles[1], why)) {
        for (RegeneratedCode& code : regenerated_code_handles) code.release();
        internal_error(why);
    }
}

}  // namespace vuderu::mods
