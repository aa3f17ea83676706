// The compiler context's adders and the mod symbol file: a table of hand-built
// files with their results and messages, the mended faults, a writer-reader round
// trip, and truncations and bit flips that must never crash.

#include "modcompiler/decode/mod_symbols.h"

#include "tests/modcompiler/symbol_file_builder.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

using N64Vuderu::Context;
using N64Vuderu::ModSymbolsResult;
using cvtest::SymFile;
using cvtest::SymSection;

// Maps a game section's ROM address to its index. The mods built below name game sections by
// address, so 0x2340 in a relocation or hook has to come back as section 7. The indices leave a
// gap on purpose of the lookup: a reader that returned a position in the map would give 1 where 7
// is expected.
const N64Vuderu::SectionsByVrom kGameSections = {{0x1000, 0}, {0x2340, 7}};

// Serialises the described file and reads it, returning the reader's result and leaving whatever
// it wrote to stdout in printed. The default image is 0x100 zero bytes, which is enough for the
// functions of valid_file, whose last byte sits at 0x3F. With the default null why, the reader is
// asked for no separate reason.
ModSymbolsResult parse(const SymFile& file, Context& context, std::string& printed,
                       const std::vector<uint8_t>& image = std::vector<uint8_t>(0x100), std::string* why = nullptr) {
    const std::vector<uint8_t> bytes = file.bytes();
    // Capture has to start before the reader runs and end right after it, because googletest
    // allows one stdout capture at a time and a caller may start its own later.
    testing::internal::CaptureStdout();
    const ModSymbolsResult result = N64Vuderu::parse_mod_symbols(bytes, image, kGameSections, context, why);
    printed = testing::internal::GetCapturedStdout();
    return result;
}

// Tells whether a context looks freshly constructed, which is what a refused file must leave
// behind. The flag at the end counts as reset when it is true, since that is its value in a new
// Context. The lookups by name and trace_mode are not examined here, so tests that care about them
// check them separately.
bool is_reset(const Context& c) {
    return c.sections.empty() && c.functions.empty() && c.dependencies.empty() && c.import_symbols.empty() &&
           c.exported_funcs.empty() && c.replacements.empty() && c.hooks.empty() && c.event_symbols.empty() &&
           c.functions_by_vram.empty() && c.skip_reference_offset_check;
}

TEST(Context, FreshContextAndAdders) {
    Context c;
    EXPECT_TRUE(c.skip_reference_offset_check);
    EXPECT_FALSE(c.all_reference_sections_relocatable || c.lookup_all_calls || c.trace_mode);
    EXPECT_TRUE(is_reset(c));
    EXPECT_EQ(c.functions_by_vram.max_load_factor(), 1.0f);

    // The dependency is put in the list directly, so the two per-dependency lookups have to be
    // sized by hand to match it before an event or import is added for index 0.
    c.dependencies = {"dep"};
    c.dependency_events_by_name.resize(1);
    c.dependency_imports_by_name.resize(1);
    // Both start at 99 so that the zeros expected below prove the adder wrote the index. Adding
    // the same event to the same dependency twice succeeds and hands back the existing index, so
    // the list stays at one entry.
    size_t first = 99, second = 99;
    EXPECT_TRUE(c.add_dependency_event("ev", 0, first));
    EXPECT_TRUE(c.add_dependency_event("ev", 0, second));
    EXPECT_EQ(first, 0u);
    EXPECT_EQ(second, 0u);
    EXPECT_EQ(c.dependency_events.size(), 1u);
    // Dependency 1 does not exist, as the list holds just index 0. The adder must then return
    // false, leave the caller's index at 77 and add nothing.
    size_t untouched = 77;
    EXPECT_FALSE(c.add_dependency_event("other", 1, untouched));
    EXPECT_EQ(untouched, 77u);
    EXPECT_EQ(c.dependency_events.size(), 1u);

    // Imports are not merged as dependency events are: the same name twice gives two symbols, and
    // the lookup by name points at the later one, index 1. The first symbol stays reachable by its
    // index.
    c.add_import_symbol("f", 0);
    c.add_import_symbol("f", 0);
    EXPECT_EQ(c.import_symbols.size(), 2u);
    EXPECT_EQ(c.dependency_imports_by_name[0]["f"], 1u);
    EXPECT_EQ(c.import_symbols[1].base.section_index, N64Vuderu::SectionImport);

    // Event symbols behave like imports here: two entries, with the name resolving to the newer.
    // They are found through the shared reference symbol lookup, so the section index is what
    // marks the result as an event.
    c.add_event_symbol("e");
    c.add_event_symbol("e");
    EXPECT_EQ(c.event_symbols.size(), 2u);
    EXPECT_EQ(c.reference_symbols_by_name["e"].symbol_index, 1u);
    EXPECT_EQ(c.reference_symbols_by_name["e"].section_index, N64Vuderu::SectionEvent);

    // Assigning a new Context is enough to empty a used one and to bring its flag back to true.
    c = Context{};
    EXPECT_TRUE(is_reset(c));
}

