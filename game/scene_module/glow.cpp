// The glow: a spark showing one part of kind 881 that lights the scene with its
// first colour, lends its second part colour to the player's root part, swaps
// its colour pairs every period and ends after 80 frames by clearing the busy
// byte the marker sequence waits for; and the creation of a spark's parts from
// a kind's asset entry.
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/scene_module/player_sequences.h"
#include "game/support/missing.h"
#include "game/vram/field_effects.h"
#include "game/vram/kernel.h"
#include "game/vram/scene_module.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game::scene_module {

namespace {

// Fills fixed blocks and templates in RDRAM, hands them to the part creator, and drives one
// glowing part through a start and a follow state. glow_state_start reaches spark_parts_create
// through spark_parts_create_from_kind, which turns an entry index into an entry address; it then
// enlarges the new part and sets the follow state. glow_state_follow takes its colours from the
// part's compact state and swaps those in the spark record. Parts are found through the shared
// kGathered list, so it must be filled before an index into it means anything.
constexpr uint32_t kAssetKindTable = 0x80171CEC;
// The regions touch: 32 blocks of 64 bytes from 0x80389EF8 end at 0x8038A6F8, where the templates
// begin, and 32 templates of 16 bytes end at 0x8038A8F8, the glow's frame counter.
constexpr uint32_t kSparkBlocks = 0x80389EF8, kSparkTemplates = 0x8038A6F8, kSparkBaseTemplate = 0x80388814;
constexpr uint32_t kFirstModeParam = 0x80388770, kSparkStartSize = 0x803893B0, kGlowSize = 0x803893B8;
constexpr uint32_t kGlowFrames = 0x8038A8F8;
constexpr uint32_t kSparkMaxParts = 32, kGlowKind = 881, kGlowEnd = 80;


// The compact state of gathered part i, 0 after one report.
uint32_t gathered_compact(uint8_t* rdram, uint32_t i, const char* routine, uint32_t vram) {
    // The index is not checked against the list's length here, so the loops that call this stop at
    // the gathered count.
    const uint32_t part = load_u32(rdram, kGathered + 4 * i);
    if (!present_or_skip(part, routine, vram, "gathered part", 0x34)) return 0;
    const uint32_t state = load_u32(rdram, part + 0x30);
    return present_or_skip(state, routine, vram, "part state", 0x50) ? state : 0;
}

// Requires 8 bytes because both words are used: the first leads to the two file numbers, the
// second to the entry table.
uint32_t asset_kind_record(uint8_t* rdram, uint32_t kind, const char* routine, uint32_t vram) {
    const uint32_t record = load_u32(rdram, kAssetKindTable + 4 * kind);
    return present_or_skip(record, routine, vram, "kind record", 8) ? record : 0;
}

}  // namespace

