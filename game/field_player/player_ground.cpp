// The ground movement of `player_main_state`: the ground probes below the
// player (a slide, a step down, a fall off an edge), the buttons that leave free
// movement on the ground, standing at rest, the turn toward the stick and the
// start of movement, and the gait chosen by the stick's strength.
#include "game/collision/camera.h"
#include "game/field_player/player_main.h"
#include "game/kernel/object_calls.h"
#include "game/support/routine.h"
#include "game/vram/collision.h"
#include "game/vram/field_control.h"
#include "game/vram/field_objects.h"
#include "game/vram/field_player.h"

namespace game::field_player {
namespace {

constexpr uint8_t kSlideGround = 0x18;
constexpr uint16_t kTurnLimit = 256;

bool standing_set(uint32_t a) { return a == 0x1680041 || (a >= 0x1680054 && a <= 0x1680058); }

Point root_position(const MainFrame& f) {
    return {load_f32(f.rdram, f.root + root::x), load_f32(f.rdram, f.root + root::y),
            load_f32(f.rdram, f.root + root::z)};
}
float offset(float v, double by) { return static_cast<float>(v + by); }

// A vertical probe from `top` above the root to `bottom` below it.
bool vertical_probe(MainFrame& f, double top, double bottom) {
    const Point p = root_position(f);
    return segment_blocked(f.rdram, f.ctx, {p[0], offset(p[1], top), p[2]}, {p[0], offset(p[1], -bottom), p[2]});
}
uint8_t hit_type(const MainFrame& f) { return load_u8(f.rdram, at::hit_type); }

// F10: 10 units ahead along heading h, 8 units above the root.
bool front_probe(MainFrame& f, uint32_t h) {
    const Point p = root_position(f);
    const double s = camera::sin_of(f.rdram, f.ctx, h), c = camera::cos_of(f.rdram, f.ctx, h);
    const float y = offset(p[1], 8.0);
    return segment_blocked(f.rdram, f.ctx, {p[0], y, p[2]},
                           {static_cast<float>(p[0] + 10.0 * s), y, static_cast<float>(p[2] + 10.0 * c)});
}

void stop_motion(const MainFrame& f) {
    store_f32(f.rdram, f.player + obj::motion_x, 0.0f);
    store_f32(f.rdram, f.player + obj::motion_z, 0.0f);
}
void clear_turn_first(const MainFrame& f) {
    store_u32(f.rdram, f.player + obj::flags, load_u32(f.rdram, f.player + obj::flags) & ~obj::kTurnFirst);
}
void set_side_action(const MainFrame& f, uint8_t v) { store_u8(f.rdram, at::side_action, v); }

void call_plain(MainFrame& f, uint32_t h) { call_handler(f.rdram, f.ctx, h, f.args()); }
void call_fall(MainFrame& f) { call_handler(f.rdram, f.ctx, handler::player_fall_handler, f.args(), f.pad); }
// The climb-onto handler's start test (a3 = 0): nonzero when it took over.
bool climb_onto_takes_over(MainFrame& f) {
    HandlerArgs a = f.args();
    a.step = 0;
    return call_handler(f.rdram, f.ctx, handler::player_climb_onto_handler, a) != 0;
}

// Steps 1-4: false when the ground below ended the frame.
bool on_ground(MainFrame& f) {
    store_u16(f.rdram, at::player_state_flags, f.flags() & 0xFEFF);
    if (vertical_probe(f, 0.0, 18.0) && hit_type(f) == kSlideGround) {
        call_plain(f, handler::player_slide_handler);
        return false;
    }
    if (vertical_probe(f, 0.0, 5.0) || (load_u32(f.rdram, f.player + obj::contact) & obj::kGroundContact)) return true;
    store_u32(f.rdram, f.player + obj::flags, load_u32(f.rdram, f.player + obj::flags) | obj::kProbeMissed);
    if (vertical_probe(f, 2.0, 15.0)) {
        call_plain(f, handler::player_stand_handler);
        return false;
    }
    start_animation_keep_rate(f.rdram, f.ctx, f.parts, f.header, 0x1680053, 0, 1);
    for (uint32_t m : {obj::motion_x, obj::motion_z})
        store_f32(f.rdram, f.player + m, static_cast<float>(load_f32(f.rdram, f.player + m) * 0.5));
    call(f.rdram, f.ctx, vram::player_collision_bits_set, load_u16(f.rdram, at::default_mask) | 0xC);
    f.set_flags(ps::kAirborne | ps::kLedgeArmed);
    return false;
}

// Steps 5-9: false when a button ended the frame.
bool ground_buttons(MainFrame& f) {
    uint8_t* rdram = f.rdram;
    if ((load_u8(rdram, at::a_report) & 0x10) && (f.pressed() & pad::kA)) {
        store_u8(rdram, at::a_report, load_u8(rdram, at::a_report) | 0x01);
        return false;
    }
    const uint16_t held = f.held();
    if (held & pad::kR) {
        stop_motion(f);
        install_state(rdram, f.ctx, f.player, state::player_aim_state);
        return false;
    }
    struct CameraHandOver {
        uint16_t button;
        bool either;  // either condition allows it (C-down); else both must hold
        uint32_t state;
    };
    static constexpr CameraHandOver kCameraButtons[] = {
        {pad::kCDown, true, state::camera_down},
        {pad::kCLeft, false, state::camera_left},
        {pad::kCRight, false, state::camera_right},
    };
    for (const CameraHandOver& c : kCameraButtons) {
        if (!(held & c.button)) continue;
        const bool code = call(rdram, f.ctx, game::vram::camera_code_get) == 0;
        const bool preset = call(rdram, f.ctx, game::vram::camera_preset_get) == 2;
        if (c.either ? (code || preset) : (code && preset)) {
            clear_turn_first(f);
            stop_motion(f);
            install_state(rdram, f.ctx, f.player, c.state);
            return false;
        }
    }
    return true;
}

// Steps 11-13: the stick at rest.
void at_rest(MainFrame& f) {
    if (f.pressed() & pad::kA) {
        if (standing_set(f.anim)) set_side_action(f, 0);
        if (!climb_onto_takes_over(f)) call_fall(f);
        return;
    }
    if (f.held() & pad::kZ) {
        if (vertical_probe(f, 1.0, 3.0)) {
            const uint8_t type = hit_type(f);
            if (type != 0x11 && type != 0x28 &&
                call(f.rdram, f.ctx, field_control::vram::player_has_room) != 0) {
                call_handler(f.rdram, f.ctx, handler::player_crawl_handler, f.args(), 0);
                return;
            }
        }
        set_side_action(f, 0);
        call_plain(f, handler::player_stand_handler);
        return;
    }
    if (standing_set(f.anim)) set_side_action(f, 0);
    call_plain(f, handler::player_stand_handler);
    f.set_flags(ps::kAtRest);
}

// The heading limited to 256 units from `old` toward the stick; true when the limit applied.
bool limit_turn(MainFrame& f, int16_t old, int32_t delta) {
    if (delta < -kTurnLimit) {
        f.set_heading((old - kTurnLimit) & 0x1FFF);
        return true;
    }
    if (delta > kTurnLimit) {
        f.set_heading((old + kTurnLimit) & 0x1FFF);
        return true;
    }
    return false;
}

// A newly pressed A while moving: jump, or against a wall drop into the fall handler's test.
bool jump_on_a(MainFrame& f, bool blocked) {
    if (!(f.pressed() & pad::kA)) return false;
    if (blocked)
        call_fall(f);
    else
        call_plain(f, handler::player_jump_handler);
    return true;
}

// F10 along the heading; A against a wall tries the climb first: 2 when the
// climb took the frame, else the probe's result (1 blocked).
int front_and_climb(MainFrame& f) {
    const bool blocked = front_probe(f, static_cast<uint32_t>(f.heading()));
    if (blocked && (f.pressed() & pad::kA) && climb_onto_takes_over(f)) return 2;
    return blocked ? 1 : 0;
}

// Steps 18-20: the start of movement turns in place first, then walks off.
void start_of_movement(MainFrame& f) {
    const int r = front_and_climb(f);
    if (r == 2) return;
    const bool blocked = r == 1;
    uint8_t* rdram = f.rdram;
    if (load_u32(rdram, f.player + obj::flags) & obj::kTurnFirst) {
        if (jump_on_a(f, blocked)) return;
        stop_motion(f);
        if (f.anim == 0x1680002) {
            if (f.step != 0) {
                start_animation(rdram, f.ctx, f.parts, f.header, 0x168003E, 0, 0x1000, 1.0f);
                clear_turn_first(f);
            }
        } else {
            start_animation_keep_rate(rdram, f.ctx, f.parts, f.header, 0x1680002, 0, 0);
        }
        return;
    }
    blend_animation(rdram, f.ctx, f.parts, f.header, ref::start, 8);
    const uint32_t h = static_cast<uint32_t>(f.heading());
    const double s = camera::sin_of(rdram, f.ctx, h), c = camera::cos_of(rdram, f.ctx, h);
    const double speed = f.strength - 1.0;
    store_f32(rdram, f.player + obj::motion_x, static_cast<float>(s * speed / 40.0));
    store_f32(rdram, f.player + obj::motion_z, static_cast<float>(c * speed / 40.0));
    jump_on_a(f, blocked);
}

// Steps 21-22: the gait by strength, or a jump.
void gait(MainFrame& f) {
    const int r = front_and_climb(f);
    if (r == 2) return;
    if (jump_on_a(f, r == 1)) return;
    const uint32_t h = f.strength < 6.0f    ? handler::player_gait_slow_handler
                       : f.strength < 14.0f ? handler::player_gait_mid_handler
                                            : handler::player_gait_fast_handler;
    call_plain(f, h);
}

// Steps 14-17, then the start of movement or the gaits.
void moving(MainFrame& f) {
    uint8_t* rdram = f.rdram;
    f.set_flags(ps::kSteering);
    if (f.anim >= 0x1680054 && f.anim <= 0x1680058) {
        start_animation(rdram, f.ctx, f.parts, f.header, 0x1680041, 0, 0, 1.0f);
        f.anim = 0x1680041;
    }
    const int16_t old = f.heading();
    f.set_heading(f.stick_heading());
    const int32_t delta = static_cast<int32_t>(static_cast<uint32_t>(f.heading() - old) << 19) >> 19;
    if (delta > -0x300 && delta < 0x300 && call(rdram, f.ctx, field_objects::vram::player_actor_interaction_check) != 0) {
        install_state(rdram, f.ctx, f.player, state::actor_test);
        return;
    }
    switch (f.anim) {
        case 0x1680041:
        case 0x1680002:
            if (!limit_turn(f, old, delta)) clear_turn_first(f);
            start_of_movement(f);
            return;
        case 0x168003E:
        case 0x168003F:
            if (limit_turn(f, old, delta) && f.strength > 13.0f) {
                f.strength = 12.5f;
                store_f32(rdram, var::player_stick_strength, f.strength);
            }
            break;
        case 0x1680040: limit_turn(f, old, delta); break;
        default: break;
    }
    gait(f);
}

}  // namespace

void ground_movement(MainFrame& f) {
    if (!on_ground(f) || !ground_buttons(f)) return;
    if (f.strength > 1.0f)
        moving(f);
    else
        at_rest(f);
}

}  // namespace game::field_player