// One section of three functions; tests change what they need.
SymFile valid_file() {
    SymFile f;
    // Records name their strings by start and size, with no terminator: depA is at 0, impA at 4,
    // evA at 8, expA at 11, provA at 15, and xxx is filler from 20. Changing this string moves
    // those ranges, so a test that replaces it must also replace the records that point into it.
    f.strings = "depAimpAevAexpAprovAxxx";  // 23 bytes, padded to 24
    SymSection s;
    // Where the section's contents begin in the image. A function's image offset is this plus its
    // own offset, so the one at 8 lies at 0x18.
    s.file_offset = 0x10;
    s.vram = 0x80400000;
    // The contents end at 0x10 + 0x40 = 0x50 in the image. This size, without the bss, also bounds
    // 32-bit relocations: offset 0x3C is the last word that fits, 0x40 is past the end and 0x3A is
    // not aligned.
    s.size = 0x40;
    s.bss_size = 0x10;
    // Pairs of offset within the section and size in bytes, both multiples of 4. The last function
    // ends at 0x30, which leaves 0x10 bytes of contents that belong to no function; the 32-bit
    // relocation below sits there.
    s.functions = {{0, 8}, {8, 8}, {0x10, 0x20}};
    // Fields are offset, type, target and section code. A code of 0x80000000 plus n means this
    // mod's section n, 0xFFFFFFFE an import and 0xFFFFFFFD an event, and for those two the target
    // is an index into the list. Other codes, such as 0x2340, are ROM addresses looked up among
    // the game's sections, with the target as the offset there. Type 2 is the 32-bit relocation.
    s.relocs = {{0x0, 5, 0x30, 0x80000000}, {0x4, 6, 0x30, 0x80000000}, {0x8, 4, 0, 0xFFFFFFFE},
                {0xC, 4, 0x120, 0x2340}, {0x10, 4, 0, 0xFFFFFFFD}, {0x30, 2, 0x4, 0x80000000}};
    f.sections = {s};
    // The name's start and size are the second and third fields here, but the first two in
    // imports, dependency events and events.
    f.dependencies = {{0, 0, 4}};
    // The third field is the index of the dependency record that the import belongs to; dependency
    // events use theirs the same way.
    f.imports = {{4, 4, 0}};
    f.dependency_events = {{8, 3, 0}};
    // Starts with the function's index, then the game section's ROM address and the address in the
    // original code. Hooks use the same layout, with their flags last.
    f.replacements = {{1, 0x1000, 0x80001234, 0}};
    // Function index first, then the name's start and size: function 2 is exported as the four
    // bytes at 11, expA.
    f.exports = {{2, 11, 4}};
    // The dependency event's index comes first and the function's second. Both are 0 here, so a
    // mix-up shows only in tests that use other values.
    f.callbacks = {{0, 0}};
    f.events = {{15, 5}};
    f.hooks = {{0, 0x2340, 0x80005678, 1}};
    return f;
}

