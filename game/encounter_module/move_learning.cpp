// Learning and practice: the player learns the opponent's moves, every use of
// a move trains it, a move's learning points weighed against the others', and
// a side record's block kept between encounters.
#include <algorithm>

#include "game/encounter_module/module_records.h"
#include "game/support/routine.h"

namespace game::encounter_module {

namespace {
constexpr uint32_t kSlotPoints = 2;
constexpr uint32_t kMoveId = 0xA, kMoveThreshold = 0xE;
constexpr uint32_t kOpponentMove = kOpponentSide + side::move_pointer;
constexpr uint32_t kLearnGate = 0x801BC038;  // word: an object whose byte +0x74 is 3 while learning is open
constexpr uint32_t kGroupCounters[3] = {0x385, 0x388, 0x38B};
constexpr uint32_t kPracticeBytes = 0x801840E8, kPracticeLevels = 0x80183CE2, kPracticeLevelSize = 6;
constexpr uint32_t kKeptRecords = 0x8017E000, kKeptBlock = 0x338, kKeptBytes = 45;

uint32_t slot(uint32_t s, uint32_t m) { return s + side::skill_slots + side::kSkillSlotSize * m; }
void learned(uint8_t* rdram, uint32_t m, uint32_t group) {
    store_u8(rdram, slot(kPlayerSide, m), 2);
    const uint32_t n = load_u8(rdram, kLearnedCount);
    store_u8(rdram, kResultRecord + n, static_cast<uint8_t>(m));
    store_u8(rdram, kLearnedCount, static_cast<uint8_t>(n + 1));
    add_u8(rdram, kPlayerSide + kGroupCounters[group], 1);
}
}  // namespace

// While the opponent acts (not in scenes 10 and 11): the player gains points
// toward the opponent's move, and learns it at the move's threshold (a move
// below 34 with its twin m ^ 1); v0 1 when a move was learned.
void move_learn_from_foe(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, 0);
    if (scene_10_or_11(rdram)) return;
    const uint32_t p = load_u32(rdram, kOpponentMove), m = load_u8(rdram, p + kMoveId);
    if (m == 35 || m == 36 || load_u8(rdram, kActingSide) == 0) return;
    if (load_u8(rdram, load_u32(rdram, kLearnGate) + 0x74) != 3) return;
    if (load_u8(rdram, slot(kPlayerSide, m)) != 0) return;
    uint32_t gain = 1;
    if (load_u16(rdram, gs::at(gs::scene_id)) != 5) {
        const uint32_t q = load_u16(rdram, gs::at(gs::area_number)) / 10, b = load_u8(rdram, p + 28 * m + 0x14);
        if (b < q) gain = (q - b + 1) & 0xFF;
    }
    const int32_t points = std::min<int32_t>(load_s16(rdram, slot(kPlayerSide, m) + kSlotPoints) + static_cast<int32_t>(gain), 255);
    store_u16(rdram, slot(kPlayerSide, m) + kSlotPoints, static_cast<uint16_t>(points));
    if (points < load_u8(rdram, p + kMoveThreshold)) return;
    if (m < 34) {
        learned(rdram, m, m < 14 ? 0 : 1);
        learned(rdram, m ^ 1, m < 14 ? 0 : 1);
    } else if (m < 82) {
        learned(rdram, m, 2);
    } else {
        return;
    }
    set_v0(ctx, 1);
}

// a0 side record, a1 move: v0 1 when the move's points stand within 20 of its
// group's average and below 51 over the average of all 74 slots.
void move_points_balanced(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t s = arg0(ctx), m = arg1(ctx) & 0xFF;
    const auto sum = [&](uint32_t first, uint32_t last) {
        uint32_t total = 0;
        for (uint32_t k = first; k <= last; ++k) total += static_cast<uint32_t>(load_s16(rdram, slot(s, k) + kSlotPoints));
        return total & 0xFFFF;
    };
    const uint32_t s0 = sum(0, 13), s1 = sum(14, 33), s2 = sum(37, 76), total = (s0 + s1 + s2) & 0xFFFF;
    const int32_t e = load_s16(rdram, slot(s, m) + kSlotPoints);
    const bool out = (m <= 13 && e - static_cast<int32_t>(s0 / 14) > 20) ||
                     (m >= 14 && m <= 33 && e - static_cast<int32_t>(s1 / 20) > 20) ||
                     (m >= 37 && e - static_cast<int32_t>(s2 / 40) > 20);
    set_v0(ctx, !out && e - static_cast<int32_t>(total / 74) < 51 ? 1 : 0);
}

// The acting side's move trained: its practice byte by 50, each 100 a practice level (to 255).
void move_practice_count(uint8_t* rdram, vuderu_context*) {
    const uint32_t acting = load_u8(rdram, kActingSide) == 0 ? kPlayerSide : kOpponentSide;
    const uint32_t m = load_u8(rdram, acting + side::move), at = kPracticeBytes + m;
    uint32_t practice = (load_u8(rdram, at) + 50u) & 0xFF;
    if (practice >= 100) {
        practice -= 100;
        const uint32_t level = kPracticeLevels + kPracticeLevelSize * m;
        if (load_s16(rdram, level) < 255) store_u16(rdram, level, static_cast<uint16_t>(load_s16(rdram, level) + 1));
    }
    store_u8(rdram, at, static_cast<uint8_t>(practice));
}

// a0 side record, a1 direction: 0 keeps the side's 45-byte block in the
// records between encounters (bit 7 cleared), else the block comes back.
void side_bytes_exchange(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t s = arg0(ctx);
    const bool to_table = (arg1(ctx) & 0xFF) == 0;
    for (uint32_t i = 0; i < kKeptBytes; ++i) {
        const uint32_t kept = kKeptRecords + 8 * i + 4, own = s + kKeptBlock + i;
        if (to_table) store_u8(rdram, kept, static_cast<uint8_t>(load_u8(rdram, own) & 0x7F));
        else store_u8(rdram, own, load_u8(rdram, kept));
    }
}

}  // namespace game::encounter_module
