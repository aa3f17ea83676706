// The pose sequence other code starts (0x1900018 start pose, 0x1900074 held
// pose with the camera swinging round the player until the pose frame counter
// reaches 120 and the pose held until 150, then a blend back) and its two
// single-step ends (0x1900075, 0x3480010).
#include "game/field_player/handler_frame.h"
#include "game/field_player/player_field.h"
#include "game/records/game_state.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"
#include "game/vram/collision.h"
#include "game/vram/dlist.h"
#include "game/vram/field_player.h"

namespace game::field_player::actions {

namespace {

// Advances the posed player by one frame per call, choosing the work from the model's current
// animation id. The start pose hands over to the held pose, where a counter kept in game memory
// drives first the camera, then a still hold, then a blend out. The two end poses act only on a
// nonzero step result. Horizontal motion is cleared before the choice, so an animation not listed
// still gets that.
constexpr uint32_t kSwingDivisor = 0x802185C8, kLookHeightFactor = 0x802185D0;  // f64
constexpr uint32_t kCameraRecord = 0x80218248;
constexpr uint32_t kSwingFrames = 120, kHoldUntil = 150;

// One frame of the camera's swing round the player at pose frame n (below 120).
void swing_camera(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t root, uint32_t n) {
    const Point p = root_point(rdram, root);
    // The numerator runs from -120 at n = 0 to -1 at n = 119, so the offset shrinks toward zero
    // and the swing settles at the player's yaw plus 0x400, an eighth of the 0x2000 turn.
    const int32_t k = mips::trunc_w((static_cast<int32_t>(n) - 120) / load_f64(rdram, kSwingDivisor));
    const uint32_t a = static_cast<uint16_t>(load_s16(rdram, root + 0x12) + k + 0x400);
    const float eye_x = p[0] + 30.0f * sin_of(rdram, ctx, a);
    const float eye_z = p[2] + 30.0f * cos_of(rdram, ctx, a);
    // The unsigned subtraction relies on n being below 120; the added height falls from 120 times
    // the factor to 1 times it.
    const float look_y = static_cast<float>((p[1] + 4.0f) + load_f64(rdram, kLookHeightFactor) * static_cast<int32_t>(kSwingFrames - n));
    const auto b = [](float v) { return f32_bits(v); };
    call_args(rdram, ctx, game::vram::camera_move_request,
              {kCameraRecord, 0x908, object, 0, 1, b(10.0f), b(eye_x), b(p[1] + 25.0f), b(eye_z), b(10.0f), b(p[0]),
               b(look_y), b(p[2]), b(0.0f), b(35.0f), 0xFFFFFFFFu, 0xFFFFFFFFu});
}

void held_pose(uint8_t* rdram, vuderu_context* ctx, const HandlerArgs& h, uint32_t root) {
    store_f32(rdram, h.player + 0x44, 0.0f);
    change_object_flags(rdram, h.player, 0, 0x40);
    const Point p = root_point(rdram, root);
    // Probes from 2 above the root to 10 below and rests the root 1 unit over the contact; with no
    // hit the height is left alone.
    if (camera::segment_query(rdram, ctx, game::vram::segment_hit_test, {p[0], p[1] + 2.0f, p[2]}, {p[0], p[1] - 10.0f, p[2]}) != 0)
        store_f32(rdram, root + 8, load_f32(rdram, gs::at(gs::query_contact) + 4) + 1.0f);
    // Raising the rate to 10 makes this test fail on later frames, so the animation isn't
    // reapplied each time.
    if (load_f32(rdram, h.header + model::anim_rate) < 5.0f) {
        store_f32(rdram, h.header + model::anim_rate, 10.0f);
        apply_animation(rdram, ctx, h.parts, h.header);
    }
    // Counting from 0, frames 0 to 119 swing, 120 to 150 only count, and at 151 the counter stops
    // and the blend branch runs. Nothing here resets it.
    const uint32_t n = load_u16(rdram, var::pose_frame_counter);
    if (n < kSwingFrames) {
        swing_camera(rdram, ctx, h.player, root, n);
        store_u16(rdram, var::pose_frame_counter, static_cast<uint16_t>(n + 1));
    } else if (n <= kHoldUntil) {
        store_u16(rdram, var::pose_frame_counter, static_cast<uint16_t>(n + 1));
    } else {
        play_flag_call(rdram, ctx, game::vram::model_anim_resume, h.parts, h.header);
        // The blend is called again on each such frame until it returns nonzero; only then are the
        // end reference and camera mode 12 applied.
        if (h.step != 0 && blend_animation(rdram, ctx, h.parts, h.header, ref::pose_held_end, 10) != 0) {
            apply_stored(rdram, ctx, h.parts, ref::pose_held_end);
            camera_mode_set(rdram, ctx, 12);
        }
    }
}

}  // namespace

// The handler convention (no fifth argument).
void player_pose_sequence_handler(uint8_t* rdram, vuderu_context* ctx) {
    const HandlerArgs h = handler_args(ctx);
    if (!handler_present(rdram, h, "player_pose_sequence_handler", vram::player_pose_sequence_handler)) return;
    zero_motion_xz(rdram, h.player);
    change_object_flags(rdram, h.player, 0xA0, 0);
    switch (animation_id(rdram, h.header)) {
        case anim::kStartPose:
            if (h.step != 0) start_animation(rdram, ctx, h.parts, h.header, anim::kHeldPose, 0, 0, 5.0f);
            break;
        case anim::kHeldPose:
            // A zero root skips the whole held step, counter included.
            if (const uint32_t root = player_root_state(rdram, "player_pose_sequence_handler", vram::player_pose_sequence_handler))
                held_pose(rdram, ctx, h, root);
            break;
        case anim::kEndPose:
            if (h.step != 0) {
                store_f32(rdram, h.player + 0x44, 0.0f);
                change_object_flags(rdram, h.player, 0x40, 0);
                if (blend_animation(rdram, ctx, h.parts, h.header, ref::pose_end, 30) != 0) restore_collision_mask(rdram, ctx);
            }
            break;
        case anim::kOtherEndPose:
            if (h.step != 0) {
                // Bit 0x0080 is one of the two that let player_settled_or_b_pressed accept a B
                // press.
                set_state_flags(rdram, 0x0080);
                blend_animation(rdram, ctx, h.parts, h.header, ref::stand, 10);
            }
            break;
        default: break;
    }
}

}  // namespace game::field_player::actions
