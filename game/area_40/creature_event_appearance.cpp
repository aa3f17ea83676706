// The creature event's first eight states: the wait for the trigger flag, the
// camera to the player's eyes and on to the event point, the creature spawned
// and placed invisible, sparks, orbits and the zoom, an effect on every
// creature part, the reveal and the fade-in that ends with the room's new
// light.
#include "game/area_40/creature_event.h"
#include "game/area_modules/area_kit.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/routine.h"
#include "game/vram/area_40.h"
#include "game/vram/core.h"
#include "game/vram/field.h"
#include "game/vram/field_control.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_40 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace fcv = ::game::field_control::vram;
namespace ce = creature;

namespace {
constexpr uint32_t kHiddenStateWord = 0x8017BAD8;
// Both are cleared when the event is triggered; 305 is set at the end of the zoom and 306 at the
// end of the reveal.
constexpr uint16_t kPlacedFlag = 305, kRevealedFlag = 306;

using Player = ce::PlayerPose;
Player player(uint8_t* rdram, uint32_t routine, const CreatureEvent* e) { return ce::player_pose(rdram, e->name, routine); }
// The handle lives in a module word that the summon state fills, so this gives a current creature
// only from the place state on.
uint32_t creature_of(uint8_t* rdram, const CreatureEvent* e) { return load_u32(rdram, e->creature); }

// angle_atan2 of two differences formed in double precision, passed as floats.
uint16_t atan2_of(uint8_t* rdram, vuderu_context* ctx, double dx, double dz) {
    // The two floats travel in f12 and f14, outside the argument list of the call, and must be set
    // right before it. Anything that uses these registers in between would change the angle.
    ctx->f12.fl = static_cast<float>(dx);
    ctx->f14.fl = static_cast<float>(dz);
    return static_cast<uint16_t>(call(rdram, ctx, gv::angle_atan2));
}

// For every part i of the creature from `first`: the part count read again
// before each test (0xFFFF while the creature is busy, so that many refused
// calls in one frame: the game's).
template <class F>
void each_creature_part(uint8_t* rdram, vuderu_context* ctx, uint32_t creature, uint32_t first, F&& f) {
    for (uint32_t i = first; i < (call(rdram, ctx, gv::actor_get_part_count, creature) & 0xFFFF); ++i) f(i);
}

// The sum is cut to a byte, so it wraps: 250 + 16 is stored and returned as 10. The caller's end
// test has to allow for that.
uint8_t glow_alpha_add(uint8_t* rdram, uint32_t c, int step) {
    const uint8_t a = static_cast<uint8_t>(load_u8(rdram, c + 0x4B) + step);
    store_u8(rdram, c + 0x4B, a);
    return a;
}
}  // namespace

// The first part runs every frame and keeps the collision bit in step with the encounter flag; all
// that follows the trigger test runs once, in the frame the flag is seen.
void creature_event_wait_trigger(uint8_t* rdram, vuderu_context* ctx, const CreatureEvent* e) {
    const uint32_t o = arg0(ctx);
    const uint32_t w = load_u32(rdram, o + am::obj::flags);
    store_u32(rdram, o + am::obj::flags,
              call(rdram, ctx, gv::get_encounter_flag) == 0 ? (w | ce::kCollisionBit) : (w & ~ce::kCollisionBit));
    if (!ce::flag(rdram, ctx, e->trigger)) return;
    // The flag is used up here, so that one setting of it starts the event once.
    call(rdram, ctx, gv::event_flag_clear, e->trigger);
    call(rdram, ctx, field::vram::field_display_flag_clear);
    ce::take_field(rdram, ctx);
    if (const uint32_t g = ce::compact(rdram, o, e->glow, e, e->at.wait_trigger)) {
        store_f32(rdram, g + 4, e->px);
        store_f32(rdram, g + 8, 0.0f);
        store_f32(rdram, g + 12, e->pz);
    }
    for (uint32_t i = 0; i < 7; ++i) store_u8(rdram, gs::at(gs::colour_source_a) + i, e->colours[i]);
    // The later states count up from these values and do not all clear them first. fade_in adds to
    // the stored creature alpha, so a value left from before would make the creature appear partly
    // faded in.
    store_u32(rdram, o + ce::kShape, 0);
    store_u16(rdram, o + ce::kCounter, 0);
    store_u8(rdram, o + ce::kCreatureAlpha, 0);
    call(rdram, ctx, gv::event_flag_clear, kPlacedFlag);
    call(rdram, ctx, gv::event_flag_clear, kRevealedFlag);
    ce::next(rdram, ctx, o, e->at.summon);
}

