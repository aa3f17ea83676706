// The camera mode manager: each frame it watches the camera move request and
// switches the camera object to the mode a request names, after preparing the
// request's slots (the target, the camera's present view as the start); a
// stopped camera object gets the current mode's camera again, starting from a
// default view behind the reference point. It also holds the debug switches.
#include <iterator>

#include "common/log.h"
#include "game/collision/camera.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/kernel.h"

namespace game {

namespace {
using gs::at;
using namespace camera;

constexpr uint32_t kCameraObject = 0x24C;  // word: the camera object the manager runs
constexpr uint32_t kModeTemplates[] = {0x80163750, 0x801637D4, 0x801638A0, 0x80163990, 0x80163A24,
                                       0x80163AD0, 0x80163B40, 0x80163BB0, 0x80163C2C};
constexpr uint32_t kPadHeld = 2, kPadPressed = 4;  // halfwords of a pad record
constexpr uint16_t kButtonR = 0x10;
// The buttons that toggle the debug switches, in switch order: R, C-up,
// C-down, C-left, C-right.
constexpr uint16_t kSwitchButtons[] = {0x10, 0x08, 0x04, 0x02, 0x01};
// Distances of the default view (doubles): the probe, x and z.
constexpr uint32_t kProbeDistance = 0x80185CB8, kDistanceX = 0x80185CC8, kDistanceZ = 0x80185CD0;
constexpr uint32_t kSecondPointOn = 0x3A6, kSecondX = 0x3A8, kSecondZ = 0x3B0;

struct View {
    float eye[3], look[3];
};

// Request slot n's fields.
uint32_t eye_at(uint32_t n, int i) { return at(gs::req_eye_x + 12 * i) + 4 * n; }
uint32_t look_at_field(uint32_t n, int i) { return at(gs::req_look_x + 12 * i) + 4 * n; }
uint32_t fov_at(uint32_t n) { return at(gs::req_fov) + 4 * n; }
uint32_t roll_at(uint32_t n) { return at(gs::req_roll) + 2 * n; }

void copy_word(uint8_t* rdram, uint32_t to, uint32_t from) { store_u32(rdram, to, load_u32(rdram, from)); }

float y_plus(float y, double add) { return static_cast<float>(static_cast<double>(y) + add); }

bool segment_hit(uint8_t* rdram, vuderu_context* ctx, const float (&from)[3], float x1, float y1, float z1) {
    ctx->f12.fl = from[0];
    ctx->f14.fl = from[1];
    return call_args(rdram, ctx, kSegmentHitTest, {arg0(ctx), arg1(ctx), bits(from[2]), bits(x1), bits(y1), bits(z1)}) != 0;
}

// The player's position, or false (reported) while the root part word is 0.
bool player_position(uint8_t* rdram, float (&p)[3]) {
    const uint32_t root = load_u32(rdram, at(gs::player_root_part));
    if (root == 0) {
        static cvlog::Limiter limiter(4);
        if (limiter.allow())
            cvlog::log(cvlog::Game, "%s: no player root part (game state +0xE0 is 0); "
                                    "the request's look-at is left as it is", GAME_REPORT_NAME(func_8010DD4C_100651C));
        return false;
    }
    const uint32_t state = load_u32(rdram, root + 0x2C);
    for (int i = 0; i < 3; ++i) p[i] = load_f32(rdram, state + 4 + 4 * i);
    return true;
}

// Slot 1 becomes a view behind the reference point, clear of collision.
void default_view(uint8_t* rdram, vuderu_context* ctx) {
    const float rx = load_f32(rdram, at(gs::entry_x)), ry = load_f32(rdram, at(gs::entry_y)),
                rz = load_f32(rdram, at(gs::entry_z));
    const float look[3] = {rx, y_plus(ry, 15.0), rz};
    for (int i = 0; i < 3; ++i) store_f32(rdram, look_at_field(1, i), look[i]);
    store_f32(rdram, fov_at(1), 35.0f);
    store_u16(rdram, roll_at(1), 0);
    const uint32_t angle = static_cast<uint32_t>(0x800 - load_s16(rdram, at(gs::entry_heading))) & 0x1FFF;
    const float c = cos_of(rdram, ctx, angle), s = sin_of(rdram, ctx, angle);
    float eye[3];
    bool hit;
    if (load_u8(rdram, at(kSecondPointOn)) != 0) {
        const float sx = load_f32(rdram, at(kSecondX)), sz = load_f32(rdram, at(kSecondZ));
        hit = segment_hit(rdram, ctx, look, sx, y_plus(ry, 17.0), sz);
        eye[0] = sx + 2.0f * c;
        eye[1] = y_plus(ry, 25.0);
        eye[2] = sz + 2.0f * s;
    } else {
        const double k1 = load_f64(rdram, kProbeDistance);
        hit = segment_hit(rdram, ctx, look, static_cast<float>(rx - k1 * c), y_plus(ry, 25.0),
                          static_cast<float>(rz - k1 * s));
        if (hit) store_u8(rdram, at(gs::camera_handover), 1);
        eye[0] = static_cast<float>(rx - load_f64(rdram, kDistanceX) * c);
        eye[1] = y_plus(ry, 25.0);
        eye[2] = static_cast<float>(rz - load_f64(rdram, kDistanceZ) * s);
    }
    if (hit)
        for (int i = 0; i < 3; ++i) eye[i] = load_f32(rdram, kQueryContact + 4 * i);
    for (int i = 0; i < 3; ++i) store_f32(rdram, eye_at(1, i), eye[i]);
}

// Slot 1 as the requested mode wants it.
void prepare_target(uint8_t* rdram, uint8_t mode) {
    float p[3];
    if (mode == 5) {
        if (player_position(rdram, p))
            for (int i = 0; i < 3; ++i) store_f32(rdram, look_at_field(1, i), p[i]);
    } else if (mode == 2) {
        if (load_u8(rdram, at(gs::camera_handover)) != 1 && player_position(rdram, p)) {
            store_f32(rdram, look_at_field(1, 0), p[0]);
            store_f32(rdram, look_at_field(1, 1), y_plus(p[1], 15.0));
            store_f32(rdram, look_at_field(1, 2), p[2]);
        }
    } else if (mode == 7) {
        for (int i = 0; i < 3; ++i) {
            copy_word(rdram, eye_at(2, i), eye_at(1, i));
            copy_word(rdram, look_at_field(2, i), look_at_field(1, i));
        }
        if (player_position(rdram, p))
            for (int i = 0; i < 3; ++i) {
                store_f32(rdram, eye_at(1, i), p[i] + load_f32(rdram, eye_at(2, i)));
                store_f32(rdram, look_at_field(1, i), p[i] + load_f32(rdram, look_at_field(2, i)));
            }
    }
}

// Slot 0 takes the camera's present view.
void present_view(uint8_t* rdram, vuderu_context* ctx) {
    if (load_u32(rdram, at(gs::camera_view_part)) == 0) {
        static cvlog::Limiter limiter(4);
        if (limiter.allow())
            cvlog::log(cvlog::Game, "%s: no camera view part (game state +0xE8 is 0); "
                                    "the start view is left as it is", GAME_REPORT_NAME(func_8010DD4C_100651C));
        return;
    }
    const uint32_t c = slot(rdram, GAME_REPORT_NAME(func_8010DD4C_100651C));
    for (int i = 0; i < 3; ++i) {
        copy_word(rdram, eye_at(0, i), c + kEyeX + 4 * i);
        copy_word(rdram, look_at_field(0, i), c + kLookX + 4 * i);
    }
    copy_word(rdram, fov_at(0), c + kFov);
    call(rdram, ctx, vram::func_8011A0F0_10128C0, roll_at(0));
}

void slot0_from_slot1(uint8_t* rdram) {
    for (int i = 0; i < 3; ++i) {
        copy_word(rdram, eye_at(0, i), eye_at(1, i));
        copy_word(rdram, look_at_field(0, i), look_at_field(1, i));
    }
    copy_word(rdram, fov_at(0), fov_at(1));
    store_u16(rdram, roll_at(0), load_u16(rdram, roll_at(1)));
}
}  // namespace

// a0 the manager (not read), once a frame. With R held on the player's pad, R
// and the C buttons newly pressed on the pad copy toggle the debug switches.
void func_8010DD4C_100651C(uint8_t* rdram, vuderu_context* ctx) {
    if ((load_u16(rdram, at(gs::player_pad + kPadHeld)) & kButtonR) != 0) {
        const uint16_t pressed = load_u16(rdram, at(gs::pad_copy + kPadPressed));
        for (size_t i = 0; i < std::size(kSwitchButtons); ++i) {
            const uint32_t word = kDebugSwitches[i];
            if ((pressed & kSwitchButtons[i]) != 0) store_u8(rdram, word, load_u8(rdram, word) ^ 1);
        }
    }
    const bool pending = load_u8(rdram, at(gs::req_accepted)) != 0;
    if (pending) store_u8(rdram, kKindNow, load_u8(rdram, at(gs::req_kind)));
    const uint32_t object = load_u32(rdram, at(kCameraObject));
    if (object == 0) {
        // The set-up could not make the camera object: nothing to switch.
        static cvlog::Limiter limiter(1);
        if (limiter.allow())
            cvlog::log(cvlog::Game, "%s: no camera object (game state +0x24C is 0)", GAME_REPORT_NAME(func_8010DD4C_100651C));
        return;
    }
    bool switch_now = true;
    if (load_u32(rdram, object + 0x1C) != 0) {
        if (!pending || load_s8(rdram, kKindNow) == load_s8(rdram, kKindPrevious)) return;
        prepare_target(rdram, load_u8(rdram, at(gs::req_kind)));
        if (load_u8(rdram, at(gs::req_mode)) != 1) {
            present_view(rdram, ctx);
            switch_now = false;
        }
    } else if (load_u8(rdram, at(gs::camera_start)) == 0) {
        default_view(rdram, ctx);
    }
    if (switch_now) slot0_from_slot1(rdram);
    const int8_t mode = load_s8(rdram, kKindNow);
    store_u8(rdram, at(gs::camera_preset), static_cast<uint8_t>(mode));
    if (static_cast<uint32_t>(mode + 1) < 10) {
        if (mode < 0) {
            store_u32(rdram, object + 0x1C, vram::object_idle_routine);
            store_u8(rdram, at(gs::req_accepted), 0);
        } else {
            // The word is not rewritten: the new camera object takes the freed record.
            call(rdram, ctx, vram::object_replace, object, kModeTemplates[mode]);
        }
    }
    store_u8(rdram, kKindBefore, load_u8(rdram, kKindPrevious));
    store_u8(rdram, kKindPrevious, static_cast<uint8_t>(mode));
}

}  // namespace game
