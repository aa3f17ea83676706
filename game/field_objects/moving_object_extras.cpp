// The extra steps of the moving objects' init routines: working fields,
// velocities, collision shapes, colours chosen at set-up, creation sounds.
#include "game/field_objects/moving_object_inits.h"
#include "game/records/kernel_records.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/field.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game::field_objects::init {

namespace {
namespace v = ::game::vram;
// One halfword at a fixed address, not a field of an object, so the puffers share it.
constexpr uint32_t kPufferCooldown = 0x80217CAC;

uint32_t random(uint8_t* rdram, vuderu_context* ctx, uint32_t n) { return call(rdram, ctx, v::random_number, n); }
// Keeps the low 16 bits of the value; the neighbouring fields are two bytes apart, so a wider
// store would run into the next one.
void set_u16(uint8_t* rdram, uint32_t object, uint32_t field, uint32_t value) {
    store_u16(rdram, object + field, static_cast<uint16_t>(value));
}
// The shape from the kind's entry, visible to the collision queries.
void shape_from(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint16_t kind, uint16_t entry) {
    // ORed in, so the flag word's other bits survive.
    object_or(rdram, object, flag_word, kShapeVisible);
    store_u32(rdram, object + shape, call(rdram, ctx, v::kind_entry_pointer, kind, entry));
}
// `sound_at_point_ranged` at the object's position.
void sound_at_object(uint8_t* rdram, vuderu_context* ctx, uint32_t object, float range, uint32_t sound) {
    // The point is split as the MIPS calling convention wants it: x and y in the float registers
    // f12 and f14, z as raw bits in the third integer argument. The two zeros only fill the slots
    // that x and y would have taken.
    ctx->f12.fl = load_f32(rdram, object + x);
    ctx->f14.fl = load_f32(rdram, object + y);
    call_args(rdram, ctx, field::vram::sound_at_point_ranged, {0, 0, load_u32(rdram, object + z), f32_bits(range), sound});
}
void model_animation(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t kind, uint32_t entry, float speed,
                     uint32_t word, uint32_t byte) {
    // The speed travels among integer arguments, so its bit pattern is passed, not a converted
    // number.
    call_args(rdram, ctx, v::set_model_animation_ex, {object, kind, entry, f32_bits(speed), word, byte});
}
}  // namespace

