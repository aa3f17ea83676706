// Patching host function entries: the 12 bytes, the protection before, during
// and after (read from /proc/self/maps), a failed protection change, and the
// entries that must not be patched.

#include <sys/mman.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "runtime/mods/function_entry_patch.h"
#include "runtime/overlays.h"
#include "tests/runtime/mods/mod_load_fixture.h"

namespace {

using cvtest::protection_of;

using namespace vuderu::mods;

// Host functions aligned as game code is (-falign-functions=16).
[[gnu::noinline, gnu::aligned(16)]] void routine_one(uint8_t*, vuderu_context* ctx) {
    ctx->r2 = 1;
    asm volatile("" ::: "memory");
}
[[gnu::noinline, gnu::aligned(16)]] void routine_two(uint8_t*, vuderu_context* ctx) {
    ctx->r2 = 2;
    asm volatile("" ::: "memory");
}

int64_t call(vuderu_func* function) {
    vuderu_func* volatile f = function;  // called, never inlined
    vuderu_context ctx;
    std::memset(&ctx, 0, sizeof ctx);
    f(nullptr, &ctx);
    return static_cast<int64_t>(ctx.r2);
}


int g_protect_calls = 0;
int fail_entry_protection(void*, size_t, int) {
    ++g_protect_calls;
    errno = EACCES;
    return -1;
}
// Lets the first change through and fails the second (the change back).
int fail_second_protection(void* page, size_t length, int protection) {
    if (++g_protect_calls == 1) return mprotect(page, length, protection);
    errno = ENOMEM;
    return -1;
}

class EntryPatch : public testing::Test {
protected:
    void TearDown() override {
        set_entry_protect_function(nullptr);
        std::string error;
        // Whatever a test left, routine_one is itself again.
        if (read_function_entry(routine_one) != original_) unpatch_function_entry(routine_one, original_, error);
    }
    static inline const SavedEntry original_ = read_function_entry(routine_one);
};

TEST_F(EntryPatch, WritesTheJumpAndGivesTheBytesAndProtectionBack) {
    ASSERT_EQ(call(routine_one), 1);
    const std::string before = protection_of(reinterpret_cast<const void*>(routine_one));
    ASSERT_EQ(before.substr(0, 3), "r-x");
    const SavedEntry saved = read_function_entry(routine_one);

    std::string error;
    ASSERT_TRUE(patch_function_entry(routine_one, GenericFunction{routine_two}, error)) << error;
    const SavedEntry patched = read_function_entry(routine_one);
    const auto target = reinterpret_cast<uintptr_t>(routine_two);
    EXPECT_EQ(patched[0], 0x48);
    EXPECT_EQ(patched[1], 0xB8);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(patched[2 + i], static_cast<uint8_t>(target >> (8 * i))) << i;
    EXPECT_EQ(patched[10], 0xFF);
    EXPECT_EQ(patched[11], 0xE0);
    for (int i = 12; i < 16; ++i) EXPECT_EQ(patched[i], saved[i]) << i;
    EXPECT_EQ(call(routine_one), 2);
    // Executable again and never left writable.
    EXPECT_EQ(protection_of(reinterpret_cast<const void*>(routine_one)), before);

    ASSERT_TRUE(unpatch_function_entry(routine_one, saved, error)) << error;
    EXPECT_EQ(read_function_entry(routine_one), saved);
    EXPECT_EQ(protection_of(reinterpret_cast<const void*>(routine_one)), before);
    EXPECT_EQ(call(routine_one), 1);
}

TEST_F(EntryPatch, AnEmptyTargetThrowsBeforeAnythingChanges) {
    std::string error;
    EXPECT_THROW(patch_function_entry(routine_one, GenericFunction{static_cast<vuderu_func*>(nullptr)}, error),
                 std::bad_variant_access);
    EXPECT_EQ(read_function_entry(routine_one), original_);
}

TEST_F(EntryPatch, AFailedProtectionChangeWritesNothingAndSaysWhy) {
    const std::string before = protection_of(reinterpret_cast<const void*>(routine_one));
    g_protect_calls = 0;
    set_entry_protect_function(fail_entry_protection);
    std::string error;
    EXPECT_FALSE(patch_function_entry(routine_one, GenericFunction{routine_two}, error));
    EXPECT_EQ(g_protect_calls, 1);
    EXPECT_NE(error.find("writable"), std::string::npos) << error;
    EXPECT_NE(error.find(std::strerror(EACCES)), std::string::npos) << error;
    EXPECT_EQ(read_function_entry(routine_one), original_);
    EXPECT_EQ(protection_of(reinterpret_cast<const void*>(routine_one)), before);
    EXPECT_EQ(call(routine_one), 1);
}

TEST_F(EntryPatch, AFailedChangeBackIsReported) {
    g_protect_calls = 0;
    set_entry_protect_function(fail_second_protection);
    std::string error;
    EXPECT_FALSE(patch_function_entry(routine_one, GenericFunction{routine_two}, error));
    EXPECT_NE(error.find("read-only again"), std::string::npos) << error;
    set_entry_protect_function(nullptr);
    // Put back (and protected) by the fixture; the page still ran the patch meanwhile.
    EXPECT_EQ(call(routine_one), 2);
}

// Entries that may not be patched, from a section table of the test's own.
alignas(64) const uint8_t g_fake_code[64] = {};
vuderu_func* fake_at(size_t offset) {
    return reinterpret_cast<vuderu_func*>(reinterpret_cast<uintptr_t>(g_fake_code) + offset);
}

TEST(PatchableEntries, RefusesSharedAndCrowdedEntries) {
    using vuderu::overlays::CodeSectionFunction;
    // 0: alone; 16: also at a second address; 32 and 40: 8 bytes apart.
    static const CodeSectionFunction funcs[] = {
        {fake_at(0), 0x0, 0x10}, {fake_at(16), 0x10, 0x10}, {fake_at(16), 0x20, 0x10},
        {fake_at(32), 0x30, 0x10}, {fake_at(40), 0x40, 0x10}, {routine_one, 0x50, 0x10},
    };
    static vuderu::overlays::CodeSection rows[] = {
        vuderu::overlays::code_section(0x1000, 0x80001000, 0x100, 0, funcs),
    };
    vuderu::overlays::register_section_table(vuderu::overlays::section_table(rows, 1), {nullptr, 0});
    vuderu::overlays::prepare_sections();

    const PatchableEntries entries;
    EXPECT_EQ(entries.refusal(fake_at(0)), "");
    const std::string shared = entries.refusal(fake_at(16));
    EXPECT_NE(shared.find("2 game addresses"), std::string::npos) << shared;
    EXPECT_NE(shared.find("0x80001010"), std::string::npos) << shared;
    EXPECT_NE(shared.find("0x80001020"), std::string::npos) << shared;
    const std::string crowded = entries.refusal(fake_at(32));
    EXPECT_NE(crowded.find("8 bytes"), std::string::npos) << crowded;
    EXPECT_EQ(entries.refusal(fake_at(40)), "");
    EXPECT_EQ(entries.refusal(routine_one), "");
}

}  // namespace
