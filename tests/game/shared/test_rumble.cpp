// Rumble patterns: the start's refusals, the pattern run frame by frame on the
// kernel's motor routines (fakes answering as scripted), the stop retried, and
// the rumble object probing both paks once.
#include <vector>

#include "game/records/game_state.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "tests/game/main_fixture.h"

namespace {

using namespace game;

constexpr uint32_t kTime = 0x801BF190, kPattern = 0x801BF194, kMasks = 0x80183334;

class GameRumble : public gametest::MainTest {
protected:
    void SetUp() override {
        on = &fake(vram::rumble_motor_on).returns({0});
        stop = &fake(vram::rumble_motor_stop).returns({0});
        init = &fake(vram::rumble_init).returns({0});
        mem().u8(gs(gs::demo_mode), 0);
    }
    // The motor switches of one update: 'n' on, 'f' stop, '-' none.
    char update(uint32_t pad) {
        const std::size_t a = on->count(), b = stop->count();
        run(vram::rumble_update_pad, pad);
        return on->count() > a ? 'n' : stop->count() > b ? 'f' : '-';
    }
    gametest::Fake *on = nullptr, *stop = nullptr, *init = nullptr;
};

TEST_F(GameRumble, MaskAAAAOverEighteenFramesRunsThePatternThenStops) {
    mem().u16(kMasks + 2 * 3, 0xAAAA);
    EXPECT_EQ(run(vram::rumble_start, 1, 3, 18), 1u);
    EXPECT_EQ(on->calls().back().a[0], 1u);
    EXPECT_EQ(mem().u16(kTime + 2), 18u);
    EXPECT_EQ(mem().u8(kPattern + 1), 3u);
    std::string frames;
    for (int i = 0; i < 19; ++i) frames += update(1);
    // t = 18: bit 0 off; t = 17: bit 15 on; ... t = 2: bit 0 off; t = 1: stop; then nothing.
    EXPECT_EQ(frames, "fnfnfnfnfnfnfnfnff-");
    EXPECT_EQ(mem().u16(kTime + 2), 0u);
    for (const auto& c : on->calls()) EXPECT_EQ(c.a[0], 1u);
}

TEST_F(GameRumble, StartRefusals) {
    struct Case {
        uint8_t demo;
        uint32_t pad, frames, motor_answer, want;
        uint16_t time_after;
    };
    const Case cases[] = {
        {0, 0, 30, 0, 1, 30},  // started
        {0, 2, 30, 0, 0, 5},   // controller 2
        {2, 0, 30, 0, 0, 5},   // demo playing
        {2, 0, 0, 0, 0, 5},    // demo playing: even a stop
        {1, 0, 0, 0, 1, 0},    // a stop
        {0, 0, 30, 1, 0, 5},   // no pak: the motor refuses, the old time stays
        {0, 0, 0, 1, 0, 5},    // a refused stop
    };
    for (const Case& c : cases) {
        mem().u16(kTime, 5).u16(kTime + 2, 5);
        mem().u8(gs(gs::demo_mode), c.demo);
        on->returns({c.motor_answer});
        stop->returns({c.motor_answer});
        EXPECT_EQ(run(vram::rumble_start, c.pad, 4, c.frames), c.want) << c.pad << " " << c.frames;
        EXPECT_EQ(mem().u16(kTime), c.time_after) << c.pad << " " << c.frames;
        EXPECT_EQ(mem().u16(kTime + 2), 5u);
    }
}

TEST_F(GameRumble, ARefusedStopIsTriedAgainEveryFrame) {
    run(vram::rumble_start, 0, 0, 1);
    stop->returns({1, 1, 0});
    EXPECT_EQ(run(vram::rumble_update_pad, 0), 0u);
    EXPECT_EQ(run(vram::rumble_update_pad, 0), 0u);
    EXPECT_EQ(mem().u16(kTime), 1u);
    EXPECT_EQ(run(vram::rumble_update_pad, 0), 1u);
    EXPECT_EQ(mem().u16(kTime), 0u);
    EXPECT_EQ(stop->count(), 3u);
    EXPECT_EQ(run(vram::rumble_update_pad, 2), 0u);
}

TEST_F(GameRumble, TheObjectProbesBothPaksThenUpdatesBothEveryFrame) {
    constexpr uint32_t kObject = 0x80310000;
    auto& set_state = fake(vram::object_set_state);
    mem().u16(kTime, 9).u16(kTime + 2, 9);
    init->returns({0, 1});  // controller 1 has no pak
    run(vram::rumble_object_start, kObject);
    EXPECT_EQ(mem().u16(kTime), 0u);
    EXPECT_EQ(mem().u16(kTime + 2), 0u);
    ASSERT_EQ(init->count(), 2u);
    EXPECT_EQ(stop->count(), 1u);  // only the pak that answered
    ASSERT_EQ(set_state.count(), 1u);
    EXPECT_EQ(set_state.calls()[0].a[0], kObject);
    EXPECT_EQ(set_state.calls()[0].a[1], vram::rumble_object_state);
    EXPECT_EQ(run(vram::rumble_init_pad, 2), 0u);

    mem().u16(kMasks, 0xFFFF);
    run(vram::rumble_start, 0, 0, 3);
    run(vram::rumble_start, 1, 0, 3);
    const std::size_t before = on->count();
    run(vram::rumble_object_state, kObject);
    EXPECT_EQ(on->count(), before + 2);
    EXPECT_EQ(mem().u16(kTime), 2u);
    EXPECT_EQ(mem().u16(kTime + 2), 2u);
}

}  // namespace
