// The camera mode manager's start views: the request slots prepared for a mode
// change (the target by mode, the camera's present view or the target as the
// start), the default view built for a stopped camera object, and the request
// cases that switch nothing.
#include <array>

#include "tests/game/camera_fixture.h"

namespace {

using namespace game;
using gametest::bitsf;
using gametest::fbits;

constexpr uint32_t kManagerGathered = 0x8008DA88;
constexpr uint32_t kManagerRoot = 0x80304000, kRootState = 0x80304100;
constexpr uint32_t kManagerModeTemplates[] = {0x80163750, 0x801637D4, 0x801638A0, 0x80163990, 0x80163A24,
                                   0x80163AD0, 0x80163B40, 0x80163BB0, 0x80163C2C};
constexpr uint32_t kLiveState = 0x80400100;
constexpr double kK1 = 40.5, kK2 = 35.25, kK3 = 30.75;

struct Slot {
    float eye[3], look[3], fov;
    int16_t roll;
    bool operator==(const Slot&) const = default;
};

class CameraModes : public gametest::CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        plant_area();
        for (uint32_t t : kManagerModeTemplates) mem().words(t, {t, 4, 0, kLiveState, 0});
        mem().words(0x8016372C, {0x8016372C, 4, 0, kLiveState, 0}).words(0x80163718, {0x80163718, 4, 0, 0, 0});
        manager = run(vram::object_create, object_template(2, 0x53570000, 5));
        run(vram::camera_switcher_init, manager, kManagerGathered);
        mem().u32(gs(gs::player_root_part), kManagerRoot).u32(kManagerRoot + 0x2C, kRootState);
        mem().f32(kRootState + 4, 10.0f).f32(kRootState + 8, 2.5f).f32(kRootState + 12, -4.0f);
        f64(0x80185CB8, kK1);
        f64(0x80185CC8, kK2);
        f64(0x80185CD0, kK3);
        const float eye[3] = {1, 2, 3}, look[3] = {4, 5, 6}, up[3] = {0, 1, 0};
        place_camera(eye, look, up, 50.0f);
        roll = &fake(vram::func_8011A0F0_10128C0).does([](uint8_t* r, vuderu_context* c) {
            vuderu::store_u16(r, static_cast<uint32_t>(c->r4), 0x0123);
        });
        hits = &fake(vram::segment_hit_test).does([this](uint8_t* r, vuderu_context* c) {
            c->r2 = hit ? 1 : 0;
            if (hit)
                for (int i = 0; i < 3; ++i) vuderu::store_f32(r, gs::at(gs::query_contact) + 4 * i, contact[i]);
        });
    }
    void frame() { run(vram::func_8010DD4C_100651C, manager, kManagerGathered); }
    uint32_t camera_object() { return mem().u32(gs(0x24C)); }
    Slot slot(uint32_t n) {
        Slot s{};
        for (int i = 0; i < 3; ++i) {
            s.eye[i] = f32(gs(gs::req_eye_x + 12 * i) + 4 * n);
            s.look[i] = f32(gs(gs::req_look_x + 12 * i) + 4 * n);
        }
        s.fov = f32(gs(gs::req_fov) + 4 * n);
        s.roll = static_cast<int16_t>(mem().u16(gs(gs::req_roll) + 2 * n));
        return s;
    }
    void set_slot(uint32_t n, const Slot& s) {
        for (int i = 0; i < 3; ++i) {
            mem().f32(gs(gs::req_eye_x + 12 * i) + 4 * n, s.eye[i]);
            mem().f32(gs(gs::req_look_x + 12 * i) + 4 * n, s.look[i]);
        }
        mem().f32(gs(gs::req_fov) + 4 * n, s.fov).u16(gs(gs::req_roll) + 2 * n, static_cast<uint16_t>(s.roll));
    }
    void request(uint8_t mode, uint8_t kind) {
        mem().u8(gs(gs::req_accepted), 1).u8(gs(gs::req_kind), mode).u8(gs(gs::req_mode), kind);
    }
    float cosine(uint32_t a) {
        run(vram::angle_cos, a);
        return ctx().f0.fl;
    }
    float sine(uint32_t a) {
        run(vram::angle_sin, a);
        return ctx().f0.fl;
    }

    uint32_t manager = 0;
    bool hit = false;
    float contact[3] = {};
    gametest::Fake *roll = nullptr, *hits = nullptr;
    static constexpr Slot kTarget{{100, 110, 120}, {7, 8, 9}, 40.0f, 0x0200};
    static constexpr Slot kOffsets{{-1, -2, -3}, {30, 31, 32}, 33.0f, 0x0300};
    static constexpr Slot kPresent{{1, 2, 3}, {4, 5, 6}, 50.0f, 0x0123};
};