TEST(ModSymbols, ValidFileFillsTheContext) {
    Context c;
    std::string printed;
    // Exactly the 0x50 bytes that the section reaches, with byte i holding the value i, so a
    // copied byte tells which offset it came from.
    std::vector<uint8_t> image(0x50);
    for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i);
    ASSERT_EQ(parse(valid_file(), c, printed, image), ModSymbolsResult::Good) << printed;
    ASSERT_EQ(c.sections.size(), 1u);
    EXPECT_EQ(c.sections[0].name, "mod_section_0");
    EXPECT_TRUE(c.sections[0].relocatable);
    ASSERT_EQ(c.functions.size(), 3u);
    EXPECT_EQ(c.functions[1].vram, 0x80400008u);
    // Section file offset 0x10 plus function offset 8.
    EXPECT_EQ(c.functions[1].rom, 0x18u);
    ASSERT_EQ(c.functions[1].words.size(), 2u);
    // Reading the words through a byte pointer makes the check independent of the host's byte
    // order. The first byte of function 1 must be the image byte at 0x18, whose value is 0x18.
    const uint8_t* w = reinterpret_cast<const uint8_t*>(c.functions[1].words.data());
    EXPECT_EQ(w[0], 0x18);  // the image's byte order is kept
    EXPECT_EQ(c.functions[2].name, "expA");
    EXPECT_EQ(c.functions_by_vram.at(0x80400010).front(), 2u);
    // Relocations keep the file's order, so these indices match the list in valid_file. Imports,
    // events and game sections count as reference symbols; a relocation to the mod's own section
    // does not, and its address is the section's vram plus the offset.
    const auto& r = c.sections[0].relocs;
    EXPECT_EQ(r[2].target_section, N64Vuderu::SectionImport);
    EXPECT_TRUE(r[2].reference_symbol);
    EXPECT_EQ(r[3].target_section, 7);
    EXPECT_EQ(r[3].target_section_offset, 0x120u);
    EXPECT_EQ(r[4].target_section, N64Vuderu::SectionEvent);
    EXPECT_FALSE(r[0].reference_symbol);
    EXPECT_EQ(r[0].address, 0x80400000u);
    EXPECT_EQ(c.import_symbols.at(0).base.name, "impA");
    EXPECT_EQ(c.dependency_events.at(0).event_name, "evA");
    EXPECT_EQ(c.event_symbols.at(0).name, "provA");
    EXPECT_EQ(c.hooks.at(0).flags, 1u);
    EXPECT_EQ(c.callbacks.at(0).function_index, 0u);
}

// Leaves the section one function, and nothing that names the others.
void only_function(SymFile& f, uint32_t offset, uint32_t size) {
    // The function left has index 0, so the callback and the hook, which both use function 0,
    // remain valid. The export names function 2 and the replacement function 1; if they stayed,
    // the file could be refused for them and not for the size or offset under test.
    f.sections[0].functions = {{offset, size}};
    f.exports.clear();
    f.replacements.clear();
}

// One change to valid_file and the outcome it must have. A refusal is checked through message if
// the reader prints a line, and otherwise through why.
struct BadCase {
    const char* name;
    std::function<void(SymFile&)> change;
    ModSymbolsResult result;
    // Includes the final newline, because the reason handed back is compared as that same line
    // without it.
    const char* message;  // a line the reader prints, or "" for none
    // Size of the zero-filled image. It matters for function bounds: with file offset 0x10,
    // function offset 4 and size 8, the end is 0x1C, so 0x1B bytes are refused and 0x1C are
    // accepted. It comes before why, so a row that sets why has to write it out too.
    size_t image_size = 0x100;
    const char* why = "";  // why a refusal that prints no line is refused
};

