// The camera move request: game code of any file asks for an eye, a look-at, a
// field of view and a roll, at once or gradually; one owner at a time holds the
// camera. The consumer side: the move step that carries a gradual move out
// frame by frame, its side-effect-free probe, the wrappers of the controllers'
// blend states, the end of a move, the early release and the camera code.
#include <cmath>

#include "game/collision/camera.h"
#include "game/records/kernel_records.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/collision.h"
#include "game/vram/kernel.h"

namespace game {

using namespace camera;

namespace {
constexpr uint32_t kSet1 = 4;  // byte offset of target set 1 in the f32 columns

struct Point {
    float x, y, z;
    bool operator==(const Point&) const = default;
};

uint32_t field(uint32_t offset) { return gs::at(offset); }
Point stored_eye(uint8_t* rdram) {
    return {load_f32(rdram, field(gs::req_eye_x) + kSet1), load_f32(rdram, field(gs::req_eye_y) + kSet1),
            load_f32(rdram, field(gs::req_eye_z) + kSet1)};
}
Point stored_look(uint8_t* rdram) {
    return {load_f32(rdram, field(gs::req_look_x) + kSet1), load_f32(rdram, field(gs::req_look_y) + kSet1),
            load_f32(rdram, field(gs::req_look_z) + kSet1)};
}
Point point_at(uint8_t* rdram, uint32_t a) { return {load_f32(rdram, a), load_f32(rdram, a + 4), load_f32(rdram, a + 8)}; }
float distance(uint8_t* rdram, vuderu_context* ctx, const Point& a, const Point& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return sqrt_of(rdram, ctx, dx * dx + dy * dy + dz * dz);
}

// The speeds of a gradual request: a speed given as `kKeep` is derived so that
// eye and look-at arrive together; the frame count of the first frame of a move
// is kept while the same request is repeated.
void resolve_speeds(uint8_t* rdram, vuderu_context* ctx, float es, const Point& e, float ls, const Point& l) {
    const uint32_t eye_speed = field(gs::req_eye_speed), look_speed = field(gs::req_look_speed);
    const bool eye_given = es != kKeep, look_given = ls != kKeep;
    if (eye_given && look_given) {
        store_f32(rdram, eye_speed, es);
        store_f32(rdram, look_speed, ls);
    } else if (eye_given) {
        const uint32_t c = slot(rdram, GAME_REPORT_NAME(camera_move_request));
        float n;
        if (es == load_f32(rdram, eye_speed) && e == stored_eye(rdram) && load_f32(rdram, kLastLookSpeed) == kKeep &&
            l == stored_look(rdram))
            n = load_f32(rdram, kEyeFrames);
        else if (std::fabs(static_cast<double>(es)) < load_f64(rdram, kMinEyeSpeed))
            n = 0.0f;
        else
            n = distance(rdram, ctx, point_at(rdram, c + kEyeX), e) / es;
        if (!(n == load_f32(rdram, kEyeFrames) && load_f32(rdram, kLastLookSpeed) == ls && l == stored_look(rdram))) {
            const float speed = std::fabs(static_cast<double>(n)) < load_f64(rdram, kMinLookFrames)
                                    ? 0.0f
                                    : distance(rdram, ctx, point_at(rdram, c + kLookX), l) / n;
            store_f32(rdram, look_speed, speed);
            store_f32(rdram, kEyeFrames, n);
        }
        store_f32(rdram, eye_speed, es);
    } else if (look_given) {
        const uint32_t c = slot(rdram, GAME_REPORT_NAME(camera_move_request));
        float n;
        if (ls == load_f32(rdram, look_speed) && l == stored_look(rdram) && e == stored_eye(rdram) &&
            load_f32(rdram, kLastEyeSpeed) == kKeep)
            n = load_f32(rdram, kLookFrames);
        else if (std::fabs(static_cast<double>(ls)) < load_f64(rdram, kMinLookSpeed))
            n = 0.0f;
        else
            n = distance(rdram, ctx, point_at(rdram, c + kLookX), l) / ls;
        if (!(n == load_f32(rdram, kLookFrames) && load_f32(rdram, kLastEyeSpeed) == es && e == stored_eye(rdram))) {
            const float speed = std::fabs(static_cast<double>(n)) < load_f64(rdram, kMinEyeFrames)
                                    ? 0.0f
                                    : distance(rdram, ctx, point_at(rdram, c + kEyeX), e) / n;
            store_f32(rdram, eye_speed, speed);
            store_f32(rdram, kLookFrames, n);
        }
        store_f32(rdram, look_speed, ls);
    } else {
        store_f32(rdram, look_speed, 0.0f);
        store_f32(rdram, eye_speed, 0.0f);
    }
    store_f32(rdram, kLastEyeSpeed, es);
    store_f32(rdram, kLastLookSpeed, ls);
}

// The view heading from the camera's eye and look-at.
void store_view_heading(uint8_t* rdram, vuderu_context* ctx, const char* routine) {
    const uint32_t c = slot(rdram, routine);
    const float dz = load_f32(rdram, c + kLookZ) - load_f32(rdram, c + kEyeZ);
    const float dx = load_f32(rdram, c + kLookX) - load_f32(rdram, c + kEyeX);
    store_u16(rdram, field(gs::view_yaw), static_cast<uint16_t>(atan2_of(rdram, ctx, dz, dx)));
}

// Steps 3 to 7 of a move step on the eye, look-at, field of view and up vector
// at the given addresses: the OR of the four channels' "still moving".
uint32_t step_channels(uint8_t* rdram, vuderu_context* ctx, uint32_t eye, uint32_t look, uint32_t fov) {
    const auto set1 = [&](uint32_t column) { return load_u32(rdram, field(column) + kSet1); };
    const uint32_t eye_moving =
        call_args(rdram, ctx, vram::approach_point_3d,
                  {eye, eye + 4, eye + 8, set1(gs::req_eye_x), set1(gs::req_eye_y), set1(gs::req_eye_z),
                   load_u32(rdram, field(gs::req_eye_speed))});
    const uint32_t look_moving =
        call_args(rdram, ctx, vram::approach_point_3d,
                  {look, look + 4, look + 8, set1(gs::req_look_x), set1(gs::req_look_y), set1(gs::req_look_z),
                   load_u32(rdram, field(gs::req_look_speed))});
    const uint32_t fov_moving =
        call(rdram, ctx, vram::approach_value, fov, set1(gs::req_fov), load_u32(rdram, field(gs::req_fov_step)));
    return eye_moving | look_moving | fov_moving;
}
uint32_t step_roll(uint8_t* rdram, vuderu_context* ctx, uint32_t up) {
    const int16_t step = load_s16(rdram, field(gs::req_roll_step));
    const int16_t roll = load_s16(rdram, field(gs::req_roll) + 2);
    if (step == -1 || roll == -1) return 0;
    return call_args(rdram, ctx, vram::camera_up_roll_step,
                     {up, up + 4, up + 8, static_cast<uint32_t>(roll), static_cast<uint32_t>(step)});
}
}  // namespace

// One frame of a gradual move: v0 nonzero while any channel still moves.
void func_8011A3D4_1012BA4(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t c = slot(rdram, GAME_REPORT_NAME(func_8011A3D4_1012BA4));
    const float f = load_f32(rdram, kAppliedOffset);
    store_f32(rdram, c + kEyeY, load_f32(rdram, c + kEyeY) - f);
    store_f32(rdram, c + kLookY, load_f32(rdram, c + kLookY) - f);
    StackFrame frame(ctx, 8);
    const uint32_t roll = frame.addr(0), yaw = frame.addr(2), pitch = frame.addr(4);
    call(rdram, ctx, vram::func_8011A0F0_10128C0, roll);
    uint32_t moving = step_channels(rdram, ctx, c + kEyeX, c + kLookX, c + kFov);
    call(rdram, ctx, vram::get_camera_angles, yaw, pitch);
    call_args(rdram, ctx, vram::func_8011A148_1012918,
              {static_cast<uint32_t>(load_s16(rdram, yaw)), static_cast<uint32_t>(load_s16(rdram, pitch)),
               static_cast<uint32_t>(load_s16(rdram, roll)), c + kUpX, c + kUpY, c + kUpZ});
    moving |= step_roll(rdram, ctx, c + kUpX);
    const float o = load_f32(rdram, field(gs::req_offset_y));
    store_f32(rdram, c + kEyeY, load_f32(rdram, c + kEyeY) + o);
    store_f32(rdram, c + kLookY, load_f32(rdram, c + kLookY) + o);
    store_f32(rdram, kAppliedOffset, o);
    store_f32(rdram, field(gs::req_offset_y), 0.0f);
    set_v0(ctx, static_cast<uint32_t>(static_cast<int8_t>(moving)));
}

// Whether a move step would still move, on copies: nothing is written.
void camera_move_step_probe(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t c = slot(rdram, GAME_REPORT_NAME(camera_move_step_probe));
    StackFrame frame(ctx, 40);
    const uint32_t eye = frame.addr(0), look = frame.addr(12), up = frame.addr(24), fov = frame.addr(36);
    for (uint32_t i = 0; i < 12; i += 4) {
        store_u32(rdram, eye + i, load_u32(rdram, c + kEyeX + i));
        store_u32(rdram, look + i, load_u32(rdram, c + kLookX + i));
        store_u32(rdram, up + i, load_u32(rdram, c + kUpX + i));
    }
    store_u32(rdram, fov, load_u32(rdram, c + kFov));
    uint32_t moving = step_channels(rdram, ctx, eye, look, fov);
    moving |= step_roll(rdram, ctx, up);
    set_v0(ctx, static_cast<uint32_t>(static_cast<int8_t>(moving)));
}

// The early release: the camera is free again.
void func_8011A7FC_1012FCC(uint8_t* rdram, vuderu_context* ctx) {
    store_u8(rdram, field(gs::req_accepted), 0);
    store_u8(rdram, field(gs::req_mode), 0);
    store_u32(rdram, field(gs::req_owner), 0);
    const uint32_t code = field(gs::camera_code);
    if (load_u8(rdram, code) == 0 && load_u8(rdram, code + 1) == 0 && load_u8(rdram, code + 2) == 0)
        store_view_heading(rdram, ctx, GAME_REPORT_NAME(func_8011A7FC_1012FCC));
}

// a0 object, a1 state while moving, a2 state when done.
void func_8011AA0C_10131DC(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), moving_state = arg1(ctx), done_state = arg2(ctx);
    if (call(rdram, ctx, vram::func_8011A3D4_1012BA4) != 0) call(rdram, ctx, vram::object_set_state, object, moving_state);
    else call(rdram, ctx, vram::func_8011AA88_1013258, object, done_state);
}

