// Byte loops (copies and fills stepping pointers by one) run eight passes at a time
// in live code. Against the C-generated build of the same assembled loops: every
// low-bit combination of the two pointers, counts around the group size, pointers
// with random upper halves, every register and every byte of the region; and a
// loop stopped by a fault part-way through a group leaves memory as the loop would.

#include "modcompiler/live/live_generator_counters.h"

#include "tests/modcompiler/guarded_rdram.h"
#include "tests/modcompiler/live_beside_reference.h"
#include "tests/modcompiler/live_fixture.h"
#include "tests/support/generated_mod.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace {

using cvtest::GuardedRdram;
using cvtest::kCodeBase;
using cvtest::kGuardPage;
using cvtest::run_until_fault;

constexpr uint32_t kLoopData = 0x80100000;
constexpr uint32_t kLoopDataSize = 0x1000;

struct ByteLoopCase {
    const char* name;
    const char* body;  // $4, $5: pointers; $6: the count; $7: a byte value (without the final jr $31)
    bool grouped;      // found as a byte loop
};

const ByteLoopCase kLoops[] = {
    // gcc's byte copy: the store's pointer stepped in the delay slot.
    {"copy", "blez $6, 2f\n addu $6, $5, $6\n1: lbu $2, 0($5)\n addiu $5, $5, 1\n sb $2, 0($4)\n"
             "bne $5, $6, 1b\n addiu $4, $4, 1\n2:", true},
    // Downwards, signed loads, offsets on both sides of the pointers.
    {"copy_down", "blez $6, 2f\n subu $6, $5, $6\n1: lb $2, -1($5)\n addiu $5, $5, -1\n sb $2, 3($4)\n"
                  "bne $5, $6, 1b\n addiu $4, $4, -1\n2:", true},
    // A count down to zero that is no pointer; a register and the zero register stored.
    {"fill_pairs", "blez $6, 2f\n nop\n1: sb $7, 0($4)\n sb $0, 1($4)\n addiu $6, $6, -1\n bne $6, $0, 1b\n"
                   "addiu $4, $4, 1\n2:", true},
    // One pointer for loads and stores (a shift of bytes in place), the last value kept.
    {"shift_in_place", "blez $6, 2f\n addu $6, $4, $6\n1: lbu $2, 1($4)\n lbu $3, 2($4)\n sb $3, 0($4)\n"
                       "addiu $4, $4, 1\n bne $4, $6, 1b\n addiu $7, $7, 1\n2:", true},
    // An overlapping copy one byte ahead (each pass reads what the one before wrote).
    {"smear", "blez $6, 2f\n addu $6, $5, $6\n1: lbu $2, 0($5)\n addiu $5, $5, 1\n sb $2, 1($5)\n"
              "bne $5, $6, 1b\n addiu $7, $7, -1\n2:", true},
    // A fill with a count: the stored register is stepped each pass, before one store
    // and after another.
    {"count_fill", "blez $6, 2f\n addu $6, $4, $6\n1: addiu $7, $7, 1\n sb $7, 0($4)\n addiu $4, $4, 1\n"
                   "bne $4, $6, 1b\n sb $7, 1($4)\n2:", true},
    // Not of the shape: a sum of the bytes, and a copy with a nop in its delay slot.
    {"byte_sum", "blez $6, 2f\n addu $6, $5, $6\n1: lbu $2, 0($5)\n addiu $5, $5, 1\n"
                 "bne $5, $6, 1b\n addu $3, $3, $2\n2:", false},
    {"copy_nop", "blez $6, 2f\n addu $6, $5, $6\n1: lbu $2, 0($5)\n addiu $5, $5, 1\n sb $2, 0($4)\n"
                 "addiu $4, $4, 1\n bne $5, $6, 1b\n nop\n2:", false},
};

class LiveByteLoops : public cvtest::LiveBesideReferenceSuite<LiveByteLoops> {
protected:
    static void SetUpTestSuite() {
        if (!tools_present()) return;
        fixture_ = new cvtest::CodeFixture;
        std::string error;
        ASSERT_TRUE(cvtest::add_snippets(*fixture_, kLoops, error)) << error;
        N64Vuderu::reset_live_generator_counters();
        ASSERT_TRUE(build(error)) << error;
        grouped_ = N64Vuderu::live_generator_counters().byte_loops.load();
        ending_ = N64Vuderu::live_generator_counters().byte_loop_ends.load();
    }
    static size_t index_of(const char* name) {
        for (size_t i = 0; i < std::size(kLoops); ++i)
            if (std::strcmp(kLoops[i].name, name) == 0) return i;
        return 0;
    }

