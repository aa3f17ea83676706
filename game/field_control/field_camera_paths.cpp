// The field camera's framing, reset and path modes (9-15): looking past the
// player to one side, turning toward the player, the timed and the quick reset
// behind the player, and the camera path chosen by the player's place.
#include "game/field_control/field_camera.h"
#include "game/field_control/field_control.h"
#include "game/support/report_name.h"
#include "game/vram/field_control.h"
#include "game/vram/sdk_math.h"

namespace game::field_control {

namespace {

// The result is a signed unit that callers scale: mode 9 gets 4 x 5 = 20 units of side offset,
// mode 10 gets 2 x 5 = 10. Any byte other than 1 or 2 centres the look-at.
float side(uint8_t* rdram, float unit) {
    switch (load_u8(rdram, kCameraSide)) {
    case 1: return unit;
    case 2: return -unit;
    default: return 0.0f;
    }
}

// The look-at k·s units to the side of the player, at height py + dy.
Vec beside(CameraFrame& f, double ks, double dy) {
    const double s = sin_of(f, static_cast<uint32_t>(f.h + 0x800)), c = cos_of(f, static_cast<uint32_t>(f.h + 0x800));
    return {static_cast<float>(f.p[0] + ks * s), static_cast<float>(f.p[1] + dy), static_cast<float>(f.p[2] + ks * c)};
}

// The squares are summed in double and narrowed to float only for the root. The call overwrites
// the context's f12 and f0.
float distance(CameraFrame& f, const Vec& a, const Vec& b) {
    const double dx = static_cast<double>(a[0]) - b[0], dy = static_cast<double>(a[1]) - b[1], dz = static_cast<double>(a[2]) - b[2];
    f.ctx->f12.fl = static_cast<float>(dx * dx + dy * dy + dz * dz);
    call(f.rdram, f.ctx, game::vram::float_sqrt);
    return f.ctx->f0.fl;
}

void mode_side_framing(CameraFrame& f) {
    if ((f.state_bits & 0x4) == 0) return set_camera_mode(f, 13);
    const double s = side(f.rdram, 4.0f);
    const double sn = sin_of(f, static_cast<uint32_t>(f.h)), cs = cos_of(f, static_cast<uint32_t>(f.h));
    Vec eye = approach(f.eye, {static_cast<float>(f.p[0] - load_f64(f.rdram, kSideEyeX) * sn), static_cast<float>(f.p[1] + 25.0),
                               static_cast<float>(f.p[2] - load_f64(f.rdram, kSideEyeZ) * cs)});
    Vec look = approach(f.look, beside(f, 5.0 * s, 15.0));
    // Tests sideways from the player's axis at the look-at's own height. A hit moves only x and z
    // to the contact, so the eased height survives.
    if (segment_hits(f, {f.p[0], look[1], f.p[2]}, look)) {
        const Vec r = resolved_point(f.rdram);
        look[0] = r[0], look[2] = r[2];
    }
    // The type is read only after a hit, and surfaces of type 26 let the view through. Otherwise
    // the eye goes straight to the contact, and the look-at is eased afresh from `f.look` toward a
    // smaller offset, 8 units instead of 20.
    if (segment_hits(f, look, eye) && hit_type(f.rdram) != 26) {
        eye = resolved_point(f.rdram);
        look = approach(f.look, beside(f, 2.0 * s, 15.0));
    }
    request(f, eye, look);
}

// Either bit 0x4 or bit 0x200 keeps this mode running; with both clear the quick reset takes over
// without a request in this frame.
void mode_high_framing(CameraFrame& f) {
    if ((f.state_bits & 0x204) == 0) return set_camera_mode(f, 13);
    const double s = side(f.rdram, 2.0f);
    request(f, approach(f.eye, around(f, -30.0, static_cast<uint32_t>(f.h), f.p[1] + 50.0)),
            approach(f.look, beside(f, 5.0 * s, 10.0)));
}

// The eye is held and only the look-at eases, toward a point 10 units above the player. It ends on
// the same bits as mode 10.
void mode_turn_toward(CameraFrame& f) {
    if ((f.state_bits & 0x204) == 0) return set_camera_mode(f, 13);
    request(f, f.eye, approach(f.look, {f.p[0], static_cast<float>(f.p[1] + 10.0), f.p[2]}));
}

// Modes 12 (timed) and 13 (quick): the eye behind the player, or where the
// test segment meets a wall.
uint32_t reset_behind(CameraFrame& f, const ResetConstants& k, Move m) {
    uint8_t* rdram = f.rdram;
    const double sn = sin_of(f, static_cast<uint32_t>(f.h)), cs = cos_of(f, static_cast<uint32_t>(f.h));
    const Vec look{f.p[0], static_cast<float>(f.p[1] + 15.0), f.p[2]};
    // `k` holds addresses, so the distances are loaded here. The tested distance is separate from
    // the eye distances: a hit anywhere up to `probe` replaces the eye.
    const double d = load_f64(rdram, k.test);
    const Vec probe{static_cast<float>(f.p[0] - d * sn), static_cast<float>(f.p[1] + 25.0), static_cast<float>(f.p[2] - d * cs)};
    Vec eye{static_cast<float>(f.p[0] - load_f64(rdram, k.eye_x) * sn), static_cast<float>(f.p[1] + 25.0),
            static_cast<float>(f.p[2] - load_f64(rdram, k.eye_z) * cs)};
    if (segment_hits(f, look, probe)) eye = resolved_point(rdram);
    // Overwrites whatever look-at speed the caller put in `m`. The target is passed on without
    // easing, so the speeds set the pace.
    m.look_speed = load_f32(rdram, k.look_speed);
    return request(f, eye, look, m);
}

void mode_start_path(CameraFrame& f) {
    // This is a halfword store on a byte variable: it also clears `kStepSpeedsReady` in the next
    // byte, so a new path never reuses the step speeds of an earlier one.
    store_u16(f.rdram, kPathStep, 0);
    store_u16(f.rdram, kPathWord, 0);
    for (uint32_t i = 0, row = kPathTriggers;; ++i, row += 12) {
        // Keeps the scan inside memory when no end row turns up.
        if (!in_rdram(row, 12)) {
            game_report("%s: the camera path's trigger points run to the end of RDRAM",
                        GAME_REPORT_NAME(field_camera_controller));
            break;
        }
        const Vec point = camera::load_vec(f.rdram, row);
        if (point[0] == 0.0f) break;
        // The first row closer than 20 units wins, with height counted in the distance. Each row
        // owns three steps, so a match on row 2 starts the path at step 6.
        if (distance(f, f.p, point) < 20.0f) {
            store_u8(f.rdram, kPathStep, static_cast<uint8_t>(3 * i));
            break;
        }
        store_u8(f.rdram, kPathStep, static_cast<uint8_t>(i + 1));
    }
    set_camera_mode(f, 15);
}

void mode_play_path(CameraFrame& f) {
    uint8_t* rdram = f.rdram;
    const uint32_t n = load_u8(rdram, kPathStep);
    // For step 4 the kind is at offset 16 and the frame count at 18, while its eye is at offset 96
    // and its look-at at 108 of the positions table.
    const uint32_t kind = load_u16(rdram, kPathSteps + 4 * n), frames = load_u16(rdram, kPathSteps + 4 * n + 2);
    // Kind 0 ends the path: the request aims 20 units below the current eye and repeats each frame
    // until it returns 0, then the camera goes to mode 0.
    if (kind == 0) {
        const Move end{.option = 2, .kind = 1, .eye_speed = 1.0f, .look_speed = 1.0f};
        if (request(f, {f.eye[0], static_cast<float>(f.eye[1] - 20.0), f.eye[2]}, f.look, end) == 0) set_camera_mode(f, 0);
        return;
    }
    const Vec eye = camera::load_vec(rdram, kPathPositions + 24 * n), look = camera::load_vec(rdram, kPathPositions + 24 * n + 12);
    if (kind == 2) {
        // The speeds are measured once, at the start of a step: 60 units in 30 frames gives 2.0
        // per frame. Measuring again each frame would slow the camera as the remaining distance
        // shrinks.
        if (load_u8(rdram, kStepSpeedsReady) == 0) {
            // A step of 0 frames divides by zero: the IEEE result stands.
            const double steps = static_cast<float>(frames);
            store_f32(rdram, kStepEyeSpeed, static_cast<float>(distance(f, eye, f.eye) / steps));
            store_f32(rdram, kStepLookSpeed, static_cast<float>(distance(f, look, f.look) / steps));
            store_u8(rdram, kStepSpeedsReady, 1);
        }
    } else {
        store_f32(rdram, kStepEyeSpeed, 1.0f);
        store_f32(rdram, kStepLookSpeed, 1.0f);
    }
    const Move step{.option = 0, .kind = kind, .eye_speed = load_f32(rdram, kStepEyeSpeed), .look_speed = load_f32(rdram, kStepLookSpeed)};
    // A nonzero result repeats the same step next frame. Clearing the ready flag makes the next
    // step measure its own distances.
    if (request(f, eye, look, step) == 0) {
        store_u8(rdram, kStepSpeedsReady, 0);
        store_u8(rdram, kPathStep, static_cast<uint8_t>(n + 1));
    }
}

}  // namespace

void camera_framing_mode(CameraFrame& f, uint32_t mode) {
    switch (mode) {
    case 9: mode_side_framing(f); break;
    case 10: mode_high_framing(f); break;
    case 11: mode_turn_toward(f); break;
    case 12: {
        // These bits end the timed reset early, but the request below is still made once in this
        // frame.
        if ((f.state_bits & 0xA00) != 0) set_camera_mode(f, 1);
        if (reset_behind(f, kTimedReset, Move{.kind = 2, .eye_speed = 1.5f}) == 0) set_camera_mode(f, 1);
        break;
    }
    case 13:
        // Mode 12's eye speed: the quick reset changes only the distances, the
        // look-at speed, the kind and the option byte.
        if (reset_behind(f, kQuickReset, Move{.option = 2, .kind = 1, .eye_speed = 1.5f}) == 0) set_camera_mode(f, 0);
        break;
    case 14: mode_start_path(f); break;
    case 15: mode_play_path(f); break;
    default: break;
    }
}

}  // namespace game::field_control
