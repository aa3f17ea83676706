#pragma once
// Scene 127's set-build script (actor 3's slot 0, on the set object): both
// files of kind 1136 into file 100's first support record (counted), then the
// first files of kinds 882, 1137, 1139, 1140 and 1141 into file 100's file
// records 0-4, each counted only when it loaded; the ten set parts; then,
// once the kind-41 actor's script reaches step 13, sound 514 and set parts 2
// and 3 slid apart over 10 frames of timer (3, 0), and at its step 43 set
// part 9 slid sideways the same way. Then it holds.
#include "game/scene_127/scene_127.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/script.h"
#include "game/scene_steps/stack_copy.h"
#include "game/scene_steps/stage_forms.h"

namespace game::scene_127 {

using namespace ::game::steps;          // NOLINT: the forms are the tables' words
using namespace ::game::steps::shapes;  // NOLINT
using ::game::steps::sound;             // the form, not the folder game/sound

// File 100's file records (id, size, buffer), 12 bytes each.
constexpr uint32_t file_record(uint32_t k) { return kSupportFileRecords + 12 * k; }
// A kind's first file into file record k, its size stored first.
constexpr auto first_file(int32_t kind, uint32_t k, int32_t size) {
    return actions(set_word(file_record(k) + 4, size), load_kind_first(kind, file_record(k)));
}

// The part templates: a block of eight 16 bytes each, copied whole onto the
// builder's stack; the set takes templates 1, 4 and 5.
inline constexpr uint32_t kTemplates = 0x801E809C;
inline constexpr steps::shapes::PartTemplates part_template{kTemplates};
// Set part k unturned at x 0.0, y 0.0 and z, then its other fields.
template <class... F>
constexpr PartRow set_part(uint8_t k, Val z, const F&... more) {
    return part_fields(k, position(0.0f, 0.0f, z), heading(0), more...);
}
// The same part drawn with a library list (bit 30 set) in mode `mode`, its
// first colour: the mode written before the list, unlike the kit's drawn.
constexpr PartRow drawn_mode_first(PartRow r, uint32_t list, uint32_t mode, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
    return with_fields(r, field_word(0x24, mode), field_word(0x30, list | 0x40000000u), colour_bytes(red, green, blue, alpha));
}

// The ten set parts of kind 1136's entries 6, 7, 6, 7, 0, 2, 3, 4, 8, 5.
constexpr StageBuild set_build() {
    const uint32_t t1 = part_template(1), t4 = part_template(4), t5 = part_template(5);
    return from_template_copy(
        stage_build(kActor3Pair, kActor3Pair + 4, 0x30, {t1, t1, t1, t1, t1, t1, t4, t5, t5, t1},
                    {animation(0, 1136, 6), animation(1, 1136, 7), animation(2, 1136, 6), animation(3, 1136, 7),
                     animation(4, 1136, 0), animation(5, 1136, 2), animation(6, 1136, 3), animation(7, 1136, 4),
                     animation(8, 1136, 8), animation(9, 1136, 5)},
                    {set_part(0, 125.0f, scale3(1.0f)), set_part(1, 125.0f, scale3(1.0f)), set_part(2, -125.0f, scale3(1.0f)),
                     set_part(3, -125.0f, scale3(1.0f)), set_part(4, 0.0f, scale3(1.0f)),
                     drawn_mode_first(set_part(5, 0.0f, scale3(1.0f)), 0x801D9768, 256, 255, 255, 255, 255),
                     drawn_mode_first(set_part(6, 0.0f), 0x801D96C8, 256, 255, 255, 255, 255),
                     drawn_mode_first(set_part(7, 0.0f), 0x801DA058, 256, 255, 255, 255, 127),
                     with_fields(drawn_mode_first(set_part(8, F(0x801E992C)), 0x801DA0B8, 768, 0, 0, 0, 0),
                                 second_colour_bytes(0, 0, 0, 0)),
                     set_part(9, F(0x801E9930), scale3(1.0f))}),
        stack_copy(kTemplates, 128));
}

// clang-format off
inline constexpr auto set_build_script = script(
    step(0x801E23EC, 0, load_kind(1136, support_record(0), Counter::support), first_file(882, 0, 512),
         first_file(1137, 1, 4096), first_file(1139, 2, 16384), first_file(1140, 3, 16384), first_file(1141, 4, 4096)),
    step(0x801E2500, 1, set_build()),
    step(0x801E2DE0, 2, step_wait(4, 0, 13), frame_timer_start(3, 0), sound(514)),
    step(0x801E2E38, 3, before(frame_ramp(3, 0, 10, recipe(Recipe::product, ramp_to(support_part_field(2, 0x04), 0.0f, 15.0f,
                                                                                    support_part_field(3, 0x04), 0.0f, -15.0f)))),
         frames_passed(3, 0, 10), frame_timer_stop(3, 0)),
    pass_steps(0x801E2EF8, 4, 4),
    step(0x801E2F38, 8, step_wait(4, 0, 43), frame_timer_start(3, 0)),
    step(0x801E2F88, 9, before(frame_ramp(3, 0, 10, recipe(Recipe::product, ramp_to(support_part_field(9, 0x04), 0.0f, 20.0f)))),
         frames_passed(3, 0, 10), frame_timer_stop(3, 0)),
    end_step(0x801E3028, 10));
// clang-format on

}  // namespace game::scene_127
