/*
 * Supplies the steps that actor state routines are built from: finding and facing the player,
 * sounds, display tracking, part looks, attacks and changes of state. Most take the object, reach
 * its first part's state or its model header, and work on the fields there. The name and address
 * passed along identify the calling routine when a part or model is missing. State changes go
 * through install, and hand_over starts a blend before it. Contact and facing tests build on pos,
 * which reads position and heading together.
 */
#include "game/area_modules/actor_steps.h"

#include <cmath>

#include "game/records/kernel_records.h"
#include "game/support/missing.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/field.h"
#include "game/vram/kernel.h"
#include "game/vram/scene_module.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game::area_modules::actor {

// A zero address gives a default Pos instead of a read, so callers that must tell a missing part
// from a real position test the address themselves.
Pos pos(uint8_t* rdram, uint32_t s) {
    if (s == 0) return {};
    return {load_f32(rdram, s + compact::x), load_f32(rdram, s + compact::y), load_f32(rdram, s + compact::z),
            load_s16(rdram, s + compact::heading)};
}

// Clearing comes after setting, so a bit named in both ends up clear: flags 1 with set 6 and clear
// 2 give 5.
void set_flags(uint8_t* rdram, uint32_t o, uint32_t set, uint32_t clear) {
    store_u32(rdram, o + obj::flags, (load_u32(rdram, o + obj::flags) | set) & ~clear);
}

void install(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t state) {
    call(rdram, ctx, vram::object_set_state, o, state);
}

void hand_over(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t state) {
    start_blend(rdram, o);
    install(rdram, ctx, o, state);
}

// The radius travels as raw float bits in an integer argument.
bool near_player(uint8_t* rdram, vuderu_context* ctx, uint32_t o, float r) {
    return call(rdram, ctx, vram::object_near_player_xz, o, f32_bits(r)) != 0;
}

uint32_t face_player(uint8_t* rdram, vuderu_context* ctx, uint32_t o, int16_t turn) {
    // Widened through a signed int so a negative turn keeps its sign: -64 is passed as 0xFFFFFFC0.
    return call(rdram, ctx, vram::object_face_player, o, static_cast<uint32_t>(static_cast<int32_t>(turn)));
}

uint32_t random(uint8_t* rdram, vuderu_context* ctx, uint32_t n) { return call(rdram, ctx, vram::random_number, n); }

bool facing_point(uint8_t* rdram, vuderu_context* ctx, uint32_t o, float x, float z, const char* name, uint32_t at,
                  uint32_t width) {
    const uint32_t s = first_part_state(rdram, o, name, at);
    if (s == 0) return false;
    const Pos a = pos(rdram, s);
    // The angle routine takes its floats in registers f12 and f14, so they are set by hand right
    // before the call: the x difference first, then z.
    ctx->f12.fl = x - a.x;
    ctx->f14.fl = z - a.z;
    const uint32_t angle = call(rdram, ctx, vram::angle_atan2);
    return facing(static_cast<uint32_t>(static_cast<int32_t>(a.heading)), angle, width);
}

bool facing_player(uint8_t* rdram, vuderu_context* ctx, uint32_t o, const char* name, uint32_t at) {
    const uint32_t s = first_part_state(rdram, o, name, at), p = player_root_state(rdram, name, at);
    // Without this test a missing player would give a default position, and the actor would be
    // compared with that point.
    if (s == 0 || p == 0) return false;
    const Pos b = pos(rdram, p);
    return facing_point(rdram, ctx, o, b.x, b.z, name, at);
}

// value_at is an address: the signed halfword there is read at launch time.
void launch_player(uint8_t* rdram, vuderu_context* ctx, int16_t angle, float up, float speed, uint32_t value_at) {
    call(rdram, ctx, scene_module::vram::player_launch, static_cast<uint32_t>(static_cast<int32_t>(angle)), f32_bits(up),
         f32_bits(speed), static_cast<uint32_t>(static_cast<int32_t>(load_s16(rdram, value_at))));
}

void sound_at_actor(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint16_t id, uint32_t volume_at, const char* name,
                    uint32_t at) {
    const Pos s = pos(rdram, first_part_state(rdram, o, name, at));
    sound_at(rdram, ctx, {s.x, s.y, s.z}, id, load_f32(rdram, volume_at), 1.0f);
}

// An index at or past the header's point count is treated like a missing model. On false, v is
// left unwritten, so callers must check the result before using it.
bool model_point(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t index, const char* name, uint32_t at,
                 float (&v)[3]) {
    const uint32_t slot = load_u32(rdram, o + kModelHeader);
    if (!present_or_skip(slot != 0 && load_u16(rdram, slot + 0x0C) > index ? slot : 0, name, at,
                         "a model with the point asked for", 0x10))
        return false;
    // The routine writes its vector to game memory, so it gets 12 bytes on the game stack, which
    // are copied out to v before the frame goes.
    StackFrame out(ctx, 12);
    call(rdram, ctx, vram::model_point_world_position, out.addr(), kGatheredParts, slot, index);
    for (uint32_t i = 0; i < 3; ++i) v[i] = load_f32(rdram, out.addr(4 * i));
    return true;
}

namespace {
void tracked(uint8_t* rdram, vuderu_context* ctx, uint32_t routine, uint32_t o, uint32_t parts, const char* name,
             uint32_t at) {
    const uint32_t s = first_part_state(rdram, o, name, at);
    // Passes the addresses of the coordinates, not their values. A missing part gives 0 for each,
    // not a bare field offset posing as an address.
    const auto w = [s](uint32_t off) { return s != 0 ? s + off : 0; };
    call_args(rdram, ctx, routine, {load_u32(rdram, parts), 0, w(compact::x), w(compact::y), w(compact::z)});
}
}  // namespace