    static inline uint64_t grouped_ = 0;
    static inline uint64_t ending_ = 0;
};

TEST_F(LiveByteLoops, EveryLoopOfTheShapeIsGroupedAndNoOther) {
    size_t expected = 0;
    for (const ByteLoopCase& l : kLoops) expected += l.grouped ? 1 : 0;
    EXPECT_EQ(grouped_, expected);
    // Each of them ends on a bne whose delay slot runs first: its groups may make the
    // last eight passes and go on at the loop's exit (a count of 8 or 16 then runs
    // no pass one at a time).
    EXPECT_EQ(ending_, expected);
}

TEST_F(LiveByteLoops, MatchTheCGeneratedBuildAtEveryLowBitCombinationAndCount) {
    static cvtest::RdramFixture ram_c, ram_live;
    std::mt19937_64 rng(0xb17e);
    const int counts[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 15, 16, 17, 23, 24, 25, 31, 32, 33, 64, 67, 200};
    for (size_t f = 0; f < std::size(kLoops); ++f) {
        const ByteLoopCase& l = kLoops[f];
        vuderu_func* c_form = reference_->function(l.name);
        vuderu_func* live_form = live_->functions[f];
        ASSERT_NE(c_form, nullptr);
        ASSERT_NE(live_form, nullptr);
        for (uint32_t low4 = 0; low4 < 4; ++low4)
            for (uint32_t low5 = 0; low5 < 4; ++low5)
                for (const int count : counts)
                    for (const bool wide : {false, true}) {
                        vuderu_context c{}, lv{};
                        cvtest::init_context(c, false);
                        gpr* regs = vuderu_gprs(&c);
                        for (int r = 1; r < 32; ++r) regs[r] = rng();
                        regs[4] = static_cast<uint64_t>(static_cast<int32_t>(kLoopData + 0x400 + 8 * (rng() % 16) + low4));
                        regs[5] = static_cast<uint64_t>(static_cast<int32_t>(kLoopData + 0x800 + 8 * (rng() % 16) + low5));
                        if (wide)
                            for (int r : {4, 5}) regs[r] = (rng() << 32) | (regs[r] & 0xFFFFFFFFu);
                        regs[6] = static_cast<uint64_t>(count);
                        std::memcpy(&lv, &c, sizeof c);
                        lv.f_odd = vuderu::odd_float_base(&lv, false);
                        for (uint32_t i = 0; i < kLoopDataSize; ++i) {
                            const uint8_t b = static_cast<uint8_t>(rng());
                            ram_c.write_byte(kLoopData + i, b);
                            ram_live.write_byte(kLoopData + i, b);
                        }
                        c_form(ram_c.base(), &c);
                        live_form(ram_live.base(), &lv);
                        const auto where = [&] {
                            return testing::Message() << l.name << " low bits " << low4 << "," << low5 << " count "
                                                      << count << (wide ? " wide" : "");
                        };
                        for (int r = 0; r < 32; ++r)
                            ASSERT_EQ(vuderu_gprs(&c)[r], vuderu_gprs(&lv)[r]) << where() << " r" << r;
                        ASSERT_EQ(std::memcmp(ram_c.base() + (kLoopData - 0x80000000u),
                                              ram_live.base() + (kLoopData - 0x80000000u), kLoopDataSize),
                                  0)
                            << where() << " memory";
                    }
    }
}

