#pragma once
// Scene 104 through the program's run sequence on Scene 100's fixture: area 90
// as scene 104 entered by start_area, files 25 and 30 loaded by the code-set
// loader, file 100 the scene module; the step tables behind file 30's own data
// give both cuts' scripts to their actors. The first cut: the camera 0, the
// lights 1, the kind-1161 model 2, the six-part model's six scripts 3 (slots
// 0-5), the cast set-up with member 0 and members 1 and 2 4 (slots 0-2), the
// fades 6, the dialogue 7; the second: the camera 0, the lights 1, the model
// 2, the two-part model and its wait 3 (slots 0, 1), the cast 4 (slots 0-2),
// the fades 6, the dialogue 7. File 30's camera floats are planted as F(a) =
// (a - 0x801EC400) / 4, the two path times and the timed steps' divisors as
// one second (so a ramp's fraction is its timer's seconds over its units);
// the triples name, meeting by meeting, the scripts that wait on each list.
#include <map>
#include <tuple>
#include <vector>

#include "game/scene_104/cut1_camera.h"
#include "game/scene_104/cut1_cast.h"
#include "game/scene_104/cut1_closing.h"
#include "game/scene_104/cut1_model.h"
#include "game/scene_104/cut1_stage.h"
#include "game/scene_104/cut2_cast.h"
#include "game/scene_104/cut2_closing.h"
#include "game/scene_104/cut2_stage.h"
#include "game/scene_104/scene_104.h"
#include "tests/game/scene_100/scene_100_fixture.h"

namespace scene_104_run_test {

using namespace scene_100_run_test;
namespace s104 = game::scene_104;

constexpr uint32_t kFile30Bytes = 0x18000, kTables = 0x801F6000;
constexpr uint32_t kCut2Triples = 0x801EBE18;

inline float planted_float(uint32_t a) { return static_cast<float>(a - 0x801EC400) / 4.0f; }

// The dialogues' meetings: each wait step and the scripts (actor, slot, step)
// listed on it (Scene 100's rendezvous).
// The first cut's: the camera, member 0 (actor 4, slot 0) and member 2 (slot 2).
inline std::vector<Exchange> cut1_meetings() {
    return {{4, {{0, 0, 5}, {4, 0, 11}, {4, 2, 5}}},  {7, {{0, 0, 6}, {4, 0, 12}, {4, 2, 6}}},
            {12, {{0, 0, 8}, {4, 0, 14}, {4, 2, 9}}}, {15, {{0, 0, 9}, {4, 2, 10}}},
            {20, {{0, 0, 11}, {4, 2, 13}}},           {24, {{0, 0, 15}, {4, 2, 14}}},
            {29, {{0, 0, 17}, {4, 2, 17}}},           {32, {{0, 0, 18}}},
            {37, {{0, 0, 20}}}};
}
// The second cut's: the camera and member 2.
inline std::vector<Exchange> cut2_meetings() {
    return {{3, {{4, 2, 3}}},  {8, {{4, 2, 6}}},  {11, {{0, 0, 3}, {4, 2, 7}}}, {16, {{0, 0, 5}, {4, 2, 10}}},
            {19, {{4, 2, 11}}}, {24, {{4, 2, 14}}}, {27, {{0, 0, 6}, {4, 2, 15}}}, {32, {{0, 0, 8}, {4, 2, 18}}}};
}

class Scene104Run : public Scene100Run {
protected:
    Scene104Run() {
        using event_scene_test::step_table;
        scene_id_ = 104;
        scene_number_ = 4;
        module_file_ = s104::kFile;
        module_bytes_ = kFile30Bytes;
        tables_at_ = kTables;
        cuts_ = {{{0, {step_table<&s104::cut1_camera_script>()}},
                  {1, {step_table<&s104::cut1_lights_script>()}},
                  {2, {step_table<&s104::cut1_model_script>()}},
                  {3,
                   {step_table<&s104::cut1_part0_script>(), step_table<&s104::cut1_part1_script>(),
                    step_table<&s104::cut1_rise2_script>(), step_table<&s104::cut1_rise3_script>(),
                    step_table<&s104::cut1_model_wait_a_script>(), step_table<&s104::cut1_model_wait_b_script>()}},
                  {4,
                   {step_table<&s104::cut1_member0_script>(), step_table<&s104::cut1_member1_script>(),
                    step_table<&s104::cut1_member2_script>()}},
                  {6, {step_table<&s104::cut1_fades_script>()}},
                  {7, {step_table<&s104::cut1_dialogue_script>()}}},
                 {{0, {step_table<&s104::cut2_camera_script>()}},
                  {1, {step_table<&s104::cut2_lights_script>()}},
                  {2, {step_table<&s104::cut2_model_script>()}},
                  {3, {step_table<&s104::cut2_pair_script>(), step_table<&s104::cut2_pair_wait_script>()}},
                  {4,
                   {step_table<&s104::cut2_member0_script>(), step_table<&s104::cut2_member1_script>(),
                    step_table<&s104::cut2_member2_script>()}},
                  {6, {step_table<&s104::cut2_fades_script>()}},
                  {7, {step_table<&s104::cut2_dialogue_script>()}}}};
        cut_end_us_ = {kCut1EndUs, 900'000'000};
    }
    static constexpr uint32_t kCut1EndUs = 50'000'000;  // past the camera's last path (47.6 s)

