// Camera controller objects: the switcher by camera kind, the shared set-up
// with each request mode, the blend states and the request check that main
// states begin with.
#include <array>

#include "game/collision/camera.h"
#include "game/collision/camera_controllers.h"
#include "tests/game/main_fixture.h"

namespace {

using namespace game;

constexpr uint32_t kGathered = 0x8008DA88;
constexpr uint32_t kViewPart = 0x80430000, kSlot = 0x80430100;

class CameraControllers : public gametest::MainTest {
protected:
    void SetUp() override {
        plant_area();
        // part_create: the view part with its slot, as the object's first part.
        parts = &fake(vram::part_create).does([](uint8_t* r, vuderu_context* c) {
            vuderu::store_u32(r, static_cast<uint32_t>(c->r4) + 0x24, kViewPart);
            c->r2 = kViewPart;
        });
        gather = &fake(vram::object_gather_parts);
        mem().u32(kViewPart + 0x2C, kSlot);
        apply = &fake(vram::camera_apply_slot);
        end = &fake(vram::func_8011A7FC_1012FCC);
        step = &fake(vram::func_8011AA0C_10131DC);
        mem().f32(gs(gs::near_clip), 10.0f).f32(gs(gs::far_clip), 5000.0f);
        object = run(vram::object_create, object_template(1, 0x43414D00, 5));
    }
    gametest::Fake *parts = nullptr, *gather = nullptr, *apply = nullptr, *end = nullptr, *step = nullptr;
    uint32_t object = 0;
};

TEST_F(CameraControllers, SetUpByRequestMode) {
    struct Case {
        uint32_t routine, part_template, main, blend;
    };
    const Case setups[] = {{vram::func_8010E680_1006E50, 0x8016379C, 0x8010E794, vram::func_8010E76C_1006F3C},
                           {vram::side_camera_init, 0x80163B8C, 0x80115734, 0x8011570C}};
    for (const Case& c : setups) {
        for (uint8_t mode : {0, 1, 2, 3}) {
            SCOPED_TRACE(testing::Message() << std::hex << c.routine << " mode " << int(mode));
            const size_t ends = end->count(), steps = step->count(), applies = apply->count();
            mem().u8(gs(gs::req_mode), mode).u32(object + 0x1C, 0);
            run(c.routine, object, kGathered);
            EXPECT_EQ(parts->calls().back().a[1], c.part_template);
            EXPECT_EQ(gather->calls().back().a[0], object);
            EXPECT_EQ(mem().u32(gs(gs::camera_object)), object);
            EXPECT_EQ(mem().u32(gs(gs::camera_object_copy)), object);
            EXPECT_EQ(mem().u32(gs(gs::camera_view_part)), kViewPart);
            ASSERT_EQ(apply->count(), applies + 1);
            EXPECT_EQ(apply->calls().back().a[0], 0u) << "target set 0";
            EXPECT_EQ(mem().u32(kSlot + 0x24), std::bit_cast<uint32_t>(10.0f));
            EXPECT_EQ(mem().u32(kSlot + 0x28), std::bit_cast<uint32_t>(5000.0f));
            EXPECT_EQ(end->count(), ends + (mode == 1 ? 1 : 0));
            if (mode == 2) {
                ASSERT_EQ(step->count(), steps + 1);
                EXPECT_EQ(step->calls().back().a[0], object);
                EXPECT_EQ(step->calls().back().a[1], c.blend);
                EXPECT_EQ(step->calls().back().a[2], c.main);
                EXPECT_EQ(mem().u32(object + 0x1C), 0u) << "the move step sets the state";
            } else {
                EXPECT_EQ(step->count(), steps);
                EXPECT_EQ(mem().u32(object + 0x1C), c.main);
            }
        }
    }
}

TEST_F(CameraControllers, BlendStatesStepTheMoveTowardTheirMainState) {
    auto& blend = fake(vram::func_8011AA54_1013224);
    const std::pair<uint32_t, uint32_t> rows[] = {{vram::func_8010E76C_1006F3C, 0x8010E794},
                                                  {vram::tracking_camera_blend, 0x801154A4},
                                                  {vram::offset_camera_blend, 0x80115C64}};
    for (const auto& [routine, main] : rows) {
        run(routine, object, kGathered);
        EXPECT_EQ(blend.calls().back().a[0], object);
        EXPECT_EQ(blend.calls().back().a[1], main);
    }
    EXPECT_EQ(blend.count(), 3u);
}

// The switcher with its two children; the kind templates planted with their
// own address as type word.
class CameraSwitcher : public CameraControllers {
protected:
    void SetUp() override {
        CameraControllers::SetUp();
        // Each template names a state (never run here: a live controller).
        for (uint32_t t : kKinds) mem().words(t, {t, 4, 0, kLiveState, 0});
        mem().words(0x8016372C, {0x8016372C, 4, 0, kLiveState, 0}).words(0x80163718, {0x80163718, 4, 0, 0, 0});
        switcher = run(vram::object_create, object_template(2, 0x53570000, 5));
        run(vram::camera_switcher_init, switcher, kGathered);
    }
    void frame() { run(vram::func_8010DD4C_100651C, switcher, kGathered); }
    uint32_t child() { return mem().u32(gs(0x24C)); }
    // The kind history: current, previous, the one before.
    std::array<uint8_t, 3> history() {
        return {mem().u8(camera::kKindNow), mem().u8(camera::kKindPrevious), mem().u8(camera::kKindBefore)};
    }
    static constexpr uint32_t kLiveState = 0x80400100, kOldState = 0x80400200;
    static constexpr uint32_t kKinds[] = {0x80163750, 0x801637D4, 0x801638A0, 0x80163990, 0x80163A24,
                                          0x80163AD0, 0x80163B40, 0x80163BB0, 0x80163C2C};
    uint32_t switcher = 0;
};

TEST_F(CameraSwitcher, StartsTheControllerOfEachNewKindOnce) {
    const uint32_t first = child();
    EXPECT_EQ(mem().u32(first + 0x10), 0x8016372Cu);
    EXPECT_EQ(mem().u32(mem().u32(gs(0x250)) + 0x10), 0x80163718u);
    EXPECT_EQ(mem().u32(switcher + 0x1C), vram::func_8010DD4C_100651C);
    // No request: nothing changes, whatever the current kind says.
    mem().u8(camera::kKindNow, 3).u8(camera::kKindPrevious, 0x7F).u8(gs(gs::req_kind), 3);
    frame();
    EXPECT_EQ(child(), first);
    EXPECT_EQ((history()), (std::array<uint8_t, 3>{3, 0x7F, 0}));
    uint8_t previous = 0x7F;
    for (uint8_t kind = 0; kind < 9; ++kind) {
        SCOPED_TRACE(int(kind));
        mem().u8(gs(gs::req_accepted), 1).u8(gs(gs::req_kind), kind).u8(gs(gs::camera_preset), 0x55);
        frame();
        const uint32_t c = child();
        ASSERT_NE(c, 0u);
        EXPECT_EQ(mem().u32(c + 0x10), kKinds[kind]);
        EXPECT_EQ(mem().u8(gs(gs::camera_preset)), kind);
        EXPECT_EQ((history()), (std::array<uint8_t, 3>{kind, kind, previous}));
        EXPECT_EQ(mem().u8(gs(gs::req_accepted)), 1u) << "the controller carries the request out";
        // Still pending on the next frames (a gradual move): the controller stays.
        frame();
        frame();
        EXPECT_EQ(child(), c);
        EXPECT_EQ(mem().u32(c + 0x1C), kLiveState);
        previous = kind;
    }
}

// Kinds outside 0..8: -1 idles the child and drops the request; others replace
// nothing, yet the history moves on, so a later request of the old kind starts it again.
TEST_F(CameraSwitcher, KindsOutsideTheTable) {
    mem().u8(gs(gs::req_accepted), 1).u8(gs(gs::req_kind), 4);
    frame();
    const uint32_t editor = child();
    ASSERT_EQ(mem().u32(editor + 0x10), kKinds[4]);
    struct Case {
        uint8_t kind;
        bool idles;
    };
    for (const Case& c : {Case{9, false}, Case{0xFE, false}, Case{0x80, false}, Case{0xFF, true}}) {
        SCOPED_TRACE(int(c.kind));
        mem().u32(editor + 0x1C, kOldState).u8(gs(gs::req_accepted), 1).u8(gs(gs::req_kind), c.kind);
        const uint8_t before = mem().u8(camera::kKindPrevious);
        frame();
        EXPECT_EQ(child(), editor) << "no object replaced";
        EXPECT_EQ(mem().u32(editor + 0x1C), c.idles ? vram::object_idle_routine : kOldState);
        EXPECT_EQ(mem().u8(gs(gs::req_accepted)), c.idles ? 0u : 1u);
        EXPECT_EQ(mem().u8(gs(gs::camera_preset)), c.kind);
        EXPECT_EQ((history()), (std::array<uint8_t, 3>{c.kind, c.kind, before}));
    }
    mem().u8(gs(gs::req_accepted), 1).u8(gs(gs::req_kind), 4);
    frame();
    EXPECT_EQ(mem().u32(child() + 0x10), kKinds[4]);
    EXPECT_EQ(mem().u32(child() + 0x1C), kLiveState) << "a new controller from the template";
}

// A stopped child (state word 0) is replaced by the controller of the current
// kind on every frame it is found stopped, with or without a request.
TEST_F(CameraSwitcher, AStoppedChildGetsTheControllerOfTheCurrentKind) {
    struct Case {
        uint8_t now, previous, pending;
        int template_index;  // -1: nothing replaced
        uint32_t state_after;
        uint8_t pending_after;
    };
    const Case cases[] = {
        {2, 2, 0, 2, kLiveState, 0},           // the same kind as before, no request
        {7, 2, 1, 7, kLiveState, 1},           // a request: its kind
        {0x7F, 0x7F, 0, -1, 0, 0},             // no controller of that kind: still stopped
        {0xFF, 3, 1, -1, vram::object_idle_routine, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.now) << " " << int(c.pending));
        const uint32_t stopped = child();
        mem().u32(stopped + 0x1C, 0);
        mem().u8(camera::kKindNow, c.pending ? 0x11 : c.now).u8(camera::kKindPrevious, c.previous);
        mem().u8(gs(gs::req_accepted), c.pending).u8(gs(gs::req_kind), c.now);
        frame();
        if (c.template_index >= 0) {
            EXPECT_EQ(mem().u32(child() + 0x10), kKinds[c.template_index]);
        } else {
            EXPECT_EQ(child(), stopped);
        }
        EXPECT_EQ(mem().u32(child() + 0x1C), c.state_after);
        EXPECT_EQ(mem().u8(gs(gs::req_accepted)), c.pending_after);
        EXPECT_EQ(mem().u8(gs(gs::camera_preset)), c.now);
        EXPECT_EQ((history()), (std::array<uint8_t, 3>{c.now, c.now, c.previous}));
        mem().u32(child() + 0x1C, kLiveState);
    }
}

