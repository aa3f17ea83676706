// The trigger, sound, item, title, entry-check and actor spawn-point objects on
// a planted object and spawn record: the trigger's table routine and counter
// wrap, the sound objects' silence and byte match, the title object's button
// and time-out (area 114 on the 2002nd frame), the entry check by transition
// type and byte, and the records handed to the field actor register.
#include <gtest/gtest.h>

#include "game/state/main_callees.h"
#include "game/vram/core.h"
#include "game/vram/field.h"
#include "game/vram/shared.h"
#include "tests/game/state/placed_fixture.h"

namespace gametest {
namespace {

using namespace game;

// Adds a faked field sound request and a faked transition type to the planted object and spawn
// record, so that a test chooses the transition and counts the sounds. The tests step one routine
// at a time and compare call counts before and after, since the fakes keep their calls across
// rows. Both pointers are null until SetUp has run.
class Triggers : public PlacedTest {
protected:
    Fake* sound = nullptr;
    Fake* transition = nullptr;
    void SetUp() override {
        PlacedTest::SetUp();
        sound = &fake(game::field::vram::field_sound_request);
        // Type 5 is a neutral default: it neither silences the sound object nor fails the entry
        // check.
        transition = &fake(vram::get_transition_type).returns({5});
        // The three halfwords that the sound objects pass on as their request's arguments.
        mem().u16(kSpawn + 0x14, 700).u16(kSpawn + 0x16, 4).u16(kSpawn + 0x18, 0x99);
    }
};

TEST_F(Triggers, TableTriggerRunsItsSubKindsRoutineAndGoesUnlessTheCounterWrapped) {
    Fake& routine = fake(0x80244440);
    // The table holds one routine address per sub-kind, four bytes each. Entry 3 gets a routine
    // and entry 4 a zero, which has to be skipped rather than called.
    mem().u32(0x8017ACE0 + 4 * 3, 0x80244440).u32(0x8017ACE0 + 4 * 4, 0);
    struct Row { uint8_t sub; uint16_t counter; bool runs, destroyed; };
    // A zero table entry still ends in the object's destruction. A counter of 0xFFFF wraps to 0,
    // and then the routine is not run and the object stays.
    for (const Row& r : {Row{3, 7, true, true}, Row{4, 7, false, true}, Row{3, 0xFFFF, false, false}}) {
        const std::size_t calls = routine.count(), gone = destroy->count();
        mem().u8(kSpawn + 0x10, r.sub).u16(gs(0x22A), r.counter);
        step(vram::table_trigger_run);
        // The sum is an int, 65536 in the last row, so the cast brings it to the stored 16-bit 0.
        EXPECT_EQ(mem().u16(gs(0x22A)), static_cast<uint16_t>(r.counter + 1));
        EXPECT_EQ(routine.count() - calls, r.runs ? 1u : 0u) << int(r.sub) << " " << r.counter;
        EXPECT_EQ(destroy->count() - gone, r.destroyed ? 1u : 0u) << int(r.sub) << " " << r.counter;
    }
    EXPECT_EQ(routine.calls()[0].a[0], kObject);
    EXPECT_EQ(routine.calls()[0].a[1], kGathered);
}

TEST_F(Triggers, SoundObjectsRequestTheirSoundUnlessSilencedOrUnmatched) {
    struct Row { uint32_t transition; uint16_t mode; bool plays; };
    // Silence needs both conditions, transition 24 and mode 4; either one alone still plays.
    for (const Row& r : {Row{24, 4, false}, Row{24, 3, true}, Row{5, 4, true}}) {
        transition->returns({r.transition});
        mem().u16(kSpawn + 0x16, r.mode);
        const std::size_t n = sound->count();
        step(vram::field_sound_object_run);
        EXPECT_EQ(sound->count() - n, r.plays ? 1u : 0u) << r.transition << " " << r.mode;
    }
    // The first row made no request, so call 0 comes from the second row, which is why its mode is
    // 3.
    EXPECT_EQ((std::vector<uint32_t>{sound->calls()[0].a[0], sound->calls()[0].a[1], sound->calls()[0].a[2]}),
              (std::vector<uint32_t>{700, 3, 0x99}));
    // The spawn record's byte 7 against the game's 6: no match, no request.
    mem().u8(kSpawn + 0x13, 7).u8(gs(0x3A6), 6);
    const std::size_t n = sound->count();
    step(vram::field_sound_on_byte_match);
    EXPECT_EQ(sound->count(), n);
    mem().u8(gs(0x3A6), 7);
    step(vram::field_sound_on_byte_match);
    EXPECT_EQ(sound->count(), n + 1);
    // Neither sound routine installs another state, so they would act again on the next frame.
    EXPECT_TRUE(states().empty());
}

TEST_F(Triggers, TitleObjectPrintsThenLeavesOnAButtonOrAfterItsTimeOut) {
    Fake& print = fake(vram::text_print);
    Fake& change = fake(vram::func_8012FE50_1028620).returns({1});
    step(vram::title_object_start);
    EXPECT_EQ(next_state(), vram::title_object_print);
    step(vram::title_object_print);
    ASSERT_EQ(print.count(), 1u);
    // The fifth argument travels on the stack, after the four in registers.
    EXPECT_EQ((std::vector<uint32_t>{print.calls()[0].a[0], print.calls()[0].a[1], print.calls()[0].a[2],
                                     print.calls()[0].a[3], print.calls()[0].stack[0]}),
              (std::vector<uint32_t>{0, 2000, 80, 0x8018DE20, 10}));
    EXPECT_EQ(next_state(), vram::title_object_run);
    int frame = 0;
    // The bound of 3000 frames turns a time-out that does not come into a failed check instead of
    // an endless loop.
    while (change.count() == 0 && frame < 3000) {
        step(vram::title_object_run);
        ++frame;
        if (change.count() == 0) {
            // While the object waits, the area number stays at 115; it turns to 114 in the frame
            // that requests the change.
            EXPECT_EQ(mem().u16(gs(gs::area_number)), 115u);
        }
    }
    EXPECT_EQ(frame, 2002);
    EXPECT_EQ(mem().u16(gs(gs::area_number)), 114u);
    EXPECT_EQ((std::vector<uint32_t>{change.calls()[0].a[0], change.calls()[0].a[1], change.calls()[0].a[2],
                                     change.calls()[0].a[3], change.calls()[0].stack[0]}),
              (std::vector<uint32_t>{6, 114, 1, 1, 0}));
    // A button press (Start) asks for area 115 first, in the same frame as the time-out.
    mem().u16(0x80089478, 0x1000);
    // The timer is still past its limit, so this one step makes two requests: call 1 for the
    // button and call 2 for the time-out.
    step(vram::title_object_run);
    ASSERT_EQ(change.count(), 3u);
    EXPECT_EQ(change.calls()[1].a[0], 5u);
    EXPECT_EQ(change.calls()[1].a[1], 115u);
    EXPECT_EQ(change.calls()[2].a[1], 114u);
    // The timer goes back to 0 so that the time-out cannot add a request and hide what the button
    // does.
    mem().u16(0x80089478, 0x0800).u16(kObject + 0x3C, 0);  // another button: nothing
    step(vram::title_object_run);
    EXPECT_EQ(change.count(), 3u);
}

TEST_F(Triggers, EntryCheckKeepsTheObjectOnlyForItsWayInItsByteAndVariantsBelowFour) {
    // Bit 0 of flags turns on the transition test and bit 1 the comparison of the record's byte
    // +0x13 with the game's byte +0x3A6. The last field counts how often the transition type is
    // asked for.
    struct Row { uint8_t variant, flags, byte, game_byte; uint32_t transition; bool kept; int transition_calls; };
    const Row rows[] = {
        {2, 0, 0, 0, 9, true, 0},   // no bindings
        {3, 0, 0, 0, 9, true, 0},
        {4, 0, 0, 0, 9, false, 0},  // destroyed after passing both tests
        {0, 1, 0, 0, 9, false, 1},
        {0, 1, 0, 0, 24, false, 2},
        {0, 3, 5, 5, 24, false, 2}, // the transition wins over a matching byte
        {0, 1, 0, 0, 5, true, 2},
        {1, 2, 5, 5, 9, true, 0},
        {1, 2, 5, 6, 9, false, 0},
    };
    for (const Row& r : rows) {
        const std::size_t kept = set_state->count(), gone = destroy->count(), asked = transition->count();
        transition->returns({r.transition});
        mem().u8(kSpawn + 0x10, r.variant).u8(kSpawn + 0x11, r.flags).u8(kSpawn + 0x13, r.byte).u8(gs(0x3A6), r.game_byte);
        // A non-zero start value shows that keeping the object really clears the counter.
        mem().u16(gs(0x22A), 77);
        step(vram::placed_object_entry_check);
        SCOPED_TRACE(testing::Message() << int(r.variant) << " " << int(r.flags) << " " << r.transition);
        EXPECT_EQ(set_state->count() - kept, r.kept ? 1u : 0u);
        // An object is either kept or destroyed, so the two counts are opposites.
        EXPECT_EQ(destroy->count() - gone, r.kept ? 0u : 1u);
        // The count pins the early exit: type 9 is refused after one question, while types 5 and
        // 24 need a second.
        EXPECT_EQ(transition->count() - asked, static_cast<std::size_t>(r.transition_calls));
        if (r.kept) {
            EXPECT_EQ(next_state(), vram::table_trigger_run);
            // This is the counter that table_trigger_run raises and tests for wrapping, so a kept
            // object begins with a fresh count.
            EXPECT_EQ(mem().u16(gs(0x22A)), 0u);
        }
    }
}

TEST_F(Triggers, SpawnPointsAndItemObjectsHandTheirRecordToTheActorRegisterEveryFrame) {
    // Positions are signed tenths: -15 becomes -1.5, 3 becomes 0.3 and 1234 becomes 123.4.
    mem().u16(kSpawn + 0x06, static_cast<uint16_t>(-15)).u16(kSpawn + 0x08, 3).u16(kSpawn + 0x0A, 1234);
    mem().u16(kSpawn + 0x0C, 0xF000).u16(kSpawn + 0x14, 0x8003).u16(kSpawn + 0x16, 2).u16(kSpawn + 0x18, 0xFFFF);
    for (const auto& [routine, callee] : {std::pair{vram::actor_spawn_point, vram::register_field_actor},
                                          std::pair{vram::item_place_object_run, vram::register_field_actor_2}}) {
        Fake& reg = fake(callee);
        step(routine);
        // Stepped twice and checked on the second call, to show that the registration is repeated
        // and not done once.
        step(routine);
        ASSERT_EQ(reg.count(), 2u);
        const FakeCall& c = reg.calls()[1];
        // Divided as a double and rounded to float once at the end.
        EXPECT_EQ(c.f12, static_cast<float>(-15 / 10.0));
        EXPECT_EQ(c.f14, static_cast<float>(3 / 10.0));
        // In the O32 convention just the first two floats go in f12 and f14; the third arrives as
        // raw bits in a2.
        EXPECT_EQ(c.a[2], std::bit_cast<uint32_t>(static_cast<float>(1234 / 10.0)));
        // The angle 0xF000 is sign-extended, while the halfwords on the stack, 0x8003 and 0xFFFF
        // among them, arrive zero-extended.
        EXPECT_EQ(c.a[3], 0xFFFFF000u);
        EXPECT_EQ((std::vector<uint32_t>{c.stack[0], c.stack[1], c.stack[2]}), (std::vector<uint32_t>{0x8003, 2, 0xFFFF}));
    }
    EXPECT_TRUE(states().empty());
}

}  // namespace
}  // namespace gametest
