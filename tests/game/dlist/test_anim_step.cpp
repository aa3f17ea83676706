// Model animation steps: channels from equal references, frames advanced by the
// play flags (as the frames each step samples), finished flags, and root motion
// against the MIPS oracle.
#include "tests/game/dlist/anim_oracle_golden.h"
#include "tests/game/anim_fixture.h"

namespace {

using namespace game;
using gametest::AnimTest;
namespace a = game::anim;

// Channel building is tested through two tables. The key table holds one 12-byte reference a
// channel (id word, frame and flags halves, speed), and the channel map holds one halfword a part,
// with 0xFFFF for a part that has no channel. The root, part 0, stays at 0xFFFF in these tests.
class Channels : public AnimTest {
protected:
    // The part count comes from the model's own halfword at 0x0C, so build_model has to run first.
    // The result is the number of channels made.
    uint32_t build() { return run(vram::channels_build, kTable, mem().u16(kModel + 0x0C), a::kKeys, a::kChannelMap); }
    std::vector<uint16_t> map(uint32_t parts) {
        std::vector<uint16_t> out;
        for (uint32_t i = 0; i < parts; ++i) out.push_back(mem().u16(a::kChannelMap + 2 * i));
        return out;
    }
};

TEST_F(Channels, PartsShareAChannelWhenIdFrameAndFlagsAgree) {
    const uint32_t id = add_anim(0, Anim{}), other = add_anim(1, Anim{});
    struct Case {
        const char* what;
        Ref part3;
        uint32_t channels;
        std::vector<uint16_t> map;
    };
    // Part 3 alone varies. With another id it opens channel 1, yet part 4 goes back to channel 0,
    // so a part is matched against the earlier channels and not just the latest one. Speed is left
    // out of the match: 2.0 beside 1.0 still gives one channel.
    const Case cases[] = {
        {"all alike", {id, 1, 0, 1.0f}, 1, {0xFFFF, 0, 0, 0, 0}},
        {"another id", {other, 1, 0, 1.0f}, 2, {0xFFFF, 0, 0, 1, 0}},
        {"another frame", {id, 2, 0, 1.0f}, 2, {0xFFFF, 0, 0, 1, 0}},
        {"other flags", {id, 1, a::kLoop, 1.0f}, 2, {0xFFFF, 0, 0, 1, 0}},
        {"another speed", {id, 1, 0, 2.0f}, 1, {0xFFFF, 0, 0, 0, 0}},
    };
    build_model(5, {id, 1, 0, 1.0f});
    mem().u16(0x80063E50, 0x1234);  // the blend map's first entry, right after the map's 48
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The reference lies at 0x5C of a part's state. Planting it over the last case's value is
        // enough to start the next case, since the other parts keep what build_model gave them.
        plant_ref(state(3) + 0x5C, c.part3);
        EXPECT_EQ(build(), c.channels);
        EXPECT_EQ(map(5), c.map);
        for (uint32_t i = 5; i < a::kMaxParts; ++i) ASSERT_EQ(mem().u16(a::kChannelMap + 2 * i), 0xFFFFu);
        EXPECT_EQ(mem().u16(0x80063E50), 0x1234u) << "only the map's entries are cleared";
    }
    // Channel 1 is part 3's own reference; the table past the channels is cleared.
    plant_ref(state(3) + 0x5C, {other, 7, 0x10, 3.0f});
    EXPECT_EQ(build(), 2u);
    EXPECT_EQ(ref_at(a::kKeys + 12).id, other);
    EXPECT_EQ(ref_at(a::kKeys + 12).frame, 7u);
    // A third channel would start at 24, two 12-byte entries in. The zero there shows that nothing
    // is left over from a longer table.
    EXPECT_EQ(mem().u32(a::kKeys + 24), 0u);
}

