// The second actor's close attack (the face close, the swipe of its upper
// body at point 12, the rest) and its answers to a far player: the turn with
// a roar, then the stalk into a charge or a volley (beast defeated) or the
// approach back into the watch (beast alive).
#include "game/area_50/arena_globals.h"
#include "game/area_50/second_actor.h"
#include "game/area_modules/actor_steps.h"
#include "game/records/game_state.h"
#include "game/vram/area_50.h"

namespace game::area_50 {
namespace am = ::game::area_modules;
namespace ac = am::actor;
namespace sa = second_actor;

namespace second_actor {
// Holds two chains of steps that both lead back to the watch or into an attack. Close to the
// player the actor turns, swipes and rests. Against a far player it turns, roars and then either
// stalks, which ends in a charge or a volley, or approaches until the watch can resume. The rows
// given to the turn and the roar choose the branch. The timer is passed along between steps: the
// roar sets it for the stalk, the stalk for the charge, and the swipe for its rest.
void turn_far(uint8_t* rdram, vuderu_context* ctx, const FarTurn* row) {
    const uint32_t o = arg0(ctx);
    store_u32(rdram, arena::marker_enable, 0);
    call(rdram, ctx, vram::file18_second_actor_contact, o);
    if (!blend_then_animate(rdram, ctx, o, 5)) return;
    ac::turn_then(rdram, ctx, o, 1642, row->volume_at, row->roar, row->name, row->vram);
}

void roar(uint8_t* rdram, vuderu_context* ctx, const Roar* row) {
    const uint32_t o = arg0(ctx);
    call(rdram, ctx, vram::file18_second_actor_contact, o);
    // The animation is not advanced while the blend runs, so its end can only be seen on a later
    // pass.
    if (am::blend_step(rdram, ctx, o, anim(2), 10) != 0 || am::animate(rdram, ctx, o) == 0) return;
    ac::set_flags(rdram, o, 0x80);
    am::start_blend(rdram, o);
    store_u16(rdram, o + kTimer, static_cast<uint16_t>(64 + ac::random(rdram, ctx, 64)));
    // Gives the straight charge a kept hit word as of the roar's end, which its first probe then
    // tests. The far rows leave the copy alone.
    if (row->keep_hits) store_u32(rdram, o + kPreviousHits, load_u32(rdram, o + kHits));
    ac::install(rdram, ctx, o, row->next);
}
}  // namespace second_actor

void file18_second_actor_stalk(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    call(rdram, ctx, vram::file18_second_actor_contact, o);
    if (!sa::blend_then_animate(rdram, ctx, o, 6)) return;
    // Zero is tested before the decrement, so a timer of 64 allows 64 stalking passes and the 65th
    // starts the volley. The volley's first state receives 0xFFFF, which is -1 in the signed
    // field.
    if (load_u16(rdram, o + sa::kTimer) == 0) {
        store_u16(rdram, o + sa::kTimer, 0xFFFF);
        return ac::install(rdram, ctx, o, sa::kVolleyAim);
    }
    store_u16(rdram, o + sa::kTimer, static_cast<uint16_t>(load_u16(rdram, o + sa::kTimer) - 1));
    ac::face_player(rdram, ctx, o, 128);
    if (ac::near_player(rdram, ctx, o, 108.0f)) {
        am::start_blend(rdram, o);
        // This path enters the charge without charge_start, so the timer is set here, from a base
        // of 128 in place of 64.
        store_u16(rdram, o + sa::kTimer, static_cast<uint16_t>(128 + ac::random(rdram, ctx, 128)));
        ac::install(rdram, ctx, o, vram::file18_second_actor_charge);
    }
}

void file18_second_actor_approach(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    call(rdram, ctx, vram::file18_second_actor_contact, o);
    if (!sa::blend_then_animate(rdram, ctx, o, 6)) return;
    ac::face_player(rdram, ctx, o, 128);
    // There is no time limit: only a distance within 162 ends the approach. The charge uses the
    // same distance to give up a far player.
    if (!ac::near_player(rdram, ctx, o, 162.0f)) return;
    am::start_blend(rdram, o);
    // Undoes the clearing by the turn that began this chain.
    store_u32(rdram, arena::marker_enable, 1);
    ac::install(rdram, ctx, o, vram::file18_second_actor_watch);
}

void file18_second_actor_face_close(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    call(rdram, ctx, vram::file18_second_actor_contact, o);
    store_u32(rdram, arena::marker_enable, 0);
    // Five frames here, where the far turn blends into the same animation over ten.
    if (am::blend_step(rdram, ctx, o, sa::anim(5), 5) != 0) return;
    am::animate(rdram, ctx, o);
    // A nonzero answer keeps the step going, so the sound and the swipe come only on the call that
    // answers 0.
    if (ac::face_player(rdram, ctx, o, 64) != 0) return;
    ac::sound_at_actor(rdram, ctx, o, 1645, 0x8025C5B8, "file18_second_actor_face_close",
                       vram::file18_second_actor_face_close);
    ac::hand_over(rdram, ctx, o, vram::file18_second_actor_swipe);
}

void file18_second_actor_swipe(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "file18_second_actor_swipe";
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    call(rdram, ctx, vram::file18_second_actor_contact, o);
    float p[3];
    if (ac::model_point(rdram, ctx, o, ac::kClawPoint, kName, vram::file18_second_actor_swipe, p)) {
        const uint32_t ps = am::player_root_state(rdram, kName, vram::file18_second_actor_swipe);
        const uint32_t s = am::first_part_state(rdram, o, kName, vram::file18_second_actor_swipe);
        // The reach is tested on each call until the attack ends. Offsets of 10, 15 and 14 sum to
        // 39 and reach, while 20, 20 and 0 sum to 40 and do not.
        if (ps != 0 && s != 0 && sa::swipe_reaches(ac::pos(rdram, ps), p)) {
            // A half turn is 4096, so adding 2048 throws the player a quarter turn away from the
            // actor's heading.
            const int16_t h = static_cast<int16_t>(ac::pos(rdram, s).heading + 2048);
            // The address plus 2 is the low half of the big-endian word that the set-up stores,
            // such as 150 at level 0.
            ac::launch_player(rdram, ctx, h, 2.0f, 2.0f, arena::second_actor_launch_word + 2);
        }
    }
    if (!ac::layered_attack(rdram, ctx, o, parts, sa::anim(8), kName, vram::file18_second_actor_swipe)) return;
    am::start_blend(rdram, o);
    store_u16(rdram, o + sa::kTimer, 64);
    ac::sound_at_actor(rdram, ctx, o, 1640, 0x8025C5BC, kName, vram::file18_second_actor_swipe);
    ac::install(rdram, ctx, o, vram::file18_second_actor_swipe_rest);
}

// The contact routine is not called in this step, so it neither throws the player nor asks for the
// arena camera during the rest.
void file18_second_actor_swipe_rest(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!sa::blend_then_animate(rdram, ctx, o, 0)) return;
    if (am::countdown_done(rdram, o + sa::kTimer)) ac::hand_over(rdram, ctx, o, vram::file18_second_actor_watch);
}

}  // namespace game::area_50
