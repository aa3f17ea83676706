// The light-show child: animates light set 0 with cosine curves of angles kept
// in its record (a pulse of 104 frames, then a swell with a sweeping light
// direction until the actor ends it), then counts down and goes.
#include "game/field/actor_camera.h"
#include "game/field/field.h"
#include "game/kernel/object_calls.h"
#include "game/support/mips_math.h"
#include "game/vram/core.h"
#include "game/vram/field.h"
#include "game/vram/shared.h"

namespace game::field {

namespace {
constexpr uint32_t kChildCount = 0x3C;  // u16
constexpr uint32_t kAmbientRed = 0x90, kAmbientGreen = 0x92, kPulse = 0x94, kDirRed = 0x96, kDirGreen = 0x98,
                   kDirX = 0x9A;  // s16 angles; the direction's x as its low byte +0x9B
constexpr uint32_t kK1 = 0x80218CE0, kK2 = 0x80218CE8, kK3 = 0x80218CF0, kK4 = 0x80218CF8, kK5 = 0x80218D00;  // f64

// The colour byte of a cosine curve: ((cos a + 1) / 2) scale + base, its low 8 bits.
uint32_t curve(uint8_t* rdram, vuderu_context* ctx, int32_t angle, double base, double scale) {
    call(rdram, ctx, ::game::vram::angle_cos, static_cast<uint32_t>(angle));
    const float s = ctx->f0.fl + 1.0f;
    double v = static_cast<double>(s) * 0.5 * scale;
    if (base != 0.0) v += base;
    return static_cast<uint32_t>(mips::trunc_w(v)) & 0xFF;
}

void light(uint8_t* rdram, vuderu_context* ctx, uint32_t routine, uint32_t r, uint32_t g, uint32_t b) {
    call(rdram, ctx, routine, kFieldLightSet, r, g, b);
}

int32_t s16_at(uint8_t* rdram, uint32_t o, uint32_t field) { return load_s16(rdram, o + field); }
void set_s16(uint8_t* rdram, uint32_t o, uint32_t field, int32_t v) { store_u16(rdram, o + field, static_cast<uint16_t>(v)); }
}  // namespace

// a0 child: a blue ambient and a red directional light, the pulse from -4096.
void light_show_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    light(rdram, ctx, ::game::vram::set_ambient_light_color, 20, 20, 50);
    light(rdram, ctx, ::game::vram::set_directional_light_color, 80, 0, 0);
    set_s16(rdram, o, kPulse, -4096);
    store_u16(rdram, o + kChildCount, 0);
    install_state(rdram, ctx, o, vram::light_show_pulse);
}

// a0 child: 104 frames of a pulsing blue ambient and red directional light (the
// angle steps 512 while negative, else 96, kept in 13 signed bits).
void light_show_pulse(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const int32_t a = s16_at(rdram, o, kPulse);
    light(rdram, ctx, ::game::vram::set_ambient_light_color, 20, 20, curve(rdram, ctx, a, 50.0, 60.0));
    light(rdram, ctx, ::game::vram::set_directional_light_color,
          curve(rdram, ctx, static_cast<int16_t>(a + 4096), 50.0, 30.0), 0, 0);
    uint16_t next = static_cast<uint16_t>(a < 0 ? a + 512 : a + 96);
    next = (next & 0x1000) != 0 ? static_cast<uint16_t>(next | 0xE000) : static_cast<uint16_t>(next & 0x0FFF);
    store_u16(rdram, o + kPulse, next);
    const uint16_t c = load_u16(rdram, o + kChildCount);
    store_u16(rdram, o + kChildCount, static_cast<uint16_t>(c + 1));
    if (c < 103) return;
    set_s16(rdram, o, kAmbientRed, -4096);
    set_s16(rdram, o, kAmbientGreen, -4096);
    set_s16(rdram, o, kDirRed, 0);
    set_s16(rdram, o, kDirGreen, -4096);
    set_s16(rdram, o, kDirX, 67);
    install_state(rdram, ctx, o, vram::light_show_swell);
}

// a0 child: the ambient red and the directional green swell in, the light's
// direction sweeps to x -110; once the green has come far enough the service
// panel is shown and the end countdown set to 2.
void light_show_swell(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const int32_t a = s16_at(rdram, o, kAmbientRed);
    const uint32_t r = curve(rdram, ctx, a, 20.0, load_f64(rdram, kK1));
    const int16_t l1 = static_cast<int16_t>(mips::trunc_w(150.0 / load_f64(rdram, kK2)));
    if (a < l1) set_s16(rdram, o, kAmbientRed, a < 0 ? a + 576 : a + 96);
    const uint32_t g = curve(rdram, ctx, s16_at(rdram, o, kAmbientGreen), 20.0, load_f64(rdram, kK3));
    const uint32_t b = curve(rdram, ctx, s16_at(rdram, o, kPulse), 50.0, 200.0);
    const uint32_t dr = curve(rdram, ctx, s16_at(rdram, o, kDirRed), 0.0, 80.0);
    const int32_t d = s16_at(rdram, o, kDirGreen);
    const uint32_t dg = curve(rdram, ctx, d, 0.0, load_f64(rdram, kK4));
    const int16_t l2 = static_cast<int16_t>(mips::trunc_w(70.0 / load_f64(rdram, kK5)));
    if (s16_at(rdram, o, kAmbientRed) > l2 && d < 0) set_s16(rdram, o, kDirGreen, d + 96);
    const int32_t x = s16_at(rdram, o, kDirX) - 5;
    set_s16(rdram, o, kDirX, static_cast<int16_t>(x) < -110 ? -110 : x);
    light(rdram, ctx, ::game::vram::set_ambient_light_color, r, g, b);
    light(rdram, ctx, ::game::vram::set_directional_light_color, dr, dg, 0);
    light(rdram, ctx, ::game::vram::set_directional_light_direction,
          static_cast<uint32_t>(static_cast<int32_t>(load_s8(rdram, o + kDirX + 1))), static_cast<uint32_t>(-100),
          static_cast<uint32_t>(-67));
    if (s16_at(rdram, o, kDirGreen) < -2047) return;
    call(rdram, ctx, vram::field_service_object_ensure);
    store_u16(rdram, o + kChildCount, 2);
}

// a0 child: counts down; at 0 the child is forgotten, the current actor's parts
// lose their attached lists and the child goes.
void light_show_end(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint16_t c = load_u16(rdram, o + kChildCount);
    if (c != 0) return store_u16(rdram, o + kChildCount, static_cast<uint16_t>(c - 1));
    store_u16(rdram, o + kChildCount, 0xFFFF);
    store_u32(rdram, actor_var::light_show_child, 0);
    call(rdram, ctx, ::game::vram::clear_parts_state_34, load_u32(rdram, actor_var::field_current_actor));
    call(rdram, ctx, ::game::vram::object_destroy, o);
}

}  // namespace game::field
