// The versioned handle store behind UI contexts and their resources.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/slot_map.h"

namespace {

using vuderuui::SlotMap;

TEST(SlotMap, FirstKeysCarryIndexAndVersionOne) {
    SlotMap<int> map;
    EXPECT_EQ(map.insert(10), 0x00100000u);
    EXPECT_EQ(map.insert(11), 0x00100001u);
    EXPECT_EQ(*map.find(0x00100001u), 11);
    // Bits 30 and 31 belong to the caller.
    EXPECT_EQ(*map.find(0x40100001u), 11);
    EXPECT_EQ(*map.find(0xC0100000u), 10);
    EXPECT_EQ(map.size(), 2u);
}

TEST(SlotMap, FreedKeysWaitUntilMoreThanSixtyFourQueue) {
    SlotMap<int> map;
    uint32_t first = map.insert(0);
    ASSERT_TRUE(map.erase(first));
    // One freed key waits: a new slot is taken.
    EXPECT_EQ(map.insert(1), 0x00100001u);
    EXPECT_EQ(map.find(first), nullptr);

    SlotMap<int> many;
    std::vector<uint32_t> keys;
    for (int i = 0; i < 65; ++i) keys.push_back(many.insert(i));
    for (uint32_t k : keys) ASSERT_TRUE(many.erase(k));
    uint32_t reused = many.insert(100);
    EXPECT_EQ(reused, 0x00200000u) << "the first erased index, version 2";
    EXPECT_EQ(*many.find(reused), 100);
    EXPECT_EQ(many.find(keys[0]), nullptr) << "the stale key no longer matches";
    // 64 keys wait now: a new slot again.
    EXPECT_EQ(many.insert(101), 0x00100000u | 65u);
}

TEST(SlotMap, EraseTwiceErasesOnceAndTakeMovesOut) {
    SlotMap<std::string> map;
    uint32_t a = map.insert("alpha");
    uint32_t b = map.insert("beta");
    EXPECT_TRUE(map.erase(a));
    EXPECT_FALSE(map.erase(a));
    EXPECT_EQ(map.size(), 1u);
    auto [value, found] = map.take(b);
    EXPECT_TRUE(found);
    EXPECT_EQ(value, "beta");
    auto [nothing, missing] = map.take(b);
    EXPECT_FALSE(missing);
    EXPECT_EQ(map.size(), 0u);
}

TEST(SlotMap, PageOneOpensAtTheFourThousandNinetySeventhInsert) {
    SlotMap<int> map;
    for (int i = 0; i < 4096; ++i) map.insert(i);
    EXPECT_EQ(map.page_count(), 1u);
    EXPECT_EQ(map.insert(4096), 0x00101000u);
    EXPECT_EQ(map.page_count(), 2u);
    EXPECT_EQ(*map.find(0x00101000u), 4096);
}

TEST(SlotMap, IterationSkipsErasedSlotsInIndexOrder) {
    SlotMap<int> map;
    std::vector<uint32_t> keys;
    for (int i = 0; i < 6; ++i) keys.push_back(map.insert(i));
    map.erase(keys[3]);
    std::vector<int> seen;
    std::vector<uint32_t> seen_keys;
    map.for_each([&](uint32_t key, int& v) {
        seen.push_back(v);
        seen_keys.push_back(key);
    });
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 4, 5}));
    EXPECT_EQ(seen_keys[3], keys[4]);
}

// A slot erased 1023 times can no longer hand out a key its version fits: it is
// retired instead of giving keys that never match (or, wrapped, that match a
// key of its first life again).
TEST(SlotMap, ASlotWhoseVersionNoLongerFitsIsRetired) {
    SlotMap<int> map;
    uint32_t first = map.insert(0);
    // Keep one slot cycling: 64 other freed keys keep the queue at the threshold.
    std::vector<uint32_t> fillers;
    for (int i = 0; i < 64; ++i) fillers.push_back(map.insert(i));
    for (uint32_t k : fillers) map.erase(k);
    ASSERT_TRUE(map.erase(first));
    // Each insert now takes the oldest waiting key; cycle until slot 0 has had
    // every version a key can carry.
    uint32_t key = 0;
    int inserts_of_slot0 = 0;
    for (int round = 0; round < 200000 && map.stored_version(first) && *map.stored_version(first) <= 1023; ++round) {
        key = map.insert(round);
        if (SlotMap<int>::index_of(key) == 0) {
            ++inserts_of_slot0;
            EXPECT_EQ(*map.find(key), round) << "every key handed out for the slot matches";
        }
        map.erase(key);
    }
    EXPECT_EQ(*map.stored_version(first), 1024);
    EXPECT_EQ(inserts_of_slot0, 1022) << "versions 2 to 1023";
    // The retired slot's keys never match and it is never handed out again.
    for (uint32_t v = 0; v < 1024; ++v) EXPECT_EQ(map.find(SlotMap<int>::make_key(0, v)), nullptr);
    for (int i = 0; i < 5000; ++i) EXPECT_NE(SlotMap<int>::index_of(map.insert(i)), 0u);
}

TEST(SlotMap, AFullMapRefusesAnotherPage) {
    SlotMap<uint8_t> map;
    for (uint32_t i = 0; i < 256u * 4096u; ++i) map.insert(static_cast<uint8_t>(i));
    EXPECT_EQ(map.page_count(), 256u);
    EXPECT_THROW(map.insert(uint8_t{1}), std::length_error);
    // Nothing spilled into the version bits: the last key is index 0xFFFFF, version 1.
    EXPECT_NE(map.find(0x001FFFFFu), nullptr);
    EXPECT_EQ(map.size(), 256u * 4096u);
}

}  // namespace
