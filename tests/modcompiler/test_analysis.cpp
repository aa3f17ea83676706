// Jump-table analysis over hand-assembled functions: the table sequences with and
// without addiu, copies through the stack and through addu/or/daddu, GP-relative
// tables, and the failures with their messages.

#include "modcompiler/decode/analysis.h"

#include "tests/modcompiler/mips_encode.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace cvtest::mips;
using N64Vuderu::Context;
using N64Vuderu::Instruction;
using N64Vuderu::JumpTable;

constexpr uint32_t kVram = 0x80001000;

// A section whose image holds `code` at offset 0 and then `data` words (a table).
struct Fixture {
    Context context;
    std::vector<Instruction> instrs;

    Fixture(const std::vector<uint32_t>& code, const std::vector<uint32_t>& data,
            std::optional<uint32_t> gp = std::nullopt) {
        N64Vuderu::Section section;
        section.ram_addr = kVram;
        section.size = static_cast<uint32_t>((code.size() + data.size()) * 4);
        section.gp_address = gp;
        context.sections.push_back(section);
        N64Vuderu::Function function;
        function.vram = kVram;
        for (uint32_t w : code) {
            function.words.push_back(__builtin_bswap32(w));
            instrs.emplace_back(w, kVram + 4 * uint32_t(instrs.size()));
        }
        context.functions.push_back(function);
        for (uint32_t w : code) push_be(w);
        for (uint32_t w : data) push_be(w);
    }
    void push_be(uint32_t w) {
        for (int s = 24; s >= 0; s -= 8) context.rom.push_back(static_cast<uint8_t>(w >> s));
    }
    bool run(std::vector<JumpTable>& tables, std::string* err = nullptr, std::string* out = nullptr) {
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        const bool ok = N64Vuderu::analyze_function(context, context.functions[0], instrs, tables);
        const std::string e = testing::internal::GetCapturedStderr();
        const std::string o = testing::internal::GetCapturedStdout();
        if (err) *err = e;
        if (out) *out = o;
        return ok;
    }
};

// 8 instructions of code; the table right after them at kVram + 0x20.
constexpr uint32_t kTable = kVram + 0x20;
const std::vector<uint32_t> kEntries = {kVram + 0x1C, kVram + 0x18, kVram, 0x80009999};  // last: outside

std::vector<uint32_t> pad(std::vector<uint32_t> code) {
    code.resize(8, nop());
    return code;
}

TEST(Analysis, LuiAddiuAdduLwJrFindsTheTable) {
    Fixture f(pad({lui(a0, 0x8000), addiu(a0, a0, 0x1020), addu(a0, a0, t6), lw(t7, 0, a0), jr(t7), nop()}),
              kEntries);
    std::vector<JumpTable> tables;
    ASSERT_TRUE(f.run(tables));
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].vram, kTable);
    EXPECT_EQ(tables[0].addend_reg, 14u);
    EXPECT_EQ(tables[0].addu_vram, kVram + 8);
    EXPECT_EQ(tables[0].lw_vram, kVram + 12);
    EXPECT_EQ(tables[0].jr_vram, kVram + 16);
    EXPECT_EQ(tables[0].rom, 0x20u);
    EXPECT_EQ(tables[0].entries, (std::vector<uint32_t>{kVram + 0x1C, kVram + 0x18, kVram}));
}

struct SequenceCase {
    const char* name;
    std::vector<uint32_t> code;
    size_t tables;
};

TEST(Analysis, Sequences) {
    const SequenceCase cases[] = {
        {"offset in the lw instead of addiu",
         {lui(a0, 0x8000), addu(a0, a0, t6), lw(t7, 0x1020, a0), jr(t7), nop()}, 1},
        {"both addiu and an lw offset", {lui(a0, 0x8000), addiu(a0, a0, 0x1000), addu(a0, a0, t6), lw(t7, 0x20, a0), jr(t7)}, 0},
        {"through a stack slot",
         {lui(a0, 0x8000), addiu(a0, a0, 0x1020), addu(a0, a0, t6), sw(a0, 4, sp), lw(a1, 4, sp), lw(t7, 0, a1), jr(t7)},
         1},
        {"copied by addu", {lui(a0, 0x8000), addu(a0, t6, a0), lw(t7, 0x1020, a0), addu(t8, t7, zero), jr(t8)}, 1},
        {"copied by or", {lui(a0, 0x8000), addu(a0, a0, t6), lw(t7, 0x1020, a0), or_(t8, zero, t7), jr(t8)}, 1},
        {"copied by daddu", {lui(a0, 0x8000), addu(a0, a0, t6), lw(t7, 0x1020, a0), daddu(t8, t7, zero), jr(t8)}, 1},
        {"overwritten before the jr",
         {lui(a0, 0x8000), addu(a0, a0, t6), lw(t7, 0x1020, a0), addiu(t7, zero, 4), jr(t7)}, 0},
        {"second addiu loses the chain",
         {lui(a0, 0x8000), addiu(a0, a0, 0x1000), addiu(a0, a0, 0x20), addu(a0, a0, t6), lw(t7, 0, a0), jr(t7)}, 0},
        {"jr ra", {lui(ra, 0x8000), addu(ra, ra, t6), lw(ra, 0x1020, ra), jr(ra)}, 0},
        {"gp load without a GP value", {lw(a0, 0x10, gp), addu(a0, a0, t6), lw(t7, 0, a0), addu(t7, t7, gp), jr(t7)}, 0},
    };
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(pad(c.code), kEntries);
        std::vector<JumpTable> tables;
        ASSERT_TRUE(f.run(tables));
        ASSERT_EQ(tables.size(), c.tables);
        if (c.tables) {
            EXPECT_EQ(tables[0].vram, kTable);
            EXPECT_EQ(tables[0].entries.size(), 3u);
        }
    }
}

