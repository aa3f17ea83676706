// File 22's events: the set-ups' triggers (B's mark before the player is
// ready, C's flag re-tested, D's flag set as it starts, E and F within 30.0
// inclusive), event A's cast and signal words, the runners' camera snapshot
// and exits, the fades, and the beacon's build, rings and end.
#include "game/area_modules/common_forms.h"
#include "game/records/kernel_records.h"
#include "game/vram/core.h"
#include "game/vram/field_objects.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "tests/game/area_90/area_90_fixture.h"

namespace area_90_events_test {

using namespace gametest::area_modules;  // NOLINT
namespace cm = game::area_modules::common;
namespace fo = game::field_objects::vram;

// Calls the events' routines by address and checks what they leave in memory, with script, sound,
// spawn and exit calls replaced by fakes that record their arguments. A set-up keeps its state
// until its trigger holds, then starts its script and moves to a wait state. A run routine writes
// camera words, steps the script and finishes once that reports 1. The beacon test differs in
// letting frame() carry a live object through its states.
class Area90Events : public Area90Test {
protected:
    Area90Events() {
        image_template(tmpl(4), 0x45564E54, a90::routine_empty_80240904);
        image_f32(0x80252568, 10.0f);   // event E's height
        image_f32(0x8025256C, -20.0f);  // event F's height
        image_f32(0x80252570, 40.0f);   // and z
    }
    void SetUp() override {
        // The order matters: frame() makes the player object that ready() reaches through a
        // pointer, and the fakes go in after it, so their counts start with the test's own calls.
        Area90Test::SetUp();
        frame();  // the player object made
        inits = &fake(fo::field_script_init);
        runs = &fake(fo::field_script_run).returns({0});
        freezable = &fake(vram::object_set_freezable);
        changes = &fake(vram::func_8012FE50_1028620);
        twins = &fake(vram::sound_play_twin);
        mem().u32(gs::at(0x40), 0x80371000);  // the class-0 parent (0x801BBC30)
    }
    uint32_t event(uint32_t state) { return object(4, state, 1); }
    void ready(bool on) { mem().u8(mem().u32(gs::at(gs::player_object)) + 0x63, on ? 1 : 0); }
    void stand(float x, float y, float z) {
        mem().f32(player_state() + 4, x).f32(player_state() + 8, y).f32(player_state() + 12, z);
    }
    // Null until SetUp fills them, so a derived constructor such as Area90Beacon's can't use them.
    Fake *inits{}, *runs{}, *freezable{}, *changes{}, *twins{};
};

TEST_F(Area90Events, BMarksItsByteEvenBeforeThePlayerIsReady) {
    // A refused request (0) keeps B in its set-up, so the same routine can be run again once the
    // player is ready. The byte is cleared beforehand so that the 1 has to come from the unready
    // run.
    Fake& resources = fake(vram::request_kind_resources).returns({0});
    const uint32_t o = event(a90::file22_event_b_setup);
    ready(false);
    mem().u8(0x801BC792, 0);
    run(a90::file22_event_b_setup, o, am::kGatheredParts);
    EXPECT_EQ(mem().u8(0x801BC792), 1u);
    EXPECT_EQ(resources.count(), 0u);
    ready(true);
    run(a90::file22_event_b_setup, o, am::kGatheredParts);
    EXPECT_EQ(resources.count(), 1u);
}

TEST_F(Area90Events, CRetestsFlag499EveryFrameAndDStartsOnceSettingFlag578) {
    const uint32_t c = event(a90::file22_event_c_setup);
    for (int i = 0; i < 3; ++i) run(a90::file22_event_c_setup, c, am::kGatheredParts);
    EXPECT_EQ(inits->count(), 0u);
    set_flag(499);
    run(a90::file22_event_c_setup, c, am::kGatheredParts);
    EXPECT_EQ(state(c), a90::state_cast_wait_8024187C);
    EXPECT_EQ(inits->calls().at(0).a[1], 0x8024E67Cu);
    EXPECT_EQ(mem().u32(cm::cast_slot(1)), 0x80371000u);
    ready(true);
    // Flag 578 both blocks D and is set by D as it starts, so the event can't start a second time
    // while the flag stays set.
    set_flag(578);
    const uint32_t d = event(a90::file22_event_d_setup);
    for (int i = 0; i < 3; ++i) run(a90::file22_event_d_setup, d, am::kGatheredParts);
    EXPECT_EQ(state(d), a90::file22_event_d_setup) << "flag 578 set: never";
    set_flag(578, false);
    run(a90::file22_event_d_setup, d, am::kGatheredParts);
    EXPECT_TRUE(flag(578));
    EXPECT_EQ(state(d), a90::state_cast_wait_80241AB8);
    EXPECT_EQ(inits->calls().back().a[1], 0x8024F414u);
}

TEST_F(Area90Events, EAndFStartWithinThirtyInclusive) {
    const uint32_t listed = event(a90::routine_empty_80240904);
    // Nonzero values are planted so that the two clears E makes on the listed object can be seen.
    mem().u8(part(listed, 0) + 0x22, 1).u32(listed + 0x74, 0x1234);
    Fake& lists = fake(vram::get_listed_object).returns({listed});
    ready(true);
    const uint32_t e = event(a90::file22_event_e_setup);
    // E's centre is (193, 10, -25). With x and height equal, the distance is the z gap alone, here
    // just over 30; the next try at z 5 is exactly 30 away and starts the event.
    stand(193.0f, 10.0f, -25.0f + 30.0001f);
    run(a90::file22_event_e_setup, e, am::kGatheredParts);
    EXPECT_EQ(state(e), a90::file22_event_e_setup);
    stand(193.0f, 10.0f, 5.0f);  // exactly 30.0 away
    run(a90::file22_event_e_setup, e, am::kGatheredParts);
    EXPECT_EQ(state(e), a90::state_cast_wait_80241C7C);
    EXPECT_EQ(mem().u32(cm::kSignalA), e);
    EXPECT_EQ(mem().u8(part(listed, 0) + 0x22), 0u);
    EXPECT_EQ(mem().u32(listed + 0x74), 0u);
    EXPECT_EQ(inits->calls().back().a[1], 0x8024FDC0u);
    const uint32_t f = event(a90::file22_event_f_setup);
    stand(-52.0f, -20.0f, 40.0f - 30.0f);
    run(a90::file22_event_f_setup, f, am::kGatheredParts);
    EXPECT_EQ(state(f), a90::state_cast_wait_80241EF4);
    EXPECT_EQ(inits->calls().back().a[1], 0x80250054u);
    // The count also covers E's out-of-range run, so the lookup happens only on the run that
    // starts E.
    EXPECT_EQ(lists.count(), 1u) << "F leaves the listed object alone";
}

TEST_F(Area90Events, EWithoutAListedObjectStartsAndWritesNothingThroughZero) {
    fake(vram::get_listed_object).returns({0});
    ready(true);
    const uint32_t e = event(a90::file22_event_e_setup);
    // The player stands on the centre, distance 0, so nothing but the failed lookup could hold the
    // event back.
    stand(193.0f, 10.0f, -25.0f);
    run(a90::file22_event_e_setup, e, am::kGatheredParts);
    EXPECT_EQ(state(e), a90::state_cast_wait_80241C7C);
}

TEST_F(Area90Events, ATurnsIntoItsActorFillsItsCastAndMakesTheBeaconWithSerials) {
    // One refusal, then a grant. With the unready run in front, the set-up runs three times and
    // passes both gates, player first and resources second, only on the third.
    Fake& resources = fake(vram::request_kind_resources).returns({0, 1});
    Fake& actors = fake(vram::create_kind_actor_default);
    const uint32_t spawned = event(a90::routine_empty_80240904);
    Fake& spawns = fake(vram::spawn_object_in_class).returns({spawned});
    Fake& saves = fake(vram::save_sound_players);
    const uint32_t o = event(a90::file22_event_a_setup);
    // The 77 behind the pointer at +0x38 comes back as the actor's second argument, and 0x1357 is
    // copied to +0x90 of both new objects. The halfword 0x01FE is the serial counter, two short of
    // a carry out of its low byte.
    mem().u16(mem().u32(o + 0x38) + 2, 77).u16(o + 0x72, 0x1357).u16(0x801BBCF4, 0x01FE);
    mem().u32(gs::at(0x44), area);  // the parent of classes 3, 4 and 6
    run(a90::file22_event_a_setup, o, am::kGatheredParts);
    EXPECT_EQ(resources.count(), 0u) << "the player not ready";
    ready(true);
    run(a90::file22_event_a_setup, o, am::kGatheredParts);
    EXPECT_EQ(saves.count(), 0u) << "resources refused: retried";
    run(a90::file22_event_a_setup, o, am::kGatheredParts);
    EXPECT_EQ(resources.calls().back().a[1], 0x80127014u);
    ASSERT_EQ(actors.count(), 1u);
    EXPECT_EQ((std::array<uint32_t, 5>{actors.calls()[0].a[0], actors.calls()[0].a[1], actors.calls()[0].a[2],
                                       actors.calls()[0].a[3], actors.calls()[0].stack[0]}),
              (std::array<uint32_t, 5>{o, 77, 2, 4, a90::state_cast_wait_80240AD4}));
    EXPECT_EQ(mem().u32(o + 0x18), 0x8012E5B0u);
    EXPECT_EQ(mem().u32(o + 0x20), 0x8012E6BCu);
    EXPECT_EQ(inits->calls().at(0).a[1], 0x80248D98u);
    EXPECT_EQ(mem().u32(cm::cast_slot(0)), o);
    EXPECT_EQ(mem().u32(cm::cast_slot(2)), spawned);
    EXPECT_EQ(spawns.calls()[0].stack[2], 3u) << "class 3";
    // The beacon doesn't come from the spawn fake, so its address has to be picked up from the
    // signal word.
    const uint32_t beacon = mem().u32(cm::kSignalA);
    ASSERT_NE(beacon, 0u);
    EXPECT_TRUE(under(area, beacon));
    EXPECT_EQ(mem().u32(cm::kSignalB), o);
    EXPECT_EQ(mem().u16(spawned + 0x90), 0x1357u);
    // A serial is the counter's low byte, taken before it moves on: 0x01FE gives 0xFE, 0x01FF
    // gives 0xFF, and the full halfword ends at 0x0200.
    EXPECT_EQ(mem().u8(spawned + 0x35), 0xFEu);
    EXPECT_EQ(mem().u16(beacon + 0x90), 0x1357u);
    EXPECT_EQ(mem().u8(beacon + 0x35), 0xFFu);
    EXPECT_EQ(mem().u16(0x801BBCF4), 0x0200u);
}

TEST_F(Area90Events, AWithoutItsClass3ObjectWritesNothingThroughZero) {
    fake(vram::request_kind_resources).returns({1});
    fake(vram::create_kind_actor_default);
    fake(vram::spawn_object_in_class).returns({0});
    ready(true);
    const uint32_t o = event(a90::file22_event_a_setup);
    mem().u16(0x801BBCF4, 5);
    run(a90::file22_event_a_setup, o, am::kGatheredParts);
    EXPECT_EQ(mem().u32(cm::cast_slot(2)), 0u);
    // 5 + 2: the missing object uses up a serial as well as the beacon, so later serials are the
    // same whether or not the spawn worked.
    EXPECT_EQ(mem().u16(0x801BBCF4), 7u) << "the counter still moves on";
}

TEST_F(Area90Events, TheRunnersSnapshotBeforeTheScriptsFrameAndExit) {
    // The view's record holds the eye and then the look-at as six floats from +0x30; the runner
    // publishes them as whole thousandths.
    const uint32_t view = mem().u32(gs::at(0xE8)), s = mem().u32(view + 0x2C);
    const float eye[6] = {-1.9996f, 2.5f, 1000.25f, -0.0004f, 7.0f, -8.125f};
    for (uint32_t i = 0; i < 6; ++i) mem().f32(s + 0x30 + 4 * i, eye[i]);
    runs->does([&](uint8_t*, vuderu_context* c) {
        // Checked inside the fake because only there has the snapshot been written while the
        // script has yet to step. From the second call on it returns 1, so the later F and C runs
        // finish at once.
        EXPECT_EQ(static_cast<int32_t>(mem().u32(0x801BCC3C)), -1999) << "written before the script's frame";
        c->r2 = runs->count() >= 2 ? 1 : 0;
    });
    const uint32_t e = event(a90::file22_event_e_run);
    run(a90::file22_event_e_run, e, am::kGatheredParts);
    // Thousandths are cut towards zero, not rounded: -1.9996 gives -1999, not -2000, and -0.0004
    // gives 0.
    const int32_t want[6] = {-1999, 2500, 1000250, 0, 7000, -8125};
    for (uint32_t i = 0; i < 6; ++i) EXPECT_EQ(static_cast<int32_t>(mem().u32(0x801BCC3C + 4 * i)), want[i]) << i;
    EXPECT_EQ(changes->count(), 0u);
    run(a90::file22_event_e_run, e, am::kGatheredParts);
    ASSERT_EQ(changes->count(), 1u);
    EXPECT_EQ(mem().u16(gs::at(0x02)), 2u);
    const auto& c = changes->calls()[0];
    EXPECT_EQ((std::array<uint32_t, 5>{c.a[0], c.a[1], c.a[2], c.a[3], c.stack[0]}), (std::array<uint32_t, 5>{16, 96, 1, 6, 2}));
    // Cleared so that the 2 left by E can't be mistaken for one written by F.
    mem().u16(gs::at(0x02), 0);
    run(a90::file22_event_f_run, e, am::kGatheredParts);
    EXPECT_EQ(changes->calls().back().a[1], 97u);
    EXPECT_EQ(mem().u16(gs::at(0x02)), 0u) << "F leaves +0x02";
    // C: the exit to 240 then asks every frame.
    run(a90::file22_event_c_run, e, am::kGatheredParts);
    EXPECT_EQ(state(e), a90::file22_exit_to_240);
    const std::size_t before = changes->count();
    for (int i = 0; i < 3; ++i) run(a90::file22_exit_to_240, e, am::kGatheredParts);
    EXPECT_EQ(changes->count(), before + 3);
    EXPECT_EQ(changes->calls().back().a[1], 240u);
    EXPECT_EQ(changes->calls().back().a[0], 16u);
}

TEST_F(Area90Events, ARunPublishesItsOwnPositionAsTheLookAtOnlyAndIdlesWhenTheScriptEnds) {
    Fake& restores = fake(vram::restore_sound_players);
    const uint32_t a = event(a90::file22_event_a_run);
    const uint32_t own = 0x80372000;  // the actor's first part's state record
    // The part points at a separate record with known floats, which shows that the position comes
    // from the actor and not from the view.
    mem().u32(part(a, 0) + 0x2C, own);
    mem().f32(own + 4, 1.5f).f32(own + 8, -2.25f).f32(own + 12, 3.0f);
    // Marker values in the three eye words, which A must leave alone; the look-at words start 12
    // bytes further on.
    for (uint32_t i = 0; i < 3; ++i) mem().u32(0x801BCC3C + 4 * i, 0xAAAA0000 + i);
    runs->returns({0, 1});
    run(a90::file22_event_a_run, a, am::kGatheredParts);
    EXPECT_EQ(static_cast<int32_t>(mem().u32(0x801BCC48)), 1500);
    EXPECT_EQ(static_cast<int32_t>(mem().u32(0x801BCC4C)), -2250);
    EXPECT_EQ(static_cast<int32_t>(mem().u32(0x801BCC50)), 3000);
    for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(mem().u32(0x801BCC3C + 4 * i), 0xAAAA0000 + i);
    EXPECT_EQ(restores.count(), 0u);
    run(a90::file22_event_a_run, a, am::kGatheredParts);
    // The counterpart of the save in A's set-up: the sound players are restored when the script
    // reports its end, not on each run.
    EXPECT_EQ(restores.count(), 1u);
    EXPECT_EQ(state(a), a90::state_idle_80240BB8);
}

TEST_F(Area90Events, BsEncounterAndTheFades) {
    // The 0 keeps the encounter pending, and sound 7 plays only once a later run gets the 1. The
    // 499 stored then is also the number of the flag that C's set-up tests.
    Fake& encounters = fake(vram::encounter_start).returns({0, 1});
    const uint32_t b = event(a90::file22_event_b_encounter);
    run(a90::file22_event_b_encounter, b, am::kGatheredParts);
    EXPECT_EQ(twins->count(), 0u);
    run(a90::file22_event_b_encounter, b, am::kGatheredParts);
    EXPECT_EQ(encounters.calls()[1].a[0], b);
    EXPECT_EQ(ids(twins), (std::vector<uint32_t>{7}));
    EXPECT_EQ(mem().u16(0x801BBF94), 499u);
    Fake& fades = fake(vram::screen_fade_begin);
    mem().u32(cm::kSignalA, 0x80371100).u32(cm::kSignalB, 0x80371200).u8(0x801BBD54, 0x80).u8(0x801BBD4D, 3);
    run(a90::file22_fade_out_a);
    EXPECT_EQ(mem().u16(0x80089354), 2u);
    EXPECT_EQ(mem().u8(0x801BBD54), 0u);
    EXPECT_EQ(mem().u8(0x801BBD4D), 0u);
    run(a90::file22_fade_out_b);
    EXPECT_EQ(mem().u16(gs::at(0x02)), 2u);
    run(a90::file22_fade_out_c);
    ASSERT_EQ(fades.count(), 3u);
    // The first fade takes its parent from signal word B, where A's set-up puts the event object,
    // and uses mode 2. The other two take theirs from signal word A and use mode 1.
    const uint32_t parents[3] = {0x80371200, 0x80371100, 0x80371100}, modes[3] = {2, 1, 1};
    for (uint32_t i = 0; i < 3; ++i) {
        const auto& f = fades.calls()[i];
        EXPECT_EQ(f.a[0], parents[i]);
        EXPECT_EQ((std::array<uint32_t, 6>{f.a[1], f.a[2], f.a[3], f.stack[0], f.stack[1], f.stack[2]}),
                  (std::array<uint32_t, 6>{0, 0, 0, 15, 0, modes[i]}));
    }
    // One 7 belongs to the encounter, so the three fades add just two: one of them plays nothing.
    EXPECT_EQ(ids(twins), (std::vector<uint32_t>{7, 7, 7}));
}

// Supplies the sizes and band limits the beacon reads from the image. The band is 14 high and the
// rings start 3 apart, from -613 to -601, so all five begin inside it and reach the top at
// different times.
class Area90Beacon : public Area90Events {
protected:
    Area90Beacon() {
        image_f32(0x80252520, 1.5f);   // S0
        image_f32(0x80252524, 2.5f);   // S1
        image_f32(0x80252528, 3.5f);   // S2
        image_f32(0x80252540, -614.0f);  // the band's bottom
        image_f32(0x80252544, -600.0f);  // and top
    }
};

TEST_F(Area90Beacon, SevenPartsAtTheColumnRingsRiseAndWrapAndVanishAtTheSecondSignal) {
    fake(vram::set_part_animation);
    fake(vram::set_model_animation_ex);
    Fake& priorities = fake(vram::part_set_priority);
    // Made without parts: a single frame of the build routine creates all seven and moves on to
    // the next state.
    const uint32_t beacon = object(4, a90::file22_beacon_build, 0);
    frame();
    ASSERT_EQ(state(beacon), a90::state_part6_fade_in_802413B8);
    ASSERT_NE(part(beacon, 6), 0u);
    EXPECT_EQ(priorities.count(), 6u);
    EXPECT_EQ(priorities.calls().back().a[1], 0x80000A0Au);
    EXPECT_EQ(ids(twins), (std::vector<uint32_t>{563}));
    EXPECT_EQ(mem().u16(beacon + 0x92), 20u);
    std::vector<uint32_t> gathered;
    for (uint32_t i = 0; i < 7; ++i) gathered.push_back(compact(beacon, i));
    for (uint32_t i = 0; i < 5; ++i) {
        const uint32_t c = gathered[i];
        EXPECT_EQ(fx(c + 8), -613.0f + 3.0f * static_cast<float>(i));
        // The low byte, at +0x4B, is 0x40 = 64, the value that drops to 0 when the rings vanish;
        // part 6 starts with 0 there.
        EXPECT_EQ(mem().u32(c + 0x48), 0x00FF0040u);
        EXPECT_EQ(mem().u32(c + 0x30), 0xC024BBD8u);
        EXPECT_EQ(fx(c + 0x18), 2.5f);
        EXPECT_EQ(fx(c + 0x1C), 1.5f);
    }
    EXPECT_EQ(fx(gathered[5] + 0x1C), 0.0f);
    EXPECT_EQ(fx(gathered[5] + 0x20), 3.5f);
    EXPECT_EQ(mem().u32(gathered[5] + 0x4C) >> 8, 0x00FF00u);
    EXPECT_EQ(mem().u32(gathered[6] + 0x48), 0xFFFFFF00u);
    EXPECT_EQ(fx(gathered[6] + 4), 240.0f);
    EXPECT_EQ(fx(gathered[6] + 12), -49.0f);
    // The rings: 0.125 a frame, each wrapping to the bottom on its own.
    const uint32_t slot2 = event(a90::routine_empty_80240904);
    // Slot 2 must hold an object, because the beacon passes its signal on to that object's +0x92.
    mem().u32(cm::cast_slot(2), slot2).u16(slot2 + 0x92, 0);
    run(vram::object_set_state, beacon, a90::file22_beacon_rings);
    // The build left 20 in +0x92, where the rings look for their signal, so it is cleared once the
    // state is set. From -600.125 one step of 0.125 lands exactly on the top, which already counts
    // as reached.
    mem().u16(beacon + 0x92, 0).f32(gathered[4] + 8, -600.125f);
    frame();
    EXPECT_EQ(fx(gathered[0] + 8), -612.875f);
    EXPECT_EQ(fx(gathered[4] + 8), -614.0f) << "reached the top: at the bottom that frame";
    frame();
    EXPECT_EQ(fx(gathered[4] + 8), -613.875f);
    EXPECT_EQ(state(beacon), a90::file22_beacon_rings);
    // The same halfword has two uses: the rings read the 1 as their signal, hand it to slot 2's
    // object, then load 20 for the state they enter.
    mem().u16(beacon + 0x92, 1);
    frame();
    for (uint32_t i = 0; i < 5; ++i) EXPECT_EQ(mem().u8(gathered[i] + 0x4B), 0u) << "64 to 0 in one frame";
    EXPECT_EQ(mem().u16(slot2 + 0x92), 1u);
    EXPECT_EQ(mem().u16(beacon + 0x92), 20u);
    EXPECT_EQ(ids(twins).back(), 1615u);
    EXPECT_EQ(state(beacon), a90::state_parts56_fade_out_8024162C);
}

}  // namespace area_90_events_test
