// The field's small services: the camera glide and orbit, the environment blend
// and its stepping primitives, and the heading and distance services.
#include <cmath>
#include <vector>

#include "game/vram/core.h"
#include "tests/game/field_control/field_fixture.h"

namespace field_services_test {

namespace v = game::field_control::vram;
using gametest::FieldPoint;

constexpr uint32_t kView = 0x80306000, kSlot = 0x80306100, kOwner = 0x80307700;
constexpr uint32_t kObject = 0x80308000, kPart = 0x80308100, kRecord = 0x80308200;
constexpr uint32_t kEnv = 0x801BCB10, kNear = 0x801BBE8C, kFar = 0x801BBE90;

uint32_t b(float f) { return std::bit_cast<uint32_t>(f); }

class FieldServices : public gametest::FieldTest {
protected:
    FieldServices() {
        mem().u32(gs(game::gs::camera_view_part), kView).u32(kView + 0x2C, kSlot);
        mem().u32(kObject + 0x24, kPart).u32(kPart + 0x2C, kRecord);
    }
    void camera_at(FieldPoint eye, FieldPoint look) {
        for (uint32_t i = 0; i < 3; ++i) mem().f32(kSlot + 0x30 + 4 * i, eye[i]).f32(kSlot + 0x3C + 4 * i, look[i]);
    }
    void object_at(float x, float z, int16_t heading) {
        mem().f32(kRecord + 4, x).f32(kRecord + 8, 0.0f).f32(kRecord + 12, z).u16(kRecord + 0x12, static_cast<uint16_t>(heading));
    }
    uint32_t glide(FieldPoint eye, FieldPoint look, float f, float fov = 40.0f) {
        return run_args(v::camera_approach_step,
                        {kOwner, b(eye[0]), b(eye[1]), b(eye[2]), b(look[0]), b(look[1]), b(look[2]), b(f), b(fov)});
    }
    uint32_t blend(const std::vector<uint32_t>& bytes, float near, float far, uint32_t byte_step, float float_step) {
        // 23 arguments: a0..a3, then words at sp + 0x10 of a frame of the test's own.
        std::vector<uint32_t> a(bytes);
        a.insert(a.end(), {b(near), b(far), byte_step, b(float_step)});
        constexpr uint32_t kSp = 0x80309000;
        for (uint32_t n = 4; n < a.size(); ++n) mem().u32(kSp + 0x10 + 4 * (n - 4), a[n]);
        const uint64_t saved = ctx().r29;
        ctx().r29 = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(kSp)));
        const uint32_t r = run(v::environment_blend_step, a[0], a[1], a[2], a[3]);
        ctx().r29 = saved;
        return r;
    }
    float step_toward(float current, float target, float step) {
        ctx().f12.fl = current;
        ctx().f14.fl = target;
        run(v::float_step_toward, 0, 0, b(step));
        return ctx().f0.fl;
    }
    uint32_t heading() { return mem().u16(kRecord + 0x12); }
};

TEST_F(FieldServices, GlideStepsByTheFractionAndSnapsOnceEveryCoordinateIsWithinTwo) {
    auto& requests = fake_camera_move_request({0});
    camera_at({0, 0, 0}, {10, 10, 10});
    EXPECT_EQ(glide({8, 0, 0}, {10, 10, 10}, 0.5f), 1u);
    ASSERT_EQ(requests.calls.size(), 1u);
    const gametest::CameraRequest& r = requests.calls[0];
    EXPECT_EQ(r.owner, kOwner);
    EXPECT_EQ(r.eye[0], 4.0f);
    EXPECT_EQ(r.kind, 0u);  // option byte
    EXPECT_EQ(r.mode, 1u);  // kind 1
    EXPECT_EQ(r.eye_speed, 0.0f);
    EXPECT_EQ(r.fov, 40.0f);
    // 1.99 away counts as there: one step request, then the snap onto the targets.
    camera_at({6.01f, 0, 0}, {10, 10, 10});
    EXPECT_EQ(glide({8, 0, 0}, {10, 10, 10}, 0.0f), 0u);
    ASSERT_EQ(requests.calls.size(), 3u);
    EXPECT_EQ(requests.calls[1].eye[0], 6.01f) << "fraction 0 does not move";
    EXPECT_EQ(requests.calls[2].eye[0], 8.0f);
    // -2.0 away is still moving; a refused camera does not change the answer.
    auto& refused = fake_camera_move_request({2});
    camera_at({0, 0, 0}, {12, 10, 10});
    EXPECT_EQ(glide({0, 0, 0}, {10, 10, 10}, 0.0f), 1u);
    EXPECT_EQ(refused.calls.size(), 1u);
    camera_at({0, 0, 0}, {10, 10, 10});
    EXPECT_EQ(glide({0, 0, 0}, {10, 10, 10}, 0.0f), 0u);
}

