// Two-point camera framing and the small services beside it: the camera's
// distance by separation and scene, the wall pull-in, distances, the 16-bit
// angle functions (the float sine and cosine faked as the host's), the
// primitive-colour list and the two byte setters.
#include <bit>
#include <cmath>

#include "game/records/game_state.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/sdk_math.h"
#include "game/vram/state.h"
#include "tests/game/camera_fixture.h"

namespace {

using namespace game;
using gametest::bitsf;
using gametest::fbits;

// Calls the camera framing and small math routines with planted constants and compares their
// results, often bit for bit, with the same formula worked out on the host. frame() passes two
// points and has the routine write seven results from kOut on, which out() reads back by index.
// The sine and cosine are faked with the host's functions, so both sides round alike. Expected
// angles come from running angle_atan2 itself, so the framing tests check how its result is used,
// not the arctangent.
constexpr uint32_t kOut = 0x80200100;  // camera x, y, z; look-at x, y, z; the angle
// kK5 is the base distance in scene 5 and kK the one in scene 1. They differ so that a mix-up
// shows.
constexpr double kK5 = 30.0, kK = 40.0, kHeight = 12.5, kScale = 3.141592653589793;

class Framing : public gametest::CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        f64(0x8018B390, kK5);
        f64(0x8018B398, kK);
        f64(0x8018B3A0, kHeight);
        f64(0x8018D688, kScale);
        f64(0x8018D690, kScale);
        // No wall is hit unless a test changes this answer.
        query = &fake(vram::segment_hit_test_filter1).returns({0});
        for (auto [routine, fn] : {std::pair{vram::float_cos, &cosf}, std::pair{vram::float_sin, &sinf}})
            fake(routine).does([fn](uint8_t*, vuderu_context* c) { c->f0.fl = fn(c->f12.fl); });
    }
    void frame(float x1, float y1, float z1, float x2, float y2, float z2) {
        // By the MIPS calling convention the first two floats travel in f12 and f14. The third
        // goes in the third integer register as raw bits, so two zeros fill the first two places
        // below.
        ctx().f12.fl = x1;
        ctx().f14.fl = y1;
        run_args(vram::camera_frame_two_points, {0, 0, fbits(z1), fbits(x2), fbits(y2), fbits(z2), kOut, kOut + 4,
                                                 kOut + 8, kOut + 12, kOut + 16, kOut + 20, kOut + 24});
    }
    float out(uint32_t i) { return f32(kOut + 4 * i); }
    float trig(uint32_t routine, uint32_t a) {
        run(routine, a);
        return ctx().f0.fl;
    }
    gametest::Fake* query = nullptr;
};

TEST_F(Framing, TheCameraDistanceBySeparationAndScene) {
    struct Case {
        float x2;
        uint16_t scene;
        float radius;
    };
    // The last two rows come to 40 * 1.5 = 60 and 30 * 1.25 = 37.5, so the scene changes both the
    // base and the growth.
    const Case cases[] = {
        {10.0f, 1, 55.0f},
        {20.0f, 1, 55.0f},                                       // 20 apart: still 55
        {40.0f, 1, static_cast<float>(kK * (1.0 + 1.0 * 0.5))},  // 40 apart
        {40.0f, 5, static_cast<float>(kK5 * (1.0 + 1.0 * 0.25))},
    };
    for (const Case& c : cases) {
        mem().u16(gs(gs::scene_id), c.scene);
        frame(0.0f, 2.0f, 0.0f, c.x2, 4.0f, 0.0f);
        const uint16_t a = mem().u16(kOut + 24);
        ctx().f12.fl = 0.0f;
        ctx().f14.fl = c.x2;
        // A full turn is 0x2000 units, and the mask wraps the sum after 0x600 is added.
        EXPECT_EQ(a, (run(vram::angle_atan2) + 0x600) & 0x1FFF);
        EXPECT_EQ(out(3), c.x2 * 0.5f);
        // The look-at height is the midpoint of 2 and 4 plus 8, which is 11; the camera's own
        // height is 3 + 12.5 = 15.5.
        EXPECT_EQ(out(4), static_cast<float>(6.0 * 0.5 + 8.0));
        EXPECT_EQ(out(5), 0.0f);
        const int32_t sa = static_cast<int16_t>(a);
        // The camera stands back from the look-at point, against the direction of the angle, by
        // the radius.
        EXPECT_EQ(fbits(out(0)), fbits(out(3) - c.radius * trig(vram::angle_cos, sa))) << c.x2;
        EXPECT_EQ(out(1), static_cast<float>(6.0 * 0.5 + kHeight));
        EXPECT_EQ(fbits(out(2)), fbits(out(5) - c.radius * trig(vram::angle_sin, sa))) << c.x2;
    }
}

