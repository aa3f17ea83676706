// The field's sound service: the request object stepping the mode table of the
// file's data (delays of 1, 3 and 0), and the sounds placed in the field, whose
// volume laws and pans reach the real sound driver's two queues; a distance law
// whose volume leaves the 32-bit range plays nothing.
#include <cmath>

#include "game/vram/sound.h"
#include "tests/game/field/field_services_fixture.h"
#include "tests/game/field/field_services_golden.h"

namespace field_sounds_test {

using namespace gametest;
namespace fs = game::field::sound;
namespace golden = field_services_oracle;

constexpr uint32_t kObject = 0x80320000, kModeRoutine3 = 0x80370000;

class FieldSounds : public FieldServicesTest {
protected:
    FieldSounds() {
        set_camera({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 10.0f});  // yaw 0: along +z
        plays = &fake(game::vram::sound_play);
        grouped = &fake(game::vram::sound_play_grouped);
        mode3 = &fake(kModeRoutine3);
        const uint32_t table[] = {0, 0, fv::field_sound_delay_play, kModeRoutine3, 0, fv::field_sound_delay_play_grouped};
        for (uint32_t i = 0; i < 6; ++i) mem().u32(fs::kModeTable + 4 * i, table[i]);
    }
    // Frames of the request object until something plays (or `limit`): the frame it played on.
    uint32_t frames_until_played(uint32_t limit) {
        const size_t p = plays->count(), g = grouped->count();
        for (uint32_t frame = 1; frame <= limit; ++frame) {
            run(fv::field_sound_object_step, kObject, kPartTable);
            if (plays->count() != p || grouped->count() != g) return frame;
        }
        return 0;
    }
    Fake *plays, *grouped, *mode3;
};

TEST_F(FieldSounds, TheRequestObjectServesTheDelayedModesThroughTheFilesTable) {
    run(fv::field_sound_object_init, kObject);
    ASSERT_EQ(installed, std::vector<uint32_t>{fv::field_sound_object_step});
    EXPECT_EQ(mem().u16(fs::kMode), 0u);
    struct Case {
        uint16_t mode;
        uint32_t word;
        uint32_t fires_on;  // frame of the object, 0: at the request
        bool grouped;
    };
    const Case cases[] = {{2, 1, 1, false}, {2, 0x10003, 3, false}, {5, 2, 2, true}, {1, 9, 0, false}, {4, 9, 0, true},
                          {2, 0, 65536, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " word " << c.word);
        const size_t p = plays->count(), g = grouped->count();
        ASSERT_EQ(run(fv::field_sound_request, 1693, c.mode, c.word), 1u);
        if (c.fires_on == 0) {
            EXPECT_EQ(plays->count() - p + grouped->count() - g, 1u);
            EXPECT_EQ(frames_until_played(4), 0u) << "nothing later";
            continue;
        }
        EXPECT_EQ(plays->count() - p + grouped->count() - g, 0u) << "nothing at the request";
        EXPECT_EQ(frames_until_played(c.fires_on), c.fires_on);
        Fake* driver = c.grouped ? grouped : plays;
        EXPECT_EQ(driver->calls().back().a[0], 1693u);
        EXPECT_EQ(mem().u16(fs::kMode), 0u) << "the request ends";
        EXPECT_EQ(frames_until_played(3), 0u) << "once";
    }
}

// Mode 0 stores the request and clears its id and mode again; the word stays.
TEST_F(FieldSounds, AModeZeroRequestClearsItsIdAndMode) {
    mem().u16(fs::kId, 77).u16(fs::kMode, 3);
    const size_t p = plays->count(), g = grouped->count();
    ASSERT_EQ(run(fv::field_sound_request, 1693, 0, 0x12345), 1u);
    EXPECT_EQ(mem().u16(fs::kId), 0u);
    EXPECT_EQ(mem().u16(fs::kMode), 0u);
    EXPECT_EQ(mem().u32(0x801BBE10), 0x12345u);
    EXPECT_EQ(plays->count() - p + grouped->count() - g, 0u) << "nothing played";
}

TEST_F(FieldSounds, ModeThreeRunsItsTableRoutineEveryFrameUntilAReset) {
    run(fv::field_sound_request, 505, 3, 0);
    EXPECT_EQ(plays->count(), 1u) << "played at once";
    for (int i = 0; i < 3; ++i) run(fv::field_sound_object_step, kObject, kPartTable);
    ASSERT_EQ(mode3->count(), 3u);
    EXPECT_EQ(mode3->calls()[0].a[0], kObject);
    EXPECT_EQ(mode3->calls()[0].a[1], kPartTable);
    EXPECT_EQ(run(fv::field_sound_mode_get), 3u);
    mem().u32(fs::kWord, 0x1234).u16(fs::kCleared, 7).u16(fs::kDelay, 8);
    run(fv::field_sound_reset);
    for (uint32_t a : {fs::kMode, fs::kCleared, fs::kDelay, fs::kId}) EXPECT_EQ(mem().u16(a), 0u) << std::hex << a;
    EXPECT_EQ(mem().u32(fs::kWord), 0u);
    run(fv::field_sound_object_step, kObject, kPartTable);
    EXPECT_EQ(mode3->count(), 3u);
}

// The three distance laws against the MIPS results, read back from the driver's
// queues; pan 64 straight ahead. Where the conversion is invalid (range 0 or a
// tiny range) the volume counts as not positive: nothing plays, the fade is -255.
TEST_F(FieldSounds, DistanceLawsMatchTheMipsResultsAndAnOutOfRangeVolumeIsNotPositive) {
    fake(game::vram::sound_play).does([](uint8_t*, vuderu_context*) {});
    for (const auto& g : golden::kLaws) {
        const float range = std::bit_cast<float>(g.range), dist = std::bit_cast<float>(g.distance);
        SCOPED_TRACE(::testing::Message() << "C " << g.c << " range " << range << " distance " << dist);
        for (uint32_t at : {kRangedScale, kUnpannedScale, kFadeScale}) put_double(at, g.c);
        const auto valid = [](uint32_t value_bits) {
            const float v = std::bit_cast<float>(value_bits);
            return v >= -2147483648.0f && v < 2147483648.0f;
        };
        clear_sound_queues();
        run_at_point(fv::sound_at_point_ranged, 0.0f, 0.0f, dist, fb(range), 300);
        // Straight ahead the pan is 64; at the eye itself the direction is the
        // arctangent's of (0, 0), so only the id and the volume are compared.
        std::vector<uint32_t> want, got = requests();
        const uint32_t pan = dist == 0.0f ? 0 : 64u << 16;
        if (dist == 0.0f)
            for (uint32_t& w : got) w &= 0xFF00FFFF;
        if (range == 0.0f) want = {300u | pan};
        else if (valid(g.ranged_value) && g.ranged > 0) want = {300u | pan | (static_cast<uint32_t>(g.ranged) & 0xFF) << 24};
        EXPECT_EQ(got, want) << "ranged";
        if (!valid(g.ranged_value) && range != 0.0f) {
            EXPECT_EQ(g.ranged, 0x7FFFFFFF) << "the MIPS conversion would have played";
        }

        clear_sound_queues();
        run_at_point(fv::sound_at_point_unpanned, 0.0f, 0.0f, dist, fb(range), 301);
        want.clear();
        if (valid(g.unpanned_value) && g.unpanned > 0) want = {301u | (static_cast<uint32_t>(g.unpanned) & 0xFF) << 24};
        EXPECT_EQ(requests(), want) << "unpanned";

        clear_sound_queues();
        run_at_point(fv::sound_fade_by_distance, 0.0f, 0.0f, dist, fb(range), 302);
        const int32_t fade = valid(g.fade_value) ? std::max(g.fade, -255) : -255;
        EXPECT_EQ(voices(), (std::vector<Voice>{{302, 1, static_cast<int16_t>(fade)}})) << "fade";
    }
}

TEST_F(FieldSounds, ThePanFollowsThePointsDirectionFromTheCameraView) {
    put_double(kRangedScale, 0.0);  // full volume anywhere
    struct Case {
        float x, z;
        uint32_t pan;
        int16_t voice;
    };
    // To the right of the view sin = -1 (pan 1), to the left +1 (pan 127).
    for (const Case& c : {Case{0.0f, 50.0f, 64, 0}, Case{50.0f, 0.0f, 1, -127}, Case{-50.0f, 0.0f, 127, 127}}) {
        clear_sound_queues();
        run_at_point(fv::sound_at_point_ranged, c.x, 7.0f, c.z, fb(-20.0f), 400);
        EXPECT_EQ(requests(), std::vector<uint32_t>{400u | c.pan << 16 | 255u << 24}) << c.x;
        run_at_point(fv::sound_pan_by_angle, c.x, 1234.0f, c.z, 401);
        EXPECT_EQ(voices(), (std::vector<Voice>{{401, 2, c.voice}})) << c.x;
    }
}

TEST_F(FieldSounds, TheLineSoundsVolumeFollowsTheEyesSideOfTheLine) {
    mem().f32(0x80218F5C, 100.0f).f32(0x80218F60, 100.0f);
    // The eye on the point of the line: distance 0, no offset; the pan from the yaw.
    set_camera({100.0f, 0.0f, -328.0f}, {100.0f, 0.0f, -318.0f});
    run(fv::line_sound_voice_update);
    const auto at_point = voices();
    ASSERT_EQ(at_point.size(), 2u);
    EXPECT_EQ(at_point[0], (Voice{505, 1, 0}));
    EXPECT_EQ(at_point[1].channel, 2u);
    // Mirrored across the line, the offset changes sign.
    clear_sound_queues();
    set_camera({140.0f, 0.0f, -328.0f}, {140.0f, 0.0f, -318.0f});
    run(fv::line_sound_voice_update);
    set_camera({60.0f, 0.0f, -328.0f}, {60.0f, 0.0f, -318.0f});
    run(fv::line_sound_voice_update);
    const auto sides = voices();
    ASSERT_EQ(sides.size(), 4u);
    EXPECT_NE(sides[0].value, 0);
    EXPECT_LT(sides[0].value * sides[2].value, 0) << sides[0].value << " " << sides[2].value;
}

TEST_F(FieldSounds, WithoutACameraNothingIsQueued) {
    mem().u32(gs(game::gs::camera_view_part), 0);
    for (uint32_t vram : {fv::sound_at_point_ranged, fv::sound_at_point_unpanned, fv::sound_fade_by_distance})
        run_at_point(vram, 0.0f, 0.0f, 5.0f, fb(100.0f), 500);
    run_at_point(fv::sound_pan_by_angle, 0.0f, 0.0f, 5.0f, 500);
    run(fv::line_sound_voice_update);
    EXPECT_TRUE(requests().empty());
    EXPECT_TRUE(voices().empty());
}

}  // namespace field_sounds_test
