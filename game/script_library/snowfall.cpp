// The snowfall: its start (60 flakes on one parameter record), the record's setter
// and each flake's falling and fading states.
#include <bit>

#include "game/script_library/effect_forms.h"
#include "game/vram/kernel.h"
#include "game/vram/script_library.h"

namespace game::script_library {

using namespace fx;
namespace gv = ::game::vram;

namespace {
namespace snow {
inline constexpr uint32_t centre_x = 0x00, top = 0x04, centre_z = 0x08, spread = 0x0C, top_factor = 0x10,
                          scale = 0x14, fall = 0x18;
float param(uint8_t* rdram, uint32_t field) { return load_f32(rdram, kSnowRecord + field); }
}  // namespace snow
}  // namespace

// f12 centre x, f14 top, a2 centre z, a3 area width, arg5..arg8 spread, top factor, scale,
// fall: the record, then 30 pairs of flakes from 120 random values.
void snowfall_start(uint8_t* rdram, vuderu_context* ctx) {
    const float top = ctx->f14.fl, width = std::bit_cast<float>(arg3(ctx));
    store_f32(rdram, kSnowRecord + snow::centre_x, ctx->f12.fl);
    store_f32(rdram, kSnowRecord + snow::top, top);
    store_u32(rdram, kSnowRecord + snow::centre_z, arg2(ctx));
    for (uint32_t i = 0; i < 4; ++i) store_u32(rdram, kSnowRecord + snow::spread + 4 * i, stack_arg(rdram, ctx, 4 + i));
    const float a = width * std::bit_cast<float>(stack_arg(rdram, ctx, 4));
    const float b = top * std::bit_cast<float>(stack_arg(rdram, ctx, 5));
    for (int i = 0; i < 30; ++i) {
        const float ox = a * (random_unit(rdram, ctx) - 0.5f);
        const float oz = a * (random_unit(rdram, ctx) - 0.5f);
        for (int k = 0; k < 2; ++k) {
            const float oy = b * random_unit(rdram, ctx);
            ctx->f12.fl = ox;
            ctx->f14.fl = oy;
            call(rdram, ctx, vram::spawn_snow_flake, arg0(ctx), arg1(ctx), f32_bits(oz));
        }
    }
}

void snowfall_params_set(uint8_t* rdram, vuderu_context* ctx) { copy_floats(rdram, kSnowRecord, arg0(ctx), 7); }

// Placed by the record, facing the camera; below the floor it fades; otherwise a drift may
// start (one random value, three more when it does), the drift moves its offsets, and it falls.
void snow_flake_fall_state(uint8_t* rdram, vuderu_context* ctx) {
    const Site at = file_site(vram::snow_flake_fall_state);
    const uint32_t o = arg0(ctx);
    const uint32_t r = gathered_record(rdram, arg1(ctx), at, "snow_flake_fall_state");
    if (r == 0) return;
    const float spread = snow::param(rdram, snow::spread), s = snow::param(rdram, snow::scale);
    store_f32(rdram, r + rec::x, snow::param(rdram, snow::centre_x) + spread * load_f32(rdram, o + 0x90));
    store_f32(rdram, r + rec::z, snow::param(rdram, snow::centre_z) + spread * load_f32(rdram, o + 0x98));
    set_scale(rdram, r, s, s, s);
    face_camera(rdram, ctx, r, at, "snow_flake_fall_state");
    if (load_f32(rdram, r + rec::y) < load_f32(rdram, kSnowFloor)) {
        call(rdram, ctx, gv::object_set_state, o, vram::snow_flake_fade_state);
        return;
    }
    const float u = random_unit(rdram, ctx);
    if (u > 0.5f && load_u16(rdram, o + 0xA4) == 0) {
        store_u16(rdram, o + 0xA4, 1);
        store_u16(rdram, o + 0xA8, 0);
        store_u16(rdram, o + 0xAA, static_cast<uint16_t>(mips::trunc_w(random_unit(rdram, ctx) * 100.0f)));
        store_f32(rdram, o + 0xAC, load_f32(rdram, kSnowDriftX) * (random_unit(rdram, ctx) - 0.5f));
        store_f32(rdram, o + 0xB0, load_f32(rdram, kSnowDriftZ) * (random_unit(rdram, ctx) - 0.5f));
    }
    if (load_u16(rdram, o + 0xA4) != 0) {
        store_f32(rdram, o + 0x90, load_f32(rdram, o + 0x90) + load_f32(rdram, o + 0xAC));
        store_f32(rdram, o + 0x98, load_f32(rdram, o + 0x98) + load_f32(rdram, o + 0xB0));
        const uint16_t n = static_cast<uint16_t>(load_u16(rdram, o + 0xA8) + 1);
        store_u16(rdram, o + 0xA8, n);
        if (n > load_u16(rdram, o + 0xAA)) store_u16(rdram, o + 0xA4, 0);
    }
    store_f32(rdram, r + rec::y, load_f32(rdram, r + rec::y) - snow::param(rdram, snow::fall));
}

// Alpha down by 8 a frame; below 8 the flake re-enters at the top with alpha 0x80.
void snow_flake_fade_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t r = gathered_record(rdram, arg1(ctx), file_site(vram::snow_flake_fade_state), "snow_flake_fade_state");
    if (r == 0) return;
    const uint8_t a = load_u8(rdram, r + rec::alpha1);
    if (a < 8) {
        store_f32(rdram, r + rec::y, snow::param(rdram, snow::top) * snow::param(rdram, snow::top_factor));
        store_u8(rdram, r + rec::alpha1, 0x80);
        call(rdram, ctx, gv::object_set_state, o, vram::snow_flake_fall_state);
        return;
    }
    store_u8(rdram, r + rec::alpha1, static_cast<uint8_t>(a - 8));
}

}  // namespace game::script_library
