// The arena beast's combat states: watch by distance, turn, ready, stalk, the
// swipe and the lunge with their claw throws, the rests, and the stagger,
// recover, turn away from the second actor and walk away.
#include "game/area_50/arena_globals.h"
#include "game/area_50/beast.h"
#include "game/vram/area_50.h"
#include "game/vram/state.h"

namespace game::area_50 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace ac = am::actor;
namespace bs = beast;

namespace {
// Drives the beast's fight as states that each do one step and hand over when done. A far approach
// runs watch, turn, ready, stalk, swipe and swipe rest; a close one runs watch, face, lunge and
// lunge rest; both return to watch. Hits or a stalk that runs out lead through stagger or recover
// to turning and walking away, then back to watch. The states share the timer, which is a
// countdown in some and the claw's arming mark in others, so each hand-over must leave the value
// the next state expects.
uint32_t hits(uint8_t* rdram, uint32_t o) { return load_u32(rdram, o + bs::kHits); }
// The hand-over of the watching states: bit 0x80 of the flag word cleared.
void leave(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t state) {
    ac::set_flags(rdram, o, 0, 0x80);
    ac::hand_over(rdram, ctx, o, state);
}
// The claw throw while the timer is armed.
void claw(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint16_t sound, const char* name, uint32_t at) {
    // Any value but 0 counts as armed: the stalk and the close turn set 1, and the swipe's rest
    // sets 64 before a lunge.
    if (bs::timer(rdram, o) == 0) return;
    ac::claw_contact(rdram, ctx, o, {bs::kTimer, sound, bs::kSwipeVolume, arena::beast_launch_value}, name, at);
}
}  // namespace

void file18_beast_watch(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    ac::set_flags(rdram, o, 0x80);
    // The order matters: when the preamble has installed another state, the short circuit keeps
    // this one from animating or deciding anything more.
    if (bs::preamble(rdram, ctx, o) || !bs::blend_then_animate(rdram, ctx, o, 3, 10)) return;
    // The tests must run in this order, as 54.0 also lies within 162.0. At 250.0 or 100.0 the
    // beast goes to turn, at 40.0 it goes to face close, and at 200.0 it stays here and turns
    // slowly toward the player.
    if (!ac::near_player(rdram, ctx, o, 234.0f)) return leave(rdram, ctx, o, vram::file18_beast_turn_to_player);
    if (ac::near_player(rdram, ctx, o, 54.0f)) return leave(rdram, ctx, o, vram::file18_beast_face_close);
    if (ac::near_player(rdram, ctx, o, 162.0f)) return leave(rdram, ctx, o, vram::file18_beast_turn_to_player);
    ac::face_player(rdram, ctx, o, 22);
}

void file18_beast_turn_to_player(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "file18_beast_turn_to_player";
    const uint32_t o = arg0(ctx);
    if (bs::preamble(rdram, ctx, o) || !bs::blend_then_animate(rdram, ctx, o, 3, 10)) return;
    ac::turn_then(rdram, ctx, o, 1642, bs::kTurnVolume, vram::file18_beast_ready, kName, vram::file18_beast_turn_to_player);
}

void file18_beast_ready(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    bool ended = false;
    if (bs::preamble(rdram, ctx, o) || !bs::blend_then_animate(rdram, ctx, o, 2, 10, &ended) || !ended) return;
    ac::set_flags(rdram, o, 0x80);
    // This becomes the time limit of the stalk, which gives up and recovers when it runs out.
    bs::set_timer(rdram, o, static_cast<int32_t>(ac::random(rdram, ctx, 128) + 128));
    ac::hand_over(rdram, ctx, o, vram::file18_beast_stalk);
}

