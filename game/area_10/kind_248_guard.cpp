// The kind-248 actor's guarding behaviour: the hub that breaks off for the
// game-state bit, the fall in area 13 and flag 104 and throws the player back
// from the actor's front; far, middle and close ranges; the lunge and the
// close attack that throw the player through point 12; the reactions to the
// bits of +0x30; the fixed spot of the flag-104 situation and the rest.
#include <cmath>

#include "game/area_10/kind_248.h"
#include "game/area_modules/actor_steps.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/support/missing.h"
#include "game/vram/area_10.h"
#include "game/vram/core.h"
#include "game/vram/field.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_10 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace k = kind_248;
namespace guard {
constexpr uint32_t kReactions = 0x30, kArmed = 0x94;
constexpr uint32_t kAttackRef = 0x802484D0, kEngagedRef = 0x802484F4, kChaseRef = 0x80248500, kLungeRef = 0x8024850C,
                   kRecoilRef = 0x80248518, kSpotRef = 0x80248524;
constexpr uint32_t kFrontVolume = 0x8024AA9C, kAttackVolume = 0x8024AAD8, kLungeVolume = 0x8024AADC,
                   kStrongVolume = 0x8024AAE0, kHitVolume = 0x8024AAE4, kCloseVolume = 0x8024AAE8,
                   kChaseStrongVolume = 0x8024AAEC;
constexpr uint32_t kSpot = 0x8024AAF0, kRegions = 0x8024AB00;
constexpr uint32_t kContactPoint = 12;

uint32_t b(float f) { return std::bit_cast<uint32_t>(f); }
using Pos = am::actor::Pos;
using am::actor::pos;
using am::actor::set_flags;
using am::actor::install;
// re-arm, the flag word's bit 0x80 cleared, the next state.
void leave(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t state) {
    set_flags(rdram, o, 0, 0x80);
    am::actor::hand_over(rdram, ctx, o, state);
}
bool near(uint8_t* rdram, vuderu_context* ctx, uint32_t o, float d) { return am::actor::near_player(rdram, ctx, o, d); }
uint32_t face(uint8_t* rdram, vuderu_context* ctx, uint32_t o, int16_t n) { return am::actor::face_player(rdram, ctx, o, n); }
using am::actor::random;
void arm(uint8_t* rdram, uint32_t o, int16_t v) { store_u16(rdram, o + kArmed, static_cast<uint16_t>(v)); }

// The actor's and the player's state records for routine `name`.
struct Pair {
    uint32_t s, p;
};
Pair records(uint8_t* rdram, uint32_t o, const char* name, uint32_t vram) {
    return {am::first_part_state(rdram, o, name, vram), am::player_root_state(rdram, name, vram)};
}
// The player within the heading window of the actor's front.
bool in_window(uint8_t* rdram, vuderu_context* ctx, uint32_t o, const char* name, uint32_t vram) {
    return am::actor::facing_player(rdram, ctx, o, name, vram);
}
void sound(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint16_t id, uint32_t volume_at, const char* name,
           uint32_t vram) {
    am::actor::sound_at_actor(rdram, ctx, o, id, volume_at, name, vram);
}
void throw_player(uint8_t* rdram, vuderu_context* ctx, int16_t angle, float up, float speed) {
    am::actor::launch_player(rdram, ctx, angle, up, speed, k::kLevelWord + 2);
}
// The world position of point 12, only on a model with that many parts.
bool point12(uint8_t* rdram, vuderu_context* ctx, uint32_t o, const char* name, uint32_t vram, float (&v)[3]) {
    return am::actor::model_point(rdram, ctx, o, kContactPoint, name, vram, v);
}
// The contact at point 12: while armed, a player closer than 30.0 (the sum of
// the axis distances) is thrown away from the actor once.
void contact(uint8_t* rdram, vuderu_context* ctx, uint32_t o, bool with_sound, const char* name, uint32_t vram) {
    am::actor::claw_contact(rdram, ctx, o, {kArmed, static_cast<uint16_t>(with_sound ? 1725 : 0), kHitVolume, k::kLevelWord + 2},
                            name, vram);
}
// Steps 3 and 4 of the lunge and the close attack: the lunge animated on its
// parts, its blend, then the body; once part 6's cue byte is set, `done`.
template <typename Done>
void lunge_steps(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t parts, const char* name, uint32_t vram,
                 Done done) {
    if (am::actor::layered_attack(rdram, ctx, o, parts, kLungeRef, name, vram)) done();
}
// The reaction bits: 0x10 the state's strong reaction, 0x80 the recoil (the
// strong recoil when flag 79 is set in area 16, unless `plain`). True when one
// was acted on.
template <typename Strong>
bool reaction(uint8_t* rdram, vuderu_context* ctx, uint32_t o, bool plain, Strong strong) {
    const uint32_t bits = load_u32(rdram, o + kReactions);
    if ((bits & 0x10) != 0) {
        am::start_blend(rdram, o);
        strong();
        return true;
    }
    if ((bits & 0x80) == 0) return false;
    am::start_blend(rdram, o);
    const bool strong_recoil = !plain && call(rdram, ctx, gv::event_flag_test, 79) != 0 &&
                               load_u16(rdram, gs::at(gs::area_number)) == 16;
    install(rdram, ctx, o, strong_recoil ? vram::func_80244988_1120578 : vram::func_802448C8_11204B8);
    return true;
}
}  // namespace guard
namespace gd = guard;

