// The packer end to end: C compiled and linked with the MIPS toolchain, packed,
// read back with parse_mod_symbols, and analysed; gcc's switches at -O2 and -Os
// against the tables objdump shows; the packer's refusals; and the mod that the
// build's cv_add_mod made.

#include "modcompiler/decode/analysis.h"
#include "modcompiler/decode/mod_symbols.h"
#include "modcompiler/pack/elf_reader.h"
#include "modcompiler/pack/mod_description.h"
#include "modcompiler/pack/packer.h"

#include "tests/support/mips_toolchain.h"
#include "tests/support/mod_package.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace N64Vuderu;

// All three are required up front, because the tests compile and link a mod and then take their
// expected words from objdump.
bool toolchain_present() {
    return cvtest::find_tool("mips-linux-gnu-gcc") && cvtest::find_tool("mips-linux-gnu-ld") &&
           cvtest::find_tool("mips-linux-gnu-objdump");
}

// This is a macro because GTEST_SKIP returns from the function it stands in; inside a helper it
// would leave only the helper and the test would run on.
#define CV_NEED_TOOLCHAIN()                                                                                   \
    if (!toolchain_present())                                                                                 \
    GTEST_SKIP() << "the MIPS cross toolchain (mips-linux-gnu-gcc, -ld, -objdump) is not installed; "         \
                    "tools/setup.sh --all installs it"

// What one build leaves behind. elf is a path inside dir, and objdump reads that file after the
// build, so the directory is kept together with the path.
struct BuiltMod {
    cvtest::TempDir dir;
    std::filesystem::path elf;
    pack::ModDescription description;
    pack::PackedMod packed;
};

// Compiles, links and packs one C file; false with the reason in `error`.
bool build_mod(const std::string& source, const std::string& description, const std::vector<std::string>& flags,
               BuiltMod& mod, std::string& error) {
    // The steps stop at the first failure, so error holds the message of the step that failed. The
    // description is parsed before compiling because pack_object needs it.
    cvtest::write_file(mod.dir / "mod.c", source);
    if (!pack::parse_mod_description(description, mod.description, error)) return false;
    if (!cvtest::compile_mips_c(mod.dir / "mod.c", mod.dir / "mod.o", flags, error)) return false;
    mod.elf = mod.dir / "mod.elf";
    return cvtest::pack_object(mod.dir / "mod.o", mod.description, mod.elf, mod.packed, error);
}

// Function words keep the image's big-endian byte order, so each is swapped before decoding. Word
// i lies at vram + 4 * i: the third word of a function at 0x80001000 is decoded as 0x80001008.
std::vector<Instruction> decode(const Function& function) {
    std::vector<Instruction> out;
    for (size_t i = 0; i < function.words.size(); ++i)
        out.emplace_back(__builtin_bswap32(function.words[i]), function.vram + 4 * static_cast<uint32_t>(i));
    return out;
}

// Each part is there for a check below: pick's six neighbouring cases make a jump table, counter
// has no initialiser and so takes .bss, and the three extern functions become an import, an event
// and a game call.
const char* kModSource = R"(
extern int dep_add(int a, int b);
extern void mod_event(int v);
extern void game_routine(int x);
int counter;
float gain = 1.5f;
int pick(int k, int v) {
    switch (k) {
    case 0: return v + 1;
    case 1: return v * 3;
    case 2: return v - 7;
    case 3: return v << 2;
    case 4: return dep_add(v, 9);
    case 5: return v ^ 0x55;
    default: return -1;
    }
}
float mix(float a, int n) {
    float acc = 0;
    for (int i = 0; i < n; ++i) acc += a * gain + (float)i;
    counter += n;
    mod_event(n);
    game_routine(n);
    return acc;
}
void on_event(void) { counter = 0; }
)";

// The three extern names in the source are each declared here in a different role. on_event is
// both a callback and a replacement, and section_rom is given once as the number 4096 and
// elsewhere as the string "0x1000", so both spellings are read.
const char* kModDescription = R"({
  "exports": ["pick", "mix"],
  "imports": {"other.mod": ["dep_add"]},
  "events": ["mod_event"],
  "callbacks": [{"dependency": "other.mod", "event": "reset", "function": "on_event"}],
  "calls": [{"name": "game_routine", "section_rom": "0x1000", "section_vram": "0x80010000", "vram": "0x80012340"}],
  "replacements": [{"function": "on_event", "section_rom": "0x1000", "vram": "0x80010400"}],
  "hooks": [{"function": "mix", "section_rom": 4096, "vram": "0x80010800", "at_return": true}]
})";

