// The fires: 14 flame parts in one of three layouts, the fire sound steered by
// the nearest fire of the frame (the sound-source reset object starts each
// frame's search), sparks every second frame and the push on contact.
#include <bit>

#include "game/area_70/room.h"
#include "game/area_modules/area_kit.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/support/missing.h"
#include "game/vram/area_70.h"
#include "game/vram/core.h"
#include "game/vram/field.h"
#include "game/vram/kernel.h"
#include "game/vram/scene_module.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_70 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;

namespace {
constexpr uint16_t kFlameKind = 1202, kFireSound = 0x1A0;
// Shared by the fires of the room: the smallest camera distance found so far in the frame. It is
// compared as a float but reset by copying a raw word, so the words at kResetStart and kResetEach
// must already hold float bits.
constexpr uint32_t kNearest = 0x80246C60;  // file20_nearest_sound_distance
constexpr uint32_t kResetStart = 0x80246A30, kResetEach = 0x80246A34;
constexpr uint32_t kSparkHeight = 0x90, kSoundStarted = 0x94;
constexpr uint32_t kSparkRise = 0x80246AE8, kSparkDivisor = 0x80246AF0, kSparkBase = 0x80246AF8;
constexpr uint32_t kContactValues = 0x802443D8;

// A layout variant of the flame: the centre part's scale (module floats) and
// height, the two rings' scale draws (random(n) / D(divisor) + D(base)),
// radii and heights; ring 2's radius drawn (random(60) / 10.0 + 10.0) when
// `drawn_radius`; the sparks' height.
struct Layout {
    // The three entries are addresses of module floats, loaded during setup for the centre part's
    // scale at +0x18, +0x1C and +0x20; storing them unread would put addresses into the scale.
    uint32_t centre_scale[3];
    double centre_dy;
    // `n` is the plain argument of the draw, while `divisor` and both `base` entries are addresses
    // of module doubles. The two rings share the draw and the divisor and differ in base.
    uint32_t n, divisor, base[2];
    double radius[2], dy[2];
    bool drawn_radius;
    float spark;
};
constexpr Layout kLayouts[3] = {
    {{0x80246A88, 0x80246A8C, 0x80246A88}, 17.0, 50, 0x80246A90, {0x80246A98, 0x80246AA0}, {10.0, 15.0}, {8.0, 3.0}, false, 14.0f},
    {{0x80246AA8, 0x80246AAC, 0x80246AA8}, 8.0, 30, 0x80246AB0, {0x80246AB8, 0x80246AC0}, {7.0, 12.0}, {4.0, 1.5}, false, 10.0f},
    {{0x80246AC8, 0x80246AC8, 0x80246AC8}, 0.0, 20, 0x80246AD0, {0x80246AD8, 0x80246AE0}, {6.0, 0.0}, {0.0, 0.0}, true, 8.0f},
};

// The placement record's position in tenths, in double.
void placed_at(uint8_t* rdram, uint32_t record, double (&p)[3]) {
    // The three coordinates are consecutive signed halfwords at +6, +8 and +10, so a stored -1234
    // becomes -123.4.
    for (uint32_t k = 0; k < 3; ++k) p[k] = static_cast<double>(load_s16(rdram, record + 6 + 2 * k)) / 10.0;
}
}  // namespace