void file18_beast_stalk(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "file18_beast_stalk";
    const uint32_t o = arg0(ctx);
    if (bs::preamble(rdram, ctx, o) || !bs::blend_then_animate(rdram, ctx, o, 4, 10)) return;
    // The time limit is tested first, so on the call where it runs out the beast recovers even if
    // it was hit or the player is in reach.
    if (am::countdown_done(rdram, o + bs::kTimer)) return ac::hand_over(rdram, ctx, o, vram::file18_beast_recover);
    if ((hits(rdram, o) & 0x90) != 0) return ac::hand_over(rdram, ctx, o, vram::file18_beast_stagger);
    if (ac::near_player(rdram, ctx, o, 72.0f)) {
        am::start_blend(rdram, o);
        // Arms the claw for the swipe; whatever was left of the stalk's countdown is overwritten.
        bs::set_timer(rdram, o, 1);
        ac::sound_at_actor(rdram, ctx, o, 1645, bs::kStalkVolume, kName, vram::file18_beast_stalk);
        return ac::install(rdram, ctx, o, vram::file18_beast_swipe);
    }
    ac::face_player(rdram, ctx, o, 64);
}

// Hits are seen only while the kept copy has no 0x08; the claw throws once.
void file18_beast_swipe(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "file18_beast_swipe";
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    if (bs::preamble(rdram, ctx, o)) return;
    const uint32_t h = hits(rdram, o);
    // The kept word is the one from the previous call. With 0x08 in it, a new 0x10 is passed over
    // for this call but is then kept itself, so if 0x10 is still set on the next call it is acted
    // on.
    if ((load_u32(rdram, o + bs::kKeptHits) & 0x08) == 0) {
        // Bit 0x10 is tested before 0x80, so a word of 0x90 leads to recover with the block sound,
        // not to the stagger.
        if ((h & 0x10) != 0) {
            am::start_blend(rdram, o);
            ac::sound_at_actor(rdram, ctx, o, 823, bs::kBlockVolume, kName, vram::file18_beast_swipe);
            ac::install(rdram, ctx, o, vram::file18_beast_recover);
            return store_u32(rdram, o + bs::kKeptHits, h);
        }
        if ((h & 0x80) != 0) {
            ac::hand_over(rdram, ctx, o, vram::file18_beast_stagger);
            return store_u32(rdram, o + bs::kKeptHits, h);
        }
    }
    store_u32(rdram, o + bs::kKeptHits, h);
    claw(rdram, ctx, o, 1725, kName, vram::file18_beast_swipe);
    if (!ac::layered_attack(rdram, ctx, o, parts, bs::anim(6), kName, vram::file18_beast_swipe)) return;
    // Set only after the attack is over. Until then the timer is the claw's arming mark, and a
    // random value written earlier would arm it again.
    bs::set_timer(rdram, o, static_cast<int32_t>(ac::random(rdram, ctx, 64) + 16));
    ac::hand_over(rdram, ctx, o, vram::file18_beast_swipe_recover);
}

void file18_beast_swipe_recover(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (bs::preamble(rdram, ctx, o)) return;
    // Tested ahead of the blend step, so a hit is answered even while the model is still blending.
    if ((hits(rdram, o) & 0x88) != 0) {
        bs::set_timer(rdram, o, 64);
        return ac::hand_over(rdram, ctx, o, vram::file18_beast_lunge);
    }
    if (!bs::blend_then_animate(rdram, ctx, o, 4, 10)) return;
    // The countdown stands first, so it is stepped before the distance is looked at. The rest ends
    // when it runs out or as soon as the player is beyond 180.0.
    if (am::countdown_done(rdram, o + bs::kTimer) || !ac::near_player(rdram, ctx, o, 180.0f))
        ac::hand_over(rdram, ctx, o, vram::file18_beast_watch);
}

void file18_beast_face_close(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (bs::preamble(rdram, ctx, o) || !bs::blend_then_animate(rdram, ctx, o, 3, 5)) return;
    // A result other than 0 keeps the beast turning here; the sound, the arming and the lunge wait
    // for 0.
    if (ac::face_player(rdram, ctx, o, 64) != 0) return;
    ac::sound_at_actor(rdram, ctx, o, 1645, bs::kCloseVolume, "file18_beast_face_close", vram::file18_beast_face_close);
    bs::set_timer(rdram, o, 1);
    ac::hand_over(rdram, ctx, o, vram::file18_beast_lunge);
}