// Maps the game section at ROM address 0x1000 to index 5, the target_section expected of the game
// call's relocation.
const SectionsByVrom kGame = {{0x1000, 5}};

// Compares what parse_mod_symbols reads with the context the packer held, then checks the
// relocations against the linked image and the jump table against objdump.
TEST(Pack, EndToEndSwitchLoopFloatAndImports) {
    CV_NEED_TOOLCHAIN();
    BuiltMod mod;
    std::string error;
    ASSERT_TRUE(build_mod(kModSource, kModDescription, {}, mod, error)) << error;

    Context context;
    // The parser's output is captured so that it is shown only when the result is not Good.
    testing::internal::CaptureStdout();
    const ModSymbolsResult result = parse_mod_symbols(mod.packed.symbols, mod.packed.image, kGame, context);
    const std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_EQ(result, ModSymbolsResult::Good) << printed;
    context.rom = mod.packed.image;  // as the loader does

    // The packer's context and the one read back agree.
    const Context& packed = mod.packed.context;
    // pick, mix and on_event. The sizes are asserted before the loop because it indexes both
    // lists.
    ASSERT_EQ(context.functions.size(), 3u);
    ASSERT_EQ(context.functions.size(), packed.functions.size());
    for (size_t i = 0; i < packed.functions.size(); ++i) {
        EXPECT_EQ(context.functions[i].vram, packed.functions[i].vram);
        EXPECT_EQ(context.functions[i].words, packed.functions[i].words);
        EXPECT_EQ(context.functions[i].name, packed.functions[i].name);
    }
    ASSERT_EQ(context.sections.size(), 1u);
    EXPECT_EQ(context.sections[0].size, packed.sections[0].size);
    EXPECT_EQ(context.sections[0].bss_size, packed.sections[0].bss_size);
    EXPECT_GE(context.sections[0].bss_size, 4u);  // counter
    // Relocations are compared index by index, so their order must survive the round trip as well
    // as their contents.
    ASSERT_EQ(context.sections[0].relocs.size(), packed.sections[0].relocs.size());
    for (size_t k = 0; k < packed.sections[0].relocs.size(); ++k) {
        const Reloc& a = context.sections[0].relocs[k];
        const Reloc& b = packed.sections[0].relocs[k];
        EXPECT_EQ(a.address, b.address);
        EXPECT_EQ(a.type, b.type);
        EXPECT_EQ(a.target_section_offset, b.target_section_offset);
        EXPECT_EQ(a.symbol_index, b.symbol_index);
        EXPECT_EQ(a.reference_symbol, b.reference_symbol);
    }
    EXPECT_EQ(context.dependencies, std::vector<std::string>{"other.mod"});
    ASSERT_EQ(context.import_symbols.size(), 1u);
    EXPECT_EQ(context.import_symbols[0].base.name, "dep_add");
    ASSERT_EQ(context.event_symbols.size(), 1u);
    EXPECT_EQ(context.dependency_events.at(0).event_name, "reset");
    ASSERT_EQ(context.callbacks.size(), 1u);
    // Both entries name on_event, so the two indices must lead to the same function.
    EXPECT_EQ(context.functions[context.callbacks[0].function_index].vram,
              context.functions[context.replacements.at(0).func_index].vram);
    EXPECT_EQ(context.hooks.at(0).flags, HookFlagAtReturn);
    EXPECT_EQ(context.hooks.at(0).original_section_vrom, 0x1000u);

    // The calls became import, event and game relocations.
    int imports = 0, events = 0, game = 0, words = 0;
    // A call is a 26-bit jump field, so the imports and events are counted by that type. pick
    // calls dep_add once and mix calls mod_event once.
    for (const Reloc& r : context.sections[0].relocs) {
        if (r.target_section == SectionImport && r.type == RelocType::R_MIPS_26) ++imports;
        if (r.target_section == SectionEvent && r.type == RelocType::R_MIPS_26) ++events;
        if (r.reference_symbol && r.target_section == 5) {
            ++game;
            // The offset is counted from the game section's start: 0x80012340 - 0x80010000 =
            // 0x2340.
            EXPECT_EQ(r.target_section_offset, 0x2340u);
        }
        if (r.type == RelocType::R_MIPS_32) ++words;
    }
    EXPECT_EQ(imports, 1);
    EXPECT_EQ(events, 1);

    // Each local relocation's target, placed at the link address, gives back the field
    // the linker wrote.
    const uint32_t vram = context.sections[0].ram_addr;
    // Relocations marked reference_symbol are skipped: the game call's offset, for one, counts
    // from section 5 and not from the mod's own section.
    for (const Reloc& r : context.sections[0].relocs) {
        if (r.reference_symbol) continue;
        SCOPED_TRACE(r.address);
        const uint32_t target = vram + r.target_section_offset;
        // The section starts at byte 0 of the image, so the distance from its link address is also
        // the index into rom. The word is then put together in big-endian order.
        const uint32_t at = r.address - vram;
        const uint32_t word = (uint32_t(context.rom[at]) << 24) | (uint32_t(context.rom[at + 1]) << 16) |
                              (uint32_t(context.rom[at + 2]) << 8) | context.rom[at + 3];
        switch (r.type) {
        // The low half is added as a signed number, so the high half is rounded up when bit 15 is
        // set. For 0x80018234 the pair is 0x8002 and 0x8234, because 0x80020000 - 0x7DCC gives the
        // address back.
        case RelocType::R_MIPS_HI16: EXPECT_EQ(word & 0xFFFF, ((target + 0x8000) >> 16) & 0xFFFF); break;
        case RelocType::R_MIPS_LO16: EXPECT_EQ(word & 0xFFFF, target & 0xFFFF); break;
        // A jump stores the word address without its top bits: 0x80001000 gives the field 0x400.
        case RelocType::R_MIPS_26: EXPECT_EQ(word & 0x03FFFFFF, (target >> 2) & 0x03FFFFFF); break;
        case RelocType::R_MIPS_32: EXPECT_EQ(word, target); break;
        default: ADD_FAILURE() << "unexpected type " << int(r.type);
        }
        // Equality is allowed, since an address may point just past the end of the mod's memory.
        EXPECT_LE(r.target_section_offset, context.sections[0].size + context.sections[0].bss_size);
    }
    EXPECT_EQ(game, 1);
    EXPECT_GE(words, 6);  // the jump table's entries

    // The analysis finds gcc's jump table with the entries objdump shows.
    const Function& pick = context.functions[context.exported_funcs.at(0)];
    // Exports keep the description's order, so index 0 is pick.
    ASSERT_EQ(pick.name, "pick");
    std::vector<JumpTable> tables;
    ASSERT_TRUE(analyze_function(context, pick, decode(pick), tables));
    ASSERT_EQ(tables.size(), 1u);
    // One entry for each of cases 0 to 5. Other values of k go to the default without an entry of
    // their own.
    ASSERT_EQ(tables[0].entries.size(), 6u);
    // The table is read from .text, so the link has to place gcc's read-only data in that section.
    const std::vector<uint32_t> shown = cvtest::objdump_section_words(mod.elf, ".text", tables[0].vram, 6, error);
    EXPECT_EQ(tables[0].entries, shown) << error;
}

