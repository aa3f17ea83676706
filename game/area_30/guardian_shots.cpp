// The guardian's shots, kinds of code file 10's moving-object framework: the
// arc shot thrown at the player, the straight shot with its fading trail, the
// spark wave, the orb and the homing orb. Each update answers 1 to fly on (the
// framework then moves it by its velocity) and 0 to end it.
#include <bit>

#include "game/area_30/guardian.h"
#include "game/area_30/guardian_shots.h"
#include "game/area_30/guardian_states.h"
#include "game/area_modules/area_kit.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/mips_math.h"
#include "game/vram/area_30.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/field.h"
#include "game/vram/sdk_math.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_30 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace u = ::game::field_objects::update;

namespace guardian {
namespace {
constexpr uint32_t kShotData = 0xC0249A58;
constexpr uint8_t kGrey[3] = {64, 64, 64}, kWave[3] = {110, 97, 168};

// The player's place, the origin when there is no root part (reported once).
Point player(uint8_t* rdram, const char* routine, uint32_t vram) {
    Point p{0.0f, 0.0f, 0.0f};
    player_at(rdram, p, routine, vram);
    return p;
}
// The shot's place and the player's; true once the shot is `margin` or more
// beyond the player's x.
bool past_player(uint8_t* rdram, uint32_t o, double margin, const char* routine, uint32_t site, Point& g, Point& p) {
    g = position(rdram, o);
    p = player(rdram, routine, site);
    return g.x >= p.x + margin;
}
void add_vx(uint8_t* rdram, uint32_t o, uint32_t step) {
    store_f32(rdram, o + mo::vx, static_cast<float>(load_f32(rdram, o + mo::vx) + load_f64(rdram, step)));
}
// vz steered toward the player's z: up to a bound by a step either way (four
// module doubles from `table`: bound and step while the player's z is greater,
// then while it is smaller).
void steer_z(uint8_t* rdram, uint32_t o, float player_z, uint32_t table) {
    const float z = load_f32(rdram, o + mo::z), vz = load_f32(rdram, o + mo::vz);
    if (player_z > z && vz < load_f64(rdram, table))
        store_f32(rdram, o + mo::vz, static_cast<float>(vz + load_f64(rdram, table + 8)));
    if (player_z < z && vz > load_f64(rdram, table + 16))
        store_f32(rdram, o + mo::vz, static_cast<float>(vz - load_f64(rdram, table + 24)));
}
void red_burst(uint8_t* rdram, vuderu_context* ctx, Point p, uint32_t scale) {
    particle(rdram, ctx, p, kWhite, kRed, 210, -6, load_f32(rdram, scale), 22);
}
// The first compact part at the object's place.
void follow(uint8_t* rdram, uint32_t o, const char* routine, uint32_t vram) {
    if (const uint32_t c = first_compact(rdram, o, routine, vram)) place_compact(rdram, c, position(rdram, o));
}
float sin_of(uint8_t* rdram, vuderu_context* ctx, uint32_t a) { return u::sin_of(rdram, ctx, a); }
float cos_of(uint8_t* rdram, vuderu_context* ctx, uint32_t a) { return u::cos_of(rdram, ctx, a); }
uint32_t atan2(vuderu_context* ctx, uint8_t* rdram, float a, float b) {
    ctx->f12.fl = a;
    ctx->f14.fl = b;
    return call(rdram, ctx, gv::angle_atan2);
}
}  // namespace

void bolt_setup(uint8_t* rdram, vuderu_context* ctx, const BoltLook* look) {
    const uint32_t o = arg0(ctx);
    const uint32_t site = look->flies ? vram::straight_shot_setup : vram::shot_trail_setup;
    const uint32_t c = shot_part(rdram, ctx, o, look->priority, 207, 7, "bolt_setup", site);
    const uint16_t heading = load_u16(rdram, o + mo::heading);
    if (c != 0) {
        store_u32(rdram, c + 0x24, load_u32(rdram, c + 0x24) | 0x300);
        store_u32(rdram, c + 0x30, kShotData);
        store_f32(rdram, c + 0x18, load_f32(rdram, look->scale_xy));
        store_f32(rdram, c + 0x1C, load_f32(rdram, look->scale_xy));
        store_f32(rdram, c + 0x20, load_f32(rdram, look->scale_z));
        for (uint32_t i = 0; i < 4; ++i) store_u8(rdram, c + 0x48 + i, look->colour[i]);
        for (uint32_t i = 0; i < 3; ++i) store_u8(rdram, c + 0x4C + i, look->second[i]);
        place_compact(rdram, c, position(rdram, o));
        store_u16(rdram, c + am::compact::heading, heading);
    }
    if (!look->flies) return;
    store_f32(rdram, o + mo::vx, static_cast<float>(14.0 * sin_of(rdram, ctx, heading)));
    store_f32(rdram, o + mo::vy, 0.0f);
    store_f32(rdram, o + mo::vz, static_cast<float>(14.0 * cos_of(rdram, ctx, heading)));
    sound_at(rdram, ctx, position(rdram, o), 0x314);
}

void orb_setup(uint8_t* rdram, vuderu_context* ctx, const OrbLook* look) {
    const uint32_t o = arg0(ctx);
    const uint32_t site = look->homing ? vram::homing_orb_setup : vram::orb_shot_setup;
    const uint32_t c = shot_part(rdram, ctx, o, 0x80000600, 3, 0, "orb_setup", site);
    call_args(rdram, ctx, gv::set_part_entry_pointer, {o, 1207, 0, 0, 0});
    if (c != 0) {
        store_u32(rdram, c + 0x24, load_u32(rdram, c + 0x24) | 0x60300);
        store_u32(rdram, c + 0x30, kShotData);
        const float s = load_f32(rdram, look->scale);
        for (uint32_t k = 0; k < 12; k += 4) store_f32(rdram, c + 0x18 + k, s);
        if (look->homing) {
            store_u8(rdram, c + 0x4B, 0);
        } else {
            constexpr uint8_t kLook[7] = {255, 200, 200, 255, 255, 0, 0};
            for (uint32_t i = 0; i < 7; ++i) store_u8(rdram, c + 0x48 + i, kLook[i]);
        }
        place_compact(rdram, c, position(rdram, o));
    }
    if (look->homing) store_u16(rdram, o + mo::counter, 0);
    sound_at(rdram, ctx, position(rdram, o), look->sound);
}

}  // namespace guardian

