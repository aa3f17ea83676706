// The debris and bubble bursts of scene 118, the debris piece's spawner and set-up,
// the bubble's rise and the arc parameters.
#include <bit>

#include "game/records/kernel_records.h"
#include "game/script_library/effect_forms.h"
#include "game/vram/kernel.h"
#include "game/vram/script_library.h"
#include "game/vram/state.h"

namespace game::script_library {

using namespace fx;
namespace gv = ::game::vram;

// f12, f14 start x, z; a2, a3 the landing area's centre; arg5 base, arg6 peak height,
// arg7 width, arg8 flight length: 30 pieces, three random values each.
void debris_burst(uint8_t* rdram, vuderu_context* ctx) {
    const float x = ctx->f12.fl, z = ctx->f14.fl;
    const float lx = std::bit_cast<float>(arg2(ctx)), lz = std::bit_cast<float>(arg3(ctx));
    const uint32_t base = stack_arg(rdram, ctx, 4), frames = stack_arg(rdram, ctx, 7);
    const float peak = std::bit_cast<float>(stack_arg(rdram, ctx, 5)), width = std::bit_cast<float>(stack_arg(rdram, ctx, 6));
    for (int i = 0; i < 30; ++i) {
        const float dx = (random_unit(rdram, ctx) - 0.5f) * width;
        const float dz = (random_unit(rdram, ctx) - 0.5f) * width;
        const float h = random_unit(rdram, ctx) * peak;
        ctx->f12.fl = x;
        ctx->f14.fl = z;
        call_args(rdram, ctx, vram::spawn_debris_piece,
                  {arg0(ctx), arg1(ctx), f32_bits(lx + dx), f32_bits(lz + dz), base, f32_bits(h), frames});
    }
}

// f12, f14 start x, z; a2, a3 end x, z; arg5 base, arg6 peak h, arg7 length n: the arc's
// start speed 4h / n and gravity 8h / (n n), the square taken as an integer.
void spawn_debris_piece(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t x = f32_bits(ctx->f12.fl), z = f32_bits(ctx->f14.fl), ex = arg2(ctx), ez = arg3(ctx);
    const uint32_t base = stack_arg(rdram, ctx, 4);
    const float h = std::bit_cast<float>(stack_arg(rdram, ctx, 5));
    const uint16_t n = static_cast<uint16_t>(stack_arg(rdram, ctx, 6));
    const uint32_t o = call(rdram, ctx, gv::object_create_child, load_u32(rdram, kSupportObjectWord), 0x801DA760);
    if (o == 0) {
        ctx->r3 = 0;
        set_v0(ctx, 0);
        return;
    }
    const uint32_t words[5] = {x, z, ex, ez, base};
    for (uint32_t i = 0; i < 5; ++i) store_u32(rdram, o + 0x90 + 4 * i, words[i]);
    store_u16(rdram, o + 0xB2, n);
    store_u16(rdram, o + 0xB0, 0);
    store_f32(rdram, o + 0xA4, (4.0f * h) / static_cast<float>(n));
    store_f32(rdram, o + 0xA8, (8.0f * h) / static_cast<float>(static_cast<int32_t>(n) * static_cast<int32_t>(n)));
    set_v0(ctx, 1);
}

// A glowing piece at the start, base height and start z, facing the camera.
void debris_piece_setup_state(uint8_t* rdram, vuderu_context* ctx) {
    const Site at = file_site(vram::debris_piece_setup_state);
    const uint32_t o = arg0(ctx);
    const uint32_t r = create_effect_part(rdram, ctx, o, 0x801DA9E0, at, "debris_piece_setup_state");
    if (r == 0) return;
    call(rdram, ctx, gv::set_part_animation, o, 0, 883, 1);
    store_u32(rdram, r + rec::list, 0xC01D9F00);
    store_u32(rdram, r + rec::x, load_u32(rdram, o + 0x90));
    store_u32(rdram, r + rec::y, load_u32(rdram, o + 0xA0));
    store_u32(rdram, r + rec::z, load_u32(rdram, o + 0x94));
    const float s = load_f32(rdram, kDebrisScale);
    set_scale(rdram, r, s, s, s);
    or_word(rdram, r + rec::render, 0x300);
    set_colour(rdram, r + rec::colour1, 255, 255, 100, 127);
    set_colour(rdram, r + rec::colour2, 255, 70, 0, 255);
    face_camera(rdram, ctx, r, at, "debris_piece_setup_state");
    install_state(rdram, ctx, o, vram::debris_piece_run_state);
}

// f12 centre x, f14 start height, a2 centre z, a3 width: 30 places, two bubbles each.
void bubble_burst(uint8_t* rdram, vuderu_context* ctx) {
    const float cx = ctx->f12.fl, y = ctx->f14.fl;
    const float cz = std::bit_cast<float>(arg2(ctx)), width = std::bit_cast<float>(arg3(ctx));
    const uint32_t one = f32_bits(1.0f);
    for (int i = 0; i < 30; ++i) {
        const float x = cx + width * (random_unit(rdram, ctx) - 0.5f);
        const float z = cz + width * (random_unit(rdram, ctx) - 0.5f);
        for (int k = 0; k < 2; ++k) {
            const float s = load_f32(rdram, kBubbleRiseScale) * random_unit(rdram, ctx);
            ctx->f12.fl = x;
            ctx->f14.fl = y;
            call_args(rdram, ctx, vram::spawn_bubble,
                      {arg0(ctx), arg1(ctx), f32_bits(z), one, one, one, one, f32_bits(s), 90});
        }
    }
}

// Rising faster over its life, fading, spinning; destroyed once the counter passes the life.
void bubble_run_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t r = gathered_record(rdram, arg1(ctx), file_site(vram::bubble_run_state), "bubble_run_state");
    const uint16_t c = load_u16(rdram, o + 0xB0), life = load_u16(rdram, o + 0xB2);
    if (r != 0) {
        const float t = static_cast<float>(c) / static_cast<float>(life);
        const float rise = load_f32(rdram, o + 0xAC) * (load_f32(rdram, kBubbleAcceleration) * t + 1.0f);
        store_f32(rdram, r + rec::y, load_f32(rdram, r + rec::y) + rise);
        store_u8(rdram, r + rec::alpha1, colour_byte(255.0f - 255.0f * t));
        for (uint32_t i = 0; i < 3; ++i)
            store_u16(rdram, r + rec::angle_x + 2 * i, static_cast<uint16_t>(load_u16(rdram, r + rec::angle_x + 2 * i) + 0x71));
    }
    store_u16(rdram, o + 0xB0, static_cast<uint16_t>(c + 1));
    if (life < c) destroy_effect(rdram, ctx, o);
}

// f12 peak h, a1 length n: 4h / n and 8h / (n n) into the arc words.
void arc_params_set(uint8_t* rdram, vuderu_context* ctx) {
    const float h = ctx->f12.fl;
    const int32_t n = static_cast<int32_t>(arg1(ctx));
    store_f32(rdram, kArcSpeed, (4.0f * h) / static_cast<float>(n));
    store_f32(rdram, kArcGravity, (8.0f * h) / static_cast<float>(n * n));
}

}  // namespace game::script_library
