// The steps the moving objects' update routines share.
#include "game/field_objects/moving_object_steps.h"

#include "game/records/kernel_records.h"
#include "game/support/mips_math.h"
#include "game/support/report_once.h"
#include "game/vram/core.h"
#include "game/vram/field.h"
#include "game/vram/field_control.h"
#include "game/vram/field_objects.h"
#include "game/vram/sdk_math.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::field_objects::update {

namespace v = ::game::vram;

// Small steps that the update routines chain on each call, working on the game's memory through
// rdram and passing arguments and results in the registers of ctx. parts_present or enter has to
// come first, because the part accessors follow the table's pointers without testing them for 0.
// The damage, launch and probe helpers combine several called routines, while the break helpers
// run off the object's timer until the caller finishes with drop. ObjectView wraps the same memory
// and keeps no copy of the fields, so its const methods still change the object.
uint32_t player_record(uint8_t* rdram, uint32_t vram) {
    const uint32_t root = load_u32(rdram, 0x801BBCD0);
    if (root != 0) return load_u32(rdram, root + 0x2C);
    if (first_report(Trouble::NoPlayer, vram))
        game_report("moving object update (0x%08X): no player root part; the object waits", vram);
    return 0;
}
Point player_position(uint8_t* rdram, uint32_t record) {
    return {load_f32(rdram, record + 4), load_f32(rdram, record + 8), load_f32(rdram, record + 12)};
}

// Stops at the first zero word, so the lowest missing index is the one reported, and a count of 0
// passes.
bool parts_present(uint8_t* rdram, uint32_t table, uint32_t count, uint32_t vram) {
    for (uint32_t i = 0; i < count; ++i) {
        if (load_u32(rdram, table + 4 * i) != 0) continue;
        if (first_report(Trouble::MissingPart, vram))
            game_report("moving object update (0x%08X): part %u missing; the object ends", vram, i);
        return false;
    }
    return true;
}

// The parts are checked first, so a missing part gives v0 = 0 even when there is no player either,
// and `player` is then left unwritten.
bool enter(uint8_t* rdram, vuderu_context* ctx, uint32_t table, uint32_t count, uint32_t vram, uint32_t& player) {
    if (!parts_present(rdram, table, count, vram)) return set_v0(ctx, 0), false;
    player = player_record(rdram, vram);
    if (player == 0) return set_v0(ctx, 1), false;
    return true;
}

uint32_t shot_reaching(uint8_t* rdram, vuderu_context* ctx, uint32_t object) {
    return call(rdram, ctx, field::vram::object_offset_point, object);
}
void release_shot(uint8_t* rdram, vuderu_context* ctx, uint32_t shot) {
    call(rdram, ctx, field::vram::field_tracked_object_release, shot);
}

int32_t scene_damage(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t mul, uint32_t add) {
    // Integer division drops the last digit: area 37 gives 3, so mul 2 and add 10 make 16, and a
    // table value of 1.5 turns that into 24.
    const uint32_t tens = (call(rdram, ctx, v::get_map_area_number) & 0xFFFF) / 10;
    // The table value comes back in f0, so it has to be read before another call can overwrite it.
    call(rdram, ctx, field::vram::level_table_value, load_u8(rdram, object + kSubtype));
    return mips::trunc_w(ctx->f0.fl * static_cast<float>(mul * tens + add));
}

uint32_t contact_launch(uint8_t* rdram, vuderu_context* ctx, uint32_t object, bool guarded, Point p, float radius,
                        uint32_t angle, float vertical, float horizontal, uint32_t mul, uint32_t add) {
    // The guard is tested before the damage is worked out, so a blocked launch makes no further
    // calls and returns 0, just like a contact that launched nobody.
    if (guarded && call(rdram, ctx, v::listed_engaged_active) != 0) return 0;
    const int32_t damage = scene_damage(rdram, ctx, object, mul, add);
    return launch_on_contact(rdram, ctx, p, radius, angle, vertical, horizontal, damage);
}