namespace gd = guardian;

// One part (kind 209) aimed at the player: a heading to it, a speed by its
// distance and 4.0 up.
void arc_shot_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t c = gd::shot_part(rdram, ctx, o, 0x80000900, 209, 0, "arc_shot_setup", vram::arc_shot_setup);
    const gd::Point g = gd::position(rdram, o);
    if (c != 0) {
        store_u32(rdram, c + 0x24, load_u32(rdram, c + 0x24) | 0x400);
        store_u32(rdram, c + 0x30, 0xC017AF90);
        const float s = load_f32(rdram, 0x8024F054);
        store_f32(rdram, c + 0x20, s);
        store_f32(rdram, c + 0x1C, s);
        store_f32(rdram, c + 0x18, s);
        am::take_environment_colour(rdram, c);
        gd::place_compact(rdram, c, g);
    }
    const gd::Point p = gd::player(rdram, "arc_shot_setup", vram::arc_shot_setup);
    const float dx = p.x - g.x, dz = p.z - g.z;
    const uint32_t heading = gd::atan2(ctx, rdram, dx, dz);
    store_u16(rdram, o + gd::mo::heading, static_cast<uint16_t>(heading));
    ctx->f12.fl = dx * dx + dz * dz;
    call(rdram, ctx, gv::float_sqrt);
    const float d = ctx->f0.fl;
    const float speed = static_cast<float>(load_f64(rdram, 0x8024F060) * (load_f64(rdram, 0x8024F058) * d));
    const uint16_t h = load_u16(rdram, o + gd::mo::heading);
    store_f32(rdram, o + gd::mo::vx, speed * gd::sin_of(rdram, ctx, h));
    store_f32(rdram, o + gd::mo::vy, 4.0f);
    store_f32(rdram, o + gd::mo::vz, speed * gd::cos_of(rdram, ctx, h));
    store_u16(rdram, o + gd::mo::counter, 0);
    gd::sound_at(rdram, ctx, g, 0x316);
}

