// Translation of hand-assembled functions to C text: the driver's labels, likely
// skips and after-call labels, jump tables, calls of every kind, the special
// instructions and their failures, the mended branches out of a function, and
// the matching of call targets.

#include "modcompiler/translate/translate.h"

#include "tests/modcompiler/mips_encode.h"
#include "tests/modcompiler/translation_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace cvtest::mips;
using cvtest::CodeFixture;
using cvtest::kCodeBase;
using N64Vuderu::CallTargetMatch;

// Packs the fields without masking them, so the caller keeps rs, rt, rd and sa below 32 and fn
// below 64; a larger value would spill into the field to its left.
constexpr uint32_t RType(uint32_t rs, uint32_t rt, uint32_t rd, uint32_t sa, uint32_t fn) {
    return (rs << 21) | (rt << 16) | (rd << 11) | (sa << 6) | fn;
}
// Branch offsets count instructions from the delay slot, not from the branch: at 0x80001000 an
// offset of 3 gives 0x80001004 + 12 = 0x80001010. The cast turns a negative offset into its 16-bit
// two's complement, so -2 becomes 0xFFFE.
constexpr uint32_t beql(uint32_t rs, uint32_t rt, int16_t off) { return itype(20, rs, rt, uint16_t(off)); }
constexpr uint32_t bnel(uint32_t rs, uint32_t rt, int16_t off) { return itype(21, rs, rt, uint16_t(off)); }
// The word holds bits 2 to 27 of the target, so 0x80001020 is stored as 0x408. The top four bits
// are lost and come from the address of the delay slot, so a target has to share them with the
// code that jumps, here 0x8.
constexpr uint32_t jal(uint32_t target) { return (3u << 26) | ((target >> 2) & 0x3FFFFFF); }
constexpr uint32_t j(uint32_t target) { return (2u << 26) | ((target >> 2) & 0x3FFFFFF); }
// The register that receives the return address comes first and the one holding the target second,
// as in assembly text.
constexpr uint32_t jalr(uint32_t rd, uint32_t rs) { return RType(rs, 0, rd, 0, 9); }

// `needles` appear in `text` in this order.
::testing::AssertionResult in_order(const std::string& text, std::initializer_list<std::string> needles) {
    // The search resumes just past the last match, so a string listed twice must occur twice. Text
    // between two matches is allowed; where two lines must touch, a test puts both into one
    // needle.
    size_t at = 0;
    for (const std::string& n : needles) {
        const size_t found = text.find(n, at);
        if (found == std::string::npos)
            return ::testing::AssertionFailure() << "missing (in order) \"" << n << "\" in:\n" << text;
        at = found + n.size();
    }
    return ::testing::AssertionSuccess();
}

TEST(Translate, StubbedFunctionIsStartAndEnd) {
    // The two modes may differ by the TRACE_ENTRY line alone. The whole text is compared, not
    // searched, so an extra line in a stub also fails the test.
    for (bool trace : {false, true}) {
        CodeFixture fx;
        fx.context.trace_mode = trace;
        fx.add_function("stub", kCodeBase, {0xFFFFFFFF});  // never decoded
        fx.context.functions[0].stubbed = true;
        const auto t = fx.translate(0);
        ASSERT_TRUE(t.ok);
        EXPECT_EQ(t.text, std::string("VUDERU_FUNC void stub(uint8_t* rdram, vuderu_context* ctx) {\n"
                                      "    uint64_t hi = 0, lo = 0, result = 0;\n"
                                      "    int c1cs = 0;\n") +
                              (trace ? "    TRACE_ENTRY()\n" : "") + ";}\n");
    }
}