TEST(ModSymbols, CasesAndMessages) {
    using R = ModSymbolsResult;
    // Many rows sit in pairs on both sides of a limit: a name at 20 of size 4 ends at 24 and
    // passes, size 5 does not. Others would pass if sums wrapped in 32 bits, as a name start of
    // 0xFFFFFFFF plus 2 would become 1. Counts are checked against the remaining bytes before
    // records are read: 0xFFFFFFFF sections of 28 bytes need 120259084260, and as many
    // replacements of 16 bytes need 68719476720.
    const BadCase cases[] = {
        {"all counts zero", [](SymFile& f) { f = SymFile{}; }, R::Good, ""},
        {"version 2", [](SymFile& f) { f.version = 2; }, R::UnknownSymbolFileVersion, "", 0x100,
         "The symbol file is of version 2; version 1 is read"},
        {"bad magic", [](SymFile& f) { f.magic = "N64RSYMX"; }, R::NotASymbolFile, "", 0x100,
         "The symbol file does not begin with \"N64RSYMS\""},
        {"string size 6", [](SymFile& f) { f = SymFile{}; f.count_override[9] = 6; f.trailing = std::string(8, 'a'); },
         R::CorruptSymbolFile, "String data size of 6 is not a multiple of 4\n"},
        {"one byte after the hooks", [](SymFile& f) { f.trailing = "x"; }, R::CorruptSymbolFile, "", 0x100,
         "The symbol file goes on for 1 byte after its last record"},
        {"name ends at the string data's end", [](SymFile& f) { f.events = {{20, 4}}; }, R::Good, ""},
        {"name one byte past", [](SymFile& f) { f.events = {{20, 5}}; }, R::CorruptSymbolFile,
         "Event 0 has a name start of 20 and size of 5, which extend beyond the string data's total size of 24\n"},
        {"dependency name past", [](SymFile& f) { f.dependencies = {{0, 0xFFFFFFFF, 2}}; }, R::CorruptSymbolFile,
         "Dependency 0 has a name start of 4294967295 and size of 2, which extend beyond the string data's total "
         "size of 24\n"},
        {"local section 3 of 3",
         [](SymFile& f) {
             // Three sections have indices 0 to 2, so code 0x80000003 is the first one out of
             // range.
             f.sections.resize(3);
             f.sections[0].relocs[0][3] = 0x80000003;
         },
         R::CorruptSymbolFile, "Reloc 0 in section 0 references local section 3, but only 3 exist\n"},
        {"local section 2 of 3",
         [](SymFile& f) {
             // The added sections are empty, yet the last of them is a valid relocation target.
             f.sections.resize(3);
             f.sections[0].relocs[0][3] = 0x80000002;
         },
         R::Good, ""},
        {"code 0xFFFFFFFF", [](SymFile& f) { f.sections[0].relocs[0][3] = 0xFFFFFFFF; }, R::CorruptSymbolFile,
         "Reloc 0 in section 0 references local section 65535, but only 1 exist\n"},
        {"unknown game section", [](SymFile& f) { f.sections[0].relocs[3][3] = 0x12345678; }, R::CorruptSymbolFile,
         "Reloc 3 in section 0 has a target section vrom (12345678) that doesn't match any original section\n"},
        {"exported twice", [](SymFile& f) { f.strings = "abxx"; f.exports = {{0, 0, 1}, {0, 1, 1}}; f.dependencies = {{0, 0, 1}}; f.imports = {{0, 1, 0}}; f.dependency_events = {{0, 1, 0}}; f.events = {{0, 1}}; },
         R::CorruptSymbolFile, "Function 0 is exported twice (a and b)\n"},
        {"one name exported for two functions", [](SymFile& f) { f.strings = "abxx"; f.exports = {{0, 0, 1}, {2, 0, 1}}; f.dependencies = {{0, 0, 1}}; f.imports = {{0, 1, 0}}; f.dependency_events = {{0, 1, 0}}; f.events = {{0, 1}}; },
         R::CorruptSymbolFile, "Functions 0 and 2 are both exported as a\n"},
        {"two names exported for two functions", [](SymFile& f) { f.strings = "abxx"; f.exports = {{0, 0, 1}, {2, 1, 1}}; f.dependencies = {{0, 0, 1}}; f.imports = {{0, 1, 0}}; f.dependency_events = {{0, 1, 0}}; f.events = {{0, 1}}; },
         R::Good, ""},
        {"export of a missing function", [](SymFile& f) { f.exports = {{3, 0, 1}}; }, R::CorruptSymbolFile,
         "Export 0 has a function index of 3, but the symbol file only has 3 functions\n"},
        {"fixed without global", [](SymFile& f) { f.sections[0].flags = 1; }, R::CorruptSymbolFile,
         "Fixed address sections that aren't globally loaded aren't currently supported\n"},
        {"global without fixed", [](SymFile& f) { f.sections[0].flags = 2; }, R::CorruptSymbolFile,
         "A globally loaded section must have a fixed address\n"},
        {"function offset unaligned", [](SymFile& f) { f.sections[0].functions[1][0] = 6; }, R::CorruptSymbolFile,
         "Function 1 in section 0 file offset is not a multiple of 4\n"},
        {"function size unaligned", [](SymFile& f) { f.sections[0].functions[2][1] = 6; }, R::CorruptSymbolFile,
         "Function 2 in section 0 size is not a multiple of 4\n"},
        {"import of a missing dependency", [](SymFile& f) { f.imports = {{4, 4, 1}}; }, R::CorruptSymbolFile,
         "Import 0 belongs to dependency 1, but only 1 dependencies were specified\n"},
        {"callback on a missing event", [](SymFile& f) { f.callbacks = {{1, 0}}; }, R::CorruptSymbolFile,
         "Callback 0 is connected to dependency event 1, but only 1 dependency events were specified\n"},
        {"callback of a missing function", [](SymFile& f) { f.callbacks = {{0, 3}}; }, R::CorruptSymbolFile,
         "Callback 0 uses function 3, but only 3 functions were specified\n"},
        {"functions do not fit",
         [](SymFile& f) {
             f = SymFile{};
             f.sections = {SymSection{}};
             f.sections[0].functions = {{0, 4}};
             f.trailing.clear();
             f.sections[0].relocs.clear();
         },
         R::Good, ""},
        {"function past the image", [](SymFile& f) { only_function(f, 4, 8); }, R::FunctionOutOfBounds,
         "", 0x1B, "Function 0's 0x8 bytes at offset 0x14 run past the end of the binary (0x1B bytes)"},
        {"function at the image's end", [](SymFile& f) { only_function(f, 4, 8); }, R::Good, "", 0x1C},

        // Mended faults.
        {"0xFFFFFFFF sections in 52 bytes", [](SymFile& f) { f = SymFile{}; f.count_override[0] = 0xFFFFFFFF; },
         R::CorruptSymbolFile, "Symbol file counts need 120259084260 bytes of records, but only 0 bytes remain\n"},
        {"0xFFFFFFFF replacements in 52 bytes", [](SymFile& f) { f = SymFile{}; f.count_override[4] = 0xFFFFFFFF; },
         R::CorruptSymbolFile, "Symbol file counts need 68719476720 bytes of records, but only 0 bytes remain\n"},
        {"function of 0xFFFFFFFC bytes", [](SymFile& f) { only_function(f, 0, 0xFFFFFFFC); },
         R::FunctionOutOfBounds, "", 0x100,
         "Function 0's 0xFFFFFFFC bytes at offset 0x10 run past the end of the binary (0x100 bytes)"},
        {"function offset wraps the image offset",
         [](SymFile& f) {
             // 0xFFFFFFF0 + 0x20 is 0x100000010. Cut to 32 bits it would be 0x10, and 8 bytes
             // there fit in the image, so the bounds check has to add in 64 bits.
             f.sections[0].file_offset = 0xFFFFFFF0;
             only_function(f, 0x20, 8);
         },
         R::FunctionOutOfBounds, "", 0x100,
         "Function 0's 0x8 bytes at offset 0x100000010 run past the end of the binary (0x100 bytes)"},
        {"import relocation past the imports", [](SymFile& f) { f.sections[0].relocs[2][2] = 1; },
         R::CorruptSymbolFile, "Reloc 2 in section 0 references import 1, but only 1 exist\n"},
        {"event relocation past the events", [](SymFile& f) { f.sections[0].relocs[4][2] = 5; },
         R::CorruptSymbolFile, "Reloc 4 in section 0 references event 5, but only 1 exist\n"},
        {"replacement of a missing function", [](SymFile& f) { f.replacements[0][0] = 3; }, R::CorruptSymbolFile,
         "Replacement 0 has a function index of 3, but the symbol file only has 3 functions\n"},
        {"hook of a missing function", [](SymFile& f) { f.hooks[0][0] = 3; }, R::CorruptSymbolFile,
         "Hook 0 has a function index of 3, but the symbol file only has 3 functions\n"},
        {"32-bit relocation past the contents", [](SymFile& f) { f.sections[0].relocs[5][0] = 0x40; },
         R::CorruptSymbolFile,
         "Reloc 5 in section 0 is a 32-bit relocation at offset 0x40, which is not an aligned word of the section's "
         "64 bytes\n"},
        {"32-bit relocation unaligned", [](SymFile& f) { f.sections[0].relocs[5][0] = 0x3A; }, R::CorruptSymbolFile,
         "Reloc 5 in section 0 is a 32-bit relocation at offset 0x3A, which is not an aligned word of the section's "
         "64 bytes\n"},
        {"32-bit relocation on the last word", [](SymFile& f) { f.sections[0].relocs[5][0] = 0x3C; }, R::Good, ""},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each row, so that one row's change cannot carry over into the next.
        SymFile f = valid_file();
        c.change(f);
        Context context;
        // Set away from its default so that the check at the end of the loop shows the context was
        // replaced, on success as well as on refusal.
        context.trace_mode = true;  // overwritten either way
        std::string printed;
        // A leftover text makes sure that success empties the string and that a refusal replaces
        // it.
        std::string why = "not cleared";
        const ModSymbolsResult result = parse(f, context, printed, std::vector<uint8_t>(c.image_size), &why);
        EXPECT_EQ(result, c.result);
        if (*c.message) {
            // A substring search, so other output around the line is tolerated here; the
            // comparison with why below is exact.
            EXPECT_NE(printed.find(c.message), std::string::npos) << printed;
        }
        // Why it is refused, for the player: the line printed, or a line of its own.
        if (result == ModSymbolsResult::Good) {
            EXPECT_EQ(why, "");
        } else if (*c.message) {
            EXPECT_EQ(why + "\n", c.message);
        } else {
            EXPECT_EQ(why, c.why);
            // A reason without a message of its own must reach the caller through why alone, with
            // nothing on stdout.
            EXPECT_EQ(printed, "");
        }
        if (result != ModSymbolsResult::Good) {
            // Several refusals, such as a bad hook or export index, concern records that refer to
            // functions, so whatever was filled in before must be gone again.
            EXPECT_TRUE(is_reset(context));
        }
        EXPECT_FALSE(context.trace_mode);
    }
}

