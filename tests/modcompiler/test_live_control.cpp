// The live generator's control flow and calls: jump tables, the uses that fail
// the whole output, hooks at entry and return, events, lookups, import and
// game-routine slots, syscalls, unwinding through generated frames, and shims.

#include "modcompiler/live/live_generator_counters.h"
#include "os/threads.h"
#include "runtime/overlays.h"

#include "tests/modcompiler/live_fixture.h"
#include "tests/modcompiler/mips_encode.h"
#include "tests/support/generated_mod.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

using namespace cvtest::mips;
using cvtest::kCodeBase;
using N64Vuderu::LiveGenerator;
using N64Vuderu::LiveGeneratorOutput;

std::vector<std::pair<uint64_t, uint64_t>>& hook_calls() {  // (slot, v0 at the call)
    static std::vector<std::pair<uint64_t, uint64_t>> calls;
    return calls;
}
void record_hook(uint8_t*, vuderu_context* ctx, uint64_t slot) { hook_calls().emplace_back(slot, ctx->r2); }

// One function at kCodeBase generated live with record_hook at its entry (slot
// 11) and at its return (slot 12).
bool generate_with_entry_and_return_hooks(const char* name, const std::vector<uint32_t>& words,
                                          LiveGeneratorOutput& out) {
    cvtest::CodeFixture fx;
    fx.add_function(name, kCodeBase, words);
    const int32_t sections[1] = {static_cast<int32_t>(kCodeBase)};
    N64Vuderu::LiveGeneratorInputs inputs = cvtest::runtime_inputs(sections);
    inputs.run_hook = &record_hook;
    inputs.entry_func_hooks = {{0, 11}};
    inputs.return_func_hooks = {{0, 12}};
    return cvtest::generate_live(fx.context, inputs, out);
}

std::vector<uint32_t>& events() {
    static std::vector<uint32_t> list;
    return list;
}
void record_event(uint8_t*, vuderu_context*, uint32_t index) { events().push_back(index); }

std::vector<uint32_t>& syscalls() {
    static std::vector<uint32_t> list;
    return list;
}
void record_syscall(uint8_t*, vuderu_context*, uint32_t vram) { syscalls().push_back(vram); }

struct Machine {
    cvtest::RdramFixture ram;
    vuderu_context ctx{};
    Machine() { cvtest::init_context(ctx, false); }
    void call(N64Vuderu::VuderuiledFunction f) { f(ram.base(), &ctx); }
    // Calls f; true when a thread end thrown below it reached here.
    bool ends_thread(N64Vuderu::VuderuiledFunction f) {
        try {
            call(f);
        } catch (const n64os::thread_terminated&) {
            return true;
        }
        return false;
    }
};

// sw: a jump table of two entries in the relocatable section 0; entry 0 sets v0 = 1, entry 1 v0 = 2.
cvtest::CodeFixture jump_table_fixture() {
    cvtest::CodeFixture fx;
    fx.add_function("sw", kCodeBase,
                    {lui(a0, 0x8000), addiu(a0, a0, 0x1030), addu(a0, a0, t6), lw(t7, 0, a0), jr(t7), nop(),
                     jr(ra), addiu(v0, zero, 1), jr(ra), addiu(v0, zero, 2), nop(), nop()});
    fx.place(0x30, {kCodeBase + 0x18, kCodeBase + 0x20});
    fx.context.sections[0].size = 0x38;
    return fx;
}

TEST(LiveControl, JumpTableInASectionPlacedAwayFromItsLinkAddress) {
    cvtest::CodeFixture fx = jump_table_fixture();
    const int32_t placed[1] = {static_cast<int32_t>(0x80400000u)};
    LiveGeneratorOutput out;
    ASSERT_TRUE(cvtest::generate_live(fx.context, cvtest::runtime_inputs(placed), out));
    for (uint64_t k : {0, 1}) {
        Machine run;
        run.ctx.r14 = 4 * k;
        run.call(out.functions[0]);
        EXPECT_EQ(run.ctx.r2, k + 1);
    }
}

// A relocated lui and the addiu of its lower half make the section's address as it
// is when the code runs, wherever the section lies (the lower half rounding the upper
// half up, an address past 0x7FFFFFFF): a pair whose addiu rewrites the lui's
// register, one whose addiu writes another register, and two halves of different
// targets. A pair loads the section's address once.
TEST(LiveControl, RelocatedAddressPairsFollowTheSectionsPlace) {
    using N64Vuderu::RelocType;
    constexpr uint32_t r6 = 6, r7 = 7, r8 = 8, r9 = 9, r10 = 10, r11 = 11;
    cvtest::CodeFixture fx;
    fx.add_function("addresses", kCodeBase,
                    {lui(r7, 0), or_(r6, a0, zero), addiu(r7, r7, 0), lui(r8, 0), addiu(r9, r8, 0), lui(r10, 0),
                     addiu(r11, r10, 0), jr(ra), nop()});
    const auto reloc = [](uint32_t index, RelocType type, uint32_t offset) {
        N64Vuderu::Reloc r;
        r.address = kCodeBase + 4 * index;
        r.type = type;
        r.target_section_offset = offset;
        return r;
    };
    fx.context.sections[0].relocs = {reloc(0, RelocType::R_MIPS_HI16, 0x18ABC), reloc(2, RelocType::R_MIPS_LO16, 0x18ABC),
                                     reloc(3, RelocType::R_MIPS_HI16, 0x24),    reloc(4, RelocType::R_MIPS_LO16, 0x24),
                                     reloc(5, RelocType::R_MIPS_HI16, 0x100),   reloc(6, RelocType::R_MIPS_LO16, 0x9000)};
    int32_t placed[1] = {static_cast<int32_t>(0x80400000u)};
    LiveGeneratorOutput out;
    ASSERT_TRUE(cvtest::generate_live(fx.context, cvtest::runtime_inputs(placed), out));
    const struct {
        uint32_t section;
        uint64_t r7, r8, r9, r10, r11;
    } rows[] = {
        {0x80400000u, 0xFFFFFFFF80418ABCull, 0xFFFFFFFF80400000ull, 0xFFFFFFFF80400024ull, 0xFFFFFFFF80400000ull,
         0xFFFFFFFF803F9000ull},
        {0x7FFF0000u, 0xFFFFFFFF80008ABCull, 0x7FFF0000ull, 0x7FFF0024ull, 0x7FFF0000ull, 0x7FFE9000ull},
    };
    for (const auto& row : rows) {
        placed[0] = static_cast<int32_t>(row.section);  // read when the code runs
        Machine run;
        run.ctx.r4 = 0x123456789ABCDEF0ull;
        run.call(out.functions[0]);
        EXPECT_EQ(run.ctx.r6, 0x123456789ABCDEF0ull);
        EXPECT_EQ(run.ctx.r7, row.r7) << std::hex << row.section;
        EXPECT_EQ(run.ctx.r8, row.r8) << std::hex << row.section;
        EXPECT_EQ(run.ctx.r9, row.r9) << std::hex << row.section;
        EXPECT_EQ(run.ctx.r10, row.r10) << std::hex << row.section;
        EXPECT_EQ(run.ctx.r11, row.r11) << std::hex << row.section;
    }
    // The address of the section's entry, loaded once by the first pair and once by
    // each half of the others.
    const uint64_t entry = reinterpret_cast<uint64_t>(&placed[0]);
    size_t loads = 0;
    for (size_t i = 0; i + 8 <= out.code_size; ++i) loads += std::memcmp(out.code + i, &entry, 8) == 0;
    EXPECT_EQ(loads, 5u);
}

