// The low posture: going down into it (0x1680012, 0x1680013, 0x1680014), crawl_resting
// (0x1680017), a step forward or backward (0x1680015), standing up where there
// is head room (0x1680016), and leaving over an edge ahead (0x1680032,
// 0x1680033, then the fall 0x1680053) or behind (0x1680031, climb-onto's).
#include "game/field_player/handler_frame.h"
#include "game/field_player/player_field.h"
#include "game/records/game_state.h"
#include "game/support/routine.h"
#include "game/vram/dlist.h"
#include "game/vram/field_control.h"
#include "game/vram/field_player.h"

namespace game::field_player::actions {

namespace {

constexpr uint16_t kAlternateStep = 0x0010;  // play flag toggled once per step
// climb_into_low_posture stores this same value as a literal, so a change has to be made in both
// places.
constexpr uint32_t kLowMask = 0xF181;
constexpr uint8_t kForcedStandGround = 17, kForcedStandHit = 40, kNoStandSurface = 20;
// The numbers are the turn class passed in by the dispatch, so they can't be reordered: crawl_turn
// there writes 1, 2 and 3 directly.
enum CrawlCommand : uint8_t { kCrawlNone = 0, kForward = 1, kBackwardCmd = 2, kStand = 3, kGetUp = 4 };

// The frame's view of the player: handler arguments, root, heading's sine and cosine.
struct Crawl : RootFrame {
    // A probe from `up` above the point `ahead` units along the heading down to `down` below it.
    bool floor_at(float ahead, float up, float down) const {
        // A negative `ahead` probes behind the player. The hit stays readable through hit_type
        // until another probe replaces it.
        const float x = p[0] + ahead * s, z = p[2] + ahead * c;
        return segment_blocked(rdram, ctx, {x, p[1] + up, z}, {x, p[1] - down, z});
    }
    bool under() const { return floor_at(0.0f, 1.0f, 2.0f); }
    bool floor() const { return floor_at(0.0f, 1.0f, 5.0f); }
    bool ahead() const { return floor_at(4.0f, 1.0f, 5.0f); }
    // Read together with ahead(), this sorts the ground into three cases: a floor 3 below is found
    // by both, one 10 below by this probe alone, and one 30 below by neither. behind() and
    // behind_deep() form the same pair at the back.
    bool ahead_deep() const { return floor_at(4.0f, 1.0f, 18.0f); }
    bool behind() const { return floor_at(-6.0f, 1.0f, 5.0f); }
    bool behind_deep() const { return floor_at(-6.0f, 1.0f, 18.0f); }
    // True means the space is taken: something lies within 20 units above the root.
    bool head_room_blocked() const { return segment_blocked(rdram, ctx, p, {p[0], p[1] + 20.0f, p[2]}); }
    bool has_room() const { return call(rdram, ctx, field_control::vram::player_has_room) != 0; }