// The hub: 1 when it installed another state.
void func_80242890_111E480(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "func_80242890_111E480";
    const uint32_t o = arg0(ctx);
    const auto installed = [&](uint32_t state) {
        gd::install(rdram, ctx, o, state);
        set_v0(ctx, 1);
    };
    if (call(rdram, ctx, gv::listed_engaged_active) != 0) return installed(vram::func_80244F98_1120B88);
    const gd::Pair r = gd::records(rdram, o, kName, vram::func_80242890_111E480);
    const gd::Pos p = gd::pos(rdram, r.p);
    if (r.p != 0 && p.y < -136.0f && call(rdram, ctx, gv::event_flag_test, 77) == 0 &&
        load_u16(rdram, gs::at(gs::area_number)) == 13)
        return installed(vram::func_80245AFC_11216EC);
    if (call(rdram, ctx, gv::event_flag_test, 104) != 0) return installed(vram::func_80244C38_1120828);
    if (r.s != 0 && r.p != 0) {
        const gd::Pos s = gd::pos(rdram, r.s);
        const uint32_t h = static_cast<uint32_t>(static_cast<int32_t>(s.heading));
        const float fx = s.x + 20.0f * am::float_result(rdram, ctx, gv::angle_sin, h);
        const float fz = s.z + 20.0f * am::float_result(rdram, ctx, gv::angle_cos, h);
        const float dx = p.x - fx, dz = p.z - fz;
        if (dx * dx + dz * dz < 400.0f) {
            gd::sound(rdram, ctx, o, 1725, gd::kFrontVolume, kName, vram::func_80242890_111E480);
            gd::throw_player(rdram, ctx, s.heading, 2.0f, 2.0f);
        }
    }
    set_v0(ctx, 0);
}

namespace guard {
bool hub(uint8_t* rdram, vuderu_context* ctx, uint32_t o) {
    return call(rdram, ctx, vram::func_80242890_111E480, o) != 0;
}
bool blend(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t ref, uint16_t n) {
    return am::blend_step(rdram, ctx, o, ref, n) != 0;
}
}  // namespace guard

// The start: the guarding pose as the slot's reference, the field's display
// flag, the actor's words, the display slot of its first part.
void func_80243820_111F410(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    am::actor::arm_actor(rdram, ctx, o, arg1(ctx), k::kGuardRef, "func_80243820_111F410", vram::func_80243820_111F410);
    gd::install(rdram, ctx, o, vram::func_802438E4_111F4D4);
}

// Idle: chooses by the player's distance.
void func_802438E4_111F4D4(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    gd::set_flags(rdram, o, 0x80);
    if (gd::hub(rdram, ctx, o) || gd::blend(rdram, ctx, o, k::kGuardRef, 10)) return;
    gd::set_flags(rdram, o, 0x80);
    am::animate(rdram, ctx, o);
    if (!gd::near(rdram, ctx, o, 234.0f)) return gd::leave(rdram, ctx, o, vram::func_802445F8_11201E8);
    if (gd::near(rdram, ctx, o, 54.0f)) return gd::leave(rdram, ctx, o, vram::func_80244248_111FE38);
    if (gd::near(rdram, ctx, o, 162.0f)) return gd::leave(rdram, ctx, o, vram::func_80243A4C_111F63C);
    gd::face(rdram, ctx, o, 22);
}