TEST_F(Channels, MaskedAndSingleForms) {
    const uint32_t id = add_anim(0, Anim{}), other = add_anim(1, Anim{});
    build_model(6, {id, 0, 0, 1.0f});
    plant_ref(state(4) + 0x5C, {other, 0, 0, 1.0f});
    // Parts 2 and 4 only (bits 1 and 3); part 1 is not taken.
    EXPECT_EQ(run_args(vram::channels_build_masked, {kTable, 6, a::kKeys, a::kChannelMap, 0b1010}), 2u);
    // Bit i - 1 of the mask selects part i, so 0b1010 takes parts 2 and 4. Channels are numbered
    // in the order they are first needed: part 2 opens channel 0, and part 4, which has the other
    // id, opens channel 1.
    EXPECT_EQ(map(6), (std::vector<uint16_t>{0xFFFF, 0xFFFF, 0, 0xFFFF, 1, 0xFFFF}));
    // No part selected: no channel.
    EXPECT_EQ(run_args(vram::channels_build_masked, {kTable, 6, a::kKeys, a::kChannelMap, 0}), 0u);
    // One reference for every part.
    EXPECT_EQ(run_args(vram::channels_build_single, {kTable, 6, a::kBlendKeys, a::kBlendChannelMap, other, 0x00050010,
                                                     f32_bits(2.0f)}),
              1u);
    for (uint32_t i = 1; i < 6; ++i) EXPECT_EQ(mem().u16(a::kBlendChannelMap + 2 * i), 0u);
    EXPECT_EQ(mem().u16(a::kBlendChannelMap), 0xFFFFu);
    // The argument word 0x00050010 packs two halves of the reference: frame 5 in the upper one,
    // flags 0x10 in the lower.
    EXPECT_EQ(ref_at(a::kBlendKeys).frame, 5u);
    EXPECT_EQ(ref_at(a::kBlendKeys).speed, 2.0f);
}

TEST_F(Channels, APartWithItsOwnAnimationStepsOnItsOwnAndSpeedsFollowTheFirst) {
    const uint32_t id = add_anim(0, Anim{}), other = add_anim(1, Anim{});
    build_model(5, {id, 0, 0, 1.0f});
    plant_ref(state(3) + 0x5C, {other, 2, 0, 1.0f});
    mem().f32(state(4) + 0x64, 2.0f);  // same channel as part 1, another speed
    // One step samples at the frame a part has now and then advances it. Part 3 therefore shows
    // keyframe 2 while its stored frame already reads 3.
    animate();
    EXPECT_EQ(frame_of(1), 1u);
    EXPECT_EQ(frame_of(3), 3u);
    EXPECT_EQ(mem().u32(state(3) + 0x5C), other);
    EXPECT_EQ(f32(state(4) + 0x64), 1.0f) << "the channel's speed is the first part's";
    // Part p plays track p - 1, and the default angles are 100 a keyframe plus 10 a track plus the
    // axis: keyframe 2 of track 2 gives 200 + 20 + 0, 1, 2.
    EXPECT_EQ(angles(3), (std::array<int16_t, 3>{220, 221, 222})) << "keyframe 2 of track 2";
    EXPECT_EQ(angles(4), (std::array<int16_t, 3>{30, 31, 32})) << "keyframe 0 of track 3";
}

// A model whose tracks show the keyframe sampled: N = L = 5 at speed 1.0, so
// frame f samples keyframe f exactly; track 0's x angle is 100 f (mirrored: the
// mirror track 3, 0x2000 - (100 f + 30)).
class PlayFlags : public AnimTest {
protected:
    // What a run leaves, one entry a step: the keyframe sampled (negated when mirrored), the
    // step's result, and the flags as they stand after the step.
    struct Run {
        std::vector<int> sampled;
        std::vector<int> finished;
        std::vector<uint16_t> flags;
    };
    Run play(uint16_t flags, bool closed, uint16_t start, int steps) {
        Anim an;
        an.count = 5, an.length = 5, an.closed = closed;
        const uint32_t id = add_anim(0, an);
        build_model(2, {id, start, flags, 1.0f});
        Run r;
        for (int n = 0; n < steps; ++n) {
            // The flags are read before the step because an alternating run can flip the mirror
            // flag while it wraps, whereas the angles of this step were sampled under the old
            // value.
            const uint16_t f = flags_of(1);
            r.finished.push_back(static_cast<int>(animate()));
            const int16_t x = angles(1)[0];
            // Turns the angle back into its keyframe. Mirrored frame 3 is stored as 8192 - 330 =
            // 7862, and (8192 - 7862 - 30) / 100 gives 3 again, recorded as -3.
            r.sampled.push_back((f & a::kMirrored) ? -((0x2000 - x - 30) / 100) : x / 100);
            r.flags.push_back(flags_of(1));
            EXPECT_EQ(mem().u8(state(1) + 0x6A), r.finished.back());
        }
        return r;
    }
};