// Switches gcc makes into tables at -O2 and -Os; each table's entries as objdump shows them.
TEST(Pack, GccSwitchTablesAtO2AndOs) {
    CV_NEED_TOOLCHAIN();
    // dense starts at case 10 and two's second switch at case 1, so a table's first entry need not
    // stand for the value 0.
    const char* source = R"(
int dense(int k, int v) {
    switch (k) {
    case 10: return v + 3; case 11: return v * 5; case 12: return v - 9; case 13: return v >> 1;
    case 14: return v & 7; case 15: return v | 64; case 16: return ~v; case 17: return v * v;
    default: return 0;
    }
}
int two(int a, int b) {
    int r = 0;
    switch (a) {
    case 0: r = b + 1; break; case 1: r = b * 2; break; case 2: r = b - 3; break;
    case 3: r = b ^ 4; break; case 4: r = b << 5; break; case 5: r = b >> 2; break;
    }
    switch (b) {
    case 1: r += 11; break; case 2: r -= 7; break; case 3: r *= 13; break;
    case 4: r ^= 99; break; case 5: r |= 1024; break; case 6: r &= 77; break;
    }
    return r;
}
)";
    for (const char* level : {"-O2", "-Os"}) {
        SCOPED_TRACE(level);
        BuiltMod mod;
        std::string error;
        ASSERT_TRUE(build_mod(source, R"({"exports": ["dense", "two"]})", {level}, mod, error)) << error;
        // The analysis runs here on the packer's own context, without the round trip through
        // parse_mod_symbols.
        Context& context = mod.packed.context;
        // Counts the tables over all functions. Without it, an analysis that found no table would
        // pass, as the loop below would check nothing.
        size_t total = 0;
        for (const Function& function : context.functions) {
            std::vector<JumpTable> tables;
            ASSERT_TRUE(analyze_function(context, function, decode(function), tables)) << function.name;
            for (const JumpTable& table : tables) {
                const auto shown =
                    cvtest::objdump_section_words(mod.elf, ".text", table.vram, table.entries.size(), error);
                EXPECT_EQ(table.entries, shown) << function.name << " " << error;
                // objdump was asked for as many words as the analysis found, so a table read too
                // far would still match. The range check catches that case where the extra words
                // are not addresses within the function.
                for (uint32_t entry : table.entries) {
                    EXPECT_GE(entry, function.vram);
                    EXPECT_LT(entry, function.vram + 4 * function.words.size());
                }
                ++total;
            }
        }
        EXPECT_EQ(total, 3u);  // dense, and both of two's switches
    }
}

