// Camera modes frame by frame through the object pass: the mode manager and
// its camera object, an area object that asks for the follow, fixed and offset
// cameras in turn through the real camera move request (stepped and at once),
// then an encounter (the fields the encounter code sets, planted) with the
// orbit camera and the encounter camera. The camera slot's eye, look-at and
// field of view are checked on every frame. The encounter starts with the pair
// camera's swing, which hands over to the orbit camera; fakes stand for the
// encounter code's angle choice and action index (code file 11). Further
// scenes: the free camera and the editor flown through the pad record copy, a
// camera trigger object's cylinder, and a look mode installed by a stand-in of
// the player's field routine.
#include <cmath>

#include "game/collision/camera_controllers.h"
#include "game/records/kernel_records.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "tests/game/camera_fixture.h"

namespace {

using namespace game;
using gametest::bitsf;
using gametest::fbits;

constexpr uint32_t kEndToEndRoot = 0x80460000, kEndToEndRootState = 0x80460100;
constexpr uint32_t kEndToEndOppRecord = 0x80461000, kEndToEndOpp = 0x80461100, kEndToEndOppPart = 0x80461200, kEndToEndOppState = 0x80461300;
constexpr uint32_t kClass0Part = 0x80462000;
constexpr uint32_t kAreaState = 0x80400500;
constexpr uint32_t kViewParams = 0x80463000, kMarkerParams = 0x80463100;
constexpr uint32_t kFollowSteady = 0x801154A4, kOffsetSteady = 0x80115C64;
constexpr uint32_t kModeTemplates[] = {0x80163750, 0x801637D4, 0x801638A0, 0x80163990, 0x80163A24,
                                       0x80163AD0, 0x80163B40, 0x80163BB0, 0x80163C2C};

struct Vec {
    float x, y, z;
    bool operator==(const Vec&) const = default;
};

// What the area asks for: mode, move mode, eye and look-at targets and speeds, field of view.
struct Ask {
    uint8_t mode, move;
    float speed;
    Vec eye, look;
    float fov;
};

class CameraModesEndToEnd : public gametest::MainTest {
protected:
    void SetUp() override {
        plant_area(120, 60);
        gametest::plant_camera_angle_data(mem());
        mem().u8(0x80163570, 0xFF);  // the camera queries' type list: every type collides
        // Mode templates: the fixed, follow and offset cameras, the two encounter cameras.
        const std::pair<int, uint32_t> modes[] = {{0, vram::func_8010E680_1006E50}, {5, vram::follow_camera_start},
                                                  {7, vram::offset_camera_start}, {3, vram::pair_camera_init}, {8, vram::pair_camera_b_init},
                                                  {1, vram::free_camera_init}, {4, vram::camera_editor_init}};
        for (const auto& [m, start] : modes) mem().words(kModeTemplates[m], {0x43414D30u + m, 4, 0, start, 0});
        mem().words(0x8016372C, {0x43414D00, 4, 0, 0, 0}).words(0x80163718, {0x534C4F54, 4, 0, 0, 0});
        // The view parts: perspective look-at views (kind 1) with a parameter
        // block from the slot's field of view on (up vector (0, 1, 0)).
        for (uint32_t t : {0x8016379Cu, 0x80163B1Cu, 0x80163BFCu, 0x801639DCu, 0x80163C78u, 0x80163820u, 0x80163A70u})
            mem().words(t, {0x56494557, 4, (1u << 16) | 1u, kViewParams});
        // The free camera's and the editor's look-at markers: parts with a compact state.
        for (uint32_t t : {0x80163830u, 0x80163A80u}) mem().words(t, {0x4D4B5200, 4, (1u << 16) | 12u, kMarkerParams});
        mem().fill(kMarkerParams, 0x40, 0);
        mem().fill(kViewParams, 0x38, 0).f32(kViewParams, 45.0f).f32(kViewParams + 0x30, 1.0f);
        mem().f32(gs(gs::near_clip), 4.0f).f32(gs(gs::far_clip), 3000.0f);
        // The default view's distances and the reference point.
        f64(0x80185CB8, 60.0);
        f64(0x80185CC8, 50.0);
        f64(0x80185CD0, 50.0);
        f64(camera::kHeadingMove, 2.0);
        mem().f32(gs(gs::entry_x), 0.0f).f32(gs(gs::entry_y), 0.0f).f32(gs(gs::entry_z), 0.0f).u16(gs(gs::entry_heading), 0);
        // The player.
        mem().u32(gs(gs::player_root_part), kEndToEndRoot).u32(kEndToEndRoot + 0x2C, kEndToEndRootState);
        place(kEndToEndRootState, {0, 0, 0});
        // The encounter's constants and the class-0 parent's part.
        f64(0x80188E30, 61.3);
        f64(0x80188E38, 23.7);
        f64(0x80188038, 57.9);
        f64(0x80188040, 19.1);
        f64(0x80188028, 57.9);  // the pair cameras' radius and height bases
        f64(0x80188030, 19.1);
        f64(0x80188E20, 61.3);
        f64(0x80188E28, 23.7);
        mem().bytes(0x80188DE0, {'%', 'd', '.', '%', 'd', 0});
        mem().u32(mem().u32(gs(gs::parent_class0)) + 0x24, kClass0Part);
        fake(vram::label_print);
        stand_ins();
        manager = run(vram::object_create, object_template(40, 0x4D475200, 0x800, 0, vram::camera_switcher_init));
        area = run(vram::object_create, object_template(41, 0x41524541, 0x900, 0, kAreaState));
        fake(kAreaState).does([this](uint8_t*, vuderu_context*) { area_frame(); });
    }

