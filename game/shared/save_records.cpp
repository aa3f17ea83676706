// The progress records: set up from their templates for a new game and for a
// demo, and the queries and setters the stand-alone screens, the encounter host
// and the event scripts use on them (collected flags, the location where play
// resumes and its area, the counters).
#include <algorithm>

#include "game/records/save_records.h"
#include "game/shared/shared_forms.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game {

namespace {
using namespace save;

constexpr uint32_t kFlagSetBytes = 6;
constexpr uint32_t kFlagCount = 48;
constexpr uint16_t kFixedCandidates[5] = {81, 82, 80, 83, 249};
constexpr uint32_t kLocationWordRows = 45, kResumeAreaRows = 42;
constexpr uint32_t kSeedPeriod = 4535;  // the random seed repeats within this many draws

uint32_t pick(uint32_t selector) { return selector == 0 ? 0 : 1; }
uint32_t flag_set(uint32_t selector) { return kFlagSets + kFlagSetBytes * pick(selector); }

void copy_bytes(uint8_t* rdram, uint32_t to, uint32_t from, uint32_t n) {
    for (uint32_t i = 0; i < n; ++i) store_u8(rdram, to + i, load_u8(rdram, from + i));
}

uint16_t location_id(uint8_t* rdram, uint32_t row) {
    return load_u16(rdram, kLocations + kLocationRow * row + location::id);
}

// The row of the first id equal to the key among the first `rows`, else the last.
uint32_t location_row(uint8_t* rdram, uint16_t key, uint32_t rows) {
    for (uint32_t g = 0; g < rows; ++g)
        if (location_id(rdram, g) == key) return g;
    return rows - 1;
}

uint32_t flag_count(uint8_t* rdram, vuderu_context* ctx, uint32_t selector) {
    return call(rdram, ctx, vram::save_flag_count, selector) & 0xFF;
}
uint16_t location_by_rank(uint8_t* rdram, vuderu_context* ctx, uint32_t selector, uint32_t rank) {
    return static_cast<uint16_t>(call(rdram, ctx, vram::save_location_by_rank, selector, rank & 0xFF));
}
}  // namespace

// Every progress record of a new game from its template.
void save_setup_new_game(uint8_t* rdram, vuderu_context*) {
    copy_bytes(rdram, kRecord0, kNewGame.record, kRecordBytes);
    copy_bytes(rdram, kRecord1, kNewGame.record, kRecordBytes);
    for (uint32_t i = 0; i < kEntries8Count; ++i) store_u8(rdram, kEntries8 + 8 * i + 4, i == 39 || i == 40 ? 1 : 0);
    copy_bytes(rdram, kItemsA, kNewGame.items, kItemBytes);
    copy_bytes(rdram, kItemsB, kNewGame.items, kItemBytes);
    for (uint32_t e = 0; e < kTableEntries; ++e) {
        const uint32_t off = kTableEntryBytes * e;
        copy_bytes(rdram, kTableA + off, kNewGame.table + off, kTableEntryBytes);
        copy_bytes(rdram, kTableB + off, kNewGame.table + off, kTableEntryBytes);
        store_u8(rdram, kTableBytes86 + e, 0);
    }
    copy_bytes(rdram, kBlock, kNewGame.block, kBlockBytes);
    copy_bytes(rdram, kCounters, kNewGame.counters, kCounterBytes);
}

// Save record 0 and the other first-set records of a demo; record 1, the items
// B, table B and the counters stay.
void save_setup_demo(uint8_t* rdram, vuderu_context*) {
    copy_bytes(rdram, kRecord0, kDemo.record, kRecordBytes);
    for (uint32_t i = 0; i < 37; ++i) store_u8(rdram, kEntries8 + 8 * i + 4, static_cast<uint8_t>(i % 4 + 1));
    copy_bytes(rdram, kItemsA, kDemo.items, kItemBytes);
    copy_bytes(rdram, kTableA, kDemo.table, kTableEntries * kTableEntryBytes);
    for (uint32_t e = 0; e < kTableEntries; ++e) store_u8(rdram, kTableBytes86 + e, 0);
    copy_bytes(rdram, kBlock, kDemo.block, kBlockBytes);
}

// a0 selector: the set flags of its flag set, plus 2 (flag 41 counts only at
// stage 0), modulo 256.
void save_flag_count(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t base = flag_set(arg0(ctx));
    uint32_t count = 0;
    for (uint32_t i = 0; i < 5; ++i) count += static_cast<uint32_t>(__builtin_popcount(load_u8(rdram, base + i)));
    const uint8_t last = load_u8(rdram, base + 5);
    if ((last & 1) != 0) ++count;
    if ((last & 2) != 0 && load_u8(rdram, kStage) == 0) ++count;
    set_v0(ctx, (count + 2) & 0xFF);
}