// HI and LO live only within their function: a multiply whose LO the function
// never reads does not make it (no sign extension into LO's host register, r14).
TEST(LiveControl, AHalfOfAProductThatIsNeverReadIsNotMade) {
    const uint32_t multu_a0_a1 = rtype(a0, a1, 0, 0x19), mfhi_v0 = rtype(0, 0, v0, 0x10), mflo_v0 = rtype(0, 0, v0, 0x12);
    // The high half is made by a multiply of 32 x 64 bits: one-operand mul or imul of
    // a 32-bit register (F7 /4, F7 /5) or mulx (VEX 0F38 F6); the low half alone is the
    // two-operand imul (0F AF).
    const auto makes_high = [](const uint8_t* code, size_t size) {
        for (size_t i = 0; i + 3 < size; ++i) {
            if (code[i] == 0xF7 && (code[i + 1] >> 6) == 3 && (((code[i + 1] >> 3) & 7) == 4 || ((code[i + 1] >> 3) & 7) == 5))
                return true;
            if (code[i] == 0xC4 && (code[i + 1] & 0x1F) == 2 && code[i + 3] == 0xF6) return true;
        }
        return false;
    };
    for (const bool lo_read : {false, true}) {
        cvtest::CodeFixture fx;
        fx.add_function("f", kCodeBase, {multu_a0_a1, lo_read ? mflo_v0 : mfhi_v0, jr(ra), nop()});
        const int32_t sections[1] = {static_cast<int32_t>(kCodeBase)};
        LiveGeneratorOutput out;
        ASSERT_TRUE(cvtest::generate_live(fx.context, cvtest::runtime_inputs(sections), out));
        Machine run;
        run.ctx.r4 = 0xFFFFFFFF90000000ull;
        run.ctx.r5 = 0x30;
        run.call(out.functions[0]);
        // 0x90000000 * 0x30 = 0x1B_00000000: HI 0x1B, LO 0.
        EXPECT_EQ(run.ctx.r2, lo_read ? 0u : 0x1Bu) << lo_read;
        EXPECT_EQ(makes_high(out.code, out.code_size), !lo_read) << lo_read;
    }
}

// A constant (a lui and its partner) read only by and, or, xor, addu and subu
// before its register is written again: each reader takes it as an immediate and
// the constant is never made. Its bytes then come once per reader, not once.
TEST(LiveControl, AConstantReadOnlyByImmediateFormsIsNeverMade) {
    const uint32_t ori_v0 = itype(13, 3, 3, 0x5555), and_v0 = rtype(a0, 3, v0, 0x24), xor_t6 = rtype(a1, 3, t6, 0x26);
    cvtest::CodeFixture fx;
    fx.add_function("f", kCodeBase, {lui(3, 0x5555), ori_v0, and_v0, xor_t6, addiu(3, zero, 7), jr(ra), nop()});
    const int32_t sections[1] = {static_cast<int32_t>(kCodeBase)};
    LiveGeneratorOutput out;
    ASSERT_TRUE(cvtest::generate_live(fx.context, cvtest::runtime_inputs(sections), out));
    Machine run;
    run.ctx.r4 = 0xFFFFFFFFF0F0F0F0ull;
    run.ctx.r5 = 0x0000000100000001ull;
    run.call(out.functions[0]);
    EXPECT_EQ(run.ctx.r2, 0x50505050u);
    EXPECT_EQ(run.ctx.r14, 0x0000000155555554ull);
    EXPECT_EQ(run.ctx.r3, 7u);
    const uint8_t constant[4] = {0x55, 0x55, 0x55, 0x55};
    size_t found = 0;
    for (const uint8_t* at = out.code; (at = std::search(at, out.code + out.code_size, constant, constant + 4)) !=
                                       out.code + out.code_size;
         at += 4)
        ++found;
    EXPECT_EQ(found, 2u);
}

// A body that calls nothing and neither loads nor stores: its entry saves and sets
// only the context register (push rbp first), not the RDRAM base (push rbx).
TEST(LiveControl, AnEntryOfABodyThatNeverTouchesRdramLeavesItsBase) {
    for (const bool loads : {false, true}) {
        cvtest::CodeFixture fx;
        fx.add_function("f", kCodeBase, {loads ? lw(v0, 0, a0) : addiu(v0, a0, 1), jr(ra), nop()});
        const int32_t sections[1] = {static_cast<int32_t>(kCodeBase)};
        LiveGeneratorOutput out;
        ASSERT_TRUE(cvtest::generate_live(fx.context, cvtest::runtime_inputs(sections), out));
        Machine run;
        run.ctx.r4 = static_cast<uint64_t>(int64_t{-0x7FF00000});  // 0x80100000
        run.ram.write_byte(0x80100003, 0x2A);
        run.call(out.functions[0]);
        EXPECT_EQ(run.ctx.r2, loads ? 0x2Au : 0xFFFFFFFF80100001ull) << loads;
        EXPECT_EQ(reinterpret_cast<const uint8_t*>(out.functions[0])[0], loads ? 0x53 : 0x55) << loads;
    }
}

// jr $ra reads no register in live code: a body of five registers that calls
// nothing keeps them in the caller's registers and its entry saves only the
// context register (no host register of the pool is spent on $ra).
TEST(LiveControl, TheReturnRegisterTakesNoHostRegister) {
    constexpr uint32_t v1 = 3, a2 = 6;
    cvtest::CodeFixture fx;
    fx.add_function("f", kCodeBase,
                    {addu(v0, a0, a1), addu(v1, v0, a2), addu(a0, v1, a1), addu(a1, a0, a2), addu(a2, a1, v0), jr(ra),
                     addu(v0, v0, a2)});
    const int32_t sections[1] = {static_cast<int32_t>(kCodeBase)};
    LiveGeneratorOutput out;
    ASSERT_TRUE(cvtest::generate_live(fx.context, cvtest::runtime_inputs(sections), out));
    Machine run;
    run.ctx.r4 = 1;
    run.ctx.r5 = 2;
    run.ctx.r6 = 4;
    run.call(out.functions[0]);
    // v0 = 3, v1 = 7, a0 = 9, a1 = 13, a2 = 16, v0 = 19.
    EXPECT_EQ(run.ctx.r2, 19u);
    EXPECT_EQ(run.ctx.r3, 7u);
    EXPECT_EQ(run.ctx.r6, 16u);
    const uint8_t* entry = reinterpret_cast<const uint8_t*>(out.functions[0]);
    const uint8_t saved_context_only[4] = {0x55, 0x48, 0x89, 0xF5};  // push rbp; mov rbp, rsi
    EXPECT_TRUE(std::equal(saved_context_only, saved_context_only + 4, entry));
}

