// File 15's two fading models and guided walk in area 22: idle with flag 122
// set; on flag 121 the two invisible models of kind 652, file 133 and the two
// children; the first view on the 4th frame only; the player taken on flag
// 122 with the field free, walked, posed and cued in step with flags 115 and
// 119 (the test plays the kind-48 partner), the three views, sound 370, the
// two fades (252 on the 84th frame, then 255; part 1 from the 71st frame)
// and the hide on flag 123.
#include "game/vram/shared.h"
#include "tests/game/area_20/area_20_fixture.h"

namespace guided_walk_test {

using namespace gametest::area_modules;  // NOLINT
namespace fcv = game::field_control::vram;

class GuidedWalk : public Area20Test {
protected:
    static constexpr uint32_t kDirector = 0x802584C0, kListed1 = 0x80371C00, kListed8 = 0x80371D00;
    GuidedWalk() : Area20Test(22) {
        image_template(kDirector, 0x44495245, a20::func_8024E3C0_1134200);
        image_template(0x80254A54, 0x43484931, a20::func_8024EF28_1134D68);
        image_template(0x80254A68, 0x43484932, a20::func_8024EF28_1134D68);
        for (uint32_t a = 0x8025A040; a <= 0x8025A088; a += 4) image_f32(a, static_cast<float>((a - 0x8025A000) / 4));
        image_f32(0x8025A08C, 33.0f);
    }
    void SetUp() override {
        Area20Test::SetUp();
        fake(vram::get_listed_object).does([](uint8_t*, vuderu_context* c) {
            c->r2 = c->r4 == 1 ? kListed1 : c->r4 == 8 ? kListed8 : 0;
        });
        files = &fake(vram::request_resource_file).returns({0, 1});
        event_words = &fake(fcv::field_event_word_set);
        fake(fcv::player_action_get).does([this](uint8_t*, vuderu_context* c) { c->r2 = busy ? 1 : 0; });
        mem().fill(kListed1, 0x100, 0);
    }
    uint8_t alpha(uint32_t o, uint32_t i) { return mem().u8(compact(o, i) + 0x4B); }
    bool busy = false;
    Fake *files{}, *event_words{};
};

TEST_F(GuidedWalk, WithFlag122SetTheDirectorRegistersAndIdles) {
    run(vram::event_flag_set, 122);
    resources->returns({0, 1});
    const uint32_t o = place(kDirector, 5, 0, 0, 0, 652);
    run(vram::main_frame);
    EXPECT_EQ(mem().u32(0x8025A2F0), 0u) << "not before the files";
    run(vram::main_frame);
    EXPECT_EQ(mem().u32(0x8025A2F0), o);
    EXPECT_EQ(state(o), a20::func_8024EF28_1134D68);
    EXPECT_EQ(mem().u32(o + 0x24), 0u);
}

TEST_F(GuidedWalk, TheModelsAppearThePlayerIsGuidedInStepWithThePartnerAndTheModelsFadeIn) {
    hold_player();
    place_player(60.0f, 0.0f, 300.0f, 0);
    mem().u16(gs::at(gs::field_mode), 2).u16(gs::at(gs::field_sub_mode), 1);
    const uint32_t o = place(kDirector, 5, 0, 0, 0, 652);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_8024E43C_113427C);
    for (uint32_t f : {115u, 119u, 123u}) run(vram::event_flag_set, f);
    run(vram::main_frame);
    EXPECT_EQ(mem().u32(o + 0x24), 0u) << "flag 121 awaited";
    run(vram::event_flag_set, 121);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_8024E60C_113444C);
    EXPECT_EQ(mem().u32(part(o, 0) + 0x24), 0x80000C00u);
    EXPECT_EQ(mem().u32(part(o, 1) + 0x24), 0x80000300u);
    for (uint32_t i = 0; i < 2; ++i) {
        EXPECT_EQ(animations->calls()[i].a[1], i);
        EXPECT_EQ(animations->calls()[i].a[2], 652u);
        EXPECT_EQ(animations->calls()[i].a[3], i);
        EXPECT_EQ(mem().u32(compact(o, i) + 0x24) & 0x100u, 0x100u);
        EXPECT_EQ(alpha(o, i), 0u);
    }
    EXPECT_EQ(mem().u32(compact(o, 0) + 0x30), 0xC0254B78u);
    EXPECT_EQ(mem().u32(compact(o, 1) + 0x30), 0xC0254BC8u);
    for (uint32_t f : {115u, 119u, 123u}) EXPECT_FALSE(flag(f)) << f;
    EXPECT_EQ(mem().u8(kListed1 + 0xA6), 255u);
    // File 133 on the second try, the two children.
    run(vram::main_frame);
    EXPECT_EQ(state(o), a20::func_8024E60C_113444C);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_8024E67C_11344BC);
    EXPECT_EQ(files->calls()[0].a[1], 133u);
    EXPECT_TRUE(under(o, mem().u32(0x8025A2F4)));
    EXPECT_TRUE(under(o, mem().u32(0x8025A2F8)));

    // The first view once, on the 4th frame; the field taken by another keeps it waiting.
    for (int i = 0; i < 3; ++i) run(vram::main_frame);
    EXPECT_TRUE(requests->calls.empty());
    run(vram::main_frame);
    ASSERT_EQ(requests->calls.size(), 1u);
    const auto& first = requests->calls[0];
    EXPECT_EQ(first.owner, o);
    EXPECT_EQ(first.mode, 1u);
    EXPECT_EQ(first.eye[0], 16.0f);
    EXPECT_EQ(first.eye[1], -126.5f);
    EXPECT_EQ(first.eye[2], 17.0f);
    EXPECT_EQ(first.look[2], 20.0f);
    EXPECT_EQ(first.fov, 21.0f) << "the module's view angle";
    mem().u16(gs::at(gs::field_mode), 1);  // another party's
    run(vram::event_flag_set, 122);
    for (int i = 0; i < 10; ++i) run(vram::main_frame);
    EXPECT_EQ(state(o), a20::func_8024E67C_11344BC);
    EXPECT_EQ(requests->calls.size(), 1u);
    mem().u16(gs::at(gs::field_mode), 0).u16(gs::at(gs::field_sub_mode), 0);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_8024E7EC_113462C);
    EXPECT_EQ(mem().u16(gs::at(gs::field_mode)), 1u);
    EXPECT_EQ(mem().u16(gs::at(gs::field_sub_mode)), 2u);

    // The first walk, the pose.
    run(vram::main_frame);
    EXPECT_TRUE(action_log.empty()) << "the player cannot take it";
    field_held();
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_8024E87C_11346BC);
    ASSERT_EQ(action_log.size(), 1u);
    EXPECT_EQ(action_log[0].code, 2u);
    EXPECT_EQ(action_log[0].f32(0), 150.0f);
    EXPECT_EQ(action_log[0].f32(4), 22.0f);
    EXPECT_EQ(action_log[0].u32(0x10), 0x0168003Eu);
    EXPECT_EQ(action_log[0].u16(0x1A), 150u);
    busy = true;
    run(vram::main_frame);
    EXPECT_EQ(state(o), a20::func_8024E87C_11346BC);
    busy = false;
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_8024E8EC_113472C);
    EXPECT_EQ(action_log.back().code, 5u);
    EXPECT_EQ(action_log.back().u32(4), 0x0348007Au);
    EXPECT_EQ(action_log.back().u16(0x0C), 20u);
    // Flag 115 on the 61st frame; flag 119 (the partner's) the second walk.
    for (int i = 0; i < 60; ++i) run(vram::main_frame);
    EXPECT_FALSE(flag(115));
    run(vram::main_frame);
    EXPECT_TRUE(flag(115));
    run(vram::event_flag_set, 119);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_8024E9A8_11347E8);
    EXPECT_FALSE(flag(119));
    EXPECT_EQ(action_log.back().code, 2u);
    EXPECT_EQ(action_log.back().f32(0), -45.0f);
    EXPECT_EQ(action_log.back().f32(4), 464.0f);
    EXPECT_EQ(action_log.back().u32(0x10), 0x0168003Fu);
    EXPECT_EQ(action_log.back().f32(0x14), 23.0f);
    // Past x -10.0: the second view; the player put and posed once free.
    place_player(-10.0f, 0.0f, 300.0f, 0);
    run(vram::main_frame);
    EXPECT_EQ(state(o), a20::func_8024E9A8_11347E8);
    place_player(-10.5f, 0.0f, 300.0f, 0);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_8024EACC_113490C);
    expect_row(requests->calls.back(), CameraRow{0, 0, 0, 1, 0.0f, {-73.5f, 24.0f, 25.0f}, 0.0f, {26.0f, 27.0f, 28.0f}},
               o, "the second view");
    busy = true;
    for (int i = 0; i < 3; ++i) run(vram::main_frame);
    EXPECT_EQ(f32(player_state() + 12), 454.0f);
    EXPECT_EQ(mem().u16(player_state() + 0x12), 0x1800u);
    place_player(-10.5f, 0.0f, 0.0f, 0);
    busy = false;
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_8024EB90_11349D0);
    EXPECT_EQ(f32(player_state() + 12), 0.0f) << "put on the first frame only";
    ASSERT_EQ(event_words->count(), 1u);
    EXPECT_EQ(event_words->calls()[0].a[0], kListed8);
    // The third view and flag 115 on the 31st frame; the partner's answers.
    run(vram::event_flag_clear, 115);
    EXPECT_EQ(frames_in(o, a20::func_8024EB90_11349D0), 31u);
    EXPECT_TRUE(flag(115));
    EXPECT_EQ(requests->calls.back().eye[0], 29.0f);
    EXPECT_EQ(requests->calls.back().look[2], 34.0f);
    EXPECT_EQ(requests->calls.back().fov, 33.0f);
    run(vram::event_flag_clear, 115);
    run(vram::main_frame);
    EXPECT_EQ(state(o), a20::func_8024ECAC_1134AEC);
    run(vram::event_flag_set, 119);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_8024ED2C_1134B6C);
    EXPECT_FALSE(flag(119));
    EXPECT_EQ(action_log.back().u32(4), 0x01900016u);
    EXPECT_EQ(action_log.back().u16(0), 0x1100u);
    EXPECT_EQ(frames_in(o, a20::func_8024ED2C_1134B6C), 21u);
    EXPECT_TRUE(flag(115));
    run(vram::event_flag_set, 119);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_8024EE04_1134C44);
    EXPECT_EQ(ids(sounds), (std::vector<uint32_t>{370}));
    EXPECT_EQ(action_log.back().u16(0), 0x1000u);
    // The fades: part 0 at 249 after 83 frames, 252 -> 255 on the 84th; part 1
    // from the 71st frame of its state, the counter counting on.
    EXPECT_EQ(frames_in(o, a20::func_8024EE04_1134C44, 83), 83u);
    EXPECT_EQ(alpha(o, 0), 249u);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_8024EE60_1134CA0);
    EXPECT_EQ(alpha(o, 0), 255u);
    EXPECT_EQ(frames_in(o, a20::func_8024EE60_1134CA0, 70), 70u);
    EXPECT_EQ(alpha(o, 1), 0u);
    run(vram::main_frame);
    EXPECT_EQ(alpha(o, 1), 3u);
    EXPECT_EQ(frames_in(o, a20::func_8024EE60_1134CA0), 83u);
    EXPECT_EQ(alpha(o, 1), 255u);
    EXPECT_EQ(mem().u16(o + 0x3C), 154u);
    for (int i = 0; i < 3; ++i) run(vram::main_frame);
    EXPECT_EQ(state(o), a20::func_8024EED0_1134D10);
    run(vram::event_flag_set, 123);
    run(vram::main_frame);
    EXPECT_EQ(state(o), a20::func_8024EF28_1134D68);
    EXPECT_EQ(alpha(o, 0), 0u);
    EXPECT_EQ(alpha(o, 1), 0u);
}