// Middle range: turns; attacks when the player is in the window.
void func_80243A4C_111F63C(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "func_80243A4C_111F63C";
    const uint32_t o = arg0(ctx);
    if (gd::hub(rdram, ctx, o) || gd::blend(rdram, ctx, o, k::kGuardRef, 10)) return;
    am::animate(rdram, ctx, o);
    am::actor::turn_then(rdram, ctx, o, 1642, gd::kAttackVolume, vram::func_80243B88_111F778, kName,
                         vram::func_80243A4C_111F63C);
}

// The attack animation, then engaged for 512 to 767 frames.
void func_80243B88_111F778(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (gd::hub(rdram, ctx, o) || gd::blend(rdram, ctx, o, gd::kAttackRef, 10)) return;
    if (am::animate(rdram, ctx, o) == 0) return;
    gd::set_flags(rdram, o, 0x80);
    am::start_blend(rdram, o);
    gd::arm(rdram, o, static_cast<int16_t>(gd::random(rdram, ctx, 256) + 512));
    gd::install(rdram, ctx, o, vram::func_80243C48_111F838);
}

// Engaged: the count's end recoils; the reaction bits (only on frames whose
// count did not read 0); the lunge at close range; back to idle when far.
void func_80243C48_111F838(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "func_80243C48_111F838";
    const uint32_t o = arg0(ctx);
    if (gd::hub(rdram, ctx, o) || gd::blend(rdram, ctx, o, gd::kEngagedRef, 10)) return;
    am::animate(rdram, ctx, o);
    if (am::countdown_done(rdram, o + gd::kArmed)) {
        am::start_blend(rdram, o);
        return gd::install(rdram, ctx, o, vram::func_80244988_1120578);
    }
    if (gd::reaction(rdram, ctx, o, false, [&] { gd::install(rdram, ctx, o, vram::func_802448C8_11204B8); })) return;
    if (gd::near(rdram, ctx, o, 72.0f)) {
        am::start_blend(rdram, o);
        gd::arm(rdram, o, 1);
        gd::sound(rdram, ctx, o, 1645, gd::kLungeVolume, kName, vram::func_80243C48_111F838);
        return gd::install(rdram, ctx, o, vram::func_80243E38_111FA28);
    }
    gd::face(rdram, ctx, o, 64);
    if (!gd::near(rdram, ctx, o, 180.0f)) {
        am::start_blend(rdram, o);
        gd::install(rdram, ctx, o, vram::func_802438E4_111F4D4);
    }
}

// The lunge: a strong reaction breaks it off; the armed contact; the cue ends it.
void func_80243E38_111FA28(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "func_80243E38_111FA28";
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    if (gd::hub(rdram, ctx, o)) return;
    if (gd::reaction(rdram, ctx, o, false, [&] {
            gd::sound(rdram, ctx, o, 823, gd::kStrongVolume, kName, vram::func_80243E38_111FA28);
            gd::install(rdram, ctx, o, vram::func_80244988_1120578);
        }))
        return;
    gd::contact(rdram, ctx, o, true, kName, vram::func_80243E38_111FA28);
    gd::lunge_steps(rdram, ctx, o, parts, kName, vram::func_80243E38_111FA28, [&] {
        am::start_blend(rdram, o);
        gd::arm(rdram, o, static_cast<int16_t>(gd::random(rdram, ctx, 64) + 16));
        gd::install(rdram, ctx, o, vram::func_8024412C_111FD1C);
    });
}

// The hold after the lunge.
void func_8024412C_111FD1C(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (gd::hub(rdram, ctx, o)) return;
    if ((load_u32(rdram, o + gd::kReactions) & 0x88) != 0) {
        am::start_blend(rdram, o);
        gd::arm(rdram, o, 64);
        return gd::install(rdram, ctx, o, vram::func_80244518_1120108);
    }
    if (gd::blend(rdram, ctx, o, gd::kEngagedRef, 1)) return;
    am::animate(rdram, ctx, o);
    if (am::countdown_done(rdram, o + gd::kArmed) || !gd::near(rdram, ctx, o, 180.0f)) {
        am::start_blend(rdram, o);
        gd::install(rdram, ctx, o, vram::func_802438E4_111F4D4);
    }
}

// Close range: turns fully, then attacks.
void func_80244248_111FE38(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "func_80244248_111FE38";
    const uint32_t o = arg0(ctx);
    if (gd::hub(rdram, ctx, o) || gd::blend(rdram, ctx, o, k::kGuardRef, 5)) return;
    am::animate(rdram, ctx, o);
    if (gd::face(rdram, ctx, o, 64) != 0) return;
    gd::sound(rdram, ctx, o, 1645, gd::kCloseVolume, kName, vram::func_80244248_111FE38);
    am::start_blend(rdram, o);
    gd::install(rdram, ctx, o, vram::func_80244328_111FF18);
}

