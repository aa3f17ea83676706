// Scene 104's first cut's closing scripts through file 30's rows on the kit's
// fakes: the fade script's fade-in on the first frame without a running fade,
// its clock waits (0 passing at once, 2.0 s holding below), the fade-out
// after 6.0 s (a running fade: no clock test, no fade) and the skip halfword
// left as that fade sets it; the dialogue's step 22 waiting for the camera's
// step 14 without a wait list; the kind-1161 model built at the origin on
// actor 2's holder.
#include <bit>
#include <vector>

#include "game/code_files.h"
#include "game/scene_104/cut1_closing.h"
#include "game/scene_104/cut1_stage.h"
#include "game/scene_104/scene_104.h"
#include "tests/game/scene_steps/scene_fixture.h"

namespace scene_104_cut1_steps_test {

namespace sv = ::game::step_services;
namespace s104 = ::game::scene_104;

class Scene104Cut1 : public scenetest::SceneTest {
protected:
    Scene104Cut1() {
        for (const auto part : game::code_file_rows(s104::kFile)) map(part);
    }
    int32_t fades(int32_t i) { return run_step(game::steps::script_vrams<&s104::cut1_fades_script>[i]); }
};

TEST_F(Scene104Cut1, TheFadeScriptFadesInAtOnceAndOutAfterSixSeconds) {
    // Step 0: a running fade: neither the clock nor a fade.
    mem().u8(sv::kFadeRunningByte, 1).u16(0x80089354, 2);
    clear_calls();
    EXPECT_EQ(fades(0), 0);
    EXPECT_TRUE(called().empty());
    mem().u8(sv::kFadeRunningByte, 0);
    EXPECT_EQ(fades(0), 1);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_clock_passed, sv::support_fade_begin}));
    EXPECT_EQ(calls_to(sv::support_fade_begin)[0].stack[0], 30u);
    EXPECT_EQ(calls_to(sv::support_fade_begin)[0].stack[2], 2u) << "in from black";
    EXPECT_EQ(mem().u16(0x80089354), 0u);
    // Step 1 clears the halfword once the fade is over.
    mem().u8(sv::kFadeRunningByte, 1).u16(0x80089354, 2);
    EXPECT_EQ(fades(1), 1);
    EXPECT_EQ(mem().u16(0x80089354), 2u);
    mem().u8(sv::kFadeRunningByte, 0);
    EXPECT_EQ(fades(1), 2);
    EXPECT_EQ(mem().u16(0x80089354), 0u);
    EXPECT_EQ(fades(2), 3);
    EXPECT_EQ(fades(4), 5);
    // Step 5's 0 passes on its first call; step 8 holds below 2.0 s.
    set_clock_us(0);
    EXPECT_EQ(fades(5), 6);
    EXPECT_EQ(fades(7), 8);
    set_clock_us(1'999'999);
    EXPECT_EQ(fades(8), 8);
    set_clock_us(2'000'000);
    EXPECT_EQ(fades(8), 9);
    EXPECT_EQ(fades(9), 10);
    EXPECT_EQ(fades(18), 19);
    // Step 19: 6.0 s and no running fade.
    set_clock_us(5'999'999);
    clear_calls();
    EXPECT_EQ(fades(19), 19);
    EXPECT_TRUE(calls_to(sv::support_fade_begin).empty());
    set_clock_us(6'000'000);
    mem().u8(sv::kFadeRunningByte, 1);
    clear_calls();
    EXPECT_EQ(fades(19), 19);
    EXPECT_TRUE(called().empty()) << "no clock test while a fade runs";
    mem().u8(sv::kFadeRunningByte, 0);
    EXPECT_EQ(fades(19), 20);
    ASSERT_EQ(calls_to(sv::support_fade_begin).size(), 1u);
    EXPECT_EQ(calls_to(sv::support_fade_begin)[0].stack[2], 1u) << "out to black";
    // Steps 20-21: the halfword stays as the fade leaves it.
    mem().u8(sv::kFadeRunningByte, 1).u16(0x80089354, 2);
    EXPECT_EQ(fades(20), 20);
    mem().u8(sv::kFadeRunningByte, 0);
    EXPECT_EQ(fades(20), 21);
    EXPECT_EQ(fades(21), 21);
    EXPECT_EQ(mem().u16(0x80089354), 2u);
}

TEST_F(Scene104Cut1, TheDialoguesStep22WaitsForTheCamerasStep14WithoutAList) {
    const uint32_t v22 = game::steps::script_vrams<&s104::cut1_dialogue_script>[22];
    struct Row {
        int32_t camera, returns;
    };
    for (const Row r : {Row{13, 22}, Row{14, 23}, Row{20, 23}, Row{-1, 22}}) {
        set_slot_step(0, 0, r.camera);
        clear_calls();
        EXPECT_EQ(run_step(v22), r.returns) << r.camera;
        EXPECT_TRUE(calls_to(sv::step_wait_done).empty());
    }
}

TEST_F(Scene104Cut1, TheKind1161ModelIsLoadedThenBuiltAtTheOrigin) {
    const auto& v = game::steps::script_vrams<&s104::cut1_model_script>;
    EXPECT_EQ(run_step(v[0]), 1);
    ASSERT_EQ(calls_to(sv::load_kind_files).size(), 1u);
    EXPECT_EQ(calls_to(sv::load_kind_files)[0].a[0], 1161u);
    EXPECT_EQ(calls_to(sv::load_kind_files)[0].a[1], 0x8038DD68u);
    constexpr uint32_t kHolder = 0x80520000, kTable = 0x80521000, kPart = 0x80522000, kRecord = 0x80523000;
    mem().u32(0x8038D850, kHolder).u32(0x8038D854, kTable).u32(kTable, kPart).u32(kPart + 0x2C, kRecord);
    mem().u32(kRecord + 0x04, 0x12345678).u16(kRecord + 0x12, 77);
    answer(sv::object_gather_parts, 1);
    clear_calls();
    EXPECT_EQ(run_step(v[1]), 2);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::part_create, sv::object_gather_parts, sv::set_part_animation}));
    EXPECT_EQ(calls_to(sv::part_create)[0].a[1], 0x8038D830u);
    EXPECT_EQ(calls_to(sv::set_part_animation)[0].a[0], kHolder);
    EXPECT_EQ(calls_to(sv::set_part_animation)[0].a[1], 0u) << "part 0";
    EXPECT_EQ(calls_to(sv::set_part_animation)[0].a[2], 1161u);
    for (uint32_t off : {0x04u, 0x08u, 0x0Cu}) EXPECT_EQ(mem().u32(kRecord + off), 0u) << off;
    for (uint32_t off : {0x18u, 0x1Cu, 0x20u}) EXPECT_EQ(std::bit_cast<float>(mem().u32(kRecord + off)), 1.0f) << off;
    EXPECT_EQ(mem().u16(kRecord + 0x12), 0u);
    EXPECT_EQ(mem().u32(kRecord + 0x30), 0x8017AE98u);
    EXPECT_EQ(run_step(v[2]), 3);
    EXPECT_EQ(run_step(v[13]), 13);
}

}  // namespace scene_104_cut1_steps_test