// Works in two steps: the camera is drawn to the player's eyes, 18 units up and looking 40 ahead,
// over as many frames as it takes, and then in a single frame it is sent to the event point and
// the creature is spawned.
void creature_event_summon(uint8_t* rdram, vuderu_context* ctx, const CreatureEvent* e) {
    const uint32_t o = arg0(ctx);
    const Player p = player(rdram, e->at.summon, e);
    if (p.root == 0) return;
    const float s = ce::sin_of(rdram, ctx, p.h), k = ce::cos_of(rdram, ctx, p.h);
    const float eye[3] = {p.x, p.y + 18.0f, p.z};
    const float look[3] = {static_cast<float>(p.x + 40.0 * s), p.y + 15.0f, static_cast<float>(p.z + 40.0 * k)};
    const uint32_t r = ce::approach(rdram, ctx, o, eye, look, load_f32(rdram, e->f3));
    // Full arrival is not required: the state also goes on once the camera's x and z are within 10
    // units of the player. Those two go in f12 and f14, the radius as bits in the argument list.
    if (r != 0) {
        const uint32_t slot = ce::camera_slot(rdram);
        if (slot == 0) return;
        ctx->f12.fl = load_f32(rdram, slot + 0x30);
        ctx->f14.fl = load_f32(rdram, slot + 0x38);
        if (call(rdram, ctx, fcv::player_within_radius, 0, 0, f32_bits(10.0f)) == 0) return;
    }
    // The angle points from the player to the aim point, and the new eye lies 70 units back from
    // eye3 along it, so the camera looks past the player's side toward the event point at height
    // 14.
    const uint16_t a = atan2_of(rdram, ctx, num(rdram, e->aim3.x) - p.x, num(rdram, e->aim3.z) - p.z);
    const float s2 = ce::sin_of(rdram, ctx, a), k2 = ce::cos_of(rdram, ctx, a);
    const float eye2[3] = {static_cast<float>(num(rdram, e->eye3.x) - 70.0 * s2), p.y + 15.0f,
                           static_cast<float>(num(rdram, e->eye3.z) - 70.0 * k2)};
    const float look2[3] = {e->px, 14.0f, e->pz};
    ce::camera(rdram, ctx, o, e->text2, e->number2, 0, eye2, look2);
    store_u32(rdram, e->creature, call(rdram, ctx, gv::actor_spawn, e->creature_kind));
    // The counter must be 0 on entry to the place state, which takes 0 as the sign of its first
    // frame.
    ce::restart(rdram, ctx, o, e->at.place);
}

// Waits for two things at once, at least 30 counted frames and the creature being ready, so a slow
// spawn lengthens the state and a quick one does not shorten it.
void creature_event_place(uint8_t* rdram, vuderu_context* ctx, const CreatureEvent* e) {
    const uint32_t o = arg0(ctx);
    const uint16_t c = load_u16(rdram, o + ce::kCounter);
    // The counter is read and stored by hand, as 0 marks the one frame in which the effect, the
    // player's turn and the sound are started.
    if (c == 0) {
        store_u16(rdram, o + ce::kCounter, 1);
        ctx->f12.fl = e->px;
        ctx->f14.fl = load_f32(rdram, e->y4);
        call(rdram, ctx, vram::spawn_point_effect, 0, 0, f32_bits(e->pz));
        const Player p = player(rdram, e->at.place, e);
        if (p.root != 0)
            store_u16(rdram, p.root + 0x12, atan2_of(rdram, ctx, num(rdram, e->aim4.x) - p.x, num(rdram, e->aim4.z) - p.z));
        call(rdram, ctx, gv::sound_play, 386);
    } else {
        store_u16(rdram, o + ce::kCounter, static_cast<uint16_t>(c + 1));
    }
    const uint32_t creature = creature_of(rdram, e);
    // A creature that was never spawned is never ready: the state waits for ever.
    if (c < 30 || call(rdram, ctx, gv::actor_is_ready, creature) == 0) return;
    call(rdram, ctx, gv::actor_set_position, creature, f32_bits(e->px), f32_bits(0.0f), f32_bits(e->pz));
    const Player p = player(rdram, e->at.place, e);
    call(rdram, ctx, gv::actor_set_heading, creature,
         atan2_of(rdram, ctx, p.x - num(rdram, e->from4.x), p.z - num(rdram, e->from4.z)));
    // Alpha 0 is written to every part, the first included, before the sparks begin; fade_in later
    // raises all of them together from its own stored alpha.
    each_creature_part(rdram, ctx, creature, 0, [&](uint32_t i) {
        call(rdram, ctx, gv::actor_set_part_state_word, creature, i, kHiddenStateWord);
        call(rdram, ctx, gv::actor_set_part_alpha, creature, i, 0);
    });
    ce::restart(rdram, ctx, o, e->at.sparks);
}