TEST_F(PlayFlags, FramesSampledOverARunOfSteps) {
    constexpr uint16_t H = a::kHold, B = a::kBackward, L = a::kLoop, A = a::kAlternate, M = a::kMirrored;
    struct Case {
        const char* what;
        uint16_t flags;
        bool closed;
        uint16_t start;
        std::vector<int> sampled;  // negative: sampled mirrored
        std::vector<int> finished;
    };
    // Finished turns 1 in the step that samples the end frame, not in the one after it. With a
    // closed cycle the forward wrap goes from 4 to 1 and the backward one from 0 to 3, so the pose
    // shared by the two ends is not shown twice. Looping, alternating and held runs keep returning
    // 0.
    const Case cases[] = {
        {"forward", 0, false, 0, {0, 1, 2, 3, 4, 4, 4}, {0, 0, 0, 0, 1, 1, 1}},
        {"forward closed", 0, true, 2, {2, 3, 4, 4}, {0, 0, 1, 1}},
        {"forward loop", L, false, 2, {2, 3, 4, 0, 1, 2}, {0, 0, 0, 0, 0, 0}},
        {"forward loop closed", L, true, 2, {2, 3, 4, 1, 2, 3, 4, 1}, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"forward alternate", A, false, 3, {3, 4, -0, -1, -2, -3, -4, 0}, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"forward alternate closed", A, true, 3, {3, 4, -1, -2, -3, -4, 1}, {0, 0, 0, 0, 0, 0, 0}},
        {"backward", B, false, 2, {2, 1, 0, 0, 0}, {0, 0, 1, 1, 1}},
        {"backward loop", B | L, false, 1, {1, 0, 4, 3}, {0, 0, 0, 0}},
        {"backward loop closed", B | L, true, 1, {1, 0, 3, 2, 1, 0, 3}, {0, 0, 0, 0, 0, 0, 0}},
        {"backward alternate closed", B | A, true, 1, {1, 0, -3, -2, -1, -0, 3}, {0, 0, 0, 0, 0, 0, 0}},
        {"hold", H, false, 2, {2, 2, 2}, {0, 0, 0}},
        {"hold past the end", H, false, 9, {4, 4, 4}, {0, 0, 0}},
        {"hold past the end closed", H, true, 9, {4, 3, 3}, {0, 0, 0}},
        {"hold over backward and loop", H | B | L, false, 3, {3, 3}, {0, 0}},
        {"mirrored forward", M, false, 3, {-3, -4, -4}, {0, 1, 1}},
    };
    uint32_t n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case after the first rebuilds the fixture by hand, since play() adds its animation
        // at index 0 and builds its model anew. The first case uses the set-up the test framework
        // has just done.
        if (n++ != 0) {
            TearDown();
            SetUp();
        }
        const Run r = play(c.flags, c.closed, c.start, static_cast<int>(c.sampled.size()));
        EXPECT_EQ(r.finished, c.finished);
        // -0 cannot be written: compare mirrored samples through their flags.
        for (std::size_t i = 0; i < c.sampled.size(); ++i) {
            EXPECT_EQ(std::abs(r.sampled[i]), std::abs(c.sampled[i])) << "step " << i;
        }
        std::vector<bool> mirrored_run, mirrored_expected;
        uint16_t before = c.flags;
        // The flags stored for step i are those after it, so they govern step i + 1. `before`
        // carries them over and starts from the case's own flags.
        for (std::size_t i = 0; i < r.flags.size(); ++i) {
            mirrored_run.push_back((before & M) != 0);
            before = r.flags[i];
        }
        // The mirrored steps: those after an odd number of wraps of an alternating run.
        bool m = (c.flags & M) != 0;
        // Rebuilds the expected mirroring from the frame numbers alone. In the forward run 3, 4,
        // 0, 1 the drop from 4 to 0 marks a wrap and flips m; in a backward run the mark is a
        // rise, as from 0 to 3.
        for (std::size_t i = 0; i < c.sampled.size(); ++i) {
            if (i > 0 && (c.flags & A) && std::abs(c.sampled[i]) != std::abs(c.sampled[i - 1]) &&
                ((c.flags & B) ? std::abs(c.sampled[i]) > std::abs(c.sampled[i - 1])
                               : std::abs(c.sampled[i]) < std::abs(c.sampled[i - 1])))
                m = !m;
            mirrored_expected.push_back(m);
        }
        EXPECT_EQ(mirrored_run, mirrored_expected);
    }
}