// A mode change prepares slot 1 by mode and slot 0 by the move kind.
TEST_F(CameraModes, ModeChangePreparesTheSlots) {
    struct Case {
        uint8_t mode;
        uint8_t handover;
        Slot target;  // slot 1 afterwards
    };
    const Slot player_look{{100, 110, 120}, {10.0f, 2.5f, -4.0f}, 40.0f, 0x0200};
    const Slot raised{{100, 110, 120}, {10.0f, 17.5f, -4.0f}, 40.0f, 0x0200};
    const Slot offsets{{110.0f, 112.5f, 116.0f}, {17.0f, 10.5f, 5.0f}, 40.0f, 0x0200};
    const Case cases[] = {{5, 0, player_look}, {2, 0, raised}, {2, 1, kTarget}, {7, 0, offsets},
                          {3, 0, kTarget},     {0, 0, kTarget}, {8, 1, kTarget}};
    for (uint8_t kind : {1, 2}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " handover " << int(c.handover) << " kind "
                                            << int(kind));
            mem().u8(camera::kKindPrevious, 0x7F).u32(camera_object() + 0x1C, kLiveState);
            mem().u8(gs(gs::camera_handover), c.handover);
            set_slot(1, kTarget);
            set_slot(0, kOffsets);
            set_slot(2, kOffsets);
            request(c.mode, kind);
            frame();
            EXPECT_EQ(slot(1), c.target);
            EXPECT_EQ(slot(0), kind == 1 ? c.target : kPresent) << "kind 1 starts at the target, others where the camera is";
            if (c.mode == 7) {
                EXPECT_EQ(slot(2).eye[0], 100.0f) << "slot 2 keeps the request's offsets";
                EXPECT_EQ(slot(2).look[2], 9.0f);
            }
            EXPECT_EQ(mem().u32(camera_object() + 0x10), kManagerModeTemplates[c.mode]);
            EXPECT_EQ(mem().u8(camera::kKindPrevious), c.mode);
        }
    }
}

TEST_F(CameraModes, RequestsThatSwitchNothing) {
    // The current mode again, with a live camera object: nothing at all.
    request(3, 2);
    frame();
    const uint32_t object = camera_object();
    ASSERT_EQ(mem().u32(object + 0x10), kManagerModeTemplates[3]);
    set_slot(0, kOffsets);
    set_slot(1, kTarget);
    mem().u32(object + 0x1C, 0x80400200);
    frame();
    EXPECT_EQ(slot(0), kOffsets);
    EXPECT_EQ(slot(1), kTarget);
    EXPECT_EQ(mem().u32(object + 0x1C), 0x80400200u);
    // Modes 9 and -2: the slots are prepared and the history moves on, no object made.
    for (uint8_t mode : {9, 0xFE}) {
        SCOPED_TRACE(int(mode));
        set_slot(0, kOffsets);
        request(mode, 2);
        const size_t rolls = roll->count();
        frame();
        EXPECT_EQ(slot(0), kPresent);
        EXPECT_EQ(roll->count(), rolls + 1);
        EXPECT_EQ(roll->calls().back().a[0], gs(gs::req_roll));
        EXPECT_EQ(mem().u32(object + 0x1C), 0x80400200u) << "the camera object stays";
        EXPECT_EQ(mem().u8(camera::kKindPrevious), mode);
        EXPECT_EQ(mem().u8(gs(gs::req_accepted)), 1u);
    }
    // Mode -1: parked on the empty routine, the request dropped.
    request(0xFF, 1);
    frame();
    EXPECT_EQ(mem().u32(object + 0x1C), vram::object_idle_routine);
    EXPECT_EQ(mem().u8(gs(gs::req_accepted)), 0u);
    frame();
    EXPECT_EQ(mem().u32(object + 0x1C), vram::object_idle_routine) << "parked: the manager does nothing more";
}

