// The camera moves the field's scripted scenes make without a controller of
// their own: a glide toward given points, and the eye swung around the look-at.
#include "game/field_control/field_camera.h"
#include "game/support/mips_math.h"
#include "game/vram/field_control.h"
#include "game/vram/sdk_math.h"

namespace game::field_control {

namespace {

// A kind-1 request at speed 0.0 with option byte 0.
constexpr Move kStill{0, 1, 0.0f, 0.0f, 35.0f};

uint32_t orbit(uint8_t* rdram, vuderu_context* ctx, float fov, const char* name, uint32_t vram) {
    const uint32_t owner = arg0(ctx);
    const float rise = camera::from_bits(arg1(ctx)), widen = camera::from_bits(arg2(ctx));
    const int32_t step = static_cast<int16_t>(arg3(ctx));
    const uint32_t slot = camera_slot(rdram, name, vram);
    if (slot == 0) return 2;
    const Vec e = slot_eye(rdram, slot), l = slot_look(rdram, slot);
    const float dx = e[0] - l[0], dz = e[2] - l[2];
    const uint32_t a = (camera::atan2_of(rdram, ctx, dx, dz) + static_cast<uint32_t>(step)) & 0x1FFF;
    ctx->f12.fl = dx * dx + dz * dz;
    call(rdram, ctx, game::vram::float_sqrt);
    const float r = ctx->f0.fl + widen;
    const float s = camera::sin_of(rdram, ctx, a), c = camera::cos_of(rdram, ctx, a);
    Move m = kStill;
    m.fov = fov;
    return camera_move(rdram, ctx, owner, {l[0] + r * s, e[1] + rise, l[2] + r * c}, l, m);
}

}  // namespace

// a0 owner, a1..a3 eye target (bits), +0x10..+0x18 look-at target, +0x1C
// fraction, +0x20 field of view: v0 1 while moving, 0 once it snapped on.
void camera_approach_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t owner = arg0(ctx);
    const Vec te{camera::from_bits(arg1(ctx)), camera::from_bits(arg2(ctx)), camera::from_bits(arg3(ctx))};
    const Vec tl{camera::from_bits(stack_arg(rdram, ctx, 4)), camera::from_bits(stack_arg(rdram, ctx, 5)),
                 camera::from_bits(stack_arg(rdram, ctx, 6))};
    const float f = camera::from_bits(stack_arg(rdram, ctx, 7));
    Move m = kStill;
    m.fov = camera::from_bits(stack_arg(rdram, ctx, 8));
    const uint32_t slot = camera_slot(rdram, "camera_approach_step", vram::camera_approach_step);
    if (slot == 0) return set_v0(ctx, 1);
    const Vec e = slot_eye(rdram, slot), l = slot_look(rdram, slot);
    Vec eye{}, look{};
    for (int i = 0; i < 3; ++i) {
        eye[i] = e[i] + f * (te[i] - e[i]);
        look[i] = l[i] + f * (tl[i] - l[i]);
    }
    camera_move(rdram, ctx, owner, eye, look, m);
    const Vec current[2] = {e, l}, target[2] = {te, tl};
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i < 3; ++i)
            if (mips::trunc_w((static_cast<double>(target[k][i]) - current[k][i]) * 0.5) != 0) return set_v0(ctx, 1);
    camera_move(rdram, ctx, owner, te, tl, m);
    set_v0(ctx, 0);
}

// a0 owner, a1 height change, a2 radius change (bits), a3 angle step: v0 the
// request's answer.
void camera_orbit(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, orbit(rdram, ctx, 35.0f, "camera_orbit", vram::camera_orbit));
}

// As `camera_orbit`, with the field of view at stack +0x10.
void camera_orbit_fov(uint8_t* rdram, vuderu_context* ctx) {
    const float fov = camera::from_bits(stack_arg(rdram, ctx, 4));
    set_v0(ctx, orbit(rdram, ctx, fov, "camera_orbit_fov", vram::camera_orbit_fov));
}

}  // namespace game::field_control
