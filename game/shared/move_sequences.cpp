// Encounter move sequences kept in the side records (which sequences a side
// may start by gauge and conditions, starting, stepping and cutting one, the
// extra move of a complete five-move sequence, symbols, step words and the
// bonus between moves), the item counts and two data getters.
#include "game/records/game_state.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game {

namespace {
constexpr uint32_t kPlayerSide = 0x801BC03C;
constexpr uint32_t kOpponentSide = 0x801BC3D8;
constexpr uint32_t kMoveRecords = 0x801842A0, kMoveRecordBytes = 28;  // +9 condition, +0x1A class
constexpr uint32_t kMoveWords = 0x80184140;
constexpr uint32_t kPlayerSlots = 0x8017DF14, kOpponentSlots = 0x8017DF2C, kSlotBytes = 7;
constexpr uint32_t kExtraMoves = 0x8017DDB0, kExtraRows = 44;
constexpr uint32_t kSymbolsLow = 0x8018E2FC, kSymbolsHigh = 0x8018E300;
constexpr uint32_t kSymbolStrings = 0x801BEB20;
constexpr uint32_t kItemRows = 0x8017DFFC, kItemRowBytes = 8;
constexpr uint32_t kDataHalfword = 0x8017DCDC;

// Side record fields.
constexpr uint32_t kGauge = 0x06, kConditions = 0x2BC, kMoveRecord = 0x2D4, kLinkByte = 0x2D8, kMove = 0x2D9;
constexpr uint32_t kItems = 0x337, kStep = 0x375, kLastStep = 0x376, kSingle = 0x377, kBuffer = 0x378;
constexpr uint32_t kStepAddress = 0x380;

// The gauge sequences' table of level L (2 to 5): two entries of L + 2 bytes,
// the moves from +1; 0 for a level without one.
uint32_t level_entry(uint32_t level, uint32_t n) {
    constexpr uint32_t kTables[] = {0x8017DEE4, 0x8017DEEC, 0x8017DEF8, 0x8017DF04};
    return level >= 2 && level <= 5 ? kTables[level - 2] + (level + 2) * n : 0;
}
uint32_t side_slot(uint32_t side, uint32_t s) {
    return (side == kPlayerSide ? kPlayerSlots : kOpponentSlots) + kSlotBytes * s;
}
uint32_t move_record(uint32_t move) { return kMoveRecords + kMoveRecordBytes * move; }
int32_t gauge_of(uint8_t* rdram, uint32_t side) { return load_s16(rdram, side + kGauge); }
uint32_t item_row(uint32_t i) { return kItemRows + kItemRowBytes * i; }

// The move a step address names, as the current move.
void take_move(uint8_t* rdram, uint32_t side, uint32_t move) {
    store_u8(rdram, side + kMove, static_cast<uint8_t>(move));
    store_u32(rdram, side + kMoveRecord, move_record(move));
}
}  // namespace

void data_halfword_get(uint8_t* rdram, vuderu_context* ctx) { set_v0(ctx, load_u16(rdram, kDataHalfword)); }

// a0 side record, a1 sequence number: v0 1 when the side may start it.
void move_sequence_allowed(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t side = arg0(ctx), n = arg1(ctx) & 0xFF;
    const int32_t gauge = gauge_of(rdram, side);
    uint32_t moves = 0, count = 0;
    if (n < 2) {
        // Levels without a table (1, or above 5) have no moves to test.
        const int32_t level = gauge / 100;
        if (level >= 2 && level <= 5) {
            moves = level_entry(static_cast<uint32_t>(level), n) + 1;
            count = static_cast<uint32_t>(level);
        }
    } else {
        const uint32_t slot = side_slot(side, n - 2);
        moves = slot + 1;
        count = load_u8(rdram, slot);
    }
    for (uint32_t c = 0; c < 4; ++c) {
        if (load_s16(rdram, side + kConditions + 2 * c) >= 0) continue;
        for (uint32_t j = 0; j < count; ++j)
            if (load_u8(rdram, move_record(load_u8(rdram, moves + j)) + 9) == c) return set_v0(ctx, 0);
        break;
    }
    if (n < 2) return set_v0(ctx, 1);
    set_v0(ctx, static_cast<int32_t>(count * 100) <= gauge ? 1 : 0);
}

