// Scene 101's cut 1 end to end through the game's frame: the area entered
// through start_area loads files 25 and 27 by the code-set loader and file 100
// as the scene module from a synthetic dump; the library's director runs cut
// 1's twenty scripts from the step tables in file 27's data (camera actor 0,
// lights 1, stages 2 and 3 with the nine set pieces in actor 3's slots 1-9,
// cast and members 4, fades 6, conductor 7) frame by frame; the run restarts
// the scene clock when the camera reaches its steps 16 and 33, as a timed
// script phase would. The cut plays to the conductor's rest step: lights,
// stages, the chain of five, the meeting points passing in one frame, the
// motions and the fall of the set with member 0.
#include <algorithm>
#include <map>
#include <tuple>

#include "game/scene_101/cut1_camera.h"
#include "game/scene_101/cut1_cast.h"
#include "game/scene_101/cut1_conductor.h"
#include "game/scene_101/cut1_fades.h"
#include "game/scene_101/cut1_members.h"
#include "game/scene_101/cut1_set_pieces.h"
#include "game/scene_101/cut1_stages.h"
#include "game/scene_101/scene_101.h"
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

    // Set-piece part n of actor 3 along its holder's part list: its compact record.
    uint32_t piece(uint32_t n) {
        uint32_t p = mem().u32(mem().u32(s101::kActor3Pair) + 0x24);
        for (uint32_t i = 0; i < n && p != 0; ++i) p = mem().u32(p + 0x10);
        return p == 0 ? 0 : mem().u32(p + 0x30);
    }
};