TEST_F(FieldServices, OrbitSwingsTheEyeAroundTheLookAt) {
    auto& requests = fake_camera_move_request({0, 2});
    camera_at({3, 5, 4}, {0, 1, 0});
    // Step 0 and no changes: the current camera again.
    EXPECT_EQ(run(v::camera_orbit, kOwner, b(0.0f), b(0.0f), 0), 0u);
    ASSERT_EQ(requests.calls.size(), 1u);
    const gametest::CameraRequest& r = requests.calls[0];
    EXPECT_NEAR(r.eye[0], 3.0f, 1e-3);
    EXPECT_NEAR(r.eye[2], 4.0f, 1e-3);
    EXPECT_EQ(r.eye[1], 5.0f);
    EXPECT_EQ((FieldPoint{r.look[0], r.look[1], r.look[2]}), (FieldPoint{0, 1, 0}));
    EXPECT_EQ(r.fov, 35.0f);
    // A quarter turn with the radius 5 + 1 and 2 higher, at the caller's field of view; refused: 2.
    EXPECT_EQ(run_args(v::camera_orbit_fov, {kOwner, b(2.0f), b(1.0f), 0x800, b(50.0f)}), 2u);
    const gametest::CameraRequest& q = requests.calls[1];
    const double a = std::atan2(3.0, 4.0) + M_PI / 2;
    EXPECT_NEAR(q.eye[0], 6.0 * std::sin(a), 0.05);
    EXPECT_NEAR(q.eye[2], 6.0 * std::cos(a), 0.05);
    EXPECT_EQ(q.eye[1], 7.0f);
    EXPECT_EQ(q.fov, 50.0f);
}

TEST_F(FieldServices, IntegerStepTowardStopsOnTheTarget) {
    struct Case {
        int32_t current, target, step, result;
    } cases[] = {{5, 5, 3, 5}, {0, 10, 3, 3}, {9, 10, 3, 10}, {10, 0, 4, 6}, {2, 0, 4, 0}, {-100, 100, 30, -70}, {0, 10, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<int32_t>(run(v::int_step_toward, c.current, c.target, c.step)), c.result) << c.current << " " << c.target;
}

// Golden words from oracle/field_step_oracle.c under the MIPS oracle.
TEST_F(FieldServices, FloatStepTowardMatchesTheMipsOracleBitForBit) {
    const uint32_t rows[][4] = {
        {0x3F800000, 0x40000000, 0x3DCCCCCD, 0x3F8CCCCD}, {0x3F800000, 0x3F800001, 0x322BCC77, 0x3F800000},
        {0xC0533333, 0x40F66666, 0xBF333333, 0xC0266666}, {0x447A2000, 0x3A83126F, 0x43A6A666, 0x4426CCCD},
        {0x3DCCCCCD, 0x3E99999A, 0x3E4CCCCD, 0x3E99999A}, {0x4B800000, 0x4B800002, 0x3F800000, 0x4B800000},
    };
    const auto f = [](uint32_t u) { return std::bit_cast<float>(u); };
    for (const auto& r : rows) EXPECT_EQ(b(step_toward(f(r[0]), f(r[1]), f(r[2]))), r[3]) << std::hex << r[0];
    EXPECT_EQ(step_toward(4.0f, 1.0f, -5.0f), 1.0f) << "a negative step moves by its magnitude";
}

TEST_F(FieldServices, BlendStepsEveryFieldAndReportsArrival) {
    // Direction x of the first light from -100 to 100 with step 30, signed.
    std::vector<uint32_t> targets(19, 0);
    targets[6] = 100;
    targets[0] = 0x1FF;   // a colour: 255
    targets[12] = 0x1FF;  // a direction: -1
    mem().u8(kEnv + 6, static_cast<uint8_t>(-100)).u8(kEnv, 200).u8(kEnv + 0xC, 0);
    mem().f32(kNear, 10.0f).f32(kFar, 100.0f);
    std::vector<int32_t> seen;
    uint32_t done = 0;
    for (int i = 0; i < 10 && done == 0; ++i) {
        done = blend(targets, 12.0f, 90.0f, 30, -4.0f);
        seen.push_back(static_cast<int8_t>(mem().u8(kEnv + 6)));
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{-70, -40, -10, 20, 50, 80, 100}));
    EXPECT_EQ(mem().u8(kEnv), 255u);
    EXPECT_EQ(mem().u8(kEnv + 0xC), 0xFFu);
    EXPECT_EQ(f32(kNear), 12.0f);
    EXPECT_EQ(f32(kFar), 90.0f);
    EXPECT_EQ(blend(targets, 12.0f, 90.0f, 30, 4.0f), 1u) << "a further call stays arrived";
    // Byte step 0 never arrives while a byte differs; the three unused bytes are left alone.
    mem().u8(kEnv + 1, 7).u8(kEnv + 0xF, 0x5A);
    EXPECT_EQ(blend(targets, 12.0f, 90.0f, 0, 4.0f), 0u);
    EXPECT_EQ(mem().u8(kEnv + 1), 7u);
    EXPECT_EQ(mem().u8(kEnv + 0xF), 0x5Au);
}

