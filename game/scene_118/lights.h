#pragma once
// Scene 118's three light scripts. The light script makes the scene's lights
// (three directional, ambient (40, 40, 40)) and then pulses the ambient colour
// every frame through the module's ambient pulse; the idle light-side script
// and the flash script wait until actor 1's slot 0 has passed its set-up, and
// at 6 s the flash script turns light 2 cyan and fades it to black over 3 s.
#include "game/scene_118/scene_118.h"
#include "game/scene_steps/script.h"
#include "game/vram/scene_118.h"

namespace game::scene_118 {

using namespace ::game::steps;  // NOLINT: the forms are the tables' words

inline constexpr uint32_t kAmbientPulseRoutine = vram::func_801E2E34_12ACBB4;

inline constexpr auto light_script = script(
    step(0x801E2DF8, 0, lights_create()),
    step(0x801E3020, 1, light_count(3), light(0, 179, 179, 179, -64, -64, 26), light(1, 179, 179, 179, 64, 64, -26),
         light(2, 0, 0, 0, 32, 64, -32), ambient(40, 40, 40), flag_setter(kAmbientPulse.direction, 1, 0)),
    step(0x801E30E4, 2, subroutine(kAmbientPulseRoutine)),
    step(0x801E310C, 3, subroutine(kAmbientPulseRoutine)),
    step(0x801E3134, 4, subroutine(kAmbientPulseRoutine)),
    step(0x801E315C, 5, subroutine(kAmbientPulseRoutine)),
    step(0x801E3184, 6, subroutine(kAmbientPulseRoutine)),
    step(0x801E31AC, 7, subroutine(kAmbientPulseRoutine)),
    step(0x801E31D4, 8, subroutine(kAmbientPulseRoutine)),
    step(0x801E31FC, 9, subroutine(kAmbientPulseRoutine)),
    step(0x801E3224, 10, subroutine(kAmbientPulseRoutine)),
    step(0x801E324C, 11, subroutine(kAmbientPulseRoutine)),
    step(0x801E3274, 12, subroutine(kAmbientPulseRoutine)),
    end_step(0x801E329C, 13, subroutine(kAmbientPulseRoutine)));

inline constexpr auto light_idle_script = script(
    step(0x801E32C4, 0, step_wait(1, 0, 2)),
    pass_steps(0x801E3304, 1, 12),
    end_step(0x801E33C4, 13));

inline constexpr auto light_flash_script = script(
    step(0x801E33D4, 0, step_wait(1, 0, 2)),
    step(0x801E3414, 1, at_time(6'000'000), timer_start_1(2)),
    step(0x801E3460, 2,
         light_fade(2, 2, 3.0f, {127.0f, 255.0f, 255.0f}, {0.0f, 0.0f, 0.0f}, {32.0f, 64.0f, -32.0f}, {32.0f, 64.0f, -32.0f})),
    pass_steps(0x801E34F0, 3, 11),
    end_step(0x801E35A0, 14));

}  // namespace game::scene_118
