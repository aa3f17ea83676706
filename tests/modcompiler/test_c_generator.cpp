// The C generator's texts, one table over hand-assembled words: each case is an
// instruction at 0x80001000 followed by two nops, translated as a function, and
// the text between the instruction's comment and the nop's comment is compared.

#include "modcompiler/c_generator/c_generator.h"

#include "tests/modcompiler/translation_fixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using cvtest::CodeFixture;
using cvtest::kCodeBase;

// Packs an R-type word with opcode 0. The arguments follow the order of the fields in the word,
// not the assembler's order, so R(4, 5, 2, 0, 42) is slt r2, r4, r5. Nothing is masked: a register
// or shift amount above 31 would spill into the neighbouring field.
constexpr uint32_t R(uint32_t rs, uint32_t rt, uint32_t rd, uint32_t sa, uint32_t fn) {
    return (rs << 21) | (rt << 16) | (rd << 11) | (sa << 6) | fn;
}
// Packs an I-type word. The mask keeps a negative immediate out of the register fields: -0x18
// becomes 0xFFE8. For loads and stores rs is the base and rt the data register, so I(35, 29, 2,
// 0x10) is lw r2, 0x10(r29). With opcode 1, rt selects the condition instead: 0 for bltz, 1 for
// bgez.
constexpr uint32_t I(uint32_t op, uint32_t rs, uint32_t rt, int32_t imm) {
    return (op << 26) | (rs << 21) | (rt << 16) | (uint32_t(imm) & 0xFFFF);
}
// Packs a floating-point operation. The second operand ft comes before the first operand fs, as in
// the word: COP1(S, 14, 12, 0, 0) is add.s f0, f12, f14.
constexpr uint32_t COP1(uint32_t fmt, uint32_t ft, uint32_t fs, uint32_t fd, uint32_t fn) {
    return (17u << 26) | (fmt << 21) | (ft << 16) | (fs << 11) | (fd << 6) | fn;
}
// Packs a move between a general and a coprocessor register, where sub gives the direction and
// kind. The low 11 bits stay 0, which lets the bc1t and bc1f rows reuse it with sub 8 and OR in
// their branch offset, as in MOVE(17, 8, 1, 0) | 1.
constexpr uint32_t MOVE(uint32_t cop, uint32_t sub, uint32_t rt, uint32_t rd) {
    return (cop << 26) | (sub << 21) | (rt << 16) | (rd << 11);
}
// The fmt field's values for single and double precision.
constexpr uint32_t S = 16, D = 17;

// The relocation a row puts on its instruction. With reference set, the section number counts in
// the context's reference sections, otherwise in its own sections. The address is left out because
// the test always uses the row's first word.
struct RelocCase {
    N64Vuderu::RelocType type;
    uint16_t section;
    uint32_t offset;
    bool reference;
};

// One row of the table. The text is compared exactly, so expected must hold the four spaces of
// indentation and the final newline where the generator writes them. The defaults let a plain row
// stop after three values.
struct TextCase {
    const char* name;
    uint32_t word;
    const char* expected;  // the instruction's text after its comment line (indentation only when it
                           // writes register 0)
    std::optional<RelocCase> reloc = std::nullopt;
    bool trace = false;
    bool prefix_only = false;  // branches: compare the opening line only
};

