// The ends of the player's hit reaction: the flinch in place when a hit finds
// the player in a posture animation, the fall-out that any knockback state
// enters when bit 0x8000 of the player-state halfword is set, and the defeat:
// the camera follows the player for 22 frames, then the game changes to area 117
// and the player object is left in an empty state.
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/scene_module/player_sequences.h"
#include "game/vram/field_effects.h"
#include "game/vram/field_player.h"
#include "game/vram/kernel.h"
#include "game/vram/scene_module.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::scene_module {

namespace {

// Carries the player from a hit or a fall to the defeat through states that install one another. A
// posture hit blends into the flinch, applies the damage once, and goes on to recovery or to the
// defeat animation. The fall-out is entered by its check and passes through two single-run states.
// Both ways meet in to_defeat, which clears the shared counter before defeat_state counts its
// frames on it.
constexpr uint16_t kNoCameraArea = 56;

// The camera requests of the fall-out and the defeat: tag and line, the
// look-at from the camera's (or else the root's) point plus the player's
// velocity, the eye where the camera is.
struct FollowRequest {
    uint32_t tag, line;
    bool from_camera_look;
};
// Only the check starts from the camera's own look-at point; the other three start from the
// player's root.
constexpr FollowRequest kCheckRequest{0x80389730, 956, true}, kFallOutRequest{0x8038965C, 878, false};
constexpr FollowRequest kFallOutWaitRequest{0x803896A0, 897, false}, kDefeatRequest{0x803896E8, 924, false};

// Makes no request when the camera record, or a root that is needed, is missing.
void follow_request(const PlayerFrame& f, const FollowRequest& r, const char* routine, uint32_t vram) {
    const uint32_t view = camera_view_record(f.rdram, routine, vram);
    if (view == 0) return;
    Point base;
    if (r.from_camera_look) {
        base = camera::load_vec(f.rdram, view + 0x3C);
    } else {
        const uint32_t root = player_root(f.rdram, routine, vram);
        if (root == 0) return;
        base = fp::root_point(f.rdram, root);
    }
    const Point v = camera::load_vec(f.rdram, f.object + fp::obj::motion_x);
    // Adding one frame of motion aims the camera where the player is heading: a base height of 50
    // with a vertical velocity of -4 gives 46.
    const Point look{base[0] + v[0], base[1] + v[1], base[2] + v[2]};
    camera_request(f.rdram, f.ctx, r.tag, r.line, f.object, 0, 10.0f, camera::load_vec(f.rdram, view + 0x30), look);
}

// The check calls follow_request directly, so its request is made in area 56 as well.
void follow_unless_area_56(const PlayerFrame& f, const FollowRequest& r, const char* routine, uint32_t vram) {
    if (load_u16(f.rdram, pw::area) != kNoCameraArea) follow_request(f, r, routine, vram);
}

void to_defeat(const PlayerFrame& f) {
    // Must be cleared before defeat_state runs, since that state takes its length from this byte.
    store_u8(f.rdram, hit::defeat_counter, 0);
    call(f.rdram, f.ctx, game::vram::sound_play_twin, 10);
    install(f, vram::defeat_state);
}

}  // namespace

void posture_hit_state(uint8_t* rdram, vuderu_context* ctx) {
    const PlayerFrame f = player_frame(rdram, ctx, "posture_hit_state", vram::posture_hit_state);
    if (f.header == 0) return;
    const int16_t dmg = load_s16(rdram, hit::damage);
    uint32_t frames = 15;
    // A hit is light up to and including this share of the maximum health. With a factor of 0.25
    // and a maximum of 100, damage 25 is light and 26 is heavy. A light hit blends in 5 frames, a
    // heavy one in 15.
    if (static_cast<double>(dmg) <= load_f64(rdram, hit::light_factor) * static_cast<double>(load_u16(rdram, pw::max_health))) {
        call(rdram, ctx, game::vram::rumble_start, 0, 3, 5);
        frames = 5;
    } else {
        call(rdram, ctx, game::vram::rumble_start, 0, 7, 6);
    }
    // The side flag picks one of two 12-byte records.
    blend(f, hit::flinch_records + 12 * (load_u8(rdram, hit::side_flag) != 0 ? 1 : 0), frames);
    // Until the flinch animation is current the state ends here and runs again. The damage below
    // is applied once, because both branches install another state.
    if (anim_id(f) != player_anim::kFlinched) return;
    make_damage_child(f, "posture_hit_state", vram::posture_hit_state);
    const int32_t health = load_u16(rdram, pw::health);
    // Damage equal to the health is already a defeat: 20 against 20 stores 0. The subtraction in
    // the other branch therefore leaves at least 1 and cannot wrap the halfword.
    if (health <= dmg) {
        // Bit 0x10 of the current animation flags is carried over into the new animation; the
        // recovery uses the same bit to pick its record.
        fp::start_animation(rdram, ctx, f.parts, f.header, player_anim::kPostureDefeat, 0, anim_flags(f) & 0x10, 8.0f);
        store_u16(rdram, pw::health, 0);
        install(f, vram::posture_defeat_state);
    } else {
        store_u16(rdram, pw::health, static_cast<uint16_t>(health - dmg));
        install(f, vram::posture_hit_recover_state);
    }
}

