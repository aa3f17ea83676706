// The tracking, side and offset cameras' main states on the player camera's
// fixture: what each places, the side camera's 384-unit turn rule found on
// either side of the limit, area 37's pull onto x = 40, the previous position
// handed to the view heading and the up vector rebuilt with the kept roll.
#include "tests/game/player_camera_fixture.h"

namespace steady_cameras_test {

using namespace game;
using gametest::bitsf;
using gametest::fbits;
using gametest::V3;

// Chained by the side camera test: the word at gs(0x1048) points to kSecond, its +0x24 to
// kSecondPart, and that one's +0x2C to kSecondState, which holds the second figure's x, y, z as
// floats from +4.
constexpr uint32_t kSecond = 0x80308000, kSecondPart = 0x80308100, kSecondState = 0x80308200;
// Address of a double, the most that the player's x moves in one step towards 40; the constructor
// stores 1.5 there.
constexpr uint32_t kPullStep = 0x80188A08;

// A camera's main state routine and the address of its own three-float record of the player's
// previous position.
struct Row {
    uint32_t routine, previous;
};
constexpr Row kTracking{0x801154A4, 0x80163B2C}, kSide{0x80115734, 0x80163B9C}, kOffset{0x80115C64, 0x80163C0C};

class SteadyCameras : public gametest::PlayerCameraTest {
protected:
    // The fakes write fixed halfwords through their pointer arguments, so the values that reach
    // the up-vector routine can be traced: 0x0123 is the roll, 0x0456 and 0xFF80 the two angles.
    SteadyCameras() {
        heading = &fake(vram::view_heading_update);
        fake(vram::func_8011A0F0_10128C0).does([](uint8_t* r, vuderu_context* c) {
            vuderu::store_u16(r, static_cast<uint32_t>(c->r4), 0x0123);
        });
        fake(vram::get_camera_angles).does([](uint8_t* r, vuderu_context* c) {
            vuderu::store_u16(r, static_cast<uint32_t>(c->r4), 0x0456);
            vuderu::store_u16(r, static_cast<uint32_t>(c->r5), 0xFF80);
        });
        up = &fake(vram::func_8011A148_1012918);
        put_f64(mem(), kPullStep, 1.5);
    }
    void step(const Row& row) { run(row.routine, kObject, kTable); }
    // Runs the game's own routine, y in f12 and x in f14, so expected angles carry its exact
    // rounding.
    int32_t atan2(float y, float x) {
        ctx().f12.fl = y;
        ctx().f14.fl = x;
        return static_cast<int32_t>(run(vram::angle_atan2));
    }
    gametest::Fake *heading = nullptr, *up = nullptr;
};

TEST_F(SteadyCameras, EveryCameraKeepsHeadingAndUpVector) {
    for (const Row& row : {kTracking, kSide, kOffset}) {
        SCOPED_TRACE(testing::Message() << std::hex << row.routine);
        // The seeds differ from the player's position, so the checks tell the old position, which
        // must reach the heading call, from the new one, which must replace it in the record.
        mem().f32(row.previous, 7.0f).f32(row.previous + 4, 8.0f).f32(row.previous + 8, 9.0f);
        place_player({1.5f, 2.5f, 3.5f}, 0);
        step(row);
        ASSERT_FALSE(heading->calls().empty());
        EXPECT_EQ(heading->calls().back().f12, 7.0f);
        EXPECT_EQ(heading->calls().back().f14, 9.0f);
        EXPECT_EQ(bitsf(mem().u32(row.previous)), 1.5f);
        EXPECT_EQ(bitsf(mem().u32(row.previous + 8)), 3.5f);
        const auto& u = up->calls().back();
        EXPECT_EQ(u.a[0], 0x456u);
        // 0xFF80 is -128 as a signed halfword; loading it without sign extension would give
        // 0x0000FF80 here.
        EXPECT_EQ(u.a[1], 0xFFFFFF80u) << "the pitch as a signed halfword";
        EXPECT_EQ(u.a[2], 0x123u) << "the kept roll";
        EXPECT_EQ(u.a[3], kSlot + 0x48);
        EXPECT_EQ(u.stack[0], kSlot + 0x4C);
        EXPECT_EQ(u.stack[1], kSlot + 0x50);
    }
}

TEST_F(SteadyCameras, TrackingLooksAtThePlayerFromWhereTheEyeIs) {
    place_camera({10, 20, 30}, {0, 0, 0});
    place_player({-4.0f, 1.0f, 6.25f}, 0);
    step(kTracking);
    EXPECT_EQ(eye().x, 10.0f);
    EXPECT_EQ(eye().z, 30.0f);
    EXPECT_EQ(look().x, -4.0f);
    EXPECT_EQ(look().y, 1.0f);
    EXPECT_EQ(look().z, 6.25f);
}

TEST_F(SteadyCameras, SideCameraWithoutASecondFigureLooksAtThePlayer) {
    place_player({40.0f, 5.0f, -12.0f}, 0);
    step(kSide);
    EXPECT_EQ(eye().x, 125.0f);
    EXPECT_EQ(eye().y, 8.0f);
    // Here -12 + 30 = 18; in the turn test the player's z of 0 is below the second figure's 40,
    // and the eye goes to 0 - 30 = -30.
    EXPECT_EQ(eye().z, 18.0f) << "P.z + 30 when P.z is not below T.z";
    EXPECT_EQ(look().x, 40.0f);
    EXPECT_EQ(look().y, 22.0f);
    EXPECT_EQ(look().z, -12.0f);
}

TEST_F(SteadyCameras, SideCameraTurnsOnlyPast384Units) {
    mem().u32(gs(0x1048), kSecond).u32(kSecond + 0x24, kSecondPart).u32(kSecondPart + 0x2C, kSecondState);
    place_player({0, 0, 0}, 0);
    // The eye is at (125, 3, -30); find second figures whose midpoint view lies 384 and 385 units off.
    bool seen[2] = {false, false};
    // Each step moves the midpoint's x by only 0.125, fine enough to land on both neighbouring
    // angle differences.
    for (float tx = 0.0f; tx < 600.0f && !(seen[0] && seen[1]); tx += 0.25f) {
        // The player stands at the origin, so the midpoint is half the second figure's position.
        const float lx = static_cast<float>(static_cast<double>(tx + 0.0f) * 0.5), lz = static_cast<float>(static_cast<double>(40.0f) * 0.5);
        // a is the direction from the eye to the player, b the one from the eye to the midpoint.
        const int32_t a = atan2(0.0f - -30.0f, 0.0f - 125.0f), b = atan2(lz - -30.0f, lx - 125.0f);
        const int32_t d = player_camera::wrap13(a - b);
        if (d != 384 && d != 385) continue;
        const bool turns = d == 385;
        if (seen[turns]) continue;
        seen[turns] = true;
        SCOPED_TRACE(testing::Message() << "T.x " << tx << " d " << d);
        mem().f32(kSecondState + 4, tx).f32(kSecondState + 8, 0.0f).f32(kSecondState + 12, 40.0f);
        step(kSide);
        EXPECT_EQ(eye().z, -30.0f);
        EXPECT_EQ(look().y, 17.0f) << "the height never turns";
        if (!turns) {
            EXPECT_EQ(look().x, lx);
            EXPECT_EQ(look().z, lz);
            continue;
        }
        // Past the limit the look point keeps the midpoint's distance r from the eye but lies in
        // direction a - 384, so the view strays no more than 384 units from the player.
        const float dx = 125.0f - lx, dz = -30.0f - lz;
        const float r = std::sqrt(dx * dx + dz * dz);
        EXPECT_TRUE(gametest::same_bits(look().x, 125.0f + r * cosine(a - 384)));
        EXPECT_TRUE(gametest::same_bits(look().z, -30.0f + r * sine(a - 384)));
    }
    // Without this the test would pass even if the search had met neither difference.
    EXPECT_TRUE(seen[0] && seen[1]);
}

TEST_F(SteadyCameras, OffsetCameraPlacesByTheRequestOffsetsAndPullsOnlyInArea37) {
    const float eye_off[] = {1.0f, 2.0f, 3.0f}, look_off[] = {-1.0f, 0.5f, 4.0f};
    for (uint32_t i = 0; i < 3; ++i)
        mem().f32(gs(gs::req_eye_x + 12 * i) + 8, eye_off[i]).f32(gs(gs::req_look_x + 12 * i) + 8, look_off[i]);
    struct Case {
        uint16_t area;
        float x, after;
    };
    // With a step of 1.5, 41 and 38.5 are near enough to land exactly on 40, 45 drops to 43.5 and
    // 30 rises to 31.5; area 36 leaves x alone.
    const Case cases[] = {{37, 41.0f, 40.0f}, {37, 38.5f, 40.0f}, {37, 45.0f, 43.5f},
                          {37, 30.0f, 31.5f}, {36, 45.0f, 45.0f}, {37, 40.0f, 40.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.area << " " << c.x);
        mem().u16(gs(gs::area_number), c.area);
        place_player({c.x, 10.0f, 20.0f}, 0);
        step(kOffset);
        EXPECT_EQ(player().x, c.after);
        // The offsets apply to the x after the pull: from 45 the eye is at 43.5 + 1 = 44.5.
        EXPECT_EQ(eye().x, c.after + 1.0f);
        EXPECT_EQ(eye().y, 12.0f);
        EXPECT_EQ(look().x, c.after - 1.0f);
        EXPECT_EQ(look().z, 24.0f);
    }
}

// With a request pending, each camera passes the blend routine its paired address and its own
// routine, then returns before placing the look point.
TEST_F(SteadyCameras, APendingMoveGoesToTheBlendStateFirst) {
    auto& blend = fake(vram::func_8011AA0C_10131DC);
    mem().u8(gs(gs::req_accepted), 1).u8(gs(gs::req_mode), 2);
    const std::pair<Row, uint32_t> rows[] = {{kTracking, 0x8011547C}, {kSide, 0x8011570C}, {kOffset, 0x80115C3C}};
    for (const auto& [row, b] : rows) {
        place_camera({1, 2, 3}, {4, 5, 6});
        step(row);
        EXPECT_EQ(blend.calls().back().a[1], b);
        EXPECT_EQ(blend.calls().back().a[2], row.routine);
        EXPECT_EQ(look().x, 4.0f) << "nothing more this frame";
    }
}

}  // namespace steady_cameras_test
