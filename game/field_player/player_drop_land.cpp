// The player's drop through the air and its landing: the drop with its counted
// frames and an edge catch while armed, the landing chosen by the time in the air
// and the stick, the low landing pose (with the buttons that leave it) and the
// hard landing.
#include "game/field_player/handler_steps.h"
#include "game/records/kernel_records.h"
#include "game/support/routine.h"
#include "game/vram/collision.h"
#include "game/vram/field_control.h"
#include "game/vram/field_player.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"

namespace game::field_player {
namespace {

using steps::Call;

constexpr uint32_t kDrop = 0x1680053, kLandingPose = 0x1680051, kHardLanding = 0x1680052, kBounce = 0x168002A;

constexpr steps::LedgeCatch kDropCatch{6.0, false, steps::data::kDropWallHeight, steps::data::kDropHangDepth, 1.0f};


// The gait a landing or the landing pose moves off into by the stick (strictly
// above 14, 6 and 1), or 0 with the stick at rest.
uint32_t gait_by_stick(float m) {
    // The 0 for a resting stick also serves as false in the callers' if statements. The
    // comparisons are strict, so exactly 6.0 gives 0x168003E and exactly 1.0 gives 0.
    return m > 14.0f ? 0x1680040 : m > 6.0f ? 0x168003F : m > 1.0f ? 0x168003E : 0;
}

// Picks the landing in order of priority: slide ground, then a long fall, then the stick, then the
// still pose. A long fall therefore lands hard even with the stick pushed. The last three share
// the closing steps; the slide has its own.
void touch_down(const Call& c) {
    uint8_t* rdram = c.rdram;
    if (steps::on_slide_ground(rdram)) return steps::land_on_slide(c);
    const uint32_t h = c.header();
    // drop_frame adds one per frame in the air, so 19 counted frames still land softly and 20 land
    // hard.
    if (load_u16(rdram, var::fall_frame_counter) >= 20) {
        // Read before the header's rate is overwritten below, since it decides both the rumble and
        // the new rate. A rate of 1.5 gets the 7, 8 rumble but plays at 3.0; from 2.0 on it plays
        // at 6.0.
        const float rate = c.rate();
        if (rate > 1.0f) call(rdram, c.ctx, game::vram::rumble_start, 0, 7, 8);
        else call(rdram, c.ctx, game::vram::rumble_start, 0, 3, 6);
        store_u32(rdram, h + model::anim_id, kHardLanding);
        store_u16(rdram, h + model::anim_frame, 1);
        store_f32(rdram, h + model::anim_rate, rate >= 2.0f ? 6.0f : 3.0f);
        c.stop();
    } else if (const uint32_t gait = gait_by_stick(steps::stick_strength(c.rdram))) {
        store_u32(rdram, h + model::anim_id, gait);
        store_u16(rdram, h + model::anim_frame, gait == 0x168003E ? 9 : 8);
        // Cleared here because a gait leaves this handler; the two landing animations clear the
        // flag in pose_end instead. This branch also skips stop(), so the player runs on.
        change_state_flags(rdram, 0, ps::kLedgeArmed);
    } else {
        store_u32(rdram, h + model::anim_id, kLandingPose);
        store_u16(rdram, h + model::anim_frame, 1);
        store_f32(rdram, h + model::anim_rate, 1.0f);
        c.stop();
    }
    // The branches above have filled in id and frame, and the flags are cleared for the new
    // animation before it is applied and advanced.
    store_u16(rdram, h + model::anim_flags, 0);
    c.reapply();
    c.animate();
    c.restore_mask();
    c.set_flags(obj::kTurnFirst);
}

void drop_frame(const Call& c) {
    uint8_t* rdram = c.rdram;
    // Ground contact is tested before counting, so the landing frame itself is not added to the
    // time in the air.
    if (load_u32(rdram, c.object() + obj::contact) & obj::kGroundContact) return touch_down(c);
    store_u16(rdram, var::fall_frame_counter, static_cast<uint16_t>(load_u16(rdram, var::fall_frame_counter) + 1));
    // A successful catch ends the frame, skipping the damping below, which would alter the motion
    // of a player no longer falling.
    if ((state_flags(rdram) & ps::kLedgeArmed) && steps::try_ledge_catch(c, kDropCatch)) return;
    if (load_u32(rdram, c.object() + obj::contact) & 0x8) {
        const double damp = load_f64(rdram, steps::data::kDropDamp);
        // Vertical motion is left out, so the fall itself keeps its speed. The factor is applied
        // again on each frame with this contact bit set, and so compounds.
        for (uint32_t axis : {obj::motion_x, obj::motion_z})
            store_f32(rdram, c.object() + axis, static_cast<float>(static_cast<double>(load_f32(rdram, c.object() + axis)) * damp));
    }
}

// The ledge flag is cleared on each call, while the blend to standing and the stop wait for the
// animation to end.
void pose_end(const Call& c) {
    change_state_flags(c.rdram, 0, ps::kLedgeArmed);
    if (c.step() != 1) return;
    c.blend(ref::stand, 10);
    c.set_flags(obj::kTurnFirst);
    c.stop_horizontal();
}

// The C-button view modes: C-down needs either condition, C-left and C-right both.
bool location_allows(const Call& c, bool both) {
    // A zero code settles the question when either condition will do, and a nonzero one when both
    // are needed. The preset is asked for in the remaining cases and must then be 2.
    const bool code = call(c.rdram, c.ctx, game::vram::camera_code_get) == 0;
    if (!both && code) return true;
    if (both && !code) return false;
    return static_cast<int32_t>(call(c.rdram, c.ctx, game::vram::camera_preset_get)) == 2;
}

void landing_pose(const Call& c) {
    uint8_t* rdram = c.rdram;
    // The mask removes 0x0200 and 0x0008. The dispatch row for this pose sets 0x0200 before the
    // call, so it has to be taken off again on each frame.
    set_state_flags(rdram, state_flags(rdram) & 0xFDF7);
    const uint32_t pad = steps::pad_record(c, load_u32(rdram, c.object() + obj::pad));
    if (pad == 0) return;
    // Buttons are read as held, not newly pressed, so one kept down through the fall acts on the
    // first frame of the pose. The tests below run in priority order, and the first that succeeds
    // ends the frame.
    const uint16_t held = load_u16(rdram, pad + pad::held);
    const auto hand_over = [&](uint32_t state) { call(rdram, c.ctx, game::vram::object_set_state, c.object(), state); };
    if (held & pad::kR) return hand_over(state::player_aim_state);
    if ((held & pad::kCDown) && location_allows(c, false)) return hand_over(state::camera_down);
    if ((held & pad::kCLeft) && location_allows(c, true)) return hand_over(state::camera_left);
    if ((held & pad::kCRight) && location_allows(c, true)) return hand_over(state::camera_right);
    if (held & pad::kZ) {
        // Probes straight down, from 1 above to 3 below, and leaves the floor's type for the next
        // line.
        if (steps::blocked(c, steps::ahead(c, 0.0, 1.0), steps::ahead(c, 0.0, -3.0))) {
            const uint8_t t = field_player::hit_type(rdram);
            // Crawl stepping forces a stand on types 17 and 40, so the crawl isn't entered there.
            // When a test fails, Z is ignored and the stick is still read.
            if (t != 17 && t != 40 && call(rdram, c.ctx, field_control::vram::player_has_room) != 0) {
                call_handler(rdram, c.ctx, handler::player_crawl_handler, c.args, 0);
                return;
            }
        }
    }
    // From the pose the gait starts at frame 0, unlike touch_down, which enters it at frame 8 or
    // 9.
    if (const uint32_t gait = gait_by_stick(steps::stick_strength(c.rdram))) return c.start(gait, 0, 0, 1.0f);
    pose_end(c);
}

}  // namespace

// a0 player object, a1 part table, a2 model header, a3 step result.
void player_drop_land_handler(uint8_t* rdram, vuderu_context* ctx) {
    const auto c = steps::handler_call(rdram, ctx, "player_drop_land_handler", vram::player_drop_land_handler);
    if (!c) return;
    switch (c->id()) {
    case kBounce:
        // The blend happens once the bounce has ended, but the drop logic runs on its other frames
        // as well, so landing and ledge catch still work during it.
        if (c->step() == 1) c->blend(steps::data::kBounceBlend, 5);
        return drop_frame(*c);
    case kDrop: return drop_frame(*c);
    case kHardLanding: return pose_end(*c);
    case kLandingPose: return landing_pose(*c);
    // Another animation means the drop is just beginning: this frame sets it up, and counting and
    // contact tests start with the next call.
    default:
        c->start(kDrop, 0, 0, 1.0f);
        c->restore_mask(0xC);
        c->stop_horizontal();
        return;
    }
}

}  // namespace game::field_player