// The switch keeps the child word: the new controller takes the freed record.
// A controller with an object of its own frees that one last, so the new
// controller lands elsewhere and the word keeps the old record, as in the game.
TEST_F(CameraSwitcher, TheChildWordIsKept) {
    const uint32_t first = child();
    mem().u8(gs(gs::req_accepted), 1).u8(gs(gs::req_kind), 5);
    frame();
    EXPECT_EQ(child(), first);
    EXPECT_EQ(mem().u32(first + 0x10), kKinds[5]);
    const uint32_t own = run(vram::object_create_child, first, object_template(7, 0x4F574E00, 5));
    ASSERT_NE(own, 0u);
    mem().u8(gs(gs::req_kind), 6);
    frame();
    EXPECT_EQ(child(), first);
    const uint32_t made = run(vram::object_find, kKinds[6]);
    ASSERT_NE(made, 0u);
    EXPECT_EQ(made, own) << "the last record freed";
}

// A switcher whose controller object could not be made (+0x24C = 0) switches
// nothing; the request stays for a later switcher.
TEST_F(CameraSwitcher, NoControllerObjectNoSwitch) {
    mem().u32(gs(0x24C), 0).u8(camera::kKindPrevious, 0x7F);
    for (uint8_t kind : {2, 0xFF}) {
        mem().u8(gs(gs::req_accepted), 1).u8(gs(gs::req_kind), kind);
        frame();
        EXPECT_EQ(mem().u32(gs(0x24C)), 0u);
        EXPECT_EQ(mem().u8(gs(gs::req_accepted)), 1u);
        EXPECT_EQ(mem().u8(camera::kKindPrevious), 0x7Fu);
    }
}