// Rows that write register 0 expect only the indentation, since the operation is dropped. Rows
// with a section number depend on the sections the test body sets up: 2 is relocatable and gives a
// RELOC macro, 1 is not and keeps the word's own immediate. Branch rows use offset 1, which
// reaches 0x80001000 + 4 + 4, the second nop, and so stays inside the function. The number in the
// break row is 0x80001000 in decimal.
const TextCase kCases[] = {
    {"addiu sp", I(9, 29, 29, -0x18), "    ctx->r29 = ADD32(ctx->r29, -0X18);\n"},
    {"lui", I(15, 0, 1, 0x8001), "    ctx->r1 = S32(0X8001 << 16);\n"},
    {"lui HI16", I(15, 0, 1, 0), "    ctx->r1 = S32(RELOC_HI16(2, 0X120) << 16);\n",
     RelocCase{N64Vuderu::RelocType::R_MIPS_HI16, 2, 0x120, false}},
    {"addiu LO16", I(9, 1, 1, 0x120), "    ctx->r1 = ADD32(ctx->r1, (int16_t)RELOC_LO16(2, 0X120));\n",
     RelocCase{N64Vuderu::RelocType::R_MIPS_LO16, 2, 0x120, false}},
    {"lui reference HI16", I(15, 0, 1, 0), "    ctx->r1 = S32(REF_RELOC_HI16(3, 0X40) << 16);\n",
     RelocCase{N64Vuderu::RelocType::R_MIPS_HI16, 3, 0x40, true}},
    {"lw LO16 offset", I(35, 1, 2, 0), "    ctx->r2 = MEM_W(ctx->r1, (int16_t)RELOC_LO16(2, 0X8));\n",
     RelocCase{N64Vuderu::RelocType::R_MIPS_LO16, 2, 0x8, false}},
    {"non-relocatable target keeps the immediate", I(9, 1, 1, 0x44), "    ctx->r1 = ADD32(ctx->r1, 0X44);\n",
     RelocCase{N64Vuderu::RelocType::R_MIPS_LO16, 1, 0x120, false}},
    {"slt", R(4, 5, 2, 0, 42), "    ctx->r2 = SIGNED(ctx->r4) < SIGNED(ctx->r5) ? 1 : 0;\n"},
    {"sltu", R(4, 5, 2, 0, 43), "    ctx->r2 = ctx->r4 < ctx->r5 ? 1 : 0;\n"},
    {"srl", R(0, 4, 2, 2, 2), "    ctx->r2 = S32(U32(ctx->r4) >> 2);\n"},
    {"sll", R(0, 4, 2, 2, 0), "    ctx->r2 = S32(ctx->r4 << 2);\n"},
    {"dsll32", R(0, 4, 2, 2, 60), "    ctx->r2 = ctx->r4 << (2 + 32);\n"},
    {"dsra32", R(0, 4, 2, 3, 63), "    ctx->r2 = SIGNED(ctx->r4) >> (3 + 32);\n"},
    {"sra", R(0, 4, 2, 3, 3), "    ctx->r2 = S32(SIGNED(ctx->r4) >> 3);\n"},
    {"sllv", R(4, 5, 2, 0, 4), "    ctx->r2 = S32(ctx->r5 << (ctx->r4 & 31));\n"},
    {"dsrlv", R(4, 5, 2, 0, 22), "    ctx->r2 = ctx->r5 >> (ctx->r4 & 63);\n"},
    {"nor", R(4, 5, 2, 0, 39), "    ctx->r2 = ~(ctx->r4 | ctx->r5);\n"},
    {"addu from register 0", R(0, 5, 2, 0, 33), "    ctx->r2 = ADD32(0, ctx->r5);\n"},
    {"negu", R(0, 5, 2, 0, 35), "    ctx->r2 = SUB32(0, ctx->r5);\n"},
    {"daddu", R(4, 5, 2, 0, 45), "    ctx->r2 = ctx->r4 + ctx->r5;\n"},
    {"immediate 0", I(9, 4, 2, 0), "    ctx->r2 = ADD32(ctx->r4, 0X0);\n"},
    {"ori 0xFFFF", I(13, 4, 2, 0xFFFF), "    ctx->r2 = ctx->r4 | 0XFFFF;\n"},
    {"lowest signed immediate", I(9, 4, 2, -0x8000), "    ctx->r2 = ADD32(ctx->r4, -0X8000);\n"},
    {"sltiu -1", I(11, 4, 8, -1), "    ctx->r8 = ctx->r4 < -0X1 ? 1 : 0;\n"},
    {"slti", I(10, 4, 8, 7), "    ctx->r8 = SIGNED(ctx->r4) < 0X7 ? 1 : 0;\n"},
    {"lw", I(35, 29, 2, 0x10), "    ctx->r2 = MEM_W(ctx->r29, 0X10);\n"},
    {"lhu", I(37, 4, 2, 2), "    ctx->r2 = MEM_HU(ctx->r4, 0X2);\n"},
    {"lb", I(32, 4, 2, -1), "    ctx->r2 = MEM_B(ctx->r4, -0X1);\n"},
    {"sw", I(43, 29, 2, 0x10), "    MEM_W(0X10, ctx->r29) = ctx->r2;\n"},
    {"sb", I(40, 4, 5, -1), "    MEM_B(-0X1, ctx->r4) = ctx->r5;\n"},
    {"sh from register 0", I(41, 4, 0, 6), "    MEM_H(0X6, ctx->r4) = 0;\n"},
    {"sd", I(63, 29, 16, 8), "    SD(ctx->r16, 0X8, ctx->r29);\n"},
    {"swl", I(42, 4, 5, 3), "    do_swl(rdram, 0X3, ctx->r4, ctx->r5);\n"},
    {"sdr", I(45, 4, 5, 7), "    do_sdr(rdram, 0X7, ctx->r4, ctx->r5);\n"},
    {"lwl", I(34, 4, 8, 1), "    ctx->r8 = do_lwl(rdram, ctx->r8, ctx->r4, 0X1);\n"},
    {"lw into register 0", I(35, 4, 0, 0), "    "},
    {"lui into register 0", I(15, 0, 0, 1), "    "},
    {"c.lt.s", COP1(S, 14, 12, 0, 0x3C), "    CHECK_FR(ctx, 12);\n    CHECK_FR(ctx, 14);\n    c1cs = ctx->f12.fl < ctx->f14.fl;\n"},
    {"c.f.s", COP1(S, 14, 12, 0, 0x30), "    CHECK_FR(ctx, 12);\n    CHECK_FR(ctx, 14);\n    c1cs = 0;\n"},
    {"c.ule.d", COP1(D, 14, 12, 0, 0x37), "    CHECK_FR(ctx, 12);\n    CHECK_FR(ctx, 14);\n    c1cs = ctx->f12.d <= ctx->f14.d;\n"},
    {"add.s", COP1(S, 14, 12, 0, 0),
     "    CHECK_FR(ctx, 0);\n    CHECK_FR(ctx, 12);\n    CHECK_FR(ctx, 14);\n"
     "    NAN_CHECK(ctx->f12.fl); NAN_CHECK(ctx->f14.fl); \n    ctx->f0.fl = ctx->f12.fl + ctx->f14.fl;\n"},
    {"mul.d", COP1(D, 14, 12, 2, 2),
     "    CHECK_FR(ctx, 2);\n    CHECK_FR(ctx, 12);\n    CHECK_FR(ctx, 14);\n"
     "    NAN_CHECK(ctx->f12.d); NAN_CHECK(ctx->f14.d); \n    ctx->f2.d = MUL_D(ctx->f12.d, ctx->f14.d);\n"},
    {"mtc1 odd", MOVE(17, 4, 4, 13), "    ctx->f_odd[(13 - 1) * 2] = ctx->r4;\n"},
    {"mtc1 even", MOVE(17, 4, 4, 12), "    ctx->f12.u32l = ctx->r4;\n"},
    {"mfc1 odd", MOVE(17, 0, 2, 13), "    ctx->r2 = (int32_t)ctx->f_odd[(13 - 1) * 2];\n"},
    {"mov.s odd", COP1(S, 0, 13, 0, 6), "    CHECK_FR(ctx, 0);\n    CHECK_FR(ctx, 13);\n    ctx->f0.fl = ctx->f13.fl;\n"},
    {"cvt.s.d odd", COP1(D, 0, 13, 0, 32),
     "    CHECK_FR(ctx, 0);\n    CHECK_FR(ctx, 13);\n    NAN_CHECK(ctx->f13.d); \n    ctx->f0.fl = CVT_S_D(ctx->f13.d);\n"},
    {"round.w.s", COP1(S, 0, 12, 0, 12), "    CHECK_FR(ctx, 0);\n    CHECK_FR(ctx, 12);\n    ctx->f0.u32l = round_w_from_s(ctx->f12.fl);\n"},
    {"floor.w.d", COP1(D, 0, 12, 1, 15),
     "    CHECK_FR(ctx, 1);\n    CHECK_FR(ctx, 12);\n    ctx->f_odd[(1 - 1) * 2] = floor_w_from_d(ctx->f12.d);\n"},
    {"swc1 odd", I(57, 29, 13, 16), "    MEM_W(0X10, ctx->r29) = ctx->f_odd[(13 - 1) * 2];\n"},
    {"sdc1", I(61, 29, 20, 16), "    CHECK_FR(ctx, 20);\n    SD(ctx->f20.u64, 0X10, ctx->r29);\n"},
    {"ldc1", I(53, 29, 20, 8), "    CHECK_FR(ctx, 20);\n    ctx->f20.u64 = LD(ctx->r29, 0X8);\n"},
    {"mult", R(4, 5, 0, 0, 24),
     "    result = S64(S32(ctx->r4)) * S64(S32(ctx->r5)); lo = S32(result >> 0); hi = S32(result >> 32);\n"},
    {"multu", R(4, 5, 0, 0, 25),
     "    result = U64(U32(ctx->r4)) * U64(U32(ctx->r5)); lo = S32(result >> 0); hi = S32(result >> 32);\n"},
    {"div", R(4, 5, 0, 0, 26), "    DIV32(S32(ctx->r4), S32(ctx->r5), &lo, &hi);\n"},
    {"divu", R(4, 5, 0, 0, 27), "    DIVU32(U32(ctx->r4), U32(ctx->r5), &lo, &hi);\n"},
    {"dmultu", R(4, 5, 0, 0, 29), "    DMULTU(U64(ctx->r4), U64(ctx->r5), &lo, &hi);\n"},
    {"ddiv", R(4, 5, 0, 0, 30), "    DDIV(S64(ctx->r4), S64(ctx->r5), &lo, &hi);\n"},
    {"mflo", R(0, 0, 2, 0, 18), "    ctx->r2 = lo;\n"},
    {"mthi", R(4, 0, 0, 0, 17), "    hi = ctx->r4;\n"},
    {"cfc1 31", MOVE(17, 2, 8, 31), "    ctx->r8 = get_cop1_cs();\n"},
    {"cfc1 into register 0", MOVE(17, 2, 0, 31), "    "},
    {"ctc1 31", MOVE(17, 6, 8, 31), "    set_cop1_cs(ctx->r8);\n"},
    {"mfc0 12", MOVE(16, 0, 8, 12), "    ctx->r8 = cop0_status_read(ctx);\n"},
    {"mtc0 12 has no newline", MOVE(16, 4, 8, 12), "    cop0_status_write(ctx, ctx->r8);"},
    {"syscall", 12, "    vuderu_syscall_handler(rdram, ctx, 0x80001000);\n    return;\n"},
    {"break", 13, "    do_break(2147487744);\n"},
    {"j to itself", (2u << 26) | ((kCodeBase >> 2) & 0x3FFFFFF), "    pause_self(rdram);\n"},
    {"jr ra in trace mode", R(31, 0, 0, 0, 8), "    // 0x80001004: sll\tzero,zero,0x0\n\n    TRACE_RETURN()\n    return;\n",
     std::nullopt, true},
    {"jr ra", R(31, 0, 0, 0, 8), "    // 0x80001004: sll\tzero,zero,0x0\n\n    return;\n"},
    {"beq with zero", I(4, 4, 0, 1), "    if (ctx->r4 == 0) {\n", std::nullopt, false, true},
    {"bne", I(5, 4, 5, 1), "    if (ctx->r4 != ctx->r5) {\n", std::nullopt, false, true},
    {"bltz", I(1, 4, 0, 1), "    if (SIGNED(ctx->r4) < 0) {\n", std::nullopt, false, true},
    {"bgez", I(1, 4, 1, 1), "    if (SIGNED(ctx->r4) >= 0) {\n", std::nullopt, false, true},
    {"bc1t", MOVE(17, 8, 1, 0) | 1, "    if (c1cs) {\n", std::nullopt, false, true},
    {"bc1f", MOVE(17, 8, 0, 0) | 1, "    if (!c1cs) {\n", std::nullopt, false, true},
};