// Flag 119 before the counter reaches 60: the state is left without flag 115,
// with the walk requested once.
TEST_F(GuidedWalk, AnEarlyPartnerCueLeavesWithoutFlag115) {
    const uint32_t o = place(kDirector, 5, 0, 0, 0, 652);
    run(vram::main_frame);
    mem().u32(o + 0x1C, a20::func_8024E8EC_113472C).u16(o + 0x3C, 0);
    for (int i = 0; i < 30; ++i) run(vram::main_frame);
    run(vram::event_flag_set, 119);
    run(vram::main_frame);
    EXPECT_EQ(state(o), a20::func_8024E9A8_11347E8);
    EXPECT_FALSE(flag(115));
    EXPECT_EQ(codes(), (std::vector<uint32_t>{2}));
    for (int i = 0; i < 40; ++i) run(vram::main_frame);
    EXPECT_FALSE(flag(115)) << "the counter belongs to the next state";
}

// The first view's counter wraps: 65536 frames after the first request it
// is made again (from 0xFFFF: 0, 1, 2, then 3 on the fourth frame).
TEST_F(GuidedWalk, TheFirstViewComesAgainWhenTheCounterWraps) {
    const uint32_t o = place(kDirector, 5, 0, 0, 0, 652);
    run(vram::main_frame);
    mem().u32(o + 0x1C, a20::func_8024E67C_11344BC).u16(o + 0x3C, 0xFFFF);
    for (int i = 0; i < 4; ++i) run(vram::main_frame);
    EXPECT_TRUE(requests->calls.empty());
    run(vram::main_frame);
    EXPECT_EQ(requests->calls.size(), 1u);
    EXPECT_EQ(mem().u16(o + 0x3C), 4u);
}

}  // namespace guided_walk_test
