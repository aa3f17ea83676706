// Code file 100's sounds: plain requests passing the caller's registers on,
// exact 1/0 answers, the positional volume and pan against MIPS-computed
// goldens, the angle brought to 13 bits, and the moving sound's beats and
// points (goldens).
#include <bit>

#include "game/vram/sound.h"
#include "tests/game/event_support/services_fixture.h"
#include "tests/game/event_support/support_services_golden.h"
#include "tests/game/trig_tables.h"

namespace scene_sounds_test {

using gametest::ServicesTest;
namespace v = game::event_support::vram;
namespace snd = game::event_support::sound;
using std::bit_cast;

// Fixture that runs scene_sound_at_point against a recorded sound_request. In the recorded call
// a[0] is the sound, a[1] the pan and a[2] the volume.
class SceneSounds : public ServicesTest {
protected:
    SceneSounds() { request_ = &neighbour(game::vram::sound_request); }
    // scene_sound_at_point(x, y, z, id, scale, factor).
    void at_point(float x, float y, float z, uint32_t id, float scale, float factor) {
        // Only x and y travel in float registers (f12, f14). z and the id follow as words in a2
        // and a3, scale and factor on the stack, so the floats among them are passed as raw bits.
        run_floats(v::scene_sound_at_point, x, y, {bit_cast<uint32_t>(z), id, bit_cast<uint32_t>(scale), bit_cast<uint32_t>(factor)});
    }
    void put_k(float k) { mem().f32(snd::kVolumeNumerator, k); }
    void put_p(double p) { put_f64(snd::kPanAmplitude, p); }
    gametest::Fake* request_;
};

TEST_F(SceneSounds, PlainRequestsPassTheLowHalfAndLeaveTheOtherRegisters) {
    for (const auto& [routine, callee] : {std::pair{v::support_sound_play, game::vram::sound_play},
                                          std::pair{v::support_sound_ring_add, game::vram::sound_play_next}}) {
        auto& f = neighbour(callee);
        // Distinct marks in r5 to r7 show up in the callee's a[1] to a[3] if the routine leaves
        // them alone. The routine is then called directly with this context, so r4 is its one real
        // argument.
        ctx().r5 = 0x11, ctx().r6 = 0x22, ctx().r7 = 0x33;
        ctx().r4 = 0x12345;
        get_function(static_cast<int32_t>(routine))(rdram(), &ctx());
        ASSERT_EQ(f.count(), 1u);
        EXPECT_EQ((std::vector<uint32_t>{f.calls()[0].a[0], f.calls()[0].a[1], f.calls()[0].a[2], f.calls()[0].a[3]}),
                  (std::vector<uint32_t>{0x2345, 0x11, 0x22, 0x33}));
    }
}

TEST_F(SceneSounds, PlayingAndRingTestsAnswerExactlyOneOrZero) {
    auto& playing = neighbour(game::vram::sound_is_playing);
    auto& ring = neighbour(game::vram::sound_delayed_count);
    // 0x40 is the telling case: a routine that merely handed on the driver's answer would return
    // 0x40 instead of 1.
    for (const uint32_t driver : {0x40u, 1u, 0u}) {
        answer(game::vram::sound_is_playing, driver);
        answer(game::vram::sound_delayed_count, driver);
        EXPECT_EQ(run(v::support_sound_playing, 0x10123), driver != 0 ? 1u : 0u);
        EXPECT_EQ(run(v::support_sound_ring_busy, 0x77), driver != 0 ? 1u : 0u);
    }
    // The first call was made with 0x10123, of which only the low half 0x0123 reaches the driver.
    EXPECT_EQ(playing.calls()[0].a[0], 0x0123u);
    EXPECT_EQ(ring.calls()[0].a[0], 0u) << "the driver's second ring";
}

TEST_F(SceneSounds, TheVolumeFallsWithTheDistanceAsTheOracleComputes) {
    for (const auto& g : support_services_oracle::kVolumes) {
        put_k(bit_cast<float>(g.k));
        put_pose({bit_cast<float>(g.ex), bit_cast<float>(g.ey), bit_cast<float>(g.ez)}, {0.0f, 0.0f, 100.0f});
        // The recorder keeps its calls across the goldens, so each pass checks for exactly one
        // more than before.
        const std::size_t before = request_->count();
        at_point(bit_cast<float>(g.x), bit_cast<float>(g.y), bit_cast<float>(g.z), 0x30042, bit_cast<float>(g.scale),
                 bit_cast<float>(g.factor));
        ASSERT_EQ(request_->count(), before + 1);
        const auto& c = request_->calls().back();
        EXPECT_EQ(c.a[0], 0x42u);
        EXPECT_EQ(c.a[2], g.volume) << "point " << bit_cast<float>(g.x) << " scale " << bit_cast<float>(g.scale);
    }
}

TEST_F(SceneSounds, ThePanIs64PlusTheAmplitudeTimesTheSineAsTheOracleComputes) {
    put_k(8000.0f);
    put_pose({0, 0, 0}, {0, 0, 100});
    for (const auto& g : support_services_oracle::kPans) {
        // The sine is planted from the golden, so the pan depends on the amplitude and this value
        // alone, whatever angle the point gives.
        neighbour(game::vram::angle_sin, [&g](uint8_t*, vuderu_context* c) { c->f0.fl = bit_cast<float>(g.sine); });
        put_p(bit_cast<double>(g.amplitude));
        at_point(10.0f, 0.0f, 50.0f, 1, 1.0f, 1.0f);
        EXPECT_EQ(request_->calls().back().a[1], g.pan) << bit_cast<float>(g.sine) << " x " << bit_cast<double>(g.amplitude);
    }
}

// The angle between the point and the look-at, as a signed 16-bit difference
// brought to 13 bits, is what angle_sin receives.
TEST_F(SceneSounds, TheAngleDifferenceIsBroughtToThirteenBits) {
    // a is the angle answered for the point, b the one for the look-at, r the word angle_sin must
    // receive.
    struct Case {
        uint32_t a, b, r;
    };
    // The result lies in -4096..4095. 100 - 8000 = -7900, and adding 8192 gives 292; 8000 - 100 =
    // 7900 becomes -292, or 0xFFFFFEDC. 4096 is the first difference to wrap, to -4096, while 2048
    // stays as it is.
    const Case cases[] = {{100, 8000, 292}, {8000, 100, 0xFFFFFEDC}, {2048, 0, 2048}, {4096, 0, 0xFFFFF000}, {0, 0, 0}};
    put_pose({0, 0, 0}, {0, 0, 100});
    for (const Case& c : cases) {
        // The answers are used in call order, the point's angle first and the look-at's second.
        // Swapping the two calls would turn the sign of the difference.
        auto& atan = fake(game::vram::angle_atan2).returns({c.a, c.b});
        auto& sine = neighbour(game::vram::angle_sin);
        at_point(1.0f, 2.0f, 3.0f, 1, 1.0f, 1.0f);
        ASSERT_EQ(atan.count(), 2u);
        EXPECT_EQ(atan.calls()[0].f12, 3.0f) << "z - ez first";
        EXPECT_EQ(atan.calls()[0].f14, 1.0f);
        // The second call measures the look-at from the eye: 100 - 0 along z.
        EXPECT_EQ(atan.calls()[1].f12, 100.0f);
        ASSERT_EQ(sine.count(), 1u);
        EXPECT_EQ(sine.calls()[0].a[0], c.r) << c.a << " - " << c.b;
    }
}

// With the game's own angle routines: straight ahead 64, a quarter turn to
// either side 64 + P and 64 - P truncated.
TEST_F(SceneSounds, AheadAndAQuarterTurnAsideGiveTheMiddleAndBothEnds) {
    gametest::plant_trig_tables(mem());
    put_k(8000.0f);
    // The fraction tells truncation from rounding: 64 - 40.7 = 23.3 gives 23, and 64 + 40.7 =
    // 104.7 gives 104, where rounding would give 105.
    put_p(40.7);
    // The eye is away from the origin, so the quarter turns come out only if the point and the
    // look-at are both taken relative to it.
    put_pose({10, 5, 10}, {10, 5, 110});
    struct Case {
        float x, z;
        uint32_t pan;
    };
    // Looking along +z: a point on the +x side turns the angle by -2048.
    for (const Case& c : {Case{10, 60, 64}, Case{60, 10, 23}, Case{-40, 10, 104}}) {
        at_point(c.x, 5.0f, c.z, 1, 1.0f, 1.0f);
        EXPECT_EQ(request_->calls().back().a[1], c.pan) << c.x << "," << c.z;
    }
}

TEST_F(SceneSounds, WithoutACameraSlotTheSoundIsReportedAndNotRequested) {
    mem().u32(kNodeWord, 0);
    testing::internal::CaptureStderr();
    at_point(1, 2, 3, 1, 1, 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("camera"), std::string::npos);
    EXPECT_EQ(request_->count(), 0u);
}

// Puts a recorder in place of scene_sound_at_point, so each beat of the moving sound appears as
// one call with its point, id and scale.
class MovingSound : public SceneSounds {
protected:
    MovingSound() {
        // The two scales differ, so a recorded call tells which beat it came from.
        mem().f32(snd::kBeatScaleA, 0.75f).f32(snd::kBeatScaleB, 0.25f);
        at_ = &neighbour(v::scene_sound_at_point);
    }
    // The segment runs from (0, 4, -8) to (40, 8, 0). a and b are the counts within the period at
    // which the sound plays, with scale A and scale B.
    void setup(uint32_t frames, int32_t a, int32_t b, uint32_t period) {
        run_floats(v::moving_sound_setup, 0.0f, 4.0f,
                   {bit_cast<uint32_t>(-8.0f), bit_cast<uint32_t>(40.0f), bit_cast<uint32_t>(8.0f),
                    bit_cast<uint32_t>(0.0f), frames, 0x10099, static_cast<uint32_t>(a), static_cast<uint32_t>(b), period});
    }
    gametest::Fake* at_;
};

TEST_F(MovingSound, PlaysOnTheBeatsAlongTheSegmentAndEndsTheCallAfterTheLastFrame) {
    // The count runs 0, 1, 2, 3 and then starts again, so a period of 3 repeats after four frames.
    // Count 0 falls on frames 0 and 4, count 2 on frame 2, which gives x = 0, 20 and 40.
    setup(4, 0, 2, 3);
    std::vector<uint32_t> results;
    for (int i = 0; i < 7; ++i) results.push_back(run(v::moving_sound_step));
    // Four frames mean five calls answering 0, for frames 0 to 4 with both ends included. Later
    // calls keep answering 1 and play nothing more.
    EXPECT_EQ(results, (std::vector<uint32_t>{0, 0, 0, 0, 0, 1, 1}));
    ASSERT_EQ(at_->count(), 3u);
    const float xs[] = {0.0f, 20.0f, 40.0f};
    const float scales[] = {0.75f, 0.25f, 0.75f};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& c = at_->calls()[i];
        EXPECT_EQ(c.f12, xs[i]) << i;
        EXPECT_EQ(c.f14, 4.0f + (8.0f - 4.0f) * (static_cast<float>(2 * i) / 4.0f));
        EXPECT_EQ(c.a[3], 0x0099u);
        EXPECT_EQ(c.stack[0], bit_cast<uint32_t>(scales[i])) << i;
        EXPECT_EQ(c.stack[1], bit_cast<uint32_t>(1.0f));
    }
}

