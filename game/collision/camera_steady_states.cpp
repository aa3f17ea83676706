// The tracking, side and offset cameras' main states, one form: the request
// check every camera state shares, the camera's own placement (the look-at on
// the player; the side view from the plane x = 125 that turns only past 384
// units; eye and look-at at the request's offsets from the player, with area
// 37's pull onto x = 40), the view heading from the player's last position, and
// the up vector rebuilt from the view angles with the roll kept.
#include <cmath>

#include "common/log.h"
#include "game/collision/camera.h"
#include "game/collision/camera_probes.h"
#include "game/collision/camera_controllers.h"
#include "game/collision/collision_forms.h"
#include "game/collision/player_camera.h"
#include "game/records/game_state.h"
#include "game/support/routine.h"

namespace game {

namespace {
using namespace camera;

constexpr uint32_t kSecondObject = 0x1048;  // word: the side camera's second figure
constexpr uint16_t kPullArea = 37;
constexpr uint32_t kPullStep = 0x80188A08;  // f64
constexpr double kPullLine = 40.0;
constexpr int32_t kSideTurn = 384;


void report(uint32_t at, const char* what) {
    static cvlog::Limiter limiter(8);
    if (limiter.allow()) cvlog::log(cvlog::Game, "camera state 0x%08X: %s", at, what);
}

// The position record of an object's first part, or 0 (reported) while a word on the way is 0.
uint32_t part_record(uint8_t* rdram, uint32_t part) { return part != 0 ? load_u32(rdram, part + 0x2C) : 0; }

void place_side(uint8_t* rdram, vuderu_context* ctx, uint32_t at, uint32_t c, const Vec& p) {
    Vec t = p;
    if (const uint32_t second = load_u32(rdram, gs::at(kSecondObject)); second != 0) {
        const uint32_t record = part_record(rdram, load_u32(rdram, second + 0x24));
        if (record != 0)
            t = load_vec(rdram, record + 4);
        else
            report(at, "the second figure (game state +0x1048) has no first part; the player stands in");
    }
    const Vec eye{125.0f, static_cast<float>(p[1] + 3.0), static_cast<float>(p[2] < t[2] ? p[2] - 30.0 : p[2] + 30.0)};
    Vec look{static_cast<float>(static_cast<double>(t[0] + p[0]) * 0.5), static_cast<float>(p[1] + 17.0),
             static_cast<float>(static_cast<double>(t[2] + p[2]) * 0.5)};
    const int32_t a = static_cast<int32_t>(atan2_of(rdram, ctx, p[2] - eye[2], p[0] - eye[0]));
    const int32_t b = static_cast<int32_t>(atan2_of(rdram, ctx, look[2] - eye[2], look[0] - eye[0]));
    const int32_t d = wrap13(a - b);
    if (d > kSideTurn || d < -kSideTurn) {
        const float dx = eye[0] - look[0], dz = eye[2] - look[2];
        const float r = sqrt_of(rdram, ctx, dx * dx + dz * dz);
        const uint32_t turn = static_cast<uint32_t>(d < 0 ? a + kSideTurn : a - kSideTurn);
        look[0] = eye[0] + r * cos_of(rdram, ctx, turn);
        look[2] = eye[2] + r * sin_of(rdram, ctx, turn);
    }
    store_vec(rdram, c + kEyeX, eye);
    store_vec(rdram, c + kLookX, look);
}

// Area 37 pulls the player onto the line x = 40 by the step L (or onto it, within L).
void pull_onto_line(uint8_t* rdram, uint32_t record) {
    const double x = load_f32(rdram, record + 4);
    const double step = load_f64(rdram, kPullStep);
    double to = kPullLine;
    if (std::abs(x - kPullLine) > step) to = x > kPullLine ? x - step : x + step;
    store_f32(rdram, record + 4, static_cast<float>(to));
}

void place_offset(uint8_t* rdram, uint32_t c, uint32_t record) {
    if (load_u16(rdram, gs::at(gs::area_number)) == kPullArea) pull_onto_line(rdram, record);
    const Vec p = load_vec(rdram, record + 4);
    for (uint32_t i = 0; i < 3; ++i) {
        const float at = p[i];
        store_f32(rdram, c + kEyeX + 4 * i, at + load_f32(rdram, gs::at(gs::req_eye_x + 12 * i) + 8));
        store_f32(rdram, c + kLookX + 4 * i, at + load_f32(rdram, gs::at(gs::req_look_x + 12 * i) + 8));
    }
}
}  // namespace

void steady_camera_step(uint8_t* rdram, vuderu_context* ctx, Site at, uint32_t blend, uint32_t previous,
                        SteadyPlacement placement) {
    if (!request_check(rdram, ctx, arg0(ctx), at.vram, blend, 0, vram::camera_apply_slot)) return;
    StackFrame frame(ctx, 8);  // roll, yaw, pitch (s16)
    call(rdram, ctx, vram::func_8011A0F0_10128C0, frame.addr(0));
    const uint32_t record = part_record(rdram, load_u32(rdram, gs::at(gs::player_root_part)));
    if (record == 0) return report(at.vram, "no player root part (game state +0xE0); the camera waits");
    const uint32_t c = slot(rdram, "steady camera state");
    switch (placement) {
        case SteadyPlacement::tracking:
            for (uint32_t i = 0; i < 3; ++i) store_u32(rdram, c + kLookX + 4 * i, load_u32(rdram, record + 4 + 4 * i));
            break;
        case SteadyPlacement::side:
            place_side(rdram, ctx, at.vram, c, load_vec(rdram, record + 4));
            break;
        case SteadyPlacement::offset:
            place_offset(rdram, c, record);
            break;
    }
    ctx->f12.fl = load_f32(rdram, previous);
    ctx->f14.fl = load_f32(rdram, previous + 8);
    call(rdram, ctx, vram::view_heading_update);
    for (uint32_t i = 0; i < 3; ++i) store_u32(rdram, previous + 4 * i, load_u32(rdram, record + 4 + 4 * i));
    call(rdram, ctx, vram::get_camera_angles, frame.addr(2), frame.addr(4));
    call_args(rdram, ctx, vram::func_8011A148_1012918,
              {static_cast<uint32_t>(load_s16(rdram, frame.addr(2))), static_cast<uint32_t>(load_s16(rdram, frame.addr(4))),
               static_cast<uint32_t>(load_s16(rdram, frame.addr(0))), c + kUpX, c + kUpY, c + kUpZ});
}

}  // namespace game
