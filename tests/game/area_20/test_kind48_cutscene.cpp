// File 15's kind-48 cutscene in area 22: made by its creator through the
// field area's actor creation, it plays its thirty states with the test as
// the director (flag 115 its cue, flag 119 its answers), the animation's end,
// the blends, the message's idle and the camera's answers scripted; the
// counted states by their frames (C2 once on 20, 121 frames to the place,
// M6 on 30 and no leaving before 31, C7 once on 50, sparks from 30, the
// white fade on 130 while C9 is not there, the destroy on the frame reading 5).
#include "game/vram/scene_module.h"
#include "game/vram/shared.h"
#include "tests/game/area_20/area_20_fixture.h"

namespace kind48_cutscene_test {

using namespace gametest::area_modules;  // NOLINT
namespace fcv = game::field_control::vram;

class Kind48Cutscene : public Area20Test {
protected:
    static constexpr uint32_t kActor = 0x802584E0, kSourceTemplate = 0x802584F4, kListed8 = 0x80371D00;
    static constexpr uint32_t R(uint32_t k) { return 0x80254AB8 + 12 * k; }
    Kind48Cutscene() : Area20Test(22) {
        image_template(kActor, 0x43555453, a20::func_8024EF34_1134D74);
        image_template(kSourceTemplate, 0x53504B53, a20::func_8024EF28_1134D68);
        for (uint32_t a = 0x8025A090; a <= 0x8025A15C; a += 4) image_f32(a, static_cast<float>((a - 0x8025A000) / 4));
        image_f64(0x8025A0B0, 440.0);  // the walk's end in z
        image_f32(0x8025A1FC, 0.6f);   // the sparks' rise
        for (uint32_t k = 0; k < 12; ++k) image_u32(R(k), 0x00480000 | k);
    }
    void SetUp() override {
        Area20Test::SetUp();
        creators = record_creators();
        fake(vram::model_animate).does([this](uint8_t*, vuderu_context* c) {
            ++animated;
            c->r2 = ends ? 1 : 0;
        });
        fake(vram::model_animate_blend).does([this](uint8_t*, vuderu_context* c) { c->r2 = blended ? 1 : 0; });
        vectors = &fake(vram::set_parts_vector).does([this](uint8_t*, vuderu_context* c) {
            order.push_back(c->r5 & 0xFF);
        });
        messages->does([this](uint8_t*, vuderu_context* c) { order.push_back(static_cast<uint32_t>(c->r4)); });
        if_idle = &fake(vram::message_start_if_idle);
        approach = &fake(fcv::camera_approach_step).returns({1});
        fake(vram::get_listed_object).returns({kListed8});
        event_words = &fake(fcv::field_event_word_set);
        fake(vram::random_number).returns({3});
        sparks = &fake(game::scene_module::vram::spawn_moving_object_class4);
        fades = &fake(vram::screen_fade_begin).does([this](uint8_t* r, vuderu_context* c) {
            fade_half.push_back(game::load_u16(r, 0x80089354));
            fade_counter = game::load_u16(r, static_cast<uint32_t>(c->r4) + 0x90);
        });
    }
    // The director's first child, the sparks' source, at (10.0, -120.0, 20.0).
    uint32_t source() {
        const uint32_t s = place(kSourceTemplate, 8, 0, 0, 0, 1);
        mem().words(0x80371000, {0x53524345, 0x100, (1u << 16) | 1u, 0x80370F00});
        run(vram::part_create, s, 0x80371000);
        mem().f32(root(s) + 4, 10.0f).f32(root(s) + 8, -120.0f).f32(root(s) + 12, 20.0f);
        mem().u32(0x8025A2F4, s);
        return s;
    }
    std::vector<uint32_t> refs() const {
        std::vector<uint32_t> out;
        for (const auto& c : vectors->calls()) out.push_back(c.a[1] & 0xFF);
        return out;
    }
    // The frames spent in the state, and what it set in them.
    uint32_t in(uint32_t o, uint32_t routine, uint32_t limit = 400) { return frames_in(o, routine, limit); }
    bool ends = true, blended = true;
    uint32_t animated = 0;
    std::vector<uint16_t> fade_half;
    std::vector<uint32_t> order;  // references (their index) and messages, in turn
    uint16_t fade_counter = 0;
    Fake *creators{}, *vectors{}, *if_idle{}, *approach{}, *event_words{}, *sparks{}, *fades{};
};

TEST_F(Kind48Cutscene, TheCutsceneRunsItsThirtyStatesWithTheDirectorsCuesAndEndsWithFlag123) {
    hold_player();
    source();
    const uint32_t a = made_actor(kActor);
    ASSERT_GE(creators->count(), 1u);
    EXPECT_EQ(creators->calls().back().a[1], 48u);
    ASSERT_EQ(state(a), a20::func_8024F024_1134E64);
    const uint32_t p0 = root(a);
    EXPECT_EQ(f32(p0 + 4), 27.0f);
    EXPECT_EQ(f32(p0 + 12), 406.0f);
    EXPECT_EQ(mem().u16(p0 + 0x12), 0x800u);
    EXPECT_EQ(refs(), (std::vector<uint32_t>{0}));

    // The first cue; then the lines to the walk.
    EXPECT_EQ(in(a, a20::func_8024F024_1134E64, 5), 5u);
    run(vram::event_flag_set, 115);
    run(vram::main_frame);
    ASSERT_EQ(state(a), a20::func_8024F188_1134FC8);
    EXPECT_FALSE(flag(115));
    ASSERT_EQ(count(0x80259BFC), 1u);
    expect_row(last(0x80259BFC), CameraRow{0x80259BFC, 0x3B0, 0, 1, 0.0f, {36.0f, 37.0f, 38.0f}, 0.0f, {27.5f, 39.0f, 40.0f}},
               a, "C1");
    EXPECT_EQ(ids(messages), (std::vector<uint32_t>{0x80254CE0}));
    idle->returns({0});
    run(vram::main_frame);
    EXPECT_EQ(state(a), a20::func_8024F188_1134FC8) << "a message open";
    idle->returns({1});
    run(vram::main_frame);
    ASSERT_EQ(state(a), a20::func_8024F24C_113508C);
    EXPECT_EQ(ids(if_idle), (std::vector<uint32_t>{0x80254D64}));
    EXPECT_EQ(f32(player_state() + 4), 150.0f);
    EXPECT_EQ(f32(player_state() + 12), 41.0f);
    run(vram::main_frame);
    ends = false;
    EXPECT_EQ(in(a, a20::func_8024F2D4_1135114, 3), 3u);
    ends = true;
    run(vram::main_frame);
    EXPECT_EQ(mem().u16(p0 + 0x12), static_cast<uint16_t>(0x800 - 4 * 58)) << "58 a frame, before the animation";
    ASSERT_EQ(state(a), a20::func_8024F334_1135174);
    run(vram::main_frame);
    // The walk: the camera eased behind part 0 until z reaches 440.0.
    ASSERT_EQ(state(a), a20::func_8024F3D8_1135218);
    mem().f32(p0 + 12, 430.0f);
    run(vram::main_frame);
    EXPECT_EQ(state(a), a20::func_8024F3D8_1135218);
    EXPECT_EQ(std::bit_cast<float>(approach->calls().back().a[3]), 426.5f) << "3.5 behind in z";
    EXPECT_EQ(std::bit_cast<float>(approach->calls().back().stack[2]), 430.0f);
    EXPECT_EQ(std::bit_cast<float>(approach->calls().back().stack[3]), 42.0f);
    mem().f32(p0 + 12, 440.0f);
    run(vram::main_frame);
    ASSERT_EQ(state(a), a20::func_8024F4D4_1135314);
    EXPECT_EQ(f32(p0 + 12), 454.0f);
    for (int i = 0; i < 3; ++i) run(vram::main_frame);  // R4 blend, turn back, event word
    ASSERT_EQ(state(a), a20::func_8024F6C4_1135504);
    EXPECT_EQ(event_words->calls().at(0).a[0], kListed8);
    EXPECT_EQ(ids(messages), (std::vector<uint32_t>{0x80254CE0, 0x80254E1C, 0x80254F6C}));
    EXPECT_EQ(refs(), (std::vector<uint32_t>{0, 1, 2, 3, 5, 4, 2, 4}));
    // Twenty frames of nothing, C2 once on 20, the turn and the animation from it.
    const uint32_t before = animated;
    const uint16_t yaw = mem().u16(p0 + 0x12);
    ends = false;
    EXPECT_EQ(in(a, a20::func_8024F6C4_1135504, 24), 24u);
    ends = true;
    EXPECT_EQ(in(a, a20::func_8024F6C4_1135504), 1u);
    EXPECT_EQ(animated - before, 5u) << "from the frame reading 20";
    EXPECT_EQ(mem().u16(p0 + 0x12), static_cast<uint16_t>(yaw + 5 * 116));
    EXPECT_EQ(count(0x80259C3C), 1u) << "C2 on 20 only";
    run(vram::main_frame);
    ASSERT_EQ(state(a), a20::func_8024F8C0_1135700);
    // Flag 119 on the first frame, the place on the frame reading 120.
    run(vram::main_frame);
    EXPECT_TRUE(flag(119));
    run(vram::event_flag_clear, 119);
    EXPECT_EQ(in(a, a20::func_8024F8C0_1135700), 120u);
    EXPECT_FALSE(flag(119)) << "the first frame only";
    EXPECT_EQ(f32(p0 + 4), 52.0f);
    EXPECT_EQ(f32(p0 + 12), 53.0f);
    EXPECT_EQ(mem().u16(p0 + 0x12), 0x800u);
    run(vram::main_frame);
    // The second and third cues, no animation while waiting.
    ASSERT_EQ(state(a), a20::func_8024F9F0_1135830);
    const uint32_t waiting = animated;
    for (int i = 0; i < 3; ++i) run(vram::main_frame);
    EXPECT_EQ(animated, waiting);
    run(vram::event_flag_set, 115);
    run(vram::main_frame);
    EXPECT_EQ(std::vector<uint32_t>(order.end() - 2, order.end()), (std::vector<uint32_t>{0x80254FE0, 2}))
        << "M4, then R2";
    run(vram::main_frame);
    EXPECT_TRUE(flag(119));
    ASSERT_EQ(state(a), a20::func_8024FAD8_1135918);
    run(vram::event_flag_set, 115);
    run(vram::main_frame);
    run(vram::main_frame);
    ASSERT_EQ(state(a), a20::func_8024FCC0_1135B00);
    EXPECT_EQ(count(0x80259C7C), 1u);
    // The timed look: M6 on 30, leaving on 31 though C4 and the animation are there.
    const size_t looks = count(0x80259CBC);
    EXPECT_EQ(in(a, a20::func_8024FCC0_1135B00), 32u);
    EXPECT_EQ(count(0x80259CBC) - looks, 32u);
    const auto& c4 = last(0x80259CBC);
    EXPECT_EQ(c4.mode, 2u);
    EXPECT_EQ(c4.eye_speed, 59.0f);
    EXPECT_EQ(c4.eye[1], 60.0f);
    EXPECT_EQ(c4.look[1], -114.5f);
    EXPECT_EQ(c4.eye[0], 54.0f) << "the staged x as C3 left it";
    for (int i = 0; i < 6; ++i) run(vram::main_frame);
    ASSERT_EQ(state(a), a20::func_802501F4_1136034);
    run(vram::main_frame);
    ASSERT_EQ(state(a), a20::func_80250334_1136174);
    EXPECT_EQ(ids(messages), (std::vector<uint32_t>{0x80254CE0, 0x80254E1C, 0x80254F6C, 0x80254FE0, 0x80255030,
                                                    0x80255078, 0x8025513C, 0x8025522C}));
    EXPECT_EQ(ids(if_idle), (std::vector<uint32_t>{0x80254D64, 0x80255324}));
    EXPECT_EQ(refs(), (std::vector<uint32_t>{0, 1, 2, 3, 5, 4, 2, 4, 6, 2, 2, 7, 8, 2, 1, 7, 9}));
    for (uint32_t site : {0x80259CFCu, 0x80259D3Cu}) EXPECT_EQ(count(site), 1u) << std::hex << site;
    // The sparks: flag 119 on 20, sparks from 30, C7 once on 50, leaving on 100.
    run(vram::event_flag_clear, 119);
    EXPECT_EQ(in(a, a20::func_80250334_1136174), 101u);
    EXPECT_TRUE(flag(119));
    EXPECT_EQ(count(0x80259D7C), 1u);
    ASSERT_EQ(sparks->count(), 71u);
    const auto& spark = sparks->calls()[0];
    // The oracle's offsets (tests/game/oracle/area_cutscene_spark_oracle.c): 3 - 70 tenths in double.
    EXPECT_EQ(std::bit_cast<uint32_t>(spark.f12), 0x40533333u) << "single precision gives 0x40533334";
    EXPECT_EQ(spark.f14, -120.0f);
    EXPECT_EQ(spark.a[2], 0x4154CCCDu);
    EXPECT_EQ(std::bit_cast<float>(spark.stack[0]), 0.6f);
    EXPECT_EQ(spark.stack[2], 3u);
    EXPECT_EQ(count(0x80259DBC), 1u);
    EXPECT_EQ(refs().back(), 11u);
    // The finale: C9 there only on its 136th request; the white fade on 130.
    requests->answers.assign(requests->calls.size() + 135, 1);
    requests->answers.push_back(0);
    EXPECT_EQ(in(a, a20::func_802505C0_1136400), 136u);
    ASSERT_EQ(fades->count(), 1u);
    EXPECT_EQ(fades->calls()[0].stack[0], 30u);
    EXPECT_EQ(fades->calls()[0].stack[2], 1u);
    EXPECT_EQ(fade_half, (std::vector<uint16_t>{0}));
    EXPECT_EQ(fade_counter, 131u) << "on the frame reading 130";
    EXPECT_EQ(sparks->count(), 71u + 136u);
    EXPECT_EQ(count(0x80259DFC), 136u);
    EXPECT_EQ(count(0x80259E3C), 1u);
    EXPECT_EQ(mem().u8(part(a, 0) + 0x22), 0u) << "hidden";
    EXPECT_TRUE(flag(123));
    // Destroyed on the frame reading 5.
    EXPECT_EQ(frames_to_destroy(a, 20), 6u);
}

// C9 there before 130: the finale ends without the fade; with bit 0 of +0x92
// no sparks, the timeline the same.
TEST_F(Kind48Cutscene, AnEarlyCameraEndsTheFinaleWithoutTheFadeAndBit0MeansNoSparks) {
    source();
    const uint32_t a = made_actor(kActor);
    mem().u32(a + 0x1C, a20::func_802505C0_1136400).u16(a + 0x90, 0).u16(a + 0x92, 1);
    requests->answers.assign(requests->calls.size() + 3, 1);
    requests->answers.push_back(0);
    EXPECT_EQ(in(a, a20::func_802505C0_1136400), 4u);
    EXPECT_EQ(fades->count(), 0u);
    EXPECT_EQ(sparks->count(), 0u);
    EXPECT_TRUE(flag(123));
}

// No spark source in the module word: no sparks (reported once), the timeline the same.
TEST_F(Kind48Cutscene, WithoutASparkSourceThereAreNoSparks) {
    const uint32_t a = made_actor(kActor);
    mem().u32(0x8025A2F4, 0);
    mem().u32(a + 0x1C, a20::func_80250334_1136174).u16(a + 0x90, 0);
    EXPECT_EQ(in(a, a20::func_80250334_1136174), 101u);
    EXPECT_EQ(sparks->count(), 0u);
    EXPECT_EQ(state(a), a20::func_802505C0_1136400);
}

}  // namespace kind48_cutscene_test