// A period of 0 plays on every frame: each point as the oracle computes it.
TEST_F(MovingSound, ThePointsAlongTheSegmentAsTheOracleComputes) {
    run_floats(v::moving_sound_setup, -12.3f, 4.75f,
               {bit_cast<uint32_t>(100.1f), bit_cast<uint32_t>(87.6f), bit_cast<uint32_t>(-3.3f),
                bit_cast<uint32_t>(-250.9f), 7, 5, 0, 1, 0});
    // Seven frames give the points 0 to 7 in eight calls; the ninth only ends the movement.
    for (int i = 0; i < 9; ++i) run(v::moving_sound_step);
    ASSERT_EQ(at_->count(), std::size(support_services_oracle::kPoints));
    for (const auto& g : support_services_oracle::kPoints) {
        const auto& c = at_->calls()[g.k];
        // Compared as bits, so a difference in the last place of the float fails too.
        EXPECT_EQ(bit_cast<uint32_t>(c.f12), g.x) << g.k;
        EXPECT_EQ(bit_cast<uint32_t>(c.f14), g.y) << g.k;
        EXPECT_EQ(c.a[2], g.z) << g.k;
    }
}

TEST_F(MovingSound, EqualBeatsUseTheFirstScale) {
    // The period of 9 is longer than the movement, so count 1 comes up once. Both beats match
    // there, yet one sound is played, not two.
    setup(3, 1, 1, 9);
    for (int i = 0; i < 5; ++i) run(v::moving_sound_step);
    ASSERT_EQ(at_->count(), 1u);
    EXPECT_EQ(at_->calls()[0].stack[0], bit_cast<uint32_t>(0.75f));
}

// N = 0 divides 0 by 0: a NaN point, converted without a trap, then the end.
TEST_F(MovingSound, NoFramesGivesANanPointWithoutATrap) {
    // The request counted below has to come from the real scene_sound_at_point, so the
    // constructor's recorder must not stand in its place here.
    fake(v::scene_sound_at_point);
    map_support();
    neighbour(game::vram::angle_atan2);
    neighbour(game::vram::angle_sin);
    put_k(8000.0f);
    // Beat 0 makes the very first frame play, which is where the 0 / 0 fraction reaches the point.
    setup(0, 0, 5, 3);
    EXPECT_EQ(run(v::moving_sound_step), 0u);
    ASSERT_EQ(request_->count(), 1u);
    EXPECT_EQ(request_->calls()[0].a[2], 0xFFu) << "a NaN volume converts to 0x7FFFFFFF";
    EXPECT_EQ(run(v::moving_sound_step), 1u);
}

}  // namespace scene_sounds_test