// Gravity, z steered to the player, a trail; shot down by a tracked object,
// burst on the player, or burst at the floor level y -20 (radius 12.0).
void arc_shot_update(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    store_f32(rdram, o + gd::mo::vy, static_cast<float>(load_f32(rdram, o + gd::mo::vy) + load_f64(rdram, 0x8024F068)));
    const gd::Point p = gd::player(rdram, "arc_shot_update", vram::arc_shot_update);
    gd::steer_z(rdram, o, p.z, 0x8024F070);
    const gd::Point g = gd::position(rdram, o);
    if (g.y >= -20.0f) {
        u::effect(rdram, ctx, g, 22);
        if (const uint32_t t = call(rdram, ctx, field::vram::object_offset_point, o)) {
            u::effect(rdram, ctx, g, 30);
            gd::sound_at(rdram, ctx, g, 0x3C8);
            call(rdram, ctx, field::vram::field_tracked_object_release, t);
            return set_v0(ctx, 0);
        }
        if (gd::launch(rdram, ctx, o, g, 2.0f, 1.0f, 1.0f, 80.0) != 0) {
            u::effect(rdram, ctx, g, 23);
            gd::sound_at(rdram, ctx, g, 0x317);
            return set_v0(ctx, 0);
        }
        if (const uint32_t c = gd::first_compact(rdram, o, "arc_shot_update", vram::arc_shot_update)) {
            gd::place_compact(rdram, c, g);
            const uint32_t pitch = gd::atan2(ctx, rdram, load_f32(rdram, o + gd::mo::vy), load_f32(rdram, o + gd::mo::vx));
            store_u16(rdram, c + 0x10, static_cast<uint16_t>((0u - pitch) & 0x1FFF));
            store_u16(rdram, c + 0x12, 0x800);
            store_u16(rdram, c + 0x14, 0);
        }
        return set_v0(ctx, 1);
    }
    const gd::Point floor{g.x, -20.0f, g.z};
    u::effect(rdram, ctx, floor, 23);
    gd::launch(rdram, ctx, o, floor, 12.0f, 1.0f, 1.0f, 80.0);
    gd::sound_at(rdram, ctx, g, 0x317);
    set_v0(ctx, 0);
}

// Ends 60 beyond the player's x; a kind-11 drop every frame, then the contact.
void straight_shot_update(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    gd::Point g, p;
    if (gd::past_player(rdram, o, 60.0, "straight_shot_update", vram::straight_shot_update, g, p)) return set_v0(ctx, 0);
    const uint16_t heading = load_u16(rdram, o + gd::mo::heading);
    gd::moving_object(rdram, ctx, g, {0.0f, 0.0f, 0.0f}, heading, 11);
    if (gd::launch(rdram, ctx, o, g, std::bit_cast<float>(0x3DCCCCCDu), 1.0f, 1.0f, 70.0) != 0) {
        u::effect(rdram, ctx, g, 1);
        return set_v0(ctx, 0);
    }
    if (const uint32_t c = gd::first_compact(rdram, o, "straight_shot_update", vram::straight_shot_update)) {
        gd::place_compact(rdram, c, g);
        store_u16(rdram, c + am::compact::heading, heading);
    }
    set_v0(ctx, 1);
}

// The alpha down by 24 as a byte; lives while it is at least 24.
void shot_trail_update(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t c = gd::first_compact(rdram, arg0(ctx), "shot_trail_update", vram::shot_trail_update);
    if (c == 0) return set_v0(ctx, 0);
    const uint8_t a = static_cast<uint8_t>(load_u8(rdram, c + 0x4B) - 24);
    store_u8(rdram, c + 0x4B, a);
    set_v0(ctx, a >= 24 ? 1 : 0);
}

void spark_wave_setup(uint8_t* rdram, vuderu_context* ctx) {
    gd::sound_at(rdram, ctx, gd::position(rdram, arg0(ctx)), 0x311);
}

// Faster along x every frame, a spark a frame, ends 60 beyond the player's x
// or on the player (both with 0x65B).
void spark_wave_update(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    gd::add_vx(rdram, o, 0x8024F0A0);
    gd::Point g, p;
    if (gd::past_player(rdram, o, 60.0, "spark_wave_update", vram::spark_wave_update, g, p)) {
        call(rdram, ctx, gv::sound_play, 0x65B);
        return set_v0(ctx, 0);
    }
    const int32_t r1 = static_cast<int32_t>(call(rdram, ctx, gv::random_number, 50));
    const int32_t r2 = static_cast<int32_t>(call(rdram, ctx, gv::random_number, 30));
    gd::particle(rdram, ctx, {g.x, g.y, static_cast<float>(g.z + r1 / 10.0)}, gd::kWhite, gd::kWave, 160, -2,
                 static_cast<float>(load_f64(rdram, 0x8024F0B0) + r2 / load_f64(rdram, 0x8024F0A8)), 8);
    if (gd::launch(rdram, ctx, o, g, 9.0f, 1.0f, 1.0f, 120.0) == 0) return set_v0(ctx, 1);
    u::effect(rdram, ctx, g, 7);
    gd::sound_at(rdram, ctx, g, 0x3E2);
    call(rdram, ctx, gv::sound_play, 0x65B);
    set_v0(ctx, 0);
}