void file20_fire_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // With no resources the setup stops before any part is made and leaves the object's state
    // unchanged.
    if (call(rdram, ctx, gv::request_kind_resources, o, kRespawnByKind) == 0) return;
    call(rdram, ctx, gv::object_set_freezable, o);
    am::template_parts(rdram, ctx, o, 0x80000300, 14);
    call(rdram, ctx, gv::object_gather_parts, o);
    uint32_t c[14] = {};
    for (uint32_t i = 0; i < 14; ++i) {
        call(rdram, ctx, gv::set_part_animation, o, i, kFlameKind, 0);
        call_args(rdram, ctx, gv::set_model_animation_ex, {o, kFlameKind, 1, bits(1.0f), 1, i});
        c[i] = am::module_compact(rdram, o, am::kGatheredParts, i, "file20_fire_setup", vram::file20_fire_setup);
        // A part without a record keeps 0 in c[i]; the placement code below tests that 0 again
        // before writing.
        if (c[i] == 0) continue;
        store_u32(rdram, c[i] + 0x24, 0x00080300);
        store_u32(rdram, c[i] + 0x30, 0xC02442D8);
        store_u32(rdram, c[i] + 0x48, 0xFFE600C8);
        store_u8(rdram, c[i] + 0x4C, 255);
        store_u8(rdram, c[i] + 0x4D, 0);
        store_u8(rdram, c[i] + 0x4E, 0);
    }
    const uint32_t record = load_u32(rdram, o + am::obj::placement);
    const uint8_t v = load_u8(rdram, record + 0x13);
    double p[3];
    placed_at(rdram, record, p);
    // The layout number comes from byte +0x13 of the placement record. This check keeps the index
    // inside the three rows of kLayouts.
    if (v < 3) {
        const Layout& l = kLayouts[v];
        if (c[0] != 0) {
            for (uint32_t k = 0; k < 3; ++k) store_f32(rdram, c[0] + 0x18 + 4 * k, load_f32(rdram, l.centre_scale[k]));
            store_f32(rdram, c[0] + 0x04, static_cast<float>(p[0]));
            store_f32(rdram, c[0] + 0x08, static_cast<float>(p[1] + l.centre_dy));
            store_f32(rdram, c[0] + 0x0C, static_cast<float>(p[2]));
        }
        for (uint32_t i = 1; i < 14; ++i) {
            // Part 0 is the centre, parts 1 to 5 form the first ring and parts 6 to 13 the second,
            // so five flames and eight flames share the two radii.
            const uint32_t ring = i < 6 ? 0 : 1;
            const float s = static_cast<float>(static_cast<double>(random(rdram, ctx, l.n)) / load_f64(rdram, l.divisor) +
                                               load_f64(rdram, l.base[ring]));
            const uint32_t a = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(random(rdram, ctx, 8192))));
            // A drawn radius replaces the row's value for ring 2 alone: a draw of 30 gives 30 /
            // 10.0 + 10.0 = 13.0. The draw is made for each flame, so that ring is uneven, while a
            // fixed radius puts its flames on a circle.
            const float r = static_cast<float>(ring == 1 && l.drawn_radius
                                                   ? static_cast<double>(random(rdram, ctx, 60)) / 10.0 + 10.0
                                                   : l.radius[ring]);
            const float sx = am::float_result(rdram, ctx, gv::angle_sin, a) * r;
            const float cz = am::float_result(rdram, ctx, gv::angle_cos, a) * r;
            // The test comes after the draws on purpose of order: a missing part still uses up its
            // random numbers, so the flames after it get the same values as if it were present.
            if (c[i] == 0) continue;
            for (uint32_t k : {0x20u, 0x1Cu, 0x18u}) store_f32(rdram, c[i] + k, s);
            store_f32(rdram, c[i] + 0x04, static_cast<float>(p[0] + sx));
            store_f32(rdram, c[i] + 0x08, static_cast<float>(p[1] + l.dy[ring]));
            store_f32(rdram, c[i] + 0x0C, static_cast<float>(p[2] + cz));
        }
        store_u16(rdram, o + kCounter, 0);
        // The run state reads this height twice, for the sparks' starting point and as an argument
        // of the contact test.
        store_f32(rdram, o + kSparkHeight, l.spark);
    }
    store_u8(rdram, o + kSoundStarted, 0);
    call(rdram, ctx, gv::object_set_state, o, vram::file20_fire_run);
}

void file20_sound_source_reset_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    store_u32(rdram, kNearest, load_u32(rdram, kResetStart));
    store_u16(rdram, o + kCounter, 0);
    call(rdram, ctx, gv::object_set_state, o, vram::file20_sound_source_reset);
}

// Each step puts the search distance back to its reset value. Without it the smallest distance
// ever found would stay in kNearest, and a fire farther away than that could no longer steer the
// sound.
void file20_sound_source_reset(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    count(rdram, o);
    store_u32(rdram, kNearest, load_u32(rdram, kResetEach));
}

