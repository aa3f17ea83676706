// `player_main_state`, the player's state routine while it moves freely in the
// field. Its phases run in order within one routine: the pending requests of
// `player_state_flags`, the field control mode, the pause, the timed requests,
// the animation step and the stick, the counters; then the action dispatch by
// animation id (player_dispatch.cpp) and the ground movement (player_ground.cpp).
#include "game/collision/camera.h"
#include "game/collision/camera_probes.h"
#include "game/field_player/handler_frame.h"
#include "game/field_player/player_main.h"
#include "game/kernel/object_calls.h"
#include "game/records/kernel_records.h"
#include "game/shared/listed_objects.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/field_control.h"
#include "game/vram/field_effects.h"
#include "game/vram/field_player.h"
#include "game/vram/kernel.h"

namespace game::field_player {

// Runs the player's frame as a chain of phases that share one MainFrame. The four serve_ functions
// come first, and the first to return false ends the frame before any animation or movement. If
// all pass, the animation advances, the stick becomes a strength and a base heading, the counters
// are updated and the dispatch takes over. The phases also talk through the stored state flags,
// which they read afresh, so a bit stored by one is seen by the next.
uint16_t MainFrame::flags() const { return load_u16(rdram, at::player_state_flags); }
void MainFrame::set_flags(uint16_t bits) const { store_u16(rdram, at::player_state_flags, flags() | bits); }
uint16_t MainFrame::pressed() const { return load_u16(rdram, pad + pad::pressed); }
uint16_t MainFrame::held() const { return load_u16(rdram, pad + pad::held); }
int16_t MainFrame::heading() const { return load_s16(rdram, root + root::heading); }
void MainFrame::set_heading(uint32_t h) const { store_u16(rdram, root + root::heading, static_cast<uint16_t>(h)); }
// The base lies within 0 to 0x1FFF, but the sum is not masked here, so callers must not take it
// for a wrapped heading.
uint32_t MainFrame::stick_heading() const { return camera::atan2_of(rdram, ctx, u, w) + base; }

namespace {

constexpr uint32_t kLookOwner = 0x80218120;     // the look-at move's owner record (file 10's data)
constexpr uint32_t kPauseTemplate = 0x80181D64;  // the pause object (file 8's data)
constexpr uint16_t kAreaNoLookMove = 0x38, kAreaStill = 0x5F;

void set_side_action(uint8_t* rdram, uint8_t v) { store_u8(rdram, at::side_action, v); }

// Steps 2-7: the pending requests, in their order; false when one ended the frame.
bool serve_requests(MainFrame& f) {
    uint8_t* rdram = f.rdram;
    // The order of the tests is the priority when several bits are set. The pause bit wins and is
    // not cleared here, so each frame ends at this first test for as long as it stays set.
    uint16_t ps = f.flags();
    if (ps & ps::kPause) {
        set_side_action(rdram, 1);
        if (load_u8(rdram, at::pause_handover) == 2)
            call(rdram, f.ctx, field_effects::vram::move_effect_begin, f.player, f.parts);
        return false;
    }
    if (ps & ps::kRequest8000) {
        call(rdram, f.ctx, vram::player_collision_bits_set, 0x1E);
        // The area number only decides whether the camera is asked to move; the look state is
        // installed either way.
        if (load_u16(rdram, at::area_number) != kAreaNoLookMove) {
            const camera::Vec look = listed::camera_look(rdram);
            // The look point is shifted by the player's current motion on all three axes, while
            // the eye passed along stays where it is.
            const camera::Vec moved = {look[0] + load_f32(rdram, f.player + obj::motion_x),
                                       look[1] + load_f32(rdram, f.player + obj::motion_y),
                                       look[2] + load_f32(rdram, f.player + obj::motion_z)};
            listed::camera_request(rdram, f.ctx, kLookOwner, 0xFF, f.player, 0, 1, 10.0f, listed::camera_eye(rdram),
                                   10.0f, moved);
        }
        install_state(rdram, f.ctx, f.player, state::look_request);
        return false;
    }
    if (ps & ps::kMaskOnly) {
        call(rdram, f.ctx, vram::player_collision_bits_set, 0);
        return false;
    }
    if (ps & ps::kRequest4000) {
        install_state(rdram, f.ctx, f.player, state::request_4000);
        return false;
    }
    // Sub mode 2 only keeps a new request from raising the bit; a bit that is already set is still
    // served below.
    if (load_u32(rdram, at::action_request) != 0 && load_u16(rdram, at::field_sub_mode) != 2) {
        ps |= ps::kActionRequest;
        store_u16(rdram, at::player_state_flags, ps);
    }
    if (ps & ps::kActionRequest) {
        if (ps & ps::kLowPosture) {
            // Zero means the wind-down is not finished. The bit was stored above, so the next
            // frame comes back here and calls it again, until it returns nonzero and the state can
            // be installed.
            if (call(rdram, f.ctx, service::player_action_wind_down, f.player, f.parts, f.header) == 0) return false;
        } else {
            // The mask clears bits 0x0F0E and keeps the rest, then the passed bit is added. The
            // low posture branch leaves the flags as they are.
            store_u16(rdram, at::player_state_flags, static_cast<uint16_t>((ps & 0xF0F1) | ps::kRequestPassed));
        }
        install_state(rdram, f.ctx, f.player, state::action_request);
        return false;
    }
    return true;
}

// Steps 8-11: the field control mode's hand-overs, then the mode reset.
bool serve_field_mode(MainFrame& f) {
    uint8_t* rdram = f.rdram;
    const uint16_t mode = load_u16(rdram, at::field_mode);
    // The mode stays 1 while the wind-down returns zero, so this branch repeats each frame. Once
    // it finishes, the mode becomes 2 and the claimed state takes over.
    if (mode == 1) {
        call(rdram, f.ctx, game::vram::model_anim_resume, f.parts, f.header + model::anim_flags);
        if (call(rdram, f.ctx, service::player_action_wind_down, f.player, f.parts, f.header) == 0) {
            set_side_action(rdram, 1);
            return false;
        }
        call(rdram, f.ctx, field_control::vram::field_camera_mode_set, 0);
        store_u16(rdram, at::field_mode, static_cast<uint16_t>(mode + 1));
        install_state(rdram, f.ctx, f.player, state::field_claimed);
        return false;
    }
    if (mode == 3) call(rdram, f.ctx, field_control::vram::player_collision_reset, f.player);
    // Dropping the request here, before serve_timed_requests reads the flags, keeps its state from
    // being installed on this frame.
    if (mode == 3 || mode == 4) store_u16(rdram, at::player_state_flags, f.flags() & ~ps::kRequest1000);
    store_u16(rdram, at::field_mode, 0);
    // The mode has already been reset when the still area or a nonzero idle byte ends the frame.
    return load_u16(rdram, at::area_number) != kAreaStill && load_u8(rdram, at::player_idle) == 0;
}

// Step 12: Start pauses the game unless a busy bit, the posture or a claim refuses it.
bool serve_pause(MainFrame& f) {
    uint8_t* rdram = f.rdram;
    // The busy count is asked for only on a fresh press of Start; a nonzero count lets the frame
    // go on without a pause.
    if (!(f.pressed() & pad::kStart) || call(rdram, f.ctx, service::player_busy_bit_count) != 0) return true;
    const uint32_t anim = load_u32(rdram, f.header + model::anim_id);
    if ((f.flags() & ps::kLowPosture) && anim != 0x1680015 && anim != 0x1680017) return true;
    // Unlike the refusals above, which let play continue, either of these bytes ends the frame.
    if (load_u8(rdram, at::pause_refused_a) != 0 || load_u8(rdram, at::pause_refused_b) != 0) return false;
    // Once stored, this bit makes serve_requests end the following frames at its first test.
    f.set_flags(ps::kPause);
    call(rdram, f.ctx, game::vram::object_create_child, f.player, kPauseTemplate);
    call(rdram, f.ctx, game::vram::freeze_set);
    set_side_action(rdram, 1);
    // Stops the motor on all four ports, so that no rumble runs on into the pause.
    for (uint32_t port = 0; port < 4; ++port) call(rdram, f.ctx, game::vram::rumble_motor_stop, port);
    return false;
}

// Steps 13-14: request 0x1000 and the request timer.
bool serve_timed_requests(MainFrame& f) {
    uint8_t* rdram = f.rdram;
    uint16_t ps = f.flags();
    if (ps & ps::kRequest1000) {
        // A request that arrives while the timer runs is dropped, not kept for later. With the
        // timer idle it is served at once and ends the frame.
        if (!(ps & ps::kTimerRuns)) {
            install_state(rdram, f.ctx, f.player, state::request_1000);
            return false;
        }
        ps &= ~ps::kRequest1000;
        store_u16(rdram, at::player_state_flags, ps);
    }
    if (ps & ps::kTimerRuns) {
        // Signed, so that a timer already at 0 goes to -1 and still counts as run out. A timer of
        // 1 reaches 0 on this frame, and bit 0x2000 is cleared with it.
        const int16_t t = static_cast<int16_t>(load_s16(rdram, var::request_timer) - 1);
        store_u16(rdram, var::request_timer, static_cast<uint16_t>(t));
        if (t <= 0) {
            store_u16(rdram, var::request_timer, 0);
            store_u16(rdram, at::player_state_flags, ps & 0xDFFF);
        }
    } else {
        store_u16(rdram, var::request_timer, 0);
    }
    return true;
}

// Steps 15-17: one animation step that never moves the root, the stick's
// strength and the base heading.
void animate_and_read_stick(MainFrame& f) {
    uint8_t* rdram = f.rdram;
    f.step = animate_in_place(rdram, f.ctx, f.parts, f.header, f.root);

    const int32_t sx = load_s16(rdram, f.pad + pad::stick_x), sy = load_s16(rdram, f.pad + pad::stick_y);
    // The x axis is negated as well as scaled: a raw 80 gives -4.0.
    f.u = static_cast<float>(static_cast<double>(-sx) / 20.0);
    f.w = static_cast<float>(static_cast<double>(sy) / 20.0);
    // This is the squared length, so no root is taken and thresholds must be squared too: a raw
    // deflection of 49 gives about 6.0, and 80 gives 16.0. The cap below limits only the strength;
    // u and w keep their full values for the angle.
    f.strength = f.u * f.u + f.w * f.w;
    store_f32(rdram, var::player_stick_strength, f.strength);
    if (f.strength > 16.0f) {
        f.strength = 16.0f;
        store_f32(rdram, var::player_stick_strength, f.strength);
    }

    if ((f.flags() & ps::kSteering) && f.strength >= 14.0f) {
        // Unsigned arithmetic and the mask wrap the result into one turn of 0x2000: a view heading
        // of 0x900 gives -0x100, stored as 0x1F00.
        f.base = (0x800u - static_cast<uint32_t>(load_s16(rdram, at::view_heading))) & 0x1FFF;
    } else {
        const camera::Vec eye = listed::camera_eye(rdram), look = listed::camera_look(rdram);
        // Otherwise the base follows the horizontal line between the camera's eye and its look
        // point, so stick directions are relative to the camera.
        f.base = (camera::atan2_of(rdram, f.ctx, eye[2] - look[2], look[0] - eye[0]) + 0x800) & 0x1FFF;
    }
}

// Steps 18-20: the side's action byte, the fall and idle counters, the bits the
// handlers set again.
void keep_counters(MainFrame& f) {
    uint8_t* rdram = f.rdram;
    set_side_action(rdram, 1);
    const uint32_t a = f.anim;
    // These three animations keep the fall counter running; any other id zeroes it. The idle
    // counter survives only in 0x1680041 and 0x1680054 to 0x1680058.
    if (a == 0x168004C || a == 0x1680050 || a == 0x1680053) {
        store_u16(rdram, var::idle_frame_counter, 0);
    } else {
        store_u16(rdram, var::fall_frame_counter, 0);
        if (a != 0x1680041 && (a < 0x1680054 || a > 0x1680058)) store_u16(rdram, var::idle_frame_counter, 0);
    }
    // Must come before the dispatch: bits outside the mask last one frame unless a handler sets
    // them again.
    store_u16(rdram, at::player_state_flags, f.flags() & ps::kKeptBeforeDispatch);
}

}  // namespace

// a0 player object, a1 part table.
void player_main_state(uint8_t* rdram, vuderu_context* ctx) {
    // The zeros are filled in as the frame proceeds; the phases before the animation step may use
    // only the player, parts, header and pad.
    MainFrame f{rdram, ctx, arg0(ctx), arg1(ctx), 0, 0, 0, 0, 0.0f, 0.0f, 0.0f, 0, 0, 0};
    // Each pointer is checked before it is read through: the player before its header and pad are
    // loaded, those two before the phases use them.
    if (!present_or_skip(f.player, kMainName, kMainVram, "player object", 0x70)) return;
    f.header = load_u32(rdram, f.player + obj::model_header);
    f.pad = load_u32(rdram, f.player + obj::pad);
    if (!present_or_skip(f.header, kMainName, kMainVram, "model header", 0x28) ||
        !present_or_skip(f.pad, kMainName, kMainVram, "pad record", 0x20))
        return;
    if (!serve_requests(f) || !serve_field_mode(f) || !serve_pause(f) || !serve_timed_requests(f)) return;
    f.root = player_root_state(rdram, kMainName, kMainVram);
    if (f.root == 0) return;
    animate_and_read_stick(f);
    // Read after the animation step, so the counters and the dispatch work with the id the header
    // holds at that point.
    f.anim = load_u32(rdram, f.header + model::anim_id);
    keep_counters(f);
    dispatch_by_animation(f);
}

}  // namespace game::field_player
