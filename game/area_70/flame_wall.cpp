// The flame wall (event flag 367, tested only): within 40.0 of (410, 660) a
// 90-frame burst of flames on the plane x = 350 that launches the player back
// toward -z during its first 60 frames.
#include <bit>

#include "game/area_70/room.h"
#include "game/area_modules/area_kit.h"
#include "game/records/kernel_records.h"
#include "game/vram/area_70.h"
#include "game/vram/kernel.h"
#include "game/vram/scene_module.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_70 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;

namespace {
// Two neighbouring halfwords in the object: the number of frames between flames and the amount
// whose negative is passed as the flame's fade. The wait state must fill both before the burst
// state reads them.
constexpr uint32_t kInterval = 0x90, kFadeStep = 0x92;
constexpr uint32_t kFlameZ = 0x80246BD8, kFlameLife = 0x80246BE0, kLaunchValues = 0x80244738;
void add_u16(uint8_t* rdram, uint32_t at) { store_u16(rdram, at, static_cast<uint16_t>(load_u16(rdram, at) + 1)); }
}  // namespace

void file20_flame_wall_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    store_u16(rdram, o + kCounter, 0);
    const bool done = call(rdram, ctx, gv::event_flag_test, 367) != 0;
    call(rdram, ctx, gv::object_set_state, o, done ? vram::state_idle_802435AC : vram::file20_flame_wall_wait);
}

// Nothing changes until the player is near. The counter, interval and fade step are then set
// before the state changes, so the burst starts at one flame per frame.
void file20_flame_wall_wait(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!area_modules::player_near(rdram, ctx, 410.0f, 660.0f, 40.0f)) return;
    store_u16(rdram, o + kCounter, 0);
    store_u16(rdram, o + kInterval, 1);
    store_u16(rdram, o + kFadeStep, 8);
    call(rdram, ctx, gv::sound_play, 0x155);
    call(rdram, ctx, gv::object_set_state, o, vram::file20_flame_wall_burst);
}

void file20_flame_wall_burst(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint16_t c = count(rdram, o);
    // From frame 60 the interval grows by one on each even frame, which thins the flames out. At c
    // = 60 it becomes 2 and a flame appears; at 62 it becomes 3, so the next comes at 63, and
    // later ones at 64, 70, 72 and 84.
    if (c >= 60 && c % 2 == 0) add_u16(rdram, o + kInterval);
    if (c % 4 == 0) add_u16(rdram, o + kFadeStep);
    const uint16_t n = load_u16(rdram, o + kInterval);
    // The zero test must stay first, since the remainder by a zero interval is undefined.
    if (n != 0 && c % n == 0) {
        const int32_t a = static_cast<int32_t>(random(rdram, ctx, 300)), bz = static_cast<int32_t>(random(rdram, ctx, 200));
        const uint32_t e = random(rdram, ctx, 50);
        ctx->f12.fl = 350.0f;
        // The draw is centred and scaled to tenths around height 25: a draw of 200 gives (200 -
        // 150) / 10.0 + 25.0 = 30.0. The z draw is treated the same way around the module double
        // at kFlameZ.
        ctx->f14.fl = static_cast<float>(static_cast<double>(a - 150) / 10.0 + 25.0);
        const float z = static_cast<float>(static_cast<double>(bz - 100) / 10.0 + load_f64(rdram, kFlameZ));
        const float life = static_cast<float>(static_cast<double>(e) / 100.0 + load_f64(rdram, kFlameLife));
        const uint32_t fade = static_cast<uint32_t>(-static_cast<int32_t>(load_u16(rdram, o + kFadeStep)));
        call_args(rdram, ctx, gv::spawn_param_object,
                  {0, 0, bits(z), bits(0.0f), bits(0.0f), bits(-12.0f), bits(0.0f), 255, 230, 0, 255, 0, 0, 180, fade, bits(life), 11, 0});
    }
    if (c < 60) {
        const uint32_t p = am::player_root_state(rdram, "file20_flame_wall_burst", vram::file20_flame_wall_burst);
        if (p == 0) return;
        const float x = load_f32(rdram, p + 0x04);
        // Only x is tested: the strip takes in 320 and leaves out 360, and the launch is requested
        // on each of the first 60 frames that finds the player there. The level's value is signed
        // and is widened with its sign.
        if (x >= 320.0f && x < 360.0f) {
            const int16_t v = load_s16(rdram, kLaunchValues + 2 * load_u8(rdram, kLevelByte));
            call(rdram, ctx, scene_module::vram::player_launch, 4096, bits(0.3f), bits(0.8f),
                 static_cast<uint32_t>(static_cast<int32_t>(v)));
        }
        return;
    }
    if (c >= 90) {
        call(rdram, ctx, gv::sound_play, 0x1A0);
        call(rdram, ctx, gv::object_set_state, o, vram::state_idle_802435AC);
    }
}

}  // namespace game::area_70
