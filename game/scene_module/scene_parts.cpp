// The scene-coloured and flag-gated parts: the glow that emits type-5 moving
// objects and fades once flag 305 is set, the two one-shot pulses, the shimmer
// that fades once flag 315 is set, and the narrowing, spinning beam.
#include "game/scene_module/module_calls.h"
#include "game/scene_module/part_handlers.h"
#include "game/support/mips_math.h"

namespace game::scene_module {

namespace {
namespace gv = ::game::vram;
constexpr uint32_t kGlowFlag = 305, kShimmerFlag = 315;
constexpr uint32_t kGlowDrawing = 0x80175C58 | 0x40000000;

bool flag_set(uint8_t* rdram, vuderu_context* ctx, uint32_t flag) {
    return call(rdram, ctx, gv::event_flag_test, flag) != 0;
}

// Phase 0 (+0x3C): alpha up by 32 to 255, then phase 1; phase 1: down by 10, ending below 10.
void pulse(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t rec) {
    const uint16_t h = load_u16(rdram, o + moving::counter);
    if (h == 0) {
        if (alpha_add(rdram, rec, 32) > 223) {
            store_u8(rdram, rec + compact::alpha, 255);
            store_u16(rdram, o + moving::counter, 1);
        }
    } else if (h == 1) {
        if (alpha_add(rdram, rec, -10) < 10) end_object(rdram, ctx, o);
    }
}

void follow(uint8_t* rdram, uint32_t o, uint32_t rec) {
    for (uint32_t i = 0; i < 3; ++i) store_u32(rdram, rec + compact::pos_x + 4 * i, load_u32(rdram, o + moving::pos_x + 4 * i));
}

void scale_all(uint8_t* rdram, uint32_t rec, uint32_t d, double sign) {
    for (uint32_t i = 0; i < 3; ++i) scale_step(rdram, rec, compact::scale_x + 4 * i, d, sign);
}
}  // namespace

// Scene colours; every 16th call a type-5 moving object at radius 2; glows up
// to 180 while flag 305 is clear; grows, shrinks once, then fades by 2 once the
// flag is set.
void scene_glow_frame(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t rec = part_record(rdram, o, arg1(ctx), 0, "scene_glow_frame", vram::scene_glow_frame);
    if (rec == 0) return;
    scene_colour_copy(rdram, rec);
    const uint32_t k = load_u16(rdram, o + moving::counter2);
    store_u16(rdram, o + moving::counter2, static_cast<uint16_t>(k + 1));
    if ((k & 0xF) == 0) {
        const int32_t s = rn(rdram, ctx, 8192);
        const float sn = angle_sin_of(rdram, ctx, mips::trunc_w(static_cast<float>(s)));
        const float cs = angle_cos_of(rdram, ctx, mips::trunc_w(static_cast<float>(s)));
        spawn_moving(rdram, ctx, static_cast<float>(static_cast<double>(pos(rdram, o, 0)) + static_cast<double>(sn + sn)),
                     pos(rdram, o, 1),
                     static_cast<float>(static_cast<double>(pos(rdram, o, 2)) + static_cast<double>(cs + cs)), 0.0f,
                     load_f32(rdram, 0x80389BD0), 0.0f, 5);
    }
    if (!flag_set(rdram, ctx, kGlowFlag) && alpha_add(rdram, rec, 8) >= 173) store_u8(rdram, rec + compact::alpha, 180);
    switch (load_u8(rdram, o + moving::phase)) {
    case 0: {
        scale_all(rdram, rec, 0x80389BD8, 1.0);
        const uint16_t n = load_u16(rdram, o + moving::counter);
        if (n == 0) {
            store_u16(rdram, o + moving::counter, 0xFFFF);
            store_u8(rdram, o + moving::phase, 1);
        } else {
            store_u16(rdram, o + moving::counter, static_cast<uint16_t>(n - 1));
        }
        break;
    }
    case 1: {
        scale_all(rdram, rec, 0x80389BE0, -1.0);
        const uint16_t n = load_u16(rdram, o + moving::counter);
        store_u16(rdram, o + moving::counter, static_cast<uint16_t>(n + 1));
        if (n >= 4) {
            store_u8(rdram, o + moving::phase, 2);
            store_u32(rdram, rec + compact::drawing, kGlowDrawing);
        }
        break;
    }
    case 2:
        if (flag_set(rdram, ctx, kGlowFlag) && alpha_add(rdram, rec, -2) < 2) end_object(rdram, ctx, o);
        break;
    default: break;
    }
}

// Scene colours, the object's position, one pulse.
void scene_color_pulse_frame(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t rec = part_record(rdram, o, arg1(ctx), 0, "scene_color_pulse_frame", vram::scene_color_pulse_frame);
    if (rec == 0) return;
    scene_colour_copy(rdram, rec);
    follow(rdram, o, rec);
    pulse(rdram, ctx, o, rec);
}

// The rise damped each frame, the part following and stretched by it, one pulse.
void damped_rise_pulse_frame(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t rec = part_record(rdram, o, arg1(ctx), 0, "damped_rise_pulse_frame", vram::damped_rise_pulse_frame);
    if (rec == 0) return;
    const float vy = static_cast<float>(load_f64(rdram, 0x80389BC0) * static_cast<double>(load_f32(rdram, o + moving::vel_y)));
    store_f32(rdram, o + moving::vel_y, vy);
    follow(rdram, o, rec);
    store_f32(rdram, rec + compact::scale_y, static_cast<float>(load_f64(rdram, 0x80389BC8) * static_cast<double>(vy)));
    pulse(rdram, ctx, o, rec);
}

// Colour 2 cycling on three cosines; up by 8 to 255, then down by 2 once flag 315 is set.
void shimmer_frame(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t rec = part_record(rdram, o, arg1(ctx), 0, "shimmer_frame", vram::shimmer_frame);
    if (rec == 0) return;
    const uint32_t c = load_u16(rdram, o + moving::counter);
    store_u16(rdram, o + moving::counter, static_cast<uint16_t>(c + 1));
    const uint32_t rates[3] = {100, 120, 140};
    for (uint32_t i = 0; i < 3; ++i) {
        const float cs = angle_cos_of(rdram, ctx, static_cast<int32_t>((rates[i] * c) & 0x1FFF));
        store_u8(rdram, rec + compact::colour2 + i, static_cast<uint8_t>(mips::round_w(127.0f * cs + 128.0f)));
    }
    const uint8_t phase = load_u8(rdram, o + moving::phase);
    if (phase == 0) {
        if (alpha_add(rdram, rec, 8) > 247) {
            store_u8(rdram, rec + compact::alpha, 255);
            store_u8(rdram, o + moving::phase, 1);
        }
    } else if (phase == 1) {
        if (flag_set(rdram, ctx, kShimmerFlag) && alpha_add(rdram, rec, -2) < 2) end_object(rdram, ctx, o);
    }
}

// Scene colours; narrowing as 0.25/c, growing with the square of its age,
// spinning faster each frame; up by 16 until c = 8, down by 4 from c = 47.
void scene_beam_frame(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t rec = part_record(rdram, o, arg1(ctx), 0, "scene_beam_frame", vram::scene_beam_frame);
    if (rec == 0) return;
    const uint32_t n = load_u16(rdram, o + moving::counter), c = n + 1;
    store_u16(rdram, o + moving::counter, static_cast<uint16_t>(c));
    scene_colour_copy(rdram, rec);
    const float sx = static_cast<float>(1.5 / (6.0 * static_cast<double>(static_cast<int32_t>(c))));
    store_f32(rdram, rec + compact::scale_x, sx);
    store_f32(rdram, rec + compact::scale_z, sx);
    const int32_t n2 = static_cast<int32_t>(n * n);
    store_f32(rdram, rec + compact::scale_y,
              static_cast<float>(load_f64(rdram, 0x80389BF0) + load_f64(rdram, 0x80389BE8) * static_cast<double>(n2)));
    const int32_t turn = static_cast<int32_t>(20 * c) * (load_u8(rdram, o + moving::phase) == 0 ? 1 : -1);
    store_u16(rdram, rec + compact::angle_y, static_cast<uint16_t>((load_u16(rdram, rec + compact::angle_y) + turn) & 0x1FFF));
    if (c < 9) {
        alpha_add(rdram, rec, 16);
    } else if (c > 46) {
        if (alpha_add(rdram, rec, -4) < 4) end_object(rdram, ctx, o);
    }
}

}  // namespace game::scene_module
