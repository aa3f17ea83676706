#pragma once
// Scene 101 through the program's run sequence on Scene 100's fixture: area 90
// as scene 101 entered by start_area, files 25 and 27 loaded by the code-set
// loader, file 100 the scene module; the step tables behind file 27's own data
// (cut 1's scripts unless a test lists other cuts), its floats, the
// conductor's triples and the kinds its stages and casts load.
#include <algorithm>
#include <map>
#include <span>
#include <tuple>

#include "game/records/kernel_records.h"
#include "game/scene_101/cut1_camera.h"
#include "game/scene_101/cut1_cast.h"
#include "game/scene_101/cut1_conductor.h"
#include "game/scene_101/cut1_fades.h"
#include "game/scene_101/cut1_members.h"
#include "game/scene_101/cut1_set_pieces.h"
#include "game/scene_101/cut1_stage.h"
#include "game/scene_101/scene_101.h"
#include "game/sdk_audio/audio_records.h"
#include "game/vram/sound.h"
#include "tests/game/scene_100/scene_100_fixture.h"

namespace scene_101_run_test {

using namespace scene_100_run_test;
namespace s101 = game::scene_101;

constexpr uint32_t kFile27 = 0x801E1BE0, kFile27Bytes = 0x18000, kTables = 0x801F6000;

class Scene101Run : public Scene100Run {
protected:
    Scene101Run() {
        using event_scene_test::step_table;
        scene_id_ = 101;
        scene_number_ = 1;
        module_file_ = s101::kFile;
        module_bytes_ = kFile27Bytes;
        tables_at_ = kTables;
        cuts_ = {{{0, {step_table<&s101::cut1_camera_script>()}},
                  {1, {step_table<&s101::cut1_light_script>()}},
                  {2, {step_table<&s101::cut1_actor2_stage_script>()}},
                  {3, {step_table<&s101::cut1_actor3_stage_script>(), step_table<&s101::set_piece1_script>(),
                       step_table<&s101::set_piece2_script>(), step_table<&s101::set_piece3_script>(),
                       step_table<&s101::set_piece4_script>(), step_table<&s101::set_piece5_script>(),
                       step_table<&s101::set_piece6_script>(), step_table<&s101::set_piece7_script>(),
                       step_table<&s101::set_piece8_script>(), step_table<&s101::set_piece9_script>()}},
                  {4, {step_table<&s101::cut1_cast_script>(), step_table<&s101::cut1_member1_script>(),
                       step_table<&s101::cut1_member2_script>(), step_table<&s101::cut1_member3_script>(),
                       step_table<&s101::cut1_member4_script>()}},
                  {6, {step_table<&s101::cut1_fade_script>()}},
                  {7, {step_table<&s101::cut1_conductor_script>()}}}};
        cut_end_us_ = {900'000'000};
    }

    // The gates keyed on each wait test (actor, slot, gate step), in the order of the lists.
    struct Gate {
        uint32_t actor, slot, step;
    };
    static std::vector<std::vector<Gate>> gates_by_test() {
        const std::pair<int32_t, Gate> gates[] = {
            {4, {0, 0, 4}},     {4, {6, 0, 3}},     {6, {0, 0, 6}},     {6, {6, 0, 6}},     {10, {4, 1, 8}},    {14, {4, 1, 11}},
            {17, {4, 2, 5}},    {22, {4, 2, 8}},    {27, {4, 2, 11}},   {30, {4, 1, 12}},   {35, {4, 1, 15}},   {38, {4, 2, 12}},
            {43, {4, 2, 15}},   {46, {4, 1, 16}},   {51, {4, 1, 19}},   {54, {4, 1, 22}},   {54, {4, 2, 18}},   {57, {4, 1, 23}},
            {62, {4, 1, 26}},   {65, {4, 2, 19}},   {70, {4, 2, 22}},   {72, {0, 0, 8}},    {72, {4, 1, 27}},   {77, {0, 0, 9}},
            {77, {4, 1, 30}},   {80, {0, 0, 10}},   {80, {4, 1, 31}},   {83, {0, 0, 12}},   {83, {4, 1, 34}},   {86, {0, 0, 13}},
            {86, {4, 2, 23}},   {91, {4, 2, 26}},   {96, {4, 2, 29}},   {101, {4, 2, 32}},  {111, {0, 0, 24}},  {111, {4, 3, 15}},
            {116, {0, 0, 26}},  {116, {4, 3, 18}},  {119, {0, 0, 27}},  {119, {4, 2, 41}},  {124, {0, 0, 29}},  {124, {4, 2, 44}},
            {127, {4, 2, 45}},  {132, {4, 2, 48}}};
        const int32_t tests[] = {4, 6, 10, 14, 17, 22, 27, 30, 35, 38, 43, 46, 51, 54, 57, 62, 65, 70, 72, 77, 80, 83, 86, 91, 96, 101,
                                 111, 116, 119, 124, 127, 132};
        std::vector<std::vector<Gate>> out;
        for (int32_t t : tests) {
            out.emplace_back();
            for (const auto& [at, g] : gates)
                if (at == t) out.back().push_back(g);
        }
        return out;
    }