    void add_to_dump(FileBytes& f25, FileBytes& f30) override {
        for (const auto cast : {sl::Cast::k41, sl::Cast::k45, sl::Cast::k47}) {
            const auto& k = sl::controller(cast);
            f25.words(k.object_template, {kControllerType, 0x80, 0, k.create, 0});
            if (k.attachment.part_template != 0) f25.words(k.attachment.part_template, {0x51, 10, (1u << 16) | 6, kLightParams});
        }
        for (uint32_t a = 0x801EC470; a < 0x801EC680; a += 4) f30.single(a, planted_float(a));
        for (uint32_t a = 0x801EC724; a <= 0x801EC774; a += 4) f30.single(a, planted_float(a));
        f30.single(0x801EC51C, 2.0f);  // the first cut's path times read from the data
        f30.single(0x801EC56C, 1.0f);
        // The light ramps: divisors of a second, green and blue from 255 down by 255, red and green up to 255.
        for (uint32_t d : {0x801EC680u, 0x801EC6B0u}) f30.dword(d, 1'000'000.0);
        f30.dword(0x801EC688, -255.0), f30.dword(0x801EC690, 255.0), f30.dword(0x801EC698, -255.0), f30.dword(0x801EC6A0, 255.0);
        f30.single(0x801EC6A8, 1.0f);
        f30.dword(0x801EC6B8, 255.0), f30.dword(0x801EC6C0, 255.0);
        f30.single(0x801EC6C8, 1.0f);
        // The spins' and rises' divisors, a second each; the fade-in's alpha 127.0.
        for (uint32_t d = 0x801EC6D0; d <= 0x801EC708; d += 8) f30.dword(d, 1'000'000.0);
        f30.dword(0x801EC6F8, 127.0);
        // Member 0's loudness and the z of its third placement.
        for (uint32_t a = 0x801EC710; a <= 0x801EC71C; a += 4) f30.single(a, 0.5f);
        f30.single(0x801EC720, 44.0f);
        uint32_t at = s104::kCut1Triples;
        for (const Exchange& m : cut1_meetings())
            for (const Gate& g : m.gates) f30.words(at, {g.actor, g.slot, g.step}), at += 12;
        EXPECT_EQ(at, 0x801EBBD0u);
        at = kCut2Triples;
        for (const Exchange& m : cut2_meetings())
            for (const Gate& g : m.gates) f30.words(at, {g.actor, g.slot, g.step}), at += 12;
        EXPECT_EQ(at, 0x801EBEA8u);
    }

    void SetUp() override {
        Scene100Run::SetUp();
        for (uint32_t kind : {41u, 45u, 47u}) plant_kind(kind, static_cast<uint16_t>(1000 + kind), static_cast<uint16_t>(2000 + kind));
        for (uint32_t kind : {1161u, 1162u, 727u, 722u}) plant_asset_kind(kind);
    }

    // The frame (Scene 100's passed_) and the scene clock each watched (actor, slot) passed each of its steps.
    std::map<std::tuple<uint32_t, uint32_t, int32_t>, uint64_t> passed_us_;
    void watched_frame() {
        static constexpr std::pair<uint32_t, uint32_t> kSlots[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {3, 3},
                                                                    {3, 4}, {3, 5}, {4, 0}, {4, 1}, {4, 2}, {6, 0}, {7, 0}};
        std::map<std::pair<uint32_t, uint32_t>, int32_t> was;
        for (const auto& [a, k] : kSlots) was[{a, k}] = slot_step(static_cast<int>(a), static_cast<int>(k));
        frame();
        for (const auto& [a, k] : kSlots)
            if (slot_step(static_cast<int>(a), static_cast<int>(k)) == was[{a, k}] + 1) {
                passed_[{a, k, was[{a, k}]}] = frames_;
                passed_us_[{a, k, was[{a, k}]}] = scene_us();
            }
        ++frames_;
    }
    // Part k of actor 3's holder, by the holder's part list in the order of
    // creation (the gathered table is refilled for each object a frame), and
    // its compact record (0: none).
    uint32_t actor3_part(uint32_t k) {
        std::vector<uint32_t> parts;
        const uint32_t holder = mem().u32(s104::kActor3Pair);
        for (uint32_t p = holder == 0 ? 0 : mem().u32(holder + 0x24); p != 0 && parts.size() < 8; p = mem().u32(p + 0x10))
            parts.push_back(p);
        return k < parts.size() ? parts[k] : 0;
    }
    uint32_t actor3_record(uint32_t k) { return actor3_part(k) == 0 ? 0 : mem().u32(actor3_part(k) + 0x30); }
};

}  // namespace scene_104_run_test
