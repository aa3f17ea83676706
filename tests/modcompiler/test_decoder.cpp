// The decoder against objdump: every table row with random fillings of its free
// fields and every slot of the primary, SPECIAL, REGIMM, COP0 and COP1 spaces,
// disassembled by mips-linux-gnu-objdump -M no-aliases; plus hand cases for the
// targets, flags and ids the translator relies on.

#include "modcompiler/decode/decoder.h"

#include "tests/support/mips_toolchain.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using N64Vuderu::InstrId;
using N64Vuderu::Instruction;

constexpr uint32_t kBase = 0x00100000;  // keeps every branch target positive and in jump region 0

// What objdump prints for an encoding that is no R4300 instruction: ".word", a raw
// coprocessor operation ("c0 0x...", "c1 0x..."), or instructions of other MIPS
// cores that binutils accepts under mips:4300 (the COP2 and COP3 forms, cfc0 and
// ctc0, jalx, wait).
bool objdump_says_invalid(const std::string& text) {
    const std::string mnemonic = text.substr(0, text.find('\t'));
    if (mnemonic == ".word" || mnemonic == "c0" || mnemonic == "c1" || mnemonic == "c2" || mnemonic == "c3" ||
        mnemonic == "wait" || mnemonic == "jalx" || mnemonic == "cfc0" || mnemonic == "ctc0")
        return true;
    return mnemonic.find("c2") != std::string::npos || mnemonic.find("c3") != std::string::npos;
}

std::vector<uint32_t> corpus() {
    std::mt19937 rng(0x4300);
    std::vector<uint32_t> words;
    for (const auto& row : N64Vuderu::instruction_rows()) {
        for (int i = 0; i < 64; ++i) words.push_back(row.match | (rng() & ~row.mask));
    }
    // Each slot bare and with 4 random fillings of everything else.
    auto slot = [&](uint32_t fixed, uint32_t fixed_mask) {
        words.push_back(fixed);
        for (int i = 0; i < 4; ++i) words.push_back(fixed | (rng() & ~fixed_mask));
    };
    for (uint32_t op = 0; op < 64; ++op) slot(op << 26, 0xFC000000);
    for (uint32_t fn = 0; fn < 64; ++fn) slot(fn, 0xFC00003F);
    for (uint32_t rt = 0; rt < 32; ++rt) slot((1u << 26) | (rt << 16), 0xFC1F0000);
    for (uint32_t cop = 0x10; cop <= 0x11; ++cop) {
        for (uint32_t rs = 0; rs < 32; ++rs) slot((cop << 26) | (rs << 21), 0xFFE00000);
        for (uint32_t rt = 0; rt < 32; ++rt) slot((cop << 26) | (8u << 21) | (rt << 16), 0xFFFF0000);
    }
    for (uint32_t fn = 0; fn < 64; ++fn) slot((0x10u << 26) | (0x10u << 21) | fn, 0xFFE0003F);
    for (uint32_t fmt : {16u, 17u, 20u, 21u}) {
        for (uint32_t fn = 0; fn < 64; ++fn) slot((0x11u << 26) | (fmt << 21) | fn, 0xFFE0003F);
    }
    return words;
}

TEST(Decoder, MatchesObjdumpOverEveryRowAndSlot) {
    if (!cvtest::find_tool("mips-linux-gnu-objdump"))
        GTEST_SKIP() << "mips-linux-gnu-objdump is not installed (tools/setup.sh --all installs it)";
    const std::vector<uint32_t> words = corpus();
    std::string error;
    const std::vector<std::string> expected = cvtest::objdump_words(words, kBase, error);
    ASSERT_EQ(expected.size(), words.size()) << error;

    int failures = 0;
    for (size_t i = 0; i < words.size() && failures < 40; ++i) {
        const Instruction instr(words[i], kBase + static_cast<uint32_t>(i) * 4);
        const bool invalid = objdump_says_invalid(expected[i]);
        if (invalid) {
            if (instr.valid()) {
                ++failures;
                ADD_FAILURE() << std::hex << "word 0x" << words[i] << ": objdump says '" << expected[i]
                              << "', decoder says '" << instr.disassemble() << "'";
            }
            continue;
        }
        if (instr.disassemble() != expected[i]) {
            ++failures;
            ADD_FAILURE() << std::hex << "word 0x" << words[i] << ": objdump '" << expected[i] << "', decoder '"
                          << instr.disassemble() << "'";
        }
    }
}

