#pragma once
// The progress records kept in the main segment's data (saved and loaded by the
// Controller Pak screens), their templates, and the location table.
#include <cstdint>

namespace game::save {

inline constexpr uint32_t kRecord0 = 0x8017DC40, kRecord1 = 0x8017DCDE, kRecordBytes = 158;
inline constexpr uint32_t kItemsA = 0x8017DF14, kItemsB = 0x8017DF2C, kItemBytes = 21;
inline constexpr uint32_t kBlock = 0x8017DD7C, kBlockBytes = 40;
inline constexpr uint32_t kCounters = 0x8017DDA4, kCounterBytes = 6;
inline constexpr uint32_t kEntries8 = 0x8017E004, kEntries8Count = 45;
inline constexpr uint32_t kTableA = 0x80183CE0, kTableB = 0x80183EE4, kTableEntries = 86, kTableEntryBytes = 6;
inline constexpr uint32_t kTableBytes86 = 0x801840E8;

// Fields of the save block (a selector s picks [0] when s is 0, else [1]).
inline constexpr uint32_t kCapped = 0x8017DD7C;      // u8 [2]
inline constexpr uint32_t kFlagSets = 0x8017DD7E;    // u8 [6] per set, two sets
inline constexpr uint32_t kCounter = 0x8017DD8A;     // s8 [2]
inline constexpr uint32_t kLocation = 0x8017DD8C;    // u16 [2]; [1] is where play resumes
inline constexpr uint32_t kStage = 0x8017DD92;       // u8
inline constexpr uint32_t kByte93 = 0x8017DD93;      // u8
inline constexpr uint32_t kCandidates = 0x8017DD94;  // u16 [5]
inline constexpr uint32_t kChosen = 0x8017DD9E;      // u8, index of the chosen candidate

struct Templates {
    uint32_t record, items, table, block, counters;
};
inline constexpr Templates kNewGame{0x801834F8, 0x80183598, 0x801835B0, 0x801837B4, 0x801837DC};
inline constexpr Templates kDemo{0x801837E4, 0x80183884, 0x8018389C, 0x80183AA0, 0};

// The location table: 12-byte rows, row g belonging to flag g.
inline constexpr uint32_t kLocations = 0x80183AD0, kLocationRow = 12;
namespace location {
inline constexpr uint32_t id = 0, word = 4, area = 8;
}

}  // namespace game::save