void file18_beast_lunge(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "file18_beast_lunge";
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    if (bs::preamble(rdram, ctx, o)) return;
    claw(rdram, ctx, o, 0, kName, vram::file18_beast_lunge);
    if (!ac::layered_attack(rdram, ctx, o, parts, bs::anim(6), kName, vram::file18_beast_lunge)) return;
    // The same word now changes from arming mark to the length of the rest.
    bs::set_timer(rdram, o, 64);
    ac::sound_at_actor(rdram, ctx, o, 1640, bs::kLungeVolume, kName, vram::file18_beast_lunge);
    ac::hand_over(rdram, ctx, o, vram::file18_beast_lunge_rest);
}

void file18_beast_lunge_rest(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // Neither the contact nor the interrupt check is called here, and the countdown starts only
    // once the blend is over.
    if (!bs::blend_then_animate(rdram, ctx, o, 0, 10)) return;
    if (am::countdown_done(rdram, o + bs::kTimer)) ac::hand_over(rdram, ctx, o, vram::file18_beast_watch);
}

void file18_beast_stagger(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    bool ended = false;
    // Only the contact half of the preamble is used in this state and the next three, so the
    // interrupt check cannot replace them partway.
    bs::contact(rdram, ctx, o);
    if (!bs::blend_then_animate(rdram, ctx, o, 7, 10, &ended) || !ended) return;
    leave(rdram, ctx, o, vram::file18_beast_recover);
}

void file18_beast_recover(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    bool ended = false;
    ac::set_flags(rdram, o, 0x80);
    bs::contact(rdram, ctx, o);
    if (!bs::blend_then_animate(rdram, ctx, o, 2, 10, &ended) || !ended) return;
    leave(rdram, ctx, o, vram::file18_beast_turn_away);
}

// Turns its back to the second actor; with no second actor the walk away
// begins at once (the game reads its record regardless).
void file18_beast_turn_away(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "file18_beast_turn_away";
    const uint32_t o = arg0(ctx);
    // Sets the bit again, as recover cleared it when leaving. This state does not clear it on its
    // own way out.
    ac::set_flags(rdram, o, 0x80);
    bs::contact(rdram, ctx, o);
    if (!bs::blend_then_animate(rdram, ctx, o, 3, 10)) return;
    if (const uint32_t second = load_u32(rdram, arena::second_actor); second != 0) {
        const ac::Pos p = ac::pos(rdram, am::first_part_state(rdram, second, kName, vram::file18_beast_turn_away));
        // A result other than 0 means another call is needed, so the walk's timer is not set until
        // the turn is complete.
        if (call_args(rdram, ctx, gv::object_turn_toward_point, {o, f32_bits(p.x), f32_bits(p.z), 48, 4096}) != 0)
            return;
    }
    bs::set_timer(rdram, o, static_cast<int32_t>(ac::random(rdram, ctx, 64) + 128));
    ac::hand_over(rdram, ctx, o, vram::file18_beast_walk_away);
}

void file18_beast_walk_away(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // A hit cuts the walk short, since a timer of 0 lets the code below go on to the turn.
    if ((hits(rdram, o) & 0x88) != 0) bs::set_timer(rdram, o, 0);
    bs::contact(rdram, ctx, o);
    am::animate(rdram, ctx, o);
    // With 130 on the timer, 130 calls only walk and count down. Later calls find 0 and run the
    // turn, which is given the watch state to go to.
    if (const int16_t t = bs::timer(rdram, o); t != 0) return bs::set_timer(rdram, o, t - 1);
    ac::turn_then(rdram, ctx, o, 0, 0, vram::file18_beast_watch, "file18_beast_walk_away", vram::file18_beast_walk_away);
}

}  // namespace game::area_50