void file20_fire_run(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t record = load_u32(rdram, o + am::obj::placement);
    // A 2 in this byte of the placement record skips the whole step: no sound, no sparks, no
    // contact, and the counter stands still.
    if (load_u8(rdram, record + 0x10) == 2) return;
    // The sound is requested once per fire. While listed_engaged_active answers nonzero the start
    // byte stays 0 and the test is repeated on the next step; after the start only volume and pan
    // are adjusted.
    if (load_u8(rdram, o + kSoundStarted) == 0 && call(rdram, ctx, gv::listed_engaged_active) == 0) {
        call(rdram, ctx, gv::sound_play, kFireSound);
        store_u8(rdram, o + kSoundStarted, 1);
    }
    double pd[3];
    placed_at(rdram, record, pd);
    const float p[3] = {static_cast<float>(pd[0]), static_cast<float>(pd[1]), static_cast<float>(pd[2])};
    if (const uint32_t eye = camera_state(rdram, "file20_fire_run", vram::file20_fire_run)) {
        // The first two float arguments travel in f12 and f14, so the first two word slots are
        // left 0 and z follows as raw bits. Both registers are loaded again before each such call,
        // because a call may overwrite them.
        ctx->f12.fl = p[0];
        ctx->f14.fl = p[1];
        call_args(rdram, ctx, gv::point_distance,
                  {0, 0, bits(p[2]), load_u32(rdram, eye + 0x30), load_u32(rdram, eye + 0x34), load_u32(rdram, eye + 0x38)});
        const float d = ctx->f0.fl;
        // A fire steers the sound only when strictly nearer than those before it. With distances
        // 120, 80 and 100 the first two set fade and pan and the third does nothing, so the
        // settings of the fire at 80 remain. On a tie the earlier fire keeps the sound.
        if (d < load_f32(rdram, kNearest)) {
            store_f32(rdram, kNearest, d);
            ctx->f12.fl = p[0];
            ctx->f14.fl = p[1];
            call_args(rdram, ctx, field::vram::sound_fade_by_distance, {0, 0, bits(p[2]), bits(500.0f), kFireSound});
            ctx->f12.fl = p[0];
            ctx->f14.fl = p[1];
            call(rdram, ctx, field::vram::sound_pan_by_angle, 0, 0, bits(p[2]), kFireSound);
        }
    }
    if (count(rdram, o) % 2 == 0) {
        const uint32_t a = random(rdram, ctx, 8192) & 0xFFFF;
        // Angle and radius scatter the spark around the fire's centre: a draw of 250 gives a
        // radius of 2.5. The sine goes to x and the cosine to z, as for the rings.
        const float r = static_cast<float>(static_cast<double>(random(rdram, ctx, 1000)) / 100.0);
        const float s = am::float_result(rdram, ctx, gv::angle_sin, a), k = am::float_result(rdram, ctx, gv::angle_cos, a);
        const uint32_t h = random(rdram, ctx, 70);
        ctx->f12.fl = static_cast<float>(pd[0] + r * s);
        ctx->f14.fl = static_cast<float>(pd[1] + static_cast<double>(load_f32(rdram, o + kSparkHeight)) + 4.0);
        const float z = static_cast<float>(pd[2] + r * k);
        const float life = static_cast<float>(static_cast<double>(h) / load_f64(rdram, kSparkDivisor) + load_f64(rdram, kSparkBase));
        // The word at kSparkRise is loaded as it stands because it already holds float bits, while
        // computed floats pass through bits(). The -4 is passed as its two's complement word.
        call_args(rdram, ctx, gv::spawn_param_object,
                  {0, 0, bits(z), bits(0.0f), load_u32(rdram, kSparkRise), bits(0.0f), bits(0.0f), 56, 38, 0, 50, 50, 50, 180,
                   static_cast<uint32_t>(-4), bits(life), 11, 0});
    }
    const uint16_t value = load_u16(rdram, kContactValues + 2 * load_u8(rdram, kLevelByte));
    const uint32_t ps = am::player_root_state(rdram, "file20_fire_run", vram::file20_fire_run);
    if (ps == 0) return;
    // The differences run from the player to the fire, x first and z second. With the fire at x =
    // 10 and the player at x = 4 the first argument is 6. The resulting angle is handed to the
    // contact test.
    ctx->f12.fl = static_cast<float>(pd[0] - static_cast<double>(load_f32(rdram, ps + 0x04)));
    ctx->f14.fl = static_cast<float>(pd[2] - static_cast<double>(load_f32(rdram, ps + 0x0C)));
    const uint32_t angle = call(rdram, ctx, gv::angle_atan2);
    ctx->f12.fl = p[0];
    ctx->f14.fl = p[1];
    // The spark height goes in as the stored float's raw word. Only an answer of exactly 1 spawns
    // the object below; f12 and f14 are then loaded once more for that call.
    if (call_args(rdram, ctx, field::vram::player_launch_on_contact,
                  {0, 0, bits(p[2]), load_u32(rdram, o + kSparkHeight), angle, bits(1.0f), bits(1.0f), value}) != 1)
        return;
    ctx->f12.fl = p[0];
    ctx->f14.fl = p[1];
    call_args(rdram, ctx, scene_module::vram::spawn_moving_object_class4, {0, 0, bits(p[2]), bits(0.0f), bits(0.0f), bits(0.0f), 2});
}

}  // namespace game::area_70