// gtest finds this by argument-dependent lookup and prints the row's name in a failure instead of
// the struct's raw bytes.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

// Holds no state: each row builds its own CodeFixture in the test body, so no row can see
// another's sections or relocations.
class CGeneratorText : public testing::TestWithParam<TextCase> {};

// Builds a context around the row's word, translates it as function f and cuts out the text that
// belongs to that one instruction. The sections and relocation must be in the context before
// translate runs.
TEST_P(CGeneratorText, WritesTheStatement) {
    const TextCase& c = GetParam();
    CodeFixture fx;
    // Adds sections 1 and 2 behind the fixture's section 0, at 0x80100000 and 0x80200000. Only 2
    // is relocatable, so the rows can tell a symbolic operand from a plain one.
    for (int i = 1; i <= 2; ++i) {
        N64Vuderu::Section s;
        s.ram_addr = 0x80100000u * uint32_t(i);
        s.relocatable = i == 2;
        fx.context.sections.push_back(s);
    }
    // Four entries make index 3 valid, and only that one is relocatable, as the REF_RELOC_HI16 row
    // needs.
    fx.context.reference_sections.resize(4);
    fx.context.reference_sections[3].relocatable = true;
    fx.context.trace_mode = c.trace;
    // The first nop fills the delay slot of a jump or branch, and its comment line marks the end
    // of the compared text. The second is the target of the branch rows.
    fx.add_function("f", kCodeBase, {c.word, 0, 0});
    // The relocation is found by address, so it has to carry the address of the row's word.
    if (c.reloc) {
        N64Vuderu::Reloc r;
        r.address = kCodeBase;
        r.type = c.reloc->type;
        r.target_section = c.reloc->section;
        r.target_section_offset = c.reloc->offset;
        r.reference_symbol = c.reloc->reference;
        fx.context.sections[0].relocs.push_back(r);
    }
    const cvtest::Translation t = fx.translate(0, /*tag_references=*/true);
    ASSERT_TRUE(t.ok) << t.err;
    const size_t comment = t.text.find("// 0x80001000: ");
    ASSERT_NE(comment, std::string::npos) << t.text;
    const size_t start = t.text.find('\n', comment) + 1;
    // The last match is needed, not the first. For jr ra the delay slot's nop is written before
    // the return and again at its own address, so the first match would cut off the return that
    // the row expects.
    const size_t end = t.text.rfind("    // 0x80001004: ");
    ASSERT_NE(end, std::string::npos) << t.text;
    const std::string segment = t.text.substr(start, end - start);
    // A branch's text goes on with its delay slot and jump. These rows check only the condition,
    // so the text is cut after its first newline.
    if (c.prefix_only)
        EXPECT_EQ(segment.substr(0, segment.find('\n') + 1), c.expected) << t.text;
    else
        EXPECT_EQ(segment, c.expected) << t.text;
}

