#pragma once
// The cut's set-up: the lights (two lights, ambient 53, 29, 10; white at 3 s,
// blue at 9 s); actor 2's part of kind 1082; actor 3's two compact parts once
// actor 2's slot 0 leaves step 0 (the first with the game state's environment
// colour bytes 0x801BCB22-25 as they stand on that frame, the second parked at
// x 5120.0), the second moved in once actor 3's slot 0 reaches step 2; the cast
// set-up (kinds 41, 45, 47, 321, the chain of four controllers) and the kind-41
// member: placed at z 56.0, its approach with sound 0x678 on its animation's
// halfwords 12 or 30, its timed animations and two dialogue waits.
#include "game/scene_106/scene_106_words.h"

namespace game::scene_106 {

inline constexpr uint32_t kApproachState = 0x801EAC80;

inline constexpr auto lights_script =
    script(step(0x801E3384, 0, lights_create()),
           step(0x801E33C0, 1, light_count(2), light(0, 229, 152, 112, 34, -12, 31), light(1, 178, 255, 253, -41, 60, -16),
                ambient(53, 29, 10)),
           pass_steps(0x801E344C, 2, 3),
           step(0x801E347C, 5, at_time(3'000'000), light(0, 255, 255, 255, 0, 0, 90), ambient(120, 120, 120)),
           step(0x801E34F4, 6, at_time(9'000'000), light(0, 0, 200, 255, 0, 0, -100), ambient(135, 99, 28)),
           pass_steps(0x801E356C, 7, 4), end_step(0x801E35AC, 11));

inline constexpr auto model_script = script(
    step(0x801E35BC, 0, load_kind(1082, 0x8038DD68, Counter::none)),
    step(0x801E35F0, 1,
         stage_build(kActor2Pair, kActor2Pair + 4, 0x2C, {kFullPart}, {animation(0, 1082, 0)},
                     {part_fields(0, position(0.0f, 0.0f, 0.0f), heading(0), scale3(1.0f), field_word(0x30, 0x8017AE98))})),
    pass_steps(0x801E36E8, 2, 7), end_step(0x801E3758, 9));

inline constexpr auto stage_parts_script =
    script(step(0x801E3768, 0, step_wait(2, 0, 1)),
           step(0x801E37A4, 1,
                stage_build(kActor3Pair, kActor3Pair + 4, 0x30, {kCompactPart, kCompactPart},
                            {animation(0, 1082, 2), animation(1, 1082, 1)},
                            {part_fields(0, position(0.0f, 0.0f, 65.0f), heading(0), scale3(1.0f), field_word(0x24, 0x400)),
                             part_fields(1, position(5120.0f, 0.0f, 0.0f), heading(0), scale3(1.0f))}),
                copy(byte_at(0x801BCB22), support_byte(0, 0x4C)), copy(byte_at(0x801BCB23), support_byte(0, 0x4D)),
                copy(byte_at(0x801BCB24), support_byte(0, 0x4E)), copy(byte_at(0x801BCB25), support_byte(0, 0x4F)),
                set_bits(driver_part(kActor3Pair, 0, 0x30, 0x30, Width::u32), 0xC01DA0E8)),
           pass_steps(0x801E39D4, 2, 7), end_step(0x801E3A44, 9));

inline constexpr auto stage_move_script =
    script(step(0x801E3A54, 0, record_copy_wait(3)), pass_steps(0x801E3A98, 1, 3),
           step(0x801E3AC8, 4, at_time(0), set(driver_part(kActor3Pair, 1, 0x30, 0x04), -160.0f),
                set(driver_part(kActor3Pair, 1, 0x30, 0x08), 33.0f), set(driver_part(kActor3Pair, 1, 0x30, 0x0C), -6.0f)),
           pass_steps(0x801E3B54, 5, 4), end_step(0x801E3B94, 9));

inline constexpr const sv::CastKind& k41 = sv::cast_k41;

// clang-format off
inline constexpr auto cast_script = script(
    step(0x801E3BA4, 0,
         load_kind(41, kLibraryCastRecords, Counter::cast), service(sv::cast_set_anim_request_slot, {0, 0x801DAC70}),
         service(sv::cast_set_transition_request_slot, {0, 0x801DAC74}),
         load_kind(45, kLibraryCastRecords + 24, Counter::cast), service(sv::cast_set_anim_request_slot, {1, 0x801DAD28}),
         service(sv::cast_set_transition_request_slot, {1, 0x801DAD2C}),
         load_kind(47, kLibraryCastRecords + 48, Counter::cast), service(sv::cast_set_anim_request_slot, {2, 0x801DB314}),
         service(sv::cast_set_transition_request_slot, {2, 0x801DB318}),
         load_kind(321, kLibraryCastRecords + 72, Counter::cast), service(sv::cast_set_anim_request_slot, {3, 0x801DB084}),
         service(sv::cast_set_transition_request_slot, {3, 0x801DB088})),
    step(0x801E3CA8, 1,
         service(sv::object_create_child, {cast_object(0), 0x801DAC5C}), service(sv::cast_k45_set_attachment, {0}),
         service(sv::cast_k45_set_attachment_variant, {0}), service(sv::object_create_child, {cast_object(1), 0x801DAD14}),
         service(sv::object_create_child, {cast_object(2), 0x801DB300}), service(sv::cast_k321_set_attachment, {0}),
         service(sv::cast_k321_set_attachment_variant, {0}), service(sv::object_create_child, {cast_object(3), 0x801DB070}),
         service(sv::cast_enable_updates, {})),
    step(0x801E3D5C, 2, member_exists(0), place(0, -2.0f, 0.0f, 56.0f, 0x1000), anim(0, 0x01B8001B, 0, 0x100, 1.0f),
         set_word(kApproachState, 0)),
    // The approach: past z -28.0 the transition, then (either way) the sound on
    // the animation's halfwords 12 or 30; once no transition is pending the
    // second sound. A stray state word holds.
    staged_step(0x801E3E2C, 3, kApproachState,
                stage(field_below(member_z(0), -28.0f), transition_request(0, 0x01B8003C, 0, 0, 10.0f),
                      after(footstep(k41, 0x01B8001B, 12, 30, member_sound(0, 0x678, F(0x801EB9A8))))),
                stage(no_transition_pending(k41), member_sound(0, 0x678, F(0x801EB9AC)))),
    pass_steps(0x801E3F94, 4, 5),
    step(0x801E3FE4, 9, at_time(3'000'000), anim(0, 0x01B8003C, 0, 1, 1.0f)),
    pass_step(0x801E4048, 10),
    step(0x801E4058, 11, at_time(11'500'000), anim(0, 0x01B8003C, 0, 0, 4.0f)),
    step(0x801E40BC, 12, anim_done(k41)),
    pass_steps(0x801E40EC, 13, 2),
    step(0x801E410C, 15, sync(145)),
    step(0x801E4160, 16, anim(0, 0x03480026, 0, 0, 3.0f)),
    step(0x801E41A8, 17, anim_done(k41)),
    step(0x801E41D8, 18, sync(150)),
    pass_step(0x801E422C, 19),
    end_step(0x801E423C, 20));
// clang-format on

}  // namespace game::scene_106
