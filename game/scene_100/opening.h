#pragma once
// Scene 100's opening cut: the camera placed and drifting for 20 s, the scene
// lights of actor 1, actor 3's first part (kind 161), the fades that uncover
// the screen at the start and cover it at 9 s, the two-line typed caption and
// one sound cue.
#include "game/scene_100/scene_100_words.h"

namespace game::scene_100 {

// The words of the module's data and state the opening reads and writes.
inline constexpr uint32_t kCaptionCount = 0x801FD47C, kCaptionDelay = 0x801FD480, kTextBuffer = 0x801FD488;
inline constexpr uint32_t kCaptionLineA = 0x801FAF7C, kCaptionLineB = 0x801FAF80;
inline constexpr uint32_t kShortTextA = 0x801FBBD0, kShortTextB = 0x801FBBD4;

// The camera: placed, then drifting by the data's deltas every frame (the
// speed follows the frame rate) until 20 s.
inline constexpr auto opening_camera_script = script(
    step(0x801E1BE0, 0, eye({word(0x801FBCB0), word(0x801FBCB4), 540.0f}), look_at({word(0x801FBCB8), 90.5f, -49.8f})),
    step(0x801E1C38, 1, at_time(20'000'000),
         hold(add(camera_field(0x30), word(0x801FBCBC)), add(camera_field(0x34), word(0x801FBCC0)),
              add(camera_field(0x38), word(0x801FBCC4)), add(camera_field(0x3C), word(0x801FBCC8)),
              add(camera_field(0x40), word(0x801FBCCC)), add(camera_field(0x44), word(0x801FBCD0)))),
    end_step(0x801E1D28, 2),
    pass_step(0x801E1D38, 3),
    end_step(0x801E1D48, 4));

// Actor 1's scene lights.
inline constexpr auto opening_light_script = script(
    step(0x801E1D58, 0, service(sv::scene_lights_create, {word(sv::kLightDriverObjectWord), word(sv::kLightDriverPartsWord)})),
    end_step(0x801E1D90, 1),
    pass_steps(0x801E1DA0, 2, 2),
    end_step(0x801E1DC0, 4));

// Actor 3's first part: kind 161's files, one part at the origin.
inline constexpr auto opening_part_script = script(
    step(0x801E1DD0, 0, load_kind(161, kSupportCastRecords, Counter::support)),
    step(0x801E1E0C, 1, service(sv::part_create, {word(kActor3Pair), kActor3PartTemplate}),
         service(sv::object_gather_parts, {word(kActor3Pair)}),
         service(sv::set_part_animation, {word(kActor3Pair), 0, 161, 0}),
         set_bits(driver_part(kActor3Pair, 0, 0x30, 0x04, Width::u32), 0),
         set(driver_part(kActor3Pair, 0, 0x30, 0x08), 0.0f), set(driver_part(kActor3Pair, 0, 0x30, 0x0C), 0.0f),
         set_bits(driver_part(kActor3Pair, 0, 0x30, 0x12, Width::u16), 0)),
    end_step(0x801E1EB4, 2),
    end_step(0x801E1EC4, 3),
    end_step(0x801E1ED4, 4));

// The fades: uncover from black when no fade runs, cover at 9 s without that test.
inline constexpr auto opening_fade_script = script(
    step(0x801E1EE4, 0, fade_over(), clear_skip(), fade(0, 0, 0, 30, 2)),
    step(0x801E1F50, 1, fade_over(), clear_skip()),
    step(0x801E1F80, 2, at_time(9'000'000), fade(0, 0, 0, 30, 1)),
    step(0x801E1FEC, 3, fade_over()),
    end_step(0x801E2014, 4));

// The caption: from 3 s, 32 characters on two lines of 16, one every fifth
// call, sound 457 for each typed character; then the two short texts.
inline constexpr auto caption_script = script(
    step(0x801E2024, 0, at_time(3'000'000), set_word(kCaptionCount, 0), set_word(kCaptionDelay, 0)),
    step(0x801E2074, 1,
         two_line_typewriter(kCaptionCount, kCaptionDelay, kTextBuffer, kCaptionLineA, kCaptionLineB, 16, 100, 170, 16, -20,
                             457)),
    end_step(0x801E2234, 2, service(sv::text_print, {0, 0, 0, kShortTextA}),
             service(sv::text_print, {1, 0, 0, kShortTextB})));

// One sound cue: sound 125 on the frame the script reaches step 2.
inline constexpr auto opening_sound_script = script(
    pass_steps(0x801E2288, 0, 2),
    step(0x801E22A8, 2, sound(125)),
    pass_step(0x801E22D4, 3),
    end_step(0x801E22E4, 4));

}  // namespace game::scene_100
