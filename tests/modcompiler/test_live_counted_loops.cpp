// Counted loops (a counter set to a constant before the loop, stepped by a constant,
// compared with a constant bound) are laid out pass after pass in live code.
// Against the C-generated build of the same assembled loops on random registers
// and memory; and the loops whose pass count is not fixed where they start keep
// their jump back.

#include "modcompiler/live/live_generator_counters.h"

#include "tests/modcompiler/guarded_rdram.h"
#include "tests/modcompiler/live_beside_reference.h"
#include "tests/modcompiler/live_fixture.h"
#include "tests/support/generated_mod.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>

namespace {

using cvtest::kCodeBase;

constexpr uint32_t kCountedData = 0x80100000;
constexpr uint32_t kCountedDataSize = 0x1000;

struct CountedLoopCase {
    const char* name;
    const char* body;  // $4, $7: pointers into the data; $5: a value (without the final jr $31)
    bool counted;      // laid out pass after pass
    int host = 0;      // registers holding host addresses in a second layout
    bool known = false;  // the counter made once, after the passes (only shift counts read it)
};

const CountedLoopCase kCountedLoops[] = {
    // gcc's hex digits: eight passes, the counter a shift count, the output pointer
    // stepped in the delay slot.
    {"hex_digits", "addiu $7, $7, 0\n li $3, 28\n li $8, -4\n move $6, $4\n1: srlv $2, $5, $3\n andi $2, $2, 0xf\n addu $2, $7, $2\n"
                   "lbu $2, 0($2)\n addiu $3, $3, -4\n sb $2, 0($6)\n bne $3, $8, 1b\n addiu $6, $6, 1\n sb $0, 8($4)",
     true, 2, true},
    // Stepped in the delay slot: the bne compares the value the pass started with
    // (six passes, 0 to 5).
    {"step_after_compare", "li $3, 0\n li $8, 5\n1: sll $2, $3, 2\n addu $2, $2, $4\n sw $5, 0($2)\n"
                           "addu $9, $9, $3\n bne $3, $8, 1b\n addiu $3, $3, 1",
     true},
    // Down to the zero register, a byte stored from the delay slot.
    // Through a pointer the passes do not step: it may hold any 64-bit value, which the
    // code after the loop sees as it was (no host layout).
    {"down_to_zero", "ori $3, $0, 12\n1: addiu $3, $3, -3\n xor $9, $9, $3\n sll $9, $9, 1\n bne $3, $0, 1b\n"
                     "sb $9, 0($4)\n dsrl32 $12, $4, 0",
     true},
    // The same through a pointer made a word before the loop: a host layout.
    {"word_pointer", "addiu $6, $4, 0\n ori $3, $0, 12\n1: addiu $3, $3, -3\n xor $9, $9, $3\n sll $9, $9, 1\n"
                     "bne $3, $0, 1b\n sb $9, 0($6)\n dsrl32 $12, $6, 0",
     true, 1},
    // Halves and words through two pointers stepped apart, signed and unsigned, at
    // offsets on both sides; a shift counted by the counter in each direction.
    {"halves_and_words", "li $3, 0\n li $8, 12\n move $6, $4\n1: lhu $2, 2($6)\n lh $9, -2($7)\n sllv $10, $2, $3\n"
                         "srav $11, $9, $3\n sh $10, 0($6)\n sw $11, 4($7)\n addiu $7, $7, -4\n addiu $3, $3, 3\n"
                         "bne $3, $8, 1b\n addiu $6, $6, 2",
     true, 2, true},
    // A table of halves read at a masked index, bytes stored downwards with signed
    // loads between.
    {"half_table", "addiu $7, $7, 0\n li $3, 5\n move $6, $4\n1: andi $2, $5, 0xe\n addu $2, $7, $2\n lhu $2, 0($2)\n lb $9, 3($6)\n"
                   "srl $5, $5, 3\n addu $2, $2, $9\n sb $2, -1($6)\n addiu $3, $3, -1\n bne $3, $0, 1b\n"
                   "addiu $6, $6, -1",
     true, 2, true},
    // A pointer whose value the passes also read stays a MIPS address (no host layout).
    {"pointer_read", "li $3, 0\n li $8, 4\n1: lbu $2, 0($4)\n addu $9, $9, $4\n addiu $4, $4, 1\n bne $3, $8, 1b\n"
                     "addiu $3, $3, 1",
     true, 0, true},
    // A pointer stored through itself: its value is read (no host layout).
    {"pointer_stored", "addiu $6, $4, 0\n li $3, 4\n1: sb $6, 0($6)\n addiu $3, $3, -1\n bne $3, $0, 1b\n"
                       "addiu $6, $6, 1",
     true, 0, true},
    // A pointer run to the end of an array made from it: ten word stores.
    {"array_words", "addiu $6, $4, 0\n addiu $8, $6, 40\n1: sw $5, 0($6)\n addiu $6, $6, 4\n bne $6, $8, 1b\n"
                    "addiu $5, $5, 1",
     true, 1},
    // The same stepped in the delay slot: the bne sees the pointer before its step
    // (eight passes, 0 to 7 bytes on).
    {"array_bytes", "addiu $6, $4, 0\n addiu $8, $6, 7\n1: lbu $2, 0($6)\n addu $9, $9, $2\n bne $6, $8, 1b\n"
                    "addiu $6, $6, 1",
     true, 1},
    // Not counted: the pointer moves after the end was made from it.
    {"array_end_then_moved", "addiu $6, $4, 0\n addiu $8, $6, 8\n addiu $6, $6, 1\n1: sb $0, 0($6)\n"
                             "addiu $6, $6, 1\n bne $6, $8, 1b\n nop",
     false},
    // Counted up from the zero register's value (four passes, the bne seeing 0 to 3).
    {"from_zero", "move $3, $0\n li $8, 3\n1: sll $9, $9, 2\n addu $9, $9, $5\n bne $3, $8, 1b\n addiu $3, $3, 1",
     true, 0, true},
    // Across bit 31 in 32 bits: 0x80000000 less 0x8000 twice meets 0x7FFF0000.
    {"across_the_sign", "lui $3, 0x8000\n lui $8, 0x7fff\n1: addiu $3, $3, -32768\n subu $9, $9, $3\n"
                        "bne $3, $8, 1b\n sra $10, $3, 4",
     true},
    // Bytes stored downwards through a word pointer, for the address wrap below (the
    // counter is stored, so made at each pass).
    {"store_down", "addiu $6, $4, 0\n li $3, 8\n1: sb $3, -1($6)\n addiu $3, $3, -1\n bne $3, $0, 1b\n addiu $6, $6, -1",
     true, 1},
    // Not counted: the bound changes in the loop (its end meets the counter after five passes).
    {"bound_changes", "li $3, 0\n li $8, 9\n1: addiu $8, $8, -1\n addu $9, $9, $8\n bne $3, $8, 1b\n addiu $3, $3, 1",
     false},
    // Not counted: the counter is written twice a pass (the bne sees 1, 4, 7, 10).
    {"counter_written_twice", "li $3, 0\n li $8, 10\n1: addiu $3, $3, 1\n sll $9, $3, 1\n bne $3, $8, 1b\n"
                              "addiu $3, $3, 2",
     false},
    {"counter_masked", "li $3, 0\n li $8, 5\n1: addiu $3, $3, 1\n andi $3, $3, 7\n bne $3, $8, 1b\n xor $9, $9, $3", false},
    // Not counted: a branch comes in past the counter's constant ($5 zero: one pass more).
    {"entered_past_start", "li $3, 0\n beq $5, $0, 2f\n nop\n li $3, 1\n2: li $8, 6\n1: addiu $3, $3, 1\n"
                           "addu $9, $9, $3\n bne $3, $8, 1b\n nop",
     false},
    // Not counted: more passes than are laid out.
    {"seventeen_passes", "li $3, 0\n li $8, 17\n1: addiu $3, $3, 1\n bne $3, $8, 1b\n addu $9, $9, $3", false},
};

class LiveCountedLoops : public cvtest::LiveBesideReferenceSuite<LiveCountedLoops> {
protected:
    static void SetUpTestSuite() {
        if (!tools_present()) return;
        fixture_ = new cvtest::CodeFixture;
        std::string error;
        ASSERT_TRUE(cvtest::add_snippets(*fixture_, kCountedLoops, error)) << error;
        N64Vuderu::reset_live_generator_counters();
        ASSERT_TRUE(build(error)) << error;
        const N64Vuderu::LiveGeneratorCounters& made = N64Vuderu::live_generator_counters();
        counted_ = made.counted_loops.load();
        host_ = made.counted_host_registers.load();
        known_ = made.counted_known_counters.load();
    }