    uint16_t flags() const { return play_flags(rdram, h.header); }
    void start(uint32_t id, uint16_t frame, uint16_t flags) const {
        start_animation_keep_rate(rdram, ctx, h.parts, h.header, id, frame, flags);
    }
    void start(uint32_t id, uint16_t frame, uint16_t flags, float rate) const {
        start_animation(rdram, ctx, h.parts, h.header, id, frame, flags, rate);
    }
    void play(uint32_t routine) const { play_flag_call(rdram, ctx, routine, h.parts, h.header); }
};

// Starts the rise without testing for space, so callers check the head room first. Of the old play
// flags it carries over the alternate-step bit alone, dropping the backward bit. The low-posture
// state flag stays set until crawl_standing_up sees the animation end.
void crawl_stand_up(const Crawl& k) {
    camera_mode_set(k.rdram, k.ctx, load_u8(k.rdram, gs::at(gs::camera_reset_style)) == 0 ? 13 : 12);
    k.start(anim::kCrawlStandUp, 0, (k.flags() & kAlternateStep) != 0 ? kAlternateStep : 0, 0.5f);
    restore_collision_mask(k.rdram, k.ctx);
}

void crawl_stand_up_test(const Crawl& k) {
    if (k.head_room_blocked()) return;
    // This probe has to come after the head-room one, since hit_type on the next line must
    // describe the floor.
    if (!k.floor()) return;
    if (hit_type(k.rdram) == kNoStandSurface) return;
    crawl_stand_up(k);
}

// A step down of 5 to 18 units at the edge: held without head room, else up.
void crawl_at_step_down(const Crawl& k) {
    if (k.head_room_blocked()) {
        k.play(game::vram::model_anim_hold);
        return;
    }
    // No floor probe has run in this function, so the surface type comes from the game state here
    // and not from hit_type.
    if (call(k.rdram, k.ctx, vram::game_state_byte_ef6) == kNoStandSurface) return;
    crawl_stand_up(k);
}

void crawl_finish_step(const Crawl& k) {
    const uint16_t f = k.flags();
    // The alternate bit flips when a forward step ends, but for a backward step crawl_resting
    // already flipped it at the start, so only the direction bit is cleared. From 0, a forward
    // step ends at 0x0010; a backward step then starts with the bit off and ends at 0, undoing the
    // forward one.
    k.start(anim::kCrawlRest, 0, (f & model::kBackward) != 0 ? static_cast<uint16_t>(f & ~model::kBackward) : static_cast<uint16_t>(f ^ kAlternateStep));
}

// Reached through the handler's default case, whatever other animation was playing. The collision
// mask is stored before the probes are built, and the 0x80 object flag cleared here comes back
// once the player is fully down.
void crawl_enter(const Crawl& k) {
    camera_mode_set(k.rdram, k.ctx, 6);
    k.start(anim::kCrawlDown, 0, 0, 0.5f);
    store_u32(k.rdram, k.h.player + 0x54, kLowMask);
    call(k.rdram, k.ctx, field_control::vram::object_build_collision_probes, k.h.player, 2);
    change_object_flags(k.rdram, k.h.player, 0, 0x80);
    zero_motion_xz(k.rdram, k.h.player);
    change_state_flags(k.rdram, ps::kLowPosture, 0);
}

void crawl_going_down(const Crawl& k) {
    // Tested on each frame of this animation, before the step result: without a floor within 2
    // units below, going down or getting up turns into a fall.
    if (!k.under()) {
        k.start(anim::kDropFall, 0, model::kTimeHeld);
        const uint32_t o = k.h.player;
        // Offsets 0x40 and 0x48 are the horizontal motion. Halving it lets the player keep some
        // speed into the fall, and the vertical part at 0x44 is not touched.
        store_f32(k.rdram, o + 0x40, load_f32(k.rdram, o + 0x40) * 0.5f);
        store_f32(k.rdram, o + 0x48, load_f32(k.rdram, o + 0x48) * 0.5f);
        restore_collision_mask(k.rdram, k.ctx, 0xC);
        change_state_flags(k.rdram, 0x0208, 0);
        return;
    }
    if (k.h.step == 0) return;
    // Backward play is the way up: kGetUp runs kCrawlDown3, kCrawlDown2 and kCrawlDown in reverse,
    // so the end of this one leaves the player standing. Forward, it continues to kCrawlDown2.
    if ((k.flags() & model::kBackward) != 0) {
        apply_stored(k.rdram, k.ctx, k.h.parts, ref::stand);
        zero_motion_xz(k.rdram, k.h.player);
        change_object_flags(k.rdram, k.h.player, 0x80, 0);
        restore_collision_mask(k.rdram, k.ctx);
        change_state_flags(k.rdram, 0, ps::kLowPosture);
    } else {
        k.start(anim::kCrawlDown2, 0, 0);
    }
}

void crawl_resting(const Crawl& k, uint8_t cmd) {
    // The order of these corrections matters. Forward with no floor ahead becomes backward, and if
    // there is none behind either, the next line turns it back to forward. Lack of room then
    // overrides both, even when no command was given.
    if (!k.ahead() && cmd == kForward) cmd = kBackwardCmd;
    if (!k.behind() && cmd == kBackwardCmd) cmd = kForward;
    if (!k.has_room()) cmd = kStand;
    const uint16_t f = k.flags();
    switch (cmd) {
        case kForward: k.start(anim::kCrawlStep, 0, static_cast<uint16_t>(f & ~model::kBackward)); break;
        // Starts at frame 21 so that the step can play in reverse; the alternate bit is flipped
        // now, not in crawl_finish_step.
        case kBackwardCmd: k.start(anim::kCrawlStep, 21, static_cast<uint16_t>((f | model::kBackward) ^ kAlternateStep)); break;
        case kGetUp: k.start(anim::kCrawlDown3, 20, model::kBackward); break;
        case kStand: crawl_stand_up_test(k); break;
        default: break;
    }
}

void leave_over_edge_ahead(const Crawl& k) {
    k.start(anim::kCrawlOverEdge, 0, 0, 1.0f);
    zero_motion(k.rdram, k.h.player);
    change_object_flags(k.rdram, k.h.player, 0x80, 0x40);
    change_state_flags(k.rdram, 0x0600, ps::kLowPosture);
    camera_mode_set(k.rdram, k.ctx, 7);
}

// Hands the player to another handler: animation 0x1680031 belongs to player_climb_onto_handler,
// which plays it backward from frame 81 and starts the fall when it ends.
void leave_over_edge_behind(const Crawl& k) {
    k.start(anim::kIntoLowPosture, 81, (k.flags() & kAlternateStep) != 0 ? 0x0012 : 0x0002);
    zero_motion(k.rdram, k.h.player);
    change_object_flags(k.rdram, k.h.player, 0x80, 0x40);
    collision_bits_set(k.rdram, k.ctx, 13);
    change_state_flags(k.rdram, 0x0400, ps::kLowPosture);
}

// One step's frame forward or backward: over a deep edge, at a step down, along
// the floor, or the step's end.
void crawl_move(const Crawl& k, bool forward) {
    // The deep probe goes first, because past an edge the shallow one fails too and would be taken
    // for a step down.
    if (!(forward ? k.ahead_deep() : k.behind_deep())) {
        if (forward) leave_over_edge_ahead(k);
        else leave_over_edge_behind(k);
    } else if (!(forward ? k.ahead() : k.behind())) {
        crawl_at_step_down(k);
    } else if (k.h.step == 0) {
        // Resume releases a hold that crawl_at_step_down may have placed. The direction is set
        // again on each moving frame, so the command can reverse in the middle of a step.
        k.play(game::vram::model_anim_resume);
        k.play(forward ? game::vram::model_anim_set_forward : game::vram::model_anim_set_backward);
    } else {
        crawl_finish_step(k);
    }
}

void crawl_stepping(const Crawl& k, uint8_t cmd) {
    // These surfaces override the stick and request a stand, which crawl_stand_up_test may still
    // refuse for lack of head room or floor.
    if (load_u8(k.rdram, gs::at(gs::floor_surface_type)) == kForcedStandGround || hit_type(k.rdram) == kForcedStandHit)
        cmd = kStand;
    if (!k.has_room()) cmd = kStand;
    switch (cmd) {
        case kForward:
        case kBackwardCmd: crawl_move(k, cmd == kForward); break;
        case kStand: crawl_stand_up_test(k); break;
        case kGetUp: k.start(anim::kCrawlDown3, 20, model::kBackward); break;
        default:
            // With no command the step is not cut short: clearing the repeat lets it run out, and
            // its end returns to the rest pose.
            if (k.h.step == 0)
                k.play(game::vram::model_anim_clear_repeat);
            else
                crawl_finish_step(k);
            break;
    }
}

void crawl_standing_up(const Crawl& k) {
    if (k.h.step != 0) {
        // The low-posture flag is cleared at the end of the animation, so the player still counts
        // as low throughout the rise.
        change_object_flags(k.rdram, k.h.player, 0x80, 0);
        zero_motion_xz(k.rdram, k.h.player);
        k.start(anim::kStanding, 0, 0, 1.0f);
        restore_collision_mask(k.rdram, k.ctx);
        change_state_flags(k.rdram, 0, ps::kLowPosture);
    } else if (load_u16(k.rdram, k.h.header + model::anim_frame) == 10) {
        // Frame 10 is replaced by 11 and the pose applied at once, so the change shows in this
        // frame.
        store_u16(k.rdram, k.h.header + model::anim_frame, 11);
        apply_animation(k.rdram, k.ctx, k.h.parts, k.h.header);
    }
}

}  // namespace

// The handler convention; fifth argument: the turn class (1 forward, 2
// backward, 3 stand up, 4 get up in place, other values none).
void player_crawl_handler(uint8_t* rdram, vuderu_context* ctx) {
    const uint8_t cmd = turn_class(rdram, ctx);
    const Crawl k{root_frame(rdram, ctx, "player_crawl_handler", vram::player_crawl_handler)};
    if (k.root == 0) return;
    const HandlerArgs& h = k.h;
    switch (animation_id(rdram, h.header)) {
        case anim::kCrawlDown: crawl_going_down(k); break;
        case anim::kCrawlDown2:
            if (h.step != 0) {
                // Reverse play chains back toward standing, entering the previous animation at
                // frame 30; forward play goes on to kCrawlDown3 from frame 0.
                if ((k.flags() & model::kBackward) != 0) k.start(anim::kCrawlDown, 30, model::kBackward);
                else k.start(anim::kCrawlDown3, 0, 0);
            }
            break;
        case anim::kCrawlDown3:
            if (h.step != 0) {
                if ((k.flags() & model::kBackward) != 0) {
                    k.start(anim::kCrawlDown2, 30, model::kBackward);
                } else {
                    // Returns the 0x80 object flag that crawl_enter cleared, now that the way down
                    // is complete.
                    change_object_flags(rdram, h.player, 0x80, 0);
                    k.start(anim::kCrawlRest, 0, 0, 1.0f);
                }
            }
            break;
        case anim::kCrawlRest: crawl_resting(k, cmd); break;
        case anim::kCrawlStep: crawl_stepping(k, cmd); break;
        case anim::kCrawlStandUp: crawl_standing_up(k); break;
        case anim::kCrawlOverEdge:
            if (h.step != 0) {
                // Second of three stages over the edge: kCrawlOverEdge, then kCrawlDropping, then
                // kDropFall, which player_drop_land_handler takes over.
                k.start(anim::kCrawlDropping, 0, 0, 1.0f);
                change_state_flags(rdram, 0, 0x0400);
                restore_collision_mask(rdram, ctx);
            }
            break;
        case anim::kCrawlDropping:
            if (h.step != 0) {
                change_object_flags(rdram, h.player, 0x40, 0);
                zero_motion(rdram, h.player);
                // Must follow zero_motion, which would wipe it: the fall begins with a downward
                // motion of 1 and no horizontal motion.
                store_f32(rdram, h.player + 0x44, -1.0f);
                k.start(anim::kDropFall, 0, 0, 1.0f);
                restore_collision_mask(rdram, ctx, 0xC);
                change_state_flags(rdram, 0, 0x0400);
            }
            break;
        // Other animations count as a request to lie down. landing_pose relies on this when it
        // calls the handler with its own pose still playing; the command is ignored here.
        default: crawl_enter(k); break;
    }
}

}  // namespace game::field_player::actions
