// The field camera: its mode byte, the reset style, and the controller that
// steers the camera every frame by the mode, with what the modes share and the
// follow modes 1-8 (the framing, reset and path modes are field_camera_paths.cpp).
#include "game/field_control/field_camera.h"

#include "game/field_control/field_control.h"
#include "game/records/game_state.h"
#include "game/vram/collision.h"
#include "game/vram/field_control.h"
#include "game/vram/state.h"

namespace game::field_control {

namespace {

constexpr const char* kControllerName = "field_camera_controller";

Vec at(const Vec& p, double dy) { return {p[0], static_cast<float>(p[1] + dy), p[2]}; }

// Modes 3 and 4: the height of the ground 30 units behind the player (0.0 when
// the segment meets nothing).
float ground_behind(CameraFrame& f) {
    // The segment runs from 30 units above the player's height to 30 below it, so with the player
    // at height 100 it covers 130 down to 70. A negative distance in `around` gives the point
    // opposite the heading.
    const Vec top = around(f, -30.0, static_cast<uint32_t>(f.h), f.p[1] + 30.0);
    const Vec bottom{top[0], static_cast<float>(f.p[1] - 30.0), top[2]};
    camera::segment_query(f.rdram, f.ctx, vram::field_segment_blocked, top, bottom);
    // The contact belongs to the query just made, so it has to be read before another segment test
    // runs.
    return resolved_point(f.rdram)[1];
}

// The steps start from the eye and look-at read from the camera slot this frame, so they add up
// for as long as the height byte stays at 1 or 2. x and z are kept as they are in every case.
void mode_height_step(CameraFrame& f) {
    uint8_t* rdram = f.rdram;
    Vec eye = f.eye, look = f.look;
    switch (load_u8(rdram, kFile10HeightStep)) {
    case 1:
        eye[1] = static_cast<float>(f.eye[1] + load_f64(rdram, kMode2RiseEye));
        look[1] = static_cast<float>(f.look[1] + load_f64(rdram, kMode2RiseLook));
        break;
    case 2: {
        eye[1] = static_cast<float>(f.eye[1] - load_f64(rdram, kMode2DropEye));
        look[1] = static_cast<float>(f.look[1] - load_f64(rdram, kMode2DropLook));
        const Vec top = around(f, -30.0, static_cast<uint32_t>(f.h), f.p[1] + 30.0);
        if (camera::segment_query(rdram, f.ctx, vram::field_segment_blocked, top, {top[0], f.p[1], top[2]}) != 0)
            eye[1] = static_cast<float>(resolved_point(rdram)[1] - 25.0);
        break;
    }
    default: break;  // 0 and 3 keep the heights
    }
    request(f, eye, look);
}

// The parity of the area number picks the side: an odd area turns the eye by +0x300 from the
// heading, an even one by -0x300. The eye eases on all three axes, while the look-at takes the
// player's x and z at once and eases only its height.
void mode_follow_at_angle(CameraFrame& f) {
    const bool odd = (load_u16(f.rdram, gs::at(gs::area_number)) & 1) != 0;
    const uint32_t turned = static_cast<uint32_t>(f.h + (odd ? 0x300 : -0x300));
    const float g = ground_behind(f);
    const Vec eye = approach(f.eye, around(f, -30.0, turned, g + 25.0));
    request(f, eye, {f.p[0], approach(f.look[1], f.p[1] + 18.0), f.p[2]});
}

// Only the two heights move here. With ground at 100 behind the player, the eye eases toward 120,
// whatever the player's x and z do.
void mode_fixed_eye(CameraFrame& f) {
    const float g = ground_behind(f);
    request(f, {f.eye[0], approach(f.eye[1], g + 20.0), f.eye[2]}, {f.look[0], approach(f.look[1], f.p[1] + 18.0), f.look[2]});
}

// A one-frame step without easing: it asks for the final position, then leaves mode 6 to follow
// from the next frame. When state bit 0x100 is clear, nothing is requested in this frame and the
// timed reset takes over.
void mode_place_behind(CameraFrame& f) {
    if ((f.state_bits & 0x100) == 0) return set_camera_mode(f, 12);
    request(f, around(f, 30.0, static_cast<uint32_t>(f.h + 0x1000), f.p[1] + 8.0), at(f.p, 4.0));
    set_camera_mode(f, 6);
}

void mode_follow_behind(CameraFrame& f) {
    const uint32_t area = load_u16(f.rdram, gs::at(gs::area_number));
    if (area == 12 || area == 14 || area == 19 || load_u8(f.rdram, gs::at(gs::field_camera_block)) != 0)
        return set_camera_mode(f, 0);
    // Once bit 0x100 drops, the style byte picks the way back: nonzero gives the timed reset 12,
    // zero the quick reset 13.
    if ((f.state_bits & 0x100) == 0)
        return set_camera_mode(f, load_u8(f.rdram, gs::at(gs::camera_reset_style)) != 0 ? 12 : 13);
    const Vec q = at(f.p, 4.0);
    // A hit on a surface of type 26 does not block a candidate.
    const auto free = [&](const Vec& c) { return !segment_hits(f, q, c) || hit_type(f.rdram) == 26; };
    Vec eye, look;
    const Vec a = around(f, 30.0, static_cast<uint32_t>(f.h + 0x1000), f.p[1] + 8.0);
    const Vec b = around(f, 30.0, static_cast<uint32_t>(f.h + 0x400), f.p[1] + 25.0);
    const Vec c = around(f, 30.0, static_cast<uint32_t>(f.h - 0x400), f.p[1] + 25.0);
    // The candidates are tried in order and the later segment tests run only if the earlier ones
    // fail. The test looks at the full target `a`, not at the eased point that is requested.
    if (free(a)) {
        eye = approach(f.eye, a);
        look = {f.p[0], approach(f.look[1], f.p[1] + 4.0), f.p[2]};
    } else if (free(b)) {
        // The side positions are taken at once, without easing, because only the candidate itself
        // was tested and not the points on the way to it.
        eye = b, look = q;
    } else if (free(c)) {
        eye = c, look = q;
    } else {
        // With all three candidates blocked, the eye eases to a point 10 units from the player
        // instead of 30, on the opposite side of the heading.
        eye = approach(f.eye, around(f, -10.0, static_cast<uint32_t>(f.h), f.p[1] + 25.0));
        look = approach(f.look, q);
    }
    request(f, eye, look);
}

void mode_place_in_front(CameraFrame& f) {
    const Vec a = around(f, 50.0, static_cast<uint32_t>(f.h), f.p[1] + 8.0);
    const Vec b = around(f, 50.0, static_cast<uint32_t>(f.h + 0x600), f.p[1] + 8.0);
    // The third position is the fallback and is used untested when the segments to `a` and `b`
    // both hit something.
    Vec eye = around(f, 50.0, static_cast<uint32_t>(f.h - 0x600), f.p[1] + 8.0);
    if (!segment_hits(f, f.p, a)) eye = a;
    else if (!segment_hits(f, f.p, b)) eye = b;
    request(f, eye, at(f.p, 8.0));
    set_camera_mode(f, 8);
}

// The eye stays where mode 7 put it and only the look-at follows the player. When bit 0x80 or
// 0x800 is set, this frame's request still goes out and mode 1 starts on the next frame.
void mode_watch(CameraFrame& f) {
    request(f, f.eye, {f.p[0], approach(f.look[1], f.p[1] + 8.0), f.p[2]});
    if ((f.state_bits & 0x880) != 0) set_camera_mode(f, 1);
}

}  // namespace

// A mode function that calls this changes the next frame only, because the controller has already
// read the byte. The controller's own calls come before that read and so act at once.
void set_camera_mode(CameraFrame& f, uint32_t mode) { store_u8(f.rdram, kFieldCameraMode, static_cast<uint8_t>(mode)); }

// Modes 1, 12, 13 and 15 wait for a result of 0 before they move on, so the value must be passed
// back unchanged.
uint32_t request(CameraFrame& f, const Vec& eye, const Vec& look, const Move& m) {
    return camera_move(f.rdram, f.ctx, f.object, eye, look, m);
}

float sin_of(CameraFrame& f, uint32_t angle) { return camera::sin_of(f.rdram, f.ctx, angle); }
float cos_of(CameraFrame& f, uint32_t angle) { return camera::cos_of(f.rdram, f.ctx, angle); }

// The point at distance r in direction `angle` from the player, at height y.
Vec around(CameraFrame& f, double r, uint32_t angle, double y) {
    // x goes with the sine and z with the cosine, so an angle with sine 0 and cosine 1 gives (px,
    // y, pz + r). `y` is an absolute height, not an offset from the player.
    const double s = sin_of(f, angle), c = cos_of(f, angle);
    return {static_cast<float>(f.p[0] + r * s), static_cast<float>(y), static_cast<float>(f.p[2] + r * c)};
}

// Closes one eighth of the gap per call: from 0 toward 80 the results are 10, then 18.75. The pace
// depends on the number of frames, and the last part of the gap shrinks ever more slowly.
float approach(float c, double t) { return static_cast<float>(c + (t - c) * 0.125); }
Vec approach(const Vec& c, const Vec& t) { return {approach(c[0], t[0]), approach(c[1], t[1]), approach(c[2], t[2])}; }

// A hit can be followed up with `hit_type` and `resolved_point`. Both read what the query left in
// memory, so call them before the next test.
bool segment_hits(CameraFrame& f, const Vec& from, const Vec& to) {
    return camera::segment_query(f.rdram, f.ctx, game::vram::segment_hit_test_filter1, from, to) != 0;
}
uint32_t hit_type(uint8_t* rdram) { return load_u8(rdram, gs::at(gs::query_type)); }
Vec resolved_point(uint8_t* rdram) { return camera::query_contact(rdram); }  // 0x801BBF70..

void camera_follow_mode(CameraFrame& f, uint32_t mode) {
    switch (mode) {
    case 1:
        // Asks for the current eye and look-at again each frame until the request returns 0, then
        // switches the controller off through mode 0.
        if (request(f, f.eye, f.look, Move{.option = 2}) == 0) set_camera_mode(f, 0);
        break;
    case 2: mode_height_step(f); break;
    case 3: mode_follow_at_angle(f); break;
    case 4: mode_fixed_eye(f); break;
    case 5: mode_place_behind(f); break;
    case 6: mode_follow_behind(f); break;
    case 7: mode_place_in_front(f); break;
    case 8: mode_watch(f); break;
    default: break;
    }
}

// a0 mode: its low byte is the field camera's mode.
void field_camera_mode_set(uint8_t* rdram, vuderu_context* ctx) { store_u8(rdram, kFieldCameraMode, static_cast<uint8_t>(arg0(ctx))); }

// a0 style: its low byte chooses the reset when the follow mode gives up.
void field_camera_reset_style_set(uint8_t* rdram, vuderu_context* ctx) {
    store_u8(rdram, gs::at(gs::camera_reset_style), static_cast<uint8_t>(arg0(ctx)));
}

// a0 its object: one frame of the field camera by the mode byte.
void field_camera_controller(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    const uint32_t player = load_u32(rdram, gs::at(gs::player_object));
    if (player == 0 || !present_or_skip(player, kControllerName, vram::field_camera_controller, "player object", 0x28)) return;
    if (load_u32(rdram, player + 0x24) == 0 || load_u8(rdram, gs::at(gs::camera_active)) == 0) return;
    // The frame is built early because `set_camera_mode` needs its memory pointer; the zeroed
    // fields are filled only after the mode is known to be 1-15.
    CameraFrame f{rdram, ctx, object, {}, 0, {}, {}, 0};
    // Any one of these three conditions forces mode 0, and since the byte is read after them, no
    // request is made in the same frame.
    if (call(rdram, ctx, game::vram::camera_code_get) != 0) set_camera_mode(f, 0);
    if (load_u8(rdram, gs::at(gs::field_camera_block)) != 0) set_camera_mode(f, 0);
    if (call(rdram, ctx, game::vram::get_encounter_flag) == 1) set_camera_mode(f, 0);
    const uint32_t mode = load_u8(rdram, kFieldCameraMode);
    if (mode == 0 || mode > 15) return;
    const uint32_t p = player_root_record(rdram, kControllerName, vram::field_camera_controller);
    const uint32_t slot = p != 0 ? camera_slot(rdram, kControllerName, vram::field_camera_controller) : 0;
    if (slot == 0) return;
    // From here the modes work on this one snapshot. Their own requests do not change `f`, so
    // every easing step starts from the values read here.
    f.p = record_position(rdram, p);
    f.h = load_s16(rdram, p + 0x12);
    f.eye = slot_eye(rdram, slot);
    f.look = slot_look(rdram, slot);
    f.state_bits = load_u16(rdram, gs::at(gs::player_state_bits));
    // Puts the controller's object back in the first argument register after the calls above.
    ctx->r4 = sext(object);
    if (mode <= 8) camera_follow_mode(f, mode);
    else camera_framing_mode(f, mode);
}

}  // namespace game::field_control
