// The walk to a target, sub-states 0 to 8 of the player's interaction: the
// player turns toward the target and walks up to it in 30 frames, plays a loop
// while game state +0x24 names the target, turns to the target's own heading,
// walks 10 units onward in 60 frames and gets control back.
#include "game/scene_module/player_sequences.h"
#include "game/support/missing.h"
#include "game/vram/field_control.h"
#include "game/vram/scene_module.h"

namespace game::scene_module {

namespace {



// Both the approach and the walk onward pass these flags, so a change here reaches both legs.
constexpr uint16_t kWalkFlags = 0x1100;

// Built anew on each call, so nothing in it lasts between frames; what must last sits in the act::
// words. target_state stays 0 until the sequence has checked the target, and the helpers below
// load through it without testing it again.
struct Walk {
    PlayerFrame f;
    uint32_t root, target, target_state;
};

// A full turn is 0x2000 units. The mask brings sums that run past either end back into range: 0x20
// - 0x40 is stored as 0x1FE0.
void walk_set_heading(const Walk& w, uint32_t h) {
    store_u16(w.f.rdram, w.root + fp::root::heading, static_cast<uint16_t>(h & 0x1FFF));
}

// Velocity along heading h covering `distance` in 30 frames: the f32 product
// sin(h) * distance divided in double.
void walk_velocity(const Walk& w, uint32_t h, float distance) {
    uint8_t* rdram = w.f.rdram;
    const float s = fp::sin_of(rdram, w.f.ctx, h), c = fp::cos_of(rdram, w.f.ctx, h);
    store_f32(rdram, w.f.object + fp::obj::motion_x, static_cast<float>(static_cast<double>(s * distance) / 30.0));
    store_f32(rdram, w.f.object + fp::obj::motion_y, 0.0f);
    store_f32(rdram, w.f.object + fp::obj::motion_z, static_cast<float>(static_cast<double>(c * distance) / 30.0));
}

void walk_animation(const Walk& w) {
    fp::start_animation_keep_rate(w.f.rdram, w.f.ctx, w.f.parts, w.f.header, player_anim::kWalking, 0, kWalkFlags);
}

// Aims once, from the two positions as they stand on this frame; sub-state 1 does not aim again,
// so a target that moves later is not followed. Only x and z enter the heading and the distance,
// so a difference in height changes neither.
void start_walk(const Walk& w) {
    uint8_t* rdram = w.f.rdram;
    walk_animation(w);
    fp::change_object_flags(rdram, w.f.object, 0, 0x80);
    fp::change_object_flags(rdram, w.f.object, 0x40, 0);
    const float tx = load_f32(rdram, w.target_state + 0x04), tz = load_f32(rdram, w.target_state + 0x0C);
    store_f32(rdram, act::target_x, tx);
    store_f32(rdram, act::target_z, tz);
    const Point p = fp::root_point(rdram, w.root);
    const float dx = tx - p[0], dz = tz - p[2];
    const uint32_t h = fp::atan2_of(rdram, w.f.ctx, dx, dz);
    walk_set_heading(w, h);
    const float distance = sqrt_of(rdram, w.f.ctx, dx * dx + dz * dz);
    store_f32(rdram, act::walk_distance, distance);
    // With a distance of 60 and a heading whose sine is 1, motion_x becomes 60 / 30 = 2.
    walk_velocity(w, h, distance);
    // The object's mask stays replaced until walk_finish puts back the word at pw::saved_mask.
    // That word is only read here, so it must hold the mask before the sequence starts.
    store_u32(rdram, w.f.object + fp::obj::mask, 1);
    animate(w.f);
    store_u16(rdram, act::counter, 0);
    store_u8(rdram, act::sub_state, 1);
}

// Sub-state 5: the turn toward the target's heading, 0x40 a frame.
void turn_to_target(const Walk& w) {
    uint8_t* rdram = w.f.rdram;
    const int32_t th = load_s16(rdram, w.target_state + 0x12);
    const int32_t h = load_s16(rdram, w.root + fp::root::heading);
    int32_t d = th - h;
    // Bit 0x1000 of the difference means the way up is half a turn or more, so the turn goes down.
    // From 0x100 to 0x1F00, d is 0x1E00; filling the bits above the low 13 gives -0x200, negated
    // to a gap of 0x200 backward. From 0x1F00 to 0x100 the bit is clear and the low 12 bits give
    // 0x200 forward, across the wrap.
    const bool backward = (d & 0x1000) != 0;
    d = backward ? -static_cast<int32_t>(static_cast<uint32_t>(d) | ~0x1FFFu) : (d & 0xFFF);
    if (d < 0x20) {
        walk_set_heading(w, static_cast<uint32_t>(th));
        store_u8(rdram, act::sub_state, 6);
    } else {
        walk_set_heading(w, static_cast<uint32_t>(backward ? h - 0x40 : h + 0x40));
    }
}

void walk_on(const Walk& w) {
    uint8_t* rdram = w.f.rdram;
    // The rate is set to 1.0 here, where the approach keeps the rate already in force.
    fp::start_animation(rdram, w.f.ctx, w.f.parts, w.f.header, player_anim::kWalking, 0, kWalkFlags, 1.0f);
    fp::change_object_flags(rdram, w.f.object, 0, 0x80);
    const uint32_t h = static_cast<uint32_t>(load_s16(rdram, w.target_state + 0x12));
    walk_set_heading(w, h);
    store_f32(rdram, act::walk_distance, 10.0f);
    // The heading is read back after masking, so the velocity follows exactly what the root now
    // holds. Its length is 10 / 30, about 0.333.
    walk_velocity(w, static_cast<uint32_t>(load_s16(rdram, w.root + fp::root::heading)), 10.0f);
    animate(w.f);
    store_u32(rdram, act::waited_target, 0);
    store_u16(rdram, act::counter, 0);
    store_u8(rdram, act::sub_state, 7);
}

void walk_finish(const Walk& w) {
    uint8_t* rdram = w.f.rdram;
    blend(w.f, pw::standing_ref, 5);
    store_u16(rdram, w.f.header + fp::model::sub_state, 0);
    // Clears the interaction flag, which the test at the end of walk_to_target_sequence reads on
    // this same call; that is how the player's main state comes back without another frame in
    // between.
    change_state_flags(rdram, 0, psb::kInteraction);
    fp::zero_motion(rdram, w.f.object);
    fp::change_object_flags(rdram, w.f.object, 0x80, 0);
    fp::change_object_flags(rdram, w.f.object, 0x40, 0);
    store_u32(rdram, w.f.object + fp::obj::mask, load_u32(rdram, pw::saved_mask));
    call(rdram, w.f.ctx, game::field_control::vram::object_build_collision_probes, w.f.object, 0);
    // Counter, sub-state and target return to zero so that the next interaction begins at
    // sub-state 0 with no old target.
    store_u16(rdram, act::counter, 0);
    store_u8(rdram, act::sub_state, 0);
    store_u32(rdram, act::target, 0);
}

// Counts frames up to `last`, then moves on to `next`.
void walk_count_to(uint8_t* rdram, uint16_t last, uint8_t next) {
    // Takes last + 1 calls from a counter of 0: with last = 29, calls 1 to 29 raise it to 29 and
    // call 30 changes the sub-state. The counter itself is left at last, so whoever starts the
    // next count must zero it.
    const uint16_t n = load_u16(rdram, act::counter);
    if (n < last) store_u16(rdram, act::counter, static_cast<uint16_t>(n + 1));
    else store_u8(rdram, act::sub_state, next);
}

}  // namespace

void walk_to_target_sequence(uint8_t* rdram, vuderu_context* ctx) {
    const char* name = "walk_to_target_sequence";
    Walk w{{rdram, ctx, arg0(ctx), arg1(ctx), arg2(ctx)}, 0, 0, 0};
    if (!present_or_skip(w.f.object, name, vram::walk_to_target_sequence, "player object", 0x70) ||
        !present_or_skip(w.f.header, name, vram::walk_to_target_sequence, "model header", 0x28))
        return;
    w.root = player_root(rdram, name, vram::walk_to_target_sequence);
    if (w.root == 0) return;
    // Runs before the target is checked, so a frame that stops at a missing target has still made
    // this call. Its result matters only to sub-states 3 and 4.
    const uint16_t s = fp::animate_in_place(rdram, ctx, w.f.parts, w.f.header, w.root);
    const uint8_t sub = load_u8(rdram, act::sub_state);
    if (sub <= 8) {
        // Follows target, +0x24, +0x30. A link that fails its check hands on 0 instead of being
        // loaded through, and the last check ends the frame. Each size reaches just past the last
        // field read: the heading at 0x12 is two bytes, hence 0x14.
        w.target = load_u32(rdram, act::target);
        const uint32_t part = present_or_skip(w.target, name, vram::walk_to_target_sequence, "target object", 0x28)
                                  ? load_u32(rdram, w.target + 0x24) : 0;
        const uint32_t state = present_or_skip(part, name, vram::walk_to_target_sequence, "target's first part", 0x34)
                                   ? load_u32(rdram, part + 0x30) : 0;
        if (!present_or_skip(state, name, vram::walk_to_target_sequence, "target's part state", 0x14)) return;
        w.target_state = state;
    }
    switch (sub) {
    case 0:
        // Falls through so that the starting frame counts as the first of the 30; the counter
        // leaves this frame at 1.
        start_walk(w);
        [[fallthrough]];
    case 1:
        store_f32(rdram, w.f.object + fp::obj::motion_y, 0.0f);
        walk_count_to(rdram, 29, 2);
        break;
    case 2:
        fp::apply_stored(rdram, ctx, w.f.parts, act::loop_refs);
        fp::change_object_flags(rdram, w.f.object, 0, 0x80);
        animate(w.f);
        store_f32(rdram, w.f.object + fp::obj::motion_x, 0.0f);
        store_f32(rdram, w.f.object + fp::obj::motion_z, 0.0f);
        store_u8(rdram, act::sub_state, 3);
        // Must be set before sub-state 3 runs, which takes a zero here as the end of the wait.
        store_u32(rdram, act::waited_target, w.target);
        break;
    case 3:
    case 4:
        // Tested before s, so the loop is left at once, whatever the animation call returned.
        // Otherwise the first nonzero s applies the entry at +0 again and moves to sub-state 4,
        // where each later one applies the entry at +12.
        if (load_u32(rdram, act::waited_target) == 0) {
            store_u8(rdram, act::sub_state, 5);
        } else if (s != 0) {
            fp::apply_stored(rdram, ctx, w.f.parts, act::loop_refs + (sub == 3 ? 0 : 12));
            if (sub == 3) store_u8(rdram, act::sub_state, 4);
        }
        break;
    case 5:
        turn_to_target(w);
        break;
    case 6:
        walk_on(w);
        break;
    case 7:
        walk_count_to(rdram, 59, 8);
        break;
    case 8:
        walk_finish(w);
        break;
    default:
        break;
    }
    // Reached from every sub-state, so a flag cleared by other means also hands over to the main
    // state, without the resets of walk_finish.
    if (!(state_flags(rdram) & psb::kInteraction)) install(w.f, player_callee::player_main_state);
}

}  // namespace game::scene_module