// a0 side record, a1 last step, a2 slot: v0 the extra move of the slot's
// five moves, or 0.
void move_sequence_extra_move(uint8_t* rdram, vuderu_context* ctx) {
    if ((arg1(ctx) & 0xFF) < 4) return set_v0(ctx, 0);
    const uint32_t entry = side_slot(arg0(ctx), arg2(ctx) & 0xFF);
    for (uint32_t r = 0; r < kExtraRows; ++r) {
        const uint32_t row = kExtraMoves + kSlotBytes * r;
        bool same = true;
        for (uint32_t k = 1; k <= 5; ++k) same = same && load_u8(rdram, row + k) == load_u8(rdram, entry + k);
        if (same) return set_v0(ctx, load_u8(rdram, row));
    }
    set_v0(ctx, 0);
}

// a0 side record, a1 sequence number, a2 single-move flag: v0 1.
void move_sequence_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t side = arg0(ctx), n = arg1(ctx) & 0xFF, single = arg2(ctx) & 0xFF;
    const int32_t gauge = gauge_of(rdram, side);
    store_u8(rdram, side + kStep, 0);
    store_u8(rdram, side + kSingle, static_cast<uint8_t>(single));
    // The last step by the gauge: 500 exactly gives five moves, above it four.
    const int32_t last = gauge == 500 ? 4 : gauge >= 400 ? 3 : gauge >= 300 ? 2 : gauge >= 200 ? 1 : 0;
    set_v0(ctx, 1);
    if (single != 0) {
        store_u8(rdram, side + kLastStep, static_cast<uint8_t>(last));
        store_u32(rdram, side + kStepAddress, side + kBuffer);
        store_u8(rdram, side + kBuffer, load_u8(rdram, side + kMove));
        store_u32(rdram, side + kMoveRecord, move_record(load_u8(rdram, side + kMove)));
        return;
    }
    const auto copy_moves = [&](uint32_t from, uint32_t count) {
        store_u32(rdram, side + kStepAddress, from);
        for (uint32_t j = 0; j < count; ++j) store_u8(rdram, side + kBuffer + j, load_u8(rdram, from + j));
    };
    if (n < 2) {
        if (gauge >= 200) {
            store_u8(rdram, side + kLastStep, static_cast<uint8_t>(last));
            copy_moves(level_entry(static_cast<uint32_t>(last) + 1, n) + 1, static_cast<uint32_t>(last) + 1);
        }
    } else {
        const uint32_t entry = side_slot(side, n - 2), count = load_u8(rdram, entry);
        store_u8(rdram, side + kLastStep, static_cast<uint8_t>(count - 1));
        copy_moves(entry + 1, count);
        const uint32_t extra = call(rdram, ctx, vram::move_sequence_extra_move, side, (count - 1) & 0xFF, n - 2) & 0xFF;
        if (extra != 0) {
            store_u8(rdram, entry + 6, static_cast<uint8_t>(extra));
            store_u8(rdram, side + kBuffer + 5, static_cast<uint8_t>(extra));
            store_u8(rdram, side + kLastStep, static_cast<uint8_t>(count));
        }
    }
    // A gauge below 200 leaves the step address as it was; one never set is 0.
    const uint32_t at = load_u32(rdram, side + kStepAddress);
    if (at == 0) {
        game_report("%s: no step address", GAME_REPORT_NAME(move_sequence_start));
    } else {
        take_move(rdram, side, load_u8(rdram, at));
    }
    set_v0(ctx, 1);
}

// a0 side record: the next step; in single-move mode the current move again.
void move_sequence_next(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t side = arg0(ctx);
    store_u8(rdram, side + kStep, static_cast<uint8_t>(load_u8(rdram, side + kStep) + 1));
    const uint32_t at = load_u32(rdram, side + kStepAddress) + 1;
    store_u32(rdram, side + kStepAddress, at);
    if (load_u8(rdram, side + kSingle) != 0) {
        store_u8(rdram, at, load_u8(rdram, side + kMove));
        store_u32(rdram, side + kMoveRecord, move_record(load_u8(rdram, side + kMove)));
    } else {
        take_move(rdram, side, load_u8(rdram, at));
    }
}