// A stopped camera object: with +0x298 set, slot 1 as it is; otherwise the
// default view behind the reference point.
TEST_F(CameraModes, StoppedCameraGetsTheCurrentModeAgain) {
    request(6, 1);
    frame();
    mem().u8(gs(gs::req_accepted), 0).u8(gs(gs::camera_start), 1).u32(camera_object() + 0x1C, 0);
    set_slot(1, kTarget);
    set_slot(0, kOffsets);
    const size_t probes = hits->count();
    frame();
    EXPECT_EQ(slot(1), kTarget);
    EXPECT_EQ(slot(0), kTarget);
    EXPECT_EQ(hits->count(), probes) << "no default view";
    EXPECT_EQ(mem().u32(camera_object() + 0x10), kManagerModeTemplates[6]);
    EXPECT_EQ(mem().u32(camera_object() + 0x1C), kLiveState);
}

TEST_F(CameraModes, DefaultViewBehindTheReferencePoint) {
    const float rx = 12.5f, ry = 3.25f, rz = -7.0f, sx = 40.0f, sz = 50.0f;
    mem().f32(gs(gs::entry_x), rx).f32(gs(gs::entry_y), ry).f32(gs(gs::entry_z), rz);
    mem().u16(gs(gs::entry_heading), 0x0300).f32(gs(0x3A8), sx).f32(gs(0x3B0), sz);
    const uint32_t angle = 0x0500;
    const float c = cosine(angle), s = sine(angle);
    struct Case {
        uint8_t second;
        bool hit;
    };
    for (const Case& k : {Case{0, false}, Case{0, true}, Case{1, false}, Case{1, true}}) {
        SCOPED_TRACE(testing::Message() << "second " << int(k.second) << " hit " << k.hit);
        mem().u8(gs(0x3A6), k.second).u8(gs(gs::camera_handover), 0).u32(camera_object() + 0x1C, 0);
        hit = k.hit;
        contact[0] = -1.5f, contact[1] = -2.5f, contact[2] = -3.5f;
        frame();
        const Slot s1 = slot(1);
        EXPECT_EQ(fbits(s1.look[0]), fbits(rx));
        EXPECT_EQ(fbits(s1.look[1]), fbits(static_cast<float>(ry + 15.0)));
        EXPECT_EQ(s1.fov, 35.0f);
        EXPECT_EQ(s1.roll, 0);
        const auto& probe = hits->calls().back();
        EXPECT_EQ(probe.f12, rx);
        EXPECT_EQ(bitsf(probe.a[2]), rz);
        if (k.hit) {
            EXPECT_EQ((std::array<float, 3>{s1.eye[0], s1.eye[1], s1.eye[2]}), (std::array<float, 3>{-1.5f, -2.5f, -3.5f}));
        }
        if (k.second) {
            EXPECT_EQ(bitsf(probe.a[3]), sx);
            EXPECT_EQ(bitsf(probe.stack[0]), static_cast<float>(ry + 17.0));
            EXPECT_EQ(bitsf(probe.stack[1]), sz);
            if (!k.hit) {
                EXPECT_EQ(fbits(s1.eye[0]), fbits(sx + 2.0f * c));
                EXPECT_EQ(fbits(s1.eye[2]), fbits(sz + 2.0f * s));
            }
            EXPECT_EQ(mem().u8(gs(gs::camera_handover)), 0u);
        } else {
            EXPECT_EQ(fbits(bitsf(probe.a[3])), fbits(static_cast<float>(rx - kK1 * c)));
            EXPECT_EQ(bitsf(probe.stack[0]), static_cast<float>(ry + 25.0));
            EXPECT_EQ(fbits(bitsf(probe.stack[1])), fbits(static_cast<float>(rz - kK1 * s)));
            if (!k.hit) {
                EXPECT_EQ(fbits(s1.eye[0]), fbits(static_cast<float>(rx - kK2 * c)));
                EXPECT_EQ(fbits(s1.eye[2]), fbits(static_cast<float>(rz - kK3 * s)));
            }
            EXPECT_EQ(mem().u8(gs(gs::camera_handover)), k.hit ? 1u : 0u) << "pulled in by a collision";
        }
        if (!k.hit) {
            EXPECT_EQ(fbits(s1.eye[1]), fbits(static_cast<float>(ry + 25.0)));
        }
        EXPECT_EQ(slot(0), s1);
        EXPECT_EQ(mem().u32(camera_object() + 0x1C), kLiveState);
    }
}

}  // namespace
