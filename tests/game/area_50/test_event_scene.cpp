// Area 50 with code file 18 in the slot: the event object waits for its kind
// while flag 327 is clear, becomes an actor, starts the event's script (planted
// in the module's data at its address) and makes its four companions; once its
// cast is ready the script runs through the field script interpreter and calls
// the module's callbacks by address; flag 327 then sends the kind-46 actor back
// after its countdown. The glow object (template 0x8024F72C) and the extra
// object (0x8024F6A0) start in one of the module's idle copies here.
#include "game/area_50/area_50.h"
#include "game/area_modules/common_forms.h"
#include "game/records/game_state.h"
#include "game/shared/listed_objects.h"
#include "game/vram/area_50.h"
#include "game/vram/field_control.h"
#include "game/vram/state.h"
#include "tests/game/area_modules/area_fixture.h"

namespace event_scene_test {

using namespace gametest::area_modules;  // NOLINT
namespace a50 = game::area_50::vram;
namespace cm = game::area_modules::common;

class EventScene : public AreaTest {
protected:
    static constexpr uint32_t kImage = 0x1BDF0, kEventTemplate = 0x8024F600, kScript = 0x8024FAC4;
    static constexpr uint32_t kCall = 0x12340038, kEnd = 0x12340015, kListed = 0x80380000;
    static constexpr uint16_t kEventKind = 60, kKind9File = 332;
    EventScene() : AreaTest(game::area_50::kFile, 50, kImage, kImage + 0x400) {
        image_template(kEventTemplate, 0x45564E54, a50::file18_event_files_wait);
        image_template(0x8024F6A0, 0x45585452, a50::state_idle_8024260C);
        image_template(0x8024F718, 0x4B494E39, a50::state_signal_kind_load_80241184);
        image_template(0x8024F72C, 0x474C4F57, a50::state_idle_80241F3C);
        image_template(0x8024F740, 0x4B343620, a50::state_kind_files_wait_80240C44);
        image_template(0x8024F754, 0x4C415952, a50::state_kind_files_wait_80240D6C);
        uint32_t at = kScript;
        for (uint32_t routine : {a50::file18_signal_a_arm, a50::file18_cast1_mask_set, a50::script_object_signal_80240904,
                                 a50::file18_signal_b_clear, a50::file18_listed_10_select, a50::file18_listed_objects_mark,
                                 a50::script_object_signal_802408F0, a50::cast_fade_begin_80241B70}) {
            image_u32(at, kCall);
            image_u32(at + 20, routine);
            at += 40;
        }
        image_u32(at, kEnd);
    }
    void SetUp() override {
        AreaTest::SetUp();
        real_request_flags_step();
        plant_kind(46, 330);
        plant_kind(50, 331);
        plant_kind(9, kKind9File);
        resources = &fake(vram::request_kind_resources).returns({0, 1});
        fake(vram::load_resource_file_step).does([](uint8_t*, vuderu_context* c) {
            c->r2 = (c->r4 & 0xFFFF) == kKind9File ? 0 : 1;  // kind 9's file still streaming
        });
        fades = &fake(vram::screen_fade_begin);
        event_words = &fake(game::field_control::vram::field_event_word_set);
        released = &fake(vram::release_kind_actor);
        mem().fill(kListed, 0xB4 * 11, 0).u16(game::listed::kListLength, 11);
        for (uint32_t i = 0; i < 11; ++i) mem().u32(game::listed::kList + 4 * i, kListed + 0xB4 * i);
        mem().u16(gs::at(gs::spawn_count), 0x1FE);
    }
    uint32_t listed(uint32_t i) const { return kListed + 0xB4 * i; }
    Fake *resources{}, *fades{}, *event_words{}, *released{};
};

TEST_F(EventScene, TheEventSetsUpItsCastRunsItsScriptsCallbacksAndFlag327SendsTheKind46ActorBack) {
    const uint32_t event = place(kEventTemplate, 0, 0, 0, 300, kEventKind);
    mem().u16(event + 0x72, 0x77);
    const uint32_t parent0 = run(vram::object_create_child, area, object_template(9, 0x434C5330, 0x100));
    mem().u32(cm::kClass0Parent, parent0);  // the class-0 parent object
    run(vram::main_frame);
    EXPECT_EQ(state(event), a50::file18_event_files_wait) << "resources not yet";
    run(vram::main_frame);
    const uint16_t serial = mem().u16(gs::at(gs::spawn_count));
    run(vram::main_frame);  // the set-up
    ASSERT_EQ(resources->calls().size(), 2u);
    EXPECT_EQ(resources->calls()[0].a[1], vram::release_kind_actor);
    const uint32_t a = mem().u32(cm::cast_slot(0)), b = mem().u32(cm::cast_slot(3));
    const uint32_t c = mem().u32(cm::kSignalA), d = mem().u32(cm::kSignalB);
    ASSERT_TRUE(a && b && c && d);
    EXPECT_EQ(mem().u32(cm::cast_slot(2)), event);
    EXPECT_EQ(mem().u32(cm::cast_slot(1)), parent0);
    EXPECT_EQ(mem().u16(event + 0x36), kEventKind) << "the placement's kind";
    EXPECT_EQ(mem().u32(event + 0x64), a50::file18_event_cast_wait) << "the actor's ready routine";
    // Serial numbers from the counter, A to D consecutive (the byte wraps).
    EXPECT_EQ(mem().u8(a + 0x35), static_cast<uint8_t>(serial));
    EXPECT_EQ(mem().u8(b + 0x35), static_cast<uint8_t>(serial + 1));
    EXPECT_EQ(mem().u8(c + 0x35), static_cast<uint8_t>(serial + 2));
    EXPECT_EQ(mem().u8(d + 0x35), static_cast<uint8_t>(serial + 3));
    EXPECT_EQ(mem().u16(gs::at(gs::spawn_count)), serial + 4u);
    // The fixture's actor stand-in places an actor's root part from its placement record.
    for (uint32_t o : {a, b}) mem().u32(o + 0x38, mem().u32(event + 0x38));
    for (uint32_t o : {a, b, c}) EXPECT_EQ(mem().u16(o + 0x90), 0x77u);
    EXPECT_EQ(mem().u16(d + 0x90), 0u) << "D's parameter is not written";
    EXPECT_TRUE(under(event, d)) << "D is the event object's child";
    // The companions' kinds load and the actors are made; the cast gets ready.
    for (int i = 0; i < 8; ++i) run(vram::main_frame);
    EXPECT_EQ(mem().u16(a + 0x36), 46u);
    EXPECT_EQ(mem().u32(a + 0x64), a50::file18_kind46_wait_flag_327);
    EXPECT_EQ(state(b), a50::state_part0_scale_start_80240F94) << "the layered actor set up, waiting";
    EXPECT_EQ(state(event), kModelReady) << "the cast is not ready";
    for (uint32_t o : {a, b, event, parent0}) mem().u8(o + 0x63, 1);
    mem().u32(parent0 + 0x54, 0xAAAA);
    run(vram::main_frame);
    ASSERT_EQ(state(event), a50::state_script_run_80240C04);
    run(vram::main_frame);
    EXPECT_EQ(state(event), a50::state_idle_80240C38) << "idle in the frame the script ends";
    EXPECT_EQ(mem().u16(c + 0x90), 1u) << "signal A armed";
    EXPECT_EQ(mem().u32(parent0 + 0x54), 1u) << "the mask cleared, then set";
    EXPECT_EQ(mem().u16(d + 0x92), 0u) << "signalled, then cleared";
    EXPECT_EQ(mem().u16(c + 0x92), 1u) << "signal word A's object woken";
    EXPECT_EQ(mem().u8(listed(6) + 0x92), 0x40u);
    ASSERT_EQ(event_words->count(), 2u);
    EXPECT_EQ(event_words->calls()[0].a[0], listed(10));
    EXPECT_EQ(event_words->calls()[1].a[0], listed(7));
    ASSERT_EQ(fades->count(), 1u);
    EXPECT_EQ(fades->calls()[0].a[0], a) << "file 18 fades under cast slot 0";
    run(vram::main_frame);
    EXPECT_EQ(mem().u16(c + 0x36), 9u) << "C asks for kind 9";
    // Flag 327: the kind-46 actor empties slot 0, counts 8 .. 0 and goes back in its ninth frame.
    run(vram::event_flag_set, 327);
    run(vram::main_frame);
    EXPECT_EQ(mem().u32(cm::cast_slot(0)), 0u);
    EXPECT_EQ(state(a), a50::file18_respawn_countdown_80240D34);
    for (int i = 0; i < 8; ++i) run(vram::main_frame);
    EXPECT_EQ(state(a), a50::file18_respawn_countdown_80240D34);
    run(vram::main_frame);
    EXPECT_EQ(state(a), vram::release_kind_actor);
    EXPECT_EQ(mem().u16(a + 0x92), 0xFFFFu);
}

TEST_F(EventScene, WithFlag327SetTheEventNeverStartsAndNoCompanionExists) {
    run(vram::event_flag_set, 327);
    const uint32_t event = place(kEventTemplate, 0, 0, 0, 300, kEventKind);
    for (int i = 0; i < 5; ++i) run(vram::main_frame);
    EXPECT_EQ(state(event), a50::file18_event_files_wait);
    EXPECT_EQ(resources->count(), 0u);
    EXPECT_EQ(mem().u32(cm::kSignalA), 0u);
    EXPECT_EQ(mem().u32(cm::cast_slot(0)), 0u);
}

// The layered actor's own shrink: x and z ten times, then hidden, slot 3
// emptied, 128 frames more and back.
TEST_F(EventScene, TheLayeredActorsShrinkHidesItInTheEleventhFrameThenGoesBackAfter129) {
    const uint32_t o = place(kEventTemplate, 0, 0, 0, 300, 0);
    run(vram::object_set_state, o, a50::file18_layered_shrink);
    const uint32_t part = run(vram::part_create, o, am::kPartTemplate);
    const uint32_t s = 0x80378000;
    mem().fill(s, 0xB8, 0).u32(part + 0x2C, s).f32(s + 0x18, 4.0f).f32(s + 0x1C, 4.0f).f32(s + 0x20, 4.0f);
    mem().u32(0x8025BE10, 0x3FD00000).u32(0x8025BE14, 0);
    mem().u32(cm::cast_slot(3), o).u16(o + 0x92, 10).u8(part + 0x22, 1);
    for (int i = 0; i < 10; ++i) run(vram::main_frame);
    EXPECT_EQ(f32(s + 0x18), 1.5f);
    EXPECT_EQ(f32(s + 0x20), 1.5f);
    EXPECT_EQ(f32(s + 0x1C), 4.0f);
    EXPECT_EQ(mem().u8(part + 0x22), 1u);
    run(vram::main_frame);
    EXPECT_EQ(mem().u8(part + 0x22), 0u);
    EXPECT_EQ(mem().u32(cm::cast_slot(3)), 0u);
    EXPECT_EQ(state(o), a50::file18_respawn_countdown_8024114C);
    for (int i = 0; i < 128; ++i) run(vram::main_frame);
    EXPECT_EQ(state(o), a50::file18_respawn_countdown_8024114C);
    run(vram::main_frame);
    EXPECT_EQ(state(o), vram::release_kind_actor);
}

// Signal A's arm on its own: the go parameter of signal word A's object set to
// 1 and the mask word of cast slot 1's object cleared to 0.
TEST_F(EventScene, TheSignalAArmSetsTheGoParameterAndClearsTheCastMask) {
    mem().u32(cm::kSignalA, listed(2)).u32(cm::cast_slot(1), listed(3));
    mem().u16(listed(2) + 0x90, 0x7777).u32(listed(3) + 0x54, 0xAAAA);
    run(a50::file18_signal_a_arm);
    EXPECT_EQ(mem().u16(listed(2) + 0x90), 1u);
    EXPECT_EQ(mem().u32(listed(3) + 0x54), 0u);
}

// The host's guard: the callbacks with empty words write nothing.
TEST_F(EventScene, CallbacksWithEmptyWordsWriteNothing) {
    mem().u32(cm::kSignalA, 0).u32(cm::kSignalB, 0).u32(cm::cast_slot(1), 0).u16(game::listed::kListLength, 0);
    mem().u32(0x80000054, 0x5555).u32(0x80000090, 0x6666);
    for (uint32_t cb : {a50::file18_signal_b_clear, a50::file18_signal_a_arm, a50::file18_cast1_mask_set,
                        a50::file18_listed_objects_mark, a50::file18_listed_10_select})
        run(cb);
    EXPECT_EQ(mem().u32(0x80000054), 0x5555u);
    EXPECT_EQ(mem().u32(0x80000090), 0x6666u);
    EXPECT_EQ(event_words->count(), 2u) << "the field's event word set to 0, as the game does";
}

// The host's guard: companions that could not be made get no serial number or
// parameter (the game would write at 0x35 and 0x90 of address 0); the counter
// still moves on by four.
TEST_F(EventScene, FailedSpawnsOfTheSetUpWriteNothingButTheCounterMovesOn) {
    const uint32_t event = place(kEventTemplate, 0, 0, 0, 300, kEventKind);
    fake(vram::spawn_object_in_class).returns({0});
    fake(vram::object_create_child).returns({0});
    mem().u32(0x80000034, 0x11111111).u32(0x80000090, 0x22222222);
    const uint16_t serial = mem().u16(gs::at(gs::spawn_count));
    run(a50::file18_event_setup, event, am::kGatheredParts);
    EXPECT_EQ(mem().u32(0x80000034), 0x11111111u);
    EXPECT_EQ(mem().u32(0x80000090), 0x22222222u);
    EXPECT_EQ(mem().u16(gs::at(gs::spawn_count)), serial + 4u);
    EXPECT_EQ(mem().u32(cm::kSignalA), 0u);
}

}  // namespace event_scene_test
