// File 15's walking kind-48 actor in area 22: made by its creator through the
// field area's actor creation, it walks, turns, gestures while carried, talks
// through five messages with views C1-C3, puts the player once, and ends with
// the timed move C4, sound 443, the light and flag 115. The test moves the
// actor's part 0 where the walk's animation would, and scripts the
// animation's end, the message's idle and the camera's answers frame by frame.
#include "tests/game/area_20/area_20_fixture.h"

namespace walk_talk_actor_test {

using namespace gametest::area_modules;  // NOLINT
namespace fcv = game::field_control::vram;

class WalkTalkActor : public Area20Test {
protected:
    static constexpr uint32_t kActor = 0x80258418;
    WalkTalkActor() : Area20Test(22) {
        image_template(kActor, 0x57414C4B, a20::func_8024981C_112F65C);
        for (uint32_t a = 0x80259180; a <= 0x802591E8; a += 4) image_f32(a, static_cast<float>((a - 0x80259170) / 4));
        image_f64(0x80259178, -300.0);
        for (uint32_t r = 0x80253064; r <= 0x802530B8; r += 12) image_u32(r, 0x00480000 | (r & 0xFFF));
    }
    void SetUp() override {
        Area20Test::SetUp();
        fake(vram::model_animate).does([this](uint8_t*, vuderu_context* c) {
            ++animated;
            c->r2 = ends ? 1 : 0;
        });
        carries = &fake(fcv::object_apply_anim_motion);
        vectors = &fake(vram::set_parts_vector);
        lights = &fake(vram::spawn_param_object).does([this](uint8_t* r, vuderu_context* c) {
            const uint32_t sp = static_cast<uint32_t>(c->r29);
            light.clear();
            for (uint32_t i = 0; i < 14; ++i) light.push_back(game::load_u32(r, sp + 0x10 + 4 * i));
            light_at = {c->f12.fl, c->f14.fl, std::bit_cast<float>(static_cast<uint32_t>(c->r6))};
            c->r2 = 1;
        });
        creators = record_creators();
    }
    uint32_t actor() {
        const uint32_t o = made_actor(kActor);
        EXPECT_EQ(state(o), a20::func_8024990C_112F74C);
        return o;
    }
    void put(uint32_t at, float v) { mem().u32(at, std::bit_cast<uint32_t>(v)); }
    // The camera's answer to the next request.
    void answer(uint32_t a) { requests->answers.assign(requests->calls.size() + 1, a); }
    std::vector<uint32_t> refs() const {
        std::vector<uint32_t> out;
        for (const auto& c : vectors->calls()) out.push_back(c.a[1]);
        return out;
    }
    bool ends = false;
    uint32_t animated = 0;
    Fake *carries{}, *vectors{}, *lights{}, *creators{};
    std::vector<uint32_t> light;
    std::array<float, 3> light_at{};
};

TEST_F(WalkTalkActor, TheActorWalksTurnsTalksAndEndsWithTheTimedMoveTheLightAndFlag115) {
    const uint32_t a = actor();
    ASSERT_GE(creators->count(), 1u);
    EXPECT_EQ(creators->calls().back().a[1], 48u);
    EXPECT_EQ(creators->calls().back().a[3], 4u);
    EXPECT_EQ(f32(root(a) + 4), 0.0f);
    EXPECT_EQ(f32(root(a) + 8), -200.0f);
    EXPECT_EQ(f32(root(a) + 12), -100.0f);
    EXPECT_EQ(mem().u16(root(a) + 0x12), 0x800u);
    EXPECT_EQ(refs(), (std::vector<uint32_t>{0x00480064}));

    // Along x: on at 80.0 exactly.
    put(root(a) + 4, 79.99f);
    EXPECT_EQ(frames_in(a, a20::func_8024990C_112F74C, 5), 5u);
    put(root(a) + 4, 80.0f);
    EXPECT_EQ(frames_in(a, a20::func_8024990C_112F74C, 5), 1u);
    // The turn: 0x800 + 23 * 91 passes 4061, clamped on that frame.
    EXPECT_EQ(frames_in(a, a20::func_80249970_112F7B0, 40), 23u);
    EXPECT_EQ(mem().u16(root(a) + 0x12), 4061u);
    // On to z -300.0 (the limit itself included), then R1.
    put(root(a) + 12, -299.9f);
    EXPECT_EQ(frames_in(a, a20::func_802499E8_112F828, 5), 5u);
    put(root(a) + 12, -300.0f);
    EXPECT_EQ(frames_in(a, a20::func_802499E8_112F828, 5), 1u);
    EXPECT_EQ(refs().back(), 0x00480070u);
    // The gesture: carried on the frames it does not end; no carry before.
    EXPECT_EQ(carries->count(), 0u);
    EXPECT_EQ(frames_in(a, a20::func_80249A84_112F8C4, 4), 4u);
    EXPECT_EQ(carries->count(), 4u);
    EXPECT_EQ(carries->calls().back().a[0], a);
    EXPECT_EQ(carries->calls().back().a[1], std::bit_cast<uint32_t>(5.0f));
    field_held();
    ends = true;
    EXPECT_EQ(frames_in(a, a20::func_80249A84_112F8C4, 4), 1u);
    EXPECT_EQ(carries->count(), 4u) << "no carry on the frame it ends";
    ASSERT_EQ(action_log.size(), 1u);
    EXPECT_EQ(action_log[0].code, 3u);
    EXPECT_EQ(action_log[0].u16(0x00), 0x1000u);
    EXPECT_EQ(action_log[0].u32(0x04), 0x01680041u);
    EXPECT_EQ(action_log[0].f32(0x08), 1.0f);
    EXPECT_EQ(action_log[0].u16(0x0C), 15u);
    EXPECT_EQ(ids(messages), (std::vector<uint32_t>{0x802530C4}));
    EXPECT_EQ(refs().back(), 0x0048007Cu);
    EXPECT_EQ(mem().u16(a + 0x9C), 0u);

    // Heading 0 on the first frame; carried while a message is open although
    // the animation has ended.
    idle->returns({0});
    EXPECT_EQ(frames_in(a, a20::func_80249B54_112F994, 3), 3u);
    EXPECT_EQ(mem().u16(root(a) + 0x12), 0u);
    EXPECT_EQ(mem().u16(a + 0x9C), 3u);
    EXPECT_EQ(carries->count(), 7u);
    mem().u16(root(a) + 0x12, 0x123);
    idle->returns({1});
    EXPECT_EQ(frames_in(a, a20::func_80249B54_112F994, 3), 1u);
    EXPECT_EQ(mem().u16(root(a) + 0x12), 0x123u) << "the heading only on the first frame";
    EXPECT_EQ(carries->count(), 7u);
    ASSERT_EQ(count(0x80258FEC), 1u);
    expect_row(last(0x80258FEC), CameraRow{0x80258FEC, 857, 0, 1, 0.0f, {4.0f, 5.0f, 6.0f}, 0.0f, {7.0f, 8.0f, 9.0f}},
               a, "C1");
    EXPECT_EQ(fx(0x801BBDD8), 4.0f) << "C1 staged";
    // The lines: M2 with R4 and the player put, M3 with C2, M4, then C3.
    hold_player();
    const uint32_t p = player_state();
    EXPECT_EQ(frames_in(a, a20::func_80249CF8_112FB38, 3), 1u);
    EXPECT_EQ(fx(p + 4), 100.0f);
    EXPECT_EQ(fx(p + 8), -200.0f);
    EXPECT_EQ(fx(p + 12), -180.0f);
    put(p + 4, 1.0f);
    EXPECT_EQ(frames_in(a, a20::func_80249DD0_112FC10, 3), 1u);
    EXPECT_EQ(frames_in(a, a20::func_80249F30_112FD70, 3), 1u);
    EXPECT_EQ(frames_in(a, a20::func_80249FC4_112FE04, 3), 1u);
    EXPECT_EQ(fx(p + 4), 1.0f) << "the player put once";
    ASSERT_EQ(count(0x8025902C), 1u);
    expect_row(last(0x8025902C),
               CameraRow{0x8025902C, 903, 0, 1, 0.0f, {10.0f, 11.0f, 12.0f}, 0.0f, {13.0f, 14.0f, 15.0f}}, a, "C2");
    ASSERT_EQ(count(0x8025906C), 1u);
    const auto& c3 = last(0x8025906C);
    EXPECT_EQ(c3.number, 944u);
    EXPECT_EQ(c3.eye[0], 16.0f);
    EXPECT_EQ(c3.look[0], 19.0f);
    EXPECT_EQ(c3.look[1], -184.0f);
    EXPECT_EQ(c3.look[2], 20.0f);
    EXPECT_EQ(c3.fov, 21.0f) << "C3's view angle from module data";
    EXPECT_EQ(ids(messages), (std::vector<uint32_t>{0x802530C4, 0x80253164, 0x802532B4, 0x80253300, 0x80253410}));
    EXPECT_EQ(refs(), (std::vector<uint32_t>{0x00480064, 0x00480070, 0x0048007C, 0x00480088, 0x00480094, 0x00480088,
                                             0x004800A0, 0x004800AC}));
    EXPECT_EQ(mem().u16(a + 0x9C), 0u);

    // x 112.5 on the first frame; at the end the staging floats, no request.
    ends = false;
    const size_t before = requests->calls.size();
    EXPECT_EQ(frames_in(a, a20::func_8024A120_112FF60, 2), 2u);
    EXPECT_EQ(f32(root(a) + 4), 112.5f);
    put(root(a) + 4, 3.0f);
    ends = true;
    EXPECT_EQ(frames_in(a, a20::func_8024A120_112FF60, 2), 1u);
    EXPECT_EQ(f32(root(a) + 4), 3.0f);
    EXPECT_EQ(requests->calls.size(), before);
    for (uint32_t i = 0; i < 6; ++i) EXPECT_EQ(fx(0x801BBDD8 + 4 * i), static_cast<float>(22 + i)) << i;
    EXPECT_EQ(refs().back(), 0x004800B8u);

    // Ten frames of nothing, then C4 each frame until it answers 0 on a frame
    // the animation ends.
    run(vram::event_flag_clear, 115);
    const uint32_t counted = animated;
    for (int i = 0; i < 10; ++i) run(vram::main_frame);
    EXPECT_EQ(animated, counted) << "not even animated";
    EXPECT_EQ(requests->calls.size(), before);
    struct Frame {
        uint32_t camera;
        bool ends;
    };
    const Frame script[] = {{1, true}, {2, true}, {0, false}, {1, false}, {0, true}};
    for (const Frame& f : script) {
        EXPECT_EQ(state(a), a20::func_8024A224_1130064);
        EXPECT_FALSE(flag(115));
        answer(f.camera);
        ends = f.ends;
        run(vram::main_frame);
    }
    EXPECT_EQ(state(a), a20::func_8024A3B4_11301F4);
    EXPECT_TRUE(flag(115));
    ASSERT_EQ(count(0x802590AC), 5u);
    expect_row(last(0x802590AC),
               CameraRow{0x802590AC, 992, 0, 2, 28.0f, {22.0f, 23.0f, 24.0f}, 29.0f, {25.0f, 26.0f, 27.0f}}, a, "C4");
    EXPECT_EQ(ids(sounds), (std::vector<uint32_t>{443}));
    ASSERT_EQ(lights->count(), 1u);
    EXPECT_EQ(light_at, (std::array<float, 3>{120.0f, -190.0f, -440.0f}));
    const uint32_t z = std::bit_cast<uint32_t>(0.0f);
    EXPECT_EQ(light, (std::vector<uint32_t>{z, z, z, 255, 255, 255, 0, 128, 128, 128, 0xFFFFFFFCu,
                                            std::bit_cast<uint32_t>(30.0f), 0, 0}));
    // Idle for good.
    for (int i = 0; i < 5; ++i) run(vram::main_frame);
    EXPECT_EQ(state(a), a20::func_8024A3B4_11301F4);
    EXPECT_EQ(ids(sounds).size(), 1u);
    EXPECT_EQ(count(0x802590AC), 5u);
}

// The turn's clamp from headings either side of 4061, a plain s16 sum.
TEST_F(WalkTalkActor, TheTurnAddsBeforeTestingAndClampsToExactly4061) {
    struct Case {
        uint16_t from;
        uint32_t frames;
    };
    const Case cases[] = {{4060, 1}, {3970, 1}, {3969, 2}, {0xF000, 90}, {0x7FD0, 406}};
    for (const Case& k : cases) {
        const uint32_t a = actor();
        mem().u32(a + 0x1C, a20::func_80249970_112F7B0);
        mem().u16(root(a) + 0x12, k.from);
        // From -4096 it turns up through 0; from 0x7FD0 the sum passes 0x7FFF,
        // turns negative and comes round again.
        EXPECT_EQ(frames_in(a, a20::func_80249970_112F7B0, 500), k.frames) << k.from;
        EXPECT_EQ(mem().u16(root(a) + 0x12), 4061u) << k.from;
        run(vram::object_destroy, a);
    }
}

}  // namespace walk_talk_actor_test
