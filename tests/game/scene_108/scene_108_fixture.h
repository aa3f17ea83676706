#pragma once
// Scene 108 through the program's run sequence on Scene 100's fixture: area 90
// as scene 108 entered by start_area, files 25 and 34 loaded by the code-set
// loader, file 100 the scene module; the step tables behind file 34's own data
// give its scripts to the actors its Parts name (the actor-2 part 2, the
// support set-up and the part motion scripts 3, the cast 4, the messages 7)
// and, as test data, the camera 0, the lights 1, the fades and the sounds 6;
// file 34's floats and doubles, the 20 triples (each exchange's rendezvous:
// the camera's and the kind-48 actor's sync steps) and the kinds the scripts
// load. One cut, ending at 300 s.
#include "game/scene_108/camera.h"
#include "game/scene_108/fades.h"
#include "game/scene_108/kind41.h"
#include "game/scene_108/kind48.h"
#include "game/scene_108/kind87.h"
#include "game/scene_108/messages.h"
#include "game/scene_108/part_motion.h"
#include "game/scene_108/scene_108.h"
#include "game/scene_108/sounds.h"
#include "game/scene_108/stage.h"
#include "tests/game/scene_100/scene_100_fixture.h"

namespace scene_108_run_test {

using namespace scene_100_run_test;
namespace s108 = game::scene_108;

constexpr uint32_t kFile34Bytes = 0x10000, kTables = 0x801EA000;

// The camera's sync steps on 3, 8, 19, 24, 35, 40, 43, 48; the kind-48 actor's on all twelve.
inline std::vector<Exchange> exchanges() {
    const int32_t waits[] = {3, 8, 11, 16, 19, 24, 27, 32, 35, 40, 43, 48};
    const uint32_t kind48[] = {9, 12, 13, 16, 17, 20, 21, 24, 25, 28, 29, 32};
    const std::map<int32_t, uint32_t> camera = {{3, 6}, {8, 8}, {19, 9}, {24, 11}, {35, 12}, {40, 15}, {43, 16}, {48, 18}};
    std::vector<Exchange> out;
    for (size_t i = 0; i < std::size(waits); ++i) {
        Exchange e{waits[i], {}};
        if (camera.count(waits[i])) e.gates.push_back({0, 0, camera.at(waits[i])});
        e.gates.push_back({4, 1, kind48[i]});
        out.push_back(e);
    }
    return out;
}

class Scene108Run : public Scene100Run {
protected:
    Scene108Run() {
        using event_scene_test::step_table;
        scene_id_ = 108;
        scene_number_ = 8;
        module_file_ = s108::kFile;
        module_bytes_ = kFile34Bytes;
        tables_at_ = kTables;
        cuts_ = {{{0, {step_table<&s108::camera_script>()}},
                  {1, {step_table<&s108::lights_script>()}},
                  {2, {step_table<&s108::actor2_part_script>()}},
                  {3, {step_table<&s108::support_part_script>(), step_table<&s108::part1_motion_script>(),
                       step_table<&s108::part2_motion_script>(), step_table<&s108::part3_motion_script>(),
                       step_table<&s108::part4_motion_script>(), step_table<&s108::part5_motion_script>(),
                       step_table<&s108::support_rest_script>()}},
                  {4, {step_table<&s108::kind41_script>(), step_table<&s108::kind48_script>(), step_table<&s108::kind87_script>()}},
                  {6, {step_table<&s108::fade_script>(), step_table<&s108::sound_script>()}},
                  {7, {step_table<&s108::message_script>()}}}};
        cut_end_us_ = {300'000'000};
    }

    void add_to_dump(FileBytes& f25, FileBytes& f34) override {
        plant_controllers(f25, {sl::Cast::k41, sl::Cast::k48, sl::Cast::k87});
        // The camera's floats and the placements: 1.0 but where a test reads them.
        for (uint32_t a = 0x801E93C0; a <= 0x801E9720; a += 4) f34.single(a, 1.0f);
        for (uint32_t a = 0x801E93C0; a <= 0x801E94DC; a += 4) f34.single(a, static_cast<float>((a - 0x801E93C0) / 4));
        // The support parts' places.
        f34.single(0x801E94E0, -20.0f);
        f34.single(0x801E94E4, 250.0f);
        // The slides: divisors 1e6; part 1's snap.
        for (uint32_t d : {0x801E9500u, 0x801E9518u, 0x801E9530u, 0x801E9548u, 0x801E9560u, 0x801E9580u, 0x801E95A8u, 0x801E95C8u,
                           0x801E95F0u})
            f34.dword(d, 1e6);
        for (uint32_t d : {0x801E9510u, 0x801E9540u, 0x801E9570u, 0x801E9578u, 0x801E9590u, 0x801E9598u, 0x801E95B8u, 0x801E95C0u,
                           0x801E95D8u, 0x801E95E0u})
            f34.dword(d, 1.0);
        f34.single(0x801E9528, -33.0f);
        f34.single(0x801E952C, 44.0f);
        // The kind-41 walk of step 25 in double.
        f34.dword(0x801E9640, 2.0);
        f34.dword(0x801E9648, -50.0);
        // The kind-48 actor starts past its walk's boundary; its turns' divisors and bases.
        f34.single(0x801E9668, -35.0f);
        f34.single(0x801E966C, 0.0f);
        f34.single(0x801E9670, -30.0f);
        f34.single(0x801E9674, 100.0f);
        for (uint32_t d : {0x801E9680u, 0x801E9690u, 0x801E96A0u, 0x801E96D8u}) f34.dword(d, 1e6);
        f34.single(0x801E9688, 90.0f);
        f34.single(0x801E968C, 45.0f);
        // Step 26's placement x = -200.0 + 1.0 x 1.0, away from the ride's end.
        f34.single(0x801E96B4, -200.0f);
        f34.single(0x801E96C0, -250.0f);
        f34.single(0x801E96CC, -260.0f);
        f34.single(0x801E96E0, 90.0f);
        // The 20 triples, exchange by exchange.
        uint32_t at = s108::kTriples;
        for (const Exchange& e : exchanges())
            for (const Gate& g : e.gates) f34.words(at, {g.actor, g.slot, g.step}), at += 12;
        EXPECT_EQ(at, 0x801E9070u);
    }

    void SetUp() override {
        Scene100Run::SetUp();
        for (uint32_t kind : {41u, 48u, 87u}) plant_kind(kind, static_cast<uint16_t>(1000 + kind), static_cast<uint16_t>(2000 + kind));
        for (uint32_t kind : {648u, 660u, 664u, 661u}) plant_asset_kind(kind);
    }
    // The scene entered with file 100's templates of actor 2's part (a full record) and the support parts.
    void enter() {
        enter_scene([&] {
            mem().words(s108::kActor2Template, {0x51, 10, (1u << 16) | 6, kLightParams});
            mem().words(s108::kSupportA, {0x51, 10, (1u << 16) | 12, kLightParams});
        });
    }
    // The camera's state record: eye +0x30..+0x38, look-at +0x3C..+0x44.
    float camera(uint32_t field) { return f32(kCameraSlot + field); }
    // Support part n of the support object's list, and its compact record (0: none).
    uint32_t support_part(uint32_t n) {
        uint32_t p = mem().u32(mem().u32(s108::kActor3Pair) + 0x24);
        for (uint32_t i = 0; i < n && p != 0; ++i) p = mem().u32(p + 0x10);
        return p;
    }
    uint32_t support_record(uint32_t n) { return support_part(n) == 0 ? 0 : mem().u32(support_part(n) + 0x30); }
};

}  // namespace scene_108_run_test
