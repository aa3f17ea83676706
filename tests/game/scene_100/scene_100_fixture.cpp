// Scene 100's run fixture: the cuts it plays (the step tables of file 26's
// scripts) and its data in the dump, made here once for the program.
#include <bit>
#include <cstdint>
#include <vector>

#include "game/scene_100/cast4_camera.h"
#include "game/scene_100/cast4_cast.h"
#include "game/scene_100/cast4_fades.h"
#include "game/scene_100/cast4_lights.h"
#include "game/scene_100/cast4_parts.h"
#include "game/scene_100/cast4_sounds.h"
#include "game/scene_100/cast4_stage.h"
#include "game/scene_100/gauge.h"
#include "game/scene_100/gauge_display.h"
#include "game/scene_100/opening.h"
#include "tests/game/scene_100/scene_100_fixture.h"

namespace scene_100_run_test {

Scene100Run::Scene100Run() {
    scene_id_ = 100;
    scene_number_ = 0;
    module_file_ = s100::kFile;
    module_bytes_ = kFile26Bytes;
    using event_scene_test::step_table;
    cuts_ = {
        {{0, {step_table<&s100::opening_camera_script>()}},
         {1, {step_table<&s100::opening_light_script>()}},
         {3, {step_table<&s100::opening_part_script>()}},
         {6, {step_table<&s100::opening_fade_script>(), step_table<&s100::caption_script>(),
              step_table<&s100::opening_sound_script>()}}},
        {{0, {step_table<&s100::cast4_camera_script>()}},
         {1, {step_table<&s100::cast4_light_script>()}},
         {2, {step_table<&s100::actor2_setup_script>()}},
         {3, {step_table<&s100::actor3_setup_script>(), step_table<&s100::part1_entry_script>(),
              step_table<&s100::waiting_part_script_a>(), step_table<&s100::waiting_part_script_b>(),
              step_table<&s100::waiting_part_script_c>(), step_table<&s100::part5_turn_script>(),
              step_table<&s100::part6_hold_script>(), step_table<&s100::effects_script>()}},
         {4, {step_table<&s100::cast_setup_script>(), step_table<&s100::cast1_script>(),
              step_table<&s100::cast2_script>(), step_table<&s100::cast3_script>()}},
         {5, {step_table<&s100::gauge_script>()}},
         {6, {step_table<&s100::cast4_fade_script>(), step_table<&s100::time_marker_script>(),
              step_table<&s100::cast4_sound_script>()}}}};
    cut_end_us_ = {21'000'000, 160'000'000};
}

// The module's constants, texts and the controllers' templates in the library's data.
void Scene100Run::add_to_dump(FileBytes& f25, FileBytes& f26) {
    const auto fl = &game::f32_bits;
    f26.words(0x801FBCB0, {fl(12.5f), fl(30.0f), fl(-3.0f), fl(0.25f), fl(-0.125f), fl(0.5f), fl(0.75f), fl(0.0625f),
                           fl(-0.25f)});
    // The caption's two lines and the two short texts.
    const char* a = "A LONG WAY HOME ";
    const char* b = "FROM THE NORTH  ";
    for (uint32_t i = 0; i < 16; ++i) {
        f26.bytes.at(0x801FC100 - kFile26 + i) = static_cast<uint8_t>(a[i]);
        f26.bytes.at(0x801FC120 - kFile26 + i) = static_cast<uint8_t>(b[i]);
    }
    f26.words(s100::kCaptionLineA, {0x801FC100, 0x801FC120});
    f26.words(s100::kShortTextA, {0x41420000, 0x43440000});
    // The four-member cut: the first path leg of 2 s, the tick period 1 s.
    f26.word(0x801FBCDC, fl(2.0f));
    const uint64_t second = std::bit_cast<uint64_t>(1'000'000.0);
    f26.words(s100::gauge::kTickPeriod, {static_cast<uint32_t>(second >> 32), static_cast<uint32_t>(second)});
    for (const auto cast : {sl::Cast::k42, sl::Cast::k45, sl::Cast::k48, sl::Cast::k87}) {
        const auto& k = sl::controller(cast);
        f25.words(k.object_template, {kControllerType, 0x80, 0, k.create, 0});
    }
    // Actor 5's two part templates (compact-record parts).
    for (uint32_t tmpl : {0x801DABF0u, 0x801DAC00u}) f25.words(tmpl, {0x51, 10, (1u << 16) | 12, kLightParams});
}

}  // namespace scene_100_run_test
