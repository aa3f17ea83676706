// The sweeping lights: one light per free slot with four random numbers each, a
// slot whose light could not be made never refilled, the sweep's factor and
// colour bytes (low bytes, no clamping) against MIPS goldens, the mirrored
// second record, and the fade to the slot's release.
#include <algorithm>
#include <vector>

#include "tests/game/screen_module/twin_select_fixture.h"

namespace {

using namespace gametest;  // NOLINT

// Follows the sweeping lights from the spawner that hands out four slots to the fade that gives a
// slot back. Each slot has a busy byte, a position of three floats and a pair of light records. A
// light first sets its position, then moves and recolours both records each frame until its factor
// falls under a limit in memory, after which it fades and clears the busy byte. The tests build
// lights directly to fix speed and colours, and overwrite positions and limits between steps to
// force each change.
class SweepLights : public TwinSelectTest {
protected:
    // This skips the spawner, so the busy byte is not set here and a test that watches the release
    // must set it. The three bases are 16-bit fields, although the colours written from them are
    // bytes.
    uint32_t light(uint32_t slot, uint8_t speed, int16_t r, int16_t g, int16_t b) {
        const uint32_t o = run(game::vram::object_create, tw::kLightTemplate);
        mem().u8(o + 0x90, static_cast<uint8_t>(slot)).u8(o + 0x91, speed);
        mem().u16(o + 0x94, static_cast<uint16_t>(r)).u16(o + 0x96, static_cast<uint16_t>(g));
        mem().u16(o + 0x98, static_cast<uint16_t>(b));
        return o;
    }
    std::vector<uint32_t> colour(uint32_t record) {
        return {mem().u8(record), mem().u8(record + 1), mem().u8(record + 2)};
    }
};

TEST_F(SweepLights, EachFreeSlotGetsALightWithFourRandomNumbers) {
    random_->returns({5, 200, 17, 254});
    const uint32_t s = run(game::vram::object_create, tw::kLightsSpawnerTemplate);
    mem().u8(tw::sweep_light_busy + 1, 1);
    step(s);
    EXPECT_EQ(random_->count(), 12u) << "three lights, four calls each";
    std::vector<uint32_t> ranges;
    for (std::size_t i = 0; i < 4; ++i) ranges.push_back(random_->calls()[i].a[0]);
    EXPECT_EQ(ranges, (std::vector<uint32_t>{40, 255, 255, 255}));
    const auto lights = children(s);
    ASSERT_EQ(lights.size(), 3u);
    std::vector<uint32_t> slots;
    for (uint32_t o : lights) {
        slots.push_back(mem().u8(o + 0x90));
        // Slot 0 is filled first, so its light holds the four queued numbers in order: 5 becomes
        // speed 15, then 200, 17 and 254 are the bases. The other slots are checked by number
        // alone.
        if (mem().u8(o + 0x90) != 0) continue;
        EXPECT_EQ(mem().u8(o + 0x91), 15u) << "speed 5 + 10";
        EXPECT_EQ(mem().u16(o + 0x94), 200u);
        EXPECT_EQ(mem().u16(o + 0x96), 17u);
        EXPECT_EQ(mem().u16(o + 0x98), 254u);
    }
    std::sort(slots.begin(), slots.end());
    EXPECT_EQ(slots, (std::vector<uint32_t>{0, 2, 3}));
    for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(mem().u8(tw::sweep_light_busy + i), 1u);
    step(s);
    EXPECT_EQ(random_->count(), 12u) << "busy slots wait";
}

// The busy byte is set even though creation fails, and the random numbers are drawn after a
// successful creation, which is why their count stays 0. Nothing but a light's own fade clears the
// byte in these tests.
TEST_F(SweepLights, ASlotWhoseLightCouldNotBeMadeStaysBusyForEver) {
    init_objects(1, 140, 8, 40, 100);  // the spawner takes the only object
    const uint32_t s = run(game::vram::object_create, tw::kLightsSpawnerTemplate);
    step(s);
    EXPECT_EQ(children(s).size(), 0u);
    for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(mem().u8(tw::sweep_light_busy + i), 1u);
    EXPECT_EQ(random_->count(), 0u);
}

TEST_F(SweepLights, TheSweepsFactorAndColoursMatchMipsAndTheSecondRecordIsMirrored) {
    // twin_select_oracle.c: slot 2, speed 37, bases (200, 17, 254).
    const uint32_t o = light(2, 37, 200, 17, 254);
    step(o);
    EXPECT_EQ(f32(0x801CFD10 + 24), 1000.0f);
    EXPECT_EQ(f32(0x801CFD10 + 28), 20.0f) << "y = 10 x slot";
    EXPECT_EQ(f32(0x801CFD10 + 32), -700.0f);
    // As a double this limit is -1.0, and the factors in this test are positive.
    mem().words(0x801CF3D8, {0xBFF00000, 0});  // never below: keeps sweeping
    struct Golden {
        int frame;
        uint32_t k;
        std::vector<uint32_t> c;
    };
    // The product is rounded to the nearest whole number: frame 1 has a factor of about 0.1286, so
    // 200 gives 25.7, stored as 26, and 254 gives 32.7, stored as 33.
    const Golden golden[] = {{1, 0x3E03BB14, {26, 2, 33}}, {10, 0x3E659D28, {45, 4, 57}}, {20, 0x3F593F7E, {170, 14, 216}}};
    const uint32_t l0 = kLights + 0x20 * 2, l1 = l0 + 0x10;
    std::size_t g = 0;
    for (int n = 1; n <= 20; ++n) {
        step(o);
        if (g < std::size(golden) && golden[g].frame == n) {
            EXPECT_EQ(mem().u32(o + 0x9C), golden[g].k) << n;
            EXPECT_EQ(colour(l0), golden[g].c) << n;
            EXPECT_EQ(colour(l1), golden[g].c) << n;
            ++g;
        }
    }
    // The speed is taken from x and added to z each frame: 20 x 37 = 740 brings x from 1000 to 260
    // and z from -700 to 40.
    EXPECT_EQ(f32(0x801CFD10 + 24), 1000.0f - 20 * 37.0f);
    EXPECT_EQ(f32(0x801CFD10 + 28), 20.0f) << "y stays";
    // The direction bytes: from the model point toward the light, length 125; x mirrored in L1.
    EXPECT_EQ(s8(l1 + 8), -s8(l0 + 8));
    EXPECT_EQ(s8(l1 + 9), s8(l0 + 9));
    EXPECT_EQ(s8(l1 + 10), s8(l0 + 10));
    EXPECT_GT(s8(l0 + 8), 0) << "x 260 against 100";
    EXPECT_GT(s8(l0 + 10), 0) << "z 40 against 0";
}

TEST_F(SweepLights, ANearLightKeepsOnlyTheLowBytesAndTheFadeFreesItsSlot) {
    const uint32_t o = light(0, 0, 254, 100, 3);  // speed 0: the light stays where the test puts it
    mem().u8(tw::sweep_light_busy, 1);
    step(o);
    mem().words(0x801CF3D8, {0x40240000, 0});  // fade below 10.0
    mem().words(0x801CF3E0, {0x40140000, 0});  // by 5.0 a frame
    // 10 units from the model point: k = 14.0, 254 x 14 = 3556 keeps 0xE4.
    mem().f32(0x801CFD10, 100.0f).f32(0x801CFD14, 16.0f).f32(0x801CFD18, -10.0f);
    step(o);
    EXPECT_EQ(f32(o + 0x9C), 14.0f);
    EXPECT_EQ(colour(kLights), (std::vector<uint32_t>{3556 & 0xFF, 1400 & 0xFF, 42}));
    EXPECT_EQ(colour(kLights + 0x10), colour(kLights));
    EXPECT_EQ(state_of(o), scr::vram::sweep_light_move);
    mem().f32(0x801CFD10, 1100.0f).f32(0x801CFD18, -1000.0f);
    step(o);
    ASSERT_EQ(state_of(o), scr::vram::sweep_light_fade);
    const std::vector<uint32_t> aim = {mem().u8(kLights + 8), mem().u8(kLights + 9), mem().u8(kLights + 10)};
    // Planting 12.0 gives round numbers to follow. Each fade frame colours with the current factor
    // and then subtracts 5.0: 12 to 7, 7 to 2, and the frame that colours at 2 releases the slot
    // and the object.
    mem().f32(o + 0x9C, 12.0f);
    step(o);
    EXPECT_EQ(colour(kLights), (std::vector<uint32_t>{(254 * 12) & 0xFF, 1200 & 0xFF, 36})) << "at the factor before its step";
    EXPECT_EQ(f32(o + 0x9C), 7.0f);
    step(o);
    EXPECT_EQ(f32(o + 0x9C), 2.0f);
    EXPECT_EQ(mem().u8(tw::sweep_light_busy), 1u);
    step(o);
    EXPECT_EQ(colour(kLights), (std::vector<uint32_t>{(254 * 2) & 0xFF, 200, 6}));
    EXPECT_EQ((std::vector<uint32_t>{mem().u8(kLights + 8), mem().u8(kLights + 9), mem().u8(kLights + 10)}), aim)
        << "the fading light no longer turns";
    EXPECT_EQ(mem().u8(tw::sweep_light_busy), 0u);
    EXPECT_EQ(run(game::vram::object_find, 0x54570005), 0u);
}

TEST_F(SweepLights, ALightRecordWordOfZeroIsReportedAndOnlyTheOtherRecordWritten) {
    // The table has 8 bytes per slot, one address for each of its two records. For slot 3 the
    // second record lies at 0x20 x 3 + 0x10 = 0x70, and its direction bytes start at 0x78.
    mem().u32(tw::kLightRecords + 8 * 3, 0);  // slot 3's first record
    const uint32_t o = light(3, 20, 100, 100, 100);
    step(o);
    step(o);
    EXPECT_EQ(state_of(o), scr::vram::sweep_light_move);
    EXPECT_NE(mem().u8(kLights + 0x70), 0u) << "the second record still coloured";
    EXPECT_EQ(mem().u8(kLights + 0x78), 0u) << "its direction comes from the first, which is missing";
}

}  // namespace
