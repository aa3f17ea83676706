#pragma once
// Scene 121's set. The stage script loads kind 1126 and builds the stage part
// on actor 2's driver object; the set script loads kinds 1128 and 1125
// (counted) and, once actor 2's slot 0 is at step 2, builds five parts on
// actor 3's driver object (part 4 hidden), then runs pulse A on part 0 every
// frame. Parts 1-3 each wait for the set and then pulse, bob or grow every
// frame.
#include "game/scene_121/scene_121.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/script.h"
#include "game/scene_steps/stage_forms.h"
#include "game/vram/scene_121.h"

namespace game::scene_121 {

using namespace ::game::steps;          // NOLINT: the forms are the tables' words
using namespace ::game::steps::shapes;  // NOLINT

// The set's part templates: the scene's two, file 100's blended one.
inline constexpr uint32_t kGlowTemplate = 0x801E3CB4, kBobTemplate = 0x801E3CC4, kBlended = 0x8038D89C;

// A set part at (0.0, y, 0.0) facing 0, blended with the library's list
// (mode 768), colour 1 (0, 255, 255, 127) and colour 2 (255, 255, 255, 127), shown.
constexpr PartRow blended_part(uint8_t part, Val y) {
    return placed(part, 0.0f, y, 0.0f, 0, field_word(0x24, 768), field_word(0x30, 0xC01D9FE8), colour_bytes(0, 255, 255, 127),
                  second_colour_bytes(255, 255, 255, 127), visible(1));
}

inline constexpr auto stage_script = script(
    step(0x801E25C8, 0, load_kind(1126, 0x8038DD68, Counter::none)),
    step(0x801E25FC, 1, model_setup(1126)),
    end_step(0x801E26F4, 2));

// clang-format off
inline constexpr auto set_script = script(
    step(0x801E2704, 0, load_kind(1128, support_record(0), Counter::support), load_kind(1125, support_record(1), Counter::support)),
    step(0x801E2758, 1, step_wait(2, 0, 2),
         stage_build(kActor3Pair, kActor3Pair + 4, 0x30, {kGlowTemplate, kBlended, kBobTemplate, kBobTemplate, kBlended},
                     {animation(0, 1126, 2), animation(1, 1126, 3), animation(2, 1126, 4), animation(3, 1126, 5),
                      animation(4, 1125, 0)},
                     {placed(0, 0.0f, 0.0f, 0.0f, 0, field_word(0x24, 256), field_word(0x30, 0xC01DA088),
                             colour_bytes(255, 255, 255, 0), visible(1)),
                      blended_part(1, 0.0f), blended_part(2, 190.0f), blended_part(3, 181.0f),
                      placed(4, 0.0f, 0.0f, 100.0f, 0, scale3(1.0f), field_word(0x24, 768), field_word(0x30, 0xC01D9F00)),
                      part_fields(4, colour_bytes(0, 255, 255, 0), second_colour_bytes(255, 255, 255, 255), visible(0))})),
    step(0x801E2E8C, 2, flag_setter(kPulseA.direction, 1, 0)),
    end_step(0x801E2EB0, 3, subroutine(vram::pulse_a)));
// clang-format on

// A set part's script: the wait for the set, its pulse's flag on and counter
// 0, then the pulse on every call.
constexpr auto pulse_script(uint32_t vram, uint32_t start, const MirroredPulse& pulse, uint32_t routine) {
    return script(step(vram, 0, record_copy_wait(3)), step(start, 1, flag_setter(pulse.direction, 1, 0)),
                  end_step(start + 0x24, 2, subroutine(routine)));
}
inline constexpr auto part1_script = pulse_script(0x801E2ED8, 0x801E3050, kPulseB, vram::pulse_b);
inline constexpr auto part2_script = pulse_script(0x801E309C, 0x801E3240, kBobC, vram::bob_c);
inline constexpr auto part3_script = pulse_script(0x801E328C, 0x801E33B4, kPulseD, vram::pulse_d);

}  // namespace game::scene_121
