// File 15's approach event with its kind-48 actor in area 22: the actor made
// by its creator through the field area's actor creation waits for the
// event's flag 115, talks through its five messages with views C1 and C2,
// changes its collision box, turns while blending and destroys itself with
// flag 115 set, on which the event releases the player. Animations end on
// every step; the blend's answers are scripted.
#include "tests/game/area_20/area_20_fixture.h"

namespace approach_actor_test {

using namespace gametest::area_modules;  // NOLINT
namespace fcv = game::field_control::vram;

class ApproachActor : public Area20Test {
protected:
    static constexpr uint32_t kEvent = 0x802583F0, kActor = 0x80258404, kChildTemplate = 0x80253474;
    ApproachActor() : Area20Test(22) {
        image_template(kEvent, 0x41505052, a20::func_8024A3C0_1130200);
        image_template(kActor, 0x4B343800, a20::func_8024A990_11307D0);
        image_template(kChildTemplate, 0x4348494C, a20::func_8024A984_11307C4);
        for (uint32_t a = 0x802592E0; a <= 0x80259320; a += 4) image_f32(a, static_cast<float>((a - 0x802592D0) / 4));
        image_f32(0x802592F8, 0.25f);
        for (uint32_t r = 0x80253488; r <= 0x802534D0; r += 12) image_u32(r, 0x00300000 | (r & 0xFFF));
    }
    void SetUp() override {
        Area20Test::SetUp();
        fake(fcv::camera_approach_step).returns({0});
        fake(vram::model_animate).returns({1});
        blend = &fake(vram::model_animate_blend).returns({1});
        vectors = &fake(vram::set_parts_vector);
        creators = record_creators();
    }
    uint32_t actor() {
        const uint32_t o = made_actor(kActor);
        EXPECT_EQ(state(o), a20::func_8024AA38_1130878);
        return o;
    }
    Fake *blend{}, *vectors{}, *creators{};
};

TEST_F(ApproachActor, TheActorTakesTheCueTalksTurnsAndHandsBackToTheEvent) {
    const uint32_t a = actor();
    ASSERT_GE(creators->count(), 1u);
    EXPECT_EQ(creators->calls().back().a[1], 48u);
    EXPECT_EQ(creators->calls().back().a[3], 4u);
    EXPECT_EQ(f32(root(a) + 4), -70.0f);
    EXPECT_EQ(f32(root(a) + 8), -200.0f);
    EXPECT_EQ(mem().u16(root(a) + 0x12), 0x1800u);
    for (int i = 0; i < 3; ++i) run(vram::main_frame);
    EXPECT_EQ(state(a), a20::func_8024AA38_1130878) << "waiting for the cue";
    hold_player();
    const uint32_t o = place(kEvent, 5, 0, 0, 0, 0x30);
    run(vram::main_frame);
    place_player(-380.0f, 0.0f, -540.0f, 0);
    field_held();
    blend->returns({0});
    uint32_t frames = 0;
    for (; frames < 400 && state(o) != a20::func_8024A984_11307C4; ++frames) {
        field_held();
        if (state(o) == a20::func_8024A588_11303C8) mem().u16(gs::at(gs::field_event_code), 4);
        if (state(a) == a20::func_8024AF34_1130D74 && blend->count() == 0) blend->returns({0, 0, 0, 0, 1});
        run(vram::main_frame);
        if (under(area, a) && state(a) == a20::func_8024B024_1130E64 && mem().u16(a + 0x3C) == 1) {
            EXPECT_EQ(mem().u16(root(a) + 0x12), 0x400u);
            EXPECT_EQ(blend->count(), 17u) << "the blend over on its 5th step, the heading 0x2400 on the 17th";
        }
    }
    EXPECT_EQ(state(o), a20::func_8024A984_11307C4) << "the event ended";
    EXPECT_FALSE(under(area, a)) << "the actor destroyed itself";
    std::vector<uint32_t> order;
    for (const auto& m : messages->calls()) order.push_back(m.a[0]);
    EXPECT_EQ(order, (std::vector<uint32_t>{0x802534DC, 0x80253524, 0x8025360C, 0x80253738, 0x80253800, 0x802538B8}));
    ASSERT_EQ(count(0x80259268), 1u);
    expect_row(last(0x80259268), CameraRow{0x80259268, 440, 0, 1, 0.0f, {-110.5f, 11.0f, 12.0f}, 0.0f, {13.0f, 14.0f, 15.0f}},
               a, "C1");
    ASSERT_EQ(count(0x802592A4), 1u);
    expect_row(last(0x802592A4), CameraRow{0x802592A4, 510, 0, 1, 0.0f, {16.0f, 17.0f, 18.0f}, 0.0f, {-75.0f, 19.0f, 20.0f}},
               a, "C2");
    std::vector<uint32_t> refs;
    for (const auto& c : vectors->calls()) refs.push_back(c.a[1]);
    EXPECT_EQ(refs, (std::vector<uint32_t>{0x003004A0, 0x003004AC, 0x003004B8, 0x003004C4, 0x003004D0, 0x00300494}));
    EXPECT_EQ(ids(sounds), (std::vector<uint32_t>{7, 7}));
}

// The turn's end: the blend over and the heading (signed) at 0x2400 in the same
// frame; the collision box and flag bits set before it; 61 frames to the destroy.
TEST_F(ApproachActor, TheTurnEndsOnlyWithTheBlendOverAtHeading0x2400AndTheDestroyComesOnTheFrameReading60) {
    struct Case {
        int busy;  // the blend's steps before its end (-1: it never ends)
        uint32_t frames;
    };
    const Case cases[] = {{0, 17}, {-1, 0}, {20, 21}};
    for (const Case& k : cases) {
        const uint32_t a = actor();
        mem().u32(a + 0x1C, a20::func_8024ADE0_1130C20);
        run(vram::main_frame);
        ASSERT_EQ(state(a), a20::func_8024AF34_1130D74);
        EXPECT_EQ(mem().u32(a + 0x2C) & 0x3E0u, 0x3E0u);
        EXPECT_EQ(mem().u32(a + 0x4C), 0x020F0200u);
        EXPECT_EQ(mem().u8(a + 0x50), 0u);
        EXPECT_EQ(mem().u32(a + 0x54), 1u);
        int steps = 0;
        blend->does([&steps, k](uint8_t*, vuderu_context* c) { c->r2 = k.busy >= 0 && steps++ >= k.busy ? 1 : 0; });
        const uint32_t turned = frames_in(a, a20::func_8024AF34_1130D74, 40);
        if (k.frames == 0) {
            EXPECT_EQ(turned, 40u) << "never without the blend's end";
            EXPECT_EQ(mem().u16(root(a) + 0x12), static_cast<uint16_t>(0x1800 + 40 * 182));
            run(vram::object_destroy, a);
            continue;
        }
        EXPECT_EQ(turned, k.frames);
        EXPECT_EQ(mem().u16(root(a) + 0x12), 0x400u);
        run(vram::event_flag_clear, 115);
        uint32_t frames = 0;
        for (; frames < 100 && under(area, a); ++frames) {
            EXPECT_FALSE(flag(115)) << frames;
            run(vram::main_frame);
        }
        EXPECT_EQ(frames, 61u) << "destroyed on the frame reading 60";
        EXPECT_TRUE(flag(115));
    }
}

}  // namespace approach_actor_test
