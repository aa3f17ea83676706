// The blast column (a three-part explosion that rises, spreads and fades,
// launching the player standing in it for its first 75 frames) and the
// colour sparkle (fades in, grows, cycles its colours and fades out).
#include "game/field_objects/moving_object_steps.h"
#include "game/support/mips_math.h"
#include "game/vram/field.h"
#include "game/vram/field_objects.h"
#include "game/vram/state.h"

namespace game::field_objects {

namespace column {
namespace u = update;

// Two hops: entry i of the table points at a part, and the part's word at 0x30 points at the
// record that the run functions edit.
uint32_t rec(uint8_t* rdram, uint32_t table, uint32_t i) { return load_u32(rdram, load_u32(rdram, table + 4 * i) + 0x30); }
// The sum is made in double and rounded to float once, on the store.
void add(uint8_t* rdram, uint32_t at, double by) {
    store_f32(rdram, at, static_cast<float>(static_cast<double>(load_f32(rdram, at)) + by));
}
// Returns the timer as it was before the increment, so the first run after a zeroed timer sees t =
// 0. The 16-bit count wraps.
uint16_t count(uint8_t* rdram, uint32_t o) {
    const uint16_t t = load_u16(rdram, o + u::kTimer);
    store_u16(rdram, o + u::kTimer, static_cast<uint16_t>(t + 1));
    return t;
}
}  // namespace column

// a0 column, a1 gathered-part table: 0 once the column has faded.
void blast_column_run(uint8_t* rdram, vuderu_context* ctx) {
    using namespace column;
    const uint32_t o = arg0(ctx), table = arg1(ctx);
    // Tested before the timer moves, so a run without its three parts changes nothing and reports
    // the same 0 as a finished column.
    if (!u::parts_present(rdram, table, 3, vram::blast_column_run)) return set_v0(ctx, 0);
    const uint16_t t = count(rdram, o);
    const u::Point p = u::position(rdram, o);
    if (t < 75 && u::contact_launch(rdram, ctx, o, false, p, t == 0 ? 12.0f : 3.0f, load_u16(rdram, o + 0xA2), 1.0f, 1.0f,
                                    15, 5) != 0)
        u::effect(rdram, ctx, p, 2);
    const uint32_t r0 = rec(rdram, table, 0), r1 = rec(rdram, table, 1), r2 = rec(rdram, table, 2);
    // The limit is tested before the step is added, so the last step can carry the value past it.
    if (static_cast<double>(load_f32(rdram, r0 + 0x1C)) < load_f64(rdram, 0x8021AF50)) add(rdram, r0 + 0x1C, load_f64(rdram, 0x8021AF58));
    // Height is rebuilt from the object's position on each run, not accumulated, and uses the
    // value just stepped above.
    store_f32(rdram, r0 + 8, p.y + load_f32(rdram, r0 + 0x1C) * 100.0f);
    add(rdram, r0 + 0x18, -load_f64(rdram, 0x8021AF60));
    add(rdram, r0 + 0x20, -load_f64(rdram, 0x8021AF60));
    // Alpha gains 55 in each of runs 0 to 3, holds through run 20, then loses 4 a run. From 0 it
    // peaks at 220 and ends the column at t = 74, when 8 drops to 4.
    if (t < 4) {
        store_u8(rdram, r0 + 0x4B, static_cast<uint8_t>(load_u8(rdram, r0 + 0x4B) + 55));
    } else if (t >= 21) {
        const uint8_t a = static_cast<uint8_t>(load_u8(rdram, r0 + 0x4B) - 4);
        store_u8(rdram, r0 + 0x4B, a);
        if (a < 8) return set_v0(ctx, 0);
    }
    call_args(rdram, ctx, ::game::vram::set_part_entry_pointer, {o, 1205, 1, 1, 0});
    for (uint32_t k : {0x18u, 0x1Cu, 0x20u}) add(rdram, r1 + k, load_f64(rdram, 0x8021AF68));
    const uint32_t flash = load_u32(rdram, table + 4), ring = load_u32(rdram, table + 8);
    // Byte 0x22 works as a latch: once cleared below, this alpha is left alone, while the record's
    // three values above keep growing.
    if (load_u8(rdram, flash + 0x22) != 0) {
        const uint8_t a = static_cast<uint8_t>(load_u8(rdram, r1 + 0x4B) - 5);
        store_u8(rdram, r1 + 0x4B, a);
        if (a < 20) store_u8(rdram, flash + 0x22, 0);
    }
    for (uint32_t k : {0x18u, 0x20u}) add(rdram, r2 + k, load_f64(rdram, 0x8021AF70));
    if (load_u8(rdram, ring + 0x22) != 0) {
        // From 0 the alpha reaches 240 at t = 3, holds for run 4, then loses 5 a run until it hits
        // 0 at t = 52 and the latch clears.
        if (t < 4) {
            store_u8(rdram, r2 + 0x4B, static_cast<uint8_t>(load_u8(rdram, r2 + 0x4B) + 60));
        } else if (t >= 5) {
            const uint8_t a = static_cast<uint8_t>(load_u8(rdram, r2 + 0x4B) - 5);
            store_u8(rdram, r2 + 0x4B, a);
            if (a < 5) store_u8(rdram, ring + 0x22, 0);
        }
    }
    set_v0(ctx, 1);
}

// a0 sparkle, a1 gathered-part table: 0 once it has faded or left the room.
void colour_sparkle_run(uint8_t* rdram, vuderu_context* ctx) {
    using namespace column;
    const uint32_t o = arg0(ctx), table = arg1(ctx);
    if (!u::parts_present(rdram, table, 1, vram::colour_sparkle_run)) return set_v0(ctx, 0);
    const uint16_t t = count(rdram, o);
    const uint32_t r0 = rec(rdram, table, 0);
    // From 0 the alpha reaches 200 at t = 9, holds through run 17, then loses 6 a run and ends the
    // sparkle at t = 50 with 2 left.
    if (t < 10) {
        store_u8(rdram, r0 + 0x4B, static_cast<uint8_t>(load_u8(rdram, r0 + 0x4B) + 20));
    } else if (t >= 18) {
        const uint8_t a = static_cast<uint8_t>(load_u8(rdram, r0 + 0x4B) - 6);
        store_u8(rdram, r0 + 0x4B, a);
        if (a < 6) return set_v0(ctx, 0);
    }
    add(rdram, r0 + 0x18, load_f64(rdram, 0x8021AF78));
    add(rdram, r0 + 0x1C, load_f64(rdram, 0x8021AF78));
    // A full turn is 0x2000, so the colours repeat about every 20.5 runs; t = 21 gives 8400, which
    // wraps to 208.
    const uint32_t a = (t * 400u) & 0x1FF0;
    const float s = u::sin_of(rdram, ctx, a), c = u::cos_of(rdram, ctx, a);
    // The offsets keep the results within 1 to 255, 0 to 128 and 1 to 255, so no cast wraps. At t
    // = 0 they are 128, 64 and 255.
    const uint8_t second[3] = {static_cast<uint8_t>(mips::trunc_w(s * 127.0f + 128.0f)),
                               static_cast<uint8_t>(mips::trunc_w(s * 64.0f + 64.0f)),
                               static_cast<uint8_t>(mips::trunc_w(c * 127.0f + 128.0f))};
    for (uint32_t k = 0; k < 3; ++k) {
        store_u8(rdram, r0 + 0x4C + k, second[k]);
        // Halfway between the second colour and 255: 64 becomes 159.
        store_u8(rdram, r0 + 0x48 + k, static_cast<uint8_t>((second[k] + 255u) >> 1));
    }
    const u::Point p = u::position(rdram, o);
    ctx->f12.fl = p.x;
    ctx->f14.fl = p.y;
    // x and y travel in float registers and z as raw bits in the third integer argument. Leaving
    // the bounds returns before the record's position is updated.
    if (call(rdram, ctx, field::vram::point_out_of_bounds, 0, 0, f32_bits(p.z)) != 0) return set_v0(ctx, 0);
    for (uint32_t k = 0; k < 12; k += 4) store_u32(rdram, r0 + 4 + k, load_u32(rdram, o + 0x94 + k));
    set_v0(ctx, 1);
}

}  // namespace game::field_objects
