// Loads and stores through base registers that hold their values zero-extended (a
// 32-bit result, no lea before the access), against the C-generated build of the
// same snippets: the base plus the offset past 2^32, below 0 and across 0x80000000
// fault where the C form's wrapped address does, or reach the same byte; pointers
// read from the context (random upper halves) stepped in loops, read in full and
// moved between registers.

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
using cvtest::run_until_fault;

constexpr uint32_t kAddressData = 0x80100000;
constexpr uint32_t kAddressDataSize = 0x1000;

struct AddressCase {
    const char* name;
    const char* body;  // without the final jr $31
};

const AddressCase kAddressCases[] = {
    // $4 + 0 is a 32-bit result: a base holding its value zero-extended; offsets on
    // both sides, each width the direct form takes (words, doublewords, floats).
    {"wrap_up", "addiu $8, $4, 0\n lw $2, 0x20($8)\n"},
    {"wrap_down", "addiu $8, $4, 0\n lw $2, -0x20($8)\n"},
    {"store_up", "addiu $8, $4, 0\n sw $5, 0x20($8)\n lw $2, 0x20($8)\n"},
    {"store_down", "addiu $8, $4, 0\n sd $5, -0x20($8)\n ld $2, -0x20($8)\n"},
    {"float_up", "addiu $8, $4, 0\n ldc1 $f2, 0x18($8)\n sdc1 $f2, 0x28($8)\n lwc1 $f4, 0x20($8)\n mfc1 $2, $f4\n"},
    // Pointers read from the context, stepped in a loop (made zero-extended falling
    // into it), loaded and stored; one moved by an addition, which is a base too; after
    // the loop read in full (a 64-bit addition, its host register left as it is) and a
    // base again.
    // ($12 passes, 1 to 6, counted by $3: no loop laid out pass after pass.)
    {"pointer_loop", "addiu $2, $0, 0\n addiu $3, $0, 0\n1: lw $6, 0($4)\n sw $6, 8($5)\n addu $2, $2, $6\n"
                     "addiu $4, $4, 4\n addiu $9, $5, 0\n lw $10, -4($9)\n xor $2, $2, $10\n addiu $5, $5, 8\n"
                     "addiu $3, $3, 1\n bne $3, $12, 1b\n nop\n daddu $7, $4, $0\n sd $7, 0($4)\n sltu $11, $4, $5\n"},
    // A pointer made on one path and read from the context on the other, joined before
    // its loads: made so on the branch's way (its delay slot changes what it compares,
    // so the branch has code of its own) and falling into the loop.
    {"joined_pointer", "andi $6, $6, 1\n beq $6, $0, 1f\n addiu $6, $6, 2\n addiu $4, $4, 12\n1: lw $2, 0($4)\n"
                       "lw $3, 4($4)\n addiu $4, $4, 8\n bne $4, $5, 1b\n addu $2, $2, $3\n"},
    // A host helper's call between a base's write and its access (the caller's host
    // registers are read again from the context, whole), and a loop laid out pass
    // after pass through host addresses before one (its pointer made a MIPS address
    // again, whole).
    // (Four registers used more than the base take the host registers a host call keeps.)
    {"helper_between", "addiu $8, $4, 4\n addu $9, $9, $10\n addu $10, $10, $11\n addu $11, $11, $12\n"
                       "addu $12, $12, $9\n addu $9, $9, $10\n addu $10, $10, $11\n addu $11, $11, $12\n"
                       "addu $12, $12, $9\n addu $9, $9, $10\n addu $10, $10, $11\n addu $11, $11, $12\n"
                       "addu $12, $12, $9\n round.w.d $f0, $f2\n lw $2, 0($8)\n addiu $8, $8, 4\n lw $3, 0($8)\n"},
    {"counted_then_base", "addiu $3, $0, 4\n1: lw $6, 0($4)\n addiu $4, $4, 4\n addiu $3, $3, -1\n bne $3, $0, 1b\n"
                          "addu $2, $2, $6\n lw $7, 0($4)\n sw $2, 4($4)\n"},
};

class LiveAddresses : public cvtest::LiveBesideReferenceSuite<LiveAddresses> {
protected:
    static void SetUpTestSuite() {
        if (!tools_present()) return;
        fixture_ = new cvtest::CodeFixture;
        std::string error;
        ASSERT_TRUE(cvtest::add_snippets(*fixture_, kAddressCases, error)) << error;
        N64Vuderu::reset_live_generator_counters();
        ASSERT_TRUE(build(error)) << error;
        direct_ = N64Vuderu::live_generator_counters().direct_accesses.load();
    }
    static size_t index_of(const char* name) {
        for (size_t i = 0; i < std::size(kAddressCases); ++i)
            if (std::strcmp(kAddressCases[i].name, name) == 0) return i;
        return 0;
    }
    static inline uint64_t direct_ = 0;
};

