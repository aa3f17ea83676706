// The lift sequence controller in area 31: its set-up (two parts, the slider
// 60.0 aside and 30.0 along, S = 0, the camera path reset), then the state
// machine S = 0..14 by its inputs (the next S and the calls), the descent's and
// the arrival's speeds against the oracle, and the second platform.
#include <bit>

#include "game/area_30/lift_sequence.h"
#include "game/records/game_state.h"
#include "game/vram/dlist.h"
#include "game/vram/field.h"
#include "game/vram/shared.h"
#include "tests/game/area_30/area_30_fixture.h"

namespace lift_sequence_test {

using namespace gametest::area_modules;  // NOLINT
namespace lift = game::area_30::lift;

class LiftSequence : public Area30Test {
protected:
    static constexpr uint32_t kController = 0x8024A03C, kSecond = 0x8024A050, kOwnerPart = 0x80394000;
    static constexpr uint16_t kLiftKind = 60;
    LiftSequence() {
        image_template(kController, 0x4C494654, a30::lift_controller_init);
        image_template(kSecond, 0x4C494632, a30::lift_platform_init);
        const std::pair<uint32_t, double> doubles[] = {{0x8024F400, 50.0}, {0x8024F410, -300.0}, {0x8024F418, 1.5},
                                                       {0x8024F420, 2.5},  {0x8024F428, 3.5},    {0x8024F430, 0.09},
                                                       {0x8024F438, 7.0},  {0x8024F480, 2.0},    {0x8024F490, 4.0},
                                                       {0x8024F498, 0.09}, {0x8024F4A0, -450.0}};
        for (auto [at, v] : doubles) image_f64(at, v);
        image_f32(0x8024F408, 11.0f);
        image_f32(0x8024F40C, 12.0f);
        image_f32(0x8024F440, 333.0f);
        image_f32(0x8024F444, -222.0f);
        image_f32(0x8024F488, -250.0f);
        image_f32(0x8024F4C0, 41.0f);
        image_f32(0x8024F4D4, 42.0f);
    }
    void SetUp() override {
        Area30Test::SetUp();
        fake(vram::resource_resolve).returns({0x80390000});
        fake(vram::part_mode_display_list).returns({0x80390100});
        rumbles = &fake(vram::rumble_start);
        services = &fake(game::field::vram::field_service_object_ensure);
        path = &fake(a30::lift_camera_path_step);
        plant_kind(kLiftKind, 77);
        mem().u32(mem().u32(0x80171CEC + 4 * kLiftKind) + 4, 0x80372200).u32(0x80372208, 0x06000040);
    }
    uint32_t make_controller() {
        const uint32_t o = place(kController, 4, 0, 0, 400, kLiftKind);
        mem().u16(mem().u32(o + 0x38) + 0x18, kLiftKind);
        run(vram::main_frame);
        return o;
    }
    int32_t s() { return static_cast<int32_t>(mem().u32(lift::kState)); }
    void set_s(int32_t v) { mem().u32(lift::kState, static_cast<uint32_t>(v)); }
    uint32_t p(uint32_t o, uint32_t i) { return compact(o, i); }
    float f(uint32_t a) { return std::bit_cast<float>(mem().u32(a)); }
    // One controller frame with R at (x, y, z).
    void step(uint32_t o) {
        run(vram::object_gather_parts, o);
        run(a30::lift_controller_run, o, am::kGatheredParts);
    }
    void owner_with_part() {
        const uint32_t x = 0x80395000;
        mem().fill(x, 0xB4, 0).u32(x + 0x24, 0x80395100).u32(0x80395100 + 0x2C, kOwnerPart);
        mem().fill(kOwnerPart, 0x20, 0).f32(kOwnerPart + 4, 1.0f).f32(kOwnerPart + 8, 2.0f).f32(kOwnerPart + 12, 403.0f);
        mem().u32(lift::kOwner, x);
    }
    Fake *rumbles{}, *services{}, *path{};
};

TEST_F(LiftSequence, TheSetUpWaitsForThePlayerThenPlacesBothPartsAndStartsAt0) {
    set_s(9);
    mem().u8(0x8024F520, 5);
    const uint32_t o = make_controller();
    ASSERT_EQ(state(o), a30::lift_controller_run);
    EXPECT_EQ(s(), 0);
    EXPECT_EQ(mem().u8(0x8024F520), 0u) << "the camera path reset";
    EXPECT_EQ(mem().u32(o + 0x2C) & 0xC20u, 0xC20u);
    EXPECT_EQ(mem().u32(o + 0x74), 0x80390000u);
    EXPECT_EQ(f(p(o, 1) + 4), f(p(o, 0) + 4) + 60.0f);
    EXPECT_EQ(f(p(o, 1) + 12), f(p(o, 0) + 12) + 30.0f);
    EXPECT_EQ(mem().u32(p(o, 1) + 0x24), 19u);
    EXPECT_EQ(mem().u32(p(o, 1) + 0x30), 0x80390100u);
    const uint32_t second = place(kSecond, 5, 0, 0, 400, kLiftKind);
    mem().u16(mem().u32(second + 0x38) + 0x18, kLiftKind);
    run(vram::main_frame);
    EXPECT_EQ(state(second), a30::lift_platform_update);
    EXPECT_EQ(f(p(second, 1) + 12), f(p(second, 0) + 12)) << "no slider offset";
    // The slider part at the height of part 0.
    const uint32_t third = place(kSecond, 6, 0, 123, 400, kLiftKind);
    mem().u16(mem().u32(third + 0x38) + 0x18, kLiftKind);
    run(vram::main_frame);
    EXPECT_EQ(f(p(third, 0) + 8), 12.3f);
    EXPECT_EQ(f(p(third, 1) + 8), 12.3f);
}

// S = 0 with the player already below -400.0: the floor at the bottom, the
// owner destroyed (or, when none is registered, reported), S = 14, no camera.
TEST_F(LiftSequence, ThePlayerAlreadyBelowEndsAt14) {
    const uint32_t o = make_controller();
    const uint32_t owner = place(kSwitch, 6, 0, 0, 0, 0);
    mem().u32(lift::kOwner, owner);
    place_player(0.0f, -401.0f, 0.0f, 0);
    const std::size_t before = requests->calls.size();
    step(o);
    EXPECT_EQ(s(), 14);
    EXPECT_EQ(f(p(o, 0) + 8), -520.0f);
    EXPECT_EQ(f(p(o, 0) + 12), 490.0f);
    EXPECT_FALSE(under(area, owner)) << "the owner destroyed";
    EXPECT_EQ(requests->calls.size(), before);
    set_s(0);
    mem().u32(lift::kOwner, 0);
    testing::internal::CaptureStderr();
    step(o);
    step(o);
    set_s(0);
    step(o);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(s(), 14);
    EXPECT_NE(err.find("0x8024F510"), std::string::npos) << err;
    EXPECT_EQ(err.find("0x8024F510"), err.rfind("0x8024F510")) << "once: " << err;
}

// The S table: the state's inputs -> the next S and what is called.
TEST_F(LiftSequence, EachStateMovesOnByItsInputs) {
    const uint32_t o = make_controller();
    const uint32_t actor_model = mem().u32(player + 0x5C);
    struct Row {
        int32_t s;
        float rx, ry, rz;
        uint32_t animation;
        int32_t next;
        std::size_t requests, path_steps;
    } rows[] = {
        {0, 41.0f, -40.0f, 10.0f, 0, 0, 0, 0},   // within D400 but x beyond 40.0
        {0, 40.0f, -40.0f, 10.0f, 0, 1, 0, 0},   // 30.0 away, x 40.0
        {0, 10.0f, -40.0f, 60.0f, 0, 0, 0, 0},   // 50.0 away: not nearer than D400
        {1, 0.0f, 0.0f, 0.0f, 0, 1, 1, 0},       // the walk-in view every frame
        {2, 0.0f, 0.0f, 0.0f, 0x03480041, 2, 0, 1},
        {2, 0.0f, 0.0f, 0.0f, 0x03480042, 3, 0, 1},
        {4, 0.0f, 0.0f, 0.0f, 0, 4, 0, 1},
        {5, 0.0f, 0.0f, 0.0f, 0, 5, 0, 1},
        {8, 0.0f, 0.0f, 0.0f, 0, 8, 0, 0},
        {9, 0.0f, 0.0f, 0.0f, 0, 10, 1, 0},
        {13, 0.0f, 0.0f, 0.0f, 0, 13, 0, 0},
        {14, 0.0f, 0.0f, 0.0f, 0, 14, 0, 0},
        {15, 0.0f, 0.0f, 0.0f, 0, 15, 0, 0},
    };
    for (const Row& r : rows) {
        set_s(r.s);
        place_player(r.rx, r.ry, r.rz, 0);
        mem().u32(actor_model + 0x1C, r.animation);
        const std::size_t req = requests->calls.size(), steps = path->count();
        step(o);
        EXPECT_EQ(s(), r.next) << "S " << r.s << " x " << r.rx;
        EXPECT_EQ(requests->calls.size() - req, r.requests) << "S " << r.s;
        EXPECT_EQ(path->count() - steps, r.path_steps) << "S " << r.s;
    }
    set_s(1);
    step(o);
    EXPECT_EQ(requests->calls.back().eye[0], -100.0f);
    EXPECT_EQ(requests->calls.back().look[1], 11.0f);
    EXPECT_EQ(requests->calls.back().eye_speed, 10.0f);
}

// S = 3: the slider in by 0.5 a frame to z 10.0; S = 6: the descent's speed
// up by 0.09 a frame in double, past 1.0 once, then 1.0, the platform, the player and the owner's
// part riding along; at D410 the view and S = 7, which sets them in the shaft.
TEST_F(LiftSequence, TheSliderTheDescentAndItsSpeedMatchTheOracle) {
    const uint32_t o = make_controller();
    mem().f32(p(o, 1) + 12, 11.0f);
    set_s(3);
    step(o);
    EXPECT_EQ(s(), 3);
    step(o);
    EXPECT_EQ(s(), 4);
    EXPECT_EQ(f(p(o, 1) + 12), 10.0f);
    EXPECT_EQ(f(o + 0xA0), 0.0f);
    owner_with_part();
    place_player(0.0f, 0.0f, 400.0f, 0);
    mem().f32(p(o, 0) + 8, -100.0f);
    set_s(6);
    const uint32_t want[13] = {0x3DB851ECu, 0x3E3851ECu, 0x3E8A3D71u, 0x3EB851ECu, 0x3EE66667u, 0x3F0A3D71u, 0x3F2147AEu,
                               0x3F3851EBu, 0x3F4F5C28u, 0x3F666665u, 0x3F7D70A2u, 0x3F8A3D70u, 0x3F800000u};
    float ry = 0.0f, xy = 2.0f;  // the player's and the owner part's heights ride down the same way
    for (uint32_t w : want) {
        step(o);
        EXPECT_EQ(mem().u32(o + 0xA0), w);
        ry -= std::bit_cast<float>(w);
        xy -= std::bit_cast<float>(w);
    }
    EXPECT_EQ(mem().u32(p(o, 0) + 8), 0xC2D80A3Cu) << "P0.y after 13 frames";
    EXPECT_EQ(f(kState + 8), ry) << "the player rode along";
    EXPECT_EQ(f(kOwnerPart + 8), xy) << "the owner's part rode along";
    EXPECT_EQ(mem().u32(player + 0x54), 0u);
    // The handover at D410.
    mem().f32(p(o, 0) + 8, -300.0f);
    const std::size_t req = requests->calls.size();
    step(o);
    EXPECT_EQ(s(), 7);
    EXPECT_EQ(requests->calls.size(), req + 1);
    EXPECT_EQ(requests->calls.back().number, 488u);
    EXPECT_EQ(requests->calls.back().kind, 0u) << "a3 0";
    EXPECT_EQ(requests->calls.back().mode, 1u);
    EXPECT_EQ(services->count(), 1u);
    const float p0z = f(p(o, 0) + 12), rz = f(kState + 12), xz = f(kOwnerPart + 12);
    const float rx = f(kState + 4);
    step(o);
    EXPECT_EQ(s(), 8);
    EXPECT_EQ(f(kState + 4), static_cast<float>(rx + 7.0));
    EXPECT_EQ(f(kState + 8), -180.0f);
    EXPECT_EQ(f(kState + 12), static_cast<float>(rz - p0z + 120.0));
    EXPECT_EQ(f(kOwnerPart + 8), -180.0f);
    EXPECT_EQ(f(kOwnerPart + 12), static_cast<float>(xz - p0z + 120.0));
}

// S = 10 sets the player onto the platform and A = 1.0; S = 11 moves 1.0, then
// decelerates by D498 from P0.y <= D4A0 and stops (the oracle's frame 22),
// snapped to -520 / 490 with its sounds and the rumble; S = 12 brings the
// slider back and ends in S = 13 with the final view.
TEST_F(LiftSequence, TheArrivalDeceleratesStopsAndTheSliderReturns) {
    const uint32_t o = make_controller();
    set_s(10);
    place_player(10.0f, 0.0f, 200.0f, 0);
    step(o);
    EXPECT_EQ(s(), 11);
    EXPECT_EQ(f(kState + 4), 8.0f);
    EXPECT_EQ(f(kState + 8), -250.0f);
    EXPECT_EQ(f(kState + 12), 84.0f);
    EXPECT_EQ(f(o + 0xA0), 1.0f);
    mem().f32(p(o, 0) + 8, -440.0f);
    int frames = 0;
    float last_y = 0.0f;
    while (s() == 11 && frames < 100) {
        last_y = f(p(o, 0) + 8);
        step(o);
        ++frames;
    }
    EXPECT_EQ(frames, 22) << "the stop on the oracle's frame";
    EXPECT_EQ(std::bit_cast<uint32_t>(last_y), 0xC3E387AFu);
    EXPECT_EQ(f(p(o, 0) + 8), -520.0f);
    EXPECT_EQ(f(p(o, 1) + 12), 490.0f);
    ASSERT_EQ(rumbles->count(), 1u);
    EXPECT_EQ(rumbles->calls()[0].a[1], 7u);
    EXPECT_EQ(requests->calls.back().eye[0], 0.0f) << "below -400 the low fixed view (F4A8 = 0)";
    // The slider back from 490 to 520.
    int back = 0;
    while (s() == 12 && back < 200) {
        step(o);
        ++back;
    }
    EXPECT_EQ(back, 60);
    EXPECT_EQ(s(), 13);
    EXPECT_EQ(requests->calls.back().eye[0], 41.0f) << "the final view";
    EXPECT_EQ(requests->calls[requests->calls.size() - 2].eye[0], 42.0f) << "the waiting view before it";
}

// The second platform: collision off during S = 8's encounter, on otherwise;
// gone from S = 11 on.
TEST_F(LiftSequence, TheSecondPlatformFollowsTheEncounterAndGoesAt11) {
    const uint32_t second = place(kSecond, 5, 0, 0, 400, kLiftKind);
    mem().u16(mem().u32(second + 0x38) + 0x18, kLiftKind);
    run(vram::main_frame);
    set_s(8);
    encounter = 1;
    run(vram::main_frame);
    EXPECT_EQ(mem().u32(second + 0x2C) & 0xC00u, 0u);
    encounter = 0;
    run(vram::main_frame);
    EXPECT_EQ(mem().u32(second + 0x2C) & 0xC00u, 0xC00u);
    set_s(11);
    run(vram::main_frame);
    EXPECT_FALSE(under(area, second));
}

}  // namespace lift_sequence_test