// A downward copy from just above 0x80000000: its first byte below is 0x7FFFFFFF,
// formed in 32 bits (the top of the reach), never a byte before the RDRAM base.
TEST_F(LiveByteLoops, APointerCrossingTheAddressWrapFaultsWhereTheLoopDoes) {
    GuardedRdram ram;
    ASSERT_NE(ram.base, nullptr);
    vuderu_func* live_form = live_->functions[index_of("copy_down")];
    vuderu_func* c_form = reference_->function("copy_down");
    ASSERT_NE(c_form, nullptr);
    for (uint32_t above = 1; above <= 12; ++above)
        for (uint32_t dst_low = 0; dst_low < 4; ++dst_low) {
            const auto run = [&](vuderu_func* fn) {
                for (uint32_t i = 0; i < 64; ++i) ram.at(0x80180000u - 32 + i) = static_cast<uint8_t>(i);
                for (uint32_t i = 0; i < 16; ++i) ram.at(0x80000000u + i) = static_cast<uint8_t>(0xC0 + i);
                vuderu_context ctx{};
                cvtest::init_context(ctx, false);
                vuderu_gprs(&ctx)[4] = static_cast<uint64_t>(static_cast<int32_t>(0x80180000u + dst_low));
                vuderu_gprs(&ctx)[5] = static_cast<uint64_t>(static_cast<int32_t>(0x80000000u + above));
                vuderu_gprs(&ctx)[6] = 30;
                const uint32_t fault = run_until_fault(fn, ram, ctx);
                std::vector<uint8_t> written;
                for (uint32_t i = 0; i < 64; ++i) written.push_back(ram.at(0x80180000u - 32 + i));
                return std::make_pair(fault, written);
            };
            const auto c = run(c_form);
            const auto l = run(live_form);
            ASSERT_EQ(c.first, 0x7FFFFFFFu) << above << " above, low bits " << dst_low;
            ASSERT_EQ(l.first, 0x7FFFFFFFu) << above << " above, low bits " << dst_low;
            ASSERT_EQ(l.second, c.second) << above << " above, low bits " << dst_low;
        }
}

TEST_F(LiveByteLoops, AFaultInsideAGroupLeavesTheBytesBeforeItWrittenAndNoneAfter) {
    GuardedRdram ram;
    ASSERT_NE(ram.base, nullptr);
    vuderu_func* live_form = live_->functions[index_of("copy")];
    vuderu_func* c_form = reference_->function("copy");
    ASSERT_NE(c_form, nullptr);
    // The copy reads from just below the guard page (the fault on a load) or writes
    // there (the fault on a store), reaching it at each place in a group of eight.
    for (const bool on_store : {false, true})
        for (uint32_t before_guard = 1; before_guard <= 20; ++before_guard)
            for (uint32_t other_low = 0; other_low < 4; ++other_low) {
                const uint32_t near = kGuardPage - before_guard;
                const uint32_t far = 0x80180000u + other_low;
                const uint32_t src = on_store ? far : near, dst = on_store ? near : far;
                const int count = 40;
                struct Result {
                    uint32_t fault;
                    std::vector<uint8_t> written;
                };
                const auto run = [&](vuderu_func* fn) {
                    for (uint32_t i = 0; i < 64; ++i) {
                        ram.at(far - 8 + i) = static_cast<uint8_t>(0xA0 + i);
                        ram.at(kGuardPage - 32 + i % 32) = static_cast<uint8_t>(0x40 + i % 32);
                    }
                    vuderu_context ctx{};
                    cvtest::init_context(ctx, false);
                    vuderu_gprs(&ctx)[4] = static_cast<uint64_t>(static_cast<int32_t>(dst));
                    vuderu_gprs(&ctx)[5] = static_cast<uint64_t>(static_cast<int32_t>(src));
                    vuderu_gprs(&ctx)[6] = count;
                    Result r{run_until_fault(fn, ram, ctx), {}};
                    for (uint32_t i = 0; i < (on_store ? 32u : 48u); ++i)
                        r.written.push_back(ram.at((on_store ? kGuardPage - 32 : far - 8) + i));
                    return r;
                };
                const Result c = run(c_form);
                const Result l = run(live_form);
                const auto where = [&] {
                    return testing::Message() << (on_store ? "store" : "load") << " " << before_guard
                                              << " bytes before the page, other pointer's low bits " << other_low;
                };
                // Where the loop meets the page: its first byte, on the side named.
                ASSERT_EQ(c.fault, kGuardPage) << where();
                ASSERT_EQ(l.fault, kGuardPage) << where();
                ASSERT_EQ(l.written, c.written) << where();
                // The bytes before the fault are copied, those after untouched.
                for (uint32_t i = 0; i < before_guard; ++i)
                    ASSERT_EQ(ram.at(dst + i), ram.at(src + i)) << where() << " byte " << i;
                if (!on_store) {
                    ASSERT_EQ(ram.at(dst + before_guard), static_cast<uint8_t>(0xA0 + 8 + before_guard)) << where();
                }
            }
}

}  // namespace