TEST(Decoder, EveryIdHasARowAndEveryRowItsId) {
    std::vector<int> seen(static_cast<size_t>(InstrId::count), 0);
    for (const auto& row : N64Vuderu::instruction_rows()) {
        ++seen[static_cast<size_t>(row.id)];
        // With every free bit set, no more specific row (b, nop, negu) takes the word.
        EXPECT_EQ(Instruction(row.match | ~row.mask, 0).id(), row.id) << row.mnemonic;
    }
    for (size_t id = 1; id < seen.size(); ++id) EXPECT_GE(seen[id], 1) << N64Vuderu::instr_name(InstrId(id));
}

struct HandCase {
    uint32_t word;
    uint32_t address;
    InstrId id;
    uint32_t target;
    bool branch, link, likely, writes_rd, writes_rt;
};

TEST(Decoder, HandCases) {
    const HandCase cases[] = {
        // beq zero,zero is b; a backward branch wraps in 32 bits.
        {0x1000FFFF, 0x80001000, InstrId::cpu_b, 0x80001000, true, false, false, false, false},
        {0x10A00003, 0x80001000, InstrId::cpu_beq, 0x80001010, true, false, false, false, false},
        {0x14A0FFFE, 0x80001000, InstrId::cpu_bne, 0x80000FFC, true, false, false, false, false},
        {0x50A00001, 0x80001000, InstrId::cpu_beql, 0x80001008, true, false, true, false, false},
        {0x04110005, 0x80001000, InstrId::cpu_bgezal, 0x80001018, true, true, false, false, false},  // not bal
        {0x04130001, 0x80001000, InstrId::cpu_bgezall, 0x80001008, true, true, true, false, false},
        {0x45030002, 0x80001000, InstrId::cpu_bc1tl, 0x8000100C, true, false, true, false, false},
        // j and jal within the 256 MiB region of the delay slot.
        {0x08000004, 0x80001000, InstrId::cpu_j, 0x80000010, false, false, false, false, false},
        {0x0C000004, 0x8FFFFFFC, InstrId::cpu_jal, 0x90000010, false, true, false, false, false},
        {0x0080F809, 0x80001000, InstrId::cpu_jalr, 0, false, true, false, true, false},
        {0x03E00008, 0x80001000, InstrId::cpu_jr, 0, false, false, false, false, false},
        // Written register and the configured ids.
        {0x00041023, 0, InstrId::cpu_negu, 0, false, false, false, true, false},
        {0x00801025, 0, InstrId::cpu_or, 0, false, false, false, true, false},      // not move
        {0x00801021, 0, InstrId::cpu_addu, 0, false, false, false, true, false},    // not move
        {0x00801027, 0, InstrId::cpu_nor, 0, false, false, false, true, false},     // not not
        {0x14800002, 0, InstrId::cpu_bne, 12, true, false, false, false, false},    // not bnez
        {0x00000000, 0, InstrId::cpu_nop, 0, false, false, false, true, false},
        {0x8FA40010, 0, InstrId::cpu_lw, 0, false, false, false, false, true},
        {0xAFA40010, 0, InstrId::cpu_sw, 0, false, false, false, false, false},
        {0xC7A40010, 0, InstrId::cpu_lwc1, 0, false, false, false, false, false},  // rt is a float register
        {0x44020000, 0, InstrId::cpu_mfc1, 0, false, false, false, false, true},
        {0x4442F800, 0, InstrId::cpu_cfc1, 0, false, false, false, false, true},
        {0x40026000, 0, InstrId::cpu_mfc0, 0, false, false, false, false, true},
        {0x00A4001A, 0, InstrId::cpu_div, 0, false, false, false, false, false},
        {0xE0850010, 0, InstrId::cpu_sc, 0, false, false, false, false, true},
        {0x7C000000, 0, InstrId::cpu_invalid, 0, false, false, false, false, false},
    };
    for (const HandCase& c : cases) {
        const Instruction instr(c.word, c.address);
        SCOPED_TRACE(instr.disassemble());
        EXPECT_EQ(instr.id(), c.id) << instr.name();
        EXPECT_EQ(instr.branch_target(), c.target);
        EXPECT_EQ(instr.is_branch(), c.branch);
        EXPECT_EQ(instr.is_link(), c.link);
        EXPECT_EQ(instr.is_likely(), c.likely);
        EXPECT_EQ(instr.writes_rd(), c.writes_rd);
        EXPECT_EQ(instr.writes_rt(), c.writes_rt);
    }
    EXPECT_EQ(Instruction(0x10A00003, 0x100).disassemble("L_00000110"), "beq\ta1,zero,L_00000110");
    EXPECT_STREQ(Instruction(0x1000FFFF, 0).name(), "b");
    EXPECT_STREQ(Instruction(0x46041032, 0).name(), "c.eq.s");
}

}  // namespace