void posture_hit_recover_state(uint8_t* rdram, vuderu_context* ctx) {
    const PlayerFrame f = player_frame(rdram, ctx, "posture_hit_recover_state", vram::posture_hit_recover_state);
    if (f.header == 0) return;
    blend(f, hit::posture_returns + 12 * ((anim_flags(f) & 0x10) != 0 ? 1 : 0), 15);
    // The player stays in the reaction until the rest posture is reached; only then does the
    // invulnerability start and the pending hit get cleared.
    if (anim_id(f) != player_anim::kPostureRest) return;
    fp::change_object_flags(rdram, f.object, 0xE0, 0);
    store_u16(rdram, pw::invulnerability, 90);
    change_state_flags(rdram, psb::kInvulnerable, 0);
    change_state_flags(rdram, 0, psb::kHitPending);
    install(f, player_callee::player_main_state);
}

void posture_defeat_state(uint8_t* rdram, vuderu_context* ctx) {
    const PlayerFrame f = player_frame(rdram, ctx, "posture_defeat_state", vram::posture_defeat_state);
    if (f.header == 0) return;
    if (animate(f) != 0) to_defeat(f);
}

// The result in v0 tells the caller whether the fall-out has taken over: 1 after the new state is
// installed, 0 with nothing changed.
void player_fall_out_check(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    if (!(state_flags(rdram) & psb::kFallOut)) {
        set_v0(ctx, 0);
        return;
    }
    const PlayerFrame f{rdram, ctx, object, arg1(ctx), 0};
    fp::collision_bits_set(rdram, ctx, 30);
    follow_request(f, kCheckRequest, "player_fall_out_check", vram::player_fall_out_check);
    install(f, vram::fall_out_state);
    set_v0(ctx, 1);
}

// Runs once, so the step sound is requested a single time.
void fall_out_state(uint8_t* rdram, vuderu_context* ctx) {
    const PlayerFrame f{rdram, ctx, arg0(ctx), arg1(ctx), 0};
    store_u8(rdram, hit::defeat_counter, 0);
    follow_unless_area_56(f, kFallOutRequest, "fall_out_state", vram::fall_out_state);
    call(rdram, ctx, game::field_effects::vram::kind_step_sound, f.object, 6);
    install(f, vram::fall_out_wait_state);
}

void fall_out_wait_state(uint8_t* rdram, vuderu_context* ctx) {
    const PlayerFrame f = player_frame(rdram, ctx, "fall_out_wait_state", vram::fall_out_wait_state);
    // The result of animate is not awaited: the defeat follows in this same run, even without a
    // model header.
    if (f.header != 0) animate(f);
    follow_unless_area_56(f, kFallOutWaitRequest, "fall_out_wait_state", vram::fall_out_wait_state);
    to_defeat(f);
}

void defeat_state(uint8_t* rdram, vuderu_context* ctx) {
    const PlayerFrame f = player_frame(rdram, ctx, "defeat_state", vram::defeat_state);
    follow_unless_area_56(f, kDefeatRequest, "defeat_state", vram::defeat_state);
    const uint8_t n = load_u8(rdram, hit::defeat_counter);
    store_u8(rdram, hit::defeat_counter, static_cast<uint8_t>(n + 1));
    // n is the count before the step, so runs with n = 0..20 stop here and the 22nd, with n = 21,
    // goes on to the area change.
    if (n < 21) return;
    // A missing header skips only the animation; the camera, the counter and the area change do
    // not depend on it.
    if (f.header != 0) {
        store_u16(rdram, f.header + fp::model::anim_flags, 0x100);
        fp::apply_animation(rdram, ctx, f.parts, f.header);
    }
    store_u16(rdram, pw::defeat_halfword, 0);
    call(rdram, ctx, game::vram::pads_reset_repeat);
    call_args(rdram, ctx, game::vram::func_8012FE50_1028620, {8, 117, 4, 4, 0});
    // Installed last, so the area change is requested once and the player object does nothing
    // afterwards.
    install(f, vram::player_idle_state);
}

void player_idle_state(uint8_t*, vuderu_context*) {}

}  // namespace game::scene_module