// a0 selector, a1 rank: ranks 0 and 1 are the pak's two default locations;
// rank n from 2 on the location of the (n - 1)-th set flag.
void save_location_by_rank(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t selector = arg0(ctx), rank = arg1(ctx) & 0xFF;
    const int32_t pak =
        static_cast<int32_t>(call(rdram, ctx, selector == 0 ? vram::pak_entry_value_a : vram::pak_entry_value_b));
    const uint16_t first = pak >= 3 ? 41 : 284, second = pak >= 3 ? 43 : 283;
    if (rank == 0) return set_v0(ctx, first);
    if (rank == 1) return set_v0(ctx, second);
    const uint32_t base = flag_set(selector);
    uint32_t seen = 0;
    for (uint32_t g = 0; g < kFlagCount; ++g) {
        if ((load_u8(rdram, base + g / 8) & (1u << (g % 8))) == 0) continue;
        if (++seen == rank - 1) return set_v0(ctx, location_id(rdram, g));
    }
    set_v0(ctx, 0);  // a rank past the set flags: no location
}

// a0 selector, a1 signed delta: the counter moves, wrapping in 8 bits.
void save_counter_add(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t at_ = kCounter + pick(arg0(ctx));
    store_u8(rdram, at_, static_cast<uint8_t>(load_u8(rdram, at_) + arg1(ctx)));
}

// a0 location id: the word of its row (of the first 45; row 44's when none).
void location_word(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t row = location_row(rdram, static_cast<uint16_t>(arg0(ctx)), kLocationWordRows);
    set_v0(ctx, load_u32(rdram, kLocations + kLocationRow * row + location::word));
}

void save_record_byte_49(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, load_u8(rdram, (pick(arg0(ctx)) == 0 ? kRecord0 : kRecord1) + 0x49));
}

void save_value_capped(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, std::min<uint32_t>(load_u8(rdram, kCapped + pick(arg0(ctx))), 99));
}

void save_set_location(uint8_t* rdram, vuderu_context* ctx) {
    store_u16(rdram, kLocation + 2 * pick(arg0(ctx)), static_cast<uint16_t>(arg1(ctx)));
}

void save_set_stage(uint8_t* rdram, vuderu_context* ctx) {
    store_u8(rdram, kStage, static_cast<uint8_t>(arg0(ctx) + 1));
}

void save_set_default_location(uint8_t* rdram, vuderu_context* ctx) {
    store_u16(rdram, kLocation, (arg0(ctx) & 0xFF) != 0 ? 41 : 284);
}

void save_set_byte_93(uint8_t* rdram, vuderu_context* ctx) {
    store_u8(rdram, kByte93, static_cast<uint8_t>(arg0(ctx)));
}

// The five candidate locations: a fixed list with fewer than five collected
// flags, else five distinct collected ones drawn at random, in flag order.
void save_pick_candidates(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t k = (flag_count(rdram, ctx, 0) - 2) & 0xFF;
    if (k < 5) {
        for (uint32_t j = 0; j < 5; ++j) store_u16(rdram, kCandidates + 2 * j, kFixedCandidates[j]);
        return;
    }
    uint32_t ranks[5];
    for (uint32_t j = 0; j < 5; ++j) {
        for (uint32_t draws = 0;; ++draws) {
            // The seed repeats within its period: a rank not found by then never comes.
            if (draws > kSeedPeriod)
                game_fatal("%s: random_number gives no new rank of %u", GAME_REPORT_NAME(save_pick_candidates), k);
            ranks[j] = call(rdram, ctx, vram::random_number, k) + 2;
            if (std::find(ranks, ranks + j, ranks[j]) == ranks + j) break;
        }
    }
    std::sort(ranks, ranks + 5);
    for (uint32_t j = 0; j < 5; ++j) store_u16(rdram, kCandidates + 2 * j, location_by_rank(rdram, ctx, 0, ranks[j]));
}

// Location [1], where play resumes: at stage 2 by the chosen rank among the
// collected flags (row 0 with fewer than three), else the chosen candidate.
void save_choose_resume_location(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t chosen = load_u8(rdram, kChosen);
    uint16_t id;
    if (load_u8(rdram, kStage) == 2)
        id = flag_count(rdram, ctx, 0) < 3 ? location_id(rdram, 0) : location_by_rank(rdram, ctx, 0, chosen + 2);
    else
        id = load_u16(rdram, kCandidates + 2 * chosen);
    store_u16(rdram, kLocation + 2, id);
}

// v0 the area of location [1] (of the first 42 rows; row 41's when none).
void save_resume_area(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t row = location_row(rdram, load_u16(rdram, kLocation + 2), kResumeAreaRows);
    set_v0(ctx, load_u16(rdram, kLocations + kLocationRow * row + location::area));
}

}  // namespace game