// The debug switches: R held on the player's pad arms them; R and the C buttons
// newly pressed on the pad copy toggle the first byte of their word.
TEST_F(CameraSwitcher, DebugSwitchesToggleWithRAndTheCButtons) {
    for (uint32_t w : camera::kDebugSwitches) mem().u32(w, 0x00ABCDEF);
    auto firsts = [&] {
        std::array<uint8_t, 5> out{};
        for (size_t i = 0; i < 5; ++i) out[i] = mem().u8(camera::kDebugSwitches[i]);
        return out;
    };
    struct Case {
        uint16_t player_held, copy_pressed, player_pressed, copy_held;
        std::array<uint8_t, 5> after;
    };
    const Case cases[] = {
        {0x0010, 0x0018, 0, 0, {1, 1, 0, 0, 0}},       // R and C-up together
        {0x0010, 0x0018, 0, 0, {0, 0, 0, 0, 0}},       // again: back to 0
        {0x8010, 0x0007, 0, 0, {0, 0, 1, 1, 1}},       // C-down, C-left, C-right
        {0x0000, 0x001F, 0, 0x0010, {0, 0, 1, 1, 1}},  // R held only on the pad copy: nothing
        {0x0010, 0xFFE0, 0x001F, 0, {0, 0, 1, 1, 1}},  // other buttons, or pressed on the player's pad
        {0x0010, 0x0001, 0, 0, {0, 0, 1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.player_held << " " << c.copy_pressed);
        mem().u16(gs(0x9E), c.player_held).u16(gs(0x80), c.copy_pressed);
        mem().u16(gs(0xA0), c.player_pressed).u16(gs(0x7E), c.copy_held);
        frame();
        EXPECT_EQ(firsts(), c.after);
        for (uint32_t w : camera::kDebugSwitches) EXPECT_EQ(mem().u32(w) & 0xFFFFFF, 0xABCDEFu);
    }
    EXPECT_EQ(mem().u32(child() + 0x10), 0x8016372Cu) << "no request: no switch";
}

// The set-ups with look-at markers: markers hidden, then shown at the look-at
// with kind 202's entry and their scale; the free camera measures a mode-1 request.
TEST_F(CameraControllers, MarkerSetUps) {
    const uint32_t m1 = 0x80431000, m2 = 0x80432000, c1 = 0x80431100, c2 = 0x80432100;
    mem().u32(kGathered, kViewPart).u32(kGathered + 4, m1).u32(kGathered + 8, m2);
    mem().u32(m1 + 0x30, c1).u32(m2 + 0x30, c2);
    mem().f32(kSlot + 0x3C, 1.0f).f32(kSlot + 0x40, 2.0f).f32(kSlot + 0x44, 3.0f);
    mem().f32(0x80186154, 0.5f).f32(0x80187420, 0.25f).f32(0x80187424, 0.75f).f32(0x8018848C, 2.5f);
    auto& anim = fake(vram::set_part_animation);
    auto& measure = fake(0x8010F5CC);
    auto& angles = fake(vram::get_camera_angles);
    auto& freezable = fake(vram::object_set_freezable);
    auto& repeat = fake(vram::pad_set_repeat);
    auto& reset = fake(vram::pad_reset_repeat);
    auto marker_at_look = [&](uint32_t state, float scale) {
        EXPECT_EQ(std::bit_cast<float>(mem().u32(state + 4)), 1.0f);
        EXPECT_EQ(std::bit_cast<float>(mem().u32(state + 0xC)), 3.0f);
        for (uint32_t f : {0x18u, 0x1Cu, 0x20u}) EXPECT_EQ(std::bit_cast<float>(mem().u32(state + f)), scale);
    };
    // Free camera, mode 1.
    mem().u8(m1 + 0x22, 1).u8(gs(gs::req_mode), 1);
    run(vram::free_camera_init, object, kGathered);
    EXPECT_EQ(mem().u8(m1 + 0x22), 0u);
    EXPECT_EQ(anim.calls().back().a[1], 1u);
    EXPECT_EQ(anim.calls().back().a[2], 202u);
    EXPECT_EQ(anim.calls().back().a[3], 1u);
    marker_at_look(c1, 0.5f);
    EXPECT_EQ(measure.count(), 1u);
    EXPECT_EQ(end->count(), 1u);
    EXPECT_EQ(mem().u32(object + 0x1C), 0x8010EA78u);
    // Kind 2, handover byte 1: its flags, two markers, the pose copies, freezable.
    mem().u8(gs(gs::camera_handover), 1).u8(gs(gs::req_mode), 0);
    mem().f32(kSlot + 0x30, 9.0f);
    run(vram::func_8010F6E0_1007EB0, object, kGathered);
    EXPECT_EQ(mem().u8(0x80163870), 1u);
    EXPECT_EQ(mem().u8(gs(gs::camera_handover)), 0u);
    EXPECT_EQ(parts->count(), 2u + 3u);
    marker_at_look(c1, 0.25f);
    marker_at_look(c2, 0.75f);
    EXPECT_EQ(anim.calls().back().a[3], 2u);
    EXPECT_EQ(std::bit_cast<float>(mem().u32(object + 0x90)), 9.0f);
    EXPECT_EQ(std::bit_cast<float>(mem().u32(object + 0xA4)), 3.0f);
    EXPECT_EQ(angles.calls().back().a[0], 0x801BBAE8u);
    EXPECT_EQ(freezable.count(), 1u);
    EXPECT_EQ(mem().u32(object + 0x1C), 0x8010FABCu);
    run(vram::func_8010E680_1006E50, object, kGathered);  // handover 0 now: flags cleared next time
    run(vram::func_8010F6E0_1007EB0, object, kGathered);
    EXPECT_EQ(mem().u8(0x80163878), 0u);
    // Camera editor: pad 3 repeats A and B.
    run(vram::camera_editor_init, object, kGathered);
    EXPECT_EQ(reset.calls().back().a[0], 3u);
    EXPECT_EQ(repeat.calls().back().a[0], 0xC000u);
    EXPECT_EQ(repeat.calls().back().a[1], 10u);
    EXPECT_EQ(repeat.calls().back().a[2], 0u);
    EXPECT_EQ(repeat.calls().back().a[3], 3u);
    marker_at_look(c1, 2.5f);
    EXPECT_EQ(mem().u32(object + 0x1C), 0x801149C4u);
}

TEST_F(CameraControllers, FreeCameraBlendEndsWhenTheCameraStops) {
    auto& moving = fake(vram::func_8011A3D4_1012BA4).returns({1, 0});
    auto& measure = fake(0x8010F5CC);
    auto& finish = fake(vram::func_8011AA88_1013258);
    run(vram::free_camera_blend, object, kGathered);
    EXPECT_EQ(measure.count(), 0u);
    run(vram::free_camera_blend, object, kGathered);
    EXPECT_EQ(measure.count(), 1u);
    ASSERT_EQ(finish.count(), 1u);
    EXPECT_EQ(finish.calls()[0].a[1], 0x8010EA78u);
    EXPECT_EQ(moving.count(), 2u);
}

// The request check of a main state, run from a stand-in main state.
TEST_F(CameraControllers, RequestCheckByMode) {
    mem().u32(gs(gs::camera_view_part), kViewPart);
    auto& measure = fake(0x80400010);
    bool goes_on = false;
    fake(0x80115734).does([&](uint8_t* r, vuderu_context* c) {
        goes_on = camera::request_check(r, c, static_cast<uint32_t>(c->r4), 0x80115734, 0x8011570C, 0x80400010,
                                        vram::camera_apply_slot);
    });
    struct Case {
        uint8_t pending, mode;
        bool goes_on;
        size_t applies, measures, ends, steps;
        uint8_t pending_after, mode_after;
    };
    const Case cases[] = {{0, 2, true, 0, 0, 0, 0, 0, 2},  {1, 1, true, 1, 1, 1, 0, 1, 1},
                          {1, 2, false, 0, 0, 0, 1, 1, 2}, {1, 0, true, 0, 0, 0, 0, 0, 0},
                          {1, 3, true, 0, 0, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.pending) << " " << int(c.mode));
        const size_t a = apply->count(), m = measure.count(), e = end->count(), s = step->count();
        mem().u8(gs(gs::req_accepted), c.pending).u8(gs(gs::req_mode), c.mode).u32(kSlot + 0x24, 0);
        run(0x80115734, object, kGathered);
        EXPECT_EQ(goes_on, c.goes_on);
        EXPECT_EQ(mem().u32(kSlot + 0x24), std::bit_cast<uint32_t>(10.0f)) << "clips every frame";
        EXPECT_EQ(apply->count() - a, c.applies);
        if (c.applies) {
            EXPECT_EQ(apply->calls().back().a[0], 1u);
        }
        EXPECT_EQ(measure.count() - m, c.measures);
        EXPECT_EQ(end->count() - e, c.ends);
        EXPECT_EQ(step->count() - s, c.steps);
        // The fakes of the move routines leave the bytes; only a dropped request clears them.
        EXPECT_EQ(mem().u8(gs(gs::req_accepted)), c.pending_after);
        EXPECT_EQ(mem().u8(gs(gs::req_mode)), c.mode_after);
    }
}

}  // namespace
