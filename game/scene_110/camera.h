#pragma once
// Scene 110's camera (actor 0, slot 0): held until actor 3's slot 0 reaches
// step 2, then one particle burst and the particle record 0x801E5200 written
// whole and handed on, field of view 20.0; eighteen paths (two without field
// of view), two fixed shots on the scene clock (35.5 s and 63.833335 s) and a
// last cut; most paths end by rewriting the record (all but word 4, which
// step 0 alone writes) and handing it on again. Step 2 goes on to 4 (3 is
// never run); at rest on step 21 (22-30 rest too; nothing leads there).
#include "game/scene_110/scene_110_words.h"

namespace game::scene_110 {

// The particle record: centre x, height base, centre z, spread, height factor, scale, fall.
inline constexpr uint32_t kParticles = 0x801E5200;

// Words 0-3, 5 and 6 of the record rewritten, then the record handed to the field.
constexpr auto particles(Val centre_x, Val base, Val centre_z, Val spread, Val scale, Val fall) {
    return actions(set(float_at(kParticles), centre_x), set(float_at(kParticles + 4), base),
                   set(float_at(kParticles + 8), centre_z), set(float_at(kParticles + 12), spread),
                   set(float_at(kParticles + 20), scale), set(float_at(kParticles + 24), fall),
                   service(sv::particle_burst_params_set, {kParticles}));
}
// The opening: the seed reset, the burst of 60, and the record written whole (word 4 too).
constexpr auto particle_opening() {
    return actions(service(sv::effect_random_reset, {}),
                   service_f(sv::particle_burst_spawn, 2,
                             {10.0f, 50.0f, 80.0f, 70.0f, 1.0f, F(0x801E4F40), F(0x801E4F44), F(0x801E4F48)}),
                   set(float_at(kParticles), 10.0f), set(float_at(kParticles + 4), 50.0f), set(float_at(kParticles + 8), 80.0f),
                   set(float_at(kParticles + 12), 1.0f), set(float_at(kParticles + 16), F(0x801E4F4C)),
                   set(float_at(kParticles + 20), F(0x801E4F50)), set(float_at(kParticles + 24), F(0x801E4F54)),
                   service(sv::particle_burst_params_set, {kParticles}));
}

inline constexpr auto camera_script = script(
    // The gate on actor 3's set-up; once open the opening runs before the clock test.
    step(0x801E1BE0, 0, record_copy_wait(3), then_do(particle_opening()), at_time(0), fovy(20.0f), restart()),
    step(0x801E1D0C, 1,
         path(5.5f, {3.4f, 65.3f, F(0x801E4F58)}, {F(0x801E4F5C), 56.0f, 258.0f}, {F(0x801E4F60), 62.5f, F(0x801E4F64)},
              {F(0x801E4F68), F(0x801E4F6C), F(0x801E4F70)}),
         particles(100.0f, 50.0f, 10.0f, 1.0f, F(0x801E4F74), F(0x801E4F78)), fovy(F(0x801E4F7C)), restart()),
    step(0x801E1E3C, 2,
         path(4.0f, {205.7f, 9.8f, F(0x801E4F80)}, {F(0x801E4F84), 9.5f, F(0x801E4F88)}, {F(0x801E4F8C), 43.0f, 83.5f},
              {F(0x801E4F90), F(0x801E4F94), F(0x801E4F98)}),
         fovy(13.5f), restart(), particles(40.0f, 50.0f, 50.0f, 0.5f, F(0x801E4F9C), F(0x801E4FA0)), to(4)),
    end_step(0x801E1F68, 3),
    step(0x801E1F78, 4,
         path(4.0f, {59.0f, 13.2f, 10.0f}, {F(0x801E4FA4), F(0x801E4FA8), F(0x801E4FAC)}, {F(0x801E4FB0), 15.5f, F(0x801E4FB4)},
              {F(0x801E4FB8), F(0x801E4FBC), F(0x801E4FC0)}),
         path_timer_start()),
    step(0x801E2048, 5,
         fovy_path(4.5f, {58.6f, F(0x801E4FC8), F(0x801E4FD0)}, {F(0x801E4FD4), F(0x801E4FC8), F(0x801E4FC4)},
                   {F(0x801E4FD8), F(0x801E4FCC), F(0x801E4FDC)}, {F(0x801E4FE0), F(0x801E4FCC), F(0x801E4FE4)}, F(0x801E4FC4),
                   F(0x801E4FC4)),
         particles(40.0f, 50.0f, -100.0f, 1.0f, F(0x801E4FE8), F(0x801E4FEC)), path_timer_start()),
    step(0x801E2168, 6,
         fovy_path(2.0f, {42.8f, 24.4f, F(0x801E4FF4)}, {F(0x801E4FF8), F(0x801E4FFC), F(0x801E5000)}, {F(0x801E5004), 25.5f, F(0x801E5008)},
                   {38.0f, F(0x801E500C), F(0x801E5010)}, F(0x801E4FF0), F(0x801E4FF0)),
         particles(40.0f, 50.0f, 50.0f, 0.5f, F(0x801E5014), F(0x801E5018)), path_timer_start()),
    step(0x801E2294, 7,
         fovy_path(4.5f, {58.2f, F(0x801E501C), F(0x801E502C)}, {F(0x801E5030), F(0x801E501C), F(0x801E5034)},
                   {F(0x801E5020), F(0x801E5024), F(0x801E5020)}, {F(0x801E5038), F(0x801E5024), F(0x801E503C)}, F(0x801E5028),
                   F(0x801E5028)),
         particles(40.0f, 50.0f, 70.0f, 1.5f, F(0x801E5040), F(0x801E5044)), path_timer_start()),
    step(0x801E23B4, 8,
         fovy_path(4.0f, {50.9f, -0.9f, F(0x801E504C)}, {F(0x801E5050), F(0x801E5054), F(0x801E5058)}, {F(0x801E505C), F(0x801E5060), 46.0f},
                   {F(0x801E5064), F(0x801E5068), F(0x801E506C)}, F(0x801E5048), F(0x801E5048)),
         path_timer_start()),
    step(0x801E2498, 9,
         fovy_path(3.0f, {60.0f, -1.9f, F(0x801E507C)}, {F(0x801E5080), F(0x801E5084), 20.0f}, {F(0x801E5070), F(0x801E5074), 48.0f},
                   {F(0x801E5070), F(0x801E5074), F(0x801E5088)}, F(0x801E5078), F(0x801E5078)),
         particles(40.0f, 50.0f, 50.0f, 0.5f, F(0x801E508C), F(0x801E5090)), path_timer_start()),
    step(0x801E25B0, 10,
         fovy_path(2.5f, {67.9f, 12.1f, -12.0f}, {F(0x801E5098), F(0x801E509C), F(0x801E50A0)}, {F(0x801E50A4), F(0x801E50A8), F(0x801E50AC)},
                   {45.0f, 16.0f, F(0x801E50B0)}, F(0x801E5094), F(0x801E5094))),
    // A fixed shot held every frame until 35.5 s, then the timer for the next path.
    step(0x801E2684, 11, at_time(35'500'000), path_timer_start(),
         hold(cut(F(0x801E50B4), {F(0x801E50B8), F(0x801E50BC), 9.5f}, {45.5f, F(0x801E50C0), 46.0f}))),
    step(0x801E2708, 12,
         fovy_path(F(0x801E50C8), {54.6f, 12.1f, F(0x801E50CC)}, {F(0x801E50D0), 14.5f, 25.5f}, {F(0x801E50D4), 13.0f, 46.5f},
                   {F(0x801E50D8), F(0x801E50DC), 46.5f}, F(0x801E50C4), F(0x801E50C4)),
         path_timer_start()),
    step(0x801E27E4, 13,
         fovy_path(F(0x801E50E8), {50.8f, 16.0f, F(0x801E50EC)}, {50.5f, F(0x801E50F0), F(0x801E50F4)}, {46.5f, 15.5f, F(0x801E50E0)},
                   {46.5f, F(0x801E50F8), F(0x801E50E0)}, F(0x801E50E4), F(0x801E50E4)),
         particles(40.0f, 50.0f, -100.0f, 1.0f, F(0x801E50FC), F(0x801E5100)), path_timer_start()),
    step(0x801E2904, 14,
         fovy_path(3.0f, {44.9f, 12.5f, F(0x801E5104)}, {F(0x801E5110), 14.5f, F(0x801E5104)}, {F(0x801E5114), F(0x801E5118), F(0x801E5108)},
                   {40.0f, F(0x801E511C), F(0x801E5108)}, F(0x801E510C), F(0x801E510C)),
         particles(30.0f, 50.0f, -40.0f, 2.0f, F(0x801E5120), F(0x801E5124)), path_timer_start()),
    step(0x801E2A24, 15,
         fovy_path(5.0f, {62.0f, -0.3f, F(0x801E512C)}, {F(0x801E5130), F(0x801E5134), F(0x801E5138)},
                   {F(0x801E513C), F(0x801E5140), F(0x801E5144)}, {F(0x801E5148), F(0x801E514C), F(0x801E5150)}, F(0x801E5128),
                   F(0x801E5128)),
         particles(30.0f, 50.0f, -130.0f, F(0x801E5154), F(0x801E5158), F(0x801E515C)), path_timer_start()),
    step(0x801E2B54, 16,
         fovy_path(2.0f, {F(0x801E5160), 17.3f, F(0x801E5164)}, {F(0x801E5160), 16.5f, F(0x801E5164)}, {F(0x801E5168), 15.5f, F(0x801E516C)},
                   {F(0x801E5168), F(0x801E5170), F(0x801E516C)}, 13.5f, 13.5f),
         path_timer_start()),
    step(0x801E2C20, 17,
         camera_path(0.0f, 3.0f, {F(0x801E5174), F(0x801E5178), F(0x801E517C)}, {F(0x801E5174), 16.5f, F(0x801E517C)},
                     {F(0x801E5174), F(0x801E5180), -97.5f}, {F(0x801E5174), F(0x801E5178), -97.5f}, F(0x801E5184), F(0x801E5188)),
         particles(40.0f, 50.0f, 50.0f, 0.5f, F(0x801E518C), F(0x801E5190)), path_timer_start()),
    // No restart: a fixed shot on the scene clock follows.
    step(0x801E2D2C, 18,
         fovy_path(4.0f, {64.2f, F(0x801E5194), F(0x801E519C)}, {F(0x801E51A0), F(0x801E5194), -13.0f}, {45.0f, 16.0f, F(0x801E51A4)},
                   {F(0x801E51A8), 16.0f, F(0x801E51AC)}, F(0x801E5198), F(0x801E5198)),
         particles(30.0f, 50.0f, -130.0f, F(0x801E51B0), F(0x801E51B4), F(0x801E51B8))),
    step(0x801E2E4C, 19, at_time(63'833'335), particles(40.0f, 50.0f, 50.0f, 0.5f, F(0x801E51BC), F(0x801E51C0)),
         hold(cut(F(0x801E51C4), {F(0x801E51C8), F(0x801E51CC), -59.6f}, {F(0x801E51D0), F(0x801E51D4), -97.5f}))),
    step(0x801E2F18, 20, cut(F(0x801E51D8), {F(0x801E51DC), F(0x801E51E0), 25.3f}, {44.5f, F(0x801E51E4), 44.6f})),
    end_step(0x801E2F80, 21),
    // Reached by no step.
    end_steps(0x801E2F90, 22, 9));

}  // namespace game::scene_110
