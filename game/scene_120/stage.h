#pragma once
// Scene 120's stage and support cast. The stage script loads kind 1126 and
// builds the stage part on actor 2's driver object; the support-cast script
// loads kinds 1128, 1129 and 1125 (counted) and, once actor 2's slot 0 is at
// step 2, builds nine parts on actor 3's driver object (part 6 with the tile
// scroll handed over as a stack copy; parts 2, 3, 6 and 7 hidden); at
// 11,399,999 us it hides part 8 and starts the part-0 glow, which then runs on
// every call.
#include "game/scene_120/scene_120.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/script.h"
#include "game/scene_steps/stack_copy.h"
#include "game/scene_steps/stage_forms.h"
#include "game/vram/scene_120.h"

namespace game::scene_120 {

using namespace ::game::steps;          // NOLINT: the forms are the tables' words
using namespace ::game::steps::shapes;  // NOLINT

// The support cast's part templates: the scene's two, file 100's two.
inline constexpr uint32_t kGlowTemplate = 0x801EA6D8, kBobTemplate = 0x801EA6E8, kBlended = 0x8038D89C, kLit = 0x8038D88C;
// The display words: the library's lists with bit 30 set.
inline constexpr uint32_t kGlowList = 0xC01DA088, kBlendList = 0xC01D9FE8, kPart7List = 0xC01D9F00;

// A support part at (0.0, y, 0.0) facing 0, blended (the library's list, mode
// 768), with its two colours and its visible byte.
constexpr PartRow blended(uint8_t part, Val y, FieldGroup colour1, FieldGroup colour2, uint8_t shown) {
    return placed(part, 0.0f, y, 0.0f, 0, field_word(0x30, kBlendList), field_word(0x24, 768), colour1, colour2, visible(shown));
}
inline constexpr FieldGroup kWhite = second_colour_bytes(255, 255, 255, 255), kCyan = colour_bytes(0, 255, 255, 255);

inline constexpr auto stage_script = script(
    step(0x801E3404, 0, load_kind(1126, 0x8038DD68, Counter::none)),
    step(0x801E3438, 1, model_setup(1126)),
    pass_steps(0x801E3530, 2, 7),
    end_step(0x801E35A0, 9));

// clang-format off
inline constexpr auto support_cast_script = script(
    step(0x801E35B0, 0, load_kind(1128, support_record(0), Counter::support), load_kind(1129, support_record(1), Counter::support),
         load_kind(1125, support_record(2), Counter::support)),
    step(0x801E361C, 1, step_wait(2, 0, 2),
         calling(stage_build(kActor3Pair, kActor3Pair + 4, 0x30,
                             {kGlowTemplate, kGlowTemplate, kBobTemplate, kBobTemplate, kBlended, kBlended, kBlended, kBlended, kLit},
                             {animation(0, 1126, 2), animation(1, 1126, 3), animation(2, 1126, 4), animation(3, 1126, 5),
                              animation(4, 1129, 0), animation(5, 1129, 0), animation(6, 1128, 0), animation(7, 1125, 0),
                              animation(8, 1126, 6)},
                             {placed(0, 0.0f, 0.0f, 0.0f, 0, field_word(0x30, kGlowList), field_word(0x24, 256),
                                     colour_bytes(255, 255, 255, 0), visible(1)),
                              blended(1, 0.0f, colour_bytes(0, 255, 255, 127), second_colour_bytes(255, 255, 255, 127), 1),
                              blended(2, 190.0f, kCyan, kWhite, 0),
                              blended(3, 181.0f, kCyan, kWhite, 0),
                              blended(4, 0.0f, kCyan, kWhite, 1),
                              blended(5, 0.0f, kCyan, kWhite, 1),
                              blended(6, 0.0f, colour_bytes(255, 0, 0, 255), kWhite, 0),
                              placed(7, 0.0f, 0.0f, 100.0f, 0, scale3(1.0f), field_word(0x30, kPart7List), field_word(0x24, 768)),
                              part_fields(7, colour_bytes(0, 255, 255, 0), kWhite, visible(0)),
                              placed(8, 0.0f, 0.0f, -300.0f, 0, visible(1))}),
                 6, 4, call_with_copy(sv::lib::effect_tile_offset_set, stack_copy(kTileScroll, 16)))),
    step(0x801E41F0, 2, at_time(11'399'999), set(support_visible(8), Val::bits(0)), flag_setter(kPart0Glow.direction, 1, 0)),
    step(0x801E4254, 3, subroutine(vram::part0_glow)),
    step(0x801E427C, 4, subroutine(vram::part0_glow)),
    step(0x801E42A4, 5, subroutine(vram::part0_glow)),
    step(0x801E42CC, 6, subroutine(vram::part0_glow)),
    step(0x801E42F4, 7, subroutine(vram::part0_glow)),
    step(0x801E431C, 8, subroutine(vram::part0_glow)),
    step(0x801E4344, 9, subroutine(vram::part0_glow)),
    end_step(0x801E436C, 10, subroutine(vram::part0_glow)));
// clang-format on

}  // namespace game::scene_120
