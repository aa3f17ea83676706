// Animation data: headers through the kind table, the frame position of a
// reference, keyframes streamed from file A and sampled into pose records, and
// the mirrored angles.
#include "tests/game/dlist/anim_oracle_golden.h"
#include "tests/game/anim_fixture.h"

namespace {

using namespace game;
using gametest::AnimTest;
namespace a = game::anim;

// Scratch places in RDRAM: a planted animation reference, and the results of the routine under
// test.
constexpr uint32_t kRef = 0x80340000, kOut = 0x80340100;

class AnimData : public AnimTest {};

TEST_F(AnimData, HeaderOfAnIdIsCopiedFromTheKindsEntry) {
    Anim an;
    an.count = 7, an.length = 33, an.closed = true, an.tracks = 3, an.vectors = 2;
    // Entry 0 gets a different animation, so a load that ignored the id would copy the wrong
    // header.
    add_anim(0, Anim{});
    const uint32_t id = add_anim(4, an);
    run(vram::anim_header_load, id);
    // Headers are 16 bytes each, so the entry of number 4 lies at +64.
    EXPECT_EQ(mem().bytes(a::kHeader, 16), mem().bytes(kHeaders + 64, 16));
    // The halfword at +0xA packs two fields: bit 15 marks a closed animation and the low bits hold
    // the length, 33 here.
    EXPECT_EQ(mem().u16(a::kHeader + 0xA), 0x8000u | 33);

    // The file A start through the kind's first file number, as 64 bits in v0:v1.
    run(vram::anim_file_rom_start, id);
    EXPECT_EQ(static_cast<uint32_t>(ctx().r3), kRomA);
    EXPECT_EQ(static_cast<uint32_t>(ctx().r2), 0u);
}

TEST_F(AnimData, FramePositionMatchesTheMipsOracle) {
    uint16_t n = 0;
    for (const auto& g : animgolden::kPositions) {
        SCOPED_TRACE(testing::Message() << "length " << g.length << " count " << g.count << " frame " << g.frame);
        Anim an;
        an.count = g.count, an.length = g.length, an.closed = g.closed != 0, an.tracks = 1;
        // Each golden case adds an animation under a new number, so no case reads the header of an
        // earlier one.
        const uint32_t id = add_anim(n++, an);
        plant_ref(kRef, {id, g.frame, 0, std::bit_cast<float>(g.speed)});
        // The four addresses receive the position and fraction as float words, then the step count
        // and last frame as halfwords; the limit comes back in f0.
        run_args(vram::anim_frame_position, {kRef, kOut, kOut + 4, kOut + 8, kOut + 10});
        EXPECT_EQ(mem().u32(kOut), g.position);
        EXPECT_EQ(mem().u32(kOut + 4), g.fraction);
        EXPECT_EQ(mem().u16(kOut + 8), g.steps);
        EXPECT_EQ(mem().u16(kOut + 10), g.last);
        EXPECT_EQ(std::bit_cast<uint32_t>(ctx().f0.fl), g.limit);
        // The last frame alone: one less than the step count, 65535 for none.
        EXPECT_EQ(run(vram::anim_last_frame, kRef), static_cast<uint16_t>((g.steps & 0x7FFF) - 1));
    }
}

TEST_F(AnimData, SmallAccessorsAndANaNSpeed) {
    const uint32_t id = add_anim(0, Anim{});
    plant_ref(kRef, {id, 0x1234, 0x0110, 1.0f});
    EXPECT_EQ(run(vram::anim_ref_frame, kRef), 0x1234u);
    // The high half is filled with other bits to show that the result is the low 16 bits alone.
    for (uint32_t count : {0u, 1u, 9u, 65535u}) EXPECT_EQ(run(vram::scale_frame_count, 0xABC00000u | count), count);

    // A NaN speed takes the MIPS conversion (0x7FFFFFFF, low half 0xFFFF) instead of undefined behaviour.
    plant_ref(kRef, {id, 3, 0, std::bit_cast<float>(0x7FC00000u)});
    run_args(vram::anim_frame_position, {kRef, kOut, kOut + 4, kOut + 8, kOut + 10});
    EXPECT_EQ(mem().u16(kOut + 8), 0xFFFFu);
    EXPECT_EQ(mem().u16(kOut + 10), 0xFFFEu);
}

TEST_F(AnimData, ReadsRaiseTheCartridgeBusyByteOnlyWhileTheyRun) {
    std::vector<uint8_t> busy;
    std::vector<uint32_t> args;
    // The fake stands in for the cartridge read and notes the busy byte at that moment, the one
    // point where it should be 1. It also records the three arguments, which must pass through
    // unchanged.
    fake(vram::rom_read).does([&](uint8_t* r, vuderu_context* c) {
        busy.push_back(vuderu::load_u8(r, a::kCartridgeBusy));
        args = {static_cast<uint32_t>(c->r4), static_cast<uint32_t>(c->r5), static_cast<uint32_t>(c->r6)};
    });
    mem().u8(a::kCartridgeBusy, 0);
    run(vram::rom_read_flagged, 0x123456, 0x80350000, 48);
    EXPECT_EQ(busy, std::vector<uint8_t>{1});
    EXPECT_EQ(args, (std::vector<uint32_t>{0x123456, 0x80350000, 48}));
    EXPECT_EQ(mem().u8(a::kCartridgeBusy), 0u);
}

// A model of root and body on track 0; the channel map puts the body in channel 0.
class Sampling : public AnimTest {
protected:
    // Samples channel 0 into the pose records: q is the fraction between keyframe k and the next,
    // and count the number of parts with the root included. Map entry 1 is set on each call; tests
    // with more parts must set the other entries themselves.
    uint32_t sample(uint32_t id, uint16_t flags, float q, uint32_t k, uint32_t count = 2) {
        mem().u16(a::kChannelMap + 2, 0);
        return run_args(vram::anim_sample_channel, {id, uint32_t{flags}, f32_bits(1.0f), f32_bits(q), a::kPoses, k, count, kTable,
                                                    a::kChannelMap, 0});
    }
    std::array<int16_t, 3> pose_angles(uint32_t i) {
        // The root has no pose record, so part 1 comes first. A record is 20 bytes: three halfword
        // angles at +0 and three float scales at +8.
        const uint32_t p = a::kPoses + 20 * (i - 1);
        return {s16(p), s16(p + 2), s16(p + 4)};
    }
    float pose_scale(uint32_t i, uint32_t c) { return f32(a::kPoses + 20 * (i - 1) + 8 + 4 * c); }
};

TEST_F(Sampling, AnglesAndScalesBetweenTwoKeyframesMatchTheMipsOracle) {
    build_model(2, {0, 0, 0});
    uint16_t n = 0;
    for (const auto& g : animgolden::kAngles) {
        SCOPED_TRACE(testing::Message() << g.a << " -> " << g.b);
        Anim an;
        an.count = 2, an.tracks = 1, an.vectors = 1;
        // Keyframe 0 holds a and keyframe 1 holds b in all three components, so one golden result
        // checks x, y and z alike.
        an.vector = [&](uint32_t k, uint32_t, uint32_t) -> std::array<int16_t, 3> {
            const int16_t v = k == 0 ? g.a : g.b;
            return {v, v, v};
        };
        sample(add_anim(n++, an), 0, std::bit_cast<float>(g.q), 0);
        EXPECT_EQ(pose_angles(1), (std::array<int16_t, 3>{g.result, g.result, g.result}));
        EXPECT_EQ(pose_scale(1, 0), 1.0f) << "one vector per track: scale 1.0";
    }
    for (const auto& g : animgolden::kScales) {
        SCOPED_TRACE(testing::Message() << g.a << " -> " << g.b);
        Anim an;
        an.count = 2, an.tracks = 1, an.vectors = 2;
        an.vector = [&](uint32_t k, uint32_t, uint32_t e) -> std::array<int16_t, 3> {
            // Vector 0, the angles, stays 0 so that the golden pair reaches the scales alone.
            const int16_t v = e == 0 ? 0 : k == 0 ? g.a : g.b;
            return {v, v, v};
        };
        sample(add_anim(n++, an), 0, std::bit_cast<float>(g.q), 0);
        for (uint32_t c = 0; c < 3; ++c) EXPECT_EQ(std::bit_cast<uint32_t>(pose_scale(1, c)), g.result);
    }
}

TEST_F(Sampling, ReadsOneOrTwoKeyframesOfTheChannelsTracksFromFileA) {
    build_model(4, {0, 0, 0});
    Anim an;
    an.count = 5, an.tracks = 3, an.vectors = 2;
    const uint32_t id = add_anim(0, an);
    // The low 24 bits of a header's first word are the offset of its keyframes from the start of
    // file A.
    const uint32_t keyframes = mem().u32(kHeaders) & 0xFFFFFF;
    mem().u16(a::kChannelMap + 4, 0).u16(a::kChannelMap + 6, 0);

    EXPECT_EQ(sample(id, 0, 0.0f, 3, 4), 4u);
    const auto& one = rom_reads().calls().back();
    // A vector is three halfwords, 6 bytes, so a keyframe of 3 tracks with 2 vectors takes 36
    // bytes and keyframe 3 starts at 108.
    EXPECT_EQ(one.a[0], kRomA + keyframes + 3 * 3 * 2 * 6);
    EXPECT_EQ(one.a[1], a::kKeyframes);
    // With fraction 0 the next keyframe is not needed, and one keyframe is read.
    EXPECT_EQ(one.a[2], 3u * 2 * 6);
    for (uint32_t i = 1; i < 4; ++i) {
        EXPECT_EQ(pose_angles(i), (an.vector(3, i - 1, 0))) << i;
        // At keyframe k, track t, the expected x scale is (256 + 16k + t) / 256 and the z scale
        // (512 - k) / 256, which is why z is the same for the three parts.
        EXPECT_EQ(pose_scale(i, 0), (256.0f + 48.0f + (i - 1)) / 256.0f) << i;
        EXPECT_EQ(pose_scale(i, 2), 509.0f / 256.0f) << i;
    }
    EXPECT_EQ(sample(id, 0, 0.5f, 3, 4), 4u);
    // A fraction above 0 needs keyframes 3 and 4, so the read doubles to 72 bytes. Track 1 then
    // lies halfway between 310 and 410.
    EXPECT_EQ(rom_reads().calls().back().a[2], 2u * 3 * 2 * 6);
    EXPECT_EQ(pose_angles(2), (std::array<int16_t, 3>{360, 361, 362}));
}

TEST_F(Sampling, PartsBeyondTheTracksAndOtherChannelsKeepTheirPoses) {
    build_model(6, {0, 0, 0});
    Anim an;
    an.count = 2, an.tracks = 2;
    const uint32_t id = add_anim(0, an);
    // A fill pattern, so that a pose nobody wrote still reads 0x7777.
    mem().fill(a::kPoses, 20 * 6, 0x77);
    // Part 2 goes to channel 1 although it has a track. Parts 3 to 5 are in channel 0 but would
    // need tracks 2 to 4, and the animation has just 0 and 1.
    for (uint32_t i = 1; i < 6; ++i) mem().u16(a::kChannelMap + 2 * i, i == 2 ? 1 : 0);
    EXPECT_EQ(sample(id, 0, 0.0f, 0, 6), 3u) << "the tracks plus one";
    EXPECT_EQ(pose_angles(1), (std::array<int16_t, 3>{0, 1, 2}));
    for (uint32_t i : {2u, 3u, 4u, 5u}) EXPECT_EQ(mem().u16(a::kPoses + 20 * (i - 1)), 0x7777u) << i;

    // A part without a model entry is never posed.
    mem().u32(state(1) + 0x28, 0);
    mem().fill(a::kPoses, 20, 0x55);
    sample(id, 0, 0.0f, 0, 6);
    EXPECT_EQ(mem().u16(a::kPoses), 0x5555u);
}

TEST_F(Sampling, MirroredChannelsSampleTheMirrorTrackAndMirrorItsAngles) {
    build_model(2, {0, 0, 0});
    Anim an;
    an.count = 2, an.tracks = 6;
    const uint32_t id = add_anim(0, an);
    struct Case {
        uint8_t track;
        std::array<int16_t, 3> mirrored;
    };
    // Track t holds (10t, 10t + 1, 10t + 2) at keyframe 0.
    const Case cases[] = {{0, {0x3000, 1, 0x3000 - 2}},
                          {5, {0x200A - 50, 0x2000 - 51, 52}},
                          {3, {0x2000 - 30, 0x2000 - 31, 32}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int{c.track});
        // The byte at +0x69 names the track to read in a mirrored channel, so part 1 gets the
        // angles of that track and not of its own track 0.
        mem().u8(state(1) + 0x69, c.track);
        sample(id, a::kMirrored, 0.0f, 0);
        EXPECT_EQ(pose_angles(1), c.mirrored);
    }
}

TEST_F(AnimData, MirrorTableHasThreeTrackClasses) {
    struct Case {
        uint32_t track;
        int16_t x, y, z, mx, my, mz;
    };
    // Track 0 mirrors x and z about 0x3000 and keeps y. Track 5 mirrors x about 0x200A and y about
    // 0x2000; other tracks use 0x2000 for both, and z stays. Results are cut to 16 bits and not
    // reduced to a turn: 0x3000 + 0x7000 = 0xA000 is stored as -0x6000.
    const Case cases[] = {
        {0, 100, 200, 300, 0x3000 - 100, 200, 0x3000 - 300},
        {5, 100, 200, 300, 0x200A - 100, 0x2000 - 200, 300},
        {1, 100, 200, 300, 0x2000 - 100, 0x2000 - 200, 300},
        {0x105, -5000, 7000, 1, 0x200A + 5000, 0x2000 - 7000, 1},  // the track is a byte
        {0, 0x7000, 0, -0x7000, static_cast<int16_t>(0x3000 - 0x7000), 0, static_cast<int16_t>(0x3000 + 0x7000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.track);
        mem().u16(kOut, static_cast<uint16_t>(c.x)).u16(kOut + 2, static_cast<uint16_t>(c.y)).u16(kOut + 4, static_cast<uint16_t>(c.z));
        // The routine takes three addresses and changes the angles in place, so the inputs are
        // planted anew for each case.
        run(vram::angles_mirror, kOut, kOut + 2, kOut + 4, c.track);
        EXPECT_EQ(s16(kOut), c.mx);
        EXPECT_EQ(s16(kOut + 2), c.my);
        EXPECT_EQ(s16(kOut + 4), c.mz);
    }
    // The state form works on +0x10..+0x14.
    mem().u16(kOut + 0x10, 100).u16(kOut + 0x12, 200).u16(kOut + 0x14, 300);
    // Track 5 again, so x is taken from 0x200A and y from 0x2000 as in the table above.
    run(vram::state_angles_mirror, kOut, 5);
    EXPECT_EQ(s16(kOut + 0x10), 0x200A - 100);
    EXPECT_EQ(s16(kOut + 0x12), 0x2000 - 200);
}

TEST_F(AnimData, OneTrackSampledAtTheReferencesKeyframe) {
    Anim an;
    an.count = 4, an.length = 4, an.tracks = 5, an.vectors = 2;
    const uint32_t id = add_anim(0, an);
    const uint32_t keyframes = mem().u32(kHeaders) & 0xFFFFFF;
    mem().fill(kOut, 20, 0);
    // The second word packs frame 2 above the flags. Count and length are both 4, so frame 2 falls
    // on keyframe 2; the track is 3.
    run_args(vram::anim_sample_track, {id, (2u << 16) | a::kMirrored, f32_bits(1.0f), 3, kOut});
    const auto& read = rom_reads().calls().back();
    // Only the one track is read: 5 tracks x 2 keyframes + 3 = 13 tracks of 12 bytes come before
    // it, 156 bytes in all.
    EXPECT_EQ(read.a[0], kRomA + keyframes + (5 * 2 + 3) * 2 * 6);
    EXPECT_EQ(read.a[2], 12u);
    // 230 is the stored angle of keyframe 2, track 3. The mirror flag was passed, but this routine
    // leaves mirroring to its caller.
    EXPECT_EQ(s16(kOut), 230) << "not mirrored";
    EXPECT_EQ(s16(kOut + 4), 232);
    EXPECT_EQ(f32(kOut + 8), (256.0f + 32.0f + 3.0f) / 256.0f);
    EXPECT_EQ(f32(kOut + 16), 510.0f / 256.0f);
    // One vector per track: scales 1.0.
    an.vectors = 1;
    run_args(vram::anim_sample_track, {add_anim(1, an), 0, f32_bits(1.0f), 0, kOut});
    EXPECT_EQ(f32(kOut + 12), 1.0f);
}

}  // namespace
