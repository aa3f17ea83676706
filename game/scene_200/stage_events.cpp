// The events of scene 200's later stages, each the short function its row names.
#include "game/records/kernel_records.h"
#include "game/scene_200/effects.h"
#include "game/scene_200/scene_200.h"
#include "game/scene_200/stages.h"
#include "game/support/mips_math.h"
#include "game/vram/core.h"
#include "game/vram/scene_200.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::scene_200::stages {

namespace {
// Indexed by effect_cycle, whose index runs from 0 to 3, so four entries are needed.
constexpr Spot kCycle[4] = {{23.0f, 13.0f, -13.0f, 0.5f}, {-13.0f, 13.0f, -13.0f, 0.5f}, {21.0f, 52.0f, -16.0f, 0.4f},
                            {0.0f, 56.0f, 10.0f, 0.5f}};
constexpr Spot kFive[5] = {{3.0f, 19.0f, 85.0f, 0.4f}, {-18.0f, 21.0f, 86.0f, 0.4f}, {1.0f, 31.0f, 88.0f, 0.4f},
                           {23.0f, 23.0f, 89.0f, 0.4f}, {-10.0f, 46.0f, 90.0f, 0.4f}};
constexpr Spot kTen[10] = {{-7.0f, 5.5f, 47.0f, 0.1f}, {-1.0f, -1.5f, 11.0f, 0.1f}, {-7.0f, 0.5f, 8.0f, 0.1f},
                           {2.0f, -1.5f, 5.0f, 0.1f},  {18.0f, 2.5f, 5.0f, 0.1f},   {-19.0f, 0.5f, 4.0f, 0.2f},
                           {20.0f, -1.5f, 2.0f, 0.1f}, {12.0f, -0.5f, 2.0f, 0.1f},  {-6.0f, -4.5f, -12.0f, 0.1f},
                           {7.0f, -3.5f, -14.0f, 0.1f}};
// spin_and_sparks takes these in turn, four counts apart, so a change in their number means
// changing its 12 as well.
constexpr Spot kSparks[3] = {{7.0f, 11.0f, 44.0f, 0.3f}, {-17.0f, 11.0f, 45.0f, 0.3f}, {-2.0f, 18.0f, 47.0f, 0.3f}};

void spawn_a(uint8_t* rdram, vuderu_context* ctx, const Spot& p) { spawn_effect(rdram, ctx, vram::scene200_spawn_effect_a, p); }
template <size_t N>
void batch(uint8_t* rdram, vuderu_context* ctx, const Spot (&spots)[N]) {
    for (const Spot& p : spots) spawn_effect(rdram, ctx, vram::scene200_spawn_effect_b, p);
}
void sound(uint8_t* rdram, vuderu_context* ctx, uint32_t id) { call(rdram, ctx, game::vram::sound_play, id); }
void message(uint8_t* rdram, vuderu_context* ctx, uint32_t text) { call(rdram, ctx, game::vram::message_start, text); }
Site site(uint32_t vram) { return {kFile, vram}; }

// Part n placed, shown and turned.
void set_piece(uint8_t* rdram, uint32_t director, uint32_t parts, uint32_t n, const float (&at)[3], uint16_t z_angle,
               Site where) {
    // A zero from director_part leaves the piece untouched. Otherwise the position goes into the
    // three floats from +0x04 and the angles into the halfwords from +0x10, the first two cleared.
    const uint32_t c = director_part(rdram, director, parts, n, where);
    if (c == 0) return;
    // The byte at +0x22 is reached through the parts table's own pointer, not through c.
    store_u8(rdram, load_u32(rdram, parts + 4 * n) + 0x22, 1);
    for (uint32_t k = 0; k < 3; ++k) store_f32(rdram, c + 0x04 + 4 * k, at[k]);
    store_u16(rdram, c + 0x10, 0);
    store_u16(rdram, c + 0x12, 0);
    store_u16(rdram, c + 0x14, z_angle);
}
}  // namespace

