// The standing effect's sound and low camera in area 50: sound 568's level
// offset L from the eye's direction and distance and its pan P from the view's
// direction, relative to the effect's heading; the low camera strictly below
// 199.0 with its own tag and coordinates (one form with the finale's).
#include "game/area_50/low_camera.h"
#include "tests/game/area_50/area_50_fixture.h"

namespace arena_standing_test {

using namespace gametest::area_modules;  // NOLINT

class ArenaStanding : public ArenaTest {
protected:
    ArenaStanding() {
        image_f32(0x8025C588, 266.0f);
        image_f32(0x8025C58C, 301.0f);
    }
    void SetUp() override {
        ArenaTest::SetUp();
        voices = &fake(vram::sound_queue_voice);
    }
    // A one-part effect object at the origin facing `heading`.
    uint32_t effect(int16_t heading) {
        run(vram::main_frame);
        const uint32_t o = place(tmpl(kSecond), 11, 0, 0, 0, 976);
        run(vram::part_create_b, o, am::kPartTemplate);
        run(vram::object_gather_parts, o);
        mem().u16(compact(o, 0) + 0x12, static_cast<uint16_t>(heading));
        return o;
    }
    void camera_at(float ex, float ez, float lx, float lz) {
        const uint32_t s = mem().u32(mem().u32(gs::at(gs::camera_view_part)) + 0x2C);
        mem().f32(s + 0x30, ex).f32(s + 0x38, ez).f32(s + 0x3C, lx).f32(s + 0x44, lz);
    }
    Fake* voices{};
};

TEST(ArenaStandingSound, LevelAndPanAreTheGamesTruncatedSingles) {
    struct Case {
        float sin_e, d, cos_g;
        int16_t level, pan;
    };
    for (const Case& c : {Case{1.0f, 40.0f, 1.0f, -51, 127}, Case{0.0f, 300.0f, -1.0f, 0, -127},
                          Case{-0.5f, 10.0f, 0.70710677f, 6, 89}, Case{0.999f, 1000.0f, 0.0f, -1278, 0}}) {
        const game::area_50::StandingSound s = game::area_50::standing_sound(c.sin_e, c.d, c.cos_g);
        EXPECT_EQ(s.level, c.level) << c.sin_e << " " << c.d;
        EXPECT_EQ(s.pan, c.pan) << c.cos_g;
    }
}

// e = 0 or 4096 gives L = 0; e = 2048 at 40 gives -51; g = 0 gives 127, g = 4096 -127.
TEST_F(ArenaStanding, TheSoundFollowsTheCameraRelativeToTheEffectsHeading) {
    struct Case {
        int16_t heading;
        float ex, ez, lx, lz;
        int16_t level, pan;
    };
    const Case cases[] = {
        {0, 0.0f, 40.0f, 0.0f, 100.0f, 0, 127},      // eye ahead (e 0), looking along the heading
        {0, 0.0f, -40.0f, 0.0f, -100.0f, 0, -127},   // eye behind (e 4096), looking against it
        {0, 40.0f, 0.0f, 40.0f, 50.0f, -51, 127},    // e 2048 at 40
        {2048, 40.0f, 0.0f, 140.0f, 0.0f, 0, 127},   // the heading turns both with it
    };
    const uint32_t o = effect(0);
    for (const Case& c : cases) {
        mem().u16(compact(o, 0) + 0x12, static_cast<uint16_t>(c.heading));
        camera_at(c.ex, c.ez, c.lx, c.lz);
        const size_t before = voices->count();
        run(vram::object_gather_parts, o);
        run(a50::file18_standing_sound_follow, o);
        ASSERT_EQ(voices->count() - before, 2u);
        const auto& level = voices->calls()[before];
        const auto& pan = voices->calls()[before + 1];
        EXPECT_EQ(level.a[0], 568u);
        EXPECT_EQ(level.a[1], 1u);
        EXPECT_EQ(static_cast<int16_t>(level.a[2]), c.level) << c.ex << " " << c.ez;
        EXPECT_EQ(pan.a[1], 2u);
        EXPECT_EQ(static_cast<int16_t>(pan.a[2]), c.pan) << c.lx << " " << c.lz;
    }
}

TEST_F(ArenaStanding, TheLowCameraIsTheFinalesFormWithItsOwnTagAndCoordinates) {
    const uint32_t o = effect(0);
    for (const float y : {199.0f, 198.9f}) {
        place_player(0.0f, y, 0.0f, 0);
        const size_t before = requests->calls.size();
        EXPECT_EQ(run(a50::file18_standing_low_camera, o), y < 199.0f ? 1u : 0u);
        ASSERT_EQ(requests->calls.size() - before, y < 199.0f ? 1u : 0u);
    }
    const auto& q = requests->calls.back();
    EXPECT_EQ(q.site, 0x8025C038u);
    EXPECT_EQ(q.number, 397u);
    EXPECT_EQ(q.owner, o);
    EXPECT_EQ(q.eye[0], -10.0f);
    EXPECT_EQ(q.eye[1], 266.0f);
    EXPECT_EQ(q.eye[2], 250.0f);
    EXPECT_EQ(q.look[0], -8.0f);
    EXPECT_EQ(q.look[1], 278.0f);
    EXPECT_EQ(q.look[2], 301.0f);
    EXPECT_EQ(q.look_speed, 4294967296.0f);
    EXPECT_EQ(q.fov, 35.0f);
}

}  // namespace arena_standing_test
