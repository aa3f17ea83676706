// The second actor's watch, its chooser by the player's distance, the beast's
// state and the marker, and the plain wait back into it.
#include "game/area_50/arena_globals.h"
#include "game/area_50/second_actor.h"
#include "game/area_modules/actor_steps.h"
#include "game/records/game_state.h"
#include "game/vram/area_50.h"

namespace game::area_50 {
namespace am = ::game::area_modules;
namespace ac = am::actor;
namespace sa = second_actor;

namespace {
// Addresses of the limits, not the limits themselves. marker_near compares them with a squared
// distance, so they must hold squares.
constexpr uint32_t kMarkerNearDefeated = 0x8025C594, kMarkerNearAlive = 0x8025C598;  // squared radii
constexpr uint32_t kDropAtMarker = vram::file18_second_actor_drop_at_marker;

// Used for exits from the watch, which sets 0x80 at the start of each call; the flag change has to
// come before the hand-over.
void leave_watch(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t state) {
    ac::set_flags(rdram, o, 0, 0x80);
    ac::hand_over(rdram, ctx, o, state);
}
// The marker within the squared radius at `radius_at` of the player.
bool marker_near(uint8_t* rdram, uint32_t radius_at) {
    const uint32_t ps = am::player_root_state(rdram, "file18_second_actor_watch", vram::file18_second_actor_watch);
    if (ps == 0) return false;
    const float dx = load_f32(rdram, arena::marker_position) - load_f32(rdram, ps + am::compact::x);
    const float dz = load_f32(rdram, arena::marker_position + 8) - load_f32(rdram, ps + am::compact::z);
    return dx * dx + dz * dz < load_f32(rdram, radius_at);
}
}  // namespace

// Each call sorts the player into distance bands, with wider outer limits while the beast is
// undefeated, and either hands over to another state or turns the actor toward the player. While
// the beast rages or the blend is unfinished, no choice is made.
void file18_second_actor_watch(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const auto near = [&](float r) { return ac::near_player(rdram, ctx, o, r); };
    ac::set_flags(rdram, o, 0x80);
    call(rdram, ctx, vram::file18_second_actor_contact, o);
    if (load_u8(rdram, arena::beast_raging) != 0) {
        sa::blend_then_animate(rdram, ctx, o, 1);
        return;
    }
    if (am::blend_step(rdram, ctx, o, sa::anim(5), 10) != 0) return;
    ac::set_flags(rdram, o, 0x80);
    am::animate(rdram, ctx, o);
    const bool defeated = load_u8(rdram, arena::beast_defeated_flag) != 0;
    if (defeated) {
        if (!near(270.0f)) return leave_watch(rdram, ctx, o, vram::file18_second_actor_turn_far_a);
        // Reached with the player inside 270. At 250 the marker comes on and an attack is
        // possible; at 200 it goes off and the close tests below decide.
        if (!near(234.0f)) {
            store_u8(rdram, arena::second_actor_engaged, 1);
            store_u32(rdram, arena::marker_enable, 1);
            if (marker_near(rdram, kMarkerNearDefeated)) {
                // The frame counter's parity picks the attack: 1001 gives the volley, 1000 the
                // drop.
                const bool odd = (load_u16(rdram, gs::at(gs::frame_counter)) & 1) != 0;
                return leave_watch(rdram, ctx, o, odd ? sa::kVolleyAim : kDropAtMarker);
            }
        } else {
            store_u32(rdram, arena::marker_enable, 0);
        }
    } else {
        if (!near(630.0f)) return leave_watch(rdram, ctx, o, vram::file18_second_actor_turn_far_b);
        if (near(108.0f)) {
            store_u32(rdram, arena::marker_enable, 0);
        } else {
            store_u32(rdram, arena::marker_enable, 1);
            // With the player at 200, say, both close tests below fail after this hand-over, so
            // what still runs is the final turn toward the player.
            if (marker_near(rdram, kMarkerNearAlive)) leave_watch(rdram, ctx, o, kDropAtMarker);  // the rows below run too
        }
    }
    // The narrower test must come first. At 40 this exit is taken; at 80 a defeated beast leads to
    // the next one, while an undefeated one leads to a plain turn.
    if (near(54.0f)) return leave_watch(rdram, ctx, o, vram::file18_second_actor_face_close);
    if (defeated && near(108.0f)) return leave_watch(rdram, ctx, o, vram::file18_second_actor_turn_close);
    ac::face_player(rdram, ctx, o, 22);
}

// The timer must be loaded before this state is installed, since nothing here sets it.
void file18_second_actor_wait(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (am::countdown_done(rdram, o + sa::kTimer)) ac::hand_over(rdram, ctx, o, vram::file18_second_actor_watch);
}

}  // namespace game::area_50
