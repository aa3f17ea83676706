#pragma once
// The player camera on a fixture field: the camera object with its view part
// and two marker parts in the gathered-part table, the player's actor (model
// record and motion word) and root part, the class-0 parent, the tuning
// constants, the angle tables, and the collision area of CollisionTest with
// walls and pillars built from triangles.
#include <cmath>

#include "game/collision/camera.h"
#include "game/collision/player_camera.h"
#include "game/core/text_records.h"
#include "game/records/kernel_records.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "tests/game/camera_fixture.h"
#include "tests/game/collision_fixture.h"

namespace gametest {

namespace pc = game::player_camera;

struct Tuning {
    double first_frame_limit = 50.0, recentre_end_normal = 0.5, look_dead_zone = 0.5, distance = 75.3,
           behind_obstacle = 40.0, wake = 0.25, eye_gain_settling = 0.5, eye_gain = 0.25, recentre_end_action = 0.5,
           look_gain = 0.3, side_divisor = 75.0, side_step = 0.4, side_step_held = 2.0, skip_distance = 200.0,
           clamp_start = 120.0, clamp_target = 100.0, swing_base = 60.0, push_reset = 30.0, push_limit = 90.0,
           push_hold = 0.05, hide = 8.0, heading_lag = 0.5;
};

class PlayerCameraTest : public CollisionTest {
protected:
    static constexpr uint32_t kViewPart = 0x80300000, kSlot = 0x80300100;
    static constexpr uint32_t kObject = 0x80301000;
    static constexpr uint32_t kMarker1 = 0x80302000, kMarker2 = 0x80302200;  // compact records at +0x100
    static constexpr uint32_t kPlayer = 0x80303000, kModel = 0x80303100;
    static constexpr uint32_t kRoot = 0x80304000, kRootState = 0x80304100;
    static constexpr uint32_t kClass0 = 0x80305000;
    static constexpr uint32_t kTable = game::kernel::kGatheredParts;
    static constexpr uint32_t kScratch = 0x80200000;

    // `hold_passes`: the three eye passes stand still (fakes); false runs them.
    explicit PlayerCameraTest(bool hold_passes = true) {
        plant_camera_angle_data(mem());
        mem().u8(0x80163570, 0xFF);  // the camera queries' type list: every type collides
        mem().u32(gs(game::gs::camera_view_part), kViewPart).u32(kViewPart + 0x2C, kSlot);
        mem().fill(kObject, 0xB4, 0);
        mem().u32(kTable, kViewPart).u32(kTable + 4, kMarker1).u32(kTable + 8, kMarker2);
        mem().u32(kMarker1 + 0x30, kMarker1 + 0x100).u32(kMarker2 + 0x30, kMarker2 + 0x100);
        mem().u32(gs(game::gs::player_object), kPlayer).u32(kPlayer + 0x5C, kModel).u32(kModel + 0x1C, 0x01680001);
        mem().u32(gs(game::gs::player_root_part), kRoot).u32(kRoot + 0x2C, kRootState).u8(kRoot + 0x22, 1);
        mem().u32(gs(game::gs::parent_class0), kClass0).u32(kClass0 + 0x24, 0x80306000);
        mem().u8(gs(game::gs::support_switch), 1);
        mem().f32(gs(game::gs::near_clip), 4.0f).f32(gs(game::gs::far_clip), 3000.0f);
        mem().f32(kSlot + 0x48, 0.0f).f32(kSlot + 0x4C, 1.0f).f32(kSlot + 0x50, 0.0f);
        mem().u8(pc::kZoom, 1).u8(pc::kZoomPrevious, 0);
        mem().f32(pc::kCloseDistance, 75.0f).f32(pc::kPushGain, 0.5f);
        mem().f32(pc::kCloseGain1, 1.5f).f32(pc::kCloseGain2, 2.75f);
        mem().f32(pc::kProbeDistance, 8.0f);
        put_f64(mem(), pc::kAboveThreshold1, 0.5);
        put_f64(mem(), pc::kAboveThreshold2, 1.0);
        put_f64(mem(), pc::kBelowThreshold1, 0.5);
        put_f64(mem(), pc::kBelowThreshold2, 1.0);
        mem().bytes(pc::kLabelFormat, {'%', 'd', ' ', '%', 'd', 0});
        mem().bytes(game::camera::kProbeFormat, {'%', 'd', 0});
        tune(Tuning{});
        for (uint32_t c = 0x20; c < 0x80; ++c) mem().u16(game::text::kLabelAscii + 2 * (c - 0x20), label_code(c));
        // The three eye passes have tests of their own (test_camera_eye_passes.cpp);
        // the reference frames here leave the eye to the camera routine itself.
        if (hold_passes)
            for (uint32_t pass : {game::vram::camera_eye_clearance, game::vram::camera_eye_collision_correct,
                                  game::vram::camera_keep_player_visible})
                fake(pass);
    }