void creature_event_sparks(uint8_t* rdram, vuderu_context* ctx, const CreatureEvent* e) {
    const uint32_t o = arg0(ctx);
    const uint16_t c = ce::count(rdram, o);
    ce::pulse(rdram, ctx, o, e);
    if (c == 5) call(rdram, ctx, gv::sound_play, 387);
    // Particles come at c = 0, 10 and 20, then on each even count from 26 to 40: eleven in all.
    // The end test comes after this, so the one at c = 40 is still made.
    if (c % (c < 25 ? 10 : 2) == 0) {
        // The three numbers are drawn in separate statements to fix their order; within one
        // argument list C++ would leave it open.
        const uint32_t t = ce::random(rdram, ctx, 8192);
        // A draw of 50 gives a radius of 1.5 around the spark point, and a draw of 50 for r gives
        // a height of 15. Dividing as doubles keeps the fractions.
        const double s = static_cast<double>(ce::random(rdram, ctx, 100)) / 100.0 + 1.0;
        const uint32_t r = ce::random(rdram, ctx, 100);
        ce::particle(rdram, ctx, static_cast<float>(num(rdram, e->spark5.x) + s * ce::sin_of(rdram, ctx, t)),
                     static_cast<float>(static_cast<double>(r) / 10.0 + 10.0),
                     static_cast<float>(num(rdram, e->spark5.z) + s * ce::cos_of(rdram, ctx, t)), 0.0f, 0.0f, 0.0f, 9);
    }
    if (c < 40) return;
    ce::restart(rdram, ctx, o, e->at.orbit);
}

// For the first 60 frames only the colour pulse runs and the camera rests. The orbit then makes 31
// steps, c = 60 to 90, with a particle at 60, 70, 80 and 90.
void creature_event_orbit(uint8_t* rdram, vuderu_context* ctx, const CreatureEvent* e) {
    const uint32_t o = arg0(ctx);
    const uint16_t c = ce::count(rdram, o);
    ce::pulse(rdram, ctx, o, e);
    if (c < 60) return;
    if (c == 60) call(rdram, ctx, gv::sound_play, 388);
    ce::orbit(rdram, ctx, o, e->orbits[0]);
    if (c % 10 == 0) ce::particle(rdram, ctx, e->px, 0.0f, e->pz, 0.0f, 0.0f, 0.0f, 10);
    if (c < 90) return;
    ce::restart(rdram, ctx, o, e->at.zoom);
}

// The camera makes 46 orbit steps, c = 0 to 45, and the last frame also starts the effects, the
// creature's command and the sound.
void creature_event_zoom(uint8_t* rdram, vuderu_context* ctx, const CreatureEvent* e) {
    const uint32_t o = arg0(ctx);
    const uint16_t c = ce::count(rdram, o);
    ce::pulse(rdram, ctx, o, e);
    ce::orbit(rdram, ctx, o, e->orbits[1]);
    if (c < 45) return;
    call(rdram, ctx, gv::event_flag_set, kPlacedFlag);
    store_u16(rdram, o + ce::kCounter, 0);
    const uint32_t creature = creature_of(rdram, e);
    // Starts at part 1, unlike the other loops over the creature: part 0 gets no effect.
    each_creature_part(rdram, ctx, creature, 1, [&](uint32_t i) { call(rdram, ctx, vram::spawn_actor_part_effect, creature, i); });
    call(rdram, ctx, gv::actor_command_play, creature, e->first_target);
    call(rdram, ctx, gv::sound_play, 389);
    ce::next(rdram, ctx, o, e->at.reveal);
}