// gtest accepts only letters, digits and underscores in a parameter's name, so c.lt.s becomes
// c_lt_s. Names must also stay unique after this: two rows that differ only in punctuation would
// collide. The cast is needed because isalnum is undefined for a negative char.
INSTANTIATE_TEST_SUITE_P(Table, CGeneratorText, testing::ValuesIn(kCases), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

// The frame of a function and the slots that translation of small functions never reaches.
TEST(CGeneratorFrame, FunctionFrameAndDirectSlots) {
    // Drives the generator directly, without a translation, and compares all that it wrote as one
    // string, so the order of the calls below is the order of the expected lines.
    std::ostringstream out;
    N64Vuderu::CGenerator gen(out);
    N64Vuderu::Context context;
    // One symbol of each kind at index 0. The first two are reached through the special section
    // numbers for imports and events, the third through its own section 1 and offset 0x40, which
    // the call below repeats.
    context.import_symbols.push_back({{"dep_add", 0, 0, true}, 0});
    context.event_symbols.push_back({"ev", 0, 0, false});
    context.reference_symbols.push_back({"game_fn", 1, 0x40, true});
    // Only jr_vram is set, because the generated variable takes its name from it:
    // jr_addend_80001234.
    N64Vuderu::JumpTable table;
    table.jr_vram = 0x80001234;
    gen.emit_function_start("mod_fn", 7);
    gen.emit_lookup_call(0x80002000);
    gen.emit_register_call(25);
    gen.emit_reference_call(context, N64Vuderu::SectionImport, 0, 0);
    gen.emit_reference_call(context, N64Vuderu::SectionEvent, 0, 0);
    gen.emit_reference_call(context, 1, 0, 0x40);
    // Copies the index register into a variable of its own, and the switch reads that variable. A
    // later change of r15 in the generated function therefore can't alter the case taken. The
    // switch shifts right by 2 because the register holds a byte offset into a table of words: 8
    // selects case 2.
    gen.emit_jump_table_index(table, 15);
    gen.emit_switch(context, table, 15);
    gen.emit_case(0, "L_80001240");
    gen.emit_switch_error(0x80001234, 0x80004000);
    gen.emit_switch_close();
    gen.emit_trigger_event(2);
    gen.emit_function_end();
    // The 7 given to emit_function_start leaves no trace in this text. The semicolon before the
    // closing brace gives a label at the function's very end a statement to stand on, which C
    // before C23 requires.
    EXPECT_EQ(out.str(),
              "VUDERU_FUNC void mod_fn(uint8_t* rdram, vuderu_context* ctx) {\n"
              "    uint64_t hi = 0, lo = 0, result = 0;\n"
              "    int c1cs = 0;\n"
              "LOOKUP_FUNC(0x80002000)(rdram, ctx);\n"
              "LOOKUP_FUNC(ctx->r25)(rdram, ctx);\n"
              "dep_add(rdram, ctx);\n"
              "ev(rdram, ctx);\n"
              "game_fn(rdram, ctx);\n"
              "gpr jr_addend_80001234 = ctx->r15;\n"
              "switch (jr_addend_80001234 >> 2) {\n"
              "case 0: goto L_80001240; break;\n"
              "default: switch_error(__func__, 0x80001234, 0x80004000);\n"
              "}\n"
              "vuderu_trigger_event(rdram, ctx, base_event_index + 2);\n"
              ";}\n");
}

// Checks that input the generator has no text for ends in an exception and not in wrong C.
TEST(CGeneratorFrame, UnexpectedRelocTypeAndStoreThrow) {
    std::ostringstream out;
    N64Vuderu::CGenerator gen(out);
    N64Vuderu::InstructionContext ctx;
    ctx.reloc_type = 4;
    const N64Vuderu::UnaryOp lui{N64Vuderu::UnaryOpType::Lui, N64Vuderu::Operand::Rt, N64Vuderu::Operand::ImmU16, false,
                                 false};
    // A destination other than register 0, since the table above shows that a lui into register 0
    // writes no operation at all.
    ctx.rt = 1;
    EXPECT_THROW(gen.emit_unary_op(lui, ctx), std::runtime_error);
    // Cleared so that the next exception comes from the store's type and not from the relocation.
    ctx.reloc_type = 0;
    const N64Vuderu::StoreOp bad{static_cast<N64Vuderu::StoreOpType>(99), N64Vuderu::Operand::Rt};
    // Written out instead of EXPECT_THROW because the message is checked too. Without the
    // ADD_FAILURE a call that returns normally would pass unnoticed.
    try {
        gen.emit_store_op(bad, ctx);
        ADD_FAILURE() << "no throw";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Unhandled store op");
    }
}

}  // namespace
