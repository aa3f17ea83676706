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

// clang-format off
inline constexpr auto set_build_script = script(
    step(0x801E23EC, 0, load_kind(1136, support_record(0), Counter::support), first_file(882, 0, 512),
         first_file(1137, 1, 4096), first_file(1139, 2, 16384), first_file(1140, 3, 16384), first_file(1141, 4, 4096)),
    later_steps(0x801E2500, 1, 1),
    step(0x801E2DE0, 2, step_wait(4, 0, 13), frame_timer_start(3, 0), sound(514)),
    step(0x801E2E38, 3, before(frame_ramp(3, 0, 10, recipe(Recipe::product, ramp_to(set_field(2, 0x04), 0.0f, 15.0f,
                                                                                    set_field(3, 0x04), 0.0f, -15.0f)))),
         frames_passed(3, 0, 10), frame_timer_stop(3, 0)),
    pass_steps(0x801E2EF8, 4, 4),
    step(0x801E2F38, 8, step_wait(4, 0, 43), frame_timer_start(3, 0)),
    step(0x801E2F88, 9, before(frame_ramp(3, 0, 10, recipe(Recipe::product, ramp_to(set_field(9, 0x04), 0.0f, 20.0f)))),
         frames_passed(3, 0, 10), frame_timer_stop(3, 0)),
    end_step(0x801E3028, 10));
// clang-format on

}  // namespace game::scene_127