// The close attack: the contact with whatever +0x94 holds on entry, no sound.
void func_80244328_111FF18(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "func_80244328_111FF18";
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    if (gd::hub(rdram, ctx, o)) return;
    gd::contact(rdram, ctx, o, false, kName, vram::func_80244328_111FF18);
    gd::lunge_steps(rdram, ctx, o, parts, kName, vram::func_80244328_111FF18, [&] {
        am::start_blend(rdram, o);
        gd::arm(rdram, o, 64);
        gd::install(rdram, ctx, o, vram::func_80244518_1120108);
    });
}

// The cooldown (no hub).
void func_80244518_1120108(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!gd::near(rdram, ctx, o, 234.0f)) return gd::leave(rdram, ctx, o, vram::func_802445F8_11201E8);
    if (gd::blend(rdram, ctx, o, k::kRestRef, 10)) return;
    am::animate(rdram, ctx, o);
    if (am::countdown_done(rdram, o + gd::kArmed)) {
        am::start_blend(rdram, o);
        gd::install(rdram, ctx, o, vram::func_802438E4_111F4D4);
    }
}

// Far: turns to the player; the chase once the player is in the window.
void func_802445F8_11201E8(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (gd::hub(rdram, ctx, o)) return;
    gd::set_flags(rdram, o, 0x80);
    if (gd::blend(rdram, ctx, o, k::kGuardRef, 10)) return;
    am::animate(rdram, ctx, o);
    if (gd::in_window(rdram, ctx, o, "func_802445F8_11201E8", vram::func_802445F8_11201E8)) {
        am::start_blend(rdram, o);
        gd::install(rdram, ctx, o, vram::func_80244714_1120304);
    }
    gd::face(rdram, ctx, o, 128);
}

void func_80244714_1120304(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (gd::hub(rdram, ctx, o)) return;
    gd::set_flags(rdram, o, 0x80);
    am::start_blend(rdram, o);
    gd::install(rdram, ctx, o, vram::func_8024476C_112035C);
}

// The chase: engaged once within 54.0 (no re-arm).
void func_8024476C_112035C(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "func_8024476C_112035C";
    const uint32_t o = arg0(ctx);
    if (gd::hub(rdram, ctx, o) || gd::blend(rdram, ctx, o, gd::kChaseRef, 10)) return;
    am::animate(rdram, ctx, o);
    gd::face(rdram, ctx, o, 48);
    if (gd::reaction(rdram, ctx, o, true, [&] {
            gd::sound(rdram, ctx, o, 823, gd::kChaseStrongVolume, kName, vram::func_8024476C_112035C);
            gd::install(rdram, ctx, o, vram::func_80244988_1120578);
        }))
        return;
    if (!gd::near(rdram, ctx, o, 54.0f)) return;
    gd::set_flags(rdram, o, 0x80);
    gd::arm(rdram, o, static_cast<int16_t>(gd::random(rdram, ctx, 256) + 512));
    gd::install(rdram, ctx, o, vram::func_80243C48_111F838);
}

namespace guard {
// The recoils: point 12 computed (not used), the reference to its end.
void recoil(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t ref, uint32_t next, const char* name,
            uint32_t vram) {
    if (hub(rdram, ctx, o)) return;
    float unused[3];
    point12(rdram, ctx, o, name, vram, unused);
    if (blend(rdram, ctx, o, ref, 10) || am::animate(rdram, ctx, o) == 0) return;
    leave(rdram, ctx, o, next);
}
}  // namespace guard

void func_802448C8_11204B8(uint8_t* rdram, vuderu_context* ctx) {
    gd::recoil(rdram, ctx, arg0(ctx), gd::kRecoilRef, vram::func_80244988_1120578, "func_802448C8_11204B8",
               vram::func_802448C8_11204B8);
}

void func_80244988_1120578(uint8_t* rdram, vuderu_context* ctx) {
    gd::set_flags(rdram, arg0(ctx), 0x80);
    gd::recoil(rdram, ctx, arg0(ctx), gd::kAttackRef, vram::func_80244A54_1120644, "func_80244988_1120578",
               vram::func_80244988_1120578);
}

