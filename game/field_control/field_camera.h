#pragma once
// The field camera's requests: one call of `camera_move_request` with the
// owner, option byte, kind, the eye and look-at with their speeds, field-of-view
// step 0.0, a target field of view and no roll; the camera slot's eye and
// look-at; and the frame of the controller that its modes share.
#include "game/field_control/field_records.h"
#include "game/shared/listed_objects.h"

namespace game::field_control {

// Option byte, kind, speeds and field of view of one request.
struct Move {
    uint32_t option = 0, kind = 1;
    float eye_speed = 10.0f, look_speed = 10.0f, fov = 35.0f;
};
inline uint32_t camera_move(uint8_t* rdram, vuderu_context* ctx, uint32_t owner, const Vec& eye, const Vec& look,
                            const Move& m) {
    // The source name and line words are diagnostics the request does not read.
    return listed::camera_request(rdram, ctx, 0, 0, owner, m.option, m.kind, m.eye_speed, eye, m.look_speed, look, m.fov);
}

// The camera slot (state record of the camera view part, game state +0xE8), or
// 0 after one report.
inline uint32_t camera_slot(uint8_t* rdram, const char* routine, uint32_t vram) {
    return part_record(rdram, load_u32(rdram, gs::at(gs::camera_view_part)), routine, vram);
}
inline Vec slot_eye(uint8_t* rdram, uint32_t slot) { return camera::load_vec(rdram, slot + camera::kEyeX); }
inline Vec slot_look(uint8_t* rdram, uint32_t slot) { return camera::load_vec(rdram, slot + camera::kLookX); }

// One frame of `field_camera_controller`: its object, the player position P and
// heading h, the camera's eye E and look-at L, the player-state halfword.
struct CameraFrame {
    uint8_t* rdram;
    vuderu_context* ctx;
    uint32_t object;
    Vec p;
    int32_t h;
    Vec eye, look;
    uint32_t state_bits;
};
void camera_follow_mode(CameraFrame& f, uint32_t mode);   // modes 1-8
void camera_framing_mode(CameraFrame& f, uint32_t mode);  // modes 9-15

// What the modes share: the mode byte, the request of a mode, the point at a
// distance in a direction, the one-eighth approach and a filtered segment test.
void set_camera_mode(CameraFrame& f, uint32_t mode);
uint32_t request(CameraFrame& f, const Vec& eye, const Vec& look, const Move& m = {});
Vec around(CameraFrame& f, double r, uint32_t angle, double y);
float approach(float c, double t);
Vec approach(const Vec& c, const Vec& t);
bool segment_hits(CameraFrame& f, const Vec& from, const Vec& to);  // `segment_hit_test_filter1`
uint32_t hit_type(uint8_t* rdram);
Vec resolved_point(uint8_t* rdram);
float sin_of(CameraFrame& f, uint32_t angle);
float cos_of(CameraFrame& f, uint32_t angle);

}  // namespace game::field_control