void track_first_part(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t parts, const char* name, uint32_t at) {
    tracked(rdram, ctx, vram::display_slot_register, o, parts, name, at);
}

void untrack_first_part(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t parts, const char* name,
                        uint32_t at) {
    tracked(rdram, ctx, vram::display_slot_unregister, o, parts, name, at);
}

void arm_actor(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t parts, uint32_t ref, const char* name,
               uint32_t at) {
    const uint32_t slot = load_u32(rdram, o + kModelHeader);
    // Copies the three words at ref into the model header from +0x1C to +0x24.
    for (uint32_t i = 0; i < 12; i += 4) store_u32(rdram, slot + 0x1C + i, load_u32(rdram, ref + i));
    start_blend(rdram, o);
    call(rdram, ctx, field::vram::field_display_flag_set);
    set_flags(rdram, o, 0x23E0);
    for (uint32_t i = 0; i < 3; ++i) store_u8(rdram, o + 0x4C + i, 27);
    store_u8(rdram, o + 0x4F, 0);
    store_u8(rdram, o + 0x50, 10);
    // Or-ed in, so bits already set in this word are kept.
    store_u32(rdram, o + 0x54, load_u32(rdram, o + 0x54) | 0xE1);
    track_first_part(rdram, ctx, o, parts, name, at);
}

// Starts at index 1, so the first part keeps its own look: a count of 5 changes parts 1 to 4. No
// header means a count of 0 and no work, and the first missing part ends the loop.
void look_parts(uint8_t* rdram, uint32_t o, uint32_t parts, uint32_t list, const uint8_t (&colour)[4], const char* name,
                uint32_t at) {
    const uint32_t slot = load_u32(rdram, o + kModelHeader);
    const uint32_t count = slot != 0 ? load_u16(rdram, slot + 0x0C) : 0;
    for (uint32_t i = 1; i < count; ++i) {
        const uint32_t p = module_part(rdram, o, parts, i, name, at);
        if (p == 0) return;
        const uint32_t s = load_u32(rdram, p + kernel::part::state);
        store_u32(rdram, s + 0x24, load_u32(rdram, s + 0x24) | 0x100);
        store_u32(rdram, s + 0x30, list);
        for (uint32_t c = 0; c < 4; ++c) store_u8(rdram, s + 0x48 + c, colour[c]);
    }
}

// Facing is tested before the turn, so the actor still turns once more in the call that installs
// the next state. A sound of 0 means none.
void turn_then(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint16_t sound, uint32_t volume_at, uint32_t next,
               const char* name, uint32_t at) {
    if (facing_player(rdram, ctx, o, name, at)) {
        start_blend(rdram, o);
        if (sound != 0) sound_at_actor(rdram, ctx, o, sound, volume_at, name, at);
        install(rdram, ctx, o, next);
    }
    face_player(rdram, ctx, o, 64);
}

// The timer arms the claw: a hit needs it nonzero and clears it, so one arming gives at most one
// launch.
void claw_contact(uint8_t* rdram, vuderu_context* ctx, uint32_t o, const Claw& claw, const char* name, uint32_t at) {
    float v[3];
    if (!model_point(rdram, ctx, o, kClawPoint, name, at, v)) return;
    const uint32_t s = first_part_state(rdram, o, name, at), ps = player_root_state(rdram, name, at);
    if (s == 0 || ps == 0) return;
    const Pos p = pos(rdram, ps), a = pos(rdram, s);
    // Sums the three axis distances instead of taking the straight line. Offsets of 10, 10 and 9
    // give 29 and hit; 10, 10 and 10 give 30 and miss.
    const float d = std::fabs(p.x - v[0]) + std::fabs(p.y - v[1]) + std::fabs(p.z - v[2]);
    if (load_u16(rdram, o + claw.timer) == 0 || !(d < 30.0f)) return;
    store_u16(rdram, o + claw.timer, 0);
    if (claw.sound != 0) sound_at_actor(rdram, ctx, o, claw.sound, claw.volume_at, name, at);
    // The sum is cut back to 16 bits and may wrap: 0x7C00 + 0x800 is 0x8400, which is -31744.
    launch_player(rdram, ctx, static_cast<int16_t>(a.heading + 0x800), 2.0f, 2.0f, claw.value_at);
}

// The body animates on every call while the masked layer blends towards the pose words at ref.
// Until that blend step returns 0 the result is false. After that the layer animates too, and the
// cue part's byte +0x6A decides; a missing cue part also gives false.
bool layered_attack(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t parts, uint32_t ref, const char* name,
                    uint32_t at) {
    const uint32_t slot = load_u32(rdram, o + kModelHeader);
    call(rdram, ctx, vram::model_animate_opt, kGatheredParts, slot, kBodyMask);
    if (call_args(rdram, ctx, vram::model_blend_step_ex,
                  {kGatheredParts, slot, load_u32(rdram, ref), load_u32(rdram, ref + 4), load_u32(rdram, ref + 8), 10,
                   kLayerMask}) != 0)
        return false;
    call(rdram, ctx, vram::model_animate_opt, kGatheredParts, slot, kLayerMask);
    animate(rdram, ctx, o);
    const uint32_t cue = module_part(rdram, o, parts, kCuePart, name, at);
    return cue != 0 && load_u8(rdram, load_u32(rdram, cue + kernel::part::state) + 0x6A) != 0;
}

}  // namespace game::area_modules::actor
