// The progress records' 488 bytes of a save slot: written from the first set
// (after the play counters are folded into save record 0), read back into the
// first or the second set. Each routine takes the address of a cursor word,
// reads and writes at the buffer it holds and leaves it behind the records.
#include "game/records/game_state.h"
#include "game/records/save_records.h"
#include "game/shared/save_note.h"
#include "game/support/routine.h"

namespace game {

namespace {
using namespace save;

// Where a set keeps its records: save record, 6-byte table, the 45 entry bytes
// (every `entry_stride` bytes), item slots and flag set.
struct ProgressSet {
    uint32_t record, table, entry_bytes, entry_stride, items, flags;
};
constexpr uint32_t kEntryCount = 45, kFlagBytes = 6;
constexpr ProgressSet kFirst{kRecord0, kTableA, kEntries8 + 4, 8, kItemsA, kFlagSets};
constexpr ProgressSet kSecond{kRecord1, kTableB, gs::at(gs::second_entry_bytes), 1, kItemsB, kFlagSets + kFlagBytes};

// Save record 0's fields the play counters are added into.
constexpr uint32_t kPlayTotal = kRecord0 + 0x9C, kPlayByteA = kRecord0 + 0x88, kPlayByteB = kRecord0 + 0x89,
                   kPlayHalf = kRecord0 + 0x8A;

void fold_play_counters(uint8_t* rdram) {
    store_u16(rdram, kPlayTotal, static_cast<uint16_t>(load_u16(rdram, kPlayTotal) + load_u16(rdram, kCounters)));
    store_u8(rdram, kPlayByteA, static_cast<uint8_t>(load_u8(rdram, kPlayByteA) + load_u8(rdram, kCounters + 2)));
    store_u8(rdram, kPlayByteB, static_cast<uint8_t>(load_u8(rdram, kPlayByteB) + load_u8(rdram, kCounters + 3)));
    store_u16(rdram, kPlayHalf, static_cast<uint16_t>(load_u16(rdram, kPlayHalf) + load_u16(rdram, kCounters + 4)));
    for (uint32_t i = 0; i < kCounterBytes; ++i)
        store_u8(rdram, kCounters + i, load_u8(rdram, save_note::kCounterTemplate + i));
}

void pack(uint8_t* rdram, const ProgressSet& set, uint32_t cursor_word) {
    uint32_t at = load_u32(rdram, cursor_word);
    const auto put = [&](uint8_t b) { store_u8(rdram, at++, b); };
    for (uint32_t i = 0; i < kRecordBytes; ++i) put(load_u8(rdram, set.record + i));
    for (uint32_t e = 0; e < kTableEntries; ++e) {
        const uint32_t t = set.table + kTableEntryBytes * e;
        put(load_u8(rdram, t));
        put(static_cast<uint8_t>(load_u16(rdram, t + 2)));
        put(load_u8(rdram, t + 4));
    }
    for (uint32_t e = 0; e < kEntryCount; ++e) put(load_u8(rdram, set.entry_bytes + set.entry_stride * e));
    for (uint32_t i = 0; i < kItemBytes; ++i) put(load_u8(rdram, set.items + i));
    for (uint32_t i = 0; i < kFlagBytes; ++i) put(load_u8(rdram, set.flags + i));
    store_u32(rdram, cursor_word, at);
}

void unpack(uint8_t* rdram, const ProgressSet& set, uint32_t cursor_word) {
    uint32_t at = load_u32(rdram, cursor_word);
    const auto get = [&] { return load_u8(rdram, at++); };
    for (uint32_t i = 0; i < kRecordBytes; ++i) store_u8(rdram, set.record + i, get());
    for (uint32_t e = 0; e < kTableEntries; ++e) {
        const uint32_t t = set.table + kTableEntryBytes * e;
        store_u8(rdram, t, get());
        store_u16(rdram, t + 2, get());
        store_u8(rdram, t + 4, get());
    }
    for (uint32_t e = 0; e < kEntryCount; ++e) store_u8(rdram, set.entry_bytes + set.entry_stride * e, get());
    for (uint32_t i = 0; i < kItemBytes; ++i) store_u8(rdram, set.items + i, get());
    for (uint32_t i = 0; i < kFlagBytes; ++i) store_u8(rdram, set.flags + i, get());
    store_u32(rdram, cursor_word, at);
}

}  // namespace

// a0 address of a cursor word: the play counters folded into save record 0 and
// reset, then the first set's records written at the cursor.
void pak_progress_pack(uint8_t* rdram, vuderu_context* ctx) {
    fold_play_counters(rdram);
    pack(rdram, kFirst, arg0(ctx));
}

// a0 address of a cursor word: the records at the cursor read into the first set.
void pak_progress_unpack(uint8_t* rdram, vuderu_context* ctx) { unpack(rdram, kFirst, arg0(ctx)); }

// a0 address of a cursor word: the records at the cursor read into the second set.
void pak_progress_unpack_second(uint8_t* rdram, vuderu_context* ctx) { unpack(rdram, kSecond, arg0(ctx)); }

}  // namespace game