// A body that calls nothing and that no function of the output calls is its own
// entry (push rbp; mov rbp, rsi and the body, no call of it); one that another
// function calls keeps an entry stub that calls it, as the caller calls its body.
TEST(LiveControl, ABodyThatNothingCallsIsItsOwnEntry) {
    cvtest::CodeFixture fx;
    const size_t f = fx.add_function("f", kCodeBase, {addu(v0, a0, a1), jr(ra), nop()});
    const size_t g = fx.add_function("g", kCodeBase + 0x100, {jal(kCodeBase), nop(), jr(ra), addu(v0, v0, v0)});
    const size_t h = fx.add_function("h", kCodeBase + 0x200, {addu(v0, a0, a1), jr(ra), addu(v0, v0, a1)});
    const int32_t sections[1] = {static_cast<int32_t>(kCodeBase)};
    LiveGeneratorOutput out;
    ASSERT_TRUE(cvtest::generate_live(fx.context, cvtest::runtime_inputs(sections), out));
    const uint64_t expected[3] = {0x1234u + 0x10u, 2 * (0x1234u + 0x10u), 0x1234u + 2 * 0x10u};
    const size_t order[3] = {f, g, h};
    for (size_t k = 0; k < 3; ++k) {
        Machine run;
        run.ctx.r4 = 0x1234;
        run.ctx.r5 = 0x10;
        run.call(out.functions[order[k]]);
        EXPECT_EQ(run.ctx.r2, expected[k]) << k;
        EXPECT_EQ(run.ctx.r5, 0x10u) << k;
    }
    const uint8_t context_set[4] = {0x55, 0x48, 0x89, 0xF5};  // push rbp; mov rbp, rsi
    const auto* f_entry = reinterpret_cast<const uint8_t*>(out.functions[f]);
    const auto* h_entry = reinterpret_cast<const uint8_t*>(out.functions[h]);
    EXPECT_TRUE(std::equal(context_set, context_set + 4, f_entry));
    EXPECT_EQ(f_entry[4], 0xE8);  // call rel32: the body g calls too
    EXPECT_TRUE(std::equal(context_set, context_set + 4, h_entry));
    EXPECT_NE(h_entry[4], 0xE8);
}

// A body of six registers that calls nothing keeps the sixth in r11 and its entry
// saves only the context register; one with an unaligned load (which takes r11
// as its scratch) keeps the sixth in one of r12-r15, which its entry saves, and
// every value stays its own.
TEST(LiveControl, ASixthRegisterOfABodyThatCallsNothingTakesR11) {
    constexpr uint32_t v1 = 3, a2 = 6, a3 = 7;
    for (const bool unaligned : {false, true}) {
        cvtest::CodeFixture fx;
        // v0 = a0 + a1, v1 = v0 + a2, a3 = the word at a0 + 8 (unaligned: lwl/lwr at
        // a0 + 9) or a1 + a2, a0 = v1 + a3, a1 = a0 + v0, a2 = a1 + v1, v0 = v0 + a2.
        fx.add_function("f", kCodeBase,
                        {addu(v0, a0, a1), addu(v1, v0, a2), unaligned ? lwl(a3, 9, a0) : lw(a3, 8, a0),
                         unaligned ? lwr(a3, 12, a0) : addu(a3, a3, a1), addu(a0, v1, a3), addu(a1, a0, v0),
                         addu(a2, a1, v1), jr(ra), addu(v0, v0, a2)});
        const int32_t sections[1] = {static_cast<int32_t>(kCodeBase)};
        LiveGeneratorOutput out;
        ASSERT_TRUE(cvtest::generate_live(fx.context, cvtest::runtime_inputs(sections), out));
        Machine run;
        const uint64_t p = static_cast<uint64_t>(int64_t{-0x7FF00000});  // 0x80100000
        run.ctx.r4 = p;
        run.ctx.r5 = 0x10;
        run.ctx.r6 = 0x100;
        for (uint32_t i = 0; i < 8; ++i) run.ram.write_byte(0x80100008 + i, static_cast<uint8_t>(0x11 * (i + 1)));
        run.call(out.functions[0]);
        // The aligned word at 0x80100008 is 0x11223344, then + a1: 0x11223354; the
        // unaligned one at 0x80100009 is 0x22334455.
        const uint32_t word = unaligned ? 0x22334455u : 0x11223354u;
        const uint32_t v0_1 = 0x80100010u, v1_1 = 0x80100110u;
        const uint32_t a0_1 = v1_1 + word, a1_1 = a0_1 + v0_1, a2_1 = a1_1 + v1_1;
        const auto sx = [](uint32_t x) { return static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(x))); };
        EXPECT_EQ(run.ctx.r2, sx(v0_1 + a2_1)) << unaligned;
        EXPECT_EQ(run.ctx.r3, sx(v1_1)) << unaligned;
        EXPECT_EQ(run.ctx.r4, sx(a0_1)) << unaligned;
        EXPECT_EQ(run.ctx.r5, sx(a1_1)) << unaligned;
        EXPECT_EQ(run.ctx.r6, sx(a2_1)) << unaligned;
        EXPECT_EQ(run.ctx.r7, sx(word)) << unaligned;
        // push rbx; push rbp, then one of r12-r15 (41 54..57) or the RDRAM base set
        // (lea rbx, [rdi - 0x80000000]).
        const uint8_t* entry = reinterpret_cast<const uint8_t*>(out.functions[0]);
        EXPECT_EQ(entry[0], 0x53) << unaligned;
        EXPECT_EQ(entry[1], 0x55) << unaligned;
        if (unaligned) {
            EXPECT_EQ(entry[2], 0x41);
            EXPECT_TRUE(entry[3] >= 0x54 && entry[3] <= 0x57) << int(entry[3]);
        } else {
            const uint8_t rdram_base_set[7] = {0x48, 0x8D, 0x9F, 0x00, 0x00, 0x00, 0x80};
            EXPECT_TRUE(std::equal(rdram_base_set, rdram_base_set + 7, entry + 2));
        }
    }
}

// The body an entry that saves only the context register calls (push rbp; mov
// rbp, rsi; call rel32): from the call's target to the entry, which follows it.
std::pair<const uint8_t*, const uint8_t*> body_before_entry(const void* entry_address) {
    const uint8_t* entry = static_cast<const uint8_t*>(entry_address);
    int32_t rel = 0;
    std::memcpy(&rel, entry + 5, 4);
    return {entry + 9 + rel, entry};
}

