// The two developer cameras flown with the pad record copy at game state +0x7C:
// the free camera (speed steps on A and B, yaw and pitch on the C buttons, the
// stick over the ground, height on L and R, the D-pad's sub-modes for the field
// of view, the roll and the look-at marker, and a collision stop), and the
// camera editor (a cursor over a grid of the eye, look-at, field of view and
// marker, A and B changing the chosen value by 1, or 10 while R is held). Both
// print their values with the label service and share one measure form.
#include <span>
#include <vector>

#include "game/collision/camera.h"
#include "game/collision/camera_probes.h"
#include "game/collision/camera_controllers.h"
#include "game/collision/player_camera.h"
#include "game/records/kernel_records.h"
#include "game/vram/core.h"
#include "game/support/mips_math.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"

namespace game {

namespace {
using namespace camera;

// Pad record copy (game state +0x7C): held, newly pressed, held stick directions, newly entered ones.
constexpr uint32_t kHeld = gs::at(gs::pad_copy + 2), kPressed = gs::at(gs::pad_copy + 4);
constexpr uint32_t kStickHeld = gs::at(gs::pad_copy + 0xA), kStickNew = gs::at(gs::pad_copy + 0xC);
constexpr uint16_t kA = 0x8000, kB = 0x4000, kUp = 0x0800, kDown = 0x0400, kLeft = 0x0200, kRight = 0x0100;
constexpr uint16_t kL = 0x0020, kR = 0x0010, kCUp = 0x0008, kCDown = 0x0004, kCLeft = 0x0002, kCRight = 0x0001;
constexpr uint32_t kGathered = kernel::kGatheredParts;

// --- The free camera's globals ---
constexpr uint32_t kYaw = 0x801637C0, kPitch = 0x801637C4, kRoll = 0x801637C8;  // s16
constexpr uint32_t kFlat = 0x801637CC, kReach = 0x801637D0;                    // f32
constexpr uint32_t kSpeeds = 0x80163840, kSpeedStep = 0x8016385C, kStop = 0x80163860, kSubMode = 0x80163864;
constexpr uint32_t kFovMax = 0x80186158;  // f32
constexpr uint32_t kFovFormat = 0x80186008, kRollFormat = 0x80186010, kMarkerFormat = 0x80186024;
constexpr uint32_t kShown = 0x8018602C, kHidden = 0x80186030, kPlayerFormat = 0x80186034;

// --- The camera editor's globals ---
constexpr uint32_t kEdYaw = 0x80163A10, kEdPitch = 0x80163A14, kEdRoll = 0x80163A18, kEdFlat = 0x80163A1C;
constexpr uint32_t kColumn = 0x80163AB8, kRow = 0x80163ABC, kRemembered = 0x80163AC0, kCounter = 0x80163AC4;
constexpr uint32_t kTitleFormat = 0x8018828C, kClearFormats = 0x801882AC, kCursorFormat = 0x801882D0;
constexpr uint32_t kEdMarkerFormat = 0x801882FC, kEdShown = 0x80188304, kEdHidden = 0x80188308;
constexpr uint32_t kMarkerEntry = 9, kFovEntry = 6;

// The editor's value labels: slot, x, y, format, the slot field shown.
struct ValueLabel {
    uint32_t slot, x, y, format, field;
};
constexpr ValueLabel kValueLabels[] = {{2, 20, 30, 0x801882D4, kEyeX},   {3, 102, 30, 0x801882DC, kEyeY},
                                       {4, 152, 30, 0x801882E0, kEyeZ},  {5, 20, 40, 0x801882E4, kLookX},
                                       {6, 102, 40, 0x801882EC, kLookY}, {7, 152, 40, 0x801882F0, kLookZ},
                                       {8, 20, 50, 0x801882F4, kFov}};


void label(uint8_t* rdram, vuderu_context* ctx, uint32_t slot, uint32_t x, uint32_t y, uint32_t format,
           std::initializer_list<uint32_t> words = {}) {
    std::vector<uint32_t> args{slot, x, y, format};
    args.insert(args.end(), words.begin(), words.end());
    call_args(rdram, ctx, vram::label_print, std::span<const uint32_t>(args.data(), args.size()));
}
uint32_t whole(float v) { return static_cast<uint32_t>(mips::trunc_w(v)); }

// Marker 1 of the gathered parts: its visible byte and its compact position record.
uint32_t marker(uint8_t* rdram) { return load_u32(rdram, kGathered + 4); }
bool marker_shown(uint8_t* rdram) { return load_u8(rdram, marker(rdram) + 0x22) != 0; }
void marker_to_look(uint8_t* rdram, uint32_t c) {
    const uint32_t record = load_u32(rdram, marker(rdram) + 0x30);
    for (uint32_t i = 0; i < 3; ++i) store_u32(rdram, record + 4 + 4 * i, load_u32(rdram, c + kLookX + 4 * i));
}

// A signed 13-bit angle from angle_atan2: bit 12 set gives all higher bits set.
uint32_t signed13(uint32_t a) {
    return (a & 0x1000) != 0 ? (a | ~0x1FFFu) : (a & 0x1FFF);
}

// Yaw, pitch and horizontal distance of the view (and its length when `reach` is nonzero).
void measure(uint8_t* rdram, vuderu_context* ctx, uint32_t yaw, uint32_t pitch, uint32_t flat, uint32_t reach,
             const char* routine) {
    const uint32_t c = slot(rdram, routine);
    const Vec e = load_vec(rdram, c + kEyeX), l = load_vec(rdram, c + kLookX);
    const float dx = l[0] - e[0], dy = l[1] - e[1], dz = l[2] - e[2];
    const float h = sqrt_of(rdram, ctx, dx * dx + dz * dz);
    store_u16(rdram, yaw, static_cast<uint16_t>(atan2_of(rdram, ctx, dz, dx) & 0x1FFF));
    store_u16(rdram, pitch, static_cast<uint16_t>(signed13(atan2_of(rdram, ctx, dy, h))));
    store_f32(rdram, flat, h);
    if (reach != 0) store_f32(rdram, reach, sqrt_of(rdram, ctx, dx * dx + dy * dy + dz * dz));
}

void set_view_yaw(uint8_t* rdram, vuderu_context* ctx, uint32_t c) {
    const Vec e = load_vec(rdram, c + kEyeX), l = load_vec(rdram, c + kLookX);
    store_u16(rdram, gs::at(gs::view_yaw), static_cast<uint16_t>(atan2_of(rdram, ctx, l[2] - e[2], l[0] - e[0])));
}

void up_from_angles(uint8_t* rdram, vuderu_context* ctx, uint32_t c, uint32_t yaw, uint32_t pitch, uint32_t roll) {
    call_args(rdram, ctx, vram::func_8011A148_1012918,
              {static_cast<uint32_t>(load_s16(rdram, yaw)), static_cast<uint32_t>(load_s16(rdram, pitch)),
               static_cast<uint32_t>(load_s16(rdram, roll)), c + kUpX, c + kUpY, c + kUpZ});
}

// Free camera steps 3 to 5: the speed step and the C-button turns.
float speed_and_turns(uint8_t* rdram, uint16_t held, uint16_t pressed) {
    uint8_t step = load_u8(rdram, kSpeedStep);
    if ((pressed & kA) != 0 && step < 6) ++step;
    if ((pressed & kB) != 0 && step >= 1) --step;
    const float speed = load_f32(rdram, kSpeeds + 4 * step);
    store_u8(rdram, kSpeedStep, step);
    const float turn = 16.0f * speed;
    int16_t yaw = load_s16(rdram, kYaw);
    if ((held & kCLeft) != 0) yaw = static_cast<int16_t>(mips::trunc_w(static_cast<float>(yaw) - turn));
    if ((held & kCRight) != 0) yaw = static_cast<int16_t>(mips::trunc_w(static_cast<float>(yaw) + turn));
    if (static_cast<uint16_t>(yaw) > 8191) yaw = static_cast<int16_t>(yaw & 0x1FFF);
    store_u16(rdram, kYaw, static_cast<uint16_t>(yaw));
    int16_t pitch = load_s16(rdram, kPitch);
    const float limit = 2048.0f - turn;
    if ((held & kCUp) != 0 && static_cast<float>(pitch) < limit)
        pitch = static_cast<int16_t>(mips::trunc_w(static_cast<float>(pitch) + turn));
    if ((held & kCDown) != 0 && static_cast<float>(pitch) > -limit)
        pitch = static_cast<int16_t>(mips::trunc_w(static_cast<float>(pitch) - turn));
    store_u16(rdram, kPitch, static_cast<uint16_t>(pitch));
    return speed;
}

// Free camera step 10: the sub-mode's action and label.
void sub_mode(uint8_t* rdram, vuderu_context* ctx, uint32_t c, uint16_t held, float speed) {
    const bool left = (held & kLeft) != 0, right = (held & kRight) != 0;
    switch (load_u8(rdram, kSubMode)) {
        case 1: {
            float fov = load_f32(rdram, c + kFov);
            if (left && fov < load_f32(rdram, kFovMax)) fov += 1.0f;
            if (right && fov > 1.0f) fov -= 1.0f;
            store_f32(rdram, c + kFov, fov);
            label(rdram, ctx, 7, 20, 100, kFovFormat, {whole(fov)});
            return;
        }
        case 2: {
            int16_t roll = load_s16(rdram, kRoll);
            if (left) roll = static_cast<int16_t>(mips::trunc_w(static_cast<float>(roll) - 16.0f * speed));
            if (right) roll = static_cast<int16_t>(mips::trunc_w(static_cast<float>(roll) + 16.0f * speed));
            if (roll < 0 || roll > 8191) roll = static_cast<int16_t>(roll & 0x1FFF);
            store_u16(rdram, kRoll, static_cast<uint16_t>(roll));
            label(rdram, ctx, 7, 20, 100, kRollFormat,
                  {whole(1000.0f * load_f32(rdram, c + kUpX)), whole(1000.0f * load_f32(rdram, c + kUpY)),
                   whole(1000.0f * load_f32(rdram, c + kUpZ)), static_cast<uint32_t>(roll)});
            return;
        }
        case 3:
            if (left) store_u8(rdram, marker(rdram) + 0x22, 0);
            if (right) store_u8(rdram, marker(rdram) + 0x22, 1);
            label(rdram, ctx, 7, 20, 100, kMarkerFormat, {marker_shown(rdram) ? kShown : kHidden});
            return;
        default:
            return;
    }
}

// Free camera step 12: the horizontal angle between the view and the player.
void player_angle_label(uint8_t* rdram, vuderu_context* ctx, const Vec& e, const Vec& l) {
    const uint32_t root = load_u32(rdram, gs::at(gs::player_root_part));
    if (root == 0) return;  // no player: no angle to show
    const Vec p = load_vec(rdram, load_u32(rdram, root + 0x2C) + 4);
    const float ax = p[0] - e[0], az = p[2] - e[2], bx = l[0] - e[0], bz = l[2] - e[2];
    const float na = sqrt_of(rdram, ctx, ax * ax + az * az), nb = sqrt_of(rdram, ctx, bx * bx + bz * bz);
    ctx->f12.fl = (ax * bx + az * bz) / (na * nb);
    const uint32_t angle = call(rdram, ctx, vram::angle_acos);
    label(rdram, ctx, 8, 20, 110, kPlayerFormat, {static_cast<uint32_t>(static_cast<int16_t>(angle))});
}
}  // namespace

// The free camera's yaw, pitch and distances from the camera's eye and look-at.
void free_camera_measure(uint8_t* rdram, vuderu_context* ctx) {
    measure(rdram, ctx, kYaw, kPitch, kFlat, kReach, GAME_REPORT_NAME(free_camera_measure));
}

// a0 the camera object, a1 the gathered parts; once a frame.
void free_camera_step(uint8_t* rdram, vuderu_context* ctx) {
    if (!request_check(rdram, ctx, arg0(ctx), vram::free_camera_step, vram::free_camera_blend, vram::free_camera_measure,
                       vram::camera_apply_slot))
        return;
    const uint32_t c = slot(rdram, GAME_REPORT_NAME(free_camera_step));
    const Vec before = load_vec(rdram, c + kEyeX);
    const uint16_t held = load_u16(rdram, kHeld), pressed = load_u16(rdram, kPressed);
    const float speed = speed_and_turns(rdram, held, pressed);
    const int16_t yaw = load_s16(rdram, kYaw), pitch = load_s16(rdram, kPitch);
    Vec e = before;
    const uint16_t stick = load_u16(rdram, kStickHeld);
    const std::pair<uint16_t, int32_t> moves[] = {{kUp, 0}, {kDown, 4096}, {kLeft, -2048}, {kRight, 2048}};
    for (const auto& [bit, turn] : moves) {
        if ((stick & bit) == 0) continue;
        const uint32_t angle = static_cast<uint32_t>(static_cast<int16_t>(yaw + turn));
        e[0] += speed * cos_of(rdram, ctx, angle);
        e[2] += speed * sin_of(rdram, ctx, angle);
    }
    if ((held & kL) != 0) e[1] = static_cast<float>(static_cast<double>(e[1]) + speed);
    if ((held & kR) != 0) e[1] = static_cast<float>(static_cast<double>(e[1]) - speed);
    const float r = load_f32(rdram, kReach);
    const float cp = cos_of(rdram, ctx, static_cast<uint32_t>(pitch));
    const Vec l{e[0] + cp * r * cos_of(rdram, ctx, static_cast<uint32_t>(yaw)),
                e[1] + r * sin_of(rdram, ctx, static_cast<uint32_t>(pitch)),
                e[2] + cp * r * sin_of(rdram, ctx, static_cast<uint32_t>(yaw))};
    store_vec(rdram, c + kEyeX, e);
    store_vec(rdram, c + kLookX, l);
    if ((pressed & kDown) != 0) {
        const uint8_t m = load_u8(rdram, kSubMode);
        store_u8(rdram, kSubMode, m < 3 ? m + 1 : 1);
    }
    sub_mode(rdram, ctx, c, held, speed);
    up_from_angles(rdram, ctx, c, kYaw, kPitch, kRoll);
    marker_to_look(rdram, c);
    player_angle_label(rdram, ctx, e, l);
    if ((pressed & kUp) != 0) store_u8(rdram, kStop, load_u8(rdram, kStop) == 0 ? 1 : 0);
    if (load_u8(rdram, kStop) != 0) {
        if (segment_query(rdram, ctx, kSegmentHitTest, before, e) == 1)
            store_vec(rdram, c + kEyeX, load_vec(rdram, gs::at(gs::query_resolved)));
    }
    set_view_yaw(rdram, ctx, c);
}

// The editor's yaw, pitch and horizontal distance of the view.
void camera_editor_measure(uint8_t* rdram, vuderu_context* ctx) {
    measure(rdram, ctx, kEdYaw, kEdPitch, kEdFlat, 0, GAME_REPORT_NAME(camera_editor_measure));
}

// a0 the camera object, a1 the gathered parts; once a frame.
void camera_editor_step(uint8_t* rdram, vuderu_context* ctx) {
    if (!request_check(rdram, ctx, arg0(ctx), vram::camera_editor_step, vram::func_80114980_100D150,
                       vram::camera_editor_measure, vram::camera_set_from_slot))
        return;
    call(rdram, ctx, vram::func_8011A0F0_10128C0, kEdRoll);
    label(rdram, ctx, 0, 20, 20, kTitleFormat);
    for (uint32_t s = 1; s <= 9; ++s) label(rdram, ctx, s, 20, 30, kClearFormats + 4 * (s - 1));
    // The cursor.
    const uint16_t held = load_u16(rdram, kHeld), pressed = load_u16(rdram, kPressed);
    const uint16_t moves = pressed | load_u16(rdram, kStickNew);
    uint8_t row = load_u8(rdram, kRow), column = load_u8(rdram, kColumn);
    if ((moves & kUp) != 0) row = row == 0 ? 3 : row - 1;
    if ((moves & kDown) != 0) row = row == 3 ? 0 : row + 1;
    if ((moves & kLeft) != 0) {
        column = column == 0 ? 2 : column - 1;
        if (row <= 1) store_u8(rdram, kRemembered, column);
    }
    if ((moves & kRight) != 0) {
        column = column == 2 ? 0 : column + 1;
        if (row <= 1) store_u8(rdram, kRemembered, column);
    }
    column = row >= 2 ? 0 : load_u8(rdram, kRemembered);
    store_u8(rdram, kRow, row);
    store_u8(rdram, kColumn, column);
    label(rdram, ctx, 1, 45 + 50u * column, 30 + 10u * row, kCursorFormat);
    if ((held & kL) != 0) store_u32(rdram, kCounter, load_u32(rdram, kCounter) - 1);
    if ((held & kR) != 0) store_u32(rdram, kCounter, load_u32(rdram, kCounter) + 1);
    // The values.
    const uint32_t c = slot(rdram, GAME_REPORT_NAME(camera_editor_step));
    for (const ValueLabel& v : kValueLabels) label(rdram, ctx, v.slot, v.x, v.y, v.format, {whole(load_f32(rdram, c + v.field))});
    label(rdram, ctx, 9, 20, 60, kEdMarkerFormat, {marker_shown(rdram) ? kEdShown : kEdHidden});
    const float step = (held & kR) != 0 ? 10.0f : 1.0f;
    const uint32_t entry = row * 3u + column;
    const std::pair<uint16_t, float> changes[] = {{kA, step}, {kB, -step}};
    for (const auto& [button, by] : changes) {
        if ((pressed & button) == 0) continue;
        if (entry < kFovEntry) {
            const uint32_t at = c + kEyeX + 4 * entry;
            store_f32(rdram, at, load_f32(rdram, at) + by);
        } else if (entry == kFovEntry) {
            const float fov = load_f32(rdram, c + kFov);
            if (by > 0 ? fov + by < 360.0f : fov > step) store_f32(rdram, c + kFov, fov + by);
        } else if (entry == kMarkerEntry) {
            store_u8(rdram, marker(rdram) + 0x22, by > 0 ? 1 : 0);
        }
    }
    marker_to_look(rdram, c);
    set_view_yaw(rdram, ctx, c);
    call(rdram, ctx, vram::get_camera_angles, kEdYaw, kEdPitch);
    up_from_angles(rdram, ctx, c, kEdYaw, kEdPitch, kEdRoll);
}

}  // namespace game
