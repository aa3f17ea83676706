// The forms that move a cast member or the camera from a counter: a stretch of
// the jump arc on a frame timer with its two sparks, the sparks alone (a
// missing chain reported, its coordinates 0.0), a camera jolt counted on a
// module word, and a frame ramp with one value toward its end from a start
// read at run time, its targets checked. One script of the kit at test
// addresses, run through the lookup against the fakes; the expected floats
// are the MIPS results of the same formulas.
#include <bit>
#include <string>
#include <vector>

#include "game/scene_steps/motion_forms.h"
#include "game/scene_steps/script.h"
#include "tests/game/scene_101/cast_chain.h"
#include "tests/game/scene_steps/scene_fixture.h"

namespace motion_forms_test {

using namespace game::steps;  // NOLINT
namespace sv = game::step_services;
using scenetest::SceneTest;

constexpr uint32_t kBase = 0x806C0000;
constexpr uint32_t at(int i) { return kBase + 0x100u * static_cast<uint32_t>(i); }
constexpr uint32_t kData = 0x806D0100;     // floats: x0, xr, z0, zr, the sparks' values
constexpr uint32_t kCounter = 0x806D0000;  // the jolt's
constexpr uint32_t kJolt = 0x806D0200;     // its floats
constexpr uint32_t kStart = 0x806D0300;    // the ramp's start, read at run time
constexpr uint32_t kManager = 0x806E0000;
constexpr uint32_t kPerSecond = 0x806D0400;  // the timed move's double: microseconds per second

constexpr auto kMotionKit = script(
    // 0: the arc from frame `shift` 0 on timer (4, 1), member 1, on after 20 frames.
    step(at(0), 0, before(arc_move(4, 1, 0, 25.0f, word(kData), word(kData + 4), word(kData + 8), word(kData + 12),
                                   sparks(1, word(kData + 16), word(kData + 20)))),
         frames_passed(4, 1, 20), frame_timer_stop(4, 1)),
    // 1: the same from frame 20, on after 5.
    step(at(1), 1, before(arc_move(4, 1, 20, 25.0f, word(kData), word(kData + 4), word(kData + 8), word(kData + 12),
                                   sparks(1, word(kData + 16), word(kData + 20)))),
         frames_passed(4, 1, 5), frame_timer_stop(4, 1)),
    // 2: the sparks alone at member 2 (absent in one test).
    end_step(at(2), 2, sparks(2, 1.0f, word(kData + 20))),
    // 3: a jolt of step 35's shape, on at the third call with the counter reset.
    step(at(3), 3,
         before(camera_jolt(kCounter, jolt(word(kJolt)), jolt(word(kJolt + 4), 0.5f), jolt(word(kJolt + 12), word(kJolt + 8)),
                            jolt(-13.0f, word(kJolt + 16)), jolt(word(kJolt + 24), word(kJolt + 20)),
                            jolt(word(kJolt + 28), word(kJolt + 20)), jolt(word(kJolt + 32), -0.5f))),
         module_word(kCounter, Compare::ge, 3), set_word(kCounter, 0)),
    // 4: member 1's x, y, z ramped over 25 frames, y toward 1.75 from [kStart].
    end_step(at(4), 4,
             checked_frame_ramp(4, 1, 25,
                                toward_at(ramp_to(member_field(1, 0x04), 7.3f, -44.4f, member_field(1, 0x08), word(kStart), 1.75f,
                                                  member_field(2, 0x0C), -2.2f, 33.3f),
                                          1))),
    // 5: a timed move of member 1's x and member 2's z on timer (4, 1) over 2.0 s (targets checked), then a point sound at member 2.
    end_step(at(5), 5,
             checked_seconds_ramp(4, 1, 2.0f, kPerSecond, ramp_to(member_field(1, 0x04), -3.5f, 12.25f, member_field(2, 0x0C), 7.0f, -5.5f)),
             point_sound_at(member_field(2, 0x04), 1660, 0.75f, 1.0f)));

uint32_t bits(float f) { return std::bit_cast<uint32_t>(f); }
float fl(uint32_t b) { return std::bit_cast<float>(b); }

// MIPS results: x0 + xr u, z0 + zr u for x0 -30.25, xr 62.5, z0 12.5, zr -17.75, u = n / 25, n = 0..25.
constexpr uint32_t kArcXZ[26][2] = {
    {0xC1F20000, 0x41480000}, {0xC1DE0000, 0x413CA3D7}, {0xC1CA0000, 0x413147AE}, {0xC1B60000, 0x4125EB85},
    {0xC1A20000, 0x411A8F5C}, {0xC18E0000, 0x410F3333}, {0xC1740000, 0x4103D70A}, {0xC14C0000, 0x40F0F5C3},
    {0xC1240000, 0x40DA3D71}, {0xC0F80000, 0x40C3851E}, {0xC0A80000, 0x40ACCCCD}, {0xC0300000, 0x4096147B},
    {0xBE800000, 0x407EB854}, {0x40100000, 0x405147B0}, {0x40980000, 0x4023D70C}, {0x40E80000, 0x3FECCCC8},
    {0x411C0000, 0x3F91EB88}, {0x41440000, 0x3EDC2900}, {0x416C0000, 0xBE8F5C40}, {0x418A0000, 0xBF7D70A0},
    {0x419E0000, 0xBFD99998}, {0x41B20000, 0xC01A3D70}, {0x41C60000, 0xC047AE14}, {0x41DA0000, 0xC0751EB8},
    {0x41EE0000, 0xC09147AC}, {0x42010000, 0xC0A80000}};
// The jolt's seven values (fovy, eye, look-at) at counter 0, 1, 2 for the floats planted below.
constexpr uint32_t kJoltValues[3][7] = {
    {0x42160000, 0x3F8CCCCD, 0xC0966666, 0xC1500000, 0x40B00000, 0x41040000, 0xC0D33333},
    {0x42160000, 0x3FACCCCD, 0xC0633332, 0xC148CCCD, 0x409B3333, 0x40F33333, 0xC0DB3333},
    {0x42160000, 0x3FCCCCCD, 0xC0199999, 0xC141999A, 0x40866666, 0x40DE6666, 0xC0E33333}};
// The ramp's x, y, z at n = 1..25 (y from 6.3999996 toward 1.75).
constexpr uint32_t kRamp[3][3] = {{0x40B0C49C, 0x40C6D916, 0xBF5E3542},    // n = 1
                                  {0xC10AF1AB, 0x40973B64, 0x411C9BA6},    // n = 9
                                  {0xC2146667, 0x3FE00000, 0x41F8CCCC}};   // n = 25

class MotionKit : public SceneTest {
protected:
    MotionKit() {
        map(script_routines<&kMotionKit>);
        scene_101_test::plant_cast_chain(mem(), kManager, 3);
        const float data[] = {-30.25f, 62.5f, 12.5f, -17.75f, 0.75f, 0.5f};
        for (uint32_t k = 0; k < 6; ++k) setf(kData + 4 * k, data[k]);
        const float jolt[] = {37.5f, 1.1f, 2.3f, -4.7f, 0.9f, -1.3f, 5.5f, 8.25f, -6.6f};
        for (uint32_t k = 0; k < 9; ++k) setf(kJolt + 4 * k, jolt[k]);
        const uint64_t second = std::bit_cast<uint64_t>(1'000'000.0);
        mem().u32(kPerSecond, static_cast<uint32_t>(second >> 32)).u32(kPerSecond + 4, static_cast<uint32_t>(second));
    }
    void setf(uint32_t a, float v) { mem().u32(a, bits(v)); }
    uint32_t member(uint32_t n, uint32_t field) { return mem().u32(scene_101_test::member_record(kManager, n) + field); }
};

// The arc on the kit's fakes (the height fake answers n / 4): the calls in
// order, x and z the MIPS results at u = (n + shift) / 25, the height asked
// for frame n + shift, the sparks at the position read back with their
// registers and stack words; the frame test last, the timer stopped at its end.
TEST_F(MotionKit, TheArcMovesTheMemberFromItsShiftedFrameWithTwoSparksAndEndsAfterItsFrames) {
    struct Case {
        int step;
        uint32_t shift, frames;
    };
    for (const Case c : {Case{0, 0, 20}, Case{1, 20, 5}}) {
        run(sv::actor_frame_timer_start, 4, 1);
        for (uint32_t k = 0; k <= c.frames; ++k) {
            clear_calls();
            const uint32_t n = k + c.shift;
            const int32_t next = run_step(at(c.step));
            EXPECT_EQ(next, k < c.frames ? c.step : c.step + 1) << n;
            EXPECT_EQ(called(), (k < c.frames ? std::vector<uint32_t>{sv::actor_frame_timer_elapsed, sv::lib::arc_height,
                                                                      sv::lib::spawn_flipbook_sprite_a, sv::lib::spawn_flipbook_sprite_b,
                                                                      sv::actor_frame_timer_passed}
                                              : std::vector<uint32_t>{sv::actor_frame_timer_elapsed, sv::lib::arc_height,
                                                                      sv::lib::spawn_flipbook_sprite_a, sv::lib::spawn_flipbook_sprite_b,
                                                                      sv::actor_frame_timer_passed, sv::actor_frame_timer_stop}))
                << n;
            EXPECT_EQ(calls_to(sv::lib::arc_height)[0].a[0], n);
            EXPECT_EQ(member(1, 0x04), kArcXZ[n][0]) << n;
            EXPECT_EQ(fl(member(1, 0x08)), static_cast<float>(n) * 0.25f) << n;
            EXPECT_EQ(member(1, 0x0C), kArcXZ[n][1]) << n;
            const auto sc = calls_to(sv::lib::spawn_flipbook_sprite_a), sd = calls_to(sv::lib::spawn_flipbook_sprite_b);
            ASSERT_EQ(sc.size(), 1u);
            ASSERT_EQ(sd.size(), 1u);
            EXPECT_EQ(bits(sc[0].f12), kArcXZ[n][0]);
            EXPECT_EQ(sc[0].f14, static_cast<float>(n) * 0.25f + 10.5f);
            EXPECT_EQ(sd[0].f14, static_cast<float>(n) * 0.25f + 8.0f);
            EXPECT_EQ((std::vector<uint32_t>{sc[0].a[2], sc[0].a[3], sc[0].stack[0], sc[0].stack[1], sc[0].stack[2], sc[0].stack[3]}),
                      (std::vector<uint32_t>{kArcXZ[n][1], bits(1.0f), bits(1.0f), bits(1.0f), bits(0.75f), 20u}));
            EXPECT_EQ((std::vector<uint32_t>{sd[0].a[2], sd[0].stack[2], sd[0].stack[3]}),
                      (std::vector<uint32_t>{kArcXZ[n][1], bits(0.5f), 20u}));
            next_frame();
        }
    }
}

TEST_F(MotionKit, SparksAtAMissingMemberAreReportedAndSpawnAtTheOrigin) {
    mem().u32(kManager + 0x2000 + 0x08, 0);  // member 2's controller was never made
    testing::internal::CaptureStderr();
    EXPECT_EQ(run_step(at(2)), 2);
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
    const auto sc = calls_to(sv::lib::spawn_flipbook_sprite_a), sd = calls_to(sv::lib::spawn_flipbook_sprite_b);
    ASSERT_EQ(sc.size(), 1u);
    ASSERT_EQ(sd.size(), 1u);
    EXPECT_EQ((std::vector<float>{sc[0].f12, sc[0].f14, fl(sc[0].a[2]), sd[0].f14}), (std::vector<float>{0.0f, 10.5f, 0.0f, 8.0f}));
    EXPECT_EQ(sc[0].stack[2], bits(1.0f));
    EXPECT_EQ(sd[0].stack[2], bits(0.5f));
}

// The jolt: u = c / 2.0 on the three calls (0, 0.5, 1.0); fovy, eye and
// look-at set in that order with the MIPS values; the counter counts each call
// and is reset at the third, where the step goes on.
TEST_F(MotionKit, TheJoltSetsTheCameraFromItsCounterOnThreeCallsThenGoesOn) {
    for (uint32_t c = 0; c < 3; ++c) {
        clear_calls();
        EXPECT_EQ(run_step(at(3)), c < 2 ? 3 : 4) << c;
        EXPECT_EQ(called(), (std::vector<uint32_t>{sv::camera_set_fovy, sv::camera_set_eye, sv::camera_set_look_at}));
        const auto fovy = calls_to(sv::camera_set_fovy)[0], e = calls_to(sv::camera_set_eye)[0], l = calls_to(sv::camera_set_look_at)[0];
        EXPECT_EQ((std::vector<uint32_t>{bits(fovy.f12), bits(e.f12), bits(e.f14), e.a[2], bits(l.f12), bits(l.f14), l.a[2]}),
                  (std::vector<uint32_t>(kJoltValues[c], kJoltValues[c] + 7)))
            << c;
        EXPECT_EQ(mem().u32(kCounter), c < 2 ? c + 1 : 0u);
    }
    mem().u32(kCounter, 7);  // entered past 3: the camera set at u = 3.5, then on at once
    EXPECT_EQ(run_step(at(3)), 4);
    EXPECT_EQ(calls_to(sv::camera_set_eye).back().f12, 1.1f + 0.5f * 3.5f);
}

// The ramp: x and z start + span f, y toward its end from the start word read
// at each call; a missing chain (member 2's) reported and only that value skipped.
TEST_F(MotionKit, TheRampGoesTowardItsEndFromAStartReadAtRunTimeAndSkipsAMissingMember) {
    setf(kStart, 6.3999996f);
    run(sv::actor_frame_timer_start, 4, 1);
    mem().u32(kManager + 0x2000 + 0x08, 0);
    const uint32_t ns[] = {1, 9, 25};
    uint32_t k = 0, n = 0;
    for (uint32_t i = 0; i < 3; ++i) {
        while (n < ns[i]) next_frame(), ++n;
        testing::internal::CaptureStderr();
        EXPECT_EQ(run_step(at(4)), 4);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said.empty(), k > 0) << "reported once for the step";
        ++k;
        EXPECT_EQ(member(1, 0x04), kRamp[i][0]) << n;
        EXPECT_EQ(member(1, 0x08), kRamp[i][1]) << n;
    }
    EXPECT_EQ(mem().u32(scene_101_test::member_record(kManager, 2) + 0x0C), 0u) << "member 2's z never written";
    setf(kStart, 1.75f);
    EXPECT_EQ(run_step(at(4)), 4);
    EXPECT_EQ(fl(member(1, 0x08)), 1.75f) << "the start read again";
}