TEST_F(PlayFlags, ForwardWithoutLoopStopsAtTheLastFrameOfTen) {
    Anim an;
    an.count = 10, an.length = 10;
    const uint32_t id = add_anim(0, an);
    build_model(3, {id, 0, 0, 1.0f});
    std::vector<int> sampled, results;
    for (int n = 0; n < 12; ++n) {
        results.push_back(static_cast<int>(animate()));
        sampled.push_back(angles(1)[0] / 100);
    }
    // Twelve steps on ten frames: the last two repeat keyframe 9, and the result is 1 from the
    // tenth step on, the one that first samples it.
    EXPECT_EQ(sampled, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9}));
    EXPECT_EQ(results, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1}));
    EXPECT_EQ(frame_of(2), 9u);
    EXPECT_EQ(mem().u8(state(2) + 0x6A), 1u);
}

TEST_F(PlayFlags, HalfSpeedInterpolatesBetweenKeyframes) {
    Anim an;
    an.count = 3, an.length = 4;  // speed 0.5: 2 steps, last frame 1
    const uint32_t id = add_anim(0, an);
    build_model(2, {id, 0, a::kLoop, 0.5f});
    animate();
    EXPECT_EQ(angles(1)[0], 0);
    animate();
    // A frame's position is frame / last frame * (keyframes - 1). Here that is 1 / 1 * 2 = 2, and
    // keyframe 2 has the x angle 200.
    EXPECT_EQ(angles(1)[0], 200) << "frame 1 of 1: the last keyframe";
    // A third keyframe at speed 2.0 (8 steps, last 7): frame 1 at position 2/7.
    plant_ref(state(1) + 0x5C, {id, 1, 0, 2.0f});
    animate();
    // Position 2/7 lies between the x angles 0 and 100: 28.57, which the cast cuts to 28. The
    // interpolated angle is truncated, not rounded.
    EXPECT_EQ(angles(1)[0], static_cast<int16_t>(2.0f / 7.0f * 100.0f));
}

// Root motion works on these model fields: its reference at 0x1C, the previous displacement at
// 0x28, a scale at 0x34, the step's delta at 0x38, the same delta in world space at 0x44, and the
// reset byte at 0x76. The root's position is at 0x04 of part 0's state and the body offset at 0x04
// of part 1's.
class RootMotion : public AnimTest {};

