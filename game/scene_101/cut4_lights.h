#pragma once
// Cut 4's lights (actor 1): cut 3's start values, then from step 2 the pair
// turned about x every frame by scene_lights_rotate_step, its colour from two
// doubles of the data (green always 25) and the ambient reset to 50.
#include "game/scene_101/cut1_words.h"
#include "game/vram/scene_101.h"

namespace game::scene_101 {

void scene_lights_rotate_step(uint8_t* rdram, vuderu_context* ctx);

// The light angle, kept across runs while the module stays loaded.
inline constexpr uint32_t kCut4LightAngle = 0x801F4BFC;

// One turn of scene_lights_rotate_step: the angle's step and (half) limit,
// light 1's phases, the colours' doubles.
inline constexpr LightOrbit kCut4LightTurn = coloured_from(
    past_twice_the_limit(light_orbit(kCut4LightAngle, F(0x801F5A04), F(0x801F5A00), F(0x801F5A18), F(0x801F5A1C), 50, 0, 0, 0, Axis::x)),
    0x801F5A08, 0x801F5A10);

inline constexpr auto cut4_light_script = script(
    step(0x801EF488, 0, lights_create()),
    step(0x801EF4C4, 1, light_count(2), light(0, 102, 229, 255, 7, -7, -90), light(1, 102, 229, 255, -7, -7, -90),
         ambient(70, 70, 70)),
    step(0x801EF890, 2, subroutine(vram::scene_lights_rotate_step)),
    end_step(0x801EF8B8, 3, subroutine(vram::scene_lights_rotate_step)),
    pass_steps(0x801EF8E0, 4, 2),
    end_step(0x801EF900, 6));

}  // namespace game::scene_101