TEST(ModSymbols, TwelveByteFileIsCorrupt) {
    Context c;
    std::vector<uint8_t> bytes = SymFile{}.bytes();
    // Keeps the 8-byte magic and the 4-byte version and drops the counts. The header is then valid
    // and the reader has to stop at the counts, which take 40 more bytes to reach 52.
    bytes.resize(12);
    std::vector<uint8_t> image;
    std::string why;
    EXPECT_EQ(N64Vuderu::parse_mod_symbols(bytes, image, kGameSections, c, &why),
              ModSymbolsResult::CorruptSymbolFile);
    EXPECT_EQ(why, "The symbol file ends inside its counts (it has 12 bytes; the header and the counts take 52)");
    // Byte 8 is the low byte of the little-endian version, right after the magic. The version is
    // judged before the counts, so the same short file is now reported as an unknown version and
    // not as corrupt.
    bytes[8] = 2;
    EXPECT_EQ(N64Vuderu::parse_mod_symbols(bytes, image, kGameSections, c),
              ModSymbolsResult::UnknownSymbolFileVersion);
    // One byte short of the header, so even the version cannot be read and the file does not count
    // as a symbol file.
    bytes.resize(11);
    EXPECT_EQ(N64Vuderu::parse_mod_symbols(bytes, image, kGameSections, c, &why), ModSymbolsResult::NotASymbolFile);
    EXPECT_EQ(why, "The symbol file has 11 bytes, fewer than its 12-byte header");
}

