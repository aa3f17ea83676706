// The lift shaft's blocks of areas 40-49: each waits until the lift point
// comes strictly within the knock distance, is then knocked away from it (8
// units a frame across, 12 up, by direction) with a puff, tumbles under
// gravity trailing particles on every second frame, and is gone below -400.0.
#include <bit>

#include "game/area_modules/area_kit.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"
#include "game/vram/area_40.h"
#include "game/vram/kernel.h"
#include "game/vram/scene_module.h"
#include "game/vram/sdk_math.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_40 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace lift_block {
constexpr uint32_t kTemplate = 0x802585D4, kOwnerWord = 0x801BBC2C, kClass = 3;
constexpr uint32_t kLiftPoint = 0x8025DDA0;  // f32 x 3, the platform's place
constexpr uint32_t kKnockDistance = 0x8025C770, kGravity = 0x8025C778, kParticleScale = 0x8025C780;  // f64
constexpr uint32_t kCounter = 0x3C, kVelocity = 0x40, kPosition = 0x90;
// The once-only flag of sound 406: the byte at +0x98, which is also the high
// byte of the block's z (kept where the game keeps it).
constexpr uint32_t kSoundFlag = 0x98;
constexpr uint32_t kBlockData = 0xC017AD28;
}  // namespace lift_block
namespace lb = lift_block;

namespace {
void position_of(uint8_t* rdram, uint32_t o, float (&p)[3]) {
    for (uint32_t i = 0; i < 3; ++i) p[i] = load_f32(rdram, o + lb::kPosition + 4 * i);
}
}  // namespace

// f12 x, f14 y, a2 z: a block of class 3 at the point; v0 it, or 0.
void spawn_lift_block(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t at[3] = {std::bit_cast<uint32_t>(ctx->f12.fl), std::bit_cast<uint32_t>(ctx->f14.fl), arg2(ctx)};
    uint32_t t[5];
    for (uint32_t i = 0; i < 5; ++i) t[i] = load_u32(rdram, lb::kTemplate + 4 * i);
    const uint32_t o = call_args(rdram, ctx, gv::spawn_object_in_class,
                                 {load_u32(rdram, lb::kOwnerWord), t[0], t[1], t[2], t[3], t[4], lb::kClass});
    if (o != 0)
        for (uint32_t i = 0; i < 3; ++i) store_u32(rdram, o + lb::kPosition + 4 * i, at[i]);
    set_v0(ctx, o);
}

void lift_block_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    am::create_template_part(rdram, ctx, o, 0x80000900);
    call(rdram, ctx, gv::set_part_animation, o, 0, 762, 7);
    if (const uint32_t c = am::module_compact(rdram, o, am::kGatheredParts, 0, "lift_block_setup", vram::lift_block_setup)) {
        for (uint32_t i = 0; i < 3; ++i) store_u32(rdram, c + 4 + 4 * i, load_u32(rdram, o + lb::kPosition + 4 * i));
        store_u32(rdram, c + 0x24, load_u32(rdram, c + 0x24) | 0x400);
        store_u32(rdram, c + 0x30, lb::kBlockData);
        am::take_environment_colour(rdram, c);
    }
    call(rdram, ctx, gv::object_set_state, o, vram::lift_block_wait);
}

// Knocked once the lift point is strictly nearer than the knock distance; a
// lift point on the block (d = 0) gives the IEEE quotients.
void lift_block_wait(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    float p[3];
    position_of(rdram, o, p);
    const float dx = p[0] - load_f32(rdram, lb::kLiftPoint), dy = p[1] - load_f32(rdram, lb::kLiftPoint + 4);
    const float dz = p[2] - load_f32(rdram, lb::kLiftPoint + 8);
    const float d = am::float_call(rdram, ctx, gv::float_sqrt, dx * dx + dy * dy + dz * dz);
    if (!(load_f64(rdram, lb::kKnockDistance) > d)) return;
    store_f32(rdram, o + lb::kVelocity, static_cast<float>(dx * 8.0 / d));
    store_f32(rdram, o + lb::kVelocity + 4, static_cast<float>(dy * 12.0 / d));
    store_f32(rdram, o + lb::kVelocity + 8, static_cast<float>(dz * 8.0 / d));
    ctx->f12.fl = p[0];
    ctx->f14.fl = p[1];
    call_args(rdram, ctx, scene_module::vram::spawn_moving_object_class4, {0, 0, f32_bits(p[2]), 0, 0, 0, 15});
    store_u16(rdram, o + lb::kCounter, 0);
    if (load_u8(rdram, o + lb::kSoundFlag) == 0) {
        store_u8(rdram, o + lb::kSoundFlag, 1);
        call(rdram, ctx, gv::sound_play, 406);
    }
    call(rdram, ctx, gv::object_set_state, o, vram::lift_block_fly);
}

void lift_block_fly(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    float p[3], v[3];
    position_of(rdram, o, p);
    for (uint32_t i = 0; i < 3; ++i) {
        v[i] = load_f32(rdram, o + lb::kVelocity + 4 * i);
        p[i] = p[i] + v[i];
        store_f32(rdram, o + lb::kPosition + 4 * i, p[i]);
    }
    const uint16_t c = load_u16(rdram, o + lb::kCounter);
    store_u16(rdram, o + lb::kCounter, static_cast<uint16_t>(c + 1));
    v[1] = static_cast<float>(v[1] - load_f64(rdram, lb::kGravity));
    store_f32(rdram, o + lb::kVelocity + 4, v[1]);
    if (const uint32_t rec = am::module_compact(rdram, o, am::kGatheredParts, 0, "lift_block_fly", vram::lift_block_fly)) {
        for (uint32_t i = 0; i < 3; ++i) store_f32(rdram, rec + 4 + 4 * i, p[i]);
        const auto tumble = [&](uint32_t at, float by) {
            const float turned = by * 10.0f + static_cast<float>(load_s16(rdram, rec + at));
            store_u16(rdram, rec + at, static_cast<uint16_t>(static_cast<int16_t>(mips::trunc_w(turned)) & 0x1FFF));
        };
        tumble(0x10, v[0]);
        tumble(0x14, v[2]);
    }
    if ((c & 1) == 0) {
        uint32_t r[4];
        for (uint32_t i = 0; i < 3; ++i) r[i] = call(rdram, ctx, gv::random_number, 200);
        r[3] = call(rdram, ctx, gv::random_number, 40);
        const auto off = [&](uint32_t i) {
            return static_cast<float>(p[i] + (static_cast<int32_t>(r[i]) - 100) / 10.0);
        };
        const float s = static_cast<float>(load_f64(rdram, lb::kParticleScale) + static_cast<int32_t>(r[3]) / 100.0);
        const float x = off(0), y = off(1), z = off(2);
        ctx->f12.fl = x;
        ctx->f14.fl = y;
        call_args(rdram, ctx, gv::spawn_param_object,
                  {0, 0, f32_bits(z), 0, 0, 0, 0, 96, 96, 96, 96, 96, 96, 100, static_cast<uint32_t>(-6), f32_bits(s), 5, 0});
    }
    if (p[1] < -400.0f) call(rdram, ctx, gv::object_destroy, o);
}

}  // namespace game::area_40