TEST(Analysis, GpRelativeTable) {
    // GP = kVram + 0x100; the GOT word at GP + 0x10 (image offset 0x110) holds the table's
    // offset in the section; the table's words are GP-relative.
    const uint32_t gp_value = kVram + 0x100;
    std::vector<uint32_t> data(0x110 / 4 - 8 + 1, 0);
    data[0] = kVram + 0x1C - gp_value;
    data[1] = kVram + 0x4 - gp_value;
    data[2] = 0x7FFFFFF0;  // outside after adding GP
    data.back() = 0x20;    // the GOT entry: table at section offset 0x20
    Fixture f(pad({lw(a0, 0x10, gp), addu(a0, a0, t6), lw(t7, 0, a0), addu(t7, t7, gp), jr(t7), nop()}), data,
              gp_value);
    std::vector<JumpTable> tables;
    ASSERT_TRUE(f.run(tables));
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].got_offset, 0x10u);
    EXPECT_EQ(tables[0].vram, kTable);
    EXPECT_EQ(tables[0].entries, (std::vector<uint32_t>{kVram + 0x1C, kVram + 0x4}));
}

struct FailureCase {
    const char* name;
    std::vector<uint32_t> code;
    std::vector<uint32_t> data;
    const char* err;
    const char* out;
};

// `return table[i](a, b)` in tail position: the same load and jr through a table
// whose words are the addresses of other functions. No switch (the jr is an
// indirect tail call); a switch table of the same function is still found, also
// when its first label is the function's first instruction (the function's own
// address).
TEST(Analysis, ATableOfFunctionsIsNoSwitch) {
    // The table of functions at kTable, the switch table after it.
    Fixture f({lui(a0, 0x8000), addu(a0, a0, t6), lw(t9, 0x1020, a0), jr(t9), lui(a1, 0x8000), addu(a1, a1, t7),
               lw(t8, 0x1028, a1), jr(t8)},
              {0x80000000, 0x80000100, kVram, kVram + 0x14});
    f.context.functions_by_vram[kVram].push_back(0);
    for (uint32_t vram : {0x80000000u, 0x80000100u}) {
        N64Vuderu::Function other;
        other.vram = vram;
        other.words = {__builtin_bswap32(jr(ra)), 0};
        f.context.functions_by_vram[vram].push_back(f.context.functions.size());
        f.context.functions.push_back(other);
    }
    std::vector<JumpTable> tables;
    std::string out;
    ASSERT_TRUE(f.run(tables, nullptr, &out)) << out;
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].vram, kTable + 8);
    EXPECT_EQ(tables[0].jr_vram, kVram + 0x1C);
    EXPECT_EQ(tables[0].entries, (std::vector<uint32_t>{kVram, kVram + 0x14}));
}

TEST(Analysis, Failures) {
    const FailureCase cases[] = {
        {"lw from 2(sp)", {lw(a0, 2, sp)}, kEntries, "Invalid alignment on offset for lw from stack: 2\n", ""},
        {"lw from -4(sp)", {lw(a0, -4, sp)}, kEntries, "Negative offset for lw from stack: -4\n", ""},
        {"sw to 6(sp)", {sw(a0, 6, sp)}, kEntries, "Invalid alignment on offset for sw to stack: 6\n", ""},
        {"sw to -8(sp)", {sw(a0, -8, sp)}, kEntries, "Negative offset for sw to stack: -8\n", ""},
        {"two jr through one table",
         {lui(a0, 0x8000), addu(a0, a0, t6), lw(t7, 0x1020, a0), jr(t7), nop(), jr(t7)},
         kEntries,
         "",
         // sorted, the first table ends where the second begins
         "Failed to determine size of jump table at 0x80001020 for instruction at 0x8000100C\n"},
        {"first entry outside the function",
         {lui(a0, 0x8000), addu(a0, a0, t6), lw(t7, 0x1020, a0), jr(t7)},
         {0x80000000, kVram},
         "",
         "Failed to determine size of jump table at 0x80001020 for instruction at 0x8000100C\n"},
        {"table past the image's end",
         {lui(a0, 0x8000), addu(a0, a0, t6), lw(t7, 0x1040, a0), jr(t7)},
         kEntries,
         "",
         "Failed to determine size of jump table at 0x80001040"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(pad(c.code), c.data);
        std::vector<JumpTable> tables;
        std::string err, out;
        EXPECT_FALSE(f.run(tables, &err, &out));
        EXPECT_NE(err.find(c.err), std::string::npos) << err;
        EXPECT_NE(out.find(c.out), std::string::npos) << out;
    }
}

}  // namespace