// Turns its back to the player, then walks away for 128 to 191 frames.
void func_80244A54_1120644(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    gd::set_flags(rdram, o, 0x80);
    if (gd::hub(rdram, ctx, o) || gd::blend(rdram, ctx, o, k::kGuardRef, 10)) return;
    am::animate(rdram, ctx, o);
    const uint32_t ps = am::player_root_state(rdram, "func_80244A54_1120644", vram::func_80244A54_1120644);
    if (ps == 0) return;
    const gd::Pos p = gd::pos(rdram, ps);
    if (call_args(rdram, ctx, gv::object_turn_toward_point, {o, gd::b(p.x), gd::b(p.z), 48, 4096}) != 0) return;
    gd::arm(rdram, o, static_cast<int16_t>(gd::random(rdram, ctx, 64) + 128));
    am::start_blend(rdram, o);
    gd::install(rdram, ctx, o, vram::func_80244B3C_112072C);
}

// The walk away, cut short by bits 0x08 and 0x80; idle again once the player
// is in the window.
void func_80244B3C_112072C(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if ((load_u32(rdram, o + gd::kReactions) & 0x88) != 0) gd::arm(rdram, o, 0);
    if (gd::hub(rdram, ctx, o)) return;
    am::animate(rdram, ctx, o);
    const uint16_t n = load_u16(rdram, o + gd::kArmed);
    if (n != 0) return store_u16(rdram, o + gd::kArmed, static_cast<uint16_t>(n - 1));
    am::actor::turn_then(rdram, ctx, o, 0, 0, vram::func_802438E4_111F4D4, "func_80244B3C_112072C",
                         vram::func_80244B3C_112072C);
}

// Flag 104: to the fixed spot, facing 0, sound 318.
void func_80244C38_1120828(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (const uint32_t s = am::first_part_state(rdram, o, "func_80244C38_1120828", vram::func_80244C38_1120828)) {
        for (uint32_t i = 0; i < 3; ++i) store_f32(rdram, s + 4 + 4 * i, load_f32(rdram, gd::kSpot + 4 * i));
        store_u16(rdram, s + 0x12, 0);
    }
    gd::set_flags(rdram, o, 0, 0x3C0);
    am::start_blend(rdram, o);
    store_u8(rdram, k::kShown, 0);
    call(rdram, ctx, gv::sound_play_twin, 318);
    gd::install(rdram, ctx, o, vram::func_80244CE0_11208D0);
}

// At the spot for ever: sound 1641 on every count that is a multiple of 120
// (the s16 count wraps), and the player thrown out of the two regions.
void func_80244CE0_11208D0(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "func_80244CE0_11208D0";
    const uint32_t o = arg0(ctx);
    if (gd::blend(rdram, ctx, o, gd::kSpotRef, 10)) return;
    am::animate(rdram, ctx, o);
    const int16_t old = load_s16(rdram, o + gd::kArmed);
    store_u16(rdram, o + gd::kArmed, static_cast<uint16_t>(old + 1));
    const gd::Pair r = gd::records(rdram, o, kName, vram::func_80244CE0_11208D0);
    if (old % 120 == 0) {
        const gd::Pos s = gd::pos(rdram, r.s);
        am::sound_at(rdram, ctx, {s.x, s.y, s.z}, 1641, 1.5f, 1.0f);
    }
    if (r.p == 0 || r.s == 0) return;
    const gd::Pos p = gd::pos(rdram, r.p);
    double z[4];
    for (uint32_t i = 0; i < 4; ++i) z[i] = load_f64(rdram, gd::kRegions + 8 * i);
    const double px = p.x, py = p.y, pz = p.z;
    double za, zb;
    if (pz < z[0]) {
        za = z[1] - pz;
        zb = pz - z[1];
    } else {
        za = zb = pz - z[2];
    }
    const bool in1 = std::fabs(py) + std::fabs(px - 56.0) + za < 20.0;
    const bool in2 = !in1 && std::fabs(py + 20.0) + std::fabs(px - 56.0) + (pz < z[3] ? -zb : zb) < 20.0;
    if (in1 || in2)
        gd::throw_player(rdram, ctx, static_cast<int16_t>(gd::pos(rdram, r.s).heading + 0x800), 0.0f, 0.95f);
}

// The game-state bit: the rest for ever.
void func_80244F98_1120B88(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    gd::leave(rdram, ctx, o, vram::func_80244FDC_1120BCC);
}

void func_80244FDC_1120BCC(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!gd::blend(rdram, ctx, o, k::kRestRef, 10)) am::animate(rdram, ctx, o);
}

}  // namespace game::area_10