namespace lift_sequence_test {

// The shaft's scenery: lit every frame, still before S = 8, one unit up and
// back a frame for S = 8..10 with the wrap tested before the step (159.5 ->
// 160.5 -> -38.5), moved once more and gone in the frame S reaches 11.
class ShaftScenery : public LiftSequence {};

TEST_F(ShaftScenery, ItScrollsOnlyForTheEncounterWrapsAt160AndGoesAt11) {
    static constexpr uint32_t kScenery = 0x8024A064;
    mem().words(kScenery, {0x53434E59, 0x100, 0, a30::shaft_scenery_init, 0});
    const uint32_t o = place(kScenery, 7, 0, 1595, 500, 0);
    mem().u32(mem().u32(o + 0x38) + 0x18, (321u << 16) | 4u);
    set_s(7);
    mem().u8(0x801BCB22, 9).u8(0x801BCB25, 7);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a30::shaft_scenery_scroll);
    EXPECT_EQ(animations->calls().back().a[2], 321u);
    EXPECT_EQ(animations->calls().back().a[3], 4u);
    const uint32_t c = compact(o, 0);
    EXPECT_EQ(mem().u32(c + 0x24), 19u);
    EXPECT_EQ(mem().u32(o + 0x2C) & 0x20u, 0x20u);
    mem().u8(0x801BCB22, 10);
    run(vram::main_frame);
    EXPECT_EQ(mem().u8(c + 0x4C), 10u) << "lit every frame";
    EXPECT_EQ(f(c + 8), 159.5f) << "still before S = 8";
    set_s(8);
    run(vram::main_frame);
    EXPECT_EQ(f(c + 8), 160.5f);
    EXPECT_EQ(f(c + 12), 49.0f);
    run(vram::main_frame);
    EXPECT_EQ(f(c + 8), -38.5f);
    EXPECT_EQ(f(c + 12), 248.0f);
    set_s(11);
    run(vram::main_frame);
    EXPECT_FALSE(under(area, o));
    EXPECT_EQ(f(c + 8), -37.5f) << "moved once more in its last frame";
}

}  // namespace lift_sequence_test