// error is a part of the expected message, looked for anywhere in the text that build_mod returns.
struct RefusalCase {
    const char* name;
    const char* source;
    const char* description;
    const char* error;
};

// gcc folds constant offsets into an array's address, so a HI16/LO16 pair can make
// an address past the mod's memory (a cipher's loop over a buffer does): the pair is
// packed as an offset like any other, the loader moves it with the mod.
TEST(Pack, AnAddressPastTheModsMemoryFromAHighAndLowPairIsPackedAsItsOffset) {
    CV_NEED_TOOLCHAIN();
    BuiltMod mod;
    std::string error;
    // buf + 300 is 300 * 4 = 1200 bytes past the start of a 64-byte array. fill uses buf too, with
    // an index kept within 0 to 15.
    ASSERT_TRUE(build_mod("static unsigned buf[16];\n"
                          "unsigned* past(void) { return buf + 300; }\n"
                          "void fill(int i) { buf[i & 15] = i; }\n",
                          R"({"exports": ["past", "fill"]})", {}, mod, error))
        << error;
    const Section& section = mod.packed.context.sections.at(0);
    // .bss follows the section's stored bytes, so offset section.size is the start of buf. The
    // pair must carry section.size + 1200, although the mod's memory ends at section.size + 64.
    const uint32_t bss = section.size;  // buf is all of .bss
    ASSERT_EQ(section.bss_size, 64u);
    int pairs = 0;
    for (const Reloc& r : section.relocs)
        if (r.type == RelocType::R_MIPS_HI16 || r.type == RelocType::R_MIPS_LO16)
            if (r.target_section_offset == bss + 1200) ++pairs;
    EXPECT_EQ(pairs, 2);  // past's lui and addiu
}