// Word 2 of the table (offset 8) is the part this hook follows, as `after_index` is 2 in the
// member's row; the two must change together.
void hover_spitter_front_hidden(uint8_t* rdram, vuderu_context*, uint32_t object, uint32_t table) {
    if (load_u8(rdram, object + flags) & 0x40) store_u8(rdram, load_u32(rdram, table + 8) + part_visible, 0);
}
void hover_spitter_start(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t) {
    // The 20 is added to the draw: a draw of 7 starts the timer at 27.
    set_u16(rdram, object, timer, random(rdram, ctx, 50) + 20);
    set_u16(rdram, object, work_92, 0);
    set_u16(rdram, object, work_a6, 0);
    // With 4096 as half a turn, 455 is about 20 degrees.
    set_u16(rdram, object, pitch, 455);
    for (uint32_t k = 0; k < 12; k += 4) store_f32(rdram, object + vx + k, 0.0f);
}
void fuse_walker_start(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t) {
    set_u16(rdram, object, timer, random(rdram, ctx, 60) + 10);
    store_f32(rdram, object + vy, 0.0f);
    // The heading is read once, so sine and cosine are taken of the same angle.
    const uint32_t h = load_u16(rdram, object + heading);
    call(rdram, ctx, v::angle_sin, h);
    // The sine comes back in f0 and has to be used before the cosine call replaces it. The product
    // is formed in double and rounded once to single. Sine goes to x and cosine to z, so the
    // velocity is horizontal along the heading.
    store_f32(rdram, object + vx, static_cast<float>(load_f64(rdram, 0x8021A7D0) * static_cast<double>(ctx->f0.fl)));
    call(rdram, ctx, v::angle_cos, h);
    store_f32(rdram, object + vz, static_cast<float>(load_f64(rdram, 0x8021A7D8) * static_cast<double>(ctx->f0.fl)));
}
// Uses entry 2 of kind 210 as the shape, beside the entries 0, 1 and 3 its parts show. The
// previous position starts equal to the present one, so the first comparison of the two finds no
// movement.
void proximity_mine_start(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t) {
    shape_from(rdram, ctx, object, 210, 2);
    keep_previous(rdram, object, true);
}
// Sets up per-object fields, then the shared cooldown, so making one puffer also affects those
// already there.
void puffer_start(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t) {
    shape_from(rdram, ctx, object, 212, 1);
    keep_previous(rdram, object, true);
    set_u16(rdram, object, work_92, random(rdram, ctx, 60) + 30);
    store_u16(rdram, kPufferCooldown, 0);  // every puffer's cooldown ends
}
void puff_turret_start(uint8_t* rdram, vuderu_context*, uint32_t object, uint32_t) {
    set_u16(rdram, object, timer, 0);
    set_u16(rdram, object, work_92, 0);
}
// Subtype 17: green, or yellow with flags bit 0x01; any other subtype light blue.
void hover_gunner_start(uint8_t* rdram, vuderu_context*, uint32_t object, uint32_t table) {
    // Record 1 is the tinted part. Its row leaves red, green and blue at kKeep and writes only the
    // alpha, so these three bytes are filled here and the loop stops before the fourth. Subtype 17
    // gives 0, 255, 0, or 255, 255, 0 when lit; the others get 128, 128, 255.
    const uint32_t rec = record_of(rdram, table, 1);
    const bool lit = (load_u8(rdram, object + flags) & 1) != 0;
    const uint8_t rgb[3] = {static_cast<uint8_t>(load_u8(rdram, object + subtype) == 17 ? (lit ? 255 : 0) : 128),
                            static_cast<uint8_t>(load_u8(rdram, object + subtype) == 17 ? 255 : 128),
                            static_cast<uint8_t>(load_u8(rdram, object + subtype) == 17 ? 0 : 255)};
    for (uint32_t k = 0; k < 3; ++k) store_u8(rdram, rec + rec_first + k, rgb[k]);
    set_u16(rdram, object, timer, 0);
    set_u16(rdram, object, work_92, 0);
    set_u16(rdram, object, work_a6, 0);
}
// Passing false leaves the previous position unwritten; only the previous angles are set, to 0,
// heading, 0.
void turret_cannon_start(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t) {
    shape_from(rdram, ctx, object, 216, 2);
    keep_previous(rdram, object, false);
    set_u16(rdram, object, timer, 0);
    set_u16(rdram, object, work_92, 0);
}
// Upside down (half a turn of roll) when nothing lies within 2.0 below.
void walking_mine_start(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t) {
    // x and y are needed as floats for the registers and the sum, while z is only passed on, so it
    // stays a raw word.
    const float px = load_f32(rdram, object + x), py = load_f32(rdram, object + y);
    const uint32_t pz = load_u32(rdram, object + z);
    ctx->f12.fl = px;
    ctx->f14.fl = py;
    // The segment runs straight down: from y 10.0 it ends at 8.0, with x and z unchanged.
    const float below = static_cast<float>(static_cast<double>(py) - 2.0);
    // A result of 0 means no hit. On a hit the roll is not touched and keeps the value it came
    // with.
    if (call_args(rdram, ctx, v::segment_hit_test_filter4, {0, 0, pz, f32_bits(px), f32_bits(below), pz}) == 0)
        set_u16(rdram, object, roll, 4096);
    set_u16(rdram, object, timer, 0);
    set_u16(rdram, object, work_a6, random(rdram, ctx, 163));
}
// Runs between the part's animation and its record fields, as the row sets `hook_after_animation`.
void turret_puff_animation(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t) {
    model_animation(rdram, ctx, object, 1, 3, 2.0f, 0, 0);
}
void turret_puff_start(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t table) {
    const uint32_t rec = record_of(rdram, table, 0);
    // The draw is converted as a signed integer, then divided in double, so the scale varies in
    // fractions and not in whole steps.
    const double k = static_cast<double>(static_cast<int32_t>(random(rdram, ctx, 50)));
    const float s = static_cast<float>(load_f64(rdram, 0x8021A810) + k / load_f64(rdram, 0x8021A808));
    // The row gives 0 for all three scale addresses, so setup_part writes no scale and this loop
    // supplies it, the same on each axis.
    for (uint32_t i = 0; i < 3; ++i) store_f32(rdram, rec + rec_scale + 4 * i, s);
    set_u16(rdram, object, timer, 0);
}
// Red for any nonzero parameter word, green for 0.
void afterimage_colour(uint8_t* rdram, vuderu_context*, uint32_t object, uint32_t table) {
    // The row names no first colour, so all four bytes come from here: a parameter of 5 gives 255,
    // 0, 0, 192.
    const uint32_t rec = record_of(rdram, table, 0);
    const bool red = load_u32(rdram, object + param) != 0;
    const uint8_t c[4] = {static_cast<uint8_t>(red ? 255 : 0), static_cast<uint8_t>(red ? 0 : 255), 0, 192};
    for (uint32_t k = 0; k < 4; ++k) store_u8(rdram, rec + rec_first + k, c[k]);
}
void homing_missile_start(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t) {
    // Without flags bit 0x01 the state byte is left as it was.
    if (load_u8(rdram, object + flags) & 1) store_u8(rdram, object + state, 9);
    set_u16(rdram, object, work_92, 0);
    sound_at_object(rdram, ctx, object, 400.0f, 790);
}
// The second part takes all four bytes of the field colour table's entry.
void pulsing_colour(uint8_t* rdram, vuderu_context*, uint32_t object, uint32_t table) {
    // The parameter word is the index, four bytes an entry: 3 reads at 0x802179E4. It is not
    // range-checked here, so it must name an entry of the table.
    const uint32_t entry = kColourTable + 4 * load_u32(rdram, object + param);
    store_u32(rdram, record_of(rdram, table, 1) + rec_first, load_u32(rdram, entry));
    set_u16(rdram, object, timer, 0);
}
void spinning_top_start(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t table) {
    // Word 1 of the table is the second part, which starts hidden although its record has been
    // filled.
    store_u8(rdram, load_u32(rdram, table + 4) + part_visible, 0);
    set_u16(rdram, object, timer, 0);
    set_u16(rdram, object, work_92, 0);
    set_u16(rdram, object, work_a6, 22);
    set_u16(rdram, object, pitch, load_u16(rdram, object + heading));
    // The record of the part that the object's word 0x24 points to. The call below gets the
    // addresses of its x, y and z, not their values, so the record must outlive the registration.
    const uint32_t first = load_u32(rdram, load_u32(rdram, object + 0x24) + kernel::part::compact);
    call_args(rdram, ctx, v::display_slot_register,
              {load_u32(rdram, table), 0, first + rec_x, first + rec_x + 4, first + rec_x + 8});
    // Set together with the registration above; keep the two as a pair.
    store_u32(rdram, object + release, field::vram::object_release_unregister);
}
void glow_sound(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t) { sound_at_object(rdram, ctx, object, 400.0f, 547); }
// Model 1202 is the one the row gives part 0, the part this hook follows.
void blast_column_animation(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t) {
    model_animation(rdram, ctx, object, 1202, 1, 1.0f, 1, 0);
}
void blast_column_start(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t) {
    set_u16(rdram, object, timer, 0);
    set_u16(rdram, object, work_92, 0);
    sound_at_object(rdram, ctx, object, 400.0f, 791);
}

}  // namespace game::field_objects::init