// A word value that a logical shift right by at least one or an and with a
// constant below 2^31 makes has bit 31 clear and is whole in its host register:
// its write-back extends nothing (no movsxd, REX.W 63). A shift by zero and an
// and with a constant that has bit 31 set (taken as an immediate: its register is
// set again before anything else reads it) leave a value that is still extended.
TEST(LiveControl, AWordWithBit31ClearIsWrittenBackAsItStands) {
    constexpr uint32_t t0 = 8;
    struct Case {
        const char* name;
        uint32_t op;
        uint64_t v0;  // a0 + 3 * a1 = 0x80000010, then op
        bool extended;
    };
    const Case cases[] = {
        {"srl 4", srl(v0, v0, 4), 0x08000001u, false},
        {"srl 0", srl(v0, v0, 0), 0xFFFFFFFF80000010ull, true},
        {"andi", andi(v0, v0, 0xFFF0), 0x10u, false},
        {"and of 0xFF0000F0", and_(v0, v0, t0), 0xFFFFFFFF80000010ull, true},
    };
    for (const Case& c : cases) {
        cvtest::CodeFixture fx;
        fx.add_function("f", kCodeBase,
                        {lui(t0, 0xFF00), ori(t0, t0, 0xF0), addu(v0, a0, a1), addu(v0, v0, a1), addu(v0, v0, a1),
                         c.op, lui(t0, 1), jr(ra), nop()});
        const int32_t sections[1] = {static_cast<int32_t>(kCodeBase)};
        LiveGeneratorOutput out;
        ASSERT_TRUE(cvtest::generate_live(fx.context, cvtest::runtime_inputs(sections), out));
        Machine run;
        run.ctx.r4 = 0x7FFFFFF8;
        run.ctx.r5 = 8;
        run.call(out.functions[0]);
        EXPECT_EQ(run.ctx.r2, c.v0) << c.name;
        EXPECT_EQ(run.ctx.r8, 0x10000u) << c.name;
        // A body that calls nothing and that nothing calls is its own entry (push rbp;
        // mov rbp, rsi, then the body to the end of the code); else its stub calls it.
        const uint8_t* entry = reinterpret_cast<const uint8_t*>(out.functions[0]);
        ASSERT_EQ(entry[0], 0x55) << c.name;
        const uint8_t context_set[3] = {0x48, 0x89, 0xF5};
        ASSERT_TRUE(std::equal(context_set, context_set + 3, entry + 1)) << c.name;
        const auto [body, end] =
            entry[4] == 0xE8 ? body_before_entry(entry) : std::make_pair(entry + 4, out.code + out.code_size);
        ASSERT_LT(body, end) << c.name;
        bool movsxd = false;
        for (const uint8_t* at = body; at + 1 < end; ++at) movsxd |= (*at & 0xF8) == 0x48 && at[1] == 0x63;
        if (!c.extended) { EXPECT_FALSE(movsxd) << c.name; }
    }
}

// An addu whose sum only the next load reads, as its base and into the same
// register: the load forms the address from the addu's registers (the addu makes
// nothing); not when the load writes another register, which leaves the sum read.
TEST(LiveControl, AnIndexedLoadFormsItsAddressFromBothRegisters) {
    const int32_t sections[1] = {static_cast<int32_t>(kCodeBase)};
    for (const bool apart : {false, true}) {
        cvtest::CodeFixture fx;
        fx.add_function("f", kCodeBase, {addu(v0, a0, a1), lw(apart ? t6 : v0, 8, v0), jr(ra), nop()});
        N64Vuderu::reset_live_generator_counters();
        LiveGeneratorOutput out;
        ASSERT_TRUE(cvtest::generate_live(fx.context, cvtest::runtime_inputs(sections), out));
        Machine run;
        run.ctx.r4 = static_cast<uint64_t>(int64_t{-0x7FF00000});  // 0x80100000
        run.ctx.r5 = 0xFFFFFFFF00000010ull;                         // its low half the index
        run.ram.write_byte(0x80100018, 0x12);
        run.ram.write_byte(0x8010001B, 0x34);
        run.call(out.functions[0]);
        EXPECT_EQ(apart ? run.ctx.r14 : run.ctx.r2, 0x12000034u) << apart;
        if (apart) { EXPECT_EQ(run.ctx.r2, 0xFFFFFFFF80100010ull); }
        EXPECT_EQ(N64Vuderu::live_generator_counters().indexed_loads.load(), apart ? 0u : 1u);
    }
}

TEST(LiveControlDeathTest, JumpTableIndexEqualToTheCountNamesFunctionJrAndTable) {
    cvtest::CodeFixture fx = jump_table_fixture();
    const int32_t placed[1] = {static_cast<int32_t>(kCodeBase)};
    LiveGeneratorOutput out;
    ASSERT_TRUE(cvtest::generate_live(fx.context, cvtest::runtime_inputs(placed), out));
    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO);
            Machine run;
            run.ctx.r14 = 8;
            run.call(out.functions[0]);
        },
        testing::ExitedWithCode(1), "^Switch-case out of bounds in sw at 0x80001010 for jump table at 0x80001030\n$");
}

// Each case drives the slots directly; each use fails the whole output.
TEST(LiveControl, MisusesFailTheOutput) {
    N64Vuderu::Context context;
    const N64Vuderu::InstructionContext none{};
    N64Vuderu::ConditionalBranchOp equal{N64Vuderu::BinaryOpType::Equal,
                                         {{N64Vuderu::UnaryOpType::None, N64Vuderu::UnaryOpType::None},
                                          {N64Vuderu::Operand::Rs, N64Vuderu::Operand::Rt}},
                                         false, false};
    N64Vuderu::ConditionalBranchOp float_condition = equal;
    float_condition.comparison = N64Vuderu::BinaryOpType::EqualFloat;
    N64Vuderu::BinaryOp true_value{N64Vuderu::BinaryOpType::True, N64Vuderu::Operand::Rd,
                                   {{N64Vuderu::UnaryOpType::None, N64Vuderu::UnaryOpType::None},
                                    {N64Vuderu::Operand::Rs, N64Vuderu::Operand::Rt}},
                                   false, false};
    N64Vuderu::InstructionContext rd1{};
    rd1.rd = 1;
    N64Vuderu::InstructionContext hi16_on_add{};
    hi16_on_add.rt = 2;
    hi16_on_add.reloc_type = 5;
    N64Vuderu::BinaryOp addiu_op{N64Vuderu::BinaryOpType::Add32, N64Vuderu::Operand::Rt,
                                 {{N64Vuderu::UnaryOpType::None, N64Vuderu::UnaryOpType::None},
                                  {N64Vuderu::Operand::Rs, N64Vuderu::Operand::ImmS16}},
                                 false, false};
    const int32_t sections[1] = {0};
    struct Case {
        const char* name;
        std::function<void(LiveGenerator&)> body;  // between the start and the end of function 0
    };
    const Case cases[] = {
        {"a goto to a label never emitted", [](LiveGenerator& g) { g.emit_goto("L_nowhere"); }},
        {"a call to a function never started", [&](LiveGenerator& g) { g.emit_function_call(context, 1); }},
        {"a branch opened inside another",
         [&](LiveGenerator& g) {
             g.emit_branch_open(equal, none);
             g.emit_branch_open(equal, none);
             g.emit_branch_close();
         }},
        {"a branch closed that was never opened", [](LiveGenerator& g) { g.emit_branch_close(); }},
        {"a named call", [](LiveGenerator& g) { g.emit_named_call("somewhere"); }},
        {"a float branch condition",
         [&](LiveGenerator& g) {
             g.emit_branch_open(float_condition, none);
             g.emit_branch_close();
         }},
        {"a True comparison value", [&](LiveGenerator& g) { g.emit_binary_op(true_value, rd1); }},
        {"an upper-half relocation on an addition", [&](LiveGenerator& g) { g.emit_binary_op(addiu_op, hi16_on_add); }},
        {"a syscall without a handler", [](LiveGenerator& g) { g.emit_syscall(0x80001234); }},
    };
    for (const Case& c : cases) {
        LiveGenerator g(2, cvtest::runtime_inputs(sections));
        g.emit_function_start("f", 0);
        testing::internal::CaptureStderr();
        c.body(g);
        const std::string err = testing::internal::GetCapturedStderr();
        g.emit_return(context, 0);
        g.emit_function_end();
        EXPECT_FALSE(g.finish().good) << c.name;
        if (std::string(c.name) == "a syscall without a handler") {
            EXPECT_NE(err.find("0x80001234"), std::string::npos) << err;
        }
    }
    // The same generator without the misuse succeeds.
    LiveGenerator g(1, cvtest::runtime_inputs(sections));
    g.emit_function_start("f", 0);
    g.emit_return(context, 0);
    g.emit_function_end();
    EXPECT_TRUE(g.finish().good);
}