// The timed move: t = float(e / 1e6) / 2.0 at 0.5 s, 1.25 s and 2.5 s
// (written past the end too), both values start + span t; with member 2's
// controller missing its z is skipped, reported once for the step, and the
// point sound at it is not played; with it back the sound is at its root.
TEST_F(MotionKit, ATimedMoveWritesItsCheckedTargetsAndAPointSoundNeedsItsMember) {
    run(sv::actor_timer_start, 4, 1);
    mem().u32(kManager + 0x2000 + 0x08, 0);
    uint32_t k = 0;
    for (const uint64_t us : {500'000u, 1'250'000u, 2'500'000u}) {
        set_clock_us(us);
        clear_calls();
        testing::internal::CaptureStderr();
        EXPECT_EQ(run_step(at(5)), 5);
        EXPECT_EQ(testing::internal::GetCapturedStderr().empty(), k++ > 0) << "reported once for the step";
        volatile float t = static_cast<float>(static_cast<double>(us) / 1e6) / 2.0f;
        EXPECT_EQ(fl(member(1, 0x04)), -3.5f + 12.25f * t) << us;
        EXPECT_EQ(called(), (std::vector<uint32_t>{sv::actor_timer_elapsed_us, sv::ull_to_d})) << "no sound without the member";
    }
    EXPECT_EQ(fl(member(1, 0x04)), -3.5f + 12.25f * 1.25f) << "t = 1.25 past the end";
    EXPECT_EQ(mem().u32(scene_101_test::member_record(kManager, 2) + 0x0C), 0u) << "member 2's z never written";
    mem().u32(kManager + 0x2000 + 0x08, kManager + 0x3000);
    setf(scene_101_test::member_record(kManager, 2) + 0x04, 9.5f);
    setf(scene_101_test::member_record(kManager, 2) + 0x08, -1.5f);
    clear_calls();
    EXPECT_EQ(run_step(at(5)), 5);
    EXPECT_EQ(fl(mem().u32(scene_101_test::member_record(kManager, 2) + 0x0C)), 7.0f + -5.5f * 1.25f);
    const auto s = calls_to(sv::scene_sound_at_point);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ((std::vector<uint32_t>{bits(s[0].f12), bits(s[0].f14), s[0].a[2], s[0].a[3], s[0].stack[0], s[0].stack[1]}),
              (std::vector<uint32_t>{bits(9.5f), bits(-1.5f), bits(7.0f + -5.5f * 1.25f), 1660u, bits(0.75f), bits(1.0f)}));
}

}  // namespace motion_forms_test
