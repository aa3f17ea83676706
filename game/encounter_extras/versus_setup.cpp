// The versus set-up of the two-controller scenes: each side record brought to
// its side's level offset, and the command menu's two look-ups.
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "game/encounter/encounter_records.h"
#include "game/support/routine.h"
#include "game/vram/encounter.h"
#include "game/vram/encounter_extras.h"
#include "game/vram/encounter_module.h"

namespace game::encounter_extras {
namespace {

constexpr uint32_t kLevelOffsets = 0x8017DD8A;                   // s8 per side: player, opponent
constexpr uint32_t kSetupRecords[2] = {0x8017DC40, 0x8017DCDE};  // the sides' set-up records
constexpr uint32_t kStatTables = 0x80388410;                     // file 57's per-level increments

struct Stat {
    uint32_t table;       // from kStatTables
    uint32_t level_byte;  // the stat's current level in the set-up record
};
constexpr Stat kStats[6] = {{1782, 0x04}, {2178, 0x0A}, {198, 0x52}, {594, 0x53}, {1386, 0x55}, {990, 0x54}};

void add_u16(uint8_t* rdram, uint32_t a, uint32_t change) {
    store_u16(rdram, a, static_cast<uint16_t>(load_u16(rdram, a) + change));
}

}  // namespace

// a0 = stat, a1 = side, a2 = s8 offset: the sum of the increments the offset
// passes over from the stat's current level, stopping at the cap and at 0.
void func_80244174_110DED4(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t k = arg0(ctx), s = arg1(ctx) & 1;
    const int32_t b = static_cast<int8_t>(arg2(ctx));
    if (k >= std::size(kStats)) return set_v0(ctx, 0);  // no caller passes one
    const int32_t cap = static_cast<int32_t>(call(rdram, ctx, encounter_module::vram::level_cap));
    const int32_t level = load_u8(rdram, kSetupRecords[s] + kStats[k].level_byte);
    uint32_t p = kStatTables + kStats[k].table + 2 * static_cast<uint32_t>(level);
    uint16_t total = 0;
    for (int32_t i = 0; i < std::abs(b); ++i) {
        if (b > 0 && level + i < cap) {
            total = static_cast<uint16_t>(total + load_u16(rdram, p));
            p += 2;
        } else if (b < 0 && level - i > 0) {
            total = static_cast<uint16_t>(total - load_u16(rdram, p - 2));
            p -= 2;
        }
    }
    set_v0(ctx, static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(total))));
}

// a0 = side record: its side's level offset applied to it.
void func_80244410_110E170(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t record = arg0(ctx);
    const uint32_t s = record == encounter::kPlayerSide ? 0 : 1;
    const int8_t b = load_s8(rdram, kLevelOffsets + s);
    if (b == 0) return;
    auto change = [&](uint32_t k) {
        return call(rdram, ctx, vram::func_80244174_110DED4, k, s, static_cast<uint32_t>(static_cast<int32_t>(b)));
    };
    add_u16(rdram, record + 0x02, change(0));                                    // vitality
    store_u16(rdram, record + 0x00, load_u16(rdram, record + 0x02));             // its maximum
    for (auto [at, k] : {std::pair{0x4Eu, 2u}, {0x50u, 3u}, {0x54u, 4u}, {0x52u, 5u}}) add_u16(rdram, record + at, change(k));
    store_u16(rdram, record + 0x58, load_u16(rdram, record + 0x4E));
    store_u16(rdram, record + 0x5A, load_u16(rdram, record + 0x50));
    if ((load_u16(rdram, kSetupRecords[s] + 0x48) & 0xFF) != (load_u16(rdram, kSetupRecords[s ^ 1] + 0x48) & 0xFF)) {
        const int32_t h = b / 2;
        for (uint32_t base : {0x82u, 0x8Eu})
            for (uint32_t i = 0; i < 6; ++i) {
                const uint32_t a = record + base + 2 * i;
                uint16_t v = static_cast<uint16_t>(load_u16(rdram, a) + h);
                if (v == 0 || v >= 0x8000) v = 1;
                store_u16(rdram, a, v);
            }
    }
    call(rdram, ctx, encounter::vram::side_record_setup_stats, record);
}

// (page, base, column, row): the move number of a command-menu position.
void menu_position_to_move(uint8_t* rdram, vuderu_context* ctx) {
    (void)rdram;
    static constexpr uint8_t kPage0[2][4] = {{0x00, 0x02, 0x06, 0x04}, {0x08, 0x0A, 0x06, 0x0C}};
    static constexpr uint8_t kPage1[3][4] = {{0x1A, 0x0E, 0x20, 0x14}, {0x1C, 0x10, 0x20, 0x16}, {0x1E, 0x12, 0x20, 0x18}};
    const uint32_t page = arg0(ctx) & 0xFF, base = arg1(ctx) & 0xFF, column = arg2(ctx) & 0xFF;
    const uint32_t row = std::min<uint32_t>(arg3(ctx) & 0xFF, 3);
    if (page >= 2) return set_v0(ctx, 0);
    const uint32_t k = page == 0 ? kPage0[column != 0][row] : kPage1[std::min<uint32_t>(column, 2)][row];
    set_v0(ctx, base ^ k);
}

// (code): the menu cell of a command code.
void command_code_to_cell(uint8_t* rdram, vuderu_context* ctx) {
    (void)rdram;
    const int32_t code = static_cast<int32_t>(arg0(ctx) & 0xFF);
    struct Run {
        int32_t first, last, minus;  // codes first..last give code - minus
    };
    static constexpr Run kRuns[] = {{37, 40, 37}, {41, 44, 31}, {45, 48, 25}, {49, 52, 19},
                                    {53, 56, 13}, {57, 60, 57}, {62, 64, 62}};
    static constexpr uint8_t kSingles[] = {10, 0, 0, 0, 0, 1, 2, 0, 0, 1, 0, 1, 2, 3, 10, 1};  // codes 61..76 (62..64 above)
    uint32_t cell = 0;
    for (const Run& r : kRuns)
        if (code >= r.first && code <= r.last) cell = static_cast<uint32_t>(code - r.minus);
    if (code == 61 || (code >= 65 && code <= 76)) cell = kSingles[code - 61];
    set_v0(ctx, cell);
}

}  // namespace game::encounter_extras