TEST(LiveControl, EntryHookAndAHookBeforeEachReturn) {
    if (!cvtest::mips_assembler_present()) GTEST_SKIP() << "the MIPS assembler is missing";
    std::string error;
    const auto words = cvtest::assemble("beq $4, $0, 1f\n addiu $2, $0, 5\n jr $31\n addiu $2, $0, 6\n"
                                        "1: jr $31\n addiu $2, $0, 7\n",
                                        error);
    ASSERT_TRUE(words) << error;
    LiveGeneratorOutput out;
    ASSERT_TRUE(generate_with_entry_and_return_hooks("hooked", *words, out));
    for (const auto& [a0_value, v0_at_return] : {std::pair<uint64_t, uint64_t>{1, 6}, {0, 7}}) {
        hook_calls().clear();
        Machine run;
        run.ctx.r2 = 99;
        run.ctx.r4 = a0_value;
        run.call(out.functions[0]);
        const std::vector<std::pair<uint64_t, uint64_t>> expected = {{11, 99}, {12, v0_at_return}};
        EXPECT_EQ(hook_calls(), expected);
    }
}

void add_to_s0(uint8_t*, vuderu_context* ctx, uint64_t) { ctx->r16 += 100; }

// A function with a return hook, called from another function of the output: what
// the hook changes in the context is what its caller reads after the call.
TEST(LiveControl, ACallerReadsWhatTheCalleesReturnHookChanged) {
    if (!cvtest::mips_assembler_present()) GTEST_SKIP() << "the MIPS assembler is missing";
    std::string error;
    constexpr uint32_t kCallee = kCodeBase + 0x100;
    auto caller = cvtest::assemble("or $20, $31, $0\n addiu $16, $0, 1\n .word 0xFC0000A1\n nop\n"
                                   "addu $2, $16, $16\n or $31, $20, $0\n jr $31\n nop\n",
                                   error);
    ASSERT_TRUE(caller) << error;
    for (uint32_t& w : *caller)
        if (w == 0xFC0000A1) w = 0x0C000000u | ((kCallee >> 2) & 0x03FFFFFFu);
    const auto callee = cvtest::assemble("addiu $16, $16, 2\n addiu $16, $16, 3\n xor $16, $16, $4\n jr $31\n nop\n",
                                         error);
    ASSERT_TRUE(callee) << error;
    cvtest::CodeFixture fx;
    fx.add_function("caller", kCodeBase, *caller);
    fx.add_function("callee", kCallee, *callee);
    const int32_t sections[1] = {static_cast<int32_t>(kCodeBase)};
    N64Vuderu::LiveGeneratorInputs inputs = cvtest::runtime_inputs(sections);
    inputs.run_hook = &add_to_s0;
    inputs.return_func_hooks = {{1, 13}};
    LiveGeneratorOutput out;
    ASSERT_TRUE(cvtest::generate_live(fx.context, inputs, out));
    Machine run;
    run.ctx.r4 = 0x30;
    run.call(out.functions[0]);
    EXPECT_EQ(run.ctx.r16, ((1u + 2 + 3) ^ 0x30u) + 100);
    EXPECT_EQ(run.ctx.r2, 2 * run.ctx.r16);
}

// Runs the re-entered function below with v0 = 99, a0 = `depth`, s0/s1 and ra
// marked, $25 naming the function for the lookup and a stack; then checks that the
// saved registers and the stack come back as they were.
constexpr gpr kStack = static_cast<gpr>(static_cast<int32_t>(0x80300000u));
gpr run_reentered(N64Vuderu::VuderuiledFunction f, uint64_t depth) {
    Machine run;
    run.ctx.r2 = 99;
    run.ctx.r4 = depth;
    run.ctx.r16 = 0x1234;
    run.ctx.r17 = 0x5678;
    run.ctx.r25 = static_cast<gpr>(static_cast<int32_t>(kCodeBase));
    run.ctx.r29 = kStack;
    run.ctx.r31 = 0x55;
    run.call(f);
    EXPECT_EQ(run.ctx.r16, 0x1234u);
    EXPECT_EQ(run.ctx.r17, 0x5678u);
    EXPECT_EQ(run.ctx.r29, kStack);
    EXPECT_EQ(run.ctx.r31, 0x55u);
    return run.ctx.r2;
}

// A function that keeps its registers in host registers is re-entered through a
// register call (the lookup) from inside itself: each level sees the caller's
// registers written back, its own hooks see the current v0, and the saved
// registers and the stack come back as the caller left them.
TEST(LiveControl, AFunctionReenteredThroughALookupSeesAndKeepsTheContext) {
    if (!cvtest::mips_assembler_present()) GTEST_SKIP() << "the MIPS assembler is missing";
    std::string error;
    // v0 = f(a0): f(d) = d <= 0 ? 0 : f(d - 1) + 2d, through jalr $25 to itself.
    const auto words = cvtest::assemble(
        "addiu $29, $29, -16\n sw $31, 0($29)\n sw $16, 4($29)\n or $16, $4, $0\n addiu $2, $0, 0\n"
        "blez $16, 1f\n nop\n addiu $4, $16, -1\n jalr $25\n nop\n addu $2, $2, $16\n"
        "1: addu $2, $2, $16\n lw $31, 0($29)\n lw $16, 4($29)\n jr $31\n addiu $29, $29, 16\n",
        error);
    ASSERT_TRUE(words) << error;
    LiveGeneratorOutput out;
    ASSERT_TRUE(generate_with_entry_and_return_hooks("reentered", *words, out));
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(kCodeBase), out.functions[0]);
    hook_calls().clear();
    EXPECT_EQ(run_reentered(out.functions[0], 3), 12u);
    vuderu::overlays::remove_runtime_function(static_cast<int32_t>(kCodeBase));
    const std::vector<std::pair<uint64_t, uint64_t>> expected = {{11, 99}, {11, 0}, {11, 0}, {11, 0},
                                                                 {12, 0},  {12, 2}, {12, 6}, {12, 12}};
    EXPECT_EQ(hook_calls(), expected);
}

// A function without hooks, whose body takes its live registers in host
// registers from calls within the mod, re-entered both ways from inside itself:
// through a register call (the lookup, reaching its entry) and a direct call of
// its own body, with a value kept in a saved register across the direct call.
// f(d) = d <= 0 ? 0 : f(d - 1) + f(d - 2) + d.
TEST(LiveControl, AFunctionReenteredThroughALookupAndDirectlyKeepsItsValues) {
    if (!cvtest::mips_assembler_present()) GTEST_SKIP() << "the MIPS assembler is missing";
    std::string error;
    const auto words = cvtest::assemble(
        "addiu $29, $29, -16\n sw $31, 0($29)\n sw $16, 4($29)\n sw $17, 8($29)\n or $16, $4, $0\n"
        "addiu $2, $0, 0\n blez $16, 1f\n nop\n addiu $4, $16, -1\n jalr $25\n nop\n or $17, $2, $0\n"
        ".word 0x0C000400\n addiu $4, $16, -2\n addu $2, $2, $17\n addu $2, $2, $16\n"
        "1: lw $31, 0($29)\n lw $16, 4($29)\n lw $17, 8($29)\n jr $31\n addiu $29, $29, 16\n",
        error);
    ASSERT_TRUE(words) << error;
    cvtest::CodeFixture fx;
    fx.add_function("reentered", kCodeBase, *words);
    const int32_t sections[1] = {static_cast<int32_t>(kCodeBase)};
    LiveGeneratorOutput out;
    ASSERT_TRUE(cvtest::generate_live(fx.context, cvtest::runtime_inputs(sections), out));
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(kCodeBase), out.functions[0]);
    for (const auto& [d, expected] : {std::pair<uint64_t, uint64_t>{0, 0}, {1, 1}, {2, 3}, {5, 26}, {9, 221}})
        EXPECT_EQ(run_reentered(out.functions[0], d), expected) << "d = " << d;
    vuderu::overlays::remove_runtime_function(static_cast<int32_t>(kCodeBase));
}