TEST(ModSymbols, RepeatedDependencyAndEventIndicesStayInTheirLists) {
    SymFile f = valid_file();
    // aaaa is at 0, bbbb at 4, and ev at both 8 and 10. The two copies of ev make sure that
    // repeated events are matched by their text and not by where the text lies.
    f.strings = "aaaabbbbevev";
    // Repeated names share one entry, so records 0, 1 and 2 become dependencies 0, 1 and 0.
    // Indices in later records count file records and have to be translated: used as it stands,
    // index 2 would run past the two entries kept.
    f.dependencies = {{0, 0, 4}, {0, 4, 4}, {0, 0, 4}};  // a, b, a again
    f.imports = {{0, 4, 2}};                              // imports from the third record: a
    // Records 0 and 1 both become event 0, and record 2 becomes event 1, owned by dependency 0.
    f.dependency_events = {{8, 2, 1}, {10, 2, 1}, {8, 2, 2}};  // ev of b twice, ev of a
    // These name event records 1 and 2, which must end up as events 0 and 1.
    f.callbacks = {{1, 0}, {2, 1}};
    // The strings are now 12 bytes long, so the export's name at 11 to 15 and the event's at 15 to
    // 20 would be out of range; the export is dropped and the event renamed.
    f.exports = {};
    f.events = {{0, 1}};
    Context c;
    std::string printed;
    ASSERT_EQ(parse(f, c, printed), ModSymbolsResult::Good) << printed;
    EXPECT_EQ(c.dependencies, (std::vector<std::string>{"aaaa", "bbbb"}));
    EXPECT_EQ(c.import_symbols.at(0).dependency_index, 0u);
    ASSERT_EQ(c.dependency_events.size(), 2u);
    EXPECT_EQ(c.dependency_events[1].dependency_index, 0u);
    EXPECT_EQ(c.callbacks.at(0).dependency_event_index, 0u);  // the repeated ev of b
    EXPECT_EQ(c.callbacks.at(1).dependency_event_index, 1u);
}