// Ends 50 beyond the player's x, on a collision shape met since the last
// frame (a grey puff), after 600 frames, or on the player (a red burst).
void orb_shot_update(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    gd::Point g, p;
    if (gd::past_player(rdram, o, 50.0, "orb_shot_update", vram::orb_shot_update, g, p)) return set_v0(ctx, 0);
    const gd::Point v{load_f32(rdram, o + gd::mo::vx), load_f32(rdram, o + gd::mo::vy), load_f32(rdram, o + gd::mo::vz)};
    if (u::segment_hits(rdram, ctx, gv::segment_hit_test, {g.x - v.x, g.y - v.y, g.z - v.z}, g) != 0) {
        gd::particle(rdram, ctx, g, {0.0f, load_f32(rdram, 0x8024F0BC), 0.0f}, gd::kWhite, gd::kGrey, 160, -2,
                     load_f32(rdram, 0x8024F0C0), 9);
        return set_v0(ctx, 0);
    }
    if (gd::tick(rdram, o) >= 600) return set_v0(ctx, 0);
    if (gd::launch(rdram, ctx, o, g, std::bit_cast<float>(0x3EE66666u), 2.0f, 1.0f, 60.0) != 0) {
        gd::red_burst(rdram, ctx, g, 0x8024F0C4);
        return set_v0(ctx, 0);
    }
    gd::follow(rdram, o, "orb_shot_update", vram::orb_shot_update);
    set_v0(ctx, 1);
}

// Faster along x, z steered to the player, faded in by 32 a frame, its colour
// pulsed every 8 frames; ends as the orb does, testing the player also when it
// meets a collision shape.
void homing_orb_update(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    constexpr char kName[] = "homing_orb_update";
    gd::add_vx(rdram, o, 0x8024F0D0);
    const gd::Point p = gd::player(rdram, kName, vram::homing_orb_update);
    gd::steer_z(rdram, o, p.z, 0x8024F0D8);
    const uint32_t c = gd::first_compact(rdram, o, kName, vram::homing_orb_update);
    if (c != 0 && load_u8(rdram, c + 0x4B) != 255) {
        const uint8_t a = static_cast<uint8_t>(load_u8(rdram, c + 0x4B) + 32);
        store_u8(rdram, c + 0x4B, a >= 224 ? 255 : a);
    }
    const gd::Point g = gd::position(rdram, o);
    if (g.x >= p.x + 50.0) return set_v0(ctx, 0);
    const gd::Point v{load_f32(rdram, o + gd::mo::vx), load_f32(rdram, o + gd::mo::vy), load_f32(rdram, o + gd::mo::vz)};
    const gd::Point from{g.x - v.x, static_cast<float>(g.y + 5.0 - v.y), g.z - v.z};
    if (u::segment_hits(rdram, ctx, gv::segment_hit_test, from, g) != 0) {
        gd::launch(rdram, ctx, o, g, std::bit_cast<float>(0x3F19999Au), 5.0f, 1.0f, 60.0);
        gd::red_burst(rdram, ctx, g, 0x8024F0F8);
        return set_v0(ctx, 0);
    }
    if (gd::tick(rdram, o) >= 600) return set_v0(ctx, 0);
    if (gd::launch(rdram, ctx, o, g, 5.5f, 2.0f, 1.0f, 100.0) != 0) {
        gd::red_burst(rdram, ctx, g, 0x8024F0FC);
        return set_v0(ctx, 0);
    }
    const uint16_t angle = load_u16(rdram, o + gd::mo::counter);
    const float s = static_cast<float>(gd::cos_of(rdram, ctx, angle) * 0.25 + 0.75);
    store_u16(rdram, o + gd::mo::counter, static_cast<uint16_t>((angle + 0x400) & 0x1FFF));
    if (c != 0) {
        for (uint32_t i = 0; i < 3; ++i) store_u8(rdram, c + 0x48 + i, 255);
        store_u8(rdram, c + 0x4C, static_cast<uint8_t>(mips::trunc_uw_negative_max(s * 255.0)));
        store_u8(rdram, c + 0x4D, static_cast<uint8_t>(mips::trunc_uw_negative_max(s * 90.0)));
        store_u8(rdram, c + 0x4E, static_cast<uint8_t>(mips::trunc_uw_negative_max(s * 26.0)));
        gd::place_compact(rdram, c, g);
    }
    set_v0(ctx, 1);
}

}  // namespace game::area_30