    void tune(const Tuning& t) {
        const std::pair<uint32_t, double> rows[] = {
            {pc::kFirstFrameLimit, t.first_frame_limit}, {pc::kRecentreEndNormal, t.recentre_end_normal},
            {pc::kLookDeadZone, t.look_dead_zone},       {pc::kDistanceTarget, t.distance},
            {pc::kDistanceBehindObstacle, t.behind_obstacle}, {pc::kWakeMovement, t.wake},
            {pc::kEyeGainSettling, t.eye_gain_settling}, {pc::kEyeGain, t.eye_gain},
            {pc::kRecentreEndAction, t.recentre_end_action}, {pc::kLookHeightGain, t.look_gain},
            {pc::kSideDivisor, t.side_divisor},          {pc::kSideStep, t.side_step},
            {pc::kSideStepHeld, t.side_step_held},       {pc::kSkipDistance, t.skip_distance},
            {pc::kClampStart, t.clamp_start},            {pc::kClampTarget, t.clamp_target},
            {pc::kSwingBase, t.swing_base},              {pc::kPushReset, t.push_reset},
            {pc::kPushLimit, t.push_limit},              {pc::kPushHold, t.push_hold},
            {pc::kHideDistance, t.hide},                 {pc::kHeadingLagMove, t.heading_lag}};
        for (const auto& [a, v] : rows) put_f64(mem(), a, v);
    }

    // The camera: eye and look-at in the slot and as last frame's commit.
    void place_camera(V3 eye, V3 look) {
        for (uint32_t i = 0; i < 3; ++i) {
            const float e = (&eye.x)[i], l = (&look.x)[i];
            mem().f32(kSlot + 0x30 + 4 * i, e).f32(kSlot + 0x3C + 4 * i, l);
            mem().f32(kObject + 0x90 + 4 * i, e).f32(kObject + 0x9C + 4 * i, l);
        }
    }
    // The player at a position with a heading; `saved` is last frame's position.
    void place_player(V3 p, int16_t heading) {
        mem().f32(kRootState + 4, p.x).f32(kRootState + 8, p.y).f32(kRootState + 12, p.z);
        mem().u16(kRootState + 0x12, static_cast<uint16_t>(heading));
    }
    void save_player(V3 p) { mem().f32(pc::kSavedX, p.x).f32(pc::kSavedY, p.y).f32(pc::kSavedZ, p.z); }
    V3 player() { return vec(kRootState + 4); }
    void motion(uint32_t word) { mem().u32(kModel + 0x1C, word); }

    // One frame of the routine, as the object pass calls it.
    void frame() { run(game::vram::player_camera_state, kObject, kTable); }

    V3 eye() { return vec(kSlot + 0x30); }
    V3 look() { return vec(kSlot + 0x3C); }
    V3 up() { return vec(kSlot + 0x48); }
    int16_t s16(uint32_t a) { return static_cast<int16_t>(mem().u16(a)); }