TEST_F(RootMotion, StepsMatchTheMipsOracle) {
    uint16_t n = 0;
    for (const auto& g : animgolden::kRoots) {
        SCOPED_TRACE(testing::Message() << "row " << n);
        Anim an;
        // At speed 1.0 the last frame is length - 1, so a length of g.last + 1 makes the row's
        // last frame come out as recorded.
        an.count = 2, an.length = static_cast<uint16_t>(g.last + 1), an.tracks = 1;
        an.root = [&](uint32_t k) -> std::array<float, 6> {
            std::array<float, 6> r{};
            for (uint32_t c = 0; c < 6; ++c) r[c] = k < 3 ? g.rec[k][c] : 0.0f;
            return r;
        };
        const uint32_t id = add_anim(n++, an);
        // n has already been raised by add_anim's argument, so this holds for the first row alone.
        // Later rows reuse the model and overwrite the fields the step reads.
        if (n == 1) build_model(2, {id, 0, 0, 1.0f});
        plant_ref(kModel + 0x1C, {id, g.frame, g.flags, 1.0f});
        for (uint32_t c = 0; c < 3; ++c) {
            mem().f32(kModel + 0x28 + 4 * c, g.previous[c]);
            mem().f32(state(0) + 0x18 + 4 * c, g.scales[c]);
            mem().f32(state(0) + 0x04 + 4 * c, g.pos[c]);
        }
        mem().f32(kModel + 0x34, g.root_scale).u8(kModel + 0x76, 0);
        mem().u16(state(0) + 0x12, g.heading);
        // The part's reference differs from the model's in frame, flags and speed, so the checks
        // after the run can tell that it was copied over the model's and the root's.
        plant_ref(state(1) + 0x5C, {id, 9, 0x40, 4.0f});
        plant_double(a::kHeightScale, animgolden::kRootK);
        run(vram::model_root_motion, kTable, kModel);
        for (uint32_t c = 0; c < 3; ++c) {
            // Results are compared as raw words, so a difference in the last bit of a float fails
            // too.
            EXPECT_EQ(mem().u32(state(1) + 0x04 + 4 * c), g.body[c]) << c;
            EXPECT_EQ(mem().u32(kModel + 0x38 + 4 * c), g.delta[c]) << c;
            EXPECT_EQ(mem().u32(kModel + 0x44 + 4 * c), g.world[c]) << c;
            EXPECT_EQ(mem().u32(state(0) + 0x04 + 4 * c), g.root[c]) << c;
        }
        // The previous displacement is the step's; both references become the body's.
        EXPECT_EQ(ref_at(kModel + 0x1C).flags, 0x40u);
        EXPECT_EQ(ref_at(state(0) + 0x5C).speed, 4.0f);
    }
}

TEST_F(RootMotion, QuantizeMatchesTheMipsOracle) {
    for (const auto& g : animgolden::kQuantized) {
        SCOPED_TRACE(g.value);
        // The input is planted by its bits in f12, the register of the first float argument, and
        // the result is read from f0 in the same way.
        ctx().f12.fl = std::bit_cast<float>(g.value);
        run(vram::quantize_to_1024th);
        EXPECT_EQ(std::bit_cast<uint32_t>(ctx().f0.fl), g.result);
    }
}

TEST_F(RootMotion, ResetHoldAndCycleStartGiveNoDeltaAndAClosedCycleRestartsItsDisplacement) {
    Anim an;
    an.count = 5, an.length = 5, an.closed = true, an.tracks = 1;
    const uint32_t id = add_anim(0, an);
    build_model(2, {id, 0, a::kLoop, 1.0f});
    // Record k: a = (2k, 0.5k, 3k).
    for (uint16_t frame = 0; frame < 12; ++frame) {
        // Read before the step, which advances it: the delta belongs to the frame being sampled.
        // The closed loop runs 0, 1, 2, 3, 4, 1, 2 and so on, so frame 0 with its zero delta comes
        // up once.
        const uint16_t before = mem().u16(kModel + 0x20);
        animate();
        const float dx = f32(kModel + 0x38);
        // The first step is the cycle start: no delta. Frame 1 after a wrap takes
        // record 0's displacement as the previous one, so every step moves by one record.
        EXPECT_EQ(dx, before == 0 ? 0.0f : 2.0f) << "frame " << before;
        EXPECT_EQ(f32(0x801BC028), f32(kModel + 0x44));
    }
    // The reset byte gives one step without motion and is cleared.
    mem().u8(kModel + 0x76, 1);
    animate();
    EXPECT_EQ(f32(kModel + 0x38), 0.0f);
    EXPECT_EQ(mem().u8(kModel + 0x76), 0u);
    animate();
    EXPECT_NE(f32(kModel + 0x38), 0.0f);
}