TEST_F(Framing, EqualPointsFaceTheAngle0x600AndAWallPullsTheCameraIn) {
    frame(5.0f, 0.0f, 5.0f, 5.0f, 0.0f, 5.0f);
    ctx().f12.fl = 0.0f;
    ctx().f14.fl = 0.0f;
    EXPECT_EQ(mem().u16(kOut + 24), (run(vram::angle_atan2) + 0x600) & 0x1FFF) << "angle_atan2 of (0, 0), plus 0x600";
    query->returns({1});
    // The y of 99 must not be used: on a hit the camera takes x and z from the contact but keeps
    // its own height of 12.5.
    mem().f32(gs(gs::query_contact), 7.0f).f32(gs(gs::query_contact) + 4, 99.0f).f32(gs(gs::query_contact) + 8, -7.0f);
    frame(5.0f, 0.0f, 5.0f, 5.0f, 0.0f, 5.0f);
    EXPECT_EQ(out(0), 7.0f);
    EXPECT_EQ(out(1), static_cast<float>(kHeight));
    EXPECT_EQ(out(2), -7.0f);
    const auto& q = query->calls().back();
    EXPECT_EQ(q.f12, 5.0f);
    EXPECT_EQ(q.f14, 8.0f);  // from the look-at
}

TEST_F(Framing, DistancesAndAngles) {
    ctx().f12.fl = 1.0f;
    ctx().f14.fl = 2.0f;
    run_args(vram::point_distance, {0, 0, fbits(3.0f), fbits(1.0f), fbits(2.0f), fbits(3.0f)});
    EXPECT_EQ(ctx().f0.fl, 0.0f);
    // Set again because a called routine need not preserve the float argument registers.
    ctx().f12.fl = 1.0f;
    ctx().f14.fl = 2.0f;
    // The differences are 3, 4 and 12, and 9 + 16 + 144 = 169, whose root is 13.
    run_args(vram::point_distance, {0, 0, fbits(3.0f), fbits(4.0f), fbits(6.0f), fbits(15.0f)});
    EXPECT_EQ(ctx().f0.fl, 13.0f);
    ctx().f12.fl = 3.0f;
    ctx().f14.fl = 4.0f;
    run(vram::vec3_length, 0, 0, fbits(12.0f));
    EXPECT_EQ(ctx().f0.fl, 13.0f);
    // 0x8000 is half a turn here, so 0x2000 gives pi / 4. 0x1ABCD has a bit above the low 16 and
    // must act as 0xABCD.
    for (uint32_t a : {0x0000u, 0x2000u, 0x5555u, 0x1ABCDu}) {
        const float t = static_cast<float>(a & 0xFFFF) / 32768.0f;
        // The product is taken in double and rounded to float once; another order could change the
        // last bit.
        const float u = static_cast<float>(kScale * static_cast<double>(t));
        EXPECT_EQ(fbits(trig(vram::angle16_cos, a)), fbits(cosf(u))) << a;
        run(vram::angle16_sin_cos, a, kScratch);
        EXPECT_EQ(fbits(f32(kScratch)), fbits(cosf(u))) << a;
        // The sine comes back in f0 and has to be saved before the next run overwrites it.
        const float s = ctx().f0.fl;
        EXPECT_EQ(fbits(trig(vram::angle16_tan, a)), fbits(s / cosf(u))) << a;
    }
    // A cosine of exactly 0 gives a tangent of 0.
    fake(vram::float_cos).does([](uint8_t*, vuderu_context* c) { c->f0.fl = 0.0f; });
    // The cosine is faked as 0 because the host's cosf at a float near pi / 2 is not exactly 0.
    // Without a special case the division would not give 0.
    EXPECT_EQ(trig(vram::angle16_tan, 0x4000), 0.0f);
}

TEST_F(Framing, ThePrimitiveColourListAndTheByteSetters) {
    constexpr uint32_t kRecord = 0x80310000, kPart = 0x80311000;
    mem().u32(kRecord + 0x24, kPart);
    // Each colour argument keeps its low byte: 0x1FF, 0x180, 0x7F and 0x340 pack into 0xFF807F40.
    EXPECT_EQ(run_args(vram::prim_color_dl_build, {kRecord, 0x1FF, 0x180, 0x7F, 0x340}), kRecord + 0x9C);
    EXPECT_EQ(mem().u32(kPart + 0x24), 0x80000600u);
    const uint32_t want[] = {0xDE000000, 0x8017B4A0, 0xFA000000, 0xFF807F40, 0xDF000000, 0};
    for (uint32_t i = 0; i < 6; ++i) EXPECT_EQ(mem().u32(kRecord + 0x9C + 4 * i), want[i]) << i;
    const std::pair<uint32_t, uint32_t> setters[] = {{vram::set_access_level, 0x801BBC06},
                                                     {vram::high_resolution_option_store, 0x801760B4}};
    for (const auto& [routine, at] : setters) {
        // The neighbours are marked so that a store wider than one byte shows; 0x1FE must arrive
        // as 0xFE.
        mem().u8(at - 1, 0xAA).u8(at + 1, 0xBB);
        run(routine, 0x1FE);
        EXPECT_EQ(mem().u8(at), 0xFEu);
        EXPECT_EQ(mem().u8(at - 1), 0xAAu);
        EXPECT_EQ(mem().u8(at + 1), 0xBBu);
    }
}

}  // namespace