TEST_F(Scene101Run, CutOnePlaysThroughTheDirectorToTheConductorsRest) {
    // Actor 2's part template gives a full state record (a model part).
    ASSERT_NO_FATAL_FAILURE(enter_scene([&] { mem().words(s101::kFullPart, {0x51, 10, (1u << 16) | 6, kLightParams}); }));
    EXPECT_EQ(mem().u16(gs(game::gs::scene_id)), 101u);
    ASSERT_GT(frames_until([&] { return slot_step(3, 0) >= 2 && slot_step(4, 0) >= 2; }, 10), 0);
    // Actor 3's ten parts as the stage's table gives them; the scene lights.
    uint32_t count = 0;
    for (uint32_t p = mem().u32(mem().u32(s101::kActor3Pair) + 0x24); p != 0; p = mem().u32(p + 0x10)) ++count;
    EXPECT_EQ(count, 10u);
    ASSERT_NE(piece(8), 0u);
    EXPECT_EQ(f32(piece(8) + 4), 5120.0f);
    EXPECT_EQ(mem().u32(piece(7) + 0x30), 0xC01D9110u);
    EXPECT_EQ(f32(piece(9) + 0xC), 43.0f);
    // Actor 2's one part with its full state record.
    const uint32_t stage2 = mem().u32(mem().u32(s101::kActor2Pair) + 0x24);
    ASSERT_NE(stage2, 0u);
    const uint32_t record2 = mem().u32(stage2 + 0x2C);
    ASSERT_NE(record2, 0u);
    EXPECT_EQ(mem().u32(record2 + 0x30), 0x8017AE98u);
    EXPECT_EQ(f32(record2 + 0x1C), 1.0f) << "F(0x801F5800)";
    EXPECT_EQ(mem().u32(sl::lights::kCount), 1u) << "one light on the lights script's steps 1 and 2";
    // The chain of five under the cast manager.
    uint32_t chain = 0;
    for (uint32_t o = mem().u32(sl::cast::kManagerObject); o != 0 && chain < 8; o = mem().u32(o + 0x08)) ++chain;
    EXPECT_EQ(chain, 6u) << "the manager and its five members";
    // The conductor waits for 5.5 s, then meets its partners: at every wait
    // test each gated script passes its gate in the conductor's frame, or one
    // frame apart where the object pass runs that script's actor after the
    // conductor's (the cast manager's actor 4) or it reached its gate late.
    bool restarted16 = false, restarted33 = false;
    const auto restart = [&] {
        if (!restarted16 && slot_step(0, 0) == 16) restarted16 = true, run(v::scene_clock_reset);
        if (!restarted33 && slot_step(0, 0) == 33) restarted33 = true, run(v::scene_clock_reset);
    };
    const auto by_test = gates_by_test();
    const int32_t tests[] = {4, 6, 10, 14, 17, 22, 27, 30, 35, 38, 43, 46, 51, 54, 57, 62, 65, 70, 72, 77, 80, 83, 86, 91, 96, 101,
                             111, 116, 119, 124, 127, 132};
    std::map<int32_t, int> conductor_passed;                       // wait test -> frame
    std::map<std::tuple<uint32_t, uint32_t, uint32_t>, int> gate_passed;  // gate -> frame
    int walking = 0, frames = 0;
    for (; frames < 60 * 600 && slot_step(7, 0) != 136; ++frames) {
        restart();
        // Member 1's walk carries it past its z limits (the synthetic model has no root motion).
        if (slot_step(4, 1) == 33 && ++walking == 40) mem().f32(root(1) + 0x0C, 25.0f);
        const int32_t conductor = slot_step(7, 0);
        std::map<std::pair<uint32_t, uint32_t>, int32_t> was;
        for (const auto& gs : by_test)
            for (const Gate& g : gs) was[{g.actor, g.slot}] = slot_step(static_cast<int>(g.actor), static_cast<int>(g.slot));
        frame();
        if (slot_step(7, 0) == conductor + 1) conductor_passed[conductor] = frames;
        for (const auto& gs : by_test)
            for (const Gate& g : gs)
                if (was[{g.actor, g.slot}] == static_cast<int32_t>(g.step) &&
                    slot_step(static_cast<int>(g.actor), static_cast<int>(g.slot)) == static_cast<int32_t>(g.step) + 1)
                    gate_passed[{g.actor, g.slot, g.step}] = frames;
    }
    ASSERT_EQ(slot_step(7, 0), 136) << "frames " << frames << "; camera " << slot_step(0, 0) << ", members " << slot_step(4, 1) << " "
                                    << slot_step(4, 2) << " " << slot_step(4, 3) << ", fades " << slot_step(6, 0);
    int together = 0;
    for (size_t i = 0; i < by_test.size(); ++i) {
        ASSERT_TRUE(conductor_passed.count(tests[i])) << tests[i];
        for (const Gate& g : by_test[i]) {
            const auto it = gate_passed.find({g.actor, g.slot, g.step});
            ASSERT_NE(it, gate_passed.end()) << "actor " << g.actor << " slot " << g.slot << " step " << g.step;
            const int d = it->second - conductor_passed[tests[i]];
            EXPECT_TRUE(d >= -1 && d <= 1) << "wait test " << tests[i] << ": actor " << g.actor << " slot " << g.slot << " " << d;
            together += d == 0;
        }
    }
    EXPECT_GT(together, 10) << "meetings passed in one frame";
    // Two lights from the lights script's step 3.
    EXPECT_EQ(mem().u32(sl::lights::kCount), 2u);
    EXPECT_EQ(slot_step(1, 0), 9) << "the lights rest";
    // The fades: in at 1.5 s, out at 5.5 s, in after the conductor's step 4 (the stand-in sees each start).
    ASSERT_GE(fade_->count(), 3u);
    ASSERT_EQ(message_->count(), 18u);
    EXPECT_EQ(message_->calls()[0].a[0], 0x801F1F40u);
    EXPECT_EQ(message_->calls()[17].a[0], 0x801F3340u) << "file 27's texts in order";
    EXPECT_EQ(slot_step(4, 4), 14) << "member 4 rests";
    // On the restarted clock the camera's sequence and the set pieces' motions run; from 26 s the set falls.
    ASSERT_GT(frames_until([&] { return slot_step(3, 1) == 12 && slot_step(0, 0) >= 41; }, 60 * 60), 0);
    EXPECT_EQ(slot_step(3, 3), 10) << "part 3 rests";
    EXPECT_GT(f32(piece(3) + 4), 7.5f) << "slid towards 8.0";
    EXPECT_LT(f32(piece(3) + 4), 8.0f) << "never snapped to its end";
    const int16_t h5 = static_cast<int16_t>(mem().u16(piece(5) + 0x12));
    EXPECT_GT(h5, 4000);
    EXPECT_LT(h5, 4096);
    const float fall1 = f32(piece(1) + 8), fall0 = f32(piece(0) + 8);
    EXPECT_LT(fall1, -20.0f) << "part 1 fell with the set";
    EXPECT_FLOAT_EQ(fall1, fall0) << "the same distance from the same height";
    ASSERT_NE(root(0), 0u);
    EXPECT_EQ(slot_step(4, 0), 20);
    // Member 0 fell by the set's distance from where it stood at 26 s.
    const float d_set = fall0 - f32(s101::kPart0FallBase), d_member = f32(root(0) + 8) - f32(s101::kMember0FallBase);
    EXPECT_LT(d_set, -20.0f);
    EXPECT_EQ(d_member, d_set);
    EXPECT_EQ(slot_step(7, 0), 136) << "the conductor rests";
    // The cover at 30 s of the restarted clock: the last of six fades, the script at rest.
    ASSERT_GT(frames_until([&] { return slot_step(6, 0) == 20; }, 60 * 40), 0);
    EXPECT_EQ(fade_->count(), 6u);
    EXPECT_GE(scene_us(), 30'000'000u);
}

}  // namespace scene_101_run_test
