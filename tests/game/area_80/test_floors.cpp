// Area 80 with code file 21 in the slot: the lowering surface and the dropping
// floor, set up from their templates. The surface's pattern byte advances in
// every state; on flag 422 it sinks, slowing below -20.0, and rests at -32.0.
// On flag 423 the floor plays sound 418, falls with growing speed, is clamped
// at -35.0, rebounds, settles and rests at -34.0 with its collision record.
// Heights are MIPS goldens (oracle/area_floors_oracle.c).
#include "game/vram/area_80.h"
#include "tests/game/area_80/area_80_fixture.h"

namespace file21_floors_test {

using namespace gametest::area_modules;  // NOLINT

class File21Floors : public File21Test {
protected:
    static constexpr uint32_t kSurface = 0x80244478, kDrop = 0x8024475C;
    File21Floors() {
        image_f64(0x80257100, 0.2);
        image_f64(0x80257108, 0.05);
        image_f32(0x80257110, 0.5f);
        image_f64(0x80257118, 0.15);
        image_f64(0x80257120, 0.35);
        image_f64(0x80257128, -34.3);
        image_f64(0x80257130, 0.12);
    }
    uint8_t pattern(uint32_t o) { return mem().u8(compact(o, 0) + 0x4D); }
};

TEST_F(File21Floors, TheSurfaceSinksOnFlag422SlowingBelowMinus20AndRestsAtMinus32) {
    const uint32_t o = make(0, kSurface, 0, 0, -100, 0, 1282);
    frame();
    ASSERT_EQ(state(o), a80::file21_scroll_surface_wait);
    const uint32_t c = compact(o, 0);
    // The surface is not placed: its height is the part's.
    mem().u8(c + 0x4D, 254).u8(c + 0x4C, 9).f32(c + 8, -10.0f);
    frame();
    frame();
    EXPECT_EQ(pattern(o), 0u) << "wrapping";
    EXPECT_EQ(mem().u8(c + 0x4C), 9u) << "red stays";
    EXPECT_EQ(y(o), -10.0f);
    set_flag(422);
    frame();
    ASSERT_EQ(state(o), a80::file21_scroll_surface_lower);
    EXPECT_EQ(y(o), -10.0f) << "moving from the next frame";
    struct At {
        uint32_t frame;
        float y;
    };
    const At golden[] = {{1, -0x1.58p+3f}, {14, -0x1.48p+4f}, {15, -0x1.533334p+4f}, {16, -0x1.5d999ap+4f},
                         {40, -0x1.c7334p+4f}, {58, -0x1.006674p+5f}};
    uint32_t n = 0;
    for (const At& g : golden) {
        while (n < g.frame) {
            frame();
            ++n;
        }
        EXPECT_EQ(y(o), g.y) << "frame " << g.frame;
        EXPECT_EQ(state(o), g.frame < 58 ? a80::file21_scroll_surface_lower : a80::file21_scroll_surface_rest);
    }
    const uint8_t before = pattern(o);
    frame();
    EXPECT_EQ(y(o), -32.0f);
    EXPECT_EQ(pattern(o), static_cast<uint8_t>(before + 1)) << "still advancing at rest";
    set_flag(422, false);
    frame();
    EXPECT_EQ(y(o), -32.0f);
}

TEST_F(File21Floors, ASurfaceAlreadyLowLeavesInItsFirstFrame) {
    const uint32_t o = make(0, kSurface, 0, 0, 0, 0, 1282);
    frame();
    mem().f32(compact(o, 0) + 8, -33.0f);
    set_flag(422);
    frame();
    frame();
    EXPECT_EQ(state(o), a80::file21_scroll_surface_rest);
    EXPECT_EQ(y(o), -33.75f);
    EXPECT_EQ(fx(o + 0x9C), static_cast<float>(0.75 - 0.05)) << "one slowing";
}

TEST_F(File21Floors, TheFloorFallsToMinus35ReboundsAndRestsAtMinus34WithItsCollisionRecord) {
    const uint32_t o = make(0, kDrop, 0, 0, -100, 0, 1282);
    frame();
    ASSERT_EQ(state(o), a80::file21_drop_floor_wait);
    frame();
    EXPECT_EQ(twins->count(), 0u);
    set_flag(423);
    frame();
    EXPECT_EQ(ids(twins), std::vector<uint32_t>{418});
    EXPECT_EQ(fx(o + 0x9C), 0.5f);
    EXPECT_EQ(y(o), -10.0f) << "no move in the frame the flag is seen";
    frame();
    EXPECT_EQ(y(o), -0x1.54ccccp+3f) << "start speed plus one increment";
    for (int i = 2; i <= 9; ++i) frame();
    EXPECT_EQ(y(o), -0x1.53fffep+4f);
    for (int i = 10; i <= 14; ++i) frame();
    EXPECT_EQ(y(o), -0x1.05fffep+5f);
    frame();
    EXPECT_EQ(y(o), -35.0f) << "clamped";
    ASSERT_EQ(state(o), a80::file21_drop_floor_rebound);
    EXPECT_EQ(fx(o + 0x7C), 0.0f) << "the collision record waits";
    EXPECT_EQ(frames_in(o, a80::file21_drop_floor_rebound), 3u);
    EXPECT_EQ(y(o), -0x1.0f999cp+5f);
    EXPECT_EQ(frames_in(o, a80::file21_drop_floor_settle), 1u);
    EXPECT_EQ(y(o), -0x1.108f5ep+5f);
    frame();
    EXPECT_EQ(y(o), -34.0f);
    EXPECT_EQ(fx(o + 0x7C), -34.0f);
}

}  // namespace file21_floors_test
