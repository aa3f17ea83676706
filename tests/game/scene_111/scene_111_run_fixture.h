#pragma once
// Scene 111 on the event-scene run: area 90 entered by start_area as scene 111
// (the library's scene 11), files 25 and 37 loaded by the code-set loader and
// file 100 as the scene module from a synthetic dump. The scripts go to the
// actors from step tables behind file 37's data (test data: the camera to
// actor 0, the lights to 1, actor 2's prop to 2, actor 3's prop and its eight
// part scripts to actor 3's slots 0-8, the cast to actor 4's slots 0 and 1,
// the fade to 6); the effect spawners are stand-ins that log their calls.
#include <algorithm>
#include <bit>

#include "game/scene_111/camera.h"
#include "game/scene_111/cast.h"
#include "game/scene_111/fades.h"
#include "game/scene_111/part_motion.h"
#include "game/scene_111/scene_111.h"
#include "game/scene_111/stage.h"
#include "tests/game/scene_100/scene_100_fixture.h"

namespace scene_111_run_test {

using namespace scene_100_run_test;
namespace s111 = game::scene_111;

class Scene111Run : public Scene100Run {
protected:
    Scene111Run() {
        using event_scene_test::step_table;
        scene_id_ = 111;
        scene_number_ = 11;
        module_file_ = s111::kFile;
        module_bytes_ = 0x10000;
        tables_at_ = 0x801EA000;
        cuts_ = {{{0, {step_table<&s111::camera_script>()}},
                  {1, {step_table<&s111::lights_script>()}},
                  {2, {step_table<&s111::actor2_prop_script>()}},
                  {3, {step_table<&s111::actor3_prop_script>(), step_table<&s111::part1_slide_script>(),
                       step_table<&s111::part2_rise_script>(), step_table<&s111::part3_rise_script>(),
                       step_table<&s111::first_idle_script>(), step_table<&s111::second_idle_script>(),
                       step_table<&s111::glow_script>(), step_table<&s111::tracked_effect_script>(),
                       step_table<&s111::effect_model_script>()}},
                  {4, {step_table<&s111::kind41_script>(), step_table<&s111::kind45_script>()}},
                  {6, {step_table<&s111::fade_script>()}}}};
        cut_end_us_ = {31'000'000};
    }
    void add_to_dump(FileBytes& f25, FileBytes& f37) override {
        plant_controllers(f25, {sl::Cast::k41, sl::Cast::k45});
        // The seven parts' template (compact records).
        f37.words(s111::kPropTemplate, {0x51, 10, (1u << 16) | 12, kLightParams});
        // The camera's points: 1.0 each, its three durations 1.0 s; the follow block's points.
        for (uint32_t a = 0x801E6B50; a <= 0x801E6D6C; a += 4) f37.single(a, 1.0f);
        const float follow[] = {10.0f, 0.0f, 20.0f, 12.0f, 30.0f, 26.0f, 14.0f, 40.0f, 16.0f, 5.0f, 24.0f, 33.0f};
        for (uint32_t k = 0; k < 12; ++k) f37.single(0x801E6D24 + 4 * k, follow[k]);
        // Microseconds per second; member 0's second walk over 2.3 s by (-55.0, 60.0), its footstep volume.
        for (uint32_t d : {0x801E6D70u, 0x801E6D78u, 0x801E6D80u, 0x801E6D88u, 0x801E6D98u, 0x801E6DA0u, 0x801E6DB8u, 0x801E6DC0u,
                           0x801E6E08u})
            f37.dword(d, 1e6);
        f37.single(0x801E6DA8, 2.3f);
        f37.single(0x801E6DAC, -55.0f);
        f37.single(0x801E6DB0, 60.0f);
        f37.single(0x801E6DB4, 1.0f);
        f37.single(0x801E6D90, 270.0f);
        f37.single(0x801E6D94, 270.0f);
    }
    void SetUp() override {
        Scene100Run::SetUp();
        for (uint32_t kind : {41u, 45u}) plant_kind(kind, static_cast<uint16_t>(1000 + kind), static_cast<uint16_t>(2000 + kind));
        for (uint32_t kind : {1091u, 1092u, 611u, 615u, 167u}) plant_asset_kind(kind);
        tracked_ = &neighbour(sv::lib::spawn_tracked_effect_a, 1);
        models_ = &neighbour(sv::lib::spawn_effect_model, [this](uint8_t*, vuderu_context* c) {
            model_us_.push_back(scene_us());
            c->r2 = 1;
        });
    }
    void enter() {
        enter_scene([&] { mem().words(s111::kActor2Template, {0x51, 10, (1u << 16) | 6, kLightParams}); });
    }
    uint32_t support_part(uint32_t n) { return listed_part(s111::kActor3Pair, n); }
    uint32_t support_record(uint32_t n) { return listed_record(s111::kActor3Pair, n); }
    float camera(uint32_t field) { return f32(kCameraSlot + field); }
    int8_t light0_x() { return static_cast<int8_t>(mem().u8(sl::lights::kBlock + sl::lights::light_direction(0))); }

    Fake* tracked_ = nullptr;
    Fake* models_ = nullptr;
    std::vector<uint64_t> model_us_;
};

}  // namespace scene_111_run_test