TEST_F(RootMotion, RootStillAndNoVerticalFlagsAndSixteenthQuantization) {
    Anim an;
    an.count = 9, an.length = 9, an.tracks = 1;
    const uint32_t id = add_anim(0, an);
    struct Case {
        uint16_t flags;
        bool moves, rises;
    };
    for (const Case& c : {Case{0, true, true}, Case{a::kRootStill, false, false}, Case{a::kNoVertical, true, false}}) {
        SCOPED_TRACE(c.flags);
        // Each case starts from fresh memory. The id taken before the loop is used again, which
        // relies on index 0 giving the same id after the rebuild.
        TearDown();
        SetUp();
        add_anim(0, an);
        build_model(2, {id, 0, c.flags, 1.0f});
        mem().u16(kModel + 0x22, c.flags);
        mem().f32(state(0) + 0x04, 0.3f).f32(state(0) + 0x08, 0.7f).f32(state(0) + 0x0C, -0.1f);
        for (int n = 0; n < 4; ++n) animate();
        EXPECT_NE(f32(state(1) + 0x04), 0.0f) << "the body offset is animated in every case";
        const float x = f32(state(0) + 0x04), y = f32(state(0) + 0x08);
        // A root that does not move is still quantized: 0.3 * 1024 = 307.2 goes to 307 / 1024 =
        // 0.2998046875, and 0.7 * 1024 = 716.8 goes to 717 / 1024 = 0.7001953125. Any other value
        // means that a displacement was added.
        EXPECT_EQ(x != 0.2998046875f, c.moves) << x;
        EXPECT_EQ(y != 0.7001953125f, c.rises) << y;
        for (uint32_t k = 0; k < 3; ++k) {
            const float v = f32(state(0) + 0x04 + 4 * k) * 1024.0f;
            EXPECT_EQ(v, std::trunc(v)) << "a multiple of 1/1024";
        }
    }
}

TEST_F(RootMotion, AZeroHeightScaleGivesAnInfinityNotATrap) {
    const uint32_t id = add_anim(0, Anim{});
    build_model(2, {id, 1, 0, 1.0f});
    plant_double(a::kHeightScale, 0.0);
    run(vram::model_root_motion, kTable, kModel);
    EXPECT_TRUE(std::isinf(f32(state(1) + 0x08)));
    plant_double(a::kHeightScale, 64.0);  // read again on every step
    run(vram::model_root_motion, kTable, kModel);
    // No animation step ran in between, so the frame is still 1 and its record's height 32 + 1 is
    // divided by the new 64.
    EXPECT_EQ(f32(state(1) + 0x08), 33.0f / 64.0f);
}

TEST_F(Channels, OptionalFormStepsTheSelectedPartsAndRootMotionOnlyWithBitZero) {
    const uint32_t id = add_anim(0, Anim{});
    build_model(5, {id, 0, 0, 1.0f});
    mem().f32(state(0) + 0x04, 5.0f);
    // Bits 1 and 2 select parts 2 and 3. Bit 0 stands for part 1 and also switches root motion on.
    EXPECT_EQ(run(vram::model_animate_opt, kTable, kModel, 0b0110), 0u);
    EXPECT_EQ(frame_of(1), 0u);
    EXPECT_EQ(frame_of(2), 1u);
    EXPECT_EQ(frame_of(3), 1u);
    EXPECT_EQ(frame_of(4), 0u);
    EXPECT_EQ(f32(state(1) + 0x04), 0.0f) << "no root motion without bit 0";
    run(vram::model_animate_opt, kTable, kModel, 0b0001);
    EXPECT_EQ(frame_of(1), 1u);
    EXPECT_EQ(f32(state(1) + 0x04), 1.0f) << "the body offset of record 0";
    // No part selected: nothing stepped, result 0.
    ctx().r2 = 7;
    // r2 held 7 before the call, so the 0 must have been written by the routine itself.
    EXPECT_EQ(run(vram::model_animate_opt, kTable, kModel, 0), 0u);
}

}  // namespace