int32_t wall_probe(uint8_t* rdram, vuderu_context* ctx, uint32_t object, float least, uint32_t routine) {
    const float vx = load_f32(rdram, object + kVx), vz = load_f32(rdram, object + kVz);
    if (vx == 0.0f && load_f32(rdram, object + kVy) == 0.0f) return -1;
    // x goes in f12 and z in f14, so the bearing is 0 along +z. That is why the end point below
    // takes the sine for x and the cosine for z.
    ctx->f12.fl = vx;
    ctx->f14.fl = vz;
    const uint32_t a = call(rdram, ctx, v::angle_atan2);
    ctx->f12.fl = vx * vx + vz * vz;
    call(rdram, ctx, v::float_sqrt);
    float len = ctx->f0.fl;
    // A slow object still probes at least this far. With vx 3, vz 4 and `least` 8, the speed 5
    // becomes 8 and the probe ends 4.8 further in x and 6.4 in z, at the same height.
    if (len < least) len = least;
    const Point p = position(rdram, object);
    const Point to{p.x + len * sin_of(rdram, ctx, a), p.y, p.z + len * cos_of(rdram, ctx, a)};
    if (segment_hits(rdram, ctx, routine, p, to) == 0) return -1;
    ctx->f12.fl = load_f32(rdram, 0x801BBF4C);
    ctx->f14.fl = load_f32(rdram, 0x801BBF54);
    // The mask keeps the bearing within 0 to 65535, so it cannot be mistaken for the -1 that means
    // no hit.
    return static_cast<int32_t>(call(rdram, ctx, v::angle_atan2) & 0xFFFF);
}

// The timer must be 0 when the break begins, or frame 0 with its sound and effect is skipped. With
// `last` 4, the calls that read 0 to 3 return false and the one that reads 4 returns true.
bool break_step(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t kind, float rise, int32_t last) {
    const int16_t n = load_s16(rdram, object + kTimer);
    store_u16(rdram, object + kTimer, static_cast<uint16_t>(n + 1));
    break_frame(rdram, ctx, object, n, kind, rise);
    return n >= last;
}

void break_frame(uint8_t* rdram, vuderu_context* ctx, uint32_t object, int32_t n, uint32_t kind, float rise) {
    if (n != 0) return;
    // p is a local copy: the sound plays at the object's own position, and raising p afterwards
    // shifts the effect without moving the object.
    Point p = position(rdram, object);
    ranged_sound(rdram, ctx, p, 278);
    p.y += rise;
    effect(rdram, ctx, p, kind);
}

void spin_wobble(uint8_t* rdram, vuderu_context* ctx, uint32_t rec, uint32_t t, const uint32_t (&amps)[3]) {
    const uint32_t shifts[3] = {2, 1, 3};
    for (uint32_t i = 0; i < 3; ++i) {
        const uint32_t angle = static_cast<uint32_t>(static_cast<int16_t>(t << shifts[i]));
        const uint32_t at = rec + 0x10 + 2 * i;
        const float sum = static_cast<float>(load_s16(rdram, at)) + load_f32(rdram, amps[i]) * sin_of(rdram, ctx, angle);
        // The mask wraps the angle into 0 to 0x1FFF, below zero too: 10 plus a swing of -30.5
        // truncates to -20 and is stored as 8172. The next call adds to this stored value, so the
        // swings accumulate.
        store_u16(rdram, at, static_cast<uint16_t>(mips::trunc_w(sum) & 0x1FFF));
    }
}

void param_object(uint8_t* rdram, vuderu_context* ctx, Point p, const uint32_t (&w)[14]) {
    ctx->f12.fl = p.x;
    ctx->f14.fl = p.y;
    // The two leading zeros fill a0 and a1, which carry nothing when the first two arguments are
    // floats in f12 and f14. z therefore travels as raw bits in a2.
    call_args(rdram, ctx, v::spawn_param_object, {0, 0, f32_bits(p.z), f32_bits(0.0f), w[0], w[1], w[2], w[3], w[4], w[5],
                                                  w[6], w[7], w[8], w[9], w[10], w[11], w[12], w[13]});
}

