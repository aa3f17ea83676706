// The three look modes' states (head, fixed and aim look): an entry state that
// blends the player's model into its look animation, and a look state that
// each frame computes an eye and a look-at from the stick's look angles and
// hands them to the camera with a mode-1 move request, until the button is
// released.
#include <cmath>

#include "game/collision/camera_probes.h"
#include "game/collision/look_modes.h"
#include "game/records/kernel_records.h"
#include "game/sdk_math/float_sqrt.h"
#include "game/support/report_name.h"
#include "game/vram/kernel.h"

namespace game {

namespace {
using namespace camera;
using namespace look;

constexpr uint32_t kEndState = 0x80379970;    // code file 56: bit 0x1000 ends the look there
constexpr uint32_t kFieldState = 0x801E5010;  // code file 10: the player's field routine
constexpr uint32_t kHideBelow = 0x80189B48;   // double K6
constexpr uint16_t kHeadButton = 0x0004, kFixedButton = 0x0001, kAimButton = 0x0002;
// The move requests' call-site lines (their text is not read by the request).
constexpr uint32_t kHeadLine = 523, kFixedEndLine = 565, kFixedReleaseLine = 580, kFixedLine = 621, kAimLine = 784;
constexpr uint32_t kSite = 0;

struct Look {
    uint8_t* rdram;
    vuderu_context* ctx;
    uint32_t object, parts, slot;

    int32_t yaw() { return load_s16(rdram, kPose + kLookYaw); }
    int32_t pitch() { return load_s16(rdram, kPose + kLookPitch); }
    Vec eye() { return load_vec(rdram, slot + kEyeX); }
    Vec look() { return load_vec(rdram, slot + kLookX); }
    Vec direction() {
        const float cp = cos_of(rdram, ctx, pitch());
        return {cp * cos_of(rdram, ctx, yaw()), sin_of(rdram, ctx, pitch()), cp * sin_of(rdram, ctx, yaw())};
    }
    static Vec along(const Vec& p, float n, const Vec& d) { return {p[0] + n * d[0], p[1] + n * d[1], p[2] + n * d[2]}; }