TEST(ModSymbols, WriterAndReaderRoundTrip) {
    Context c;
    std::string printed;
    std::vector<uint8_t> image(0x50, 0xAB);
    ASSERT_EQ(parse(valid_file(), c, printed, image), ModSymbolsResult::Good);
    // The reader leaves section_functions empty; the writer needs them, as a producer fills them.
    c.section_functions = {{0, 1, 2}};
    // The context holds the game section as index 7, while the file stores its ROM address. The
    // writer needs an entry at index 7 to turn it back into 0x2340, hence at least 8 entries.
    c.reference_sections.resize(8);
    c.reference_sections[7].rom_addr = 0x2340;
    c.hooks[0].flags = 0xF1;  // bits above bit 0 are dropped by the writer
    const std::vector<uint8_t> written = N64Vuderu::write_mod_symbols(c);
    // An empty result is how the writer reports a refusal, so it has to be ruled out before
    // reading the bytes back.
    ASSERT_FALSE(written.empty());
    Context back;
    testing::internal::CaptureStdout();
    // The streamed part runs only if the assertion fails, and then it ends the capture and shows
    // the reader's output. On success it is skipped, so the separate call after it has to end the
    // capture.
    ASSERT_EQ(N64Vuderu::parse_mod_symbols(written, image, kGameSections, back), ModSymbolsResult::Good)
        << testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(back.hooks.at(0).flags, 1u);
    ASSERT_EQ(back.functions.size(), c.functions.size());
    for (size_t i = 0; i < c.functions.size(); ++i) {
        EXPECT_EQ(back.functions[i].vram, c.functions[i].vram);
        EXPECT_EQ(back.functions[i].words, c.functions[i].words);
        EXPECT_EQ(back.functions[i].name, c.functions[i].name);
    }
    // The sizes are asserted first because the loop indexes both lists. Comparing by position also
    // requires the writer to keep the order of the relocations.
    ASSERT_EQ(back.sections.at(0).relocs.size(), c.sections[0].relocs.size());
    for (size_t k = 0; k < c.sections[0].relocs.size(); ++k) {
        const auto& a = c.sections[0].relocs[k];
        const auto& b = back.sections[0].relocs[k];
        EXPECT_EQ(a.address, b.address);
        EXPECT_EQ(a.type, b.type);
        EXPECT_EQ(a.target_section, b.target_section);
        EXPECT_EQ(a.target_section_offset, b.target_section_offset);
        EXPECT_EQ(a.symbol_index, b.symbol_index);
        EXPECT_EQ(a.reference_symbol, b.reference_symbol);
    }
    EXPECT_EQ(back.dependencies, c.dependencies);
    EXPECT_EQ(back.import_symbols.at(0).base.name, "impA");
    EXPECT_EQ(back.event_symbols.at(0).name, "provA");
    EXPECT_EQ(back.replacements.at(0).original_vram, 0x80001234u);
    // The writer refuses what the file cannot hold.
    c.sections[0].relocs[0].target_section = N64Vuderu::SectionAbsolute;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(N64Vuderu::write_mod_symbols(c).empty());
    EXPECT_NE(testing::internal::GetCapturedStdout().find("references an absolute symbol"), std::string::npos);
}