uint16_t ObjectView::tick() const {
    const uint16_t n = h(kTimer);
    set_h(kTimer, n + 1u);
    return n;
}
// Called after tick in the same frame, this overwrites the count that tick stored, so the new
// state's first tick returns exactly `timer`.
void ObjectView::go(uint32_t state, uint32_t timer) const {
    set_b(kState, state);
    set_h(kTimer, timer);
}
void ObjectView::stop() const {
    set_f(kVx, 0.0f);
    set_f(kVz, 0.0f);
}
// This byte lies in the part itself, not in the compact record that place and rgb write.
void ObjectView::hide(uint32_t i) const { store_u8(rdram, part(i) + 0x22, 0); }
void ObjectView::place(uint32_t i, Point p, uint32_t a0, uint32_t a1, uint32_t a2) const {
    const uint32_t r = rec(i);
    store_f32(rdram, r + 4, p.x);
    store_f32(rdram, r + 8, p.y);
    store_f32(rdram, r + 12, p.z);
    store_u16(rdram, r + 0x10, static_cast<uint16_t>(a0));
    store_u16(rdram, r + 0x12, static_cast<uint16_t>(a1));
    store_u16(rdram, r + 0x14, static_cast<uint16_t>(a2));
}
void ObjectView::rgb(uint32_t i, uint32_t at, uint8_t r, uint8_t g, uint8_t b) const {
    // The byte after these three is left as it was.
    const uint32_t c = rec(i) + at;
    store_u8(rdram, c, r);
    store_u8(rdram, c + 1, g);
    store_u8(rdram, c + 2, b);
}
uint32_t ObjectView::random(uint32_t n) const { return call(rdram, ctx, v::random_number, n); }
// a is the sine side and c the cosine side, so passing dx and dz gives a bearing that sin and cos
// turn back into x and z.
uint32_t ObjectView::atan2(float a, float c) const {
    ctx->f12.fl = a;
    ctx->f14.fl = c;
    return call(rdram, ctx, v::angle_atan2) & 0xFFFF;
}
float ObjectView::length(float a, float c) const {
    ctx->f12.fl = a * a + c * c;
    call(rdram, ctx, v::float_sqrt);
    return ctx->f0.fl;
}
bool ObjectView::blocked() const { return call(rdram, ctx, v::listed_engaged_active) != 0; }
bool ObjectView::player_near(float x, float z, float radius) const {
    ctx->f12.fl = x;
    ctx->f14.fl = z;
    return call(rdram, ctx, field_control::vram::player_within_radius, 0, 0, f32_bits(radius)) != 0;
}
bool ObjectView::flag(uint32_t n) const { return call(rdram, ctx, v::event_flag_test, n) != 0; }
uint32_t ObjectView::lerp(uint32_t from, uint32_t to, float t) const {
    return call(rdram, ctx, field::vram::angle_lerp, from, to, f32_bits(t)) & 0xFFFF;
}
uint32_t ObjectView::step_toward(uint32_t from, uint32_t to, uint32_t step) const {
    return call(rdram, ctx, field::vram::angle_step_toward, from, to, step) & 0xFFFF;
}
bool ObjectView::facing(uint32_t a, uint32_t b, uint32_t tolerance) const {
    return call(rdram, ctx, field::vram::angle_within, a, b, tolerance) != 0;
}
uint32_t ObjectView::tens() const { return (call(rdram, ctx, v::get_map_area_number) & 0xFFFF) / 10; }
void ObjectView::play(uint32_t sound) const { call(rdram, ctx, v::sound_play, sound); }
void ObjectView::serial() const { call(rdram, ctx, vram::object_assign_serial, o); }

void drop(uint8_t* rdram, vuderu_context* ctx, uint32_t object) {
    // The state is cleared before the spawn call, so the object is already in state 0 while that
    // call runs.
    store_u8(rdram, object + kState, 0);
    call(rdram, ctx, field::vram::object_spawn_drop, object);
}

}  // namespace game::field_objects::update