    void stop() {
        for (uint32_t i = 0; i < 3; ++i) store_f32(rdram, object + 0x40 + 4 * i, 0.0f);
    }
    // The visible byte of the player object's first part.
    void show(uint8_t visible) {
        const uint32_t part = load_u32(rdram, object + 0x24);
        if (part != 0) store_u8(rdram, part + 0x22, visible);
    }
    // The mode-1 request of a look (kind 0) or of a fixed look's end (kind 2).
    uint32_t request(uint32_t line, uint32_t kind, float speed, const Vec& e, const Vec& l) {
        return call_args(rdram, ctx, vram::camera_move_request,
                         {kSite, line, object, kind, 1, bits(speed), bits(e[0]), bits(e[1]), bits(e[2]), bits(speed),
                          bits(l[0]), bits(l[1]), bits(l[2]), bits(0.0f), load_u32(rdram, slot + kFov), 0xFFFFFFFF,
                          0xFFFFFFFF});
    }
    // The exit test: true when the look has ended (`end` run, the next state set).
    template <typename End>
    bool exits(uint16_t button, End end) {
        uint32_t next;
        if (load_u16(rdram, gs::at(gs::player_state_bits)) & kEndBit) {
            next = kEndState;
        } else if (!(load_u16(rdram, gs::at(gs::player_pad + 2)) & button) ||
                   load_u16(rdram, gs::at(gs::field_mode)) != 0 || !(load_u32(rdram, object + 0x30) & 0x4)) {
            next = kFieldState;
        } else {
            return false;
        }
        end(next);
        call(rdram, ctx, vram::object_set_state, object, next);
        return true;
    }
    void animate_and_steer() {
        call(rdram, ctx, vram::look_pose_animate, object, parts);
        call(rdram, ctx, vram::look_stick_angles, kPose + kLookYaw, kPose + kLookPitch);
    }
    // A probe of n along d from p: p moved by the contact minus the probe's end on a hit.
    Vec probe(const Vec& p, float n, const Vec& d) {
        const Vec end = along(p, n, d);
        if (segment_query(rdram, ctx, vram::segment_hit_test_filter1, p, end) == 0) return p;
        return add(p, sub(query_contact(rdram), end));
    }
    void probe_label(const Vec& e, const Vec& l) {
        ctx->f12.fl = e[0];
        ctx->f14.fl = e[1];
        call_args(rdram, ctx, vram::camera_probe_label, {arg0(ctx), arg1(ctx), bits(e[2]), bits(l[0]), bits(l[1]), bits(l[2])});
    }
    // The head camera points of the look angles (yaw, pitch).
    std::pair<Vec, Vec> head_points(int32_t y, int32_t p) {
        StackFrame frame(ctx, 24);
        call_args(rdram, ctx, vram::head_camera_points,
                  {static_cast<uint32_t>(y), static_cast<uint32_t>(p), frame.addr(0), frame.addr(4), frame.addr(8),
                   frame.addr(12), frame.addr(16), frame.addr(20)});
        return {load_vec(rdram, frame.addr(0)), load_vec(rdram, frame.addr(12))};
    }
    // The camera's up vector with the roll saved with the pose.
    void keep_saved_roll() {
        StackFrame frame(ctx, 8);
        call(rdram, ctx, vram::get_camera_angles, frame.addr(0), frame.addr(2));
        call_args(rdram, ctx, vram::func_8011A148_1012918,
                  {static_cast<uint32_t>(load_s16(rdram, frame.addr(0))), static_cast<uint32_t>(load_s16(rdram, frame.addr(2))),
                   static_cast<uint32_t>(load_s16(rdram, kPose + kRoll)), slot + kUpX, slot + kUpY, slot + kUpZ});
    }
    uint32_t player_state(const char* routine) {
        const uint32_t root = load_u32(rdram, gs::at(gs::player_root_part));
        if (root == 0) missing_player(routine);
        return root == 0 ? 0 : load_u32(rdram, root + 0x2C);
    }
};

Look look_of(uint8_t* rdram, vuderu_context* ctx, const char* routine) {
    return {rdram, ctx, arg0(ctx), arg1(ctx), slot(rdram, routine)};
}

// (2048 - heading) & 0x1FFF: the heading's (sin, cos) as the camera's (cos, sin).
int32_t yaw_of_heading(int32_t heading) { return (2048 - heading) & 0x1FFF; }

void set_look_angles(uint8_t* rdram, int32_t yaw, int32_t pitch) {
    store_u16(rdram, kPose + kLookYaw, static_cast<uint16_t>(yaw));
    store_u16(rdram, kPose + kLookPitch, static_cast<uint16_t>(pitch));
}

// An entry that waits for the look blend, saves the pose and goes on.
void enter_after_blend(uint8_t* rdram, vuderu_context* ctx, uint32_t next) {
    const uint32_t object = arg0(ctx);
    if (call(rdram, ctx, vram::look_pose_blend, object, arg1(ctx)) != 0) return;
    call(rdram, ctx, vram::camera_pose_save);
    call(rdram, ctx, vram::object_set_state, object, next);
}
}  // namespace

// a0 the player object, a1 the part table: the camera eases toward the head.
void head_look_enter(uint8_t* rdram, vuderu_context* ctx) {
    Look w = look_of(rdram, ctx, GAME_REPORT_NAME(head_look_enter));
    const uint32_t st = w.player_state(GAME_REPORT_NAME(head_look_enter));
    if (st == 0) return;
    set_look_angles(rdram, yaw_of_heading(load_s16(rdram, st + 0x12)), 0);
    const auto [e, l] = w.head_points(w.yaw(), w.pitch());
    const Vec c = w.eye(), m = w.look();
    Vec eye, look;
    for (int i = 0; i < 3; ++i) {
        eye[i] = static_cast<float>(c[i] + (static_cast<double>(e[i]) - c[i]) * 0.25);
        look[i] = static_cast<float>(m[i] + (static_cast<double>(l[i]) - m[i]) * 0.25);
    }
    w.request(kHeadLine, 0, 10.0f, eye, look);
    if (call(rdram, ctx, vram::look_pose_blend, w.object, w.parts) != 0) return;
    set_look_angles(rdram, yaw_of_heading(load_s16(rdram, st + 0x12)), 0);
    store_u16(rdram, kPose + kSavedPitch, 0);
    store_f32(rdram, kPose + kHeadDivisor, 8.0f);
    call(rdram, ctx, vram::object_set_state, w.object, vram::head_look_state);
}

// a0 the player object, a1 the part table: the view from the player's head.
void head_look_state(uint8_t* rdram, vuderu_context* ctx) {
    Look w = look_of(rdram, ctx, GAME_REPORT_NAME(head_look_state));
    w.stop();
    w.show(0);
    if (w.exits(kHeadButton, [&](uint32_t) {
            w.show(1);
            call(rdram, ctx, vram::camera_snap_behind_player, w.object);
        }))
        return;
    w.animate_and_steer();
    const uint32_t st = w.player_state(GAME_REPORT_NAME(head_look_state));
    if (st == 0) return;
    auto [e, l] = w.head_points(w.yaw(), w.pitch());
    e = w.probe(e, 7.5f, w.direction());
    const Vec c = w.eye();
    const float dx = e[0] - c[0], dz = e[2] - c[2];
    if (sqrt_of(rdram, ctx, dx * dx + dz * dz) < 1.5f) store_f32(rdram, kPose + kHeadDivisor, 4.0f);
    const float div = load_f32(rdram, kPose + kHeadDivisor);
    const Vec eye = {c[0] + (e[0] - c[0]) / div, e[1], c[2] + (e[2] - c[2]) / div};
    w.probe_label(eye, l);
    w.request(kHeadLine, 0, 10.0f, eye, l);
    store_u16(rdram, st + 0x12, static_cast<uint16_t>(yaw_of_heading(w.yaw())));
}

// a0 the player object, a1 the part table.
void fixed_look_enter(uint8_t* rdram, vuderu_context* ctx) { enter_after_blend(rdram, ctx, vram::fixed_look_state); }

// a0 the player object, a1 the part table: the view turns about the saved eye.
void fixed_look_state(uint8_t* rdram, vuderu_context* ctx) {
    Look w = look_of(rdram, ctx, GAME_REPORT_NAME(fixed_look_state));
    w.stop();
    if (w.exits(kFixedButton, [&](uint32_t next) {
            w.request(next == kEndState ? kFixedEndLine : kFixedReleaseLine, 2, 0.0f, load_vec(rdram, kPose + kEye),
                      load_vec(rdram, kPose + kLook));
        }))
        return;
    w.animate_and_steer();
    const Vec s = load_vec(rdram, kPose + kEye), d = w.direction();
    const Vec t = Look::along(s, load_f32(rdram, kPose + kDistance), d), m = w.look();
    const Vec look = {m[0] + (t[0] - m[0]) * 0.25f, t[1], m[2] + (t[2] - m[2]) * 0.25f};
    const Vec eye = w.probe(s, 8.5f, d);
    w.probe_label(w.eye(), look);
    w.request(kFixedLine, 0, 0.0f, eye, look);
    w.keep_saved_roll();
}

// a0 the player object, a1 the part table: the view over the player's shoulder.
void aim_look_state(uint8_t* rdram, vuderu_context* ctx) {
    Look w = look_of(rdram, ctx, GAME_REPORT_NAME(aim_look_state));
    w.stop();
    if (w.exits(kAimButton, [&](uint32_t) {
            w.show(1);
            call(rdram, ctx, vram::camera_snap_at_angle, w.object, static_cast<uint32_t>(w.yaw()));
        }))
        return;
    w.animate_and_steer();
    const int32_t p = w.pitch();
    if (p > 1536 || p < -1536) store_u16(rdram, kPose + kLookPitch, static_cast<uint16_t>(p > 0 ? 1536 : -1536));
    const uint32_t st = w.player_state(GAME_REPORT_NAME(aim_look_state));
    if (st == 0) return;
    const Vec pl = load_vec(rdram, st + 4);
    const Vec head = {pl[0], static_cast<float>(pl[1] + 15.0), pl[2]};
    const Vec m = w.look(), c = w.eye(), d = w.direction();
    const Vec e0 = Look::along(m, -load_f32(rdram, kPose + kDistance), d);
    const Vec l = {m[0] + (head[0] - m[0]) * 0.25f, m[1] + (head[1] - m[1]) * 0.25f, m[2] + (head[2] - m[2]) * 0.25f};
    Vec e;
    {
        StackFrame frame(ctx, 24);
        store_vec(rdram, frame.addr(0), e0);
        store_vec(rdram, frame.addr(12), l);
        call_args(rdram, ctx, vram::camera_eye_collision_correct,
                  {static_cast<uint32_t>(w.yaw()), static_cast<uint32_t>(w.pitch()), frame.addr(0), frame.addr(4),
                   frame.addr(8), frame.addr(12), frame.addr(16), frame.addr(20)});
        e = load_vec(rdram, frame.addr(0));
    }
    e = w.probe(e, 6.5f, d);
    const Vec eye = {c[0] + (e[0] - c[0]) * 0.25f, e[1], c[2] + (e[2] - c[2]) * 0.25f};
    w.probe_label(eye, l);
    w.request(kAimLine, 0, 0.0f, eye, l);
    const Vec r = sub(eye, head);
    const float dist = sqrt_of(rdram, ctx, r[0] * r[0] + r[1] * r[1] + r[2] * r[2]);
    if (dist < load_f64(rdram, kHideBelow))
        w.show(0);
    else if (dist > 12.0f)
        w.show(1);
    w.keep_saved_roll();
}

}  // namespace game
