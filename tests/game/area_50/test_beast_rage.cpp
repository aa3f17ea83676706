// The arena beast's rage in area 50: the camera request every frame from 100
// units toward the room's centre (its eye a MIPS golden,
// oracle/arena_cameras_oracle.c), the tint by bit 1 of the frame counter on
// parts 1.. only, the restore, the turn back to watching, and the last rage
// through the defeat sequence to the release.
#include <cmath>

#include "tests/game/area_50/area_50_fixture.h"

namespace arena_beast_rage_test {

using namespace gametest::area_modules;  // NOLINT

class ArenaBeastRage : public ArenaTest {
protected:
    uint8_t green(uint32_t o, uint32_t i) { return mem().u8(mem().u32(part(o, i) + 0x2C) + 0x49); }
    uint8_t blue(uint32_t o, uint32_t i) { return mem().u8(mem().u32(part(o, i) + 0x2C) + 0x4A); }
};

// Eye bits from the oracle: (x - 100 x / d, 230, z - 100 z / d) in single,
// d = sqrt(x * x + z * z) in single; d = 0 gives NaN (on the console the
// MIPS default NaN, here the host's: only NaN-ness is compared).
TEST(ArenaRageEye, TheEyeStandsAHundredUnitsTowardTheOriginAsTheGameComputesIt) {
    struct Case {
        float x, z;
        uint32_t d, ex, ez;
    };
    const Case cases[] = {
        {30.0f, 40.0f, 0x42480000u, 0xC1F00000u, 0xC2200000u},
        {-123.25f, 310.5f, 0x43A70896u, 0xC2ACB662u, 0x43598DFAu},
        {0.100000001f, 0.0f, 0x3DCCCCCDu, 0xC2C7CCCDu, 0x00000000u},
        {7.0f, -0.300000012f, 0x40E034A4u, 0xC2B9D10Bu, 0x407ED58Du},
        {0.0f, 0.0f, 0x00000000u, 0x7FBFFFFFu, 0x7FBFFFFFu},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::bit_cast<uint32_t>(std::sqrt(c.x * c.x + c.z * c.z)), c.d) << c.x;
        const std::array<float, 3> e = beast::rage_eye(c.x, c.z, std::bit_cast<float>(c.d));
        for (const auto& [got, want] : {std::pair{e[0], c.ex}, std::pair{e[2], c.ez}}) {
            if (std::isnan(std::bit_cast<float>(want))) {
                EXPECT_TRUE(std::isnan(got)) << c.x;
            } else {
                EXPECT_EQ(std::bit_cast<uint32_t>(got), want) << c.x << " " << c.z;
            }
        }
        EXPECT_EQ(e[1], 230.0f);
    }
}

TEST_F(ArenaBeastRage, TheRageHoldsItsCameraOnPoint6TintsByTheCounterBitAndTurnsBackToWatching) {
    animation_frames = 5;
    const uint32_t o = beast_in(a50::file18_beast_rage, 30.0f, 40.0f, 4096, 24);
    mem().u32(arena::beast_rage_limit, 3).u8(arena::beast_rage_count, 1).u8(arena::beast_settled, 1);
    const size_t before = requests->calls.size();
    for (const bool pale : {false, true, false}) {
        mem().u16(gs::at(gs::frame_counter), pale ? 6 : 5);
        run(vram::object_gather_parts, o);
        run(a50::file18_beast_rage, o, am::kGatheredParts);
        for (uint32_t i = 1; i < 24; ++i) {
            ASSERT_EQ(green(o, i), pale ? 255u : 180u) << i;
            ASSERT_EQ(blue(o, i), pale ? 255u : 100u) << i;
        }
        EXPECT_EQ(green(o, 0), 0u) << "part 0 keeps its colour";
        EXPECT_EQ(mem().u8(mem().u32(part(o, 3) + 0x2C) + 0x4B), 0u) << "alpha never changed";
    }
    ASSERT_EQ(requests->calls.size() - before, 3u) << "one request a frame";
    const auto& r = requests->calls.back();
    EXPECT_EQ(r.site, 0x8025BECCu);
    EXPECT_EQ(r.number, 861u);
    EXPECT_EQ(r.owner, o);
    EXPECT_EQ(r.kind, 0u);
    EXPECT_EQ(r.mode, 1u);
    EXPECT_EQ(r.eye_speed, 4.0f);
    EXPECT_EQ(r.eye[0], -30.0f);
    EXPECT_EQ(r.eye[1], 230.0f);
    EXPECT_EQ(r.eye[2], -40.0f);
    EXPECT_EQ(r.look_speed, 4294967296.0f);
    EXPECT_EQ(r.look[0], kPoint6[0]);
    EXPECT_EQ(r.look[1], kPoint6[1]);
    EXPECT_EQ(r.look[2], kPoint6[2]);
    EXPECT_EQ(r.fov, 35.0f);
    EXPECT_EQ(mem().u8(arena::beast_settled), 0u);
    EXPECT_EQ(mem().u8(arena::beast_raging), 1u);
    mem().u32(o + 0x2C, mem().u32(o + 0x2C) | 0x180u);
    frames_in(o, a50::file18_beast_rage);
    EXPECT_EQ(state(o), a50::file18_beast_rage_end);
    EXPECT_EQ(mem().u32(o + 0x2C) & 0x180u, 0x100u) << "the rage's end clears bit 0x80 only";
    EXPECT_EQ(blended.back(), 0xA0000008u) << "the rage animation";
    for (uint32_t i = 1; i < 24; ++i) {
        EXPECT_EQ(green(o, i), 255u);
        EXPECT_EQ(blue(o, i), 255u);
    }
    // The rage end waits for its blend, then turns to the player until facing.
    place_player(130.0f, 0.0f, 200.0f, 0);
    mem().u8(arena::beast_rage_request, 1);
    // Turning toward the player at most 64 units a frame.
    uint32_t turns = 0, full_steps = 0;
    for (uint16_t before = heading(o); state(o) == a50::file18_beast_rage_end && turns < 1000; ++turns) {
        run(vram::main_frame);
        const int step = std::abs(static_cast<int16_t>(static_cast<uint16_t>(heading(o) - before)));
        EXPECT_LE(step, 64) << turns;
        full_steps += step == 64 ? 1 : 0;
        before = heading(o);
    }
    EXPECT_GT(full_steps, 3u) << "turns in steps of 64 while far from facing";
    EXPECT_EQ(state(o), a50::file18_beast_watch);
    EXPECT_EQ(mem().u8(arena::beast_settled), 1u);
    EXPECT_EQ(mem().u8(arena::beast_raging), 0u);
    EXPECT_EQ(mem().u8(arena::beast_rage_request), 0u) << "a request made during the rage is dropped";
}

