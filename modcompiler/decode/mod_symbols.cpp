/*
 * Reads a mod's binary symbol file, together with the binary image it describes, into a Context,
 * and writes a Context back out in the same layout. parse_mod_symbols checks the 12-byte header,
 * hands the rest to parse_mod_symbols_v1, then copies each function's words from the image using
 * the extents that the parser returned. A Cursor walks the file strictly forward, so the groups
 * have to be read in the order write_mod_symbols emits them: counts, names, sections with their
 * functions and relocs, then the remaining tables. Names are start and size pairs into one shared
 * block of characters. Reader and writer share the constants below, so a change of layout has to
 * be made on both sides at once.
 */
#include "modcompiler/decode/mod_symbols.h"

#include "common/log.h"
#include "common/printable.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>

namespace N64Vuderu {
namespace {

// Holds exactly eight characters with no terminating zero, so it is compared and written with an
// explicit length of 8 and must not be passed as a C string.
constexpr char kMagic[8] = {'N', '6', '4', 'R', 'S', 'Y', 'M', 'S'};
constexpr uint32_t kVersion = 1;

// Sizes in bytes, each four times the number of words in the record. The loops below step by
// words, so 16 here goes with strides such as k * 4 there; changing one without the other shifts
// each record after the first.
constexpr size_t kSectionRecord = 28, kFunctionRecord = 8, kRelocRecord = 16, kDependencyRecord = 12,
                 kImportRecord = 12, kDependencyEventRecord = 12, kReplacementRecord = 16, kExportRecord = 12,
                 kCallbackRecord = 8, kEventRecord = 8, kHookRecord = 16;

// The last word of a reloc record says what it points at. These two values mark an event or an
// import, a value with the top bit set names a section of the mod itself, and anything lower is
// the vrom of a game section.
constexpr uint32_t kCodeEvent = 0xFFFFFFFD;
constexpr uint32_t kCodeImport = 0xFFFFFFFE;
constexpr uint32_t kCodeLocal = 0x80000000;

// The writer's lines go to standard output, each under the mod loader's tag.
#define CV_SYMS_SAY(...) cvlog::log_to(stdout, cvlog::Mods, __VA_ARGS__)

// "1 byte", "2 bytes".
std::string bytes_text(size_t count) { return std::to_string(count) + (count == 1 ? " byte" : " bytes"); }

// Why the reader refuses the file: printed as one line on standard output, the
// names in it made printable, and kept as it is for the caller.
[[gnu::format(printf, 2, 3)]] void refuse(std::string& why, const char* format, ...) {
    va_list args;
    va_start(args, format);
    why = cvlog::formatted_list(format, args);
    va_end(args);
    cvlog::log_to(stdout, cvlog::Mods, "%s\n", cvlog::printable(why).c_str());
}

// Builds the value from the low byte up, so the result does not depend on the host's byte order or
// on the alignment of p. The bytes 01 02 00 00 give 0x0201, which is 513. The index counts words,
// not bytes, and the caller must already know that the word lies inside the file.
uint32_t u32_at(const uint8_t* p, size_t index) {
    p += index * 4;
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// A cursor over the file that hands out whole groups of records or nothing.
class Cursor {
public:
    // The start must not lie past the end of the file, because the remaining length is an unsigned
    // subtraction.
    explicit Cursor(std::span<const uint8_t> file, size_t pos) : file_(file), pos_(pos) {}
    const uint8_t* take(uint64_t count, size_t record_size) {
        const uint64_t bytes = count * record_size;  // count < 2^32, record_size < 64: no overflow
        // Comparing with what remains, rather than adding to the position first, keeps the test
        // free of wraparound. On failure the position stays where it was. A count of zero succeeds
        // even at the end of the file and yields a pointer that must not be read, so an empty
        // table is not mistaken for a truncated one.
        if (bytes > file_.size() - pos_) return nullptr;
        const uint8_t* at = file_.data() + pos_;
        pos_ += static_cast<size_t>(bytes);
        return at;
    }
    size_t left() const { return file_.size() - pos_; }
    bool at_end() const { return pos_ == file_.size(); }

private:
    std::span<const uint8_t> file_;
    size_t pos_;
};

// The fields stand in the order of the ten words in the file, because the reader fills them by
// position. The order of tables after the names follows the same sequence.
struct Counts {
    uint32_t sections, dependencies, imports, dependency_events, replacements, exports, callbacks, events, hooks,
        string_size;
};

bool name_in_range(uint32_t start, uint32_t size, uint32_t string_size) {
    // Adding in 64 bits matters: a start of 0xFFFFFFFF with a size of 2 would wrap to 1 in 32 bits
    // and pass. An empty name starting exactly at the end of the block is accepted.
    return uint64_t(start) + size <= string_size;
}

}  // namespace

// Expects the magic, the version and the 12-byte minimum to have been checked by the caller. It
// does not see the image, so it returns one extent per function, in the order of
// context.functions, for the caller to check and copy. When it returns false the context may be
// half filled and has to be discarded; why then holds the reason.
bool parse_mod_symbols_v1(std::span<const uint8_t> file, const SectionsByVrom& sections_by_vrom, Context& context,
                          std::vector<FunctionExtent>& extents, std::string& why) {
    extents.clear();
    why.clear();
    Cursor cursor(file, 12);
    const uint8_t* counts_at = cursor.take(10, 4);
    // The messages assigned straight to why, here and further down, are returned to the caller
    // without being printed, unlike those that go through refuse.
    if (!counts_at) {
        why = "The symbol file ends inside its counts (it has " + bytes_text(file.size()) +
              "; the header and the counts take 52)";
        return false;
    }
    const Counts n{u32_at(counts_at, 0), u32_at(counts_at, 1), u32_at(counts_at, 2), u32_at(counts_at, 3),
                   u32_at(counts_at, 4), u32_at(counts_at, 5), u32_at(counts_at, 6), u32_at(counts_at, 7),
                   u32_at(counts_at, 8), u32_at(counts_at, 9)};
    // Checked before the block is taken, since all tables after it are made of 4-byte words and
    // the writer pads the block to keep them aligned within the file.
    if (n.string_size % 4 != 0) {
        refuse(why, "String data size of %zu is not a multiple of 4", size_t(n.string_size));
        return false;
    }
    const uint8_t* strings = cursor.take(n.string_size, 1);
    if (!strings) {
        why = "The symbol file's " + bytes_text(n.string_size) + " of names run past its end";
        return false;
    }
    // Callers must pass the range through name_in_range first. The length is explicit because
    // names are stored back to back with no terminator; the result is a copy that does not refer
    // to the file.
    auto name_of = [&](uint32_t start, uint32_t size) {
        return std::string(reinterpret_cast<const char*>(strings) + start, size);
    };

    // Nothing is reserved before the counts are known to fit in what is left.
    const uint64_t needed = uint64_t(n.sections) * kSectionRecord + uint64_t(n.dependencies) * kDependencyRecord +
                            uint64_t(n.imports) * kImportRecord +
                            uint64_t(n.dependency_events) * kDependencyEventRecord +
                            uint64_t(n.replacements) * kReplacementRecord + uint64_t(n.exports) * kExportRecord +
                            uint64_t(n.callbacks) * kCallbackRecord + uint64_t(n.events) * kEventRecord +
                            uint64_t(n.hooks) * kHookRecord;
    // Function and reloc counts sit inside the section records and are not part of this sum. They
    // are tested one section at a time by the cursor before anything is sized from them. Without
    // this test a tiny file could ask for billions of entries.
    if (needed > cursor.left()) {
        refuse(why, "Symbol file counts need %llu bytes of records, but only %zu bytes remain",
               static_cast<unsigned long long>(needed), cursor.left());
        return false;
    }

    // Sections, replacements and exports are resized because their loops assign by index. The
    // other lists are only reserved, since their entries are added one by one; resizing those
    // would leave blank entries in front.
    context.sections.resize(n.sections);
    context.dependencies_by_name.reserve(n.dependencies);
    context.import_symbols.reserve(n.imports);
    context.dependency_events.reserve(n.dependency_events);
    context.callbacks.reserve(n.callbacks);
    context.event_symbols.reserve(n.events);
    context.hooks.reserve(n.hooks);
    context.replacements.resize(n.replacements);
    context.exported_funcs.resize(n.exports);

    for (size_t i = 0; i < n.sections; ++i) {
        const uint8_t* rec = cursor.take(1, kSectionRecord);
        // Can still fail after the total was checked, because the functions and relocs of earlier
        // sections use up bytes that the total did not count.
        if (!rec) {
            why = "The symbol file ends inside section " + std::to_string(i) + "'s record";
            return false;
        }
        Section& section = context.sections[i];
        const uint32_t flags = u32_at(rec, 0);
        section.rom_addr = u32_at(rec, 1);
        section.ram_addr = u32_at(rec, 2);
        section.size = u32_at(rec, 3);
        section.bss_size = u32_at(rec, 4);
        const uint32_t function_count = u32_at(rec, 5);
        const uint32_t reloc_count = u32_at(rec, 6);
        section.name = "mod_section_" + std::to_string(i);
        section.relocatable = true;
        section.fixed_address = flags & 1;
        section.globally_loaded = flags & 2;
        // Together with the next test this leaves two accepted combinations of the low flag bits:
        // 0 for a section that may be moved, and 3 for one that is both fixed and globally loaded.
        // Values 1 and 2 are refused, and higher bits are ignored.
        if (section.fixed_address && !section.globally_loaded) {
            refuse(why, "Fixed address sections that aren't globally loaded aren't currently supported");
            return false;
        }
        if (section.globally_loaded && !section.fixed_address) {
            refuse(why, "A globally loaded section must have a fixed address");
            return false;
        }
        const uint8_t* funcs = cursor.take(function_count, kFunctionRecord);
        if (!funcs) {
            refuse(why, "Failed to read funcs (count: %d)", int(function_count));
            return false;
        }
        const uint8_t* relocs = cursor.take(reloc_count, kRelocRecord);
        if (!relocs) {
            refuse(why, "Failed to read relocs (count: %d)", int(reloc_count));
            return false;
        }

        // Functions of all sections share one list, so the numbers used later by replacements,
        // exports, callbacks and hooks count across sections. If section 0 has 3 functions, the
        // first function of section 1 is number 3.
        const size_t first = context.functions.size();
        context.functions.resize(first + function_count);
        extents.reserve(first + function_count);
        for (size_t j = 0; j < function_count; ++j) {
            const uint32_t offset = u32_at(funcs, j * 2);
            const uint32_t size = u32_at(funcs, j * 2 + 1);
            // Kept in 64 bits so that an offset beyond 4 GiB stays visible to the later check
            // against the image. With a rom_addr of 0xFFFFFFFC and an offset of 8 the sum is
            // 0x100000004; in 32 bits it would become 4 and look like a valid place.
            const uint64_t image_offset = uint64_t(section.rom_addr) + offset;
            if (image_offset % 4 != 0) {
                refuse(why, "Function %zu in section %zu file offset is not a multiple of 4", j, i);
                return false;
            }
            if (size % 4 != 0) {
                refuse(why, "Function %zu in section %zu size is not a multiple of 4", j, i);
                return false;
            }
            Function& function = context.functions[first + j];
            function.vram = section.ram_addr + offset;
            function.rom = static_cast<uint32_t>(image_offset);
            function.section_index = static_cast<uint16_t>(i);
            // Pushed once for each function and in step with context.functions, because the caller
            // pairs the two lists by index.
            extents.push_back(FunctionExtent{image_offset, size});
            // Holds a list per address, so functions that share a vram are all kept.
            context.functions_by_vram[function.vram].push_back(first + j);
        }

        section.relocs.resize(reloc_count);
        for (size_t k = 0; k < reloc_count; ++k) {
            const uint32_t offset = u32_at(relocs, k * 4);
            // Only the low byte of the word selects the type; the upper 24 bits are dropped.
            const uint32_t type = u32_at(relocs, k * 4 + 1) & 0xFF;
            const uint32_t target = u32_at(relocs, k * 4 + 2);
            const uint32_t code = u32_at(relocs, k * 4 + 3);
            Reloc& reloc = section.relocs[k];
            reloc.address = offset + section.ram_addr;
            reloc.type = static_cast<RelocType>(type);
            // For a section of 0x10 bytes, offset 0xC is the last one accepted: 0xC + 4 equals the
            // size. The sum is made in 64 bits so that an offset near 0xFFFFFFFF cannot wrap below
            // the size.
            if (reloc.type == RelocType::R_MIPS_32 && (offset % 4 != 0 || uint64_t(offset) + 4 > section.size)) {
                // The loader adds the section's displacement to this word: it must be one of the section's own.
                refuse(why,
                       "Reloc %zu in section %zu is a 32-bit relocation at offset 0x%X, which is not an "
                       "aligned word of the section's %u bytes",
                       k, i, offset, section.size);
                return false;
            }
            // Has to come before the test of the top bit, which these two codes also have set;
            // 0xFFFFFFFD would otherwise be read as local section 0xFFFD.
            if (code == kCodeEvent || code == kCodeImport) {
                const bool event = code == kCodeEvent;
                // The import and event tables come later in the file, so the index is held against
                // the counts from the header. The loops below either read that many entries or
                // fail the whole parse.
                const uint32_t limit = event ? n.events : n.imports;
                if (target >= limit) {
                    refuse(why, "Reloc %zu in section %zu references %s %u, but only %u exist", k, i,
                           event ? "event" : "import", target, limit);
                    return false;
                }
                reloc.target_section = event ? SectionEvent : SectionImport;
                reloc.symbol_index = target;
                reloc.target_section_offset = 0;
                reloc.reference_symbol = true;
            } else if (code & kCodeLocal) {
                // The section number is the low half of the code, so 0x80000003 means section 3 of
                // this mod. Sections not yet reached by the loop are valid targets, because the
                // limit is the count from the header.
                const uint16_t index = static_cast<uint16_t>(code & 0xFFFF);
                if (index >= n.sections) {
                    refuse(why, "Reloc %zu in section %zu references local section %u, but only %zu exist", k, i,
                           unsigned(index), size_t(n.sections));
                    return false;
                }
                reloc.target_section = index;
                reloc.target_section_offset = target;
                reloc.symbol_index = 0;
                reloc.reference_symbol = false;
            } else {
                // The file names a game section by its vrom, not by an index, and the caller's map
                // turns that into the index kept in the reloc. An unknown vrom fails the parse, as
                // the target could not be resolved.
                const auto found = sections_by_vrom.find(code);
                if (found == sections_by_vrom.end()) {
                    refuse(why,
                           "Reloc %zu in section %zu has a target section vrom (%08X) that doesn't match any "
                           "original section",
                           k, i, code);
                    return false;
                }
                reloc.target_section = found->second;
                reloc.target_section_offset = target;
                reloc.symbol_index = 0;
                reloc.reference_symbol = true;
            }
        }
    }

    // A dependency named twice is kept once; later indices of the file are mapped
    // onto the deduplicated list, as are repeated events of one dependency.
    const uint8_t* deps = cursor.take(n.dependencies, kDependencyRecord);
    if (!deps) {
        refuse(why, "Failed to read dependencies (count: %zu)", size_t(n.dependencies));
        return false;
    }
    // Translates a dependency's number in the file to its index in the context. For records named
    // a, b, a the table becomes 0, 1, 0, and a later reference to record 2 lands on the first a.
    std::vector<size_t> dependency_of_record(n.dependencies);
    for (size_t d = 0; d < n.dependencies; ++d) {
        // Word 0 of the record is skipped; the writer puts zero there.
        const uint32_t start = u32_at(deps, d * 3 + 1), size = u32_at(deps, d * 3 + 2);
        if (!name_in_range(start, size, n.string_size)) {
            refuse(why,
                   "Dependency %zu has a name start of %u and size of %u, which extend beyond the string "
                   "data's total size of %zu",
                   d, start, size, size_t(n.string_size));
            return false;
        }
        std::string id = name_of(start, size);
        // The proposed index is the one a new entry would get. If the name is already present the
        // map keeps its old value, and at->second then gives the earlier index.
        auto [at, added] = context.dependencies_by_name.try_emplace(id, context.dependencies.size());
        if (added) {
            context.dependencies.push_back(std::move(id));
            // The per-dependency lookup tables are indexed like context.dependencies and must grow
            // with it.
            context.dependency_events_by_name.resize(context.dependencies.size());
            context.dependency_imports_by_name.resize(context.dependencies.size());
        }
        dependency_of_record[d] = at->second;
    }

    const uint8_t* imports = cursor.take(n.imports, kImportRecord);
    if (!imports) {
        refuse(why, "Failed to read imports (count: %zu)", size_t(n.imports));
        return false;
    }
    for (size_t m = 0; m < n.imports; ++m) {
        const uint32_t start = u32_at(imports, m * 3), size = u32_at(imports, m * 3 + 1);
        const uint32_t dependency = u32_at(imports, m * 3 + 2);
        if (!name_in_range(start, size, n.string_size)) {
            refuse(why,
                   "Import %zu has a name start of %u and size of %u, which extend beyond the string data's "
                   "total size of %zu",
                   m, start, size, size_t(n.string_size));
            return false;
        }
        // The limit is the number of records in the file, not the number of distinct names,
        // because the value is a file index that has yet to go through dependency_of_record.
        if (dependency >= n.dependencies) {
            refuse(why, "Import %zu belongs to dependency %u, but only %zu dependencies were specified", m, dependency,
                   size_t(n.dependencies));
            return false;
        }
        context.add_import_symbol(name_of(start, size), dependency_of_record[dependency]);
    }

    const uint8_t* devents = cursor.take(n.dependency_events, kDependencyEventRecord);
    if (!devents) {
        refuse(why, "Failed to read dependency events (count: %zu)", size_t(n.dependency_events));
        return false;
    }
    // Does for dependency events what dependency_of_record does for dependencies. Callbacks refer
    // to the file's numbering, so each slot receives the index under which the context holds that
    // event.
    std::vector<size_t> event_of_record(n.dependency_events);
    for (size_t e = 0; e < n.dependency_events; ++e) {
        const uint32_t start = u32_at(devents, e * 3), size = u32_at(devents, e * 3 + 1);
        const uint32_t dependency = u32_at(devents, e * 3 + 2);
        if (!name_in_range(start, size, n.string_size)) {
            refuse(why,
                   "Dependency event %zu has a name start of %u and size of %u, which extend beyond the "
                   "string data's total size of %zu",
                   e, start, size, size_t(n.string_size));
            return false;
        }
        if (dependency >= n.dependencies) {
            refuse(why, "Dependency event %zu belongs to dependency %u, but only %zu dependencies were specified", e,
                   dependency, size_t(n.dependencies));
            return false;
        }
        if (!context.add_dependency_event(name_of(start, size), dependency_of_record[dependency],
                                          event_of_record[e])) {
            why = "Dependency event " + std::to_string(e) + " cannot be entered";
            return false;
        }
    }

    const uint8_t* replacements = cursor.take(n.replacements, kReplacementRecord);
    if (!replacements) {
        refuse(why, "Failed to read replacements (count: %zu)", size_t(n.replacements));
        return false;
    }
    for (size_t r = 0; r < n.replacements; ++r) {
        FunctionReplacement& out = context.replacements[r];
        out = {u32_at(replacements, r * 4), u32_at(replacements, r * 4 + 1), u32_at(replacements, r * 4 + 2),
               u32_at(replacements, r * 4 + 3)};
        // Checked against the real list, which is complete here because the sections were read
        // first.
        if (out.func_index >= context.functions.size()) {
            refuse(why, "Replacement %zu has a function index of %u, but the symbol file only has %zu functions", r,
                   out.func_index, context.functions.size());
            return false;
        }
    }

    const uint8_t* exports = cursor.take(n.exports, kExportRecord);
    if (!exports) {
        refuse(why, "Failed to read exports (count: %zu)", size_t(n.exports));
        return false;
    }
    // Each export name reaches one function: a mod calling it by name would
    // otherwise reach whichever came first, without a word.
    std::unordered_map<std::string, uint32_t> exported_as;
    for (size_t e = 0; e < n.exports; ++e) {
        const uint32_t func = u32_at(exports, e * 3), start = u32_at(exports, e * 3 + 1),
                       size = u32_at(exports, e * 3 + 2);
        if (func >= context.functions.size()) {
            refuse(why, "Export %zu has a function index of %u, but the symbol file only has %zu functions", e, func,
                   context.functions.size());
            return false;
        }
        if (!name_in_range(start, size, n.string_size)) {
            refuse(why,
                   "Export %zu has a name start of %u and size of %u, which extend beyond the string data's "
                   "total size of %zu",
                   e, start, size, size_t(n.string_size));
            return false;
        }
        std::string name = name_of(start, size);
        Function& function = context.functions[func];
        // Functions carry no name until this loop gives them one, so a name already present means
        // that an earlier export claimed the function.
        if (!function.name.empty()) {
            refuse(why, "Function %u is exported twice (%s and %s)", func, function.name.c_str(), name.c_str());
            return false;
        }
        // The map takes a copy of the name, which is still needed for the message and for the
        // function itself. It also remembers the function number so that the message can name both
        // sides of a clash.
        if (const auto [first, added] = exported_as.emplace(name, func); !added) {
            refuse(why, "Functions %u and %u are both exported as %s", first->second, func, name.c_str());
            return false;
        }
        context.exported_funcs[e] = func;
        function.name = std::move(name);
    }

    const uint8_t* callbacks = cursor.take(n.callbacks, kCallbackRecord);
    if (!callbacks) {
        refuse(why, "Failed to read callbacks (count: %zu)", size_t(n.callbacks));
        return false;
    }
    for (size_t c = 0; c < n.callbacks; ++c) {
        const uint32_t event = u32_at(callbacks, c * 2), func = u32_at(callbacks, c * 2 + 1);
        // The event number refers to the file's records and is tested against their count before
        // it is used as an index into event_of_record, which has exactly that many slots.
        if (event >= n.dependency_events) {
            refuse(why,
                   "Callback %zu is connected to dependency event %u, but only %zu dependency events were "
                   "specified",
                   c, event, size_t(n.dependency_events));
            return false;
        }
        if (func >= context.functions.size()) {
            refuse(why, "Callback %zu uses function %u, but only %zu functions were specified", c, func,
                   context.functions.size());
            return false;
        }
        context.add_callback(event_of_record[event], func);
    }

    const uint8_t* events = cursor.take(n.events, kEventRecord);
    if (!events) {
        refuse(why, "Failed to read events (count: %zu)", size_t(n.events));
        return false;
    }
    for (size_t e = 0; e < n.events; ++e) {
        const uint32_t start = u32_at(events, e * 2), size = u32_at(events, e * 2 + 1);
        if (!name_in_range(start, size, n.string_size)) {
            refuse(why,
                   "Event %zu has a name start of %u and size of %u, which extend beyond the string data's "
                   "total size of %zu",
                   e, start, size, size_t(n.string_size));
            return false;
        }
        // An event record is just a name. Its number is its position in the table, which is what
        // event relocs refer to.
        context.add_event_symbol(name_of(start, size));
    }

    const uint8_t* hooks = cursor.take(n.hooks, kHookRecord);
    if (!hooks) {
        refuse(why, "Failed to read hooks (count: %zu)", size_t(n.hooks));
        return false;
    }
    for (size_t h = 0; h < n.hooks; ++h) {
        const FunctionHook hook{u32_at(hooks, h * 4), u32_at(hooks, h * 4 + 1), u32_at(hooks, h * 4 + 2),
                                u32_at(hooks, h * 4 + 3)};
        if (hook.func_index >= context.functions.size()) {
            refuse(why, "Hook %zu has a function index of %u, but the symbol file only has %zu functions", h,
                   hook.func_index, context.functions.size());
            return false;
        }
        context.hooks.push_back(hook);
    }

    // Leftover bytes mean that the counts and the contents disagree, so the file is refused even
    // though each record was readable.
    if (!cursor.at_end()) {
        why = "The symbol file goes on for " + bytes_text(cursor.left()) + " after its last record";
        return false;
    }
    return true;
}

// Replaces whatever the context held before. Each failure leaves an empty context and a reason, so
// a caller never sees a partly read mod. The result tells a foreign file, another version, a
// damaged file and a function outside the image apart.
ModSymbolsResult parse_mod_symbols(std::span<const uint8_t> symbol_file, std::span<const uint8_t> image,
                                   const SectionsByVrom& sections_by_vrom, Context& context, std::string* why) {
    std::string ignored;
    // Passing null for why is allowed; the text then goes into a local string, and the code below
    // needs no further tests.
    std::string& reason = why ? *why : ignored;
    reason.clear();
    context = Context{};
    // Must come first, since the next two checks read bytes 0 to 11.
    if (symbol_file.size() < 12) {
        reason = "The symbol file has " + bytes_text(symbol_file.size()) + ", fewer than its 12-byte header";
        return ModSymbolsResult::NotASymbolFile;
    }
    if (std::memcmp(symbol_file.data(), kMagic, 8) != 0) {
        reason = "The symbol file does not begin with \"N64RSYMS\"";
        return ModSymbolsResult::NotASymbolFile;
    }
    if (const uint32_t version = u32_at(symbol_file.data() + 8, 0); version != kVersion) {
        reason = "The symbol file is of version " + std::to_string(version) + "; version " +
                 std::to_string(kVersion) + " is read";
        return ModSymbolsResult::UnknownSymbolFileVersion;
    }

    std::vector<FunctionExtent> extents;
    if (!parse_mod_symbols_v1(symbol_file, sections_by_vrom, context, extents, reason)) {
        context = Context{};
        return ModSymbolsResult::CorruptSymbolFile;
    }
    // Every function is checked against the image before its words are allocated.
    for (size_t f = 0; f < extents.size(); ++f) {
        const FunctionExtent& extent = extents[f];
        // Both terms come from 32-bit fields and the sum is 64-bit, so it cannot wrap. A function
        // that ends exactly at the end of the image passes, and an empty one must still start
        // within it.
        if (extent.image_offset + extent.size > image.size()) {
            reason = cvlog::formatted(
                "Function %zu's 0x%X bytes at offset 0x%llX run past the end of the binary (0x%zX bytes)", f,
                extent.size, static_cast<unsigned long long>(extent.image_offset), image.size());
            context = Context{};
            return ModSymbolsResult::FunctionOutOfBounds;
        }
    }
    for (size_t f = 0; f < context.functions.size(); ++f) {
        Function& function = context.functions[f];
        // An empty function keeps an empty word list, and memcpy is not called with pointers that
        // may be null.
        if (extents[f].size == 0) continue;
        // The parser has already refused sizes that are not multiples of 4, so the division loses
        // nothing. The bytes are then copied in the image's own order, without swapping.
        function.words.resize(extents[f].size / 4);
        std::memcpy(function.words.data(), image.data() + extents[f].image_offset, extents[f].size);
    }
    return ModSymbolsResult::Good;
}

namespace {

// Grows a byte buffer in the little-endian form that u32_at reads. set_u32 overwrites four bytes
// that must already have been written; it does not extend the buffer. take moves the buffer out,
// so it is the last call on a writer.
class Writer {
public:
    Writer() { bytes_.reserve(1024); }
    void u32(uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
    void set_u32(size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes_[at + i] = static_cast<uint8_t>(value >> (8 * i));
    }
    void raw(const void* data, size_t size) {
        const auto* p = static_cast<const uint8_t*>(data);
        bytes_.insert(bytes_.end(), p, p + size);
    }
    size_t size() const { return bytes_.size(); }
    std::vector<uint8_t> take() { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
};

struct NameRange {
    uint32_t start, size;
};

}  // namespace

// Returns an empty vector when the context contradicts itself, after printing which entry is at
// fault; a successful result holds at least the 52 bytes of header and counts. Callers therefore
// have to test for an empty result before storing it.
std::vector<uint8_t> write_mod_symbols(const Context& context) {
    Writer out;
    out.raw(kMagic, 8);
    out.u32(kVersion);

    out.u32(static_cast<uint32_t>(context.sections.size()));
    out.u32(static_cast<uint32_t>(context.dependencies_by_name.size()));
    out.u32(static_cast<uint32_t>(context.import_symbols.size()));
    out.u32(static_cast<uint32_t>(context.dependency_events.size()));
    out.u32(static_cast<uint32_t>(context.replacements.size()));
    out.u32(static_cast<uint32_t>(context.exported_funcs.size()));
    out.u32(static_cast<uint32_t>(context.callbacks.size()));
    out.u32(static_cast<uint32_t>(context.event_symbols.size()));
    out.u32(static_cast<uint32_t>(context.hooks.size()));
    // The size of the names is not known yet, so a zero holds its place and is overwritten once
    // the names and their padding are out. The position is 48: 12 bytes of header and nine counts
    // of 4 bytes.
    const size_t string_size_at = out.size();
    out.u32(0);

    // Map order need not match index order, while imports and dependency events refer to
    // dependencies by index. Placing each name at its index makes the position of a record equal
    // to that number.
    std::vector<std::string> dependency_names(context.dependencies_by_name.size());
    for (const auto& [name, index] : context.dependencies_by_name) {
        if (index >= dependency_names.size()) {
            CV_SYMS_SAY("Internal error: dependency %s has index %zu, but only %zu dependencies exist. Please "
                        "report this issue.\n",
                        cvlog::printable(name).c_str(), index, dependency_names.size());
            return {};
        }
        dependency_names[index] = name;
    }

    const size_t strings_at = out.size();
    auto add_name = [&](const std::string& name) {
        // The start is relative to the block of names, not to the file. Writing ab and then cde
        // gives the ranges 0, 2 and 2, 3. Equal names are stored again each time.
        const NameRange range{static_cast<uint32_t>(out.size() - strings_at), static_cast<uint32_t>(name.size())};
        out.raw(name.data(), name.size());
        return range;
    };
    // One range per entry, in the order of the matching context list, so the record loops at the
    // end can use the same index for both.
    std::vector<NameRange> dependency_ranges, import_ranges, devent_ranges, export_ranges, event_ranges;
    for (const std::string& name : dependency_names) dependency_ranges.push_back(add_name(name));
    for (const ImportSymbol& import : context.import_symbols) import_ranges.push_back(add_name(import.base.name));
    for (const DependencyEvent& event : context.dependency_events) devent_ranges.push_back(add_name(event.event_name));
    for (size_t func : context.exported_funcs) {
        // This check also covers the export records written further down, which use these indices
        // without testing them again.
        if (func >= context.functions.size()) {
            CV_SYMS_SAY("Internal error: export of function %zu, but only %zu functions exist. Please report this "
                        "issue.\n",
                        func, context.functions.size());
            return {};
        }
        export_ranges.push_back(add_name(context.functions[func].name));
    }
    for (const ReferenceSymbol& event : context.event_symbols) event_ranges.push_back(add_name(event.name));
    while ((out.size() - strings_at) % 4 != 0) out.raw("", 1);
    // The stored size includes the padding: five bytes of names become a block of 8. The reader
    // demands a multiple of 4 and starts the sections right after it.
    out.set_u32(string_size_at, static_cast<uint32_t>(out.size() - strings_at));

    // More lists than sections is accepted; fewer would make the loop below read past the end.
    if (context.section_functions.size() < context.sections.size()) {
        CV_SYMS_SAY("Internal error: %zu sections but function lists for only %zu. Please report this issue.\n",
                    context.sections.size(), context.section_functions.size());
        return {};
    }
    for (size_t i = 0; i < context.sections.size(); ++i) {
        const Section& section = context.sections[i];
        const auto& funcs = context.section_functions[i];
        out.u32(uint32_t(section.fixed_address) + 2 * uint32_t(section.globally_loaded));
        out.u32(section.rom_addr);
        out.u32(section.ram_addr);
        out.u32(section.size);
        out.u32(section.bss_size);
        out.u32(static_cast<uint32_t>(funcs.size()));
        out.u32(static_cast<uint32_t>(section.relocs.size()));
        // The reader numbers functions in the order they are written here, while exports,
        // replacements, callbacks and hooks are stored with their index in context.functions. The
        // two agree when the lists, taken section after section, run 0, 1, 2 and so on.
        for (size_t func : funcs) {
            if (func >= context.functions.size()) {
                CV_SYMS_SAY("Internal error: section %zu lists function %zu, but only %zu exist. Please report this "
                            "issue.\n",
                            i, func, context.functions.size());
                return {};
            }
            const Function& function = context.functions[func];
            // Stored relative to the section, and the reader adds ram_addr back. With a section at
            // 0x80100000, a function at 0x80100040 is written as 0x40.
            out.u32(function.vram - section.ram_addr);
            out.u32(static_cast<uint32_t>(function.words.size() * 4));
        }
        for (size_t k = 0; k < section.relocs.size(); ++k) {
            const Reloc& reloc = section.relocs[k];
            out.u32(reloc.address - section.ram_addr);
            out.u32(static_cast<uint32_t>(reloc.type));
            // The event, import and absolute markers are compared before target_section is used as
            // an index. They must also precede the test of reference_symbol, which the reader sets
            // for events and imports too.
            if (reloc.target_section == SectionEvent) {
                out.u32(reloc.symbol_index);
                out.u32(kCodeEvent);
            } else if (reloc.target_section == SectionImport) {
                out.u32(reloc.symbol_index);
                out.u32(kCodeImport);
            } else if (reloc.target_section == SectionAbsolute) {
                CV_SYMS_SAY("Internal error: reloc %zu in section %zu references an absolute symbol and should have "
                            "been relocated already. Please report this issue.\n",
                            k, i);
                return {};
            } else if (reloc.reference_symbol) {
                if (reloc.target_section >= context.reference_sections.size()) {
                    CV_SYMS_SAY("Internal error: reloc %zu in section %zu references game section %u, but only %zu "
                                "are known. Please report this issue.\n",
                                k, i, unsigned(reloc.target_section), context.reference_sections.size());
                    return {};
                }
                out.u32(reloc.target_section_offset);
                // Written as the section's rom address, because the index has a meaning only
                // within this context. The reader looks the address up again and treats it as a
                // game section as long as it is below 0x80000000.
                out.u32(context.reference_sections[reloc.target_section].rom_addr);
            } else {
                if (reloc.target_section >= context.sections.size()) {
                    CV_SYMS_SAY("Internal error: reloc %zu in section %zu references section %u, but only %zu exist. "
                                "Please report this issue.\n",
                                k, i, unsigned(reloc.target_section), context.sections.size());
                    return {};
                }
                out.u32(reloc.target_section_offset);
                out.u32(kCodeLocal + reloc.target_section);
            }
        }
    }

    for (const NameRange& range : dependency_ranges) {
        // Keeps the record at three words; the reader takes the name from the second and third.
        out.u32(0);
        out.u32(range.start);
        out.u32(range.size);
    }
    for (size_t m = 0; m < context.import_symbols.size(); ++m) {
        out.u32(import_ranges[m].start);
        out.u32(import_ranges[m].size);
        // The index can be written as it is, because the dependency records above were put in
        // index order.
        out.u32(static_cast<uint32_t>(context.import_symbols[m].dependency_index));
    }
    for (size_t e = 0; e < context.dependency_events.size(); ++e) {
        out.u32(devent_ranges[e].start);
        out.u32(devent_ranges[e].size);
        out.u32(static_cast<uint32_t>(context.dependency_events[e].dependency_index));
    }
    for (const FunctionReplacement& r : context.replacements) {
        out.u32(r.func_index);
        out.u32(r.original_section_vrom);
        out.u32(r.original_vram);
        // Only the lowest flag bit reaches the file, here and for hooks, so other bits set in the
        // context are lost in a round trip.
        out.u32(r.flags & 1);
    }
    for (size_t e = 0; e < context.exported_funcs.size(); ++e) {
        out.u32(static_cast<uint32_t>(context.exported_funcs[e]));
        out.u32(export_ranges[e].start);
        out.u32(export_ranges[e].size);
    }
    for (const Callback& c : context.callbacks) {
        out.u32(static_cast<uint32_t>(c.dependency_event_index));
        out.u32(static_cast<uint32_t>(c.function_index));
    }
    for (const NameRange& range : event_ranges) {
        out.u32(range.start);
        out.u32(range.size);
    }
    // Hooks are the last table. Anything written after them would make the reader refuse the file
    // for its extra bytes.
    for (const FunctionHook& h : context.hooks) {
        out.u32(h.func_index);
        out.u32(h.original_section_vrom);
        out.u32(h.original_vram);
        out.u32(h.flags & 1);
    }
    return out.take();
}

}  // namespace N64Vuderu