// v0 counts the create calls that returned nonzero; it is also 0 when the kind's file numbers are
// absent and no part was attempted.
void spark_parts_create(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t self = arg0(ctx), kind = arg1(ctx) & 0xFFFF, entry = arg2(ctx), counter = arg3(ctx);
    const uint32_t record = asset_kind_record(rdram, kind, "spark_parts_create", vram::spark_parts_create);
    const uint32_t files = record != 0 ? load_u32(rdram, record) : 0;
    if (!present_or_skip(files, "spark_parts_create", vram::spark_parts_create, "kind's file numbers", 4))
        return set_v0(ctx, 0);
    const uint16_t file_a = load_u16(rdram, files), file_b = load_u16(rdram, files + 2);
    const bool first_mode = load_u32(rdram, self + spark::param) == kFirstModeParam;
    const uint32_t mode = first_mode ? 0x30F : 0x6030F, display = first_mode ? 0xC03888D8 : 0xC0388878;
    // The limit is written back, so later reads of part_count see it too: 40 becomes 32. A 33rd
    // block would overwrite the first template.
    if (load_u8(rdram, self + spark::part_count) > kSparkMaxParts) store_u8(rdram, self + spark::part_count, kSparkMaxParts);
    const uint32_t n = load_u8(rdram, self + spark::part_count);
    const uint32_t size = load_u32(rdram, kSparkStartSize);
    uint32_t failures = 0;
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t block = kSparkBlocks + 64 * i, tmpl = kSparkTemplates + 16 * i;
        for (uint32_t k = 0; k < 12; k += 4) store_u32(rdram, block + k, load_u32(rdram, self + spark::pos + k));
        store_u16(rdram, block + 0x0C, 0);
        store_u16(rdram, block + 0x0E, 0);
        store_u16(rdram, block + 0x10, 0);
        store_u32(rdram, block + 0x14, mode);
        store_u16(rdram, block + 0x18, file_a);
        store_u32(rdram, block + 0x1C, entry);
        store_u16(rdram, block + 0x20, file_b);
        for (uint32_t k = 0; k < 12; k += 4) store_u32(rdram, block + 0x30 + k, size);
        for (uint32_t k = 0; k < 16; k += 4) store_u32(rdram, tmpl + k, load_u32(rdram, kSparkBaseTemplate + k));
        // These two stores must follow the copy of the base template, which covers all 16 bytes
        // and would undo them.
        store_u16(rdram, tmpl + 0x08, 0x1000);
        store_u32(rdram, tmpl + 0x0C, block);
        // A failure does not stop the loop; the remaining parts are still attempted.
        if (call(rdram, ctx, game::vram::create_part_counted, self, tmpl, counter) != 0) ++failures;
    }
    const uint32_t gathered = call(rdram, ctx, game::vram::object_gather_parts, self);
    const uint32_t count = load_u8(rdram, self + spark::part_count);
    // Both bounds matter: the gathered list can be shorter than part_count when a creation failed.
    for (uint32_t i = 0; i < count && i < gathered; ++i) {
        const uint32_t state = gathered_compact(rdram, i, "spark_parts_create", vram::spark_parts_create);
        if (state == 0) continue;
        store_u32(rdram, state + 0x30, display);
        // Colour bytes 0 to 3 go to +0x48 and bytes 8 to 11 to +0x4C. Bytes 4 to 7 and 12 to 15
        // are their swap partners in glow_state_follow.
        for (uint32_t k = 0; k < 4; ++k) {
            store_u8(rdram, state + 0x48 + k, load_u8(rdram, self + spark::colours + k));
            store_u8(rdram, state + 0x4C + k, load_u8(rdram, self + spark::colours + 8 + k));
        }
    }
    set_v0(ctx, failures & 0xFF);
}

void spark_parts_create_from_kind(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t self = arg0(ctx), kind = arg1(ctx) & 0xFFFF, index = arg2(ctx) & 0xFFFF, counter = arg3(ctx);
    const uint32_t record = asset_kind_record(rdram, kind, "spark_parts_create_from_kind", vram::spark_parts_create_from_kind);
    const uint32_t entries = record != 0 ? load_u32(rdram, record + 4) : 0;
    // The table must reach through the wanted entry: index 1 needs 8 bytes.
    if (!present_or_skip(entries, "spark_parts_create_from_kind", vram::spark_parts_create_from_kind, "kind's entries",
                         4 * (index + 1)))
        return set_v0(ctx, 0);
    set_v0(ctx, call(rdram, ctx, vram::spark_parts_create, self, kind, load_u32(rdram, entries + 4 * index), counter));
}

void glow_state_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t self = arg0(ctx);
    {
        // The counter byte exists only while this frame is open, so its address must not be used
        // past the closing brace.
        StackFrame frame(ctx, 8);
        const uint32_t counter = frame.addr();
        store_u8(rdram, counter, 0);
        store_u8(rdram, self + spark::part_count, 1);
        if (call(rdram, ctx, vram::spark_parts_create_from_kind, self, kGlowKind, 1, counter) != 0) {
            call(rdram, ctx, game::vram::object_set_state, self, vram::spark_state_finish);
            return;
        }
    }
    call_args(rdram, ctx, game::vram::set_model_animation, {self, kGlowKind, 0, f32_bits(1.0f), 1});
    const uint32_t gathered = call(rdram, ctx, game::vram::object_gather_parts, self);
    const double d = load_f64(rdram, kGlowSize);
    const uint32_t count = load_u8(rdram, self + spark::part_count);
    for (uint32_t i = 0; i < count && i < gathered; ++i) {
        const uint32_t state = gathered_compact(rdram, i, "glow_state_start", vram::glow_state_start);
        if (state == 0) continue;
        // Each product is formed in double and rounded to float once; the middle value has its own
        // factor, 2.5.
        store_f32(rdram, state + 0x18, static_cast<float>(load_f32(rdram, state + 0x18) * d));
        store_f32(rdram, state + 0x1C, static_cast<float>(load_f32(rdram, state + 0x1C) * 2.5));
        store_f32(rdram, state + 0x20, static_cast<float>(load_f32(rdram, state + 0x20) * d));
    }
    call(rdram, ctx, game::field_effects::vram::field_ambient_tint, load_u8(rdram, self + spark::colours),
         load_u8(rdram, self + spark::colours + 1), load_u8(rdram, self + spark::colours + 2), f32_bits(0.8f));
    // The count sits at a fixed address, not in the spark, and a finished glow leaves it at 81.
    // Without this reset the next glow would end on its first follow call.
    store_u16(rdram, kGlowFrames, 0);
    call(rdram, ctx, game::vram::object_set_state, self, vram::glow_state_follow);
}

