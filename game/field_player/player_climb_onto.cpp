// Climbing onto a low obstacle: the start test (free space 28 up, a climbable
// surface of type 14, 15, 16 or 34 one unit up within 5), then the approach
// animations 0x1680023..0x1680026 and, for type 34, 0x1680031 into the low
// posture (or, played backward from the crawl, down into the fall).
#include "game/field_player/handler_frame.h"
#include "game/field_player/player_field.h"
#include "game/support/routine.h"
#include "game/vram/field_control.h"
#include "game/vram/field_player.h"

namespace game::field_player::actions {

namespace {

// This is an address in game memory, not a height: climb_approach reads the double stored there
// with load_f64.
constexpr uint32_t kDropHeight = 0x802186B0;  // f64, taken off the root y when 0x1680026 starts
// Surface types under the front probe. 14 steps up directly, 15 uses approach A, 16 and 34 share
// approach B, and 34 ends in the low posture instead of a climb.
constexpr uint8_t kLow = 14, kLedgeA = 15, kLedgeB = 16, kIntoCrawl = 34;

struct Climb : RootFrame {
    // The probe one unit up, 5 ahead along the heading.
    bool front() const {
        // The probe also leaves the hit that hit_type, hit_normal and hit_point read back, so no
        // other probe may run between this call and those reads. With heading 0 (s = 0, c = 1) it
        // ends at z + 5.
        return segment_blocked(rdram, ctx, {p[0], p[1] + 1.0f, p[2]}, {p[0] + 5.0f * s, p[1] + 1.0f, p[2] + 5.0f * c});
    }
    void start(uint32_t id, uint16_t frame) const { start_animation_keep_rate(rdram, ctx, h.parts, h.header, id, frame, 0); }
    void start(uint32_t id, uint16_t frame, float rate) const {
        start_animation(rdram, ctx, h.parts, h.header, id, frame, 0, rate);
    }
};

// Gives back the 0x60 object flags that climb_start_test took away, and the collision mask it
// changed. It runs once the player is up, from the low step and from the climb.
void climb_release(const Climb& k) {
    change_object_flags(k.rdram, k.h.player, 0x60, 0);
    restore_collision_mask(k.rdram, k.ctx);
    change_state_flags(k.rdram, 0, 0x0006);
}

// Rejects before it writes: the tests down to the surface type return 0 without storing anything,
// so the caller may try another action. The head-height probe comes first and front() second,
// which makes the hit reads below describe the obstacle.
uint32_t climb_start_test(const Climb& k) {
    if (segment_blocked(k.rdram, k.ctx, {k.p[0], k.p[1] + 28.0f, k.p[2]}, {k.p[0] + 8.0f * k.s, k.p[1] + 28.0f, k.p[2] + 8.0f * k.c}))
        return 0;
    if (!k.front()) return 0;
    const uint8_t t = hit_type(k.rdram);
    if (t != kLow && t != kLedgeA && t != kLedgeB && t != kIntoCrawl) return 0;
    const Point n = hit_normal(k.rdram), hit = hit_point(k.rdram);
    // Turns the player to face against the surface normal; a full turn is 0x2000. For a normal of
    // (0, 0, -1) the arctangent is 0x800, the sum 0x2000 and the masked heading 0, which points
    // along +z into the surface.
    store_u16(k.rdram, var::target_heading, static_cast<uint16_t>((atan2_of(k.rdram, k.ctx, -n[2], n[0]) + 0x1800) & 0x1FFF));
    zero_motion(k.rdram, k.h.player);
    uint32_t id = anim::kClimbApproachB;
    if (t == kLow) {
        id = anim::kClimbLowStep;
        collision_bits_set(k.rdram, k.ctx, 14);
        // The low step has no approach phase, so the root is placed at once, 3 units back from the
        // hit along the heading: with s = 1 a hit at x 100 puts it at 97. The height at root + 8
        // is left alone.
        store_f32(k.rdram, k.root + 4, hit[0] - 3.0f * k.s);
        store_f32(k.rdram, k.root + 12, hit[2] - 3.0f * k.c);
    } else {
        if (t == kLedgeA) id = anim::kClimbApproachA;
        collision_bits_set(k.rdram, k.ctx, t == kIntoCrawl ? 0 : 12);
        // For the other types the hit is stored as a target, and climb_approach moves the player
        // there over the following frames.
        store_f32(k.rdram, var::target_x, hit[0]);
        store_f32(k.rdram, var::target_z, hit[2]);
    }
    // apply_animation gets no id or frame of its own, so the header fields must be written before
    // it is called.
    store_u16(k.rdram, k.h.header + model::anim_frame, 0);
    store_u16(k.rdram, k.h.header + model::anim_flags, 0);
    store_u32(k.rdram, k.h.header + model::anim_id, id);
    apply_animation(k.rdram, k.ctx, k.h.parts, k.h.header);
    change_object_flags(k.rdram, k.h.player, 0, 0x60);
    zero_motion(k.rdram, k.h.player);
    return 1;
}

// Step 0 means the approach animation is still playing and the player is moved toward the target;
// step 1 means it ended and the climb proper is chosen.
void climb_approach(const Climb& k) {
    if (k.h.step == 0) {
        // The routine takes its first two floats in f12 and f14 and the later ones as raw bits in
        // integer arguments. That is why target_z is loaded as a u32 and 1.0f goes through
        // f32_bits; converting them to integers would change their value.
        k.ctx->f12.fl = load_f32(k.rdram, var::target_x);
        k.ctx->f14.fl = load_f32(k.rdram, var::target_y);
        call_args(k.rdram, k.ctx, vram::player_approach_point_step,
                  {arg0(k.ctx), arg1(k.ctx), load_u32(k.rdram, var::target_z), f32_bits(1.0f),
                   static_cast<uint32_t>(load_s16(k.rdram, var::target_heading))});
        return;
    }
    if (k.h.step != 1) return;
    change_object_flags(k.rdram, k.h.player, 0x20, 0);
    // Called for the hit it leaves, not for its result: the type read next has to come from the
    // position the approach reached.
    k.front();
    if (hit_type(k.rdram) == kIntoCrawl) {
        camera_mode_set(k.rdram, k.ctx, 6);
        change_state_flags(k.rdram, 0x0100, 0);
        k.start(anim::kIntoLowPosture, 0);
    } else {
        // The subtraction is done in double precision and narrowed to float once, at the store.
        store_f32(k.rdram, k.root + 8, static_cast<float>(load_f32(k.rdram, k.root + 8) - load_f64(k.rdram, kDropHeight)));
        k.start(anim::kClimbUp, 0);
    }
}

// Ends animation 0x1680031 in either direction. Forward, from climb_approach, it settles into the
// crawl rest; backward, from leave_over_edge_behind, it has run back to its beginning and the
// player falls.
void climb_into_low_posture(const Climb& k) {
    if (k.h.step != 1) return;
    if (play_flags(k.rdram, k.h.header) == 0x0002) {
        change_object_flags(k.rdram, k.h.player, 0x60, 0x80);
        zero_motion(k.rdram, k.h.player);
        k.start(anim::kDropFall, 0, 1.0f);
        change_state_flags(k.rdram, 0, 0x0500);
        restore_collision_mask(k.rdram, k.ctx, 0xC);
    } else {
        k.start(anim::kCrawlRest, 0, 1.0f);
        // The same value as kLowMask in the crawl code, stored before the probes are built, as
        // crawl_enter does; keep the two in step.
        store_u32(k.rdram, k.h.player + 0x54, 0xF181);
        call(k.rdram, k.ctx, field_control::vram::object_build_collision_probes, k.h.player, 0);
        change_object_flags(k.rdram, k.h.player, 0x40, 0);
        change_state_flags(k.rdram, 0, 0x0006);
        zero_motion(k.rdram, k.h.player);
    }
}

}  // namespace

// The handler convention: the start test while another animation plays (v0 1
// when the action started, 0 with nothing changed), else the action's frame (v0 1).
void player_climb_onto_handler(uint8_t* rdram, vuderu_context* ctx) {
    const Climb k{root_frame(rdram, ctx, "player_climb_onto_handler", vram::player_climb_onto_handler)};
    if (k.root == 0) {
        set_v0(ctx, 0);
        return;
    }
    const HandlerArgs& h = k.h;
    const uint32_t id = animation_id(rdram, h.header);
    if (id != anim::kClimbLowStep && id != anim::kClimbApproachA && id != anim::kClimbApproachB && id != anim::kClimbUp && id != anim::kIntoLowPosture) {
        set_v0(ctx, climb_start_test(k));
        return;
    }
    // Set ahead of the switch because the fall branch of climb_into_low_posture takes 0x80 off
    // again; setting it afterwards would undo that.
    change_object_flags(rdram, h.player, 0x80, 0);
    switch (id) {
        case anim::kClimbLowStep:
            if (h.step == 1) {
                blend_animation(rdram, ctx, h.parts, h.header, ref::stand, 10);
                climb_release(k);
            }
            break;
        case anim::kClimbApproachA:
        case anim::kClimbApproachB: climb_approach(k); break;
        case anim::kClimbUp:
            if (h.step == 1) {
                k.start(anim::kSlowGait, 29, 1.0f);
                climb_release(k);
            }
            break;
        // The id test above lets five animations through, so what remains here is kIntoLowPosture.
        default: climb_into_low_posture(k); break;
    }
    set_v0(ctx, 1);
}

}  // namespace game::field_player::actions
