#pragma once
// Scene 108's camera (actor 0, slot 0): four cuts on the scene clock, cuts in
// step with the message script, the offset shot of step 13 (by hand), the
// ride along with the kind-48 actor until its x is below -230.0 (strict: a
// NaN rides on; the frame it stops moves nothing), three x/z paths after the
// clock's restart, the cut on the frame step 26's path ends.
#include "game/scene_108/scene_108_words.h"

namespace game::scene_108 {

// Step 13: eye and look-at offset by k times a direction from the module's data.
void camera_offset_shot_step(uint8_t* rdram, vuderu_context* ctx);

inline constexpr auto camera_script = script(
    step(0x801E1BE0, 0, at_time(0), shot({F(0x801E93C0), F(0x801E93C4), 256.1f}, {F(0x801E93C8), F(0x801E93CC), 281.9f}),
         service(sv::support_flag_set, {1})),
    step(0x801E1C5C, 1, at_time(4'000'000), shot({F(0x801E93D0), F(0x801E93D4), 275.0f}, {F(0x801E93D8), F(0x801E93DC), 287.3f})),
    step(0x801E1CD4, 2, at_time(4'500'000), shot({F(0x801E93E0), F(0x801E93E4), 271.1f}, {F(0x801E93E8), F(0x801E93EC), 287.3f})),
    step(0x801E1D4C, 3, at_time(5'000'000), shot({F(0x801E93F0), F(0x801E93F4), 256.1f}, {F(0x801E93F8), F(0x801E93FC), 281.9f})),
    pass_steps(0x801E1DC4, 4, 2),
    step(0x801E1DE4, 6, sync(3)),
    step(0x801E1E38, 7, shot({-72.5f, F(0x801E9400), 294.3f}, {F(0x801E9404), F(0x801E9408), 318.7f})),
    step(0x801E1E94, 8, sync(8)),
    step(0x801E1EE8, 9, sync(19)),
    pass_step(0x801E1F3C, 10),
    step(0x801E1F4C, 11, sync(24)),
    step(0x801E1FA0, 12, sync(35)),
    routine_step(0x801E1FF4, 13, &camera_offset_shot_step),
    step(0x801E20A0, 14, field_compare(member_x(1), Compare::lt, -230.0f), hold(camera_ride(sv::cast_k48_motion_vector))),
    step(0x801E2144, 15, sync(40)),
    step(0x801E2198, 16, sync(43)),
    step(0x801E21EC, 17, shot({F(0x801E942C), F(0x801E9430), 473.6f}, {F(0x801E9434), F(0x801E9438), 499.6f})),
    step(0x801E2248, 18, sync(48)),
    pass_steps(0x801E229C, 19, 2),
    step(0x801E22BC, 21, at_time(1'500'000), shot({F(0x801E943C), F(0x801E9440), 281.4f}, {F(0x801E9444), F(0x801E9448), 295.2f}),
         restart()),
    step(0x801E233C, 22,
         path(1.5f, {-65.8f, F(0x801E944C), F(0x801E9454)}, {F(0x801E9458), F(0x801E944C), F(0x801E945C)},
              {F(0x801E9460), F(0x801E9450), F(0x801E9464)}, {F(0x801E9468), F(0x801E9450), F(0x801E946C)})),
    step(0x801E23F4, 23, at_time(4'500'000), restart()),
    step(0x801E2440, 24,
         path(1.5f, {-71.2f, F(0x801E9470), F(0x801E9478)}, {-73.0f, F(0x801E9470), F(0x801E947C)},
              {F(0x801E9480), F(0x801E9474), F(0x801E9484)}, {F(0x801E9488), F(0x801E9474), F(0x801E948C)})),
    step(0x801E24F8, 25, at_time(7'500'000), restart()),
    // The cut on the frame the path ends: its end position is never shown.
    step(0x801E2544, 26,
         path(0.5f, {-73.0f, F(0x801E9490), F(0x801E9498)}, {F(0x801E949C), F(0x801E9490), F(0x801E94A0)},
              {F(0x801E94A4), F(0x801E9494), F(0x801E94A8)}, {F(0x801E94AC), F(0x801E9494), F(0x801E94B0)}),
         shot({F(0x801E94B4), F(0x801E94B8), 345.8f}, {F(0x801E94BC), F(0x801E94C0), 298.6f})),
    step(0x801E2634, 27, at_time(13'600'000), shot({F(0x801E94C4), F(0x801E94C8), 294.1f}, {F(0x801E94CC), F(0x801E94D0), 303.2f})),
    step(0x801E26AC, 28, at_time(18'600'000), shot({F(0x801E94D4), -466.0f, 364.0f}, {F(0x801E94D8), F(0x801E94DC), 295.8f})),
    step(0x801E2720, 29, at_time(20'600'000)),
    pass_steps(0x801E275C, 30, 2),
    end_step(0x801E277C, 32));

}  // namespace game::scene_108