TEST_F(FieldServices, TurnTowardAPointTakesTheShortWay) {
    struct Case {
        int16_t heading;
        float x, z;
        uint32_t turn, result, heading_after;
    } cases[] = {
        {0x1F00, 0, 0, 0x80, 1, 0x1F80},     // point in direction 0x100: up through 0x1FFF
        {0x1F80, 0, 0, 0x100, 1, 0x0080},    // wraps to the low angles
        {0x0000, 0, 0, 0x100, 2, 0x1F00},    // exactly behind (0x1000 away): down
        {0x0F00, 0, 0, 0x100, 1, 0x1000},    // a turn equal to the remaining angle is a step
        {0x1000, 0, 0, 0x101, 0, 0x1000},    // larger than what remains: facing it
        {0x0F00, 0, 0, 0, 1, 0x0F00},        // a turn of 0 never arrives
    };
    for (const Case& c : cases) {
        object_at(1.0f, 2.0f, c.heading);
        // The arctangent answers the direction planted for the case's point.
        const uint32_t d = c.heading == 0x1F00 || c.heading == 0x1F80 ? 0x100 : 0x1000;
        fake(game::vram::angle_atan2).returns({d});
        EXPECT_EQ(run(v::object_turn_toward, kObject, b(c.x), b(c.z), c.turn), c.result) << std::hex << c.heading;
        EXPECT_EQ(heading(), c.heading_after) << std::hex << c.heading;
    }
}

TEST_F(FieldServices, TurnToAHeadingByThePlainDifferenceUnmasked) {
    struct Case {
        int16_t heading, target, turn;
        uint32_t result, heading_after;
    } cases[] = {{0x100, 0x180, 0x80, 1, 0x180}, {0x100, 0x1200, 0x80, 0, 0x080}, {0x100, 0x0000, 0x80, 0, 0x180},
                 {0x1FF0, 0x0000, 0x20, 0, 0x2010}, {0x1FF0, 0x1000, 0x20, 0, 0x2010}};
    for (const Case& c : cases) {
        object_at(0, 0, c.heading);
        EXPECT_EQ(run(v::object_turn_to_angle, kObject, static_cast<uint32_t>(c.target), static_cast<uint32_t>(c.turn)), c.result);
        EXPECT_EQ(heading(), c.heading_after) << std::hex << c.heading << " " << c.target;
    }
}

TEST_F(FieldServices, PlayerRadiusIsStrictAndIgnoresHeight) {
    place_player(10.0f, 50.0f, -5.0f, 0);
    object_at(13.0f, -1.0f, 0);  // 3, 4 away: 5
    EXPECT_EQ(run(v::object_within_player_radius, kObject, b(5.0f)), 0u) << "on the circle";
    EXPECT_EQ(run(v::object_within_player_radius, kObject, b(5.01f)), 1u);
    const auto& atan = fake(game::vram::angle_atan2).returns({0x0ABC});
    EXPECT_EQ(run(v::object_angle_to_player, kObject), 0x0ABCu);
    EXPECT_EQ(atan.calls()[0].f12, -3.0f);
    EXPECT_EQ(atan.calls()[0].f14, -4.0f);
}

}  // namespace field_services_test
