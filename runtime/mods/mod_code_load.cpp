// A code mod's two load phases: placing its sections in RDRAM with their
// relocations, tables and hook points (load_mod_code), then making its code
// handle and entering its functions in the function map (init_mod_code).

#include <cstdio>
#include <cstring>
#include <map>

#include "common/log.h"
#include "modcompiler/decode/mod_symbols.h"
#include "modcompiler/translate/translate.h"
#include "runtime/fatal_exits.h"
#include "runtime/mods/mod_code_handle.h"
#include "runtime/mods/mod_events.h"
#include "runtime/mods/mod_registry.h"
#include "runtime/mods/mod_runtime_hooks.h"
#include "runtime/mods/native_library.h"
#include "runtime/mods/runtime_heap.h"
#include "runtime/overlays.h"
#include "runtime/rdram.h"
#include "runtime/rdram_window.h"
#include "runtime/status_register.h"
#include "common/printable.h"

namespace vuderu::mods {
namespace {

// Cuts after the last slash or backslash, so "mods/a.offline.nrm" gives "a.offline.nrm". Text
// without either comes back whole, and a path that ends in a slash gives an empty name.
std::string file_name_of(const std::filesystem::path& path) {
    const std::string& text = path.native();
    const size_t slash = text.find_last_of("/\\");
    return slash == std::string::npos ? text : text.substr(slash + 1);
}

// The size test comes first because the subtraction would wrap for a text shorter than the ending.
bool ends_with(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

// Needs a context that has been parsed. emplace keeps the first entry, so of two exports with the
// same name the one listed first is served. Clearing beforehand lets the same mod be loaded again.
void OpenedMod::populate_exports() {
    exports_by_name.clear();
    const N64Vuderu::Context& context = *vuderuiler_context;
    for (size_t function_index : context.exported_funcs)
        exports_by_name.emplace(context.functions[function_index].name, function_index);
}

// The stored value is the event's position within this mod; get_global_event_index adds the base
// to it.
void OpenedMod::populate_events() {
    events_by_name.clear();
    const N64Vuderu::Context& context = *vuderuiler_context;
    for (size_t i = 0; i < context.event_symbols.size(); ++i) events_by_name.emplace(context.event_symbols[i].name, i);
}

// The mod's own export hides a native one of the same name, but only while there is a code handle;
// without one the search goes straight on to the native exports. A name found in neither gives a
// null vuderu_func*, which function_of turns into an exception when it is used as an import.
GenericFunction OpenedMod::get_export_function(const std::string& name) const {
    if (const auto own = exports_by_name.find(name); own != exports_by_name.end() && code_handle)
        return code_handle->get_mod_function(own->second);
    if (const auto native = native_exports_by_name.find(name); native != native_exports_by_name.end())
        return native->second;
    return GenericFunction{static_cast<vuderu_func*>(nullptr)};
}

// With a base of 40, the event at position 3 has the global index 43. Before init_mod_code has
// stored a handle there is no base to add, so even a known name gives -1.
int64_t OpenedMod::get_global_event_index(const std::string& name) const {
    const auto found = events_by_name.find(name);
    if (found == events_by_name.end() || !code_handle) return -1;
    return static_cast<int64_t>(code_handle->get_base_event_index()) + static_cast<int64_t>(found->second);
}

namespace {

std::string hex(uint64_t value) {
    // The longest result, "0x" with 16 digits and the terminator, takes 19 bytes.
    char text[24];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
    return text;
}

// Where the placed section after one placed at `start` goes: past its bytes and
// its bss, rounded up to 16 bytes, then 1024 bytes on.
uint64_t next_placed_address(uint64_t start, const N64Vuderu::Section& section) {
    // A section at 0x1000 with 0x24 bytes and 0x8 of bss ends at 0x102C, which rounds up to
    // 0x1030, so the next one goes to 0x1430. The sum is made in 64 bits, so an oversized section
    // gives an address past the window instead of one that wrapped around.
    return ((start + section.size + section.bss_size + 15) & ~uint64_t{15}) + 1024;
}

// A function as the player reads it: by its name, or by its number when it has none.
std::string function_label(const N64Vuderu::Context& context, size_t index) {
    const std::string& name = context.functions[index].name;
    return "function " + (name.empty() ? std::to_string(index) : name);
}

}  // namespace

// Both code_placement_check and load_mod_code call this, so the addresses that were checked are
// the ones used. A fixed section still gets its entry, which keeps the list parallel to the
// context's sections, but does not move the next placed one. If all sections are fixed,
// `memory_end` is the load address.
CodePlacement place_mod_code(const N64Vuderu::Context& context, uint32_t load_address) {
    CodePlacement placement;
    placement.section_addresses.reserve(context.sections.size());
    uint64_t next = load_address;
    for (const N64Vuderu::Section& section : context.sections) {
        if (section.fixed_address) {
            placement.section_addresses.push_back(section.ram_addr);
        } else {
            placement.section_addresses.push_back(next);
            next = next_placed_address(next, section);
        }
    }
    placement.memory_end = next;
    return placement;
}

std::vector<GameCodeRange> game_code_ranges() {
    std::vector<GameCodeRange> ranges;
    // The counter is wider than the 16-bit section index, so the loop would still end with 65536
    // sections. The end of each range is the first address past it.
    for (uint64_t row = 0; row < overlays::code_section_count(); ++row) {
        const uint64_t start = overlays::section_link_address(static_cast<uint16_t>(row));
        ranges.push_back({start, start + overlays::section_size(static_cast<uint16_t>(row))});
    }
    return ranges;
}

// The order of the steps matters: the function map below uses section indices that the loop before
// it has proved, and load_mod_code later copies and patches without bounds checks of its own,
// relying on this function. The first refusal found is the one reported.
CodeRefusal code_placement_check(const N64Vuderu::Context& context, size_t binary_size, uint32_t load_address,
                                 const std::vector<GameCodeRange>& game_code) {
    // A file that contradicts itself or its binary is one the reader should not
    // have taken; code that would lie where it cannot is refused as such.
    const auto unreadable = [](std::string why) {
        return CodeRefusal{CodeModLoadError::FailedToParseSymbolFile, std::move(why)};
    };
    const auto unplaceable = [](std::string why) {
        return CodeRefusal{CodeModLoadError::CodeCannotBePlaced, std::move(why)};
    };
    // Where each section's bytes will lie: placed ones from the load address on,
    // fixed ones at their own address, which must be RDRAM the program holds and
    // no game routine's: taking one over is what a declared replacement is for.
    const uint64_t window_end = uint64_t{kRdramVramBase} + kRdramWindowSize;
    const CodePlacement placement = place_mod_code(context, load_address);
    for (size_t i = 0; i < context.sections.size(); ++i) {
        const N64Vuderu::Section& section = context.sections[i];
        const std::string name = "section " + std::to_string(i);
        // Added in 64 bits: a section at 0xFFFFFFF0 with 0x20 bytes ends at 0x100000010 and is
        // refused, where a 32-bit sum would give 0x10 and pass. The bss takes no bytes in the
        // binary, so it counts only in the RDRAM range below.
        if (uint64_t{section.rom_addr} + section.size > binary_size) {
            return unreadable(name + " (" + hex(section.size) + " bytes at " + hex(section.rom_addr) +
                              ") runs past the binary's " + hex(binary_size) + " bytes");
        }
        const uint64_t start = placement.section_addresses[i];
        const uint64_t end = start + section.size + section.bss_size;
        // Placed sections start at the load address and go up from there, so for them only the
        // upper end can fail; a fixed one can fail at both ends.
        const uint64_t lowest = section.fixed_address ? uint64_t{kRdramVramBase} : uint64_t{load_address};
        const std::string where =
            name + (section.fixed_address ? " at its fixed address " : " placed at ") + hex(start) + " (" +
            hex(section.size + uint64_t{section.bss_size}) + " bytes)";
        if (start < lowest || end > window_end) {
            return unplaceable(where + " lies outside " + (section.fixed_address ? "RDRAM " : "the mod memory ") +
                               hex(lowest) + "-" + hex(window_end));
        }
        for (const GameCodeRange& code : game_code) {
            // Both ranges exclude their end, so a section that stops exactly where the game's code
            // starts does not overlap it. The bss counts as part of the section here.
            if (start < code.end && code.start < end) {
                return unplaceable(where + " lies over the game's code at " + hex(code.start) + "-" + hex(code.end) +
                                   "; a mod takes a game routine over only by a replacement");
            }
        }
    }
    // `memory_end` includes the rounding and the 1024 bytes after the last placed section, so a
    // mod whose sections all fit the window can still be refused here.
    if (!runtime_heap_place(placement.memory_end)) {
        return unplaceable("the mod memory would end at " + hex(placement.memory_end) +
                           ", which leaves the runtime heap less than its " + hex(kHeapLeastSize) + " bytes before " +
                           hex(window_end));
    }
    for (size_t f = 0; f < context.functions.size(); ++f) {
        const N64Vuderu::Function& function = context.functions[f];
        if (function.section_index >= context.sections.size()) {
            return unreadable(function_label(context, f) + " belongs to section " +
                              std::to_string(function.section_index) + ", which does not exist");
        }
        const N64Vuderu::Section& section = context.sections[function.section_index];
        // The subtraction is unsigned, so a function that starts below its section gets a huge
        // offset and fails the first test: 0x80001000 in a section at 0x80001010 gives 0xFFFFFFF0.
        // A function without words must still start inside the section.
        const uint32_t offset = function.vram - section.ram_addr;
        const uint64_t bytes = uint64_t{4} * function.words.size();
        if (offset >= section.size || offset + bytes > section.size) {
            return unreadable(function_label(context, f) + " (" + hex(bytes) + " bytes at " + hex(function.vram) +
                              ") lies outside section " + std::to_string(function.section_index) + " (" +
                              hex(section.size) + " bytes at " + hex(section.ram_addr) + ")");
        }
    }
    // One address serves one function: a second one of the mod there would
    // silently take the first one's place.
    std::map<uint64_t, size_t> function_at;
    for (size_t f = 0; f < context.functions.size(); ++f) {
        const N64Vuderu::Function& function = context.functions[f];
        // Compares the addresses at which the functions will run, not those they were linked at,
        // so two functions from different sections are caught as well. In a section linked at
        // 0x80100000 and placed at 0x80400000, a function at 0x80100040 counts as 0x80400040.
        const uint64_t address = placement.section_addresses[function.section_index] +
                                 (function.vram - context.sections[function.section_index].ram_addr);
        // When the address is taken, emplace leaves the entry alone and returns it, which is how
        // the message can name the earlier function.
        const auto [first, added] = function_at.emplace(address, f);
        if (!added) {
            return unplaceable(function_label(context, f) + " at " + hex(address) + " would take the place of " +
                               function_label(context, first->second) + ", which the mod puts at the same address");
        }
    }
    for (size_t i = 0; i < context.sections.size(); ++i) {
        const N64Vuderu::Section& section = context.sections[i];
        for (size_t k = 0; k < section.relocs.size(); ++k) {
            const N64Vuderu::Reloc& reloc = section.relocs[k];
            // Must pick the same relocations as the patch loop in load_mod_code, which indexes the
            // target section and writes the word without testing either.
            if (reloc.type != N64Vuderu::RelocType::R_MIPS_32 || reloc.reference_symbol) continue;
            const std::string name = "relocation " + std::to_string(k) + " of section " + std::to_string(i);
            if (reloc.target_section >= context.sections.size())
                return unreadable(name + " targets section " + std::to_string(reloc.target_section) +
                                  ", which does not exist");
            // The lower bound is tested first, so the subtraction cannot wrap. Adding 4 demands
            // the whole word: in a section of 0x20 bytes, offset 0x1C passes and 0x20 does not. A
            // word in the bss is refused, since only the section's bytes count.
            if (reloc.address < section.ram_addr || uint64_t{reloc.address} - section.ram_addr + 4 > section.size ||
                (reloc.address & 3) != 0) {
                return unreadable(name + " at " + hex(reloc.address) + " is not an aligned word of the section");
            }
            // A word of its section, which lies inside the window: so does the word.
        }
    }
    return {};
}

// An empty text means that the placement holds, as each refusal of the check comes with a reason.
std::string code_placement_refusal(const N64Vuderu::Context& context, size_t binary_size, uint32_t load_address,
                                   const std::vector<GameCodeRange>& game_code) {
    return code_placement_check(context, binary_size, load_address, game_code).reason;
}

namespace {

// Zeroes [address, address + count) of RDRAM with one bulk clear: a word's
// bytes are swapped within it, so the whole words are one host range; the
// partial words at either end go byte by byte.
void clear_rdram(uint8_t* rdram, uint32_t address, uint32_t count) {
    // Clearing 9 bytes from 0x80000002 writes the bytes at 2 and 3 singly, the word at 4 in bulk,
    // and then the bytes at 8, 9 and 0xA. If the range ends before the first word boundary, or the
    // count is zero, the bulk step has nothing to do.
    const uint32_t end = address + count;
    uint32_t at = address;
    while (at < end && (at & 3u) != 0) store_u8(rdram, at++, 0);
    const uint32_t words_end = at + ((end - at) & ~3u);
    if (words_end > at) std::memset(rdram_at(rdram, at), 0, words_end - at);
    for (at = words_end; at < end; ++at) store_u8(rdram, at, 0);
}

}  // namespace

// Reads the pair of files, parses them into `context` and ends with the placement check. A null
// `files` counts as both files being absent; that case passes the two pair tests, and the parser
// decides about the empty input.
CodeRefusal read_mod_code(ModFileHandle* files, const ModManifest& manifest,
                          const N64Vuderu::SectionsByVrom& sections_by_rom, uint32_t load_address,
                          bool hooks_available, N64Vuderu::Context& context, std::vector<uint8_t>& binary) {
    bool symbols_exist = false, binary_exists = false;
    std::vector<uint8_t> symbols;
    binary.clear();
    if (files) {
        symbols = files->read_file("mod_syms.bin", symbols_exist);
        binary = files->read_file("mod_binary.bin", binary_exists);
    }
    if (symbols_exist && !binary_exists) return {CodeModLoadError::SymbolFileWithoutBinary, {}};
    if (binary_exists && !symbols_exist) return {CodeModLoadError::BinaryWithoutSymbolFile, {}};
    std::string unreadable;
    if (N64Vuderu::parse_mod_symbols(symbols, binary, sections_by_rom, context, &unreadable) !=
        N64Vuderu::ModSymbolsResult::Good)
        return {CodeModLoadError::FailedToParseSymbolFile, std::move(unreadable)};
    // Can only be asked after the parsing, which is what fills the hook list.
    if (!hooks_available && !context.hooks.empty()) return {CodeModLoadError::HooksUnavailable, {}};
    context.all_reference_sections_relocatable = true;
    context.skip_reference_offset_check = true;
    for (const auto& [name, index] : context.dependencies_by_name) {
        // These two names are not looked up in the manifest; "*" is the one under which a mod
        // lists the runtime functions it imports.
        if (name == "*" || name == ".") continue;
        if (!manifest.dependencies_by_id.contains(name)) return {CodeModLoadError::DependencyNotInManifest, {}};
    }
    return code_placement_check(context, binary.size(), load_address, game_code_ranges());
}

// Makes a complete translation just to learn whether it succeeds, then drops it without linking or
// running anything. Event base 0 and empty hook maps are enough for that, so a pass says nothing
// about the hooks that init_mod_code may build in.
CodeRefusal code_translation_check(const N64Vuderu::Context& context) {
    LiveVuderuilerCodeHandle handle(context, runtime_code_handle_inputs(0), {}, {}, {}, false);
    if (handle.is_valid()) return {};
    return {CodeModLoadError::FailedToVuderuile, handle.failure_reason()};
}

std::string code_failure_text(CodeModLoadError error, const std::string& reason) {
    std::string text = error_to_string(error);
    if (!reason.empty()) text += ": " + reason;
    return text;
}

// The mod's sections go into RDRAM only after read_mod_code has accepted the code, and the event
// count and hook slots grow only after that, so a refused mod adds to neither and `ram_used` stays
// 0. init_mod_code needs the section addresses and hook slots that this leaves behind.
CodeModLoadError ModRegistry::load_mod_code(uint8_t* rdram, const N64Vuderu::SectionsByVrom& sections_by_rom,
                                            OpenedMod& mod, int32_t load_address, bool hooks_available,
                                            uint32_t& ram_used, std::string& reason) {
    ram_used = 0;
    reason.clear();
    N64Vuderu::Context& context = *mod.vuderuiler_context;
    std::vector<uint8_t> binary;
    CodeRefusal refusal = read_mod_code(mod.manifest.file_handle.get(), mod.manifest, sections_by_rom,
                                        static_cast<uint32_t>(load_address), hooks_available, context, binary);
    if (refusal.error != CodeModLoadError::Good) {
        // A refusal says why, in the list the player is shown as in the log;
        // a package changed on disk since the scan reads nothing, and that is why.
        reason = std::move(refusal.reason);
        // A changed package replaces the text but not the error code, which remains the one
        // read_mod_code gave.
        if (std::string changed = package_change(mod.manifest.file_handle.get()); !changed.empty())
            reason = std::move(changed);
        if (!reason.empty())
            cvlog::log(cvlog::Mods, "the code of mod %s was refused: %s", cvlog::printable(mod.manifest.mod_id).c_str(),
                       cvlog::printable(reason).c_str());
        return refusal.error;
    }
    mod.populate_exports();
    mod.populate_events();

    // Every address below lies inside the window: checked above.
    const CodePlacement placement = place_mod_code(context, static_cast<uint32_t>(load_address));
    mod.section_vrams.clear();
    for (uint64_t address : placement.section_addresses) mod.section_vrams.push_back(static_cast<uint32_t>(address));
    for (size_t i = 0; i < context.sections.size(); ++i) {
        const N64Vuderu::Section& section = context.sections[i];
        if (section.fixed_address) continue;
        const uint32_t address = mod.section_vrams[i];
        // Goes byte by byte through store_u8 because the bytes of each word are swapped in host
        // memory; a plain copy would put them in the wrong order.
        for (uint32_t b = 0; b < section.size; ++b) store_u8(rdram, address + b, binary[section.rom_addr + b]);
        clear_rdram(rdram, address + section.size, section.bss_size);
    }
    for (size_t i = 0; i < context.sections.size(); ++i) {
        const N64Vuderu::Section& section = context.sections[i];
        // Runs after the copying because each patch reads the word back from RDRAM and adds to it.
        // It may happen only once per copy: a second pass would add the displacement again.
        for (const N64Vuderu::Reloc& reloc : section.relocs) {
            if (reloc.type != N64Vuderu::RelocType::R_MIPS_32 || reloc.reference_symbol) continue;
            const N64Vuderu::Section& target = context.sections[reloc.target_section];
            // For a target linked at 0x80100000 and placed at 0x80400000 this is 0x300000, so a
            // stored pointer 0x80100040 becomes 0x80400040. A target placed below its link address
            // works too, as the sum wraps in 32 bits, and a fixed target gives 0.
            const uint32_t displacement = mod.section_vrams[reloc.target_section] - target.ram_addr;
            const uint32_t word = reloc.address - section.ram_addr + mod.section_vrams[i];
            store_u32(rdram, word, load_u32(rdram, word) + displacement);
        }
    }
    // Includes the gaps between the placed sections and the one after the last; zero when all
    // sections are fixed.
    ram_used = static_cast<uint32_t>(placement.memory_end - static_cast<uint32_t>(load_address));

    num_events += mod.num_events();
    for (const N64Vuderu::FunctionHook& hook : context.hooks) {
        const HookDefinition definition{hook.original_section_vrom, hook.original_vram,
                                        (hook.flags & N64Vuderu::HookFlagAtReturn) != 0};
        // The size is taken before the insertion, so with slots 0 to 2 in use a new definition
        // gets 3. One that is already known keeps its number, which lets several mods hook the
        // same place through one slot. Entry and return of a routine are separate definitions.
        hook_slot_indices.emplace(definition, hook_slot_indices.size());
    }
    // Left until here because the copy loop reads from `binary`, which the move empties.
    context.rom = std::move(binary);
    return CodeModLoadError::Good;
}

// pause_self is read from the registered hooks at the moment of the call, so they must be set
// before any handle is built.
ModCodeHandleInputs runtime_code_handle_inputs(uint32_t base_event_index) {
    ModCodeHandleInputs inputs;
    inputs.base_event_index = base_event_index;
    inputs.vuderu_trigger_event = &::vuderu_trigger_event;
    inputs.get_function = &::get_function;
    inputs.cop0_status_write = &::cop0_status_write;
    inputs.cop0_status_read = &::cop0_status_read;
    inputs.switch_error = &::switch_error;
    inputs.do_break = &::do_break;
    inputs.reference_section_addresses = ::section_addresses;
    inputs.pause_self = mod_runtime_hooks().pause_self;
    return inputs;
}

namespace {

// Why a mod's functions cannot be entered at their run-time addresses, or empty.
// `owners` names the earlier mods' functions by address.
std::string function_address_refusal(
    const OpenedMod& mod, const std::unordered_map<uint32_t, std::pair<std::string, std::string>>& owners) {
    const N64Vuderu::Context& context = *mod.vuderuiler_context;
    // Looks at all functions before init_mod_code enters the first one, so a refusal leaves the
    // function map as it was.
    for (size_t i = 0; i < context.functions.size(); ++i) {
        const N64Vuderu::Function& function = context.functions[i];
        if (function.section_index >= context.sections.size() || function.section_index >= mod.section_vrams.size())
            return function_label(context, i) + " belongs to no placed section";
        const uint32_t vram = function.vram - context.sections[function.section_index].ram_addr +
                              mod.section_vrams[function.section_index];
        // Earlier mods' functions are in the function map too, so `owners` is asked first: it can
        // name the mod and its function, where the map only shows that the address is taken.
        if (const auto owner = owners.find(vram); owner != owners.end()) {
            return function_label(context, i) + " at " + hex(vram) + " would take the place of " +
                   owner->second.second + " of mod " + owner->second.first + ", which that mod puts at the same "
                   "address";
        }
        if (overlays::find_function(vram) != nullptr) {
            return function_label(context, i) + " at " + hex(vram) +
                   " would take the place of the routine already there; a mod takes a game routine over only by "
                   "a replacement";
        }
    }
    return {};
}

}  // namespace

// Runs after load_mod_code for this mod, and after the hook slots it should see have been handed
// out: a slot added later is not built into the replacing function. Functions enter the map in the
// last step, so the failures before it add none. Imports, game routines and section addresses are
// left for the caller to link on the finished handle.
CodeModLoadError ModRegistry::init_mod_code(OpenedMod& mod, uint32_t base_event_index, std::string& error_param) {
    N64Vuderu::Context& context = *mod.vuderuiler_context;

    // Every function goes where nothing is served yet: not over a game routine,
    // one the runtime supplies, or an earlier mod's function.
    error_param = function_address_refusal(mod, mod_function_owners);
    if (!error_param.empty()) {
        cvlog::log(cvlog::Mods, "the code of mod %s was refused: %s", cvlog::printable(mod.manifest.mod_id).c_str(),
                   cvlog::printable(error_param).c_str());
        return CodeModLoadError::CodeCannotBePlaced;
    }

    // Hooks on routines this mod replaces are built into the replacing function.
    std::unordered_map<size_t, size_t> entry_hooks, return_hooks;
    for (const N64Vuderu::FunctionReplacement& replacement : context.replacements) {
        // Entry and return have slots of their own, so a replaced routine may bring none, one or
        // both.
        for (bool at_return : {false, true}) {
            const auto slot =
                hook_slot_indices.find({replacement.original_section_vrom, replacement.original_vram, at_return});
            if (slot == hook_slot_indices.end()) continue;
            (at_return ? return_hooks : entry_hooks)[replacement.func_index] = slot->second;
            replaced_hook_slots[slot->second] = true;
        }
    }

    const ModCodeHandleInputs inputs = runtime_code_handle_inputs(base_event_index);

    // What an earlier load of this mod left behind goes now; nothing of it runs.
    mod.code_handle.reset();
    mod.native_exports_by_name.clear();
    mod.native_library_handles.clear();
    const std::string file_name = file_name_of(mod.manifest.mod_root_path);
    if (ends_with(file_name, ".offline.nrm")) {
        // The library's functions were compiled ahead of time, so no hook can be built into them.
        // Only hooks on routines this mod replaces count here. The old handle is already gone by
        // now, so the mod is left without one.
        if (!entry_hooks.empty() || !return_hooks.empty()) return CodeModLoadError::OfflineModFunctionHooked;
        const std::filesystem::path library = offline_library_path(mod.manifest.mod_root_path);
        auto handle = std::make_unique<DynamicLibraryCodeHandle>(library, context, inputs);
        if (!handle->is_valid()) {
            error_param = library.string();
            return CodeModLoadError::FailedToLoadOfflineLibrary;
        }
        // Stored before the version check, so on a refused version the mod keeps this handle until
        // the next init resets it.
        mod.code_handle = std::move(handle);
        std::string version;
        const CodeModLoadError check = validate_api_version(mod.code_handle->get_api_version(), version);
        if (check != CodeModLoadError::Good) {
            // Reads "name:version" when validate_api_version gave a version text, otherwise just
            // the library's name.
            error_param = file_name_of(library) + (version.empty() ? "" : ":" + version);
            return check;
        }
    } else {
        // The handle stays local until it proves valid. After a failed translation the mod has
        // none, and get_export_function and get_global_event_index then treat its code as not
        // loaded.
        auto handle = std::make_unique<LiveVuderuilerCodeHandle>(context, inputs, std::move(entry_hooks),
                                                                 std::move(return_hooks), std::vector<uint16_t>{},
                                                                 false);
        if (!handle->is_valid()) {
            error_param = handle->failure_reason();
            cvlog::log(cvlog::Mods, "the code of mod %s was refused: %s", cvlog::printable(mod.manifest.mod_id).c_str(),
                       cvlog::printable(error_param).c_str());
            return CodeModLoadError::FailedToVuderuile;
        }
        mod.code_handle = std::move(handle);
    }

    // Stops at the first library that fails. Those loaded before it stay with the mod until the
    // next init clears them, but no function of the mod has been entered yet.
    for (const NativeLibraryManifest& library : mod.manifest.native_libraries) {
        const CodeModLoadError result = mod.load_native_library(library, error_param);
        if (result != CodeModLoadError::Good) return result;
    }

    for (size_t i = 0; i < context.functions.size(); ++i) {
        const N64Vuderu::Function& function = context.functions[i];
        if (function.section_index >= context.sections.size()) return CodeModLoadError::FailedToParseSymbolFile;
        const uint32_t vram = function.vram - context.sections[function.section_index].ram_addr +
                              mod.section_vrams[function.section_index];
        vuderu_func* host = std::get<vuderu_func*>(mod.code_handle->get_mod_function(i));
        if (!host) continue;  // never started: nothing can call it
        // The lookup has to come before add_runtime_function; afterwards it would find the mod's
        // own function and record that as what was there before.
        registered_mod_functions.emplace_back(vram, overlays::find_function(vram));
        // This is what function_address_refusal consults for the mods initialized after this one.
        mod_function_owners[vram] = {mod.manifest.mod_id, function_label(context, i)};
        overlays::add_runtime_function(static_cast<int32_t>(vram), host);
    }
    return CodeModLoadError::Good;
}

}  // namespace vuderu::mods