// A leaf generated before the function calling it, which therefore passes it its
// registers in host registers, is called directly and through a register call (the
// lookup, reaching its entry, which reads them from the context), and from outside;
// it writes s0 without saving it. callee: v0 = 3 a0 + a1, s0 = a0 ^ a1; caller:
// callee(5, 7) = 22 (s0 = 2), then callee(22 + 2, 1) = 73 (s0 = 25), v0 = 73 + 22 + 25.
TEST(LiveControl, ACalleeGeneratedBeforeItsCallerIsReachedDirectlyAndThroughALookup) {
    if (!cvtest::mips_assembler_present()) GTEST_SKIP() << "the MIPS assembler is missing";
    std::string error;
    const auto callee = cvtest::assemble(
        "addu $2, $4, $4\n addu $2, $2, $4\n addu $2, $2, $5\n jr $31\n xor $16, $4, $5\n", error);
    ASSERT_TRUE(callee) << error;
    auto caller = cvtest::assemble(
        "addiu $29, $29, -16\n sw $31, 0($29)\n addiu $4, $0, 5\n .word 0xFC0000A1\n addiu $5, $0, 7\n"
        "or $17, $2, $0\n addu $4, $17, $16\n jalr $25\n addiu $5, $0, 1\n addu $2, $2, $17\n"
        "addu $2, $2, $16\n lw $31, 0($29)\n jr $31\n addiu $29, $29, 16\n",
        error);
    ASSERT_TRUE(caller) << error;
    for (uint32_t& w : *caller)
        if (w == 0xFC0000A1) w = 0x0C000000u | ((kCodeBase >> 2) & 0x03FFFFFFu);
    cvtest::CodeFixture fx;
    fx.add_function("callee", kCodeBase, *callee);
    fx.add_function("caller", kCodeBase + 0x100, *caller);
    const int32_t sections[1] = {static_cast<int32_t>(kCodeBase)};
    LiveGeneratorOutput out;
    ASSERT_TRUE(cvtest::generate_live(fx.context, cvtest::runtime_inputs(sections), out));
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(kCodeBase), out.functions[0]);
    Machine run;
    run.ctx.r25 = static_cast<gpr>(static_cast<int32_t>(kCodeBase));
    run.ctx.r29 = kStack;
    run.ctx.r31 = 0x55;
    run.call(out.functions[1]);
    EXPECT_EQ(run.ctx.r2, 73u + 22 + 25);
    EXPECT_EQ(run.ctx.r16, 25u);
    EXPECT_EQ(run.ctx.r17, 22u);
    EXPECT_EQ(run.ctx.r4, 24u);
    EXPECT_EQ(run.ctx.r5, 1u);
    EXPECT_EQ(run.ctx.r29, kStack);
    EXPECT_EQ(run.ctx.r31, 0x55u);
    Machine alone;
    alone.ctx.r4 = 2;
    alone.ctx.r5 = 3;
    alone.call(out.functions[0]);
    EXPECT_EQ(alone.ctx.r2, 9u);
    EXPECT_EQ(alone.ctx.r16, 1u);
    vuderu::overlays::remove_runtime_function(static_cast<int32_t>(kCodeBase));
}

TEST(LiveControl, EventsAddTheBaseIndexAndSyscallsReachTheirHandler) {
    N64Vuderu::Context context;
    const int32_t sections[1] = {0};
    N64Vuderu::LiveGeneratorInputs inputs = cvtest::runtime_inputs(sections);
    inputs.trigger_event = &record_event;
    inputs.syscall_handler = &record_syscall;
    inputs.base_event_index = 40;
    LiveGenerator g(1, inputs);
    g.emit_function_start("f", 0);
    g.emit_trigger_event(2);
    g.emit_syscall(0x80001010);
    g.emit_return(context, 0);
    g.emit_function_end();
    LiveGeneratorOutput out = g.finish();
    ASSERT_TRUE(out.good);
    events().clear();
    syscalls().clear();
    Machine run;
    run.call(out.functions[0]);
    EXPECT_EQ(events(), std::vector<uint32_t>{42});
    EXPECT_EQ(syscalls(), std::vector<uint32_t>{0x80001010});
}

void set_v0_to_7(uint8_t*, vuderu_context* ctx) { ctx->r2 = 7; }
void add_100_to_v0(uint8_t*, vuderu_context* ctx) { ctx->r2 += 100; }
void throw_terminated(uint8_t*, vuderu_context*) { throw n64os::thread_terminated(); }

// f0 calls import 3, game routine (section 5, offset 0x40), the lookup of 0x80123450
// and f1; f1 calls import 3 again.
LiveGeneratorOutput calling_code(const N64Vuderu::LiveGeneratorInputs& inputs) {
    N64Vuderu::Context context;
    LiveGenerator g(2, inputs);
    g.emit_function_start("f0", 0);
    g.emit_reference_call(context, N64Vuderu::SectionImport, 3, 0);
    g.emit_reference_call(context, 5, 0, 0x40);
    g.emit_lookup_call(0x80123450);
    g.emit_function_call(context, 1);
    g.emit_return(context, 0);
    g.emit_function_end();
    g.emit_function_start("f1", 1);
    g.emit_reference_call(context, N64Vuderu::SectionImport, 3, 0);
    g.emit_return(context, 1);
    g.emit_function_end();
    return g.finish();
}

TEST(LiveControl, ImportsGameRoutinesAndLookupsGoThroughTheirTargets) {
    const int32_t sections[1] = {0};
    LiveGeneratorOutput out = calling_code(cvtest::runtime_inputs(sections));
    ASSERT_TRUE(out.good);
    ASSERT_EQ(out.reference_symbol_count(), 1u);
    EXPECT_EQ(out.reference_symbol_key(0), (uint64_t{0x40} << 32) | 5);
    EXPECT_TRUE(out.has_import_calls(3));
    EXPECT_FALSE(out.has_import_calls(2));
    out.set_import_target(3, &add_100_to_v0);
    out.set_import_target(2, &throw_terminated);  // no call site: changes nothing
    out.set_reference_symbol_target(0, &add_100_to_v0);
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(0x80123450u), &add_100_to_v0);
    Machine run;
    run.ctx.r2 = 1;
    run.call(out.functions[0]);
    EXPECT_EQ(run.ctx.r2, 401u);
}