    static inline uint64_t counted_ = 0;
    static inline uint64_t host_ = 0;
    static inline uint64_t known_ = 0;
};

TEST_F(LiveCountedLoops, EveryLoopWithAFixedPassCountIsLaidOutAndNoOther) {
    size_t expected = 0, host = 0, known = 0;
    for (const CountedLoopCase& l : kCountedLoops) {
        expected += l.counted ? 1 : 0;
        host += static_cast<size_t>(l.host);
        known += l.known ? 1 : 0;
    }
    EXPECT_EQ(counted_, expected);
    EXPECT_EQ(host_, host);
    EXPECT_EQ(known_, known);
}

// Both builds from the same random registers and data: $4 and $7 random pointers into
// the data (both aligned half the time, so that host layouts run, each alone a
// quarter; random low bits otherwise), `vary` changing what a test needs more.
// Fails naming the first register or the memory that differ.
struct PointerRanges {
    uint32_t first, first_span, second, second_span;
};

testing::AssertionResult run_beside(vuderu_func* c_form, vuderu_func* live_form, int run, const PointerRanges& at,
                                    std::mt19937_64& rng, const std::function<void(gpr*)>& vary = {}) {
    static cvtest::RdramFixture ram_c, ram_live;
    vuderu_context c{}, lv{};
    cvtest::init_context(c, false);
    gpr* regs = vuderu_gprs(&c);
    for (int r = 1; r < 32; ++r) regs[r] = rng();
    regs[4] = static_cast<uint64_t>(static_cast<int32_t>(kCountedData + at.first + (rng() % at.first_span)));
    regs[7] = static_cast<uint64_t>(static_cast<int32_t>(kCountedData + at.second + (rng() % at.second_span)));
    if (run % 2 == 0) regs[4] &= ~uint64_t{3};
    if (run % 4 < 2) regs[7] &= ~uint64_t{3};
    if (vary) vary(regs);
    std::memcpy(&lv, &c, sizeof c);
    lv.f_odd = vuderu::odd_float_base(&lv, false);
    for (uint32_t i = 0; i < kCountedDataSize; ++i) {
        const uint8_t b = static_cast<uint8_t>(rng());
        ram_c.write_byte(kCountedData + i, b);
        ram_live.write_byte(kCountedData + i, b);
    }
    c_form(ram_c.base(), &c);
    live_form(ram_live.base(), &lv);
    for (int r = 0; r < 32; ++r)
        if (vuderu_gprs(&c)[r] != vuderu_gprs(&lv)[r])
            return testing::AssertionFailure() << "run " << run << " r" << r << ": C build " << std::hex
                                               << vuderu_gprs(&c)[r] << ", live " << vuderu_gprs(&lv)[r];
    if (std::memcmp(ram_c.base() + (kCountedData - 0x80000000u), ram_live.base() + (kCountedData - 0x80000000u),
                    kCountedDataSize) != 0)
        return testing::AssertionFailure() << "run " << run << ": the memory differs";
    return testing::AssertionSuccess();
}

TEST_F(LiveCountedLoops, MatchTheCGeneratedBuildOnRandomRegistersAndMemory) {
    std::mt19937_64 rng(0xc0de);
    for (size_t f = 0; f < std::size(kCountedLoops); ++f) {
        const CountedLoopCase& l = kCountedLoops[f];
        vuderu_func* c_form = reference_->function(l.name);
        vuderu_func* live_form = live_->functions[f];
        ASSERT_NE(c_form, nullptr);
        ASSERT_NE(live_form, nullptr);
        for (int run = 0; run < 96; ++run)
            ASSERT_TRUE(run_beside(c_form, live_form, run, {0x100, 0x400, 0x800, 0x400}, rng, [&](gpr* regs) {
                if (run % 8 == 6) regs[4] = (regs[4] & 0xFFFFFFFFu) | uint64_t{0x1234ABCD} << 32;  // no sign extension
                if (run % 4 == 0) regs[5] = 0;  // the other way into entered_past_start
            })) << l.name;
    }
}

// Stores downwards from just above 0x80000000: the first byte below is 0x7FFFFFFF,
// formed in 32 bits (the top of the reach), never a byte before the RDRAM base, so a
// pointer that close to the wrap takes the layout through MIPS addresses; one far
// from it the host layout, which writes the same bytes.
TEST_F(LiveCountedLoops, APointerNearTheAddressWrapFaultsWhereTheLoopDoes) {
    cvtest::GuardedRdram ram;
    ASSERT_NE(ram.base, nullptr);
    size_t f = 0;
    while (std::strcmp(kCountedLoops[f].name, "store_down") != 0) ++f;
    vuderu_func* live_form = live_->functions[f];
    vuderu_func* c_form = reference_->function("store_down");
    ASSERT_NE(c_form, nullptr);
    for (const uint32_t start : {0x80000001u, 0x80000004u, 0x80000008u, 0x8000000Cu, 0x80000010u, 0x80100010u}) {
        const auto run = [&](vuderu_func* fn) {
            for (uint32_t i = 0; i < 32; ++i) ram.at(0x80000000u + i) = ram.at(0x80100000u + i) = 0xEE;
            vuderu_context ctx{};
            cvtest::init_context(ctx, false);
            vuderu_gprs(&ctx)[4] = static_cast<uint64_t>(static_cast<int32_t>(start));
            const uint32_t fault = run_until_fault(fn, ram, ctx);
            std::vector<uint8_t> written;
            for (uint32_t i = 0; i < 32; ++i) written.push_back(ram.at((start & ~0xFFFu) + i));
            return std::make_pair(fault, written);
        };
        const auto c = run(c_form);
        const auto l = run(live_form);
        const uint32_t expected = start - 0x80000000u < 8 ? 0x7FFFFFFFu : 0;
        ASSERT_EQ(c.first, expected) << std::hex << start;
        ASSERT_EQ(l.first, expected) << std::hex << start;
        ASSERT_EQ(l.second, c.second) << std::hex << start;
    }
}

// Random counted loops: a counter from a constant to a constant bound, stepped at a
// random place in the pass (the delay slot too); loads and stores of every size
// through two pointers stepped by constants, an andi-indexed table, 32-bit
// operations, shifts counted by the counter. Each is laid out pass after pass,
// many with a host layout; all against the C build on random registers and memory.
struct RandomLoop {
    std::string name, body;
    bool counted;  // no longer laid out than the most a counted loop may be
};

std::vector<RandomLoop> random_loops() {
    std::mt19937 rng(0x10095);
    const auto pick = [&](std::initializer_list<const char*> from) { return *(from.begin() + rng() % from.size()); };
    const auto offset = [&](int size) { return std::to_string((static_cast<int>(rng() % 9) - 4) * size); };
    std::vector<RandomLoop> loops;
    for (int n = 0; n < 48; ++n) {
        const int passes = 1 + static_cast<int>(rng() % 12);
        const int steps[] = {1, -1, 2, -3, 4, -8};
        const int step = steps[rng() % std::size(steps)];
        const int start = static_cast<int>(rng() % 64) - 32;
        // A third of them count with the pointer $6 run to an end made from it.
        const bool relative = rng() % 3 == 0;
        std::vector<std::string> pass;
        const int length = 2 + static_cast<int>(rng() % 7);
        for (int k = 0; k < length; ++k) {
            const char* pointer = rng() % 2 ? "$6" : "$9";
            const char* stepped = relative ? "$9" : pointer;
            const char* value = pick({"$2", "$5", "$10", "$11", "$12", "$3"});
            const char* out = pick({"$2", "$10", "$11", "$12"});
            switch (rng() % 9) {
            case 0: pass.push_back(std::string(pick({"lb", "lbu"})) + " " + out + ", " + offset(1) + "(" + pointer + ")"); break;
            case 1: pass.push_back(std::string(pick({"lh", "lhu"})) + " " + out + ", " + offset(2) + "(" + pointer + ")"); break;
            case 2: pass.push_back(std::string("lw ") + out + ", " + offset(4) + "(" + pointer + ")"); break;
            case 3: {
                const int size = 1 << (rng() % 3);
                pass.push_back(std::string(size == 1 ? "sb " : size == 2 ? "sh " : "sw ") + value + ", " + offset(size) + "(" +
                               pointer + ")");
                break;
            }
            case 4: pass.push_back(std::string("addiu ") + stepped + ", " + stepped + ", " + pick({"1", "-1", "2", "4", "-4"})); break;
            case 5:
                pass.push_back(std::string(pick({"addu", "subu", "xor", "or", "and", "nor", "slt", "sltu"})) + " " + out + ", " +
                               value + ", " + pick({"$2", "$5", "$10", "$12", "$3"}));
                break;
            case 6:
                pass.push_back(std::string(pick({"sllv", "srlv", "srav"})) + " " + out + ", " + value + ", " +
                               pick({"$3", "$3", "$10"}));
                break;
            case 7: pass.push_back(std::string(pick({"sll", "srl", "sra"})) + " " + out + ", " + value + ", " + std::to_string(rng() % 32)); break;
            default:  // a table read at a masked index
                pass.push_back(std::string("andi $2, ") + value + ", " + pick({"0xf", "0x3c", "0xff", "0x1e"}));
                pass.push_back("addu $2, $7, $2");
                pass.push_back(std::string(pick({"lbu", "lb", "lhu"})) + " $2, 0($2)");
                break;
            }
        }
        // The counter's step somewhere in the pass; the last instruction is the delay slot.
        const size_t at = rng() % (pass.size() + 1);
        pass.insert(pass.begin() + static_cast<std::ptrdiff_t>(at),
                    std::string(relative ? "addiu $6, $6, " : "addiu $3, $3, ") + std::to_string(step));
        const bool stepped_in_slot = at == pass.size() - 1;
        // The bne sees the counter stepped once a pass, or (stepped in its delay slot)
        // as the pass found it.
        const int end = start + step * (stepped_in_slot ? passes - 1 : passes);
        std::string body = "addiu $6, $4, 0\n addiu $7, $7, 0\n addiu $9, $4, 64\n li $3, " + std::to_string(start) +
                           (relative ? "\n addiu $8, $6, " + std::to_string(end - start) : "\n li $8, " + std::to_string(end)) +
                           "\n1:";
        for (size_t k = 0; k + 1 < pass.size(); ++k) body += " " + pass[k] + "\n";
        body += std::string(relative ? " bne $6, $8, 1b\n " : " bne $3, $8, 1b\n ") + pass.back();
        // Refused: an end made from the pointer at no distance, compared before any step
        // (the pointer's upper half decides that first comparison).
        const bool same_at_first = relative && stepped_in_slot && passes == 1;
        loops.push_back({"random_" + std::to_string(n), body, passes * static_cast<int>(pass.size()) <= 128 && !same_at_first});
    }
    return loops;
}

class LiveRandomCountedLoops : public cvtest::LiveBesideReferenceSuite<LiveRandomCountedLoops> {
protected:
    static void SetUpTestSuite() {
        if (!tools_present()) return;
        loops_ = random_loops();
        fixture_ = new cvtest::CodeFixture;
        std::string error;
        ASSERT_TRUE(cvtest::add_snippets(*fixture_, loops_, error)) << error;
        N64Vuderu::reset_live_generator_counters();
        ASSERT_TRUE(build(error)) << error;
        counted_ = N64Vuderu::live_generator_counters().counted_loops.load();
        host_ = N64Vuderu::live_generator_counters().counted_host_layouts.load();
    }
    static inline std::vector<RandomLoop> loops_;
    static inline uint64_t counted_ = 0, host_ = 0;
};

TEST_F(LiveRandomCountedLoops, EachIsLaidOutAndMatchesTheCGeneratedBuild) {
    const size_t counted = static_cast<size_t>(std::count_if(loops_.begin(), loops_.end(), [](const RandomLoop& l) { return l.counted; }));
    EXPECT_EQ(counted_, counted);
    EXPECT_GT(host_, counted / 4);  // a host layout wherever the pointers allow one
    std::mt19937_64 rng(0xfeed);
    for (size_t f = 0; f < loops_.size(); ++f) {
        vuderu_func* c_form = reference_->function(loops_[f].name);
        vuderu_func* live_form = live_->functions[f];
        ASSERT_NE(c_form, nullptr);
        ASSERT_NE(live_form, nullptr);
        for (int run = 0; run < 24; ++run)
            ASSERT_TRUE(run_beside(c_form, live_form, run, {0x300, 0x300, 0xA00, 0x200}, rng))
                << loops_[f].name << "\n" << loops_[f].body;
    }
}

}  // namespace