void move_sequence_cut(uint8_t* rdram, vuderu_context* ctx) {
    store_u8(rdram, arg0(ctx) + kLastStep, load_u8(rdram, arg0(ctx) + kStep));
}

void move_symbol_address(uint8_t*, vuderu_context* ctx) {
    set_v0(ctx, (arg0(ctx) & 0xFF) < 14 ? kSymbolsLow : kSymbolsHigh);
}

// a0 slot, a1 side record: the slot's symbol string.
void move_sequence_symbols(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t s = arg0(ctx) & 0xFF, entry = side_slot(arg1(ctx), s), count = load_u8(rdram, entry);
    const uint32_t string = kSymbolStrings + 6 * s;
    for (uint32_t j = 0; j < count; ++j)
        store_u8(rdram, string + j, load_u8(rdram, call(rdram, ctx, vram::move_symbol_address, load_u8(rdram, entry + 1 + j))));
    store_u8(rdram, string + count, 0);
}

// a0 gauge level, a1 sequence number, a2 step: v0 the step's move word or 0.
void move_sequence_step_word(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t level = arg0(ctx) & 0xFF, n = arg1(ctx) & 0xFF, t = arg2(ctx) & 0xFF;
    if (level < 2 || level > 5 || t >= level) return set_v0(ctx, 0);
    uint32_t move;
    if (n < 2) {
        move = load_u8(rdram, level_entry(level, n) + 1 + t);
    } else {
        const uint32_t entry = side_slot(kPlayerSide, n - 2);
        if (t >= load_u8(rdram, entry)) return set_v0(ctx, 0);
        move = load_u8(rdram, entry + 1 + t);
    }
    set_v0(ctx, load_u32(rdram, kMoveWords + 4 * move));
}

// a0 side record: v0 0, 5 or 10 for the step's move after the one before it.
void move_sequence_link_bonus(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t side = arg0(ctx), link = load_u8(rdram, side + kLinkByte), step = load_u8(rdram, side + kStep);
    if ((link != 9 && link != 10) || step == 0) return set_v0(ctx, 0);
    const uint32_t p = move_record(load_u8(rdram, side + kBuffer + step - 1));
    const uint32_t q = move_record(load_u8(rdram, side + kBuffer + step));
    uint32_t bonus = load_u8(rdram, p + 0x1A) == load_u8(rdram, q + 0x1A) ? 5 : 0;
    if (load_u8(rdram, p + 9) == load_u8(rdram, q + 9)) bonus += 5;
    set_v0(ctx, bonus);
}

// a0 item, a1 side: v0 its count, the side's in an encounter, else the item row's.
void side_record_byte(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t i = arg0(ctx) & 0xFF, side = (arg1(ctx) & 0xFF) == 0 ? kPlayerSide : kOpponentSide;
    if (call(rdram, ctx, vram::get_encounter_flag) == 1) return set_v0(ctx, load_u8(rdram, side + kItems + i) & 0x7F);
    set_v0(ctx, load_u8(rdram, item_row(i) + 4));
}

// a0 item, a1 amount (signed), a2 side: the count raised; outside an encounter
// capped at 99 (v0 1 when capped).
void side_record_byte_add(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t i = arg0(ctx) & 0xFF, amount = arg1(ctx) & 0xFF, side_number = arg2(ctx) & 0xFF;
    const uint32_t side = side_number == 0 ? kPlayerSide : kOpponentSide;
    uint32_t at = item_row(i) + 4;
    const bool encounter = call(rdram, ctx, vram::get_encounter_flag) == 1;
    if (encounter) at = side + kItems + i;
    store_u8(rdram, at, static_cast<uint8_t>(load_u8(rdram, at) + amount));
    if (encounter) return set_v0(ctx, 0);
    const bool capped = call(rdram, ctx, vram::side_record_byte, i, side_number) >= 100;
    if (capped) store_u8(rdram, at, 99);
    set_v0(ctx, capped ? 1 : 0);
}

void item_text_address(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, load_u32(rdram, load_u32(rdram, item_row(arg0(ctx) & 0xFF))));
}

}  // namespace game