TEST(Pack, Refusals) {
    CV_NEED_TOOLCHAIN();
    // The first two cases name functions that the object lacks. In the third the import's address
    // is needed in initialised data, as a full word, whereas the end-to-end test's call to an
    // import is accepted.
    const RefusalCase cases[] = {
        {"export of a missing function", "int f(void) { return 1; }", R"({"exports": ["g"]})",
         "an export names function g, which the object does not define"},
        {"hook of a missing function", "int f(void) { return 1; }",
         R"({"hooks": [{"function": "h", "section_rom": 1, "vram": 2}]})", "a hook names function h"},
        {"a data word pointing at an import", "extern int imp(void); int (*p)(void) = imp;",
         R"({"imports": {"d": ["imp"]}})", "a data word cannot hold the address of an import"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        BuiltMod mod;
        std::string error;
        // build_mod also fails when compiling fails, so the message is checked to show that the
        // refusal is the expected one.
        EXPECT_FALSE(build_mod(c.source, c.description, {}, mod, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(Pack, DescriptionAndElfErrors) {
    // The same description is passed to every parse. The final linker_defsyms check would show
    // names left over from the refused inputs.
    pack::ModDescription d;
    std::string error;
    EXPECT_FALSE(pack::parse_mod_description("[1]", d, error));
    EXPECT_FALSE(pack::parse_mod_description(R"({"imports": {"d": ["a b"]}})", d, error));
    EXPECT_NE(error.find("is not a C identifier"), std::string::npos) << error;
    EXPECT_FALSE(pack::parse_mod_description(R"({"imports": {"d": ["x"]}, "events": ["x"]})", d, error));
    EXPECT_NE(error.find("named twice"), std::string::npos) << error;
    // "0x1x" begins like a number but has a character left over, and is refused instead of being
    // read as 1.
    EXPECT_FALSE(pack::parse_mod_description(
        R"({"calls": [{"name": "g", "section_rom": "0x1x", "section_vram": 0, "vram": 0}]})", d, error));
    ASSERT_TRUE(pack::parse_mod_description(R"({"imports": {"d": ["x"]}, "events": ["e"],
        "calls": [{"name": "g", "section_rom": 16, "section_vram": "0x80000000", "vram": "0x80000010"}]})",
                                            d, error))
        << error;
    // The linker needs an address for each name that the object leaves undefined. The description
    // gives none for x and e, which get 0x81000000 and 0x81800000, while g keeps its own vram.
    EXPECT_EQ(pack::linker_defsyms(d),
              "--defsym=x=0x81000000\n--defsym=e=0x81800000\n--defsym=g=0x80000010\n");

    pack::PackedMod packed;
    // 64 bytes are more than an ELF32 header's 52, so the missing magic is what gets refused, not
    // the length.
    EXPECT_FALSE(pack::pack_mod(std::vector<uint8_t>(64, 0), d, packed, error));
    EXPECT_EQ(error, "not an ELF file");
    // A bare ELF32 header that passes the earlier checks: byte 4 says 32-bit, byte 5 big-endian,
    // and byte 19 is the low byte of the machine number, 8 for MIPS.
    std::vector<uint8_t> header(52, 0);
    header[0] = 0x7F, header[1] = 'E', header[2] = 'L', header[3] = 'F', header[4] = 1, header[5] = 2;
    header[19] = 8;
    // The section table's offset is the big-endian word at bytes 32 to 35, here 0x7F000000. With
    // three entries of 40 bytes, the table would need 120 bytes there, in a file of 52.
    header[32] = 0x7F;  // section headers far past the end
    header[47] = 40;
    header[49] = 3;
    EXPECT_FALSE(pack::pack_mod(header, d, packed, error));
    EXPECT_EQ(error, "bad section header table");
}

// The mod that the build made with cv_add_mod reads back.
TEST(Pack, ModBuiltByCMake) {
#ifndef CV_SAMPLE_MOD_DIR
    // CV_SAMPLE_MOD_DIR is set when the build is configured, so installing the toolchain later
    // changes nothing until the build is configured again.
    GTEST_SKIP() << "cv_add_mod built nothing: the MIPS cross toolchain was missing when the build was configured "
                    "(tools/setup.sh --all installs it)";
#else
    const std::string symbols = cvtest::read_file(std::filesystem::path(CV_SAMPLE_MOD_DIR) / "mod_syms.bin");
    const std::string image = cvtest::read_file(std::filesystem::path(CV_SAMPLE_MOD_DIR) / "mod_binary.bin");
    Context context;
    // The map of game sections is empty, and this mod must read back as Good without one.
    ASSERT_EQ(parse_mod_symbols(std::vector<uint8_t>(symbols.begin(), symbols.end()),
                                std::vector<uint8_t>(image.begin(), image.end()), {}, context),
              ModSymbolsResult::Good);
    // Asserted rather than expected, because the next line indexes the list.
    ASSERT_EQ(context.exported_funcs.size(), 1u);
    EXPECT_EQ(context.functions[context.exported_funcs[0]].name, "sample_sum");
    EXPECT_EQ(context.import_symbols.at(0).base.name, "sample_import");
#endif
}

}  // namespace