// Every truncation and many bit flips of a valid file: the reader returns, the
// context is whole or reset. Run under the address sanitizer build as well.
TEST(ModSymbols, TruncationsAndBitFlipsNeverCrash) {
    const std::vector<uint8_t> valid = valid_file().bytes();
    // Exactly as long as the section reaches, so a flip that raises a function's offset or size
    // can push it past the end.
    const std::vector<uint8_t> image(0x50);
    // A fixed seed makes the flips repeat from run to run, so a failure can be reproduced.
    std::mt19937 rng(51102);
    // One capture spans both loops, as the reader may print a line for each file it refuses. It
    // has to be ended before the test does.
    testing::internal::CaptureStdout();
    size_t good = 0;
    // Runs from the empty file up to and including the full length, which is why one success is
    // expected at the end.
    for (size_t len = 0; len <= valid.size(); ++len) {
        Context c;
        std::vector<uint8_t> cut(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(len));
        if (N64Vuderu::parse_mod_symbols(cut, image, kGameSections, c) == ModSymbolsResult::Good) ++good;
    }
    for (int i = 0; i < 20000; ++i) {
        std::vector<uint8_t> bent = valid;
        // One to three flips. Two can hit the same bit and cancel out, and a flip in a name or
        // address can leave a readable file, so success is allowed here and its result is checked
        // instead.
        const int flips = 1 + static_cast<int>(rng() % 3);
        for (int k = 0; k < flips; ++k) bent[rng() % bent.size()] ^= static_cast<uint8_t>(1u << (rng() % 8));
        Context c;
        const ModSymbolsResult r = N64Vuderu::parse_mod_symbols(bent, image, kGameSections, c);
        if (r != ModSymbolsResult::Good) {
            EXPECT_TRUE(is_reset(c));
            continue;
        }
        // The sum is made in 64 bits so that an offset near the 32-bit limit cannot wrap and look
        // as if it were inside the image.
        for (const auto& f : c.functions) EXPECT_LE(uint64_t(f.rom) + f.words.size() * 4, image.size());
        for (const auto& s : c.sections)
            for (const auto& reloc : s.relocs)
                if (!reloc.reference_symbol) {
                    // For a relocation into the mod itself the target is an index into its own
                    // sections. Reference relocations hold a game section's index or the import or
                    // event marker, so this bound does not apply to them.
                    EXPECT_LT(reloc.target_section, c.sections.size());
                }
    }
    testing::internal::GetCapturedStdout();
    // A shorter cut must be refused at every length, even where it ends exactly between two
    // records, because the counts in the header still promise the rest.
    EXPECT_EQ(good, 1u);  // only the whole file reads
}

}  // namespace