TEST(LiveControl, AnExceptionBelowGeneratedCodeUnwindsThroughItsFrames) {
    const int32_t sections[1] = {0};
    LiveGeneratorOutput out = calling_code(cvtest::runtime_inputs(sections));
    ASSERT_TRUE(out.good);
    out.set_import_target(3, &set_v0_to_7);
    out.set_reference_symbol_target(0, &set_v0_to_7);
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(0x80123450u), &set_v0_to_7);
    // f0 -> f1 -> the import, which ends the thread: caught above both generated frames.
    out.set_import_target(3, &throw_terminated);
    Machine run;
    EXPECT_TRUE(run.ends_thread(out.functions[0]));
}

// The stack as a host function called from generated code finds it: its offset from
// 16-byte alignment (0 when the caller kept the ABI's alignment) in v1.
void record_alignment(uint8_t*, vuderu_context* ctx) {
    alignas(16) volatile char probe = 0;
    ctx->r3 = reinterpret_cast<uintptr_t>(&probe) % 16;
}

// Functions of every plan (with or without HI/LO, a float compare, many registers,
// and a return placed before the code that calls out) call host code on an aligned
// stack, and an exception below them unwinds through their frames to the caller,
// which goes on with its own registers.
TEST(LiveControl, FramesOfEverySizeKeepTheStackAlignedAndUnwind) {
    const auto jal_to = [](uint32_t target) { return (3u << 26) | ((target >> 2) & 0x03FFFFFFu); };
    const uint32_t mult_a0_a1 = rtype(a0, a1, 0, 0x18), mflo_v0 = rtype(0, 0, v0, 0x12);
    const uint32_t c_eq_s = (0x11u << 26) | (16u << 21) | (2u << 16) | (0u << 11) | 0x32;  // c.eq.s $f0, $f2
    struct Shape {
        const char* what;
        std::vector<uint32_t> words;  // what the plan sees
        bool return_first = false;    // a return, jumped over, before the call
    };
    const Shape shapes[] = {
        {"no HI/LO, compare or table", {addiu(v0, v0, 1), jr(ra), nop()}},
        {"HI and LO", {mult_a0_a1, mflo_v0, jr(ra), nop()}},
        {"a float compare", {c_eq_s, addiu(v0, v0, 1), jr(ra), nop()}},
        {"many registers in a loop",
         {addu(v0, a0, a1), addu(a0, a0, v0), addu(a1, a1, a0), addu(t6, t6, a1), addu(t7, t7, t6),
          itype(5, t7, zero, uint16_t(-6)), addu(t8, t8, t7), jr(ra), nop()}},
        {"a return before the call", {addiu(v0, v0, 1), jr(ra), nop()}, true},
        // Its calls of itself alone would let its frame drop the alignment.
        {"calls of itself and of another function",
         {addiu(v0, v0, 1), jal_to(kCodeBase), nop(), jal_to(0x80200000), nop(), jr(ra), nop()}},
    };
    const int32_t sections[1] = {0};
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.what);
        cvtest::CodeFixture fx;
        fx.add_function("f", kCodeBase, shape.words);
        N64Vuderu::Context& context = fx.context;
        LiveGenerator g(1, cvtest::runtime_inputs(sections));
        g.plan_registers(context, 0);
        g.emit_function_start("f", 0);
        if (shape.return_first) {
            g.emit_goto("past");
            g.emit_return(context, 0);
            g.emit_label("past");
        }
        g.emit_reference_call(context, N64Vuderu::SectionImport, 3, 0);
        g.emit_return(context, 0);
        g.emit_function_end();
        LiveGeneratorOutput out = g.finish();
        ASSERT_TRUE(out.good);
        Machine run;
        out.set_import_target(3, &record_alignment);
        run.ctx.r3 = 99;
        run.call(out.functions[0]);
        EXPECT_EQ(run.ctx.r3, 0u);
        out.set_import_target(3, &throw_terminated);
        volatile uint64_t kept[4] = {0x1111, 0x2222, 0x3333, 0x4444};
        EXPECT_TRUE(run.ends_thread(out.functions[0]));
        EXPECT_EQ(kept[0] + kept[1] + kept[2] + kept[3], 0xAAAAu);
        out.set_import_target(3, &record_alignment);  // and it runs again
        run.ctx.r3 = 99;
        run.call(out.functions[0]);
        EXPECT_EQ(run.ctx.r3, 0u);
    }
}

// Calls f(rdram, ctx) with rbx, rbp and r12-r15 set to marks; the registers whose
// marks did not survive the call, by bit (rbx, rbp, r12, r13, r14, r15).
extern "C" uint64_t cv_test_call_with_marked_registers(N64Vuderu::VuderuiledFunction f, uint8_t* rdram,
                                                       vuderu_context* ctx);
asm(R"(
    .text
    .p2align 4
    .hidden cv_test_call_with_marked_registers
    .globl cv_test_call_with_marked_registers
    .type cv_test_call_with_marked_registers, @function
cv_test_call_with_marked_registers:
    push %rbx
    push %rbp
    push %r12
    push %r13
    push %r14
    push %r15
    sub $8, %rsp
    mov %rdi, %rax
    mov %rsi, %rdi
    mov %rdx, %rsi
    movabs $0x1111111111111111, %rbx
    movabs $0x2222222222222222, %rbp
    movabs $0x3333333333333333, %r12
    movabs $0x4444444444444444, %r13
    movabs $0x5555555555555555, %r14
    movabs $0x6666666666666666, %r15
    call *%rax
    xor %eax, %eax
    movabs $0x1111111111111111, %rcx
    cmp %rcx, %rbx
    je 1f
    or $1, %eax
1:  movabs $0x2222222222222222, %rcx
    cmp %rcx, %rbp
    je 1f
    or $2, %eax
1:  movabs $0x3333333333333333, %rcx
    cmp %rcx, %r12
    je 1f
    or $4, %eax
1:  movabs $0x4444444444444444, %rcx
    cmp %rcx, %r13
    je 1f
    or $8, %eax
1:  movabs $0x5555555555555555, %rcx
    cmp %rcx, %r14
    je 1f
    or $16, %eax
1:  movabs $0x6666666666666666, %rcx
    cmp %rcx, %r15
    je 1f
    or $32, %eax
1:  add $8, %rsp
    pop %r15
    pop %r14
    pop %r13
    pop %r12
    pop %rbp
    pop %rbx
    ret
    .size cv_test_call_with_marked_registers, .-cv_test_call_with_marked_registers
)");