// a0 object, a1 state when done.
void func_8011AA54_1013224(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), done_state = arg1(ctx);
    if (call(rdram, ctx, vram::func_8011A3D4_1012BA4) == 0) call(rdram, ctx, vram::func_8011AA88_1013258, object, done_state);
}

// a0 object, a1 next state: the end of a move. Owner and busy stay until the
// owner's next request collects the move.
void func_8011AA88_1013258(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), next = arg1(ctx);
    store_u8(rdram, field(gs::req_accepted), 0);
    store_u8(rdram, field(gs::req_mode), 0);
    store_view_heading(rdram, ctx, GAME_REPORT_NAME(func_8011AA88_1013258));
    call(rdram, ctx, vram::object_set_state, object, next);
}

// a0 call-site text, a1 line (not used), a2 owner, a3 camera kind; arg5 mode,
// arg6 eye speed, arg7..arg9 eye, arg10 look-at speed, arg11..arg13 look-at,
// arg14 field-of-view step, arg15 field of view, arg16 roll step, arg17 roll.
// v0 = 0 done, 1 moving, 2 refused (another owner holds the camera).
void camera_move_request(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t requester = arg2(ctx), kind = arg3(ctx) & 0xFF;
    const auto word = [&](unsigned n) { return stack_arg(rdram, ctx, n); };
    const uint8_t mode = static_cast<uint8_t>(word(4));
    const float es = from_bits(word(5)), ls = from_bits(word(9));
    const Point e{from_bits(word(6)), from_bits(word(7)), from_bits(word(8))};
    const Point l{from_bits(word(10)), from_bits(word(11)), from_bits(word(12))};
    const uint32_t fov_step = word(13), fov = word(14);
    const uint16_t roll_step = static_cast<uint16_t>(word(15)), roll = static_cast<uint16_t>(word(16));

    const uint32_t owner = load_u32(rdram, field(gs::req_owner));
    if (owner != 0 && owner != requester) return set_v0(ctx, 2);
    store_u8(rdram, field(gs::req_kind), static_cast<uint8_t>(kind));
    if (mode == 1) store_u8(rdram, field(gs::req_busy), 0);
    if (load_s8(rdram, field(gs::req_busy)) == 0) store_u8(rdram, field(gs::req_mode), mode);
    if (load_u8(rdram, field(gs::req_mode)) == 2) resolve_speeds(rdram, ctx, es, e, ls, l);

    store_f32(rdram, field(gs::req_eye_x) + kSet1, e.x);
    store_f32(rdram, field(gs::req_eye_y) + kSet1, e.y);
    store_f32(rdram, field(gs::req_eye_z) + kSet1, e.z);
    store_f32(rdram, field(gs::req_look_x) + kSet1, l.x);
    store_f32(rdram, field(gs::req_look_y) + kSet1, l.y);
    store_f32(rdram, field(gs::req_look_z) + kSet1, l.z);
    store_u32(rdram, field(gs::req_fov_step), fov_step);
    store_u32(rdram, field(gs::req_fov) + kSet1, fov);
    store_u16(rdram, field(gs::req_roll_step), roll_step);
    store_u16(rdram, field(gs::req_roll) + 2, roll);

    const int8_t busy = load_s8(rdram, field(gs::req_busy));
    if (busy != 0) {
        if (requester != owner) return set_v0(ctx, 2);
        if (load_u8(rdram, field(gs::req_accepted)) == 0) {
            store_u8(rdram, field(gs::req_busy), 0);
            store_u32(rdram, field(gs::req_owner), 0);
            return set_v0(ctx, 0);
        }
        return set_v0(ctx, static_cast<uint32_t>(busy));
    }
    store_u8(rdram, field(gs::req_accepted), 1);
    store_u8(rdram, field(gs::req_mode), mode);
    store_u32(rdram, field(gs::req_owner), requester);
    if (requester != load_u32(rdram, field(gs::scene4_owner))) {
        for (uint32_t i = 0; i < 3; ++i) store_u8(rdram, field(gs::camera_code) + i, 0);
    }
    if (mode == 1) return set_v0(ctx, 0);
    store_u8(rdram, field(gs::req_busy), 1);
    store_f32(rdram, kAppliedOffset, 0.0f);
    set_v0(ctx, 1);
}

// v0 = the camera code 10000 a + 100 b + c of the three code bytes; the code
// 2-8-1 gives 0.
void camera_code_get(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t code = field(gs::camera_code);
    const uint32_t a = load_u8(rdram, code), b = load_u8(rdram, code + 1), c = load_u8(rdram, code + 2);
    set_v0(ctx, a == 2 && b == 8 && c == 1 ? 0 : 10000 * a + 100 * b + c);
}

}  // namespace game
