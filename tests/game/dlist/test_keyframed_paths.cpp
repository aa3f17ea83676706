// Keyframed paths: part, rotation and camera paths sampled per call from keys
// planted in RDRAM (the resource lookup a fake answering with the keys'
// address), their end, loop and restart, and the wrapped angle interpolation.
#include <bit>
#include <vector>

#include "game/records/kernel_records.h"
#include "game/vram/dlist.h"
#include "game/vram/kernel.h"
#include "tests/game/game_fixture.h"

namespace {

using namespace game;

// The part's field at 0x2C leads to the state record that the paths write; the descriptor at kDesc
// says which keys to use and for how long.
constexpr uint32_t kPart = 0x80300000, kState = 0x80300100, kDesc = 0x80301000;
constexpr uint32_t kData = 0x80310000, kOther = 0x80320000;
constexpr double kPathPi = 3.141592653589793;

class KeyframedPaths : public gametest::GameTest {
protected:
    void SetUp() override {
        mem().u32(kPart + 0x2C, kState);
        // Answers with one of two key blocks by the reference alone. That is enough to make a path
        // change visible, and the fake's call count shows whether a lookup was made.
        resolve = &fake(vram::resource_resolve).does([](uint8_t*, vuderu_context* c) {
            c->r2 = static_cast<uint32_t>(c->r5) == 0x01000040 ? kOther : kData;
        });
        // The divisors that turn path angles into stored integers, planted with different values
        // so that a result shows which one was used: the first three serve x, y and z of an
        // interpolated angle, the fourth an uninterpolated key.
        const std::pair<uint32_t, double> data[] = {
            {0x8004C7C0, 0.25}, {0x8004C7C8, 0.5}, {0x8004C7D0, 1.0}, {0x8004C7D8, 0.125},   // part paths
            {0x8004C7E0, 0.25}, {0x8004C7E8, 0.5}, {0x8004C7F0, 1.0}, {0x8004C7F8, 0.125},   // rotation paths
            {0x8004C848, 2 * kPathPi}, {0x8004C850, 2 * kPathPi}, {0x8004C858, -kPathPi}, {0x8004C860, kPathPi},
            {0x8004C868, 2 * kPathPi}, {0x8004C870, kPathPi},     {0x8004C878, 2 * kPathPi}};
        for (const auto& [a, v] : data) {
            const uint64_t b = std::bit_cast<uint64_t>(v);
            // A double is stored big-endian, so its high word goes to the lower address.
            mem().u32(a, static_cast<uint32_t>(b >> 32)).u32(a + 4, static_cast<uint32_t>(b));
        }
    }
    // Keys of `size` floats each at `at`, preceded by the count.
    void keys(uint32_t at, const std::vector<std::vector<float>>& ks) {
        // The count is stored as a float too; the keys follow without padding.
        mem().f32(at, static_cast<float>(ks.size()));
        uint32_t a = at + 4;
        for (const auto& k : ks)
            for (float f : k) mem().f32(a, f), a += 4;
    }
    // The length takes the low 15 bits of the first halfword and the loop flag the top bit, so a
    // length must stay below 0x8000. With resource id 0 the reference is itself the address of the
    // keys.
    void describe(uint16_t length, bool loop, uint16_t id = 1, uint32_t ref = 0x01000000) {
        mem().u16(kDesc, static_cast<uint16_t>(length | (loop ? 0x8000 : 0))).u16(kDesc + 2, id).u32(kDesc + 4, ref);
    }
    float f32(uint32_t a) { return std::bit_cast<float>(mem().u32(a)); }
    int16_t s16(uint32_t a) { return static_cast<int16_t>(mem().u16(a)); }
    gametest::Fake* resolve = nullptr;
};

TEST_F(KeyframedPaths, FiveCameraKeysWithoutALengthVisitEachKeyAndEndOnTheFifth) {
    std::vector<std::vector<float>> ks;
    // A camera key has seven floats: the first six land at 0x30 to 0x44 of the state, the seventh
    // at 0x1C.
    for (int i = 0; i < 5; ++i) ks.push_back({10.0f * i, 1, 2, 3, 4, 5, 40.0f + i});
    keys(kData, ks);
    // Length 0 takes the span from the keys, 5 - 1 = 4 steps, so each call lands exactly on a key
    // and the fifth, at time 4, reports the end.
    describe(0, false);
    std::vector<uint32_t> results;
    for (int i = 0; i < 5; ++i) {
        results.push_back(run(vram::camera_keypath_step, kPart, kDesc));
        EXPECT_EQ(f32(kState + 0x30), 10.0f * i);
        EXPECT_EQ(f32(kState + 0x1C), 40.0f + i);
        EXPECT_EQ(f32(kState + 0x44), 5.0f);
    }
    EXPECT_EQ(results, (std::vector<uint32_t>{0, 0, 0, 0, 1}));
    EXPECT_EQ(run(vram::camera_keypath_step, kPart, kDesc), 1u) << "stays at the end";
    // The time at 0x54 stops at the span, and 0x58 keeps the address of the keys being played.
    EXPECT_EQ(f32(kState + 0x54), 4.0f);
    EXPECT_EQ(mem().u32(kState + 0x58), kData);
}

TEST_F(KeyframedPaths, LengthEightOnFiveKeysGoesHalfAKeyAStepAndLoops) {
    std::vector<std::vector<float>> ks;
    // The last float rises by 8 a key. Time t samples position t * 4 / 8, so the value is 4t: at t
    // = 3 it lies halfway between keys 1 and 2, at 12.
    for (int i = 0; i < 5; ++i) ks.push_back({0, 0, 0, 0, 0, 0, 8.0f * i});
    keys(kData, ks);
    describe(8, true);
    for (int t = 0; t <= 8; ++t) {
        EXPECT_EQ(run(vram::camera_keypath_step, kPart, kDesc), t == 8 ? 1u : 0u);
        EXPECT_EQ(f32(kState + 0x1C), 4.0f * t) << t;
    }
    EXPECT_EQ(f32(kState + 0x54), 0.0f) << "the loop bit starts it again";
    // Another path resets the time.
    mem().f32(kState + 0x54, 5.0f);
    keys(kOther, {{0, 0, 0, 0, 0, 0, 99.0f}, {0, 0, 0, 0, 0, 0, 100.0f}});
    describe(8, false, 1, 0x01000040);
    run(vram::camera_keypath_step, kPart, kDesc);
    EXPECT_EQ(f32(kState + 0x1C), 99.0f);
    EXPECT_EQ(f32(kState + 0x54), 1.0f);
}

TEST_F(KeyframedPaths, PartPathInterpolatesPositionsAndWrappedAngles) {
    // Angles (x, y, z) then positions; from 3.0 to -3.0 the short way through pi.
    keys(kData, {{3.0f, 1.0f, 0.5f, 0, 10, 20}, {-3.0f, 2.0f, 0.5f, 4, 10, 0}});
    describe(2, false);
    EXPECT_EQ(run(vram::part_path_step, kPart, kDesc), 0u);  // key 0, not interpolated: / 0.125
    // 3.0 / 0.125 = 24, while the interpolating divisor 0.25 would give 12.
    EXPECT_EQ(s16(kState + 0x10), 24);
    EXPECT_EQ(s16(kState + 0x12), 8);
    EXPECT_EQ(f32(kState + 0x0C), 20.0f);
    EXPECT_EQ(run(vram::part_path_step, kPart, kDesc), 0u);  // half way
    // The raw difference is -6, which wraps to about 0.283. Halfway is then 3.14 and the stored
    // angle 12; without the wrap it would be 0, the long way round.
    const float d = static_cast<float>(static_cast<float>(-3.0f - 3.0f) + 2 * kPathPi);  // wrapped into [-pi, pi)
    EXPECT_EQ(s16(kState + 0x10), static_cast<int16_t>(static_cast<double>(3.0f + d * 0.5f) / 0.25));
    EXPECT_EQ(s16(kState + 0x12), static_cast<int16_t>(1.5 / 0.5));
    EXPECT_EQ(s16(kState + 0x14), static_cast<int16_t>(0.5 / 1.0));
    EXPECT_EQ(f32(kState + 0x04), 2.0f);
    EXPECT_EQ(f32(kState + 0x0C), 10.0f);
    EXPECT_EQ(run(vram::part_path_step, kPart, kDesc), 1u);
    EXPECT_EQ(f32(kState + 0x04), 4.0f);
}

TEST_F(KeyframedPaths, RotationPathTakesTheReferenceAsDataWithResourceZero) {
    keys(kOther, {{1.0f, 2.0f, 3.0f}, {2.0f, 2.0f, 3.0f}, {3.0f, 2.0f, 3.0f}});
    // Id 0 skips the resource lookup, which the zero call count confirms.
    describe(1, false, 0, kOther);  // a span of 1 or less: key 0 without interpolation
    EXPECT_EQ(run(vram::part_rotation_path_step, kPart, kDesc), 0u);
    EXPECT_EQ(resolve->count(), 0u);
    EXPECT_EQ(s16(kState + 0x10), 8);
    EXPECT_EQ(s16(kState + 0x14), 24);
    describe(4, false, 0, kOther);  // position 2/4 t
    // Rotation paths keep their time at 0x50, apart from the camera's at 0x54. Time 3 of 4 over
    // two intervals is position 1.5, halfway from 2.0 to 3.0, so the result is 2.5 / 0.25 = 10.
    mem().f32(kState + 0x50, 3.0f);
    run(vram::part_rotation_path_step, kPart, kDesc);
    EXPECT_EQ(s16(kState + 0x10), static_cast<int16_t>((2.0 + 1.0 * 0.5) / 0.25));
    // At the last key there is no following key to blend with, so the value is taken as it is and
    // uses the fourth divisor: 3.0 / 0.125 = 24.
    mem().f32(kState + 0x50, 4.0f);  // position = last: no interpolation
    EXPECT_EQ(run(vram::part_rotation_path_step, kPart, kDesc), 1u);
    EXPECT_EQ(s16(kState + 0x10), static_cast<int16_t>(3.0 / 0.125));
}

TEST_F(KeyframedPaths, ACameraPathOfSpanZeroSamplesKeyZero) {
    // One key without a length makes a span of zero, which can't be divided by; key 0 is sampled
    // and the end is reported on the first call.
    keys(kData, {{7, 8, 9, 1, 2, 3, 45}});
    describe(0, false);
    EXPECT_EQ(run(vram::camera_keypath_step, kPart, kDesc), 1u);
    EXPECT_EQ(f32(kState + 0x30), 7.0f);
    EXPECT_EQ(f32(kState + 0x1C), 45.0f);
}

}  // namespace