void creature_event_reveal(uint8_t* rdram, vuderu_context* ctx, const CreatureEvent* e) {
    const uint32_t o = arg0(ctx);
    ce::pulse(rdram, ctx, o, e);
    ce::orbit(rdram, ctx, o, e->orbits[2]);
    // The count is taken after the pulse and orbit, so both still run in the closing frame, the
    // 91st.
    if (ce::count(rdram, o) < 90) return;
    call(rdram, ctx, gv::event_flag_set, kRevealedFlag);
    store_u16(rdram, o + ce::kCounter, 0);
    ce::show(rdram, o, e->glow, true, e, e->at.reveal);
    const uint32_t creature = creature_of(rdram, e);
    each_creature_part(rdram, ctx, creature, 0,
                       [&](uint32_t i) { call(rdram, ctx, gv::actor_set_part_state_word, creature, i, kHiddenStateWord); });
    ce::next(rdram, ctx, o, e->at.fade_in);
}

// Two fades overlap: the creature's alpha rises from the first frame, the glow part's only from c
// = 52. The glow ends the state, so an object without that part stays here.
void creature_event_fade_in(uint8_t* rdram, vuderu_context* ctx, const CreatureEvent* e) {
    const uint32_t o = arg0(ctx);
    const uint16_t c = ce::count(rdram, o);
    ce::pulse(rdram, ctx, o, e);
    ce::orbit(rdram, ctx, o, e->orbits[3]);
    uint8_t alpha = load_u8(rdram, o + ce::kCreatureAlpha);
    // The limit stops the byte from wrapping: steps of 4 from 0 reach 252 after 63 frames, and 252
    // is no longer below 251.
    if (alpha < 251) store_u8(rdram, o + ce::kCreatureAlpha, alpha = static_cast<uint8_t>(alpha + 4));
    const uint32_t creature = creature_of(rdram, e);
    each_creature_part(rdram, ctx, creature, 0, [&](uint32_t i) {
        call(rdram, ctx, gv::actor_set_part_alpha, creature, i, load_u8(rdram, o + ce::kCreatureAlpha));
    });
    if (c < 52) return;
    if (c == 52) call(rdram, ctx, gv::sound_play, 390);
    if (c % 4 == 0) ce::particle(rdram, ctx, e->px, 0.0f, e->pz, 0.0f, 0.0f, 0.0f, 11);
    const uint32_t g = ce::compact(rdram, o, e->glow, e, e->at.fade_in);
    // The range 240 to 255 is exactly as wide as the step of 16, so no starting alpha can jump
    // over it: 239 lands on 255, and 250 wraps to 10 and climbs to 250 again. From 0 it takes
    // fifteen frames, c = 52 to 66, by which time the creature is at 252.
    if (g == 0 || glow_alpha_add(rdram, g, 16) < 240) return;
    store_u8(rdram, g + 0x4B, 255);
    for (uint32_t i = 0; i < e->hide8.n; ++i) ce::show(rdram, o, e->hide8.i[i], false, e, e->at.fade_in);
    for (uint32_t i = 0; i < e->show8.n; ++i) ce::show(rdram, o, e->show8.i[i], true, e, e->at.fade_in);
    const Player p = player(rdram, e->at.fade_in, e);
    // The player is moved 20 units forward along the heading, with the height left as it is.
    // Without a root part only this move is skipped; the new light and the next state still
    // follow.
    if (p.root != 0) {
        const float s = ce::sin_of(rdram, ctx, p.h), k = ce::cos_of(rdram, ctx, p.h);
        store_f32(rdram, p.root + 4, static_cast<float>(p.x + 20.0 * s));
        store_f32(rdram, p.root + 12, static_cast<float>(p.z + 20.0 * k));
    }
    // The light is written at once, not blended, and a signed -1 becomes 255. Entries 15-18 go to
    // the separate environment colour below. restore_view later reads its target from these same
    // fields, apart from the first three bytes.
    for (uint32_t i = 0; i < 15; ++i) store_u8(rdram, gs::at(gs::env_colours) + i, static_cast<uint8_t>(e->light8[i]));
    for (uint32_t i = 0; i < 4; ++i) store_u8(rdram, gs::at(gs::environment_colour) + i, static_cast<uint8_t>(e->light8[15 + i]));
    store_f32(rdram, gs::at(gs::near_clip), 5.0f);
    store_f32(rdram, gs::at(gs::far_clip), e->far8);
    ce::restart(rdram, ctx, o, e->at.advance);
}

}  // namespace game::area_40