    void add_to_dump(FileBytes& f25, FileBytes& f27) override {
        for (const auto cast : {sl::Cast::k284, sl::Cast::k49, sl::Cast::k50, sl::Cast::k87, sl::Cast::k87b}) {
            const auto& k = sl::controller(cast);
            f25.words(k.object_template, {kControllerType, 0x80, 0, k.create, 0});
            if (k.attachment.part_template != 0) f25.words(k.attachment.part_template, {0x51, 10, (1u << 16) | 6, kLightParams});
        }
        f25.single(0x801DD220, -2.0f);  // the fall's k
        // The camera's floats (step 21's end time 2 s), the stage's, the cast's and members' floats.
        for (uint32_t a = 0x801F564C; a <= 0x801F57FC; a += 4) f27.single(a, 3.0f);
        f27.single(0x801F5710, 2.0f);
        f27.single(0x801F5800, 1.0f);
        f27.single(0x801F5804, 1.5f);
        for (uint32_t d : {0x801F5808u, 0x801F5810u, 0x801F5818u, 0x801F5820u, 0x801F5828u, 0x801F5830u, 0x801F5838u, 0x801F5848u,
                           0x801F5880u})
            f27.dword(d, 1e6);
        f27.single(0x801F5840, 720.0f);
        f27.single(0x801F5850, 16.0f);
        f27.dword(0x801F5858, 2e6);
        f27.single(0x801F5860, 1.0f);
        for (uint32_t a = 0x801F5864; a <= 0x801F5878; a += 4) f27.single(a, 4.0f);
        for (uint32_t a = 0x801F5888; a <= 0x801F5894; a += 4) f27.single(a, -6.0f);
        f27.dword(0x801F5898, 10.0);
        f27.single(0x801F58A0, 2.0f);
        f27.single(0x801F58A4, 3.0f);
        for (uint32_t a = 0x801F58D0; a <= 0x801F58EC; a += 4) f27.single(a, 7.0f);
        // The conductor's 47 triples: the gates of each wait test, the rest padded
        // with the lights script resting at its step 9.
        const uint32_t counts[] = {3, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 1, 1, 2, 2, 2, 2, 1, 1};
        const auto by_test = gates_by_test();
        uint32_t at = 0x801F4134;
        for (size_t i = 0; i < by_test.size(); ++i)
            for (uint32_t k = 0; k < counts[i]; ++k, at += 12) {
                const Gate g = k < by_test[i].size() ? by_test[i][k] : Gate{1, 0, 9};
                f27.words(at, {g.actor, g.slot, g.step});
            }
        EXPECT_EQ(at, 0x801F4368u);
    }

    void SetUp() override {
        Scene100Run::SetUp();
        for (uint32_t kind : {284u, 49u, 50u}) plant_kind(kind, static_cast<uint16_t>(1000 + kind), static_cast<uint16_t>(2000 + kind));
        for (uint32_t kind : {722u, 723u, 724u, 609u, 1081u, 167u, 732u}) plant_asset_kind(kind);
    }

