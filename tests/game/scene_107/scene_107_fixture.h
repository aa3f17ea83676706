#pragma once
// Scene 107 through the program's run sequence on Scene 100's fixture: area 90
// as scene 107 entered by start_area, files 25 and 33 loaded by the code-set
// loader, file 100 the scene module; the step tables behind file 33's own data
// give the short conversation's scripts to the actors 45.102 names (camera 0,
// lights 1, actor 2's part 2, the effect resources and three effect scripts 3,
// the cast 4, the fades 6, the messages 7); file 33's floats, the walk's
// divisor, the 40 triples (each exchange's rendezvous: the camera's and the
// kind-52 actor's sync steps, and the kind-41 actor's where it waits too),
// the long conversation's 100 (each exchange's scripts that wait on its wait
// step) and the kinds the scripts load. Cut 0 is the short conversation (it
// ends at 120 s), cut 1 the long one.
#include <map>
#include <set>
#include <tuple>

#include "game/scene_107/long_camera.h"
#include "game/scene_107/long_fades.h"
#include "game/scene_107/long_kind283.h"
#include "game/scene_107/long_kind41.h"
#include "game/scene_107/long_kind52.h"
#include "game/scene_107/long_messages.h"
#include "game/scene_107/long_stage.h"
#include "game/scene_107/scene_107.h"
#include "game/scene_107/short_camera.h"
#include "game/scene_107/short_effects.h"
#include "game/scene_107/short_fades.h"
#include "game/scene_107/short_kind41.h"
#include "game/scene_107/short_kind52.h"
#include "game/scene_107/short_messages.h"
#include "game/scene_107/short_stage.h"
#include "tests/game/scene_100/scene_100_fixture.h"

namespace scene_107_run_test {

using namespace scene_100_run_test;
namespace s107 = game::scene_107;

constexpr uint32_t kFile33Bytes = 0x18000, kTables = 0x801F6000;
constexpr uint32_t kMappedModelTemplate = 0x801DA4E4;

inline std::vector<Exchange> short_exchanges() {
    // Thresholds: the camera's and the kind-52 actor's sync steps, the kind-41 actor's at 19, 24, 63 and 68.
    const int32_t waits[] = {3, 8, 11, 16, 19, 24, 27, 32, 35, 40, 43, 48, 55, 60, 63, 68, 71, 76};
    const uint32_t camera[] = {9, 11, 12, 14, 15, 17, 18, 20, 21, 23, 24, 26, 33, 35, 36, 38, 39, 41};
    const uint32_t kind52[] = {9, 12, 13, 16, 17, 20, 21, 24, 25, 28, 29, 32, 38, 41, 42, 45, 46, 49};
    const std::map<int32_t, uint32_t> kind41 = {{19, 10}, {24, 13}, {63, 20}, {68, 23}};
    std::vector<Exchange> out;
    for (size_t i = 0; i < std::size(waits); ++i) {
        Exchange e{waits[i], {{0, 0, camera[i]}, {4, 2, kind52[i]}}};
        if (kind41.count(waits[i])) e.gates.push_back({4, 0, kind41.at(waits[i])});
        out.push_back(e);
    }
    return out;
}

// The long conversation's 48 exchanges: the camera's, the kind-41, kind-283
// and kind-52 actors' sync steps on each wait step (the kind-52 actor's
// threshold 111 waits in the exchange whose wait step is 112).
inline std::vector<Exchange> long_exchanges() {
    return {
        {3, {{0, 0, 4}, {4, 0, 5}, {4, 2, 5}}},
        {8, {{0, 0, 6}, {4, 0, 8}, {4, 2, 8}}},
        {11, {{0, 0, 7}, {4, 1, 5}}},
        {14, {{0, 0, 10}, {4, 1, 8}}},
        {17, {{0, 0, 11}, {4, 1, 9}, {4, 2, 9}}},
        {22, {{0, 0, 13}, {4, 1, 12}, {4, 2, 12}}},
        {29, {{0, 0, 23}, {4, 1, 18}}},
        {34, {{0, 0, 25}, {4, 1, 21}}},
        {37, {{0, 0, 26}, {4, 0, 13}, {4, 1, 22}}},
        {42, {{0, 0, 28}, {4, 0, 16}, {4, 1, 25}}},
        {45, {{0, 0, 29}, {4, 2, 17}}},
        {48, {{0, 0, 32}, {4, 2, 20}}},
        {51, {{0, 0, 33}, {4, 2, 21}}},
        {56, {{0, 0, 35}, {4, 2, 24}}},
        {59, {{0, 0, 36}, {4, 2, 25}}},
        {64, {{0, 0, 38}, {4, 2, 28}}},
        {67, {{0, 0, 39}, {4, 1, 26}}},
        {72, {{0, 0, 41}, {4, 1, 29}}},
        {75, {{4, 1, 30}}},
        {80, {{4, 1, 33}}},
        {83, {{0, 0, 42}, {4, 1, 34}}},
        {88, {{0, 0, 44}, {4, 1, 37}}},
        {91, {{4, 1, 38}}},
        {96, {{4, 1, 41}}},
        {99, {{0, 0, 45}, {4, 0, 17}, {4, 1, 42}}},
        {104, {{0, 0, 47}, {4, 0, 20}, {4, 1, 45}}},
        {107, {{0, 0, 48}, {4, 2, 29}}},
        {112, {{0, 0, 50}, {4, 2, 32}}},
        {115, {{4, 2, 33}}},
        {120, {{4, 2, 36}}},
        {123, {{0, 0, 51}, {4, 1, 46}}},
        {128, {{0, 0, 53}, {4, 1, 49}}},
        {131, {{4, 2, 37}}},
        {136, {{4, 2, 40}}},
        {139, {{0, 0, 54}, {4, 1, 50}}},
        {144, {{0, 0, 56}, {4, 1, 53}}},
        {147, {{0, 0, 57}, {4, 0, 21}, {4, 1, 54}}},
        {152, {{0, 0, 59}, {4, 0, 24}, {4, 1, 57}}},
        {155, {{0, 0, 60}, {4, 0, 25}, {4, 1, 58}}},
        {158, {{0, 0, 63}, {4, 0, 28}, {4, 1, 61}}},
        {161, {{0, 0, 64}, {4, 1, 62}}},
        {166, {{0, 0, 66}, {4, 1, 65}}},
        {169, {{0, 0, 67}, {4, 1, 66}}},
        {174, {{0, 0, 69}, {4, 1, 69}}},
        {177, {{0, 0, 70}, {4, 1, 70}}},
        {182, {{0, 0, 72}, {4, 1, 73}}},
        {185, {{0, 0, 73}, {4, 1, 74}}},
        {190, {{0, 0, 75}, {4, 1, 77}}}};
}

class Scene107Run : public Scene100Run {
protected:
    Scene107Run() {
        using event_scene_test::step_table;
        scene_id_ = 107;
        scene_number_ = 7;
        module_file_ = s107::kFile;
        module_bytes_ = kFile33Bytes;
        tables_at_ = kTables;
        cuts_ = {{{0, {step_table<&s107::short_camera_script>()}},
                  {1, {step_table<&s107::short_lights_script>()}},
                  {2, {step_table<&s107::short_actor2_part_script>()}},
                  {3, {step_table<&s107::short_effect_resource_script>(), step_table<&s107::short_effect1_script>(),
                       step_table<&s107::short_effect2_script>(), step_table<&s107::short_effect3_script>()}},
                  {4, {step_table<&s107::short_kind41_script>(), step_table<&s107::short_kind283_script>(),
                       step_table<&s107::short_kind52_script>()}},
                  {6, {step_table<&s107::short_fade_script>()}},
                  {7, {step_table<&s107::short_message_script>()}}},
                 {{0, {step_table<&s107::long_camera_script>()}},
                  {1, {step_table<&s107::long_lights_script>()}},
                  {2, {step_table<&s107::long_actor2_part_script>()}},
                  {3, {step_table<&s107::long_actor3_part_script>()}},
                  {4, {step_table<&s107::long_kind41_script>(), step_table<&s107::long_kind283_script>(),
                       step_table<&s107::long_kind52_script>()}},
                  {6, {step_table<&s107::long_fade_script>()}},
                  {7, {step_table<&s107::long_message_script>()}}}};
        cut_end_us_ = {120'000'000, 900'000'000};
    }