TEST(Translate, LikelyBranchInTheDelaySlotOfALikelyBranch) {
    CodeFixture fx;
    // Both branches lead to the jr at 0x80001010: the beql at 0x80001000 by 0x80001004 + 12, and
    // the bnel at 0x80001004 by 0x80001008 + 8.
    fx.add_function("f", kCodeBase,
                    {beql(a0, a1, 3), bnel(a0, zero, 2), addiu(v0, v0, 1), nop(), jr(ra), nop()});
    const auto t = fx.translate(0);
    ASSERT_TRUE(t.ok) << t.err;
    EXPECT_TRUE(in_order(t.text, {"if (ctx->r4 == ctx->r5) {", "goto L_80001010;", "}\n",
                                  // the not-taken path skips the delay slot (itself a likely branch)
                                  "    goto skip_0;\n", "// 0x80001004: bnel", "if (ctx->r4 != 0) {",
                                  "ctx->r2 = ADD32(ctx->r2, 0X1);", "goto L_80001010;", "    skip_0:\n",
                                  "    goto skip_1;\n", "// 0x80001008: addiu", "    skip_1:\n", "L_80001010:\n"}));
    // Two likely branches use up the numbers 0 and 1. A third label would mean that the bnel drew
    // a second number when it was handled as the delay slot of the beql.
    EXPECT_EQ(t.text.find("skip_2"), std::string::npos);
}

TEST(Translate, JalRunsTheDelaySlotFirstAndResumesAfterIt) {
    CodeFixture fx;
    fx.add_function("f", kCodeBase, {jal(kCodeBase + 0x20), addiu(a0, a0, 1), jr(ra), nop()});
    fx.add_function("g", kCodeBase + 0x20, {jr(ra), nop()});
    const auto t = fx.translate(0);
    ASSERT_TRUE(t.ok) << t.err;
    // The addiu is expected twice: once ahead of the call, because the delay slot runs before the
    // callee does, and once at its own address. The goto passes over the second copy; without it
    // a0 would grow by 2 instead of 1 on return.
    EXPECT_TRUE(in_order(t.text, {"// 0x80001000: jal\t0x80001020\n",
                                  "    // 0x80001004: addiu", "ctx->r4 = ADD32(ctx->r4, 0X1);\n",
                                  "    g(rdram, ctx);\n", "        goto after_0;\n",
                                  "    // 0x80001004: addiu", "ctx->r4 = ADD32(ctx->r4, 0X1);\n", "    after_0:\n",
                                  "// 0x80001008: jr"}));
}

TEST(Translate, BranchToTheFirstInstructionPlacesItsLabelFirst) {
    CodeFixture fx;
    // The bne sits at 0x80001004, so its offset of -2 gives 0x80001008 - 8 = 0x80001000, the
    // function's own first instruction.
    fx.add_function("loop", kCodeBase, {addiu(a0, a0, -1), bne(a0, zero, -2), nop(), jr(ra), nop()});
    const auto t = fx.translate(0);
    ASSERT_TRUE(t.ok) << t.err;
    // The first needle spans the last declaration, the label and the first instruction, so nothing
    // may come between them.
    EXPECT_TRUE(in_order(t.text, {"    int c1cs = 0;\nL_80001000:\n    // 0x80001000: addiu", "bne\ta0,zero,L_80001000",
                                  "goto L_80001000;"}));
}

// Tail jumps to functions placed before this one name addresses below it: no label
// of theirs is placed, and the loop's head keeps its label before its instruction
// (placed one per instruction, they pushed it two instructions down).
TEST(Translate, TailJumpTargetsBelowTheFunctionPlaceNoLabel) {
    CodeFixture fx;
    fx.add_function("g", kCodeBase, {jr(ra), nop()});
    fx.add_function("h", kCodeBase + 8, {jr(ra), nop()});
    // The function starts at 0x80001010. The first bne, at 0x80001014, goes back to 0x80001018 - 8
    // = 0x80001010; the second, at 0x8000101C, goes on to 0x80001020 + 12 = 0x8000102C, the second
    // j. That leaves two labels inside the function and two jump targets below it.
    fx.add_function("loop", kCodeBase + 0x10,
                    {addiu(a0, a0, -1), bne(a0, a1, -2), nop(), bne(a0, zero, 3), nop(), j(kCodeBase), nop(),
                     j(kCodeBase + 8), nop()});
    const auto t = fx.translate(2);
    ASSERT_TRUE(t.ok) << t.err;
    EXPECT_TRUE(in_order(t.text, {"    int c1cs = 0;\nL_80001010:\n    // 0x80001010: addiu", "goto L_80001010;",
                                  "\nL_8000102C:\n    // 0x8000102C: j"}));
    // The colon is part of the search because the address may still show up as an operand in the
    // comment of the j; a placed label is what must be absent.
    EXPECT_EQ(t.text.find("L_80001000:"), std::string::npos) << t.text;
    EXPECT_EQ(t.text.find("L_80001008:"), std::string::npos) << t.text;
}