// Every case's accesses but the byte-wise ones go straight through their base.
TEST_F(LiveAddresses, AccessesThroughZeroExtendedBasesNeedNoAddressOfTheirOwn) {
    // wrap_up 1, wrap_down 1, store_up 2, store_down 2, float_up 3, pointer_loop 4 (the
    // sd after the loop too), joined_pointer 2, helper_between 1 (after the second
    // addition), counted_then_base 4 (the passes of the layout that does not go through
    // host addresses; none after them, where the pointer is whole).
    EXPECT_EQ(direct_, 1u + 1 + 2 + 2 + 3 + 4 + 2 + 1 + 4);
}

// Bases near the ends of the 32-bit range and around 0x80000000, with offsets that
// cross them: each fault where the C form's does (the same MIPS address), each
// access that does not fault reads and writes the same bytes.
TEST_F(LiveAddresses, AddressesPastTheEndsOfTheRangeFaultWhereTheWrappedAddressDoes) {
    GuardedRdram ram;
    ASSERT_NE(ram.base, nullptr);
    const uint32_t bases[] = {0xFFFFFFF0u, 0x00000010u, 0x7FFFFFF0u, 0x80000010u, kAddressData + 0x100, 0x80FFFFF0u};
    for (const char* name : {"wrap_up", "wrap_down", "store_up", "store_down", "float_up"}) {
        vuderu_func* c_form = reference_->function(name);
        vuderu_func* live_form = live_->functions[index_of(name)];
        ASSERT_NE(c_form, nullptr);
        for (const uint32_t base : bases) {
            const auto run = [&](vuderu_func* fn) {
                for (uint32_t i = 0; i < 0x40; ++i) ram.at(0x80000000u + i) = static_cast<uint8_t>(i * 7);
                for (uint32_t i = 0; i < 0x200; ++i) ram.at(kAddressData + i) = static_cast<uint8_t>(i * 5 + 1);
                vuderu_context ctx{};
                cvtest::init_context(ctx, false);
                vuderu_gprs(&ctx)[4] = static_cast<uint64_t>(static_cast<int32_t>(base));
                vuderu_gprs(&ctx)[5] = 0x1122334455667788ull;
                const uint32_t fault = run_until_fault(fn, ram, ctx);
                std::vector<uint8_t> bytes;
                for (uint32_t i = 0; i < 0x40; ++i) bytes.push_back(ram.at(0x80000000u + i));
                for (uint32_t i = 0; i < 0x200; ++i) bytes.push_back(ram.at(kAddressData + i));
                return std::make_tuple(fault, fault ? 0 : vuderu_gprs(&ctx)[2], bytes);
            };
            const auto c = run(c_form);
            const auto l = run(live_form);
            EXPECT_EQ(std::get<0>(l), std::get<0>(c)) << name << " from 0x" << std::hex << base;
            EXPECT_EQ(std::get<1>(l), std::get<1>(c)) << name << " from 0x" << std::hex << base;
            EXPECT_EQ(std::get<2>(l), std::get<2>(c)) << name << " from 0x" << std::hex << base;
        }
    }
}

TEST_F(LiveAddresses, PointersFromTheContextMatchTheCGeneratedBuild) {
    static cvtest::RdramFixture ram_c, ram_live;
    std::mt19937_64 rng(0xadd5);
    for (const char* name : {"pointer_loop", "joined_pointer", "helper_between", "counted_then_base"}) {
        vuderu_func* c_form = reference_->function(name);
        vuderu_func* live_form = live_->functions[index_of(name)];
        ASSERT_NE(c_form, nullptr);
        for (int round = 0; round < 200; ++round) {
            vuderu_context c{}, l{};
            cvtest::init_context(c, false);
            gpr* regs = vuderu_gprs(&c);
            for (int r = 1; r < 32; ++r) regs[r] = rng();
            regs[4] = (rng() << 32) | (kAddressData + 0x100 + 4 * (rng() % 32));
            regs[5] = (rng() << 32) | (kAddressData + 0x600 + 4 * (rng() % 32));
            if (std::strcmp(name, "joined_pointer") == 0)  // the loop ends at $5 (compared whole)
                regs[5] = static_cast<uint64_t>(static_cast<int32_t>(static_cast<uint32_t>(regs[4]) +
                                                                     (regs[6] & 1 ? 12 : 0) + 8 * (1 + rng() % 8)));
            else  // the passes
                regs[12] = 1 + rng() % 6;
            std::memcpy(&l, &c, sizeof c);
            for (uint32_t i = 0; i < kAddressDataSize; ++i) {
                const uint8_t b = static_cast<uint8_t>(rng());
                ram_c.write_byte(kAddressData + i, b);
                ram_live.write_byte(kAddressData + i, b);
            }
            c_form(ram_c.base(), &c);
            live_form(ram_live.base(), &l);
            for (int r = 0; r < 32; ++r)
                ASSERT_EQ(vuderu_gprs(&c)[r], vuderu_gprs(&l)[r]) << name << " r" << r << " round " << round;
            ASSERT_EQ(std::memcmp(ram_c.base() + (kAddressData - 0x80000000u), ram_live.base() + (kAddressData - 0x80000000u), kAddressDataSize), 0)
                << name << " memory, round " << round;
        }
    }
}

}  // namespace