    void add_to_dump(FileBytes& f25, FileBytes& f33) override {
        for (const auto cast : {sl::Cast::k41, sl::Cast::k283, sl::Cast::k52}) {
            const auto& k = sl::controller(cast);
            f25.words(k.object_template, {kControllerType, 0x80, 0, k.create, 0});
            if (k.attachment.part_template != 0) f25.words(k.attachment.part_template, {0x51, 10, (1u << 16) | 6, kLightParams});
        }
        f25.words(kMappedModelTemplate, {0x4D415050, 4, 0, v::effect_model_mapped_setup_state, 0});
        // The camera's floats, the paths' times 1 s; the walk's floats and divisor.
        for (uint32_t a = 0x801F44F0; a <= 0x801F4808; a += 4) f33.single(a, 1.0f);
        f33.single(0x801F44F0, 40.0f);
        f33.single(0x801F480C, -30.0f);
        f33.dword(0x801F4810, 1e6);
        f33.single(0x801F4818, 15.0f);
        f33.single(0x801F481C, -30.0f);
        for (uint32_t a : {0x801F4828u, 0x801F482Cu, 0x801F4830u}) f33.single(a, 2.0f);
        // The 40 triples, exchange by exchange.
        uint32_t at = s107::kShortTriples;
        for (const Exchange& e : short_exchanges())
            for (const Gate& g : e.gates) f33.words(at, {g.actor, g.slot, g.step}), at += 12;
        EXPECT_EQ(at, 0x801F30E4u);
        at = s107::kLongTriples;
        for (const Exchange& e : long_exchanges())
            for (const Gate& g : e.gates) f33.words(at, {g.actor, g.slot, g.step}), at += 12;
        EXPECT_EQ(at, 0x801F3BECu);
        // The long conversation's floats (path times 1 s) and the moves' divisors.
        for (uint32_t a = 0x801F4848; a <= 0x801F4AE8; a += 4) f33.single(a, 1.0f);
        for (uint32_t d : {0x801F4A70u, 0x801F4AE0u}) f33.dword(d, 1e6);
    }

    void SetUp() override {
        Scene100Run::SetUp();
        for (uint32_t kind : {41u, 283u, 52u, 280u}) plant_kind(kind, static_cast<uint16_t>(1000 + kind), static_cast<uint16_t>(2000 + kind));
        for (uint32_t kind : {1082u, 609u, 167u, 1084u, 1085u}) plant_asset_kind(kind);
    }
};

}  // namespace scene_107_run_test
