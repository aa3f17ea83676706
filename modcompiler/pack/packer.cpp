/*
 * Converts a linked MIPS ELF and a parsed description into a mod image, a compiler context and a
 * symbol file. The work runs in a fixed order: find .text and the zero-filled memory behind it,
 * collect functions, register imports, events and calls, translate relocations, then attach
 * exports, callbacks and patches by function name. Later steps use indices made by earlier ones,
 * so the order of the lists in the context must not change in between. The symbol file is written
 * last, from the finished context. A problem found on the way stops the work with a message in
 * error.
 */
#include "modcompiler/pack/packer.h"

#include "modcompiler/decode/mod_symbols.h"
#include "modcompiler/pack/elf_reader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <unordered_map>

namespace N64Vuderu::pack {
namespace {

// The ELF SHF_ALLOC flag: the section takes up memory at run time. Sections without it, such as
// debug information, are left out of the mod.
constexpr uint32_t kShfAlloc = 2;

// Formats addresses for error messages; ten characters and the terminator fit easily in the
// buffer.
std::string hex(uint32_t value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08X", value);
    return buf;
}

// Reads a big-endian word whatever the host's byte order. It checks no bounds: the caller must
// make sure that offset + 4 is within the image.
uint32_t be32(std::span<const uint8_t> image, uint32_t offset) {
    return (uint32_t(image[offset]) << 24) | (uint32_t(image[offset + 1]) << 16) | (uint32_t(image[offset + 2]) << 8) |
           image[offset + 3];
}

// Sign-extends the low half, as MIPS does when it adds a 16-bit immediate. 0x8000 becomes -0x8000,
// which is why the matching upper half is one higher than the address suggests.
int32_t low16(uint32_t word) { return static_cast<int16_t>(word & 0xFFFF); }

// What a relocation's symbol stands for.
enum class Kind { Local, Import, Event, Call };

// Says what a symbol name from the description refers to. index counts within the description's
// list for that kind and has no meaning for Local, the default for the mod's own symbols.
struct Target {
    Kind kind = Kind::Local;
    size_t index = 0;  // import, event or call index
};

}  // namespace

// out is reset first and filled as the work goes on, so after a failure it may be half built and
// should be discarded.
bool pack_mod(std::span<const uint8_t> elf_bytes, const ModDescription& description, PackedMod& out,
              std::string& error) {
    out = PackedMod{};
    ElfFile elf;
    if (!elf.load(elf_bytes, error)) return false;

    // One loaded section of contents, ".text", and zero-filled memory after it.
    const ElfSection* text = nullptr;
    size_t text_index = 0;
    uint32_t bss_end = 0;
    for (size_t i = 0; i < elf.sections().size(); ++i) {
        const ElfSection& s = elf.sections()[i];
        // Empty sections are skipped, so an unused .data or .rodata left by the linker does not
        // trip the check below.
        if (!(s.flags & kShfAlloc) || s.size == 0) continue;
        if (s.type == kShtNobits) continue;
        // The second half of the test refuses another .text with contents: the image is one
        // contiguous block, and the context gets a single section for it.
        if (s.name != ".text" || text) {
            error = "section " + s.name + " is loaded outside .text: link with the mod linker script (mod.ld)";
            return false;
        }
        text = &s;
        text_index = i;
    }
    if (!text) {
        error = "the object has no .text";
        return false;
    }
    const uint32_t vram = text->addr;
    // Kept in 64 bits so that the end of a section near the top of the address space does not wrap
    // to a small number and upset the range checks.
    const uint64_t text_end = uint64_t(vram) + text->size;
    if (vram % 4 != 0 || text->size % 4 != 0) {
        error = ".text must start and end on a word boundary";
        return false;
    }
    // Starting at the end of .text makes bss_size zero when there is no zero-filled section.
    bss_end = static_cast<uint32_t>(text_end);
    for (const ElfSection& s : elf.sections()) {
        if (!(s.flags & kShfAlloc) || s.type != kShtNobits || s.size == 0) continue;
        if (s.addr < text_end) {
            error = "section " + s.name + " lies before the end of .text: link with the mod linker script (mod.ld)";
            return false;
        }
        // The size is measured from the end of .text, so alignment gaps count as well. With .text
        // ending at 0x80100104 and 0x20 bytes of .bss at 0x80100110, bss_end is 0x80100130 and
        // bss_size 0x2C.
        bss_end = std::max<uint32_t>(bss_end, s.addr + s.size);
    }
    const std::span<const uint8_t> contents = elf.contents(*text);
    out.image.assign(contents.begin(), contents.end());

    Context& context = out.context;
    Section section;
    section.rom_addr = 0;
    section.ram_addr = vram;
    section.size = text->size;
    section.bss_size = bss_end - static_cast<uint32_t>(text_end);
    section.name = "mod_section_0";
    section.relocatable = true;
    // The end of the mod's memory including .bss. Local relocation targets are checked against
    // this, not against text_end, because code may refer to zero-filled data.
    const uint64_t span_end = uint64_t(bss_end);

    // Functions: the FUNC symbols of .text, by address; an alias names the same function.
    std::map<uint32_t, const ElfSymbol*> by_address;
    for (const ElfSymbol& sym : elf.symbols()) {
        // Symbols without a size are passed over, since the size decides how many words are
        // copied. A description that names such a symbol gets the error from find_function.
        if (sym.type != kSttFunc || sym.shndx != text_index || sym.size == 0) continue;
        if (sym.value < vram || uint64_t(sym.value) + sym.size > text_end || sym.value % 4 || sym.size % 4) {
            error = "function " + sym.name + " at " + hex(sym.value) + " does not lie word-aligned inside .text";
            return false;
        }
        // emplace keeps the first symbol at an address, and that symbol's size becomes the
        // function's length. The ordered map also makes function indices rise with the address.
        by_address.emplace(sym.value, &sym);
    }
    std::unordered_map<std::string, size_t> function_by_name;
    for (const auto& [address, sym] : by_address) {
        Function function;
        function.vram = address;
        // The section's rom_addr is 0, so the offset from the start of .text serves as the ROM
        // address and as the position in the image.
        function.rom = address - vram;
        function.section_index = 0;
        function.words.resize(sym->size / 4);
        // The bytes are copied unswapped, so words holds them in the image's big-endian order and
        // not as host integers.
        std::memcpy(function.words.data(), out.image.data() + function.rom, sym->size);
        context.functions_by_vram[address].push_back(context.functions.size());
        // If two functions share a name, as static functions from different sources can, the one
        // at the lower address keeps it.
        function_by_name.emplace(sym->name, context.functions.size());
        context.functions.push_back(std::move(function));
    }
    // Second pass for aliases: names that lost their place in by_address are mapped to the
    // function already made for that address. The filter matches the one above, so at always finds
    // the address. Without this pass, a description could not refer to a function by its alias.
    for (const ElfSymbol& sym : elf.symbols()) {
        if (sym.type == kSttFunc && sym.shndx == text_index && sym.size != 0 && !function_by_name.count(sym.name))
            function_by_name.emplace(sym.name, context.functions_by_vram.at(sym.value).front());
    }
    // Resolves a name from the description to an index in context.functions. It has already set
    // error when it returns nullopt, so callers just return false.
    auto find_function = [&](const std::string& name, const char* what) -> std::optional<size_t> {
        const auto found = function_by_name.find(name);
        if (found == function_by_name.end()) {
            error = std::string(what) + " names function " + name + ", which the object does not define";
            return std::nullopt;
        }
        return found->second;
    };

    // Dependencies in order of first appearance, their imports and events.
    auto dependency = [&](const std::string& id) {
        // Returns the existing index or appends a new dependency; ids a, b, a give 0, 1, 0. The
        // two per-dependency tables must grow along with the list, because they are indexed by the
        // same number.
        auto [at, added] = context.dependencies_by_name.try_emplace(id, context.dependencies.size());
        if (added) {
            context.dependencies.push_back(id);
            context.dependency_events_by_name.resize(context.dependencies.size());
            context.dependency_imports_by_name.resize(context.dependencies.size());
        }
        return at->second;
    };
    // Maps symbol names to description entries. Imports and events are added to the context in the
    // same order as i counts, and relocations later store that i as their symbol_index, so the two
    // must stay in step.
    std::unordered_map<std::string, Target> targets;
    for (size_t i = 0; i < description.imports.size(); ++i) {
        context.add_import_symbol(description.imports[i].name, dependency(description.imports[i].dependency));
        targets[description.imports[i].name] = {Kind::Import, i};
    }
    for (size_t i = 0; i < description.events.size(); ++i) {
        context.add_event_symbol(description.events[i]);
        targets[description.events[i]] = {Kind::Event, i};
    }
    std::map<uint32_t, uint16_t> game_section_by_rom;
    std::vector<uint16_t> call_section(description.calls.size());
    for (size_t i = 0; i < description.calls.size(); ++i) {
        const DescribedCall& call = description.calls[i];
        // Calls with the same section_rom share one reference section. For ROM addresses 0x1000,
        // 0x5000, 0x1000, call_section becomes 0, 1, 0.
        auto [at, added] = game_section_by_rom.try_emplace(call.section_rom,
                                                           static_cast<uint16_t>(context.reference_sections.size()));
        if (added) context.reference_sections.push_back(ReferenceSection{call.section_rom, true});
        call_section[i] = at->second;
        targets[call.name] = {Kind::Call, i};
    }

    // Relocations of .text, in the order the linker kept (HI16 before its LO16s).
    std::unordered_map<uint32_t, uint32_t> last_hi;  // symbol -> upper half of its last HI16
    const auto& relocs = elf.relocations();
    // Each relocation is checked, classified by its symbol and then recorded. Since the linker has
    // already applied the values, a local target is recovered from the instruction or data word
    // itself.
    for (size_t i = 0; i < relocs.size(); ++i) {
        const ElfRelocation& r = relocs[i];
        // Relocations of other sections, such as debug data, do not concern the image, and type 0
        // is R_MIPS_NONE, which changes nothing.
        if (r.applies_to != text_index || r.type == 0) continue;
        const ElfSymbol& sym = elf.symbols()[r.symbol];
        const std::string where = "relocation at " + hex(r.offset) + " against " + (sym.name.empty() ? "a section" : sym.name);
        // This must come before the word is read, because be32 does not check its offset.
        if (r.offset < vram || uint64_t(r.offset) + 4 > text_end || r.offset % 4 != 0) {
            error = where + " does not apply to an aligned word of .text";
            return false;
        }
        const uint32_t word = be32(out.image, r.offset - vram);
        Target target;
        // The name alone is not enough. Symbols made with --defsym are absolute, so a symbol that
        // the mod defines in a section stays local even if it shares a name with an import.
        if (auto found = targets.find(sym.name); found != targets.end() && sym.shndx == kShnAbs) {
            target = found->second;
        } else if (sym.shndx == kShnAbs || sym.shndx == kShnUndef) {
            // What remains here is an absolute or undefined symbol that the description does not
            // list, so there is nothing to relocate it against.
            error = where + ": the symbol is neither defined by the mod nor an import, event or call of the description";
            return false;
        }

        Reloc reloc;
        reloc.address = r.offset;
        reloc.type = static_cast<RelocType>(r.type);
        // The accepted types are R_MIPS_32 (2), R_MIPS_26 (4), R_MIPS_HI16 (5) and R_MIPS_LO16
        // (6). Others need position-independent code or a small-data register, hence the compiler
        // flags in the message.
        if (r.type != 2 && r.type != 4 && r.type != 5 && r.type != 6) {
            error = where + ": relocation type " + std::to_string(r.type) + " is not supported (compile with -G0 -fno-pic -mno-abicalls)";
            return false;
        }
        if (target.kind != Kind::Local) {
            if (r.type == 2) {
                error = where + ": a data word cannot hold the address of an import, event or game routine";
                return false;
            }
            reloc.reference_symbol = true;
            if (target.kind == Kind::Call) {
                const DescribedCall& call = description.calls[target.index];
                reloc.target_section = call_section[target.index];
                // The offset is relative to the routine's own section: vram 0x80001234 in a
                // section at 0x80001000 gives 0x234.
                reloc.target_section_offset = call.vram - call.section_vram;
            } else {
                reloc.target_section = target.kind == Kind::Import ? SectionImport : SectionEvent;
                reloc.symbol_index = static_cast<uint32_t>(target.index);
            }
            if (r.type == 5) last_hi[r.symbol] = word & 0xFFFF;
            section.relocs.push_back(reloc);
            // The address check below is for local targets; placeholders and game addresses
            // normally lie outside the mod.
            continue;
        }

        uint32_t address = 0;
        switch (r.type) {
        case 2: address = word; break;
        // A jump holds 26 bits of the word address and takes the top four bits from its delay
        // slot's address. At 0x80100010 the word 0x0C040040 has the field 0x40040, which shifted
        // by two gives 0x80100100.
        case 4: address = ((r.offset + 4) & 0xF0000000) | ((word & 0x03FFFFFF) << 2); break;
        case 5: {
            last_hi[r.symbol] = word & 0xFFFF;
            // The upper half is ambiguous without its partner's sign, so the next LO16 against the
            // same symbol is looked up ahead. Several HI16s may share one LO16, because the search
            // consumes nothing.
            size_t j = i + 1;
            while (j < relocs.size() && !(relocs[j].type == 6 && relocs[j].symbol == r.symbol &&
                                          relocs[j].applies_to == text_index))
                ++j;
            if (j == relocs.size() || relocs[j].offset < vram || uint64_t(relocs[j].offset) + 4 > text_end) {
                error = where + ": a HI16 relocation without its LO16";
                return false;
            }
            // For halves 0x8011 and 0x8000 this gives 0x80110000 - 0x8000 = 0x80108000.
            address = ((word & 0xFFFF) << 16) + static_cast<uint32_t>(low16(be32(out.image, relocs[j].offset - vram)));
            break;
        }
        case 6: {
            const uint32_t lo = static_cast<uint32_t>(low16(word));
            const auto hi = last_hi.find(r.symbol);
            // Pairs with the latest HI16 of the same symbol, so several LO16s can follow one HI16.
            // The fallback takes the first address from vram upwards with the right low half: for
            // vram 0x80100400 and low half 0x0500 it gives 0x80100500, for 0x0010 it gives
            // 0x80110010.
            address = hi != last_hi.end() ? (hi->second << 16) + lo : 0;
            // Without a HI16 of its own, only the low half counts: any address in the
            // mod's span with those 16 bits gives the loader the same result.
            if (hi == last_hi.end() || address < vram) address = vram + ((lo - vram) & 0xFFFF);
            break;
        }
        }
        // A HI16/LO16 pair may make an address past the mod's memory: gcc folds an
        // offset into an array's address (a loop's end, an index's constant part),
        // which the loader moves with the mod like any other.
        const bool pair = r.type == 5 || r.type == 6;
        // An address equal to span_end is allowed for the other types too, since code and data may
        // hold a pointer to the end of an array. The lower bound applies to pairs as well, which
        // keeps the subtraction below from wrapping.
        if (address < vram || (address > span_end && !pair)) {
            error = where + ": the target " + hex(address) + " lies outside the mod's memory";
            return false;
        }
        reloc.target_section = 0;
        reloc.target_section_offset = address - vram;
        section.relocs.push_back(reloc);
    }
    // Puts the relocations in address order; the stable sort keeps the linker's order for those at
    // the same word.
    std::stable_sort(section.relocs.begin(), section.relocs.end(),
                     [](const Reloc& a, const Reloc& b) { return a.address < b.address; });
    context.sections.push_back(std::move(section));
    context.section_functions.emplace_back();
    // All functions belong to the one section, in index order, which is also address order.
    for (size_t f = 0; f < context.functions.size(); ++f) context.section_functions[0].push_back(f);
    context.rom = out.image;

    for (const std::string& name : description.exports) {
        const auto index = find_function(name, "an export");
        if (!index) return false;
        // Functions are created without a name, so a name here means an earlier export. Exporting
        // a function under two aliases is therefore refused too, as both resolve to the same
        // index.
        if (!context.functions[*index].name.empty()) {
            error = "function " + name + " is exported twice";
            return false;
        }
        context.functions[*index].name = name;
        context.exported_funcs.push_back(*index);
    }
    for (const DescribedCallback& callback : description.callbacks) {
        const auto index = find_function(callback.function, "a callback");
        if (!index) return false;
        size_t event_index = 0;
        // A callback may name a dependency that no import mentioned; the dependency helper then
        // adds it. event_index is filled in by the call and must be known before the callback is
        // added.
        context.add_dependency_event(callback.event, dependency(callback.dependency), event_index);
        context.add_callback(event_index, *index);
    }
    for (const DescribedPatch& patch : description.replacements) {
        const auto index = find_function(patch.function, "a replacement");
        if (!index) return false;
        // The final 0 is the flags field: a replacement has no at_return variant, unlike the hooks
        // below.
        context.replacements.push_back({static_cast<uint32_t>(*index), patch.section_rom, patch.vram, 0});
    }
    for (const DescribedPatch& patch : description.hooks) {
        const auto index = find_function(patch.function, "a hook");
        if (!index) return false;
        context.hooks.push_back(
            {static_cast<uint32_t>(*index), patch.section_rom, patch.vram, patch.at_return ? HookFlagAtReturn : 0u});
    }

    // This must stay after the steps above, because the file is made from the context as it stands
    // now. An empty result is taken as failure.
    out.symbols = write_mod_symbols(context);
    if (out.symbols.empty()) {
        error = "the symbol file could not be written";
        return false;
    }
    return true;
}

}  // namespace N64Vuderu::pack