TEST(Translate, JumpTable) {
    CodeFixture fx;
    // The lui and addiu build the table address 0x80001020, the addu adds the byte offset in t6,
    // and the lw fetches the entry that jr t7 jumps to. The code takes eight words, 0x00 to 0x1F,
    // so the table can follow directly.
    fx.add_function("sw", kCodeBase,
                    {lui(a0, 0x8000), addiu(a0, a0, 0x1020), addu(a0, a0, t6), lw(t7, 0, a0), jr(t7), nop(),
                     jr(ra), nop()});
    // The first two entries point into the function, at the jr ra and at the nop before it. The
    // third, 0x80009999, lies outside the function and ends the table, which is why the switch has
    // two cases.
    fx.place(0x20, {kCodeBase + 0x18, kCodeBase + 0x14, 0x80009999});
    // The section is widened to take in the table: 0x20 bytes of code and three words of 4 bytes
    // make 0x2C.
    fx.context.sections[0].size = 0x2C;
    const auto t = fx.translate(0);
    ASSERT_TRUE(t.ok) << t.err;
    // The offset is saved before the addu, since the switch comes later and needs t6 as it was
    // then. It counts bytes, so it is shifted by 2: an offset of 4 picks case 1, which is
    // 0x80001014. The lw becomes a plain address sum because the switch now does the choosing. The
    // default case reports the address of the jump and that of the table.
    EXPECT_TRUE(in_order(
        t.text,
        {"    gpr jr_addend_80001010 = ctx->r14;\n    ctx->r4 = ADD32(ctx->r4, ctx->r14);\n",
         "// 0x8000100C: lw\tt7,0(a0)\n    ctx->r15 = ADD32(ctx->r4, 0X0);\n",
         "// 0x80001010: jr\tt7\n", "    switch (jr_addend_80001010 >> 2) {\n        case 0: goto L_80001018; break;\n"
         "        case 1: goto L_80001014; break;\n"
         "        default: switch_error(__func__, 0x80001010, 0x80001020);\n    }\n",
         "L_80001014:\n", "L_80001018:\n"}));
}

TEST(Translate, RegisterCallsAndIndirectTailCall) {
    CodeFixture fx;
    // Both jumps go through t9, which is r25 in the output. The jalr links and must resume at
    // 0x80001008; the jr has neither a jump table nor ra behind it, so it is taken for a tail
    // call.
    fx.add_function("f", kCodeBase, {jalr(ra, t9), nop(), jr(t9), nop()});
    const auto t = fx.translate(0);
    ASSERT_TRUE(t.ok) << t.err;
    // The note goes to the normal output, not the error output, because the translation succeeds.
    EXPECT_EQ(t.out, "[Info] Indirect tail call in f\n");
    EXPECT_TRUE(in_order(t.text, {"    LOOKUP_FUNC(ctx->r25)(rdram, ctx);\n        goto after_0;\n", "    after_0:\n",
                                  "// 0x80001008: jr", "    LOOKUP_FUNC(ctx->r25)(rdram, ctx);\n    return;\n"}));
    EXPECT_EQ(t.text.find("after_1"), std::string::npos);  // a tail call sets no link
}

// One function that must not translate. The message leaves out the closing line about clearing the
// output file, which the loop appends because it is the same for all cases.
struct FailureCase {
    const char* name;
    std::vector<uint32_t> code;
    const char* message;
};