    void f64(uint32_t a, double v) { gametest::put_f64(mem(), a, v); }
    void place(uint32_t state, Vec p) { mem().f32(state + 4, p.x).f32(state + 8, p.y).f32(state + 12, p.z); }
    Vec vec(uint32_t a) { return {bitsf(mem().u32(a)), bitsf(mem().u32(a + 4)), bitsf(mem().u32(a + 8))}; }
    uint32_t slot() { return mem().u32(mem().u32(gs(gs::camera_view_part)) + 0x2C); }
    Vec eye() { return vec(slot() + 0x30); }
    Vec look() { return vec(slot() + 0x3C); }
    float fov() { return bitsf(mem().u32(slot() + 0x1C)); }
    uint32_t camera_state() { return mem().u32(mem().u32(gs(0x24C)) + 0x1C); }
    void frame() { run(vram::objects_run); }

    // The area object: asks once a frame while `asking`, until the request reports the move over.
    void area_frame() {
        if (!asking) return;
        const Ask& a = ask;
        const uint32_t v = game::call_args(
            rdram(), &ctx(), vram::camera_move_request,
            {0x80260000, 1, area, a.mode, a.move, fbits(a.speed), fbits(a.eye.x), fbits(a.eye.y), fbits(a.eye.z),
             fbits(a.speed), fbits(a.look.x), fbits(a.look.y), fbits(a.look.z), fbits(1.0f), fbits(a.fov), 0xFFFFFFFF,
             0xFFFFFFFF});
        answers.push_back(v);
        if (v == 0) asking = false;
    }
    void request(const Ask& a) {
        ask = a;
        asking = true;
        answers.clear();
    }

    // Stand-ins of routines written later, as their callers rely on them.
    void stand_ins() {
        // The encounter code: the preferred orbit angle is clear; the player's action index 0.
        fake(0x80233430).does([](uint8_t* r, vuderu_context* c) {
            vuderu::store_u16(r, vuderu::load_u32(r, static_cast<uint32_t>(c->r29) + 0x10), static_cast<uint16_t>(c->r4));
        });
        fake(0x8022560C).returns({0});
    }

    // The pad record copy at game state +0x7C: held and newly pressed buttons, held stick directions.
    void pad(uint16_t held, uint16_t pressed, uint16_t stick) {
        mem().u16(gs(0x7E), held).u16(gs(0x80), pressed).u16(gs(0x86), stick);
    }