    // A gate on the conductor (actor 7's slot 0): the wait test it keys on and the gated script's step.
    struct Meet {
        int32_t test;
        Gate gate;
    };
    // A cut's run so far: the frame on which the conductor passed each step and
    // each gate passed, and the fades begun while one ran.
    struct CutRun {
        std::map<int32_t, int> conductor_passed;
        std::map<std::tuple<uint32_t, uint32_t, uint32_t>, int> gate_passed;
        int frames = 0, fades_over_a_fade = 0;
    };
    // One frame, recorded in `run`.
    void frame(CutRun& run, std::span<const Meet> meets) {
        const int32_t conductor = slot_step(7, 0);
        std::map<std::pair<uint32_t, uint32_t>, int32_t> was;
        for (const Meet& m : meets) was[{m.gate.actor, m.gate.slot}] = slot_step(m.gate.actor, m.gate.slot);
        const bool fading = mem().u8(sl::director_uses::kFadeByte) != 0;
        const size_t fades = fade_->count();
        frame();
        if (slot_step(7, 0) == conductor + 1) run.conductor_passed[conductor] = run.frames;
        for (const Meet& m : meets)
            if (was[{m.gate.actor, m.gate.slot}] == static_cast<int32_t>(m.gate.step) &&
                slot_step(m.gate.actor, m.gate.slot) == static_cast<int32_t>(m.gate.step) + 1)
                run.gate_passed[{m.gate.actor, m.gate.slot, m.gate.step}] = run.frames;
        if (fade_->count() > fades && fading) ++run.fades_over_a_fade;
        ++run.frames;
    }
    using EventSceneTest::frame;
    // Every gate passed within a frame of the conductor's wait test it keys on.
    void expect_meetings(const CutRun& run, std::span<const Meet> meets) {
        for (const Meet& m : meets) {
            const auto test = run.conductor_passed.find(m.test);
            ASSERT_NE(test, run.conductor_passed.end()) << m.test;
            const auto it = run.gate_passed.find({m.gate.actor, m.gate.slot, m.gate.step});
            ASSERT_NE(it, run.gate_passed.end()) << "actor " << m.gate.actor << " step " << m.gate.step;
            EXPECT_LE(std::abs(it->second - test->second), 1) << "wait test " << m.test;
        }
    }

    // The sounds played at a point, as they reach the driver's request (id, pan, volume).
    struct PointSound {
        uint32_t id;
        uint64_t us;
    };
    std::vector<PointSound> point_sounds_;
    void log_point_sounds() {
        neighbour(game::vram::sound_request, [this](uint8_t*, vuderu_context* c) {
            point_sounds_.push_back({static_cast<uint32_t>(c->r4) & 0xFFFF, scene_us()});
        });
    }
    int point_sounds(uint32_t id) const {
        return static_cast<int>(std::count_if(point_sounds_.begin(), point_sounds_.end(), [&](const PointSound& p) { return p.id == id; }));
    }
    // Cast member n's animation `id` standing at `position`: the controller
    // copies part 1's animation id and position every frame after the scripts
    // ran (the synthetic model's animation writes neither).
    void animation_at(uint32_t n, uint32_t id, uint16_t position) {
        uint32_t o = mem().u32(sl::cast::kManagerObject);
        for (uint32_t i = 0; i <= n && o != 0; ++i) o = mem().u32(o + 0x08);
        const uint32_t part1 = mem().u32(mem().u32(o + 0x24) + 0x10);
        mem().u32(mem().u32(part1 + 0x2C) + 0x5C, id).u16(mem().u32(part1 + 0x2C) + 0x60, position);
    }

    // Set-piece part n of actor 3 along its holder's part list: its compact record.
    uint32_t piece(uint32_t n) {
        uint32_t p = mem().u32(mem().u32(s101::kActor3Pair) + 0x24);
        for (uint32_t i = 0; i < n && p != 0; ++i) p = mem().u32(p + 0x10);
        return p == 0 ? 0 : mem().u32(p + 0x30);
    }
};


}  // namespace scene_101_run_test