TEST(Translate, FailuresPrintTheirLineAndTheFunctionsLine) {
    // The words without an encoder are put together by hand: the opcode is shifted by 26, the
    // move's kind by 21, the general register by 16 and the control register by 11. Function code
    // 52 is teq, used once by itself and once as a delay slot. The branch below the function
    // stands at 0x80001004, so -10 gives 0x80001008 - 0x28 = 0x80000FE0.
    const FailureCase cases[] = {
        {"jalr with rd other than 31", {jalr(v0, t9), nop()}, "[cv-mods] Invalid return address reg for jalr: f2\n"},
        {"mfc0 of register 13", {(16u << 26) | (8u << 16) | (13u << 11), nop()},
         "[cv-mods] Unhandled cop0 register in mfc0: 13\n"},
        {"mtc0 of register 9", {(16u << 26) | (4u << 21) | (8u << 16) | (9u << 11)},
         "[cv-mods] Unhandled cop0 register in mtc0: 9\n"},
        {"cfc1 of register 0", {(17u << 26) | (2u << 21) | (8u << 16)},
         "[cv-mods] Invalid FP control register for cfc1: 0\n"},
        {"ctc1 of register 25", {(17u << 26) | (6u << 21) | (8u << 16) | (25u << 11)},
         "[cv-mods] Invalid FP control register for ctc1: 25\n"},
        {"an instruction with no row", {RType(a0, a1, 0, 0, 52)}, "[cv-mods] Unhandled instruction: teq\n"},
        {"a failing delay slot fails its jump", {jr(ra), RType(a0, a1, 0, 0, 52)}, "[cv-mods] Unhandled instruction: teq\n"},
        {"j out of the function to no function", {j(0x80005000), nop()},
         "[cv-mods] Unhandled branch in f at 0x80001000 to 0x80005000\n"},
        // Mended: this used to warn and then jump to the function's first instruction.
        {"conditional branch below the function", {nop(), bne(a0, zero, -10), nop()},
         "[Warn] Function f is branching outside of the function (to 0x80000FE0)\n"},
        {"jal to no function", {jal(0x80400000), nop()}, "[cv-mods] No function found for jal target: 0x80400000\n"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture per case keeps the function at index 0 and the messages of one case out of
        // the next.
        CodeFixture fx;
        fx.add_function("f", kCodeBase, c.code);
        const auto t = fx.translate(0);
        EXPECT_FALSE(t.ok);
        // The error text is compared as a whole, so a second message or a missing closing line
        // fails too.
        EXPECT_EQ(t.err, std::string(c.message) + "[cv-mods] Error in vuderuiling f, clearing output file\n");
    }
}

// Relocation at the call: an import, an event, a game routine.
N64Vuderu::Reloc reloc26(uint32_t address, uint16_t section, uint32_t symbol, uint32_t offset = 0) {
    N64Vuderu::Reloc r;
    r.address = address;
    r.type = N64Vuderu::RelocType::R_MIPS_26;
    r.target_section = section;
    r.symbol_index = symbol;
    r.target_section_offset = offset;
    // With this flag the section number refers to the reference sections or to a special one such
    // as imports or events, not to the mod's own sections. A test that means an own section has to
    // clear it.
    r.reference_symbol = true;
    return r;
}

TEST(Translate, CallsThroughReferences) {
    CodeFixture fx;
    fx.context.dependencies = {"dep"};
    fx.context.add_import_symbol("dep_add", 0);
    fx.context.add_event_symbol("on_thing");
    // A second event is added so that the call below uses index 1; with index 0 a mix-up with the
    // first event would go unnoticed.
    fx.context.add_event_symbol("on_other");
    // No function is registered at these targets. The relocation on the jump decides what is
    // called, and the address encoded in the instruction does not.
    fx.add_function("f", kCodeBase,
                    {jal(0x81000000), nop(), jal(0x81800004), nop(),
                     // gcc's sibling call to an import: j with a 26-bit relocation
                     j(0x81000000), addiu(a0, a0, 1)});
    // The relocations sit at byte offsets 0, 8 and 16, which are the two jal and the j. They are
    // listed in address order.
    fx.context.sections[0].relocs = {reloc26(kCodeBase, N64Vuderu::SectionImport, 0),
                                     reloc26(kCodeBase + 8, N64Vuderu::SectionEvent, 1),
                                     reloc26(kCodeBase + 16, N64Vuderu::SectionImport, 0)};
    const auto t = fx.translate(0);
    ASSERT_TRUE(t.ok) << t.err;
    // The two jal resume at labels after_0 and after_1. The j runs its delay slot, makes the call
    // and returns, so it needs no such label.
    EXPECT_TRUE(in_order(t.text, {"    dep_add(rdram, ctx);\n        goto after_0;\n", "    after_0:\n",
                                  "    vuderu_trigger_event(rdram, ctx, base_event_index + 1);\n        goto after_1;\n",
                                  "    after_1:\n", "// 0x80001010: j\tL_81000000\n",
                                  "ctx->r4 = ADD32(ctx->r4, 0X1);\n    dep_add(rdram, ctx);\n    return;\n"}));
    // The note gives the address encoded in the j, not the name of the import that the relocation
    // leads to.
    EXPECT_EQ(t.out, "[Info] Tail call in f to 0x81000000\n");
}

TEST(Translate, ReferenceCallChecks) {
    CodeFixture fx;
    fx.context.reference_sections.resize(2);
    // The symbol lies in reference section 1 at offset 0x40. A call has to name just that offset,
    // since a generated C function cannot be entered part of the way in.
    fx.context.reference_symbols.push_back({"game_fn", 1, 0x40, true});
    fx.add_function("f", kCodeBase, {jal(0x80200040), nop()});
    // An offset of 0x44 against the symbol's 0x40 leaves an addend of 4, which is refused while
    // the offset check is on.
    fx.context.sections[0].relocs = {reloc26(kCodeBase, 1, 0, 0x44)};
    fx.context.skip_reference_offset_check = false;
    auto t = fx.translate(0);
    EXPECT_FALSE(t.ok);
    EXPECT_TRUE(in_order(t.err, {"Function f uses a MIPS_R_26 addend, which is not supported yet\n"}));
    // With the offsets equal the addend is 0, and the same jal becomes a direct call by name.
    fx.context.sections[0].relocs[0].target_section_offset = 0x40;
    t = fx.translate(0);
    ASSERT_TRUE(t.ok) << t.err;
    EXPECT_TRUE(in_order(t.text, {"    game_fn(rdram, ctx);\n"}));
    // A HI16 against a fixed game section loses its symbol; against a relocatable one it keeps it.
    fx.context.sections[0].relocs[0].type = N64Vuderu::RelocType::R_MIPS_HI16;
    t = fx.translate(0);
    // Once the symbol is dropped, the jal is matched by its encoded address 0x80200040, and no
    // function is registered there.
    EXPECT_TRUE(in_order(t.err, {"No function found for jal target: 0x80200040\n"}));
    fx.context.reference_sections[1].relocatable = true;
    t = fx.translate(0);
    // The symbol now stays, so the failure moves from the missing target to the relocation type: 5
    // is R_MIPS_HI16, which does not belong on a jal.
    EXPECT_FALSE(t.ok);
    EXPECT_TRUE(in_order(t.err, {"Unsupported reloc type 5 on jal instruction in f\n"}));
}

// A symbol file can pair any relocation with any instruction: a 26-bit one on an
// instruction that is no jump, or a 32-bit one on code, is refused with a note
// (it used to throw out of the translation and end the process).
TEST(Translate, ARelocationThatDoesNotFitItsInstructionIsRefused) {
    // The note carries the number of the relocation type, 4 for R_MIPS_26 and 2 for R_MIPS_32, and
    // the address of the instruction.
    struct Case {
        const char* name;
        uint32_t instruction;
        N64Vuderu::RelocType type;
        const char* note;
    };
    const Case cases[] = {
        {"R_MIPS_26 on addiu", addiu(a0, a0, 1), N64Vuderu::RelocType::R_MIPS_26,
         "Unsupported reloc type 4 at 0x80001000 in f\n"},
        {"R_MIPS_26 on lw", lw(t7, 0, a0), N64Vuderu::RelocType::R_MIPS_26,
         "Unsupported reloc type 4 at 0x80001000 in f\n"},
        {"R_MIPS_32 on addiu", addiu(a0, a0, 1), N64Vuderu::RelocType::R_MIPS_32,
         "Unsupported reloc type 2 at 0x80001000 in f\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CodeFixture fx;
        fx.add_function("f", kCodeBase, {c.instruction, jr(ra), nop()});
        // The relocation points at offset 8 of the mod's own section 0, which is inside the
        // three-word function, and the reference flag is cleared. What remains to be refused is
        // the pairing of type and instruction.
        N64Vuderu::Reloc reloc = reloc26(kCodeBase, 0, 0, 0x8);
        reloc.type = c.type;
        reloc.reference_symbol = false;
        fx.context.sections[0].relocs = {reloc};
        // Declared ahead of the macro because ASSERT_NO_THROW runs its statement in a block of its
        // own; a variable declared there would be gone before the checks below.
        cvtest::Translation t;
        ASSERT_NO_THROW(t = fx.translate(0));
        EXPECT_FALSE(t.ok);
        EXPECT_TRUE(in_order(t.err, {c.note, "Error in vuderuiling f, clearing output file\n"})) << t.err;
    }
}

// A function without a name (not exported) is named by its address in the notes.
TEST(Translate, NotesNameAFunctionWithoutANameByItsAddress) {
    CodeFixture fx;
    // The branch offset 0x3F gives 0x80001004 + 0xFC = 0x80001100, the start of g, so the branch
    // counts as a tail call and prints a note in which the caller needs a name.
    fx.add_function("", kCodeBase, {bne(a0, zero, 0x3F), nop(), jr(ra), nop()});
    fx.add_function("g", kCodeBase + 0x100, {nop(), nop(), jr(ra), nop()});
    const auto t = fx.translate(0);
    ASSERT_TRUE(t.ok) << t.err;
    EXPECT_EQ(t.out, "Tail call in func_80001000 to 0x80001100\n");
}

TEST(Translate, StaticFunctionsAndTailCallFromABranch) {
    CodeFixture fx;
    // This is the second instruction of g, an address inside the section where no function starts,
    // so a call to it needs a static function.
    const uint32_t inside = kCodeBase + 0x104;
    // The bne stands at 0x80001010, so 0x3B gives 0x80001014 + 0xEC = 0x80001100, the start of g.
    fx.add_function("f", kCodeBase, {jal(inside), nop(), jal(inside), nop(), bne(a0, zero, 0x3B), nop()});
    fx.add_function("g", kCodeBase + 0x100, {nop(), nop(), jr(ra), nop()});
    const auto t = fx.translate(0);
    ASSERT_TRUE(t.ok) << t.err;
    // The list is kept per section and gains an entry per call, so the same address appears twice
    // here. Code that reads it has to expect duplicates.
    EXPECT_EQ(t.static_funcs[0], (std::vector<uint32_t>{inside, inside}));
    // The static's name is made of the section index and the address. For the branch, both the
    // call and the return stand inside the if, so the path not taken goes on with the code after
    // it.
    EXPECT_TRUE(in_order(t.text, {"    static_0_80001104(rdram, ctx);\n", "    static_0_80001104(rdram, ctx);\n",
                                  "if (ctx->r4 != 0) {", "    g(rdram, ctx);\n", "    return;\n    }\n"}));
    EXPECT_EQ(t.out, "Tail call in f to 0x80001100\n");

    // The live path passes no lists: the call is still emitted, nothing is appended.
    std::ostringstream text;
    // Messages on stderr are caught and dropped to keep the test's own output quiet; the result
    // and the absence of a crash are what counts here.
    testing::internal::CaptureStderr();
    EXPECT_TRUE(N64Vuderu::vuderuile_function(fx.context, 0, text, {}, false));
    testing::internal::GetCapturedStderr();
}

TEST(Translate, MatchCallTarget) {
    N64Vuderu::Context c;
    // Sections are numbered by the order of these calls, and the functions below refer to them by
    // that number.
    auto section = [&](uint32_t ram, uint32_t size, bool relocatable) {
        N64Vuderu::Section s;
        s.ram_addr = ram;
        s.size = size;
        s.relocatable = relocatable;
        c.sections.push_back(s);
    };
    section(0x80001000, 0x1000, true);   // 0: the caller's
    section(0x80100000, 0x1000, true);   // 1: another relocatable section
    section(0x80300000, 0x1000, false);  // 2, 3: fixed sections
    section(0x80300000, 0x1000, false);
    // Enters a function both in the list and in the address map. The map entry is made first,
    // while the size of the list is still the index the function is about to get. Without words it
    // stands for a function whose code is not at hand, which the matching treats differently.
    auto function = [&](uint32_t vram, uint16_t sec, bool words) {
        N64Vuderu::Function f;
        f.vram = vram;
        f.section_index = sec;
        if (words) f.words = {0};
        c.functions_by_vram[vram].push_back(c.functions.size());
        c.functions.push_back(f);
        return c.functions.size() - 1;
    };
    // Shares its address with the caller's own function and is entered first, so a matcher that
    // took the first candidate would return index 0 instead of 1.
    function(0x80001100, 1, true);
    const size_t own = function(0x80001100, 0, true);
    const size_t fixed2 = function(0x80300000, 2, true);
    function(0x80300000, 3, true);
    function(0x80300100, 1, true);   // only a relocatable other section
    // This address lies in none of the four sections. It is matched although it has no words
    // because of its 0x8F range; the function at 0x80300200 differs in that and must not be found.
    const size_t stub8f = function(0x8F000010, 2, false);
    function(0x80300200, 2, false);  // no words, not 0x8F
    const size_t one = function(0x80300300, 3, true);
    function(0x80300300, 1, true);

    // The index is compared for Found alone; the zeros in the other rows are fillers.
    struct Case {
        const char* name;
        uint32_t target;
        CallTargetMatch match;
        size_t index;
    } cases[] = {
        {"same section although others share the address", 0x80001100, CallTargetMatch::Found, own},
        {"inside the section where no function starts", 0x80001200, CallTargetMatch::MakeStatic, 0},
        {"two fixed candidates", 0x80300000, CallTargetMatch::UseLookup, 0},
        {"only relocatable candidates", 0x80300100, CallTargetMatch::NotFound, 0},
        {"without words at 0x8F000000", 0x8F000010, CallTargetMatch::Found, stub8f},
        {"without words elsewhere", 0x80300200, CallTargetMatch::NotFound, 0},
        {"one fixed candidate among relocatable ones", 0x80300300, CallTargetMatch::Found, one},
        {"nothing at all", 0x80500000, CallTargetMatch::NotFound, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The caller is in section 0, which spans 0x80001000 up to 0x80002000. So 0x80001200 asks
        // for a static function, while 0x80500000, in no section and without candidates, is not
        // found.
        const auto r = N64Vuderu::match_call_target(c, 0, k.target);
        EXPECT_EQ(r.match, k.match);
        if (k.match == CallTargetMatch::Found) {
            EXPECT_EQ(r.function_index, k.index);
        }
    }
    // The address that was ambiguous from section 0 is settled when the caller is in section 2,
    // because a function in the caller's own section wins over one elsewhere.
    EXPECT_EQ(N64Vuderu::match_call_target(c, 2, 0x80300000).function_index, fixed2);
    // The switch overrides even the match in the caller's own section, which was Found a moment
    // ago.
    c.lookup_all_calls = true;
    EXPECT_EQ(N64Vuderu::match_call_target(c, 0, 0x80001100).match, CallTargetMatch::UseLookup);
}

TEST(Translate, AmbiguousCallsUseTheLookup) {
    CodeFixture fx;
    // Sections 1 and 2 cover the same addresses, like two overlays of which one is loaded at a
    // time, so the target cannot be settled during translation.
    for (int i = 0; i < 2; ++i) {
        N64Vuderu::Section s;
        s.ram_addr = 0x80300000;
        s.size = 0x100;
        fx.context.sections.push_back(s);
    }
    fx.add_function("f", kCodeBase, {jal(0x80300000), nop()});
    for (uint16_t sec : {1, 2}) {
        N64Vuderu::Function other;
        other.vram = 0x80300000;
        // One word is enough to make the function a candidate; an empty one at this address would
        // be passed over and there would be no ambiguity.
        other.words = {0};
        other.section_index = sec;
        fx.context.functions.push_back(other);
    }
    // The functions were appended directly, past the fixture, so the address map has to be filled
    // by hand. Index 0 is f, which was added before them.
    fx.context.functions_by_vram[0x80300000] = {1, 2};
    auto t = fx.translate(0);
    ASSERT_TRUE(t.ok);
    // The note lands in the error output although the translation succeeds, so a non-empty error
    // text does not by itself mean failure.
    EXPECT_EQ(t.err, "[Info] Ambiguous jal target 0x80300000 in function f, falling back to function lookup\n");
    EXPECT_TRUE(in_order(t.text, {"    LOOKUP_FUNC(0x80300000)(rdram, ctx);\n"}));
    fx.context.lookup_all_calls = true;
    t = fx.translate(0);
    ASSERT_TRUE(t.ok);
    // The emitted call is the same, but now the lookup is what was asked for and not a fallback,
    // so there is no note.
    EXPECT_EQ(t.err, "");
    EXPECT_TRUE(in_order(t.text, {"    LOOKUP_FUNC(0x80300000)(rdram, ctx);\n"}));
}

TEST(Translate, InsertedCodeAndRelocationCursor) {
    CodeFixture fx;
    // Both immediates are zero, so the address in the output can come from nothing but the two
    // relocations.
    fx.add_function("f", kCodeBase, {lui(at, 0), addiu(at, at, 0), jr(ra), nop()});
    // The number is the index of the instruction the text goes in front of, so 2 is the jr at
    // 0x80001008; -1 puts it ahead of the whole body.
    fx.context.functions[0].inserted_code = {{-1, "start();"}, {2, "before_return();"}};
    N64Vuderu::Section data;
    data.ram_addr = 0x80008000;
    data.relocatable = true;
    fx.context.sections.push_back(data);
    N64Vuderu::Reloc hi;
    hi.address = kCodeBase;
    hi.type = N64Vuderu::RelocType::R_MIPS_HI16;
    hi.target_section = 1;
    hi.target_section_offset = 0x10;
    // Copied from the high half so that both name the same section and offset; together they form
    // one address.
    N64Vuderu::Reloc lo = hi;
    lo.address = kCodeBase + 4;
    lo.type = N64Vuderu::RelocType::R_MIPS_LO16;
    fx.context.sections[0].relocs = {hi, lo};
    // The output must name section 7, not 1: the remap changes the number written into the macros,
    // while the section is still found under its own index.
    fx.context.target_section_remap[1] = 7;
    const auto t = fx.translate(0);
    ASSERT_TRUE(t.ok) << t.err;
    EXPECT_TRUE(in_order(t.text, {"    start();\n    // 0x80001000", "S32(RELOC_HI16(7, 0X10) << 16)",
                                  "ADD32(ctx->r1, (int16_t)RELOC_LO16(7, 0X10))", "    before_return();\n",
                                  "// 0x80001008: jr"}));
}

}  // namespace

namespace {

// A function name from a mod's symbol file reaches the log escaped: ESC, BEL,
// a C1 CSI and a backslash are shown as "\xNN", in "Failed to analyze <name>".
TEST(Translate, AFunctionsNameReachesTheLogEscaped) {
    CodeFixture code;
    // The jr ra and nop translate in the other tests, so it is the store at offset 3, which is not
    // a multiple of 4, that makes the analysis fail and print the name. In the literal, a hex
    // escape runs on as long as hex digits follow, so a letter from a to f placed right after one
    // would change the byte.
    const size_t f = code.add_function("f\x1b[2J\x07\xc2\x9b\\n", kCodeBase, {sw(ra, 3, sp), jr(ra), nop()});
    const cvtest::Translation t = code.translate(f);
    EXPECT_FALSE(t.ok);
    // The backslash itself becomes \x5C and the n after it stays, so a name that spells out an
    // escape cannot be mistaken for an escaped byte.
    EXPECT_NE(t.err.find("Failed to analyze f\\x1B[2J\\x07\\xC2\\x9B\\x5Cn"), std::string::npos) << t.err;
    // Both outputs are searched, since a raw control byte would act on a terminal whichever stream
    // carried it.
    for (const std::string& raw : {std::string("\x1b"), std::string("\x07"), std::string("\xc2\x9b")})
        EXPECT_EQ((t.err + t.out).find(raw), std::string::npos) << t.err;
    (void)N64Vuderu::take_failure_notes();
}

}  // namespace
