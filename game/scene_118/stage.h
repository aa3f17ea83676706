#pragma once
// Scene 118's stage and support cast. The stage script loads kind 1123 and
// builds the stage part on actor 2's driver object; the support-cast script
// loads kinds 1124, 1125 and 883 (counted) and the first files of 885, 888, 882
// and 733 (counted when loaded), and once actor 2's slot 0 is at step 2 builds
// ten parts on actor 3's driver object, parts 7 and 8 with image entries of
// kinds 885 and 888, parts 6-9 hidden.
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/script.h"
#include "game/scene_steps/stage_forms.h"

namespace game::scene_118 {

using namespace ::game::steps;          // NOLINT: the forms are the tables' words
using namespace ::game::steps::shapes;  // NOLINT

// The support cast's part templates: file 100's two, the scene's two.
inline constexpr uint32_t kLit = 0x8038D88C, kBlended = 0x8038D89C, kGlowTemplate = 0x801ECAD8, kCapTemplate = 0x801ECAF8;
// File 100's file records of kinds 885, 888, 882 and 733 (id, size, buffer).
inline constexpr uint32_t kFileRecords = 0x8038DF70;

inline constexpr auto stage_script = script(
    step(0x801E35B0, 0, load_kind(1123, 0x8038DD68, Counter::none)),
    step(0x801E35E4, 1, model_setup(1123)),
    pass_steps(0x801E36DC, 2, 11),
    end_step(0x801E378C, 13));

// Parts 7 and 8: the flash parts, drawn blended with their image entries.
constexpr PartRow flash_part(uint8_t part) {
    return at_origin(part, scale3(1.0f), field_word(0x28, 0x801D9908), field_word(0x24, 768));
}
constexpr PartRow flash_part_colours(uint8_t part) {
    return part_fields(part, colour_bytes(255, 255, 255, 255), second_colour_bytes(0, 255, 255, 255), visible(0));
}

inline constexpr auto support_cast_script = script(
    step(0x801E379C, 0, load_kind(1124, 0x8038DD90, Counter::support), load_kind(1125, 0x8038DDA8, Counter::support),
         load_kind(883, 0x8038DDC0, Counter::support), set_word(kFileRecords + 4, 2048), load_kind_first(885, kFileRecords),
         set_word(kFileRecords + 16, 2048), load_kind_first(888, kFileRecords + 12), set_word(kFileRecords + 28, 512),
         load_kind_first(882, kFileRecords + 24), set_word(kFileRecords + 40, 0xE000), load_kind_first(733, kFileRecords + 36)),
    step(0x801E38B4, 1, step_wait(2, 0, 2),
         stage_build(kActor3Pair, kActor3Pair + 4, 0x30,
                     {kLit, kBlended, kGlowTemplate, kCapTemplate, kLit, kLit, kLit, kBlended, kBlended, kBlended},
                     {animation(0, 1123, 2), animation(1, 1123, 3), animation(2, 1123, 4), animation(3, 1123, 5),
                      animation(4, 1124, 0), animation(5, 1124, 1), animation(6, 1124, 2), image_entry(7, 885, 0),
                      image_entry(8, 888, 0), animation(9, 1125, 0)},
                     {at_origin(0, field_word(0x30, 0xC01D9768), field_word(0x24, 256), colour_bytes(255, 255, 255, 255), scale3(1.0f)),
                      at_origin(1, field_word(0x30, 0xC01D9FE8), field_word(0x24, 768), colour_bytes(0, 255, 255, 255),
                                second_colour_bytes(255, 255, 255, 255)),
                      at_origin(2, field_word(0x30, 0xC01D9FE8), field_word(0x24, 768), colour_bytes(0, 255, 255, 0),
                                second_colour_bytes(255, 255, 255, 255)),
                      at_origin(3, field_word(0x30, 0xC01DA088), field_word(0x24, 256), colour_bytes(255, 255, 255, 255)),
                      placed(4, -145.0f, 0.0f, 0.0f, 0, scale3(1.0f)),
                      at_origin(5, scale3(1.0f), visible(1)),
                      at_origin(6, scale3(1.0f), visible(0)),
                      flash_part(7), flash_part_colours(7),
                      flash_part(8), flash_part_colours(8),
                      placed(9, F(0x801EDD08), 0.0f, -0.5f, 0, field_float(0x18, 0.0f), field_float(0x1C, 3.0f),
                             field_float(0x20, 0.0f), field_word(0x30, 0xC01D9F00), field_word(0x24, 768),
                             colour_bytes(0, 255, 255, 0)),
                      part_fields(9, second_colour_bytes(255, 255, 255, 255), visible(0))})),
    pass_steps(0x801E4384, 2, 11),
    end_step(0x801E4434, 13));

}  // namespace game::scene_118