TEST_F(ArenaBeastRage, AModelOfOnePartIsNeverTintedAndTheRageStillRuns) {
    const uint32_t o = beast_in(a50::file18_beast_rage, 30.0f, 40.0f, 0, 1);
    run(vram::main_frame);
    EXPECT_EQ(state(o), a50::file18_beast_rage);
    EXPECT_EQ(green(o, 0), 0u);
    EXPECT_EQ(mem().u8(arena::beast_raging), 1u);
}

// The beast at the room's centre divides by a zero distance: the request goes
// with the IEEE results, nothing traps.
TEST_F(ArenaBeastRage, ABeastAtTheCentreAsksWithNaNEyeCoordinates) {
    const uint32_t o = beast_in(a50::file18_beast_rage, 0.0f, 0.0f, 0);
    const size_t before = requests->calls.size();
    run(vram::main_frame);
    ASSERT_EQ(requests->calls.size() - before, 1u);
    EXPECT_TRUE(std::isnan(requests->calls.back().eye[0]));
    EXPECT_TRUE(std::isnan(requests->calls.back().eye[2]));
    EXPECT_EQ(state(o), a50::file18_beast_rage);
}

// Rage count 4 above limit 3: the last-rage animation, the defeat sequence's
// step index reset, then its frames until it reports its end, the defeated
// frame and the release.
TEST_F(ArenaBeastRage, TheLastRageEndsInTheDefeatAndTheRelease) {
    animation_frames = 4;
    auto& defeat = fake(vram::func_80129554_1021D24).returns({0, 0, 0, 1});
    const uint32_t o = beast_in(a50::file18_beast_arm, 30.0f, 40.0f, 0);
    run(vram::main_frame);  // armed: the tracked part
    mem().u32(arena::beast_object, o).u32(arena::beast_rage_limit, 3).u8(arena::beast_rage_count, 4);
    mem().u16(gs::at(gs::glow_state), 3);
    run(vram::object_set_state, o, a50::file18_beast_rage);
    mem().u32(o + 0x2C, mem().u32(o + 0x2C) | 0x80u);
    frames_in(o, a50::file18_beast_rage);
    EXPECT_EQ(mem().u32(o + 0x2C) & 0x80u, 0u) << "the last rage's end clears bit 0x80";
    EXPECT_EQ(blended.back(), 0xA0000009u) << "the last rage's animation";
    ASSERT_EQ(state(o), a50::file18_beast_dying);
    EXPECT_EQ(mem().u16(gs::at(gs::glow_state)), 0u);
    EXPECT_EQ(frames_in(o, a50::file18_beast_dying), 4u);
    ASSERT_EQ(defeat.count(), 4u);
    EXPECT_EQ(defeat.calls()[0].a[0], o);
    EXPECT_EQ(defeat.calls()[0].a[1], 255u);
    EXPECT_EQ(defeat.calls()[0].a[2], 64u);
    ASSERT_EQ(state(o), a50::file18_beast_defeated);
    run(vram::main_frame);
    EXPECT_EQ(state(o), a50::file18_beast_release);
    EXPECT_EQ(mem().u8(arena::beast_defeated_flag), 1u);
    EXPECT_EQ(mem().u8(arena::beast_settled), 1u);
    EXPECT_EQ(mem().u32(arena::beast_object), 0u);
    EXPECT_EQ(mem().u32(0x801BEB50), 0u) << "the tracked part given up";
    run(vram::main_frame);
    EXPECT_EQ(state(o), vram::release_kind_actor);
}

}  // namespace arena_beast_rage_test
