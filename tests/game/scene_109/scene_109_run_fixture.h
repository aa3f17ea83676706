#pragma once
// Scene 109 on the event-scene run: area 90 entered by start_area as scene 109
// (the library's scene 9), files 25 and 35 loaded by the code-set loader and
// file 100 as the scene module from a synthetic dump. The seventeen scripts go
// to the actors from step tables behind file 35's data (test data: the camera
// to actor 0, the lights to actor 1, prop A to actor 2, props B and prop
// scripts 5-10 to actor 3, the cast to actor 4, the fade and the timeline to
// actor 6); the framebuffer effect is a stand-in that starts it as the
// library does, the run ending it.
#include <algorithm>
#include <map>

#include "game/scene_109/camera.h"
#include "game/scene_109/cast.h"
#include "game/scene_109/fades.h"
#include "game/scene_109/lights.h"
#include "game/scene_109/props.h"
#include "game/script_library/effect_records.h"
#include "tests/game/scene_100/scene_100_fixture.h"

namespace scene_109_run_test {

using namespace scene_100_run_test;
namespace s109 = game::scene_109;

class Scene109Run : public Scene100Run {
protected:
    Scene109Run() {
        using event_scene_test::step_table;
        scene_id_ = 109;
        scene_number_ = 9;
        module_file_ = s109::kFile;
        module_bytes_ = 0x10000;
        tables_at_ = 0x801EA000;
        cuts_ = {{{0, {step_table<&s109::camera_script>()}},
                  {1, {step_table<&s109::lights_script>()}},
                  {2, {step_table<&s109::prop_a_script>()}},
                  {3, {step_table<&s109::props_b_script>(), step_table<&s109::prop5_script>(), step_table<&s109::prop6_script>(),
                       step_table<&s109::prop7_script>(), step_table<&s109::prop8_script>(), step_table<&s109::prop9_script>(),
                       step_table<&s109::prop10_script>()}},
                  {4, {step_table<&s109::member0_script>(), step_table<&s109::member1_script>(), step_table<&s109::member2_script>(),
                       step_table<&s109::member3_script>(), step_table<&s109::member4_script>()}},
                  {6, {step_table<&s109::fade_script>(), step_table<&s109::timeline_script>()}}}};
        cut_end_us_ = {80'000'000};
    }
    void add_to_dump(FileBytes& f25, FileBytes& f35) override {
        for (const auto cast : {sl::Cast::k41, sl::Cast::k54, sl::Cast::k45, sl::Cast::k45b, sl::Cast::k87}) {
            const auto& k = sl::controller(cast);
            f25.words(k.object_template, {kControllerType, 0x80, 0, k.create, 0});
            if (k.attachment.part_template != 0) f25.words(k.attachment.part_template, {0x51, 10, (1u << 16) | 6, kLightParams});
        }
        // The camera's values, the part places and the member positions: 1.0 where the run does not read them.
        for (uint32_t a = 0x801E88D0; a <= 0x801E8D54; a += 4) f35.single(a, 1.0f);
        f35.single(0x801E8C84, 2.0f);  // prop A's scale
        for (uint32_t d : {0x801E8CB8u, 0x801E8CD0u, 0x801E8CF0u, 0x801E8D10u}) f35.dword(d, 1e6);
        f35.single(0x801E8CD8, 4.5f);
        f35.single(0x801E8D18, 4.5f);
        f35.single(0x801E8CC8, 10.0f);  // part 5 from y 10 rising 1.0 a pass
        f35.single(0x801E8D38, -6.5f);  // member 1's x
        // The module's part templates: actor 2's (a full record), actor 3's two (compact records).
        f35.words(0x801E8460, {0x51, 10, (1u << 16) | 6, kLightParams});
        for (uint32_t t : {0x801E84E8u, 0x801E84F8u}) f35.words(t, {0x51, 10, (1u << 16) | 12, kLightParams});
        // The light words as step 1 leaves them.
        f35.word(s109::kLightRig, 7);
    }
    void SetUp() override {
        Scene100Run::SetUp();
        for (uint32_t kind : {41u, 54u, 45u, 87u}) plant_kind(kind, static_cast<uint16_t>(1000 + kind), static_cast<uint16_t>(2000 + kind));
        for (uint32_t kind : {1086u, 601u, 605u, 1087u, 164u, 167u, 55u, 56u, 1089u, 1088u}) plant_asset_kind(kind);
        // The framebuffer effect (its object has no data in the synthetic dump): a stand-in that
        // starts it as the library does, the test ending it 30 frames later.
        neighbour(sv::framebuffer_effect_start, [this](uint8_t*, vuderu_context* c) {
            effects_.push_back(scene_us());
            mem().u32(game::script_library::fx::kCaptureRunning, 1).u16(sv::kSkipHalfword, 2);
            c->r2 = 1;
        });
    }
    std::vector<uint64_t> effects_;
    float camera(uint32_t field) { return f32(kCameraSlot + field); }
    uint32_t support_part(uint32_t n) { return listed_part(s109::kActor3Pair, n); }
    uint32_t support_record(uint32_t n) { return listed_record(s109::kActor3Pair, n); }
};

}  // namespace scene_109_run_test