    // Engine services through the lookup, for the expected values.
    float cosine(int32_t a) {
        run(game::vram::angle_cos, static_cast<uint32_t>(a));
        return ctx().f0.fl;
    }
    float sine(int32_t a) {
        run(game::vram::angle_sin, static_cast<uint32_t>(a));
        return ctx().f0.fl;
    }
    int32_t atan2(float y, float x) {
        ctx().f12.fl = y;
        ctx().f14.fl = x;
        return static_cast<int32_t>(run(game::vram::angle_atan2));
    }
    std::pair<int16_t, int16_t> camera_angles() {
        run(game::vram::get_camera_angles, kScratch, kScratch + 2);
        return {s16(kScratch), s16(kScratch + 2)};
    }
    int16_t camera_roll() {
        run(game::vram::func_8011A0F0_10128C0, kScratch + 4);
        return s16(kScratch + 4);
    }
    V3 up_from(int16_t yaw, int16_t pitch, int16_t roll) {
        run_args(game::vram::func_8011A148_1012918, {static_cast<uint32_t>(yaw), static_cast<uint32_t>(pitch),
                                                     static_cast<uint32_t>(roll), kScratch + 8, kScratch + 12,
                                                     kScratch + 16});
        return vec(kScratch + 8);
    }
    // The filtered camera query; true on a hit, the contact point in `hit`.
    bool query(V3 a, V3 b, V3* hit = nullptr) {
        const bool h = segment(game::vram::segment_hit_test_filter1, a, b) != 0;
        if (hit) *hit = vec(gs(game::gs::query_contact));
        return h;
    }

    // A wall rectangle facing +x or -x in plane x = X (y0..y1, z0..z1), or facing
    // +z or -z in plane z = Z (x0..x1, y0..y1): two triangles each.
    static void wall_x(std::vector<MeshRecord>& m, int16_t x, int16_t y0, int16_t y1, int16_t z0, int16_t z1,
                       bool facing_plus) {
        std::array<int16_t, 3> a{x, y0, z0}, b{x, y0, z1}, c{x, y1, z0}, d{x, y1, z1};
        if (facing_plus) std::swap(b, c);
        m.push_back(tri(0x01, a, b, c));
        m.push_back(tri(0x01, d, c, b));
    }
    static void wall_z(std::vector<MeshRecord>& m, int16_t z, int16_t x0, int16_t x1, int16_t y0, int16_t y1,
                       bool facing_plus) {
        std::array<int16_t, 3> a{x0, y0, z}, b{x1, y0, z}, c{x0, y1, z}, d{x1, y1, z};
        if (!facing_plus) std::swap(b, c);
        m.push_back(tri(0x01, a, b, c));
        m.push_back(tri(0x01, d, c, b));
    }
    // A square pillar of half width w around (x, z), faces outward, y -50..200.
    uint32_t add_pillar(uint32_t n, float x, float z, int16_t w) {
        std::vector<MeshRecord> m;
        wall_x(m, w, -50, 200, -w, w, true);
        wall_x(m, static_cast<int16_t>(-w), -50, 200, -w, w, false);
        wall_z(m, w, -w, w, -50, 200, true);
        wall_z(m, static_cast<int16_t>(-w), -w, w, -50, 200, false);
        m.push_back(end_record());
        return add_object(n, plant_mesh(kMeshes + 0x2000 * n, m), {x, 0, z});
    }

    // The label printer's character code of an ASCII byte (the table it reads).
    static uint16_t label_code(uint32_t c) { return static_cast<uint16_t>(0xA300 + c); }
    // Label slot n as the label printer left it: active byte, x, y and its codes
    // up to the end code.
    struct Label {
        uint8_t active;
        uint16_t x, y;
        std::vector<uint16_t> codes;
    };
    Label label(uint32_t n) {
        namespace tl = game::text::label;
        const uint32_t a = game::text::kLabels + n * game::text::kLabelSize;
        Label l{mem().u8(a + tl::active), mem().u16(a + tl::x), mem().u16(a + tl::y), {}};
        for (uint32_t i = 0; i <= tl::kMaxCodes; ++i) {
            const uint16_t c = mem().u16(a + tl::codes + 2 * i);
            if (c == tl::kEndCode) break;
            l.codes.push_back(c);
        }
        return l;
    }
    std::vector<uint16_t> codes_of(const char* s) {
        std::vector<uint16_t> out;
        for (; *s; ++s) out.push_back(label_code(static_cast<uint8_t>(*s)));
        return out;
    }
};

inline bool same_bits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

}  // namespace gametest
