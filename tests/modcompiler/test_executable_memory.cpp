// Pages for generated code: protections by range, small blocks carved out of
// shared mappings and handed out again, cleared and writable, after release.

#include "modcompiler/live/executable_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

using N64Vuderu::ExecutableMemory;

// The protection ("r-x", "rw-", ...) of the mapping holding `address`, or "" when
// none does.
std::string protection_at(const void* address) {
    const auto at = reinterpret_cast<uintptr_t>(address);
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        unsigned long long low = 0, high = 0;
        char perms[5] = {};
        if (std::sscanf(line.c_str(), "%llx-%llx %4s", &low, &high, perms) != 3) continue;
        if (at >= low && at < high) return std::string(perms, 3);
    }
    return {};
}

bool any_page_writable_and_executable() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        char perms[5] = {};
        if (std::sscanf(line.c_str(), "%*[0-9a-f]-%*[0-9a-f] %4s", perms) == 1 && perms[1] == 'w' && perms[2] == 'x')
            return true;
    }
    return false;
}

TEST(ExecutableMemory, ReleasedBlockComesBackClearedAndWritable) {
    const size_t page = ExecutableMemory::page_size();
    uint8_t* first = nullptr;
    {
        ExecutableMemory memory;
        ASSERT_TRUE(memory.allocate(2 * page + 100));
        ASSERT_EQ(memory.size(), 3 * page);
        first = memory.data();
        for (size_t i = 0; i < memory.size(); ++i) EXPECT_EQ(memory.data()[i], 0) << i;
        std::memset(memory.data(), 0xC3, memory.size());  // ret, ret, ...
        ASSERT_TRUE(memory.make_executable(0, page));
        ASSERT_TRUE(memory.make_read_only(page, page));
        EXPECT_EQ(protection_at(first), "r-x");
        EXPECT_EQ(protection_at(first + page), "r--");
        EXPECT_EQ(protection_at(first + 2 * page), "rw-");
        EXPECT_FALSE(any_page_writable_and_executable());
        reinterpret_cast<void (*)()>(memory.data())();  // the code page runs
    }
    // The same pages again (nothing else was taken in between), read-write and zero.
    ExecutableMemory again;
    ASSERT_TRUE(again.allocate(3 * page));
    EXPECT_EQ(again.data(), first);
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(protection_at(again.data() + k * page), "rw-") << k;
    size_t nonzero = 0;
    for (size_t i = 0; i < again.size(); ++i) nonzero += again.data()[i] != 0;
    EXPECT_EQ(nonzero, 0u);
    std::memset(again.data(), 0x90, again.size());
    EXPECT_FALSE(any_page_writable_and_executable());
}

// Blocks alive at once share no page, and each protection stays within its block.
TEST(ExecutableMemory, BlocksShareNoPage) {
    const size_t page = ExecutableMemory::page_size();
    std::vector<ExecutableMemory> blocks(6);
    const size_t sizes[] = {1, page, page + 1, 5 * page, ExecutableMemory::shared_block_limit(),
                            ExecutableMemory::shared_block_limit() + 1};
    for (size_t i = 0; i < blocks.size(); ++i) {
        ASSERT_TRUE(blocks[i].allocate(sizes[i])) << i;
        EXPECT_EQ(blocks[i].size(), (sizes[i] + page - 1) / page * page) << i;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(blocks[i].data()) % page, 0u) << i;
    }
    for (size_t i = 0; i < blocks.size(); ++i)
        for (size_t j = 0; j < blocks.size(); ++j) {
            if (i == j) continue;
            const uint8_t *a = blocks[i].data(), *b = blocks[j].data();
            EXPECT_TRUE(a + blocks[i].size() <= b || b + blocks[j].size() <= a) << i << " " << j;
        }
    // Each block executable as a whole: its neighbours stay writable.
    for (size_t i = 0; i < blocks.size(); i += 2) ASSERT_TRUE(blocks[i].make_executable(0, blocks[i].size()));
    for (size_t i = 0; i < blocks.size(); ++i) {
        const char* expected = i % 2 == 0 ? "r-x" : "rw-";
        EXPECT_EQ(protection_at(blocks[i].data()), expected) << i;
        EXPECT_EQ(protection_at(blocks[i].data() + blocks[i].size() - 1), expected) << i;
    }
    EXPECT_FALSE(any_page_writable_and_executable());
}

// Small blocks lie side by side in a shared mapping, a released one's pages are the
// first taken again, in whichever mapping they lie; a large block's mapping goes
// away with it.
TEST(ExecutableMemory, SmallBlocksShareMappingsAndLargeOnesAreUnmapped) {
    const size_t page = ExecutableMemory::page_size();
    const size_t limit = ExecutableMemory::shared_block_limit();
    ASSERT_EQ(limit, 16 * page);
    {
        ExecutableMemory one, two;
        ASSERT_TRUE(one.allocate(1));
        ASSERT_TRUE(two.allocate(page));
        EXPECT_EQ(two.data(), one.data() + page);
        uint8_t* const freed = one.data();
        one = ExecutableMemory{};
        ExecutableMemory three;
        ASSERT_TRUE(three.allocate(100));
        EXPECT_EQ(three.data(), freed);
    }
    // Five blocks of the largest shared size fill more than one shared mapping of 64
    // pages; a page taken after them, or after one of them is taken again, is none of theirs.
    std::vector<ExecutableMemory> blocks(5);
    for (ExecutableMemory& block : blocks) ASSERT_TRUE(block.allocate(limit));
    const auto apart = [&blocks](const ExecutableMemory& m) {
        for (const ExecutableMemory& block : blocks)
            if (block.data() && m.data() < block.data() + block.size() && block.data() < m.data() + m.size())
                return false;
        return true;
    };
    ExecutableMemory extra;
    ASSERT_TRUE(extra.allocate(page));
    EXPECT_TRUE(apart(extra));
    uint8_t* const second = blocks[1].data();
    blocks[1] = ExecutableMemory{};
    blocks[3] = ExecutableMemory{};
    ASSERT_TRUE(blocks[1].allocate(limit));
    EXPECT_EQ(blocks[1].data(), second);
    ExecutableMemory extra_again;
    ASSERT_TRUE(extra_again.allocate(page));
    EXPECT_TRUE(apart(extra_again));
    uint8_t* const last = blocks.back().data();
    blocks.back() = ExecutableMemory{};
    ExecutableMemory again;
    ASSERT_TRUE(again.allocate(limit));
    EXPECT_EQ(again.data(), last);
    EXPECT_EQ(protection_at(again.data() + limit - 1), "rw-");

    ExecutableMemory large;
    ASSERT_TRUE(large.allocate(limit + 1));
    uint8_t* const mapped = large.data();
    EXPECT_EQ(protection_at(mapped), "rw-");
    large = ExecutableMemory{};
    EXPECT_EQ(protection_at(mapped), "");
}

}  // namespace
