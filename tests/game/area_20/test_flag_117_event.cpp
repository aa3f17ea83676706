// File 15's flag-117 event in area 21 through the object pass: the trigger
// within 50.0 of (-400.0, 200.0), the four messages, the thirteen requests
// Q1-Q11 with their holds (a message open, an action pending), the turn while
// the step counter reads 0 or 2, the camera moves E1-E5 against their rows,
// the camera back behind the player, the release and the destruction in one
// frame; with flag 117 set the object stays in its first state.
#include <string>

#include "tests/game/area_20/area_20_fixture.h"

namespace flag_117_test {

using namespace gametest::area_modules;  // NOLINT
namespace fcv = game::field_control::vram;

class Flag117Event : public Area20Test {
protected:
    Flag117Event() {
        for (uint32_t a = 0x80258CFC; a <= 0x80258D78; a += 4) image_f32(a, value(a));
        image_f32(0x80258D7C, 0.5f);
    }
    static float value(uint32_t a) { return static_cast<float>((a - 0x80258C00) / 4); }
    void SetUp() override {
        Area20Test::SetUp();
        busy = &fake(fcv::player_action_get).does([this](uint8_t*, vuderu_context* c) { c->r2 = player_busy ? 1 : 0; });
        grouped = &fake(vram::sound_play_grouped);
        approach = &fake(fcv::camera_approach_step).returns({1, 0});
        run(vram::object_destroy, camera);  // the field camera stands still
    }
    // Frames with the state held at `routine`: it stays there.
    void holds(uint32_t o, uint32_t routine, int frames = 3) {
        const size_t a = action_log.size();
        for (int i = 0; i < frames; ++i) run(vram::main_frame);
        EXPECT_EQ(state(o), routine) << std::hex << routine;
        EXPECT_EQ(action_log.size(), a) << std::hex << routine << ": no request while held";
    }
    bool player_busy = false;
    Fake *busy{}, *grouped{}, *approach{};
};

TEST_F(Flag117Event, WithFlag117SetTheObjectNeverLeavesItsFirstState) {
    run(vram::event_flag_set, 117);
    hold_player();
    place_player(-400.0f, 0.0f, 200.0f, 0);
    const uint32_t o = place(kFlag117, 0, 0, 0, 0, 0);
    for (int i = 0; i < 10; ++i) run(vram::main_frame);
    EXPECT_EQ(state(o), a20::func_802477E0_112D620);
    EXPECT_EQ(messages->count(), 0u);
    EXPECT_TRUE(action_log.empty());
}

TEST_F(Flag117Event, TheEventPlaysItsMessagesRequestsAndCameraMovesAndEndsInOneFrame) {
    hold_player();
    place_player(-400.0f + 50.1f, 30.0f, 200.0f, 0);
    const uint32_t o = place(kFlag117, 0, 0, 0, 0, 0);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_8024781C_112D65C);
    run(vram::main_frame);
    EXPECT_EQ(state(o), a20::func_8024781C_112D65C) << "50.1 away";
    place_player(-400.0f, 30.0f, 200.0f + 49.9f, 0);
    mem().f32(player + 0x40, 3.0f).f32(player + 0x48, 4.0f);
    idle->returns({0});  // M1 showing
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_802478B4_112D6F4);
    EXPECT_TRUE(flag(117));
    EXPECT_EQ(f32(player + 0x40), 0.0f);
    EXPECT_EQ(f32(player + 0x48), 0.0f);
    EXPECT_EQ(mem().u16(gs::at(gs::field_mode)), 1u);
    EXPECT_EQ(mem().u16(gs::at(gs::field_sub_mode)), 2u);
    // M1 open, then the player unable to take a request, hold the walk-in.
    holds(o, a20::func_802478B4_112D6F4);
    idle->returns({1});
    mem().u16(gs::at(gs::field_mode), 2).u16(gs::at(gs::field_sub_mode), 1);
    holds(o, a20::func_802478B4_112D6F4);
    field_held();
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_80247A2C_112D86C);
    EXPECT_EQ(codes(), (std::vector<uint32_t>{2}));
    EXPECT_EQ(ids(sounds), (std::vector<uint32_t>{7}));
    // Pending actions hold the next two steps.
    player_busy = true;
    holds(o, a20::func_80247A2C_112D86C);
    player_busy = false;
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_80247AAC_112D8EC);
    EXPECT_EQ(ids(grouped), (std::vector<uint32_t>{124}));
    player_busy = true;
    holds(o, a20::func_80247AAC_112D8EC);
    player_busy = false;
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_80247B60_112D9A0);
    for (uint32_t i = 0; i < 6; ++i) EXPECT_EQ(f32(0x801BBDD8 + 4 * i), value(0x80258D1C + 4 * i)) << "staged " << i;
    // The five steps: E2 every frame, the turn while the counter reads 0 or 2,
    // busy frames included.
    mem().u16(player_state() + 0x12, 0x1F00);
    const size_t e2 = count(0x80258C0C);
    uint32_t frames = 0, turned = 0;
    const bool busy_pattern[] = {true, true, false, true, false, true, true, false, false, true, false};
    for (bool b : busy_pattern) {
        player_busy = b;
        const uint16_t c = mem().u16(o + 0x3C);
        if (c == 0 || c == 2) ++turned;
        run(vram::main_frame);
        ++frames;
        if (state(o) != a20::func_80247B60_112D9A0) break;
    }
    ASSERT_EQ(state(o), a20::func_80247DA0_112DBE0);
    EXPECT_EQ(frames, 11u);
    EXPECT_EQ(count(0x80258C0C) - e2, frames) << "E2 each frame";
    EXPECT_EQ(turned, 6u) << "3 frames at 0, 3 at 2";
    EXPECT_EQ(mem().u16(player_state() + 0x12), static_cast<uint16_t>(0x1F00 + 22 * turned));
    EXPECT_EQ(codes(), (std::vector<uint32_t>{2, 3, 4, 3, 4, 3, 4, 5}));
    // A message open holds E3; then E3 each frame until it answers 0.
    idle->returns({0});
    const size_t e3 = count(0x80258C48);
    holds(o, a20::func_80247DA0_112DBE0);
    EXPECT_EQ(count(0x80258C48), e3);
    idle->returns({1});
    requests->answers.assign(requests->calls.size(), 0);
    for (uint32_t a : {1u, 1u, 0u}) requests->answers.push_back(a);
    for (int i = 0; i < 2; ++i) run(vram::main_frame);
    EXPECT_EQ(state(o), a20::func_80247DA0_112DBE0);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_80247FA4_112DDE4);
    EXPECT_EQ(count(0x80258C48) - e3, 3u);
    EXPECT_EQ(count(0x80258C84), 1u) << "E4";
    // Q10, Q3, Q8, each when no action is pending.
    for (uint32_t routine : {a20::func_80247FA4_112DDE4, a20::func_8024800C_112DE4C, a20::func_8024806C_112DEAC}) {
        player_busy = true;
        holds(o, routine);
        player_busy = false;
        run(vram::main_frame);
    }
    ASSERT_EQ(state(o), a20::func_80248108_112DF48);
    EXPECT_EQ(mem().u16(o + 0x3C), 0u);
    for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(f32(0x801BBDD8 + 4 * i), value(0x80258D70 + 4 * i)) << "eye staged " << i;
    EXPECT_EQ(f32(0x801BBDE4), value(0x80258D28)) << "the look-at kept";
    // M4 and sound 7 after the messages close.
    idle->returns({0});
    holds(o, a20::func_80248108_112DF48);
    idle->returns({1});
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_8024814C_112DF8C);
    idle->returns({0});
    holds(o, a20::func_8024814C_112DF8C);
    idle->returns({1});
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_80248190_112DFD0);
    // The camera back 20.0 behind the player; there the release and the end.
    mem().u16(player_state() + 0x12, 0);
    const float px = f32(player_state() + 4), py = f32(player_state() + 8), pz = f32(player_state() + 12);
    run(vram::main_frame);
    EXPECT_TRUE(under(area, o));
    EXPECT_EQ(codes().size(), 12u);
    run(vram::main_frame);
    EXPECT_FALSE(under(area, o)) << "destroyed in the frame of the release";
    ASSERT_EQ(approach->count(), 2u);
    const gametest::FakeCall& a = approach->calls().back();
    EXPECT_EQ(a.a[0], o);
    EXPECT_FLOAT_EQ(std::bit_cast<float>(a.a[1]), px);
    EXPECT_EQ(std::bit_cast<float>(a.a[2]), py + 20.0f);
    EXPECT_FLOAT_EQ(std::bit_cast<float>(a.a[3]), pz - 20.0f);
    EXPECT_EQ(std::bit_cast<float>(a.stack[1]), py + 17.0f);
    EXPECT_EQ(std::bit_cast<float>(a.stack[3]), 0.5f) << "[0x80258D7C]";
    EXPECT_EQ(ids(grouped), (std::vector<uint32_t>{124, 38, 51}));
    EXPECT_EQ(ids(sounds), (std::vector<uint32_t>{7, 7}));
    std::vector<uint32_t> texts;
    for (const auto& m : messages->calls()) texts.push_back(m.a[0]);
    EXPECT_EQ(texts, (std::vector<uint32_t>{0x80252A44, 0x80252A84, 0x80252B64, 0x80252DEC}));
    // The thirteen requests Q1-Q10, Q3, Q8, Q11 byte for byte.
    const auto v = value;
    const Record q3 = Record{}.h(0x00, 0).w(0x04, 0x03480017).f(0x08, 3.0f);
    const Record q8 = Record{}.h(0x00, 4352).w(0x04, 0x0348007A).f(0x08, 5.0f).h(0x0C, 20);
    const std::pair<uint32_t, Record> q[13] = {
        {2, Record{}.f(0x00, v(0x80258CFC)).f(0x04, 200.0f).f(0x08, v(0x80258D00)).h(0x0C, 4352).w(0x10, 0x0168003E)
                .f(0x14, 1.0f).h(0x18, 0).h(0x1A, 120)},
        {3, Record{}.h(0x00, 4096).w(0x04, 0x03480017).f(0x08, 1.0f).h(0x0C, 20)},
        {4, q3},
        {3, Record{}.h(0x00, 0).w(0x04, 0x03480014).f(0x08, 1.0f).h(0x0C, 20)},
        {4, Record{}.h(0x00, 0).w(0x04, 0x03480014).f(0x08, 3.0f)},
        {3, Record{}.h(0x00, 0).w(0x04, 0x03480015).f(0x08, 1.0f).h(0x0C, 20)},
        {4, Record{}.h(0x00, 0).w(0x04, 0x03480015).f(0x08, 3.0f)},
        {5, q8},
        {2, Record{}.f(0x00, v(0x80258D68)).f(0x04, 188.0f).f(0x08, v(0x80258D6C)).h(0x0C, 4352).w(0x10, 0x0168003E)
                .f(0x14, 1.0f).h(0x18, 0).h(0x1A, 90)},
        {3, Record{}.h(0x00, 0).w(0x04, 0x03480017).f(0x08, 1.0f).h(0x0C, 20)},
        {4, q3},
        {5, q8},
        {1, Record{}},
    };
    ASSERT_EQ(action_log.size(), 13u);
    for (size_t i = 0; i < 13; ++i) {
        EXPECT_EQ(action_log[i].code, q[i].first) << "request " << i + 1;
        EXPECT_EQ(action_log[i].record, q[i].second.bytes) << "request " << i + 1;
    }
    // The camera moves as their rows give them; E2 and E3 send what stands in
    // the staging floats, E5 the camera's own view.
    const auto cam = [&](uint32_t off) { return f32(gametest::field_area::kSlot + off); };
    const CameraRow e[5] = {
        {0x80258BD0, 191, 0, 1, 0.0f, {v(0x80258D04), v(0x80258D08), v(0x80258D0C)}, 0.0f,
         {v(0x80258D10), v(0x80258D14), v(0x80258D18)}},
        {0x80258C0C, 262, 0, 2, v(0x80258D34), {v(0x80258D1C), v(0x80258D20), v(0x80258D24)}, v(0x80258D38),
         {v(0x80258D28), v(0x80258D2C), v(0x80258D30)}},
        {0x80258C48, 332, 0, 2, v(0x80258D50), {v(0x80258D1C), v(0x80258D20), v(0x80258D24)}, 4294967296.0f,
         {v(0x80258D28), v(0x80258D2C), v(0x80258D30)}},
        {0x80258C84, 343, 0, 1, 0.0f, {v(0x80258D54), v(0x80258D58), 201.0f}, 0.0f,
         {v(0x80258D5C), v(0x80258D60), v(0x80258D64)}},
        {0x80258CC0, 459, 2, 1, 0.0f, {cam(0x30), cam(0x34), cam(0x38)}, 0.0f, {cam(0x3C), cam(0x40), cam(0x44)}},
    };
    for (size_t i = 0; i < 5; ++i) expect_row(last(e[i].site), e[i], o, "E" + std::to_string(i + 1));
    for (uint32_t site : {0x80258BD0u, 0x80258C84u, 0x80258CC0u}) EXPECT_EQ(count(site), 1u) << std::hex << site;
}

}  // namespace flag_117_test