// Whatever host registers a body takes (few, all of the pool, HI and LO, a call of
// another body that changes them freely), its entry hands the caller back its
// callee-saved registers, and the body's results are right.
TEST(LiveControl, AnEntryKeepsTheCallersRegistersWhateverItsBodyTakes) {
    const auto jal_to = [](uint32_t target) { return (3u << 26) | ((target >> 2) & 0x03FFFFFFu); };
    const uint32_t mult_a0_a1 = rtype(a0, a1, 0, 0x18), mflo_v0 = rtype(0, 0, v0, 0x12);
    constexpr uint32_t v1 = 3, a2 = 6, a3 = 7, t5 = 13, t9 = 25;
    // Ten registers added up in a loop (one pass): the plan pins all of the pool.
    const std::vector<uint32_t> many = {addu(v0, a0, a1), addu(a0, a0, v0), addu(a1, a1, a0), addu(t6, t6, a1),
                                        addu(t7, t7, t6), addu(t8, t8, t7), addu(t9, t9, t8), addu(v1, v1, t9),
                                        addu(a2, a2, v1), addu(a3, a3, a2), addu(t5, t5, a3),
                                        bne(t5, t5, int16_t(-12)), nop(), jr(ra), addu(v0, v0, t5)};
    struct Shape {
        const char* what;
        std::vector<uint32_t> words;
        uint64_t v0;  // after the call, from a0 = 3, a1 = 5, the rest 0
    };
    const Shape shapes[] = {
        {"one register", {jr(ra), addiu(v0, a0, 1)}, 4},
        // v0 = 8, a0 = 11, a1 = 16, t6 = 16, t7 = 16, t8 = 16, t9 = 16, v1 = 16,
        // a2 = 16, a3 = 16, t5 = 16: v0 = 8 + 16.
        {"all of the pool", many, 24},
        {"HI and LO", {mult_a0_a1, mflo_v0, jr(ra), addiu(v0, v0, 1)}, 16},
        {"a call of another body", {addiu(sp, sp, -8), sw(ra, 0, sp), jal_to(kCodeBase + 0x100), nop(),
                                    lw(ra, 0, sp), jr(ra), addiu(sp, sp, 8)}, 24},
    };
    const int32_t sections[1] = {0};
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.what);
        cvtest::CodeFixture fx;
        fx.add_function("f", kCodeBase, shape.words);
        fx.add_function("many", kCodeBase + 0x100, many);
        LiveGeneratorOutput out;
        ASSERT_TRUE(cvtest::generate_live(fx.context, cvtest::runtime_inputs(sections), out));
        Machine run;
        run.ctx.r4 = 3;
        run.ctx.r5 = 5;
        run.ctx.r29 = static_cast<gpr>(static_cast<int32_t>(0x80300000u));
        EXPECT_EQ(cv_test_call_with_marked_registers(out.functions[0], run.ram.base(), &run.ctx), 0u);
        EXPECT_EQ(run.ctx.r2, shape.v0);
    }
}

TEST(LiveControl, CountersCountFunctionsLabelsAndShims) {
    N64Vuderu::reset_live_generator_counters();
    const int32_t sections[1] = {0};
    N64Vuderu::Context context;
    LiveGenerator g(1, cvtest::runtime_inputs(sections));
    g.emit_function_start("f", 0);
    g.emit_label("a");
    g.emit_label("b");
    g.emit_label("a");  // the first label of a name stays
    g.emit_return(context, 0);
    g.emit_function_end();
    ASSERT_TRUE(g.finish().good);
    N64Vuderu::ShimFunction shim(&record_hook, 77);
    const auto& counters = N64Vuderu::live_generator_counters();
    EXPECT_EQ(counters.functions.load(), 1u);
    EXPECT_EQ(counters.labels.load(), 2u);
    EXPECT_EQ(counters.trampolines.load(), 1u);
    hook_calls().clear();
    Machine run;
    run.ctx.r2 = 3;
    ASSERT_NE(shim.get_func(), nullptr);
    shim.get_func()(run.ram.base(), &run.ctx);
    EXPECT_EQ(hook_calls(), (std::vector<std::pair<uint64_t, uint64_t>>{{77, 3}}));
}

// A loop's head starts a 64-byte line of the code whatever code comes before it,
// with a few long nops in front rather than a run of one-byte ones; the loop
// still sums as the MIPS code does.
TEST(LiveControl, LoopHeadsStartA64ByteLineWhateverComesBefore) {
    for (int before = 0; before < 20; ++before) {
        SCOPED_TRACE(before);
        // v0 = 0; t7 += 1 `before` times; loop: t6 = 0x5A5A0000, v0 += t6, a0 -= 1 until a0 == 0.
        std::vector<uint32_t> words = {addiu(v0, zero, 0)};
        for (int i = 0; i < before; ++i) words.push_back(addiu(t7, t7, 1));
        const uint32_t head = static_cast<uint32_t>(words.size());
        words.push_back(lui(t6, 0x5A5A));
        words.push_back(addu(v0, v0, t6));
        words.push_back(addiu(a0, a0, -1));
        const uint32_t at = static_cast<uint32_t>(words.size());
        words.push_back(bne(a0, zero, static_cast<int16_t>(head - at - 1)));
        words.push_back(nop());
        words.push_back(jr(ra));
        words.push_back(nop());
        cvtest::CodeFixture fx;
        fx.add_function("loop", kCodeBase, words);
        const int32_t sections[1] = {static_cast<int32_t>(kCodeBase)};
        LiveGeneratorOutput out;
        ASSERT_TRUE(cvtest::generate_live(fx.context, cvtest::runtime_inputs(sections), out));
        ASSERT_EQ(reinterpret_cast<uintptr_t>(out.code) % 4096, 0u);
        // The head's first instruction moves 0x5A5A0000 into a register: B8+r or
        // C7 C0+r with its immediate, after a REX prefix or none.
        const uint8_t marker[4] = {0x00, 0x00, 0x5A, 0x5A};
        const uint8_t* found = std::search(out.code, out.code + out.code_size, marker, marker + 4);
        ASSERT_NE(found, out.code + out.code_size);
        const uint8_t* start = found - 1;
        if ((*start & 0xF8) == 0xC0 && start[-1] == 0xC7) --start;
        else ASSERT_EQ(*start & 0xF8, 0xB8);
        if ((start[-1] & 0xF0) == 0x40) --start;
        EXPECT_EQ((start - out.code) % 64, 0);
        size_t one_byte_nops = 0;
        for (const uint8_t* p = start; p > out.code && p[-1] == 0x90; --p) ++one_byte_nops;
        EXPECT_LE(one_byte_nops, 1u);
        Machine run;
        run.ctx.r4 = 5;
        run.call(out.functions[0]);
        const int64_t sum = static_cast<int32_t>(5u * 0x5A5A0000u);
        EXPECT_EQ(static_cast<uint64_t>(run.ctx.r2), static_cast<uint64_t>(sum));
        EXPECT_EQ(static_cast<uint64_t>(run.ctx.r4), 0u);
    }
}

TEST(LiveControl, CodePagesAreNotWritable) {
    const int32_t sections[1] = {0};
    LiveGeneratorOutput out = calling_code(cvtest::runtime_inputs(sections));
    ASSERT_TRUE(out.good);
    // /proc/self/maps lists the code's mapping without write permission.
    const std::string maps = cvtest::read_file("/proc/self/maps");
    char start[32];
    std::snprintf(start, sizeof start, "%lx-", reinterpret_cast<unsigned long>(out.code));
    const size_t at = maps.find(start);
    ASSERT_NE(at, std::string::npos);
    const std::string perms = maps.substr(maps.find(' ', at) + 1, 4);
    EXPECT_EQ(perms, "r-xp");
}

}  // namespace

namespace {

// Placement is checked: a mapping the system refuses or a protection outside the
// block reports failure instead of handing out code.
TEST(ExecutableMemory, RefusalsAreReported) {
    N64Vuderu::ExecutableMemory memory;
    EXPECT_FALSE(memory.allocate(size_t{1} << 62));
    EXPECT_FALSE(memory.make_executable(0, 16));
    ASSERT_TRUE(memory.allocate(100));
    EXPECT_EQ(memory.size(), N64Vuderu::ExecutableMemory::page_size());
    EXPECT_FALSE(memory.make_executable(0, 2 * memory.size()));
    EXPECT_FALSE(memory.make_read_only(1, 16));
    EXPECT_TRUE(memory.make_executable(0, 100));
}

}  // namespace