void glow_state_follow(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t self = arg0(ctx), parts = arg1(ctx);
    call(rdram, ctx, game::vram::model_animation_step, self);
    call(rdram, ctx, game::field_effects::vram::effect_colour_step, self, parts);
    const uint32_t glow = gathered_compact(rdram, 0, "glow_state_follow", vram::glow_state_follow);
    if (glow != 0) {
        const uint32_t player = load_u32(rdram, gs::at(gs::player_object));
        const uint32_t part = present_or_skip(player, "glow_state_follow", vram::glow_state_follow, "player object", 0x28)
                                  ? load_u32(rdram, player + 0x24) : 0;
        // Each pointer on the way to the root state is checked before it is read; a missing link
        // skips only the player's colour, and the scene tint below still runs.
        const uint32_t root = present_or_skip(part, "glow_state_follow", vram::glow_state_follow, "player's root part", 0x30)
                                  ? load_u32(rdram, part + fp::root::state) : 0;
        if (present_or_skip(root, "glow_state_follow", vram::glow_state_follow, "player's root state", 0x50))
            store_u32(rdram, root + 0x4C, load_u32(rdram, glow + 0x4C));
        call(rdram, ctx, game::field_effects::vram::field_ambient_tint_alpha, load_u8(rdram, glow + 0x48),
             load_u8(rdram, glow + 0x49), load_u8(rdram, glow + 0x4A), load_u8(rdram, glow + 0x4B));
    }
    const uint16_t t = load_u16(rdram, self + spark::period_counter);
    store_u16(rdram, self + spark::period_counter, static_cast<uint16_t>(t + 1));
    const uint32_t parent = load_u32(rdram, self + 0x0C);
    // A parent outside RDRAM counts as having the flag clear.
    const bool parent_flag = in_rdram(parent, 0x30) && (load_u16(rdram, parent + spark::report) & 0x8000) != 0;
    // The test uses the count before its increment, so a period of 3 swaps on the fourth call (0,
    // 1, 2, 3). While the parent's flag is set, every call swaps.
    if (t >= load_u16(rdram, self + spark::period) || parent_flag) {
        // Exchanges the words at +0 and +4, then those at +8 and +12, so both part colours change
        // together.
        for (uint32_t pair = 0; pair < 16; pair += 8) {
            const uint32_t a = self + spark::colours + pair;
            const uint32_t first = load_u32(rdram, a);
            store_u32(rdram, a, load_u32(rdram, a + 4));
            store_u32(rdram, a + 4, first);
        }
        store_u16(rdram, self + spark::period_counter, 0);
    }
    const uint16_t c = load_u16(rdram, kGlowFrames);
    store_u16(rdram, kGlowFrames, static_cast<uint16_t>(c + 1));
    // The old count is compared, so the 81st call, with c at 80, clears the byte.
    if (c >= kGlowEnd) store_u8(rdram, marker::glow_busy, 0);
    // Read again rather than tied to the count, so the glow also finishes early if the byte was
    // cleared elsewhere.
    if (load_u8(rdram, marker::glow_busy) == 0)
        call(rdram, ctx, game::vram::object_set_state, self, vram::spark_state_finish);
}

}  // namespace game::scene_module
