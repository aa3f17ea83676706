// The player's knockback: `player_launch` records a hit, `player_main_state`
// installs `player_hit_state`, and the hit runs as a chain of states on the
// player object: a flight with the pose's animation, a landing, a slide with
// friction, lying and getting up, or after running into an obstacle with no
// ground below a drop, its landing and a roll-over; control returns with 45
// frames of invulnerability, or the defeat follows when the health is 0.
#include "game/records/kernel_records.h"
#include "game/scene_module/player_forms.h"
#include "game/scene_module/player_sequences.h"
#include "game/sdk_audio/audio_records.h"
#include "game/support/missing.h"
#include "game/vram/dlist.h"
#include "game/vram/field_control.h"
#include "game/vram/field_effects.h"
#include "game/vram/kernel.h"
#include "game/vram/scene_module.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"

namespace game::scene_module {

namespace {



// Animation ids by knockback pose: the start (0..7), the wall drop and the
// landing from the air.
constexpr uint32_t kPoseStart[8] = {0x1900045, 0x1900046, 0x1900048, 0x1900047,
                                0x1900049, 0x190004A, 0x190004C, 0x190004B};
// Looked up with the pose still in 0..7; the second half repeats the first, so here the small
// horizontal launch makes no difference.
constexpr uint32_t kPoseWallDrop[8] = {0x190006A, 0x190006D, 0x190006D, 0x190006A,
                                   0x190006A, 0x190006D, 0x190006D, 0x190006A};
constexpr uint32_t kPoseLanding[8] = {0x190006F, 0x1900070, 0x1900070, 0x190006F,
                                  0x1900071, 0x1900072, 0x1900072, 0x1900071};
// After the flight (pose 0..3): poses 1 and 2, then poses 0 and 3.
struct AfterFlight {
    // Animation ids: lying after the slide, getting up from it, and the landing after a wall drop.
    uint32_t lying, getting_up, drop_landing;
};
constexpr AfterFlight kFrontFall{0x1900074, 0x1900075, 0x190006E}, kBackFall{0x1900076, 0x1900077, 0x190006B};
// Expects a pose already cut to 0..3. Pose 5 would pick kBackFall although it reduces to 1, so
// reduce_pose has to run before the states that call this.
const AfterFlight& after_flight(uint8_t pose) { return (pose == 1 || pose == 2) ? kFrontFall : kBackFall; }

constexpr uint16_t kSlideSteps[3] = {776, 777, 778};

uint8_t hit_pose(uint8_t* rdram) { return load_u8(rdram, hit::pose); }
// Drops the +4 for a small horizontal launch and keeps the direction: 6 becomes 2. Callers do this
// last, since the rumble and the animation tables still need the full pose.
void reduce_pose(uint8_t* rdram) { store_u8(rdram, hit::pose, static_cast<uint8_t>(hit_pose(rdram) & 3)); }
int16_t hit_damage(uint8_t* rdram) { return load_s16(rdram, hit::damage); }

// Gate shared by both launch routines. It also leaves their result in v0, 0 for refused and 1 for
// recorded; on a refusal the caller must return without touching the stored launch or damage.
bool records_hit(uint8_t* rdram, vuderu_context* ctx) {
    if (state_flags(rdram) & psb::kRefusesHit) {
        set_v0(ctx, 0);
        return false;
    }
    change_state_flags(rdram, psb::kHitPending, 0);
    set_v0(ctx, 1);
    return true;
}

// The levels given by the caller count only for poses 0 to 3; poses 4 to 7 use 3 and 5 instead.
void rumble_by_pose(const PlayerFrame& f, uint32_t strong_level, uint32_t strong_frames) {
    if (hit_pose(f.rdram) < 4)
        call(f.rdram, f.ctx, game::vram::rumble_start, 0, strong_level, strong_frames);
    else
        call(f.rdram, f.ctx, game::vram::rumble_start, 0, 3, 5);
}

// When this is true the calling state returns at once and installs nothing of its own.
bool fallen_out(const PlayerFrame& f) { return call(f.rdram, f.ctx, vram::player_fall_out_check, f.object) != 0; }

// The landing probe (0.5, 1.0) and the landing effect rule.
void landing_effect(const PlayerFrame& f, uint32_t root) {
    // The effect is spawned unless a surface rules it out. The surface byte is read only after the
    // probe has hit, so landing with no ground in reach keeps the effect. Area 0x50 or 0x4D
    // refuses surfaces from 2 up, area 0x51 only surface 2.
    bool effect = true;
    if (ground_below(f, root, 0.5f, 1.0f)) {
        const uint16_t area = load_u16(f.rdram, pw::area);
        const uint8_t surface = load_u8(f.rdram, pw::hit_surface);
        if ((area == 0x50 || area == 0x4D) && surface >= 2) effect = false;
        if (area == 0x51 && surface == 2) effect = false;
    }
    if (effect) call(f.rdram, f.ctx, game::field_effects::vram::dust_emitter_spawn, f.object, f.parts);
}

// Health 0 after a landing: the defeat sequence.
bool defeated(const PlayerFrame& f) {
    // On true the defeat state is already installed, so the caller must return before it installs
    // its own next state.
    if (load_u16(f.rdram, pw::health) != 0) return false;
    store_u8(f.rdram, hit::defeat_counter, 0);
    call(f.rdram, f.ctx, game::vram::sound_play_twin, 10);
    install(f, vram::defeat_state);
    return true;
}

void hit_build_probes(const PlayerFrame& f, uint32_t mask) {
    store_u32(f.rdram, f.object + fp::obj::mask, mask);
    call(f.rdram, f.ctx, game::field_control::vram::object_build_collision_probes, f.object, 0);
}

}  // namespace

// Creates the damage child of the hit (when the pool gives one): +0x94 the
// damage, +0x96 and +0x97 0.
void make_damage_child(const PlayerFrame& f, const char* routine, uint32_t at_vram) {
    const uint32_t child = call(f.rdram, f.ctx, game::vram::object_create_child, f.object, pw::damage_child);
    if (!present_or_skip(child, routine, at_vram, "damage child", 0x98)) return;
    store_u16(f.rdram, child + 0x94, static_cast<uint16_t>(hit_damage(f.rdram)));
    store_u8(f.rdram, child + 0x96, 0);
    store_u8(f.rdram, child + 0x97, 0);
}

// The angle is a signed 16-bit value with 0x2000 to the turn, and the two speeds arrive as float
// bits in integer arguments. An angle of 0x800 with a horizontal speed of 4 gives about (4,
// vertical, 0).
void player_launch(uint8_t* rdram, vuderu_context* ctx) {
    const int16_t angle = static_cast<int16_t>(arg0(ctx));
    const float vertical = std::bit_cast<float>(arg1(ctx)), horizontal = std::bit_cast<float>(arg2(ctx));
    const uint32_t dmg = arg3(ctx);
    if (!records_hit(rdram, ctx)) return;
    const float s = fp::sin_of(rdram, ctx, static_cast<uint32_t>(angle));
    const float c = fp::cos_of(rdram, ctx, static_cast<uint32_t>(angle));
    store_f32(rdram, hit::launch, horizontal * s);
    store_f32(rdram, hit::launch + 4, vertical);
    store_f32(rdram, hit::launch + 8, horizontal * c);
    store_u16(rdram, hit::damage, static_cast<uint16_t>(dmg));
    // Set again after the sine and cosine calls, which work on the same ctx, so the caller gets 1
    // whatever they left in v0.
    set_v0(ctx, 1);
}

// Same record as player_launch, but with a ready vector: x and y in f12 and f14, z as bits in the
// third argument. No call follows records_hit, so its v0 stands.
void player_launch_vector(uint8_t* rdram, vuderu_context* ctx) {
    const float x = ctx->f12.fl, y = ctx->f14.fl, z = std::bit_cast<float>(arg2(ctx));
    const uint32_t dmg = arg3(ctx);
    if (!records_hit(rdram, ctx)) return;
    store_f32(rdram, hit::launch, x);
    store_f32(rdram, hit::launch + 4, y);
    store_f32(rdram, hit::launch + 8, z);
    store_u16(rdram, hit::damage, static_cast<uint16_t>(dmg));
}

// First state of a hit. It plays the sound, then either hands over to posture_hit_state or works
// out the pose from the launch direction and starts the flight. Health is still untouched here;
// knockback_start_state subtracts the damage.
void player_hit_state(uint8_t* rdram, vuderu_context* ctx) {
    const PlayerFrame f = player_frame(rdram, ctx, "player_hit_state", vram::player_hit_state);
    if (f.header == 0) return;
    // Kept so that hit_recover_state can put the byte back when control returns.
    store_u8(rdram, hit::saved_state_byte, load_u8(rdram, pw::state_byte));
    store_u8(rdram, pw::state_byte, 1);

    const int32_t dmg = hit_damage(rdram), health = load_u16(rdram, pw::health);
    uint32_t mode = 3;
    // A hit that uses up the health goes before the heavy test: damage 30 at health 30 is mode 5.
    // Mode 4 needs more than a set share of the maximum health, not of the current one.
    if (dmg >= health)
        mode = 5;
    else if (static_cast<double>(dmg) > load_f64(rdram, hit::heavy_factor) * load_u16(rdram, pw::max_health))
        mode = 4;
    call(rdram, ctx, game::field_effects::vram::kind_step_sound, f.object, mode);

    const uint32_t id = anim_id(f);
    if (id == player_anim::kPostureRest || id == player_anim::kPostureStep) {
        const bool bit = (anim_flags(f) & 0x10) != 0;
        // At rest the side is flag 0x10 itself. During the step it flips after frame 14: with the
        // flag set, frame 10 gives 1 and frame 20 gives 0.
        const bool side = id == player_anim::kPostureRest ? bit : (bit != (anim_frame(f) > 14));
        store_u8(rdram, hit::side_flag, side ? 1 : 0);
        call(rdram, ctx, game::vram::model_anim_resume, f.parts, f.header + fp::model::anim_flags);
        call(rdram, ctx, game::vram::model_anim_reset_time, f.parts, f.header);
        install(f, vram::posture_hit_state);
        return;
    }
    call(rdram, ctx, game::vram::model_anim_resume, f.parts, f.header + fp::model::anim_flags);
    change_state_flags(rdram, 0, psb::kLowPosture);
    if (load_u8(rdram, pw::field_camera_mode) != 0) fp::camera_mode_set(rdram, ctx, 13);
    store_u32(rdram, f.object + fp::obj::flags, (load_u32(rdram, f.object + fp::obj::flags) | 0x60) & ~0x80u);

    const uint32_t root = player_root(rdram, "player_hit_state", vram::player_hit_state);
    if (root == 0) return;
    const float lx = load_f32(rdram, hit::launch), lz = load_f32(rdram, hit::launch + 8);
    const uint32_t a = fp::atan2_of(rdram, ctx, lx, lz);
    // Angle between the heading and the direction opposite to the launch, which is where the blow
    // came from. Heading 0 with a launch towards 0x1000 gives 0 and pose 0, thrown backwards; a
    // launch towards 0 gives 0x1000 and pose 1.
    const uint32_t r = (static_cast<uint32_t>(load_s16(rdram, root + fp::root::heading)) - (a + 0x1000)) & 0x1FFF;
    uint8_t p = r < 0x400 ? 0 : r < 0xC00 ? 3 : r < 0x1400 ? 1 : r < 0x1C00 ? 2 : 0;
    // Compares the squared horizontal speed, so (0.6, 0.6) gives 0.72 and counts as a mostly
    // vertical hit, poses 4 to 7.
    if (static_cast<double>(lx * lx + lz * lz) < 1.0) p += 4;
    store_u8(rdram, hit::pose, p);

    // Mask for the whole knockback; hit_recover_state brings the saved one back.
    hit_build_probes(f, 0x1F);
    rumble_by_pose(f, 7, 8);
    call(rdram, ctx, game::vram::model_anim_reset_time, f.parts, f.header);
    // Pose records are 12 bytes each. knockback_start_state repeats this same blend before it
    // switches to the real start animation.
    blend(f, hit::pose_records + 12 * p, 2);
    install(f, vram::knockback_start_state);
}

void knockback_start_state(uint8_t* rdram, vuderu_context* ctx) {
    const PlayerFrame f = player_frame(rdram, ctx, "knockback_start_state", vram::knockback_start_state);
    if (f.header == 0) return;
    // The mask keeps the index inside the eight-entry tables.
    const uint8_t p = hit_pose(rdram) & 7;
    blend(f, hit::pose_records + 12 * p, 2);
    store_u32(rdram, f.header + fp::model::anim_id, kPoseStart[p]);
    store_u16(rdram, f.header + fp::model::anim_frame, 0);
    store_u16(rdram, f.header + fp::model::anim_flags, 0);
    make_damage_child(f, "knockback_start_state", vram::knockback_start_state);
    fp::change_object_flags(rdram, f.object, 0, 0x80);
    // Copies the three launch floats as raw words into the object's motion, which sets the flight
    // going.
    for (uint32_t i = 0; i < 12; i += 4) store_u32(rdram, f.object + fp::obj::motion_x + i, load_u32(rdram, hit::launch + i));
    const int32_t dmg = hit_damage(rdram), health = load_u16(rdram, pw::health);
    // Health stops at 0 instead of wrapping in its unsigned 16 bits: damage 30 takes 50 to 20, and
    // 20 to 0. The defeat itself waits for a landing state.
    store_u16(rdram, pw::health, static_cast<uint16_t>(dmg < health ? health - dmg : 0));
    store_f32(rdram, f.header + fp::model::anim_rate, 1.0f);
    fp::apply_animation(rdram, ctx, f.parts, f.header);
    install(f, vram::knockback_air_state);
}

// Flight. It ends in a wall drop on an obstacle, or in a slide once the animation result is
// nonzero and the object touches the ground. Until one of these holds the state simply runs again
// next frame.
void knockback_air_state(uint8_t* rdram, vuderu_context* ctx) {
    const PlayerFrame f = player_frame(rdram, ctx, "knockback_air_state", vram::knockback_air_state);
    if (f.header == 0) return;
    const uint32_t s = animate(f);
    if (fallen_out(f)) return;
    const uint32_t root = player_root(rdram, "knockback_air_state", vram::knockback_air_state);
    if (root == 0) return;
    const uint32_t contact = load_u32(rdram, f.object + fp::obj::contact);
    const uint8_t p = hit_pose(rdram) & 7;
    if (contact & 0x8) {
        // With ground within 6 units below, the obstacle only stops the horizontal motion and the
        // normal landing can still follow below. Without it the player drops along the wall.
        if (ground_below(f, root, 0.5f, 6.0f)) {
            store_f32(rdram, f.object + fp::obj::motion_x, 0.0f);
            store_f32(rdram, f.object + fp::obj::motion_z, 0.0f);
        } else {
            call(rdram, ctx, game::field_effects::vram::footstep_sound, f.object, 2);
            rumble_by_pose(f, 7, 6);
            set_animation(f, kPoseWallDrop[p]);
            reduce_pose(rdram);
            install(f, vram::knockback_drop_state);
            return;
        }
    }
    if (s != 0 && (load_u32(rdram, f.object + fp::obj::contact) & 0x4)) {
        rumble_by_pose(f, 7, 6);
        // Uses p, read before reduce_pose, so poses 4 to 7 get their own landing animations.
        set_animation(f, kPoseLanding[p]);
        landing_effect(f, root);
        reduce_pose(rdram);
        install(f, vram::knockback_slide_state);
    }
}

void knockback_slide_state(uint8_t* rdram, vuderu_context* ctx) {
    const PlayerFrame f = player_frame(rdram, ctx, "knockback_slide_state", vram::knockback_slide_state);
    if (f.header == 0) return;
    const uint32_t root = player_root(rdram, "knockback_slide_state", vram::knockback_slide_state);
    if (root == 0) return;
    const uint8_t p = hit_pose(rdram);
    // Must come before animate, while the frame is still 0, so the turn happens once. Poses 2 and
    // 3 are the sideways hits; the turn lines them up with the front and back falls used from here
    // on.
    if (anim_frame(f) == 0 && (p == 2 || p == 3)) quarter_turn_back(rdram, root);
    if (fallen_out(f)) return;
    const uint32_t s = animate(f);
    if (load_u32(rdram, f.object + fp::obj::contact) & 0x4) {
        const double friction = load_f64(rdram, hit::friction);
        // Friction scales all three motion components, and only in frames with ground contact; in
        // the air the speed is kept.
        for (uint32_t i = 0; i < 12; i += 4) {
            const uint32_t v = f.object + fp::obj::motion_x + i;
            store_f32(rdram, v, static_cast<float>(load_f32(rdram, v) * friction));
        }
        footstep_rule(f, kSlideSteps, 0);
    }
    // Both are needed to go on: a finished animation and ground within 5 units. Otherwise the
    // slide continues.
    if (s == 0 || !ground_below(f, root, 0.5f, 5.0f)) return;
    if (defeated(f)) return;
    set_animation(f, after_flight(p).lying);
    fp::zero_motion(rdram, f.object);
    install(f, vram::knockback_down_state);
}

// The ground test comes before animate, so the lying animation does not advance in frames where no
// ground is found within 7 units.
void knockback_down_state(uint8_t* rdram, vuderu_context* ctx) {
    const PlayerFrame f = player_frame(rdram, ctx, "knockback_down_state", vram::knockback_down_state);
    if (f.header == 0 || fallen_out(f)) return;
    const uint32_t root = player_root(rdram, "knockback_down_state", vram::knockback_down_state);
    if (root == 0 || !ground_below(f, root, 1.0f, 7.0f)) return;
    if (animate(f) == 0) return;
    set_animation(f, after_flight(hit_pose(rdram)).getting_up);
    install(f, vram::get_up_state);
}

void get_up_state(uint8_t* rdram, vuderu_context* ctx) {
    const PlayerFrame f = player_frame(rdram, ctx, "get_up_state", vram::get_up_state);
    if (f.header == 0 || fallen_out(f)) return;
    if (animate(f) == 0) return;
    // Starts a 5-frame blend to standing; hit_recover_state repeats the call until the standing
    // animation is in place.
    blend(f, pw::standing_ref, 5);
    install(f, vram::hit_recover_state);
}

void hit_recover_state(uint8_t* rdram, vuderu_context* ctx) {
    const PlayerFrame f = player_frame(rdram, ctx, "hit_recover_state", vram::hit_recover_state);
    if (f.header == 0 || fallen_out(f)) return;
    blend(f, pw::standing_ref, 5);
    // Up to this point the player is still in the hit. Everything the hit changed is undone below
    // in one frame, so control, collision mask and invulnerability change together.
    if (anim_id(f) != player_anim::kStanding) return;
    hit_build_probes(f, load_u32(rdram, pw::saved_mask));
    fp::change_object_flags(rdram, f.object, 0xE0, 0);
    set_state_flags(rdram, psb::kAtRest);
    store_u16(rdram, pw::invulnerability, 45);
    change_state_flags(rdram, psb::kInvulnerable, 0);
    // Undoes the 1 that player_hit_state wrote.
    store_u8(rdram, pw::state_byte, load_u8(rdram, hit::saved_state_byte));
    install(f, player_callee::player_main_state);
}

void knockback_drop_state(uint8_t* rdram, vuderu_context* ctx) {
    const PlayerFrame f = player_frame(rdram, ctx, "knockback_drop_state", vram::knockback_drop_state);
    if (f.header == 0) return;
    const uint32_t root = player_root(rdram, "knockback_drop_state", vram::knockback_drop_state);
    if (root == 0) return;
    const uint8_t p = hit_pose(rdram);
    // One-time setup, done before animate moves the frame on: stop, lower the root by 5 units, and
    // turn the sideways poses. Run later it would repeat or be missed.
    if (anim_frame(f) == 0) {
        fp::zero_motion(rdram, f.object);
        store_f32(rdram, root + fp::root::y, load_f32(rdram, root + fp::root::y) - 5.0f);
        if (p == 2 || p == 3) quarter_turn_back(rdram, root);
    }
    const uint32_t s = animate(f);
    if (fallen_out(f)) return;
    // The fall lasts until the animation result is nonzero and the ground contact bit is set,
    // whichever comes last.
    if (s == 0 || !(load_u32(rdram, f.object + fp::obj::contact) & 0x4)) return;
    rumble_by_pose(f, 7, 6);
    set_animation(f, after_flight(p).drop_landing);
    landing_effect(f, root);
    // Same split of the poses as after_flight, so the landing state matches the animation just
    // set.
    install(f, (p == 1 || p == 2) ? vram::drop_landing_a_state : vram::drop_landing_b_state);
}

// Shared body of both drop landings; the row supplies what differs, and the site's address is what
// player_frame is given for its checks.
void drop_landing_state(uint8_t* rdram, vuderu_context* ctx, Site at_site, const DropLanding& row) {
    const PlayerFrame f = player_frame(rdram, ctx, "drop_landing_state", at_site.vram);
    if (f.header == 0) return;
    const uint32_t s = animate(f);
    if (fallen_out(f)) return;
    if (anim_frame(f) >= row.footstep_frame) footstep_rule(f, row.sounds, row.footstep_mode);
    // Thanks to the short circuit the health is looked at only after the animation has ended, so
    // the defeat never cuts the landing short.
    if (s == 0 || defeated(f)) return;
    set_animation(f, row.next_animation);
    install(f, row.next_state);
}

void roll_over_state(uint8_t* rdram, vuderu_context* ctx) {
    const PlayerFrame f = player_frame(rdram, ctx, "roll_over_state", vram::roll_over_state);
    if (f.header == 0) return;
    const uint32_t root = player_root(rdram, "roll_over_state", vram::roll_over_state);
    if (root == 0) return;
    // Frame 0 is seen before animate, so the quarter turn is applied at the start of the roll.
    if (anim_frame(f) == 0) quarter_turn_back(rdram, root);
    const uint32_t s = animate(f);
    if (fallen_out(f) || s == 0) return;
    blend(f, hit::roll_over_record, 10);
    install(f, vram::roll_over_blend_state);
}

// Repeats the blend begun by roll_over_state until the lying end animation is in place, then joins
// the ordinary get-up chain.
void roll_over_blend_state(uint8_t* rdram, vuderu_context* ctx) {
    const PlayerFrame f = player_frame(rdram, ctx, "roll_over_blend_state", vram::roll_over_blend_state);
    if (f.header == 0) return;
    blend(f, hit::roll_over_record, 10);
    if (fallen_out(f)) return;
    if (anim_id(f) == player_anim::kLyingEnd) install(f, vram::get_up_state);
}

}  // namespace game::scene_module
