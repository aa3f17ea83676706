// Pad reading: edges, stick directions, auto-repeat and the demo hook.
#include "game/sdk/sdk_replaced.h"
#include "game/vram/kernel.h"
#include "game/vram/sdk.h"
#include "game/vram/shared.h"
#include "tests/game/game_fixture.h"

namespace {
using gametest::GameTest;
namespace vram = game::vram;

// Pad records are 32 bytes per port; the raw samples are 6 bytes per port, with the buttons first,
// then stick x and y.
constexpr uint32_t kPads = 0x80089474, kData = 0x8005CE50;

class Pads : public GameTest {
protected:
    // With the controller calls faked, pad_read works on whatever frame() stored at kData. Both
    // demo queries answer 0, which keeps the demo hook out unless a test changes them.
    Pads() {
        fake(vram::osContStartReadData);
        fake(vram::osRecvMesg);
        fake(vram::osContGetReadData);
        demo_mode_ = &fake(vram::get_demo_mode).returns({0});
        demo_variant_ = &fake(vram::get_demo_variant).returns({0});
        playback_ = &fake(vram::demo_playback_step);
        counter_ = &fake(vram::demo_frame_counter_step);
    }
    // One game frame: stores a sample for one port, then reads all ports. The other ports keep
    // their earlier samples.
    void frame(uint16_t buttons, int8_t x = 0, int8_t y = 0, uint32_t port = 0) {
        mem().u16(kData + 6 * port, buttons).u8(kData + 6 * port + 2, static_cast<uint8_t>(x)).u8(kData + 6 * port + 3, static_cast<uint8_t>(y));
        run(vram::pad_read);
    }
    // Holds new presses and also the auto-repeat pulses, so a held button shows up here only on
    // the frames where it fires.
    uint16_t pressed(uint32_t port = 0) { return mem().u16(kPads + 32 * port + 4); }
    uint16_t dirs(uint32_t port = 0) { return mem().u16(kPads + 32 * port + 0x0A); }
    uint16_t new_dirs(uint32_t port = 0) { return mem().u16(kPads + 32 * port + 0x0C); }
    gametest::Fake *demo_mode_, *demo_variant_, *playback_, *counter_;
};

TEST_F(Pads, InitBindsTheSiEventAndMarksAnsweringPorts) {
    auto& set_event = fake(vram::osSetEventMesg);
    fake(vram::osCreateMesgQueue);
    fake(vram::osContInit).does([](uint8_t* r, vuderu_context* c) {
        vuderu::store_u8(r, static_cast<uint32_t>(c->r5), 0x07);  // ports 0-2 present
        // Port 1 has its presence bit set but reports an error, so it must end up unmarked like
        // port 3, whose bit is clear.
        vuderu::store_u8(r, 0x8005CE40 + 4 * 1 + 3, 0x08);           // port 1: no response
    });
    // Left dirty on purpose, so that the 0 expected below proves init wrote it.
    mem().u32(kPads + 0x10, 0x1234);
    run(vram::pads_init);
    EXPECT_EQ(mem().u16(kPads), 1);
    EXPECT_EQ(mem().u16(kPads + 32), 0);
    EXPECT_EQ(mem().u16(kPads + 64), 1);
    EXPECT_EQ(mem().u16(kPads + 96), 0);
    EXPECT_EQ(mem().u32(kPads + 0x10), 0u);
    EXPECT_EQ(mem().u16(kPads + 0x18), 10);
    ASSERT_EQ(set_event.count(), 2u);
    EXPECT_EQ(set_event.calls()[1].a[0], 5u);
    EXPECT_EQ(set_event.calls()[1].a[1], 0x8005CE20u);
    EXPECT_EQ(set_event.calls()[1].a[2], 0u);
}

TEST_F(Pads, StickThresholds) {
    // The stick must go past 40 in either direction: 40 gives nothing, 41 a direction. Both axes
    // combine, so (-128, 127) gives 0x0200 | 0x0800 = 0x0A00.
    const struct { int8_t x, y; uint16_t dirs; } cases[] = {
        {40, 40, 0}, {41, 0, 0x0100}, {-41, 0, 0x0200}, {-40, -40, 0}, {0, 41, 0x0800}, {0, -41, 0x0400}, {-128, 127, 0x0A00}};
    for (auto c : cases) {
        frame(0, c.x, c.y);
        EXPECT_EQ(dirs(), c.dirs) << int(c.x) << "," << int(c.y);
    }
    // x from the last case, widened to 16 bits with its sign kept.
    EXPECT_EQ(static_cast<int16_t>(mem().u16(kPads + 6)), -128);
}

TEST_F(Pads, HeldButtonRepeatsAfterTheFirstDelay) {
    run(vram::pad_set_repeat, 0x8000, 10, 2, 0);
    std::vector<int> pulses;
    for (int f = 1; f <= 20; ++f) {
        frame(0x8000);
        if (pressed() & 0x8000) pulses.push_back(f);
    }
    // The press itself is frame 1. A delay of 10 puts the first repeat 11 frames later, at 12, and
    // an interval of 2 puts the others 3 apart.
    EXPECT_EQ(pulses, (std::vector<int>{1, 12, 15, 18}));
}

TEST_F(Pads, NoMaskNoPulses) {
    run(vram::pad_reset_repeat, 0);
    // Uses up the press edge, so any pulse in the loop could only come from auto-repeat.
    frame(0x8000);
    for (int f = 0; f < 30; ++f) {
        frame(0x8000);
        EXPECT_EQ(pressed(), 0);
    }
}

TEST_F(Pads, ChangingHeldBitsWithinTheMaskKeepsTheCounter) {
    run(vram::pad_set_repeat, 0x0C00, 10, 2, 0);
    std::vector<int> pulses;
    for (int f = 1; f <= 19; ++f) {
        // Adding down on frame 6 is an edge; releasing up on frame 8 is not, since down is already
        // held. Had the counter restarted on frame 6, the first repeat would fall on 17, not 12.
        frame(f <= 5 ? 0x0800 : f <= 7 ? 0x0C00 : 0x0400);  // up, up and down, then down
        if (pressed() & 0x0C00) pulses.push_back(f);
    }
    // Edges on frames 1 and 6; the repeat keeps counting from the first press.
    EXPECT_EQ(pulses, (std::vector<int>{1, 6, 12, 15, 18}));
}

TEST_F(Pads, DemoHookOnlyForPortZeroInSceneFive) {
    demo_mode_->returns({2});
    mem().u16(0x801BBC1C, 4);
    frame(0x1000);
    EXPECT_EQ(playback_->count(), 0u);
    mem().u16(0x801BBC1C, 5);
    frame(0x1000);
    // One frame reads four ports but steps the playback once, with port 0's record.
    ASSERT_EQ(playback_->count(), 1u);
    EXPECT_EQ(playback_->calls()[0].a[0], kPads);
    // The variant picks the driver: with 1 the frame counter is stepped and the playback is left
    // at its earlier count.
    demo_variant_->returns({1});
    frame(0);
    EXPECT_EQ(counter_->count(), 1u);
    EXPECT_EQ(playback_->count(), 1u);
}

TEST_F(Pads, DemoDriverCanSteerTheStick) {
    demo_mode_->returns({2});
    mem().u16(0x801BBC1C, 5);
    // Writes stick x in the pad record. The direction bit seen afterwards shows that the hook runs
    // after the raw sample is stored and before directions are worked out.
    playback_->does([](uint8_t* r, vuderu_context*) { vuderu::store_u16(r, kPads + 6, 100); });
    frame(0, 0, 0);
    EXPECT_EQ(dirs(), 0x0100);
}

TEST_F(Pads, DisconnectedPortsAreStillRead) {
    // Port 3 was never marked as present, yet its buttons arrive; the marker stays 0, so callers
    // have to check it themselves.
    frame(0x0020, 0, 0, 3);
    EXPECT_EQ(pressed(3), 0x0020);
    EXPECT_EQ(mem().u16(kPads + 96), 0);
}

}  // namespace