void lift_and_first_effects(uint8_t* rdram, vuderu_context* ctx, uint32_t director, uint32_t parts, uint16_t c) {
    // Counts 0 to 14 lift the part; 15, 16 and 17 then spawn one effect each at three different
    // spots, so no count does both.
    if (c < 15) lift(rdram, director, parts, 5, 0x80248490, site(vram::func_8024372C_12EF73C));
    if (c == 15) {
        spawn_a(rdram, ctx, {0.0f, 7.0f, -12.0f, 0.2f});
        sound(rdram, ctx, 412);
    }
    if (c == 16) spawn_a(rdram, ctx, {5.0f, 13.0f, -13.0f, 0.2f});
    if (c == 17) spawn_a(rdram, ctx, {0.0f, 11.0f, -13.0f, 0.2f});
}

void first_actor_set_down(uint8_t* rdram, vuderu_context* ctx, uint32_t director, uint32_t, uint16_t) {
    perform(rdram, ctx, place(kActor41, 0.0f, 0.0f, -110.0f));
    perform(rdram, ctx, move_to(kActor41, 0x80246864));
    // Copied as a raw word, yet stage_frame reads the field as a float, so the source must hold
    // float bits.
    store_u32(rdram, director + dir::camera_twist, load_u32(rdram, 0x802484E8));
}

void first_actor_on_and_part_5_hidden(uint8_t* rdram, vuderu_context* ctx, uint32_t director, uint32_t parts, uint16_t) {
    perform(rdram, ctx, move_to(kActor41, 0x80246870));
    if (director_part(rdram, director, parts, 5, site(vram::func_80243A8C_12EFA9C)) != 0)
        store_u8(rdram, load_u32(rdram, parts + 4 * 5) + 0x22, 0);
}

void effect_cycle(uint8_t* rdram, vuderu_context* ctx, uint32_t, uint32_t, uint16_t c) {
    // Every fourth count spawns one effect and the low four bits pick the spot, so the round
    // repeats every 16 counts. At c = 24, 24 & 3 is 0 and (24 & 15) / 4 is 2, the third spot.
    if ((c & 3) == 0) spawn_a(rdram, ctx, kCycle[(c & 15) / 4]);
}

void first_actor_to_its_third(uint8_t* rdram, vuderu_context* ctx, uint32_t, uint32_t, uint16_t) {
    perform(rdram, ctx, move_to(kActor41, 0x8024687C));
}

void lift_start(uint8_t* rdram, vuderu_context*, uint32_t director, uint32_t, uint16_t) {
    store_f32(rdram, director + dir::lift_speed, 0.0f);
}

void lift_part_6_and_effects(uint8_t* rdram, vuderu_context* ctx, uint32_t director, uint32_t parts, uint16_t c) {
    lift(rdram, director, parts, 6, 0x802485D8, site(vram::func_8024421C_12F022C));
    // Passes its own c on, so the spots follow this stage's count.
    effect_cycle(rdram, ctx, director, parts, c);
}

void first_actor_set_down_again(uint8_t* rdram, vuderu_context* ctx, uint32_t, uint32_t, uint16_t) {
    perform(rdram, ctx, place(kActor41, 8.0f, 0.0f, -138.0f));
    perform(rdram, ctx, face(kActor41, 3913));
    perform(rdram, ctx, move_to(kActor41, 0x80246888));
}

void first_actor_on_at_30(uint8_t* rdram, vuderu_context* ctx, uint32_t, uint32_t, uint16_t c) {
    // The test is for equality, so the command is not given again on each later frame.
    if (c == 30) perform(rdram, ctx, move_to(kActor41, 0x802468A0));
}

void first_message_and_batch(uint8_t* rdram, vuderu_context* ctx, uint32_t, uint32_t, uint16_t) {
    message(rdram, ctx, 0x8024712C);
    perform(rdram, ctx, move_to(kActor41, 0x80246894));
    batch(rdram, ctx, kFive);
}

void second_actor_and_set_pieces(uint8_t* rdram, vuderu_context* ctx, uint32_t director, uint32_t parts, uint16_t) {
    const Site here = site(vram::func_80244874_12F0884);
    perform(rdram, ctx, place(kActor283, -5.0f, 0.0f, 53.0f));
    perform(rdram, ctx, move_to(kActor283, 0x802468C4));
    // The kFive effects are left out when high_resolution_active answers non-zero; the ten smaller
    // ones are spawned either way.
    if (call(rdram, ctx, game::vram::high_resolution_active) == 0) batch(rdram, ctx, kFive);
    batch(rdram, ctx, kTen);
    set_piece(rdram, director, parts, 3, {47.0f, 5.0f, 75.0f}, 7395, here);
    set_piece(rdram, director, parts, 4, {99.0f, 31.0f, 41.0f}, 386, here);
    actor_animation(rdram, ctx, director, kActor283, true, 0, here);
}

