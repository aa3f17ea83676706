// The calls the moving objects' update routines share.
#include "game/field_objects/moving_object_calls.h"

#include "game/vram/core.h"
#include "game/vram/field.h"
#include "game/vram/field_objects.h"
#include "game/vram/scene_module.h"

namespace game::field_objects::update {

namespace v = ::game::vram;

// Reads the three neighbouring floats from 0x94 on, in the order x, y, z.
Point position(uint8_t* rdram, uint32_t object) {
    return {load_f32(rdram, object + 0x94), load_f32(rdram, object + 0x98), load_f32(rdram, object + 0x9C)};
}

void ranged_sound(uint8_t* rdram, vuderu_context* ctx, Point p, uint32_t sound) {
    ctx->f12.fl = p.x;
    ctx->f14.fl = p.y;
    // With x and y in f12 and f14, the two leading zeros fill the integer places they displace; z
    // and the range of 400 then go as raw float bits, not as converted integers.
    call_args(rdram, ctx, field::vram::sound_at_point_ranged, {0, 0, f32_bits(p.z), f32_bits(400.0f), sound});
}

void effect(uint8_t* rdram, vuderu_context* ctx, Point p, uint32_t kind) {
    ctx->f12.fl = p.x;
    ctx->f14.fl = p.y;
    // File 56's routine: the creatures that call it run where file 56 is loaded.
    call_args(rdram, ctx, scene_module::vram::spawn_moving_object_class4, {0, 0, f32_bits(p.z), 0, 0, 0, kind});
}

// Makes a child at p with its own velocity and angles, then ties it to its maker. Returns the
// child, or 0 when none was made.
uint32_t attached_child(uint8_t* rdram, vuderu_context* ctx, uint32_t maker, Point p, Point vel, uint32_t a, uint32_t b,
                    uint32_t c, uint32_t subtype, uint32_t flags, uint32_t param) {
    ctx->f12.fl = p.x;
    ctx->f14.fl = p.y;
    const uint32_t child = call_args(rdram, ctx, field::vram::spawn_moving_object_class1,
                                     {0, 0, f32_bits(p.z), f32_bits(vel.x), f32_bits(vel.y), f32_bits(vel.z), a, b, c,
                                      subtype, flags, param});
    // A spawn can fail with 0, and then there is nothing to attach.
    if (child != 0) call(rdram, ctx, field::vram::object_attach_release, child, maker);
    return child;
}

uint32_t triple_sound(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t triple) {
    const uint32_t serial = call(rdram, ctx, vram::object_serial, object);
    // The triple is three 16-bit sound numbers in a row: serial 7 gives 7 % 3 = 1, read 2 bytes
    // in.
    return load_u16(rdram, triple + 2 * (serial % 3));
}

// The routine's address comes from the caller, so different wall tests share one way of passing
// the two ends. Its result is handed back unchanged; callers take non-zero as a hit.
uint32_t segment_hits(uint8_t* rdram, vuderu_context* ctx, uint32_t routine, Point a, Point b) {
    ctx->f12.fl = a.x;
    ctx->f14.fl = a.y;
    return call_args(rdram, ctx, routine, {0, 0, f32_bits(a.z), f32_bits(b.x), f32_bits(b.y), f32_bits(b.z)});
}

uint32_t launch_on_contact(uint8_t* rdram, vuderu_context* ctx, Point p, float radius, uint32_t angle, float vertical,
                           float horizontal, int32_t amount) {
    ctx->f12.fl = p.x;
    ctx->f14.fl = p.y;
    // The angle is passed as an integer between float bits, so the order of this list must match
    // the routine's arguments. The cast keeps the bits of a negative amount.
    return call_args(rdram, ctx, field::vram::player_launch_on_contact,
                     {0, 0, f32_bits(p.z), f32_bits(radius), angle, f32_bits(vertical), f32_bits(horizontal),
                      static_cast<uint32_t>(amount)});
}

float sin_of(uint8_t* rdram, vuderu_context* ctx, uint32_t angle) {
    // The float result is left in f0, not in the integer result, so it is copied out before
    // another call can replace it.
    call(rdram, ctx, v::angle_sin, angle);
    return ctx->f0.fl;
}
// Takes the same 0x2000-unit angles as sin_of() and also reads its answer from f0.
float cos_of(uint8_t* rdram, vuderu_context* ctx, uint32_t angle) {
    call(rdram, ctx, v::angle_cos, angle);
    return ctx->f0.fl;
}

}  // namespace game::field_objects::update