    uint32_t manager = 0, area = 0;
    Ask ask{};
    bool asking = false;
    std::vector<uint32_t> answers;
};

TEST_F(CameraModesEndToEnd, FollowFixedOffsetThenBothEncounterCameras) {
    // The first frames: the manager starts the camera of mode 0 (the fixed
    // camera) from the default view 50 behind the reference point.
    frame();
    frame();
    ASSERT_EQ(camera_state(), vram::fixed_camera_state);
    EXPECT_EQ(look(), (Vec{0.0f, 15.0f, 0.0f}));
    EXPECT_EQ(eye().y, 25.0f);
    EXPECT_EQ(fov(), 35.0f);
    EXPECT_NEAR(std::hypot(eye().x, eye().z), 50.0f, 1e-3f);

    // Follow camera, stepped: the eye walks toward the target at 2 a frame, the
    // look-at toward the player; then the steady state keeps it on the player.
    place(kEndToEndRootState, {10.0f, 0.0f, 5.0f});
    const Vec start = eye();
    const Vec target{start.x + 20.0f, 25.0f, start.z};
    request({5, 2, 2.0f, target, {10.0f, 0.0f, 5.0f}, 35.0f});
    int frames = 0;
    float last_gap = 1e9f;
    do {
        frame();
        ++frames;
        const float gap = std::hypot(eye().x - target.x, eye().z - target.z);
        ASSERT_LT(gap, last_gap + 1e-4f) << "frame " << frames;
        EXPECT_NEAR(last_gap == 1e9f ? 20.0f - gap : last_gap - gap, gap > 0.0f ? 2.0f : last_gap, 1e-3f);
        last_gap = gap;
        EXPECT_EQ(fov(), 35.0f);
    } while (camera_state() != kFollowSteady && frames < 40);
    ASSERT_EQ(camera_state(), kFollowSteady);
    EXPECT_EQ(frames, 10);
    EXPECT_EQ(eye(), target);
    frame();
    EXPECT_FALSE(asking) << "the area's repeated request reported the move over";
    for (int f = 0; f < 3; ++f) {
        place(kEndToEndRootState, {10.0f + f, 0.0f, 5.0f});
        frame();
        EXPECT_EQ(look(), (Vec{10.0f + f, 0.0f, 5.0f})) << "the look-at stays on the player";
        EXPECT_EQ(eye(), target);
    }

    // Fixed camera, at once: the target in one frame, then still.
    const Vec fixed_eye{-40.0f, 30.0f, 12.0f}, fixed_look{1.0f, 2.0f, 3.0f};
    request({0, 1, 1.0f, fixed_eye, fixed_look, 50.0f});
    frame();
    frame();
    ASSERT_EQ(camera_state(), vram::fixed_camera_state);
    for (int f = 0; f < 3; ++f) {
        place(kEndToEndRootState, {20.0f + f, 0.0f, 0.0f});
        frame();
        EXPECT_EQ(eye(), fixed_eye);
        EXPECT_EQ(look(), fixed_look);
        EXPECT_EQ(fov(), 50.0f);
    }
    EXPECT_EQ(bitsf(mem().u32(0x801637AC)), 22.0f) << "the saved player position";

    // Offset camera: the request's eye and look-at are offsets from the player.
    place(kEndToEndRootState, {5.0f, 1.0f, -5.0f});
    const Vec eye_offset{0.0f, 20.0f, -60.0f}, look_offset{0.0f, 10.0f, 0.0f};
    request({7, 2, 4.0f, eye_offset, look_offset, 50.0f});
    for (frames = 0; camera_state() != kOffsetSteady && frames < 60; ++frames) frame();
    ASSERT_EQ(camera_state(), kOffsetSteady);
    for (int f = 0; f < 3; ++f) {
        const Vec p{5.0f + 3.0f * f, 1.0f, -5.0f};
        place(kEndToEndRootState, p);
        frame();
        EXPECT_EQ(eye(), (Vec{p.x + eye_offset.x, p.y + eye_offset.y, p.z + eye_offset.z}));
        EXPECT_EQ(look(), (Vec{p.x + look_offset.x, p.y + look_offset.y, p.z + look_offset.z}));
    }

    // The encounter: the player, an opponent and the markers the encounter code sets.
    mem().u32(gs(0xF0), 1).u8(gs(gs::support_switch), 1).u8(gs(0x230), 1).u8(gs(0x231), 1);
    mem().u32(gs(0x448), kEndToEndOppRecord).u32(kEndToEndOppRecord, kEndToEndOpp).u32(kEndToEndOpp + 0x24, kEndToEndOppPart).u32(kEndToEndOppPart + 0x2C, kEndToEndOppState);
    mem().u8(gs(gs::encounter_phase), 0);
    place(kEndToEndRootState, {0.0f, 0.0f, 0.0f});
    place(kEndToEndOppState, {40.0f, 2.0f, 0.0f});
    request({3, 1, 1.0f, {0, 20, -60}, {20, 5, 0}, 45.0f});
    frame();
    frame();
    // Phase 0: the pair camera swings 48 units a frame to 512 units off the
    // line between the figures (bearing 0), then the orbit camera takes over.
    ASSERT_EQ(camera_state(), vram::pair_camera_swing);
    int swings = 0;
    for (; camera_state() == vram::pair_camera_swing && swings < 200; ++swings) {
        const int32_t before = mem().u16(0x801BBAF0);
        frame();
        int32_t moved = (mem().u16(0x801BBAF0) - before) & 0x1FFF;
        if (moved >= 0x1000) moved -= 0x2000;
        EXPECT_LE(std::abs(moved), 48);
        EXPECT_EQ(look(), (Vec{20.0f, 9.0f, 0.0f}));
        EXPECT_NEAR(std::hypot(eye().x - 20.0f, eye().z), 72.375f, 1e-3f) << "40 apart: 1.25 x the radius base";
    }
    ASSERT_EQ(camera_state(), vram::encounter_orbit_camera_state);
    EXPECT_EQ(mem().u16(0x801BBAF0), 7680u);
    EXPECT_EQ(mem().u8(gs(0x299)), 1);
    EXPECT_GT(swings, 1);
    mem().u8(gs(gs::encounter_phase), 3);
    for (int f = 0; f < 30; ++f) {
        SCOPED_TRACE(f);
        const float half = 20.0f - 0.5f * f;
        place(kEndToEndRootState, {20.0f - half, 0.0f, 0.0f});
        place(kEndToEndOppState, {20.0f + half, 2.0f, 0.0f});
        const float px = bitsf(mem().u32(0x80163980));
        frame();
        const float sx = (20.0f - half) + (20.0f + half);
        EXPECT_EQ(fbits(look().y), fbits(static_cast<float>(2.0f * 0.5 + 8.0))) << "midpoint + 8";
        EXPECT_EQ(fbits(eye().y), fbits(static_cast<float>(2.0f * 0.5 + 19.1)));
        // The look-at x as smoothed, unless the player view turned it (x and z).
        const float smoothed = static_cast<float>(px + (sx * 0.5 - px) * 0.25);
        EXPECT_EQ(fbits(bitsf(mem().u32(0x80163980))), fbits(smoothed));
        EXPECT_EQ(fov(), 45.0f);
        const float r = std::hypot(eye().x - smoothed, eye().z - bitsf(mem().u32(0x80163988)));
        EXPECT_NEAR(r, 2 * half <= 20.0f ? 55.0f : 57.9f * (1.0f + 0.25f * (2 * half - 20.0f) / 20.0f), 0.01f);
    }

    // The second encounter camera: the azimuth turns a sixteenth a frame.
    request({8, 1, 1.0f, {0, 20, -60}, {20, 5, 0}, 45.0f});
    frame();
    frame();
    ASSERT_EQ(camera_state(), vram::encounter_camera_update);
    for (int f = 0; f < 20; ++f) {
        SCOPED_TRACE(f);
        const int32_t prev = mem().u16(0x801BBB40);
        frame();
        int32_t d = (0x1800 - prev) & 0x1FFF;  // the line from A to B is 0
        if (d >= 0x1000) d -= 0x2000;
        EXPECT_EQ(mem().u16(0x801BBB40), static_cast<uint32_t>((prev + d / 16) & 0x1FFF));
        EXPECT_EQ(mem().u16(gs(gs::view_yaw)), mem().u16(0x801BBB40));
        EXPECT_EQ(fbits(look().y), fbits(static_cast<float>(2.0f * 0.5 + 8.0)));
        EXPECT_EQ(fbits(eye().y), fbits(static_cast<float>(23.7 + 2.0f * 0.5)));
        EXPECT_EQ(fov(), 45.0f);
    }
    // Phase 15: the camera is left alone.
    mem().u8(gs(gs::encounter_phase), 15);
    const Vec held = eye();
    place(kEndToEndOppState, {90.0f, 2.0f, 40.0f});
    frame();
    EXPECT_EQ(eye(), held);
}

TEST_F(CameraModesEndToEnd, FreeCameraAndEditorFlownThroughThePadCopy) {
    fake(vram::set_part_animation);
    for (uint32_t i = 0; i < 7; ++i) mem().f32(0x80163840 + 4 * i, 2.0f);  // every speed step: 2 a frame
    mem().u8(0x8016385C, 0).f32(0x80186158, 120.0f);
    frame();
    frame();
    // The free camera, at once: measured from the requested view.
    request({1, 1, 1.0f, {0.0f, 10.0f, 0.0f}, {10.0f, 10.0f, 0.0f}, 45.0f});
    for (int f = 0; f < 4 && camera_state() != vram::free_camera_step; ++f) frame();
    ASSERT_EQ(camera_state(), vram::free_camera_step);
    EXPECT_EQ(mem().u16(0x801637C0), 0u) << "the yaw measured along +x";
    EXPECT_EQ(bitsf(mem().u32(0x801637D0)), 10.0f);
    // Stick up: 2 units a frame along the view; R lowers the eye by the speed.
    for (int f = 1; f <= 5; ++f) {
        pad(0x0010, 0, 0x0800);
        frame();
        EXPECT_EQ(eye(), (Vec{2.0f * f, 10.0f - 2.0f * f, 0.0f}));
        EXPECT_EQ(look(), (Vec{2.0f * f + 10.0f, 10.0f - 2.0f * f, 0.0f}));
    }
    // C-right turns 32 units a frame; the look-at swings with it.
    pad(0x0001, 0, 0);
    for (int f = 1; f <= 3; ++f) frame();
    EXPECT_EQ(mem().u16(0x801637C0), 96u);
    EXPECT_EQ(eye(), (Vec{10.0f, 0.0f, 0.0f}));
    EXPECT_GT(look().z, 0.0f);
    EXPECT_NEAR(std::hypot(look().x - 10.0f, look().z), 10.0f, 1e-4f);
    pad(0, 0, 0);

    // The camera editor: A on the first entry adds 1 to the eye's x; R makes it 10.
    request({4, 1, 1.0f, {0.0f, 10.0f, 0.0f}, {10.0f, 10.0f, 0.0f}, 45.0f});
    for (int f = 0; f < 4 && camera_state() != vram::camera_editor_step; ++f) frame();
    ASSERT_EQ(camera_state(), vram::camera_editor_step);
    mem().u8(0x80163ABC, 0).u8(0x80163AC0, 0);
    pad(0, 0x8000, 0);
    frame();
    EXPECT_EQ(eye().x, 1.0f);
    pad(0x0010, 0x8000, 0);
    frame();
    EXPECT_EQ(eye().x, 11.0f);
    pad(0, 0x0100, 0);  // D-right: row 0, column 1 is the eye's y
    frame();
    pad(0, 0x4000, 0);
    frame();
    EXPECT_EQ(eye().y, 9.0f);
    EXPECT_EQ(look(), (Vec{10.0f, 10.0f, 0.0f}));
}

// A camera trigger object watches the player: walking into its cylinder moves
// the fixed camera at once to the trigger's view through the camera move request.
TEST_F(CameraModesEndToEnd, ATriggerCylinderMovesTheCameraWhenThePlayerWalksIn) {
    constexpr uint32_t kGroups = 0x80164DAC, kRooms = 0x80464000, kRecords = 0x80464100, kTrigger = 0x80464200;
    constexpr uint32_t kKey = 0x80464300;
    fake(vram::marked_object_digit_pair).returns({0x0201});  // group 2, room 1
    mem().u8(gs(gs::support_switch), 1);
    mem().words(kGroups, {0x80464400, kRooms, 0}).words(kRooms, {kRecords, 0}).words(kRecords, {kTrigger, 0});
    // The cylinder about (50, 0, 50), radius 10, half height 20; kind 1; its view: the fixed camera at once.
    mem().f32(kTrigger, 50.0f).f32(kTrigger + 4, 0.0f).f32(kTrigger + 8, 50.0f).f32(kTrigger + 0xC, 10.0f);
    mem().f32(kTrigger + 0x10, 20.0f).u32(kTrigger + 0x14, kKey).u8(kTrigger + 0x18, 1).u8(kTrigger + 0x19, 0);
    const Vec view_eye{70.0f, 40.0f, 20.0f}, view_look{50.0f, 5.0f, 50.0f};
    mem().u8(kKey, 3).u8(kKey + 1, 0).u8(kKey + 2, 1).f32(kKey + 4, 1.0f);
    mem().f32(kKey + 8, view_eye.x).f32(kKey + 0xC, view_eye.y).f32(kKey + 0x10, view_eye.z).f32(kKey + 0x14, 1.0f);
    mem().f32(kKey + 0x18, view_look.x).f32(kKey + 0x1C, view_look.y).f32(kKey + 0x20, view_look.z);
    mem().f32(kKey + 0x24, 1.0f).f32(kKey + 0x28, 40.0f);
    run(vram::object_create, object_template(42, 0x54524947, 0xA00, 0, vram::camera_trigger_watch));
    frame();
    frame();
    ASSERT_EQ(camera_state(), vram::fixed_camera_state);
    const Vec before = eye();
    for (int f = 0; f < 5; ++f) {
        place(kEndToEndRootState, {20.0f + f, 0.0f, 50.0f});  // outside the cylinder
        frame();
        EXPECT_EQ(eye(), before);
    }
    int frames = 0;
    for (float x = 30.0f; x < 52.0f && !(eye() == view_eye); x += 2.0f, ++frames) {
        place(kEndToEndRootState, {x, 0.0f, 50.0f});
        frame();
    }
    EXPECT_EQ(eye(), view_eye) << "the trigger's view";
    EXPECT_EQ(look(), view_look);
    EXPECT_EQ(fov(), 40.0f);
    EXPECT_GE(frames, 6) << "not before the player reached the cylinder (x > 40)";
    EXPECT_EQ(mem().u32(0x801BBBC4), kTrigger) << "the trigger taken";
    EXPECT_EQ(mem().u32(mem().u32(gs(gs::camera_object)) + 0x1C), vram::fixed_camera_state);
}

// A stand-in of the player's field routine (code file 10, 0x801E5010) installs
// the fixed look while the player side's pad holds its button; the look state
// asks for its view every frame, which the camera applies at once, and the
// release hands back the saved view and the field routine.
TEST_F(CameraModesEndToEnd, TheFieldRoutineInstallsALookModeWhileItsButtonIsHeld) {
    constexpr uint32_t kFieldRoutine = 0x801E5010, kFixedButton = 0x0001;
    constexpr uint32_t kPlayerPart = 0x80465000;
    fake(kFieldRoutine).does([](uint8_t* r, vuderu_context* c) {
        if ((vuderu::load_u16(r, gs::at(gs::player_pad) + 2) & kFixedButton) != 0)
            game::call(r, c, vram::object_set_state, static_cast<uint32_t>(c->r4), vram::fixed_look_enter);
    });
    auto& blend = fake(vram::look_pose_blend).returns({1, 1, 0});  // the model blends over three frames
    // The field camera's controller (kind 2), which the release asks for: its view part and markers.
    mem().words(kModeTemplates[2], {0x43414D32, 4, 0, vram::func_8010F6E0_1007EB0, 0});
    mem().words(0x801638EC, {0x56494557, 4, (1u << 16) | 1u, kViewParams});
    mem().words(0x801638FC, {0x4D4B5200, 4, (1u << 16) | 12u, kMarkerParams});
    fake(vram::player_camera_state);
    fake(vram::look_pose_animate);
    fake(vram::camera_probe_label);
    mem().f32(gs(gs::near_clip), 4.0f);
    const uint32_t player = run(vram::object_create, object_template(43, 0x504C4159, 0x600, 0, kFieldRoutine));
    mem().u32(player + 0x24, kPlayerPart).u32(player + 0x30, 0x4).u8(kPlayerPart + 0x22, 1);
    frame();
    frame();
    ASSERT_EQ(camera_state(), vram::fixed_camera_state);
    const Vec saved_eye = eye(), saved_look = look();
    for (int f = 0; f < 3; ++f) frame();
    EXPECT_EQ(mem().u32(player + 0x1C), kFieldRoutine) << "no button, no look";
    mem().u16(gs(gs::player_pad) + 2, kFixedButton);
    int frames = 0;
    for (; mem().u32(player + 0x1C) != vram::fixed_look_state && frames < 10; ++frames) frame();
    ASSERT_EQ(mem().u32(player + 0x1C), vram::fixed_look_state);
    EXPECT_EQ(blend.count(), 3u);
    // The look turns about the saved eye with the stick.
    mem().u16(gs(gs::player_pad) + 6, 0x5000);  // stick x
    for (int f = 0; f < 6; ++f) frame();
    EXPECT_FALSE(look() == saved_look) << "the look-at moved with the stick";
    EXPECT_NEAR(eye().x, saved_eye.x, 10.0f) << "the eye stays near the saved one";
    // Released: the field routine again, and a request back to the saved view
    // for the field camera (camera kind 2), which the camera switcher starts.
    mem().u16(gs(gs::player_pad) + 2, 0).u16(gs(gs::player_pad) + 6, 0);
    frame();
    EXPECT_EQ(mem().u32(player + 0x1C), kFieldRoutine);
    EXPECT_EQ(mem().u8(gs(gs::req_kind)), 2);
    EXPECT_EQ(vec(gs(gs::req_eye_x) + 4).x, saved_eye.x) << "target set 1: the saved eye";
    EXPECT_EQ(bitsf(mem().u32(gs(gs::req_look_x) + 4)), saved_look.x);
}

}  // namespace