void message_and_target(uint8_t* rdram, vuderu_context* ctx, uint32_t text, uint32_t target) {
    message(rdram, ctx, text);
    // A target of 0 starts the message alone and gives the second actor no new command.
    if (target != 0) perform(rdram, ctx, move_to(kActor283, target));
}

void spin_start(uint8_t* rdram, vuderu_context* ctx, uint32_t director, uint32_t, uint16_t) {
    perform(rdram, ctx, move_to(kActor283, 0x802468C4));
    // The starting angle is copied as float bits and the speed is zeroed, so spin_and_sparks
    // begins from a fixed angle at rest.
    store_u32(rdram, director + dir::spin_angle, load_u32(rdram, 0x8024878C));
    store_f32(rdram, director + dir::spin_speed, 0.0f);
    sound(rdram, ctx, 414);
}

void spin_and_sparks(uint8_t* rdram, vuderu_context* ctx, uint32_t director, uint32_t parts, uint16_t c) {
    // The angle is written before it advances, and it advances by the speed read at the top,
    // before the speed grows. With a start of a and a step of d, counts 0 to 3 write a, a, a + d
    // and a + 3d.
    if (c < 42) {
        const float angle = load_f32(rdram, director + dir::spin_angle);
        const float speed = load_f32(rdram, director + dir::spin_speed);
        if (const uint32_t p = director_part(rdram, director, parts, 3, site(vram::func_80245AF4_12F1B04)); p != 0)
            store_u16(rdram, p + 0x14, static_cast<uint16_t>(mips::trunc_uw_negative_max(angle)));
        // Angle and speed advance even when the part is not found, so the motion does not depend
        // on the lookup.
        store_f32(rdram, director + dir::spin_angle, angle + speed);
        add_double(rdram, director + dir::spin_speed, 0x80248790);
    }
    if (c == 42) sound(rdram, ctx, 415);
    // c must be tested first: below 42 the difference is negative, and c = 38 would give index -1.
    // From there on, counts 42, 46 and 50 take spots 0, 1 and 2, and 54 returns to 0.
    if (c >= 42 && (c - 42) % 12 % 4 == 0) spawn_a(rdram, ctx, kSparks[(c - 42) % 12 / 4]);
}

void first_actor_leaves(uint8_t* rdram, vuderu_context* ctx, uint32_t, uint32_t, uint16_t) {
    perform(rdram, ctx, move_to(kActor41, 0x802468A0));
}

void parts_slide(uint8_t* rdram, vuderu_context* ctx, uint32_t director, uint32_t parts, uint16_t c) {
    // Nothing moves for counts 0 to 29. From 30 on both parts step on every frame, while the sound
    // is tied to 30 alone.
    if (c < 30) return;
    if (c == 30) sound(rdram, ctx, 103);
    const Site here = site(vram::func_80245E94_12F1EA4);
    // The step is added to the float at +0x04, the first coordinate, so the slide builds up from
    // wherever the part stands.
    if (const uint32_t p = director_part(rdram, director, parts, 1, here); p != 0) add_double(rdram, p + 0x04, 0x802487C8);
    if (const uint32_t p = director_part(rdram, director, parts, 2, here); p != 0) add_double(rdram, p + 0x04, 0x802487D0);
}

void fade_at_36(uint8_t* rdram, vuderu_context* ctx, uint32_t director, uint32_t, uint16_t c) {
    // Equality begins the fade on one count; with >= it would be started again on each later
    // frame.
    if (c == 36) call_args(rdram, ctx, game::vram::screen_fade_begin, {director, 0, 0, 0, 24, 0, 1, 0});
}

void scene_ends(uint8_t* rdram, vuderu_context* ctx, uint32_t, uint32_t, uint16_t) {
    call(rdram, ctx, vram::scene200_exit_request);
    sound(rdram, ctx, 10);
}

}  // namespace game::scene_200::stages
