// A field actor from its entry to the encounter: the entry state over its
// event flags and count, the ready routine running its type's set-up, the four
// set-up routines, the encounter's start, the release routine, and the counter
// kept in five event flags.
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/vram/field.h"
#include "game/vram/field_effects.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "tests/game/field/actor_fixture.h"

namespace actor_entry_test {

namespace fv = game::field::vram;
namespace af = game::field::actor_field;
namespace var = game::field::actor_var;
namespace gv = game::vram;
using gametest::Fake;

// Follows an actor through its states by planting a placement record, running one frame and
// reading back flags, tree and object fields. In these tests flag A at id n has a five-bit count
// in the flags n + 1 to n + 5, so ids must be spaced to keep those ranges apart.
class ActorEntry : public gametest::ActorTest {
protected:
    // Only compared as a value: no test here runs a frame in this state, so nothing needs to stand
    // at the address.
    static constexpr uint32_t kFirstState = kRoutines + 0x200;  // a type's first state in these tests
    static constexpr uint32_t kChildTemplate = 0x80216E54;
    static constexpr uint32_t kChildType = 0x4348494C;

    void SetUp() override {
        ActorTest::SetUp();
        mem().words(kChildTemplate, {kChildType, 0x100, 0, 0, 0});
        // The first word is left 0 so that the ready test can see it filled with the animation
        // word faked below, 0x00AB0004.
        mem().words(var::idle_anim_template, {0, 0x00070001, 0x3F800000});
        fake(game::field_effects::vram::model_variant_animation).returns({0x00AB0004});
    }
    uint32_t counter(uint32_t base) { return run(fv::event_flag_counter_read, base); }
    // A set-up routine at `setup` for type `type` of `actor_type_table`.
    Fake& type_setup(uint8_t type, uint32_t setup) {
        // The table holds one routine address, four bytes, per type.
        mem().u32(var::actor_type_table + 4 * type, setup);
        return fake(setup).does([](uint8_t* rdram, vuderu_context* c) {
            game::store_u32(rdram, static_cast<uint32_t>(c->r4) + af::next_state, kFirstState);
        });
    }
    // The word at +0x10 of an object is its type, which tells the hidden model's child from
    // anything else under the actor.
    std::vector<uint32_t> child_types(uint32_t o) {
        std::vector<uint32_t> out;
        for (uint32_t c : children(o)) out.push_back(mem().u32(c + 0x10));
        return out;
    }
};

TEST_F(ActorEntry, TheEntryStateDecidesByFlagsABAndCAndTheCount) {
    // A c of 0 means the record names no flag C, and flag A with the count decides. With a c, that
    // flag alone decides and flag A and the count stay untouched. The initial count matters only
    // while flag A is clear: in the third case 2 is left and the 9 is ignored.
    struct Case {
        const char* what;
        uint16_t c;
        bool c_set, a_set;
        uint8_t count_before, initial;
        bool resident;
        bool destroyed, created;
        bool a_after;
        uint32_t count_after;
    } cases[] = {
        {"first appearance", 0, false, false, 0, 5, true, false, true, true, 5},
        {"first appearance, files loading", 0, false, false, 0, 5, false, false, false, true, 5},
        {"later, count left", 0, false, true, 2, 9, true, false, true, true, 2},
        {"later, count spent", 0, false, true, 0, 9, true, true, false, true, 0},
        {"flag C set", 70, true, false, 0, 5, true, true, false, false, 0},
        {"flag C clear: no flag A logic", 70, false, false, 0, 5, true, false, true, false, 0},
        {"count bits past 5 ignored", 0, false, false, 0, 0x3F, true, false, true, true, 31},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Flags outlive a case, so flag A (200) and its count flags (201 to 205) are cleared
        // before the case's own values go in.
        for (uint32_t f = 200; f <= 205; ++f) set_flag(f, false);
        set_flag(200, k.a_set);
        run(fv::event_flags_from_bits, 200, k.count_before);
        set_flag(70, k.c_set);
        kind_resources->returns({k.resident ? 1u : 0u});
        // The fakes keep their calls across cases, so the checks below compare against these
        // starting counts.
        const size_t made = kind_actors->count(), asked = kind_resources->count();
        mem().u8(var::field_near_flag, 0);
        const uint32_t o = place_actor({.kind = 33, .flag_a = 200, .count = k.initial, .flag_c = k.c}, fv::actor_entry_state);
        frame(o);
        EXPECT_EQ(mem().u32(var::field_current_actor), o);
        // Destruction is seen in the tree: the actor is no longer among the area parent's
        // children.
        const std::vector<uint32_t> left = children(parents.area);
        const bool gone = std::find(left.begin(), left.end(), o) == left.end();
        EXPECT_EQ(gone, k.destroyed);
        // A destroyed actor must not ask for its files, as it would not be there to give them
        // back.
        EXPECT_EQ(kind_resources->count() - asked, k.destroyed ? 0u : 1u);
        EXPECT_EQ(kind_actors->count() - made, k.created ? 1u : 0u);
        EXPECT_EQ(flag(200), k.a_after);
        EXPECT_EQ(counter(200), k.count_after);
        // The near flag goes up as soon as the actor stays, even while its files are still
        // loading.
        EXPECT_EQ(mem().u8(var::field_near_flag), k.destroyed ? 0 : 1);
        if (k.created) {
            const gametest::FakeCall& c = kind_actors->calls().back();
            EXPECT_EQ(c.a[0], o);
            EXPECT_EQ(c.a[1], 33u);
            EXPECT_EQ(c.a[2], 2u) << "the object itself becomes the actor";
            EXPECT_EQ(c.a[3], 3u) << "on the opponent side";
            EXPECT_EQ(c.stack[0], fv::actor_ready_state);
            EXPECT_EQ(mem().u16(o + 0x28) & 1, 1) << "freezable";
            // The release routine is handed over with the resource request, before the actor has a
            // model.
            EXPECT_EQ(kind_resources->calls().back().a[1], fv::actor_release);
        }
        if (!gone && !k.created) {
            EXPECT_EQ(state(o), fv::actor_entry_state) << "tried again next frame";
        }
        // A survivor is removed so that actors do not pile up under the area parent from case to
        // case.
        if (!gone) run(gv::object_destroy, o);
    }
}

TEST_F(ActorEntry, AFirstAppearanceWithCountZeroWhileFilesLoadIsGoneTheNextFrame) {
    kind_resources->returns({0});
    const uint32_t o = place_actor({.flag_a = 300, .count = 0}, fv::actor_entry_state);
    // The first frame sets flag A and stores the count 0 before the files are there, so the actor
    // waits. The second frame decides afresh, now as a later appearance with nothing left, and
    // destroys it.
    frame(o);
    EXPECT_TRUE(flag(300));
    EXPECT_EQ(counter(300), 0u);
    EXPECT_EQ(children(parents.area).size(), 1u);
    frame(o);
    EXPECT_TRUE(children(parents.area).empty()) << "flag A set and the count 0";
}

TEST_F(ActorEntry, APreviousSiblingOfTypeWord2IsLinked) {
    kind_resources->returns({0});  // the entry state runs again each frame
    const uint32_t o = place_actor({.flag_a = 300, .count = 1}, fv::actor_entry_state);
    constexpr uint32_t kSibling = 0x80661200;  // the record the tree link names
    mem().fill(kSibling, 0xB4, 0).u32(kSibling + 0x10, 3);
    // The planted sibling is a bare record outside the object pools, so the real link is kept and
    // put back at the end, leaving the tree whole.
    const uint32_t link = mem().u32(o + 0x04);
    mem().u32(o + 0x04, kSibling);
    frame(o);
    EXPECT_EQ(mem().u32(o + af::linked), 0u);
    // With type 3 the neighbour was passed over; the same record with type 2 must be taken.
    mem().u32(kSibling + 0x10, 2);
    frame(o);
    EXPECT_EQ(mem().u32(o + af::linked), kSibling);
    mem().u32(o + 0x04, link);
}

TEST_F(ActorEntry, TheReadyStateRunsTheTypesSetUpAndMakesTheHiddenModelChildAtTheFirstAppearance) {
    Fake& setup = type_setup(7, kRoutines + 0x300);
    type_setup(2, kRoutines + 0x340);
    // Type 9 has no set-up routine: the ready state must cope with a zero entry, leaving
    // next_state and the state at 0 while still making the child.
    mem().u32(var::actor_type_table + 4 * 9, 0);
    struct Case {
        uint8_t type;
        uint16_t c;
        bool b_before;
        uint32_t state;
        // The child comes only when flag B is clear, there is no flag C and the type is not 2.
        // Making it also sets flag B, so the second case, with B already set, gets none and keeps
        // its model visible.
        bool child, b_after;
    } cases[] = {
        {7, 0, false, kFirstState, true, true},  {7, 0, true, kFirstState, false, true},
        {7, 55, false, kFirstState, false, false}, {2, 0, false, kFirstState, false, false},
        {9, 0, false, 0, true, true},
    };
    uint32_t n = 0;
    for (const Case& k : cases) {
        set_flag(60, k.b_before);
        // Each case takes its own record number, because the earlier actors stay alive and still
        // point at their templates and placements.
        const uint32_t o = ready_actor({.flag_b = 60, .flag_c = k.c, .type = k.type, .radius = 12}, fv::actor_ready_state, n++);
        const size_t setups = setup.count();
        frame(o);
        EXPECT_EQ(state(o), k.state) << int(k.type);
        EXPECT_EQ(mem().u32(o + af::next_state), k.state);
        EXPECT_EQ(child_types(o), k.child ? std::vector<uint32_t>{kChildType} : std::vector<uint32_t>{}) << int(k.type);
        // The byte at +0x22 of the root part is its visibility; ready_actor starts it at 1.
        EXPECT_EQ(mem().u8(mem().u32(o + 0x24) + 0x22), k.child ? 0 : 1) << "the model hidden with the child";
        EXPECT_EQ(flag(60), k.b_after) << int(k.type) << " " << k.c;
        if (k.type == 7) {
            ASSERT_EQ(setup.count(), setups + 1);
            EXPECT_EQ(setup.calls().back().a[0], o);
            EXPECT_EQ(setup.calls().back().a[1], kPartTable);
        }
        EXPECT_EQ(mem().u8(o + af::radius), 12);
        EXPECT_EQ(mem().u32(var::actor_idle_anim), 0x00AB0004u);
        EXPECT_EQ(mem().u32(var::actor_idle_anim + 4), 0x00070001u);
        EXPECT_EQ(mem().u32(var::actor_idle_anim + 8), 0x3F800000u);
        // The animation word lands in the template as well as in the copy, so the template does
        // not keep its planted 0.
        EXPECT_EQ(mem().u32(var::idle_anim_template), 0x00AB0004u);
    }
}

TEST_F(ActorEntry, TheEncounterStartsWithTheActorAsOpponentAndThePendingWordOnlyWithoutFlagC) {
    Fake& start = fake(gv::encounter_start).returns({1});
    Fake& sound = fake(gv::sound_play_twin);
    Fake& area_flags = fake(gv::set_pending_area_flags);
    // The flag C id doubles as the record number, which keeps the two actors' templates and
    // placements apart.
    for (uint16_t c : {0, 81}) {
        set_flag(60);
        // A value that is neither 0 nor 1 shows that the word is written in both cases: 1 without
        // flag C, 0 with it.
        mem().u32(var::pending_word, 0xDEAD);
        const uint32_t o = ready_actor({.flag_b = 60, .flag_c = c}, fv::actor_encounter_start, c);
        mem().u8(o + af::relation, 2);
        frame(o);
        EXPECT_EQ(start.calls().back().a[0], o);
        // The actor's relation byte, 2, is passed on to two places, as a byte here and as a
        // halfword below.
        EXPECT_EQ(mem().u8(0x801BCC24), 2);
        EXPECT_EQ(mem().u16(0x801BBD84), 2);
        EXPECT_FALSE(flag(60)) << "flag B cleared";
        EXPECT_EQ(mem().u32(var::pending_word), c == 0 ? 1u : 0u);
        EXPECT_EQ(mem().u16(0x801BBF94), c);
        EXPECT_EQ(sound.calls().back().a[0], 7u);
        EXPECT_EQ(area_flags.calls().back().a[0], 60u);
    }
    // When the start is refused the routine must stop there; the unchanged sound count shows it.
    start.returns({0});
    const size_t sounds = sound.count();
    const uint32_t o = ready_actor({.flag_b = 60}, fv::actor_encounter_start, 5);
    frame(o);
    EXPECT_EQ(sound.count(), sounds) << "nothing more when no encounter starts";
}

// ---- Set-up routines ----

TEST_F(ActorEntry, TheLightsSetUpChoosesTheFirstStateAndLightSet0ByMode) {
    Fake& use = fake(gv::attach_end_part_display_lists);
    Fake& ambient = fake(gv::set_ambient_light_color);
    Fake& colour = fake(gv::set_directional_light_color);
    Fake& direction = fake(gv::set_directional_light_direction);
    struct Case {
        // Modes 1 and 2 set the lights; modes 0 and 3 leave them alone, so their arrays stay empty
        // and are not compared. Mode 3 has no first state, and next_state stays 0.
        uint8_t mode, radius;
        uint32_t next;
        std::array<uint32_t, 3> ambient, colour, direction;
    } cases[] = {
        {0, 0, 0x801F7554, {}, {}, {}},
        {1, 0, 0x801F75B0, {32, 0, 0}, {0, 0, 0}, {67, static_cast<uint32_t>(-100), static_cast<uint32_t>(-67)}},
        {2, 9, 0x801F832C, {60, 60, 60}, {0, 0, 200}, {0, static_cast<uint32_t>(-100), 0}},
        {3, 0, 0, {}, {}, {}},
    };
    uint32_t n = 0;
    for (const Case& k : cases) {
        const uint32_t o = ready_actor({.mode = k.mode}, kRoutines + 0x100, n++);
        // The radius is put on the object itself, since the ready routine that copies it from the
        // placement has not run. Zero asks for the default of 35, while the 9 of mode 2 is kept.
        mem().u8(o + af::radius, k.radius);
        const size_t lights = use.count();
        run(fv::actor_setup_lights, o, kPartTable);
        EXPECT_EQ(mem().u32(o + af::next_state), k.next) << int(k.mode);
        EXPECT_EQ(mem().u8(o + af::radius), k.radius != 0 ? k.radius : 35);
        ASSERT_EQ(use.count() - lights, k.mode == 1 || k.mode == 2 ? 1u : 0u);
        // Without new light calls, the last recorded call would be an earlier case's, or there
        // would be none to read.
        if (use.count() == lights) continue;
        EXPECT_EQ(use.calls().back().a[0], o);
        EXPECT_EQ(use.calls().back().a[1], 0u);
        // Checks the light set in the first argument and returns the three others. They are raw
        // register words, which is why the negative direction parts are cast to unsigned in the
        // table.
        const auto rgb = [](const Fake& f) {
            const auto& a = f.calls().back().a;
            EXPECT_EQ(a[0], 0u) << "light set 0";
            return std::array<uint32_t, 3>{a[1], a[2], a[3]};
        };
        EXPECT_EQ(rgb(ambient), k.ambient);
        EXPECT_EQ(rgb(colour), k.colour);
        EXPECT_EQ(rgb(direction), k.direction);
    }
}

TEST_F(ActorEntry, TheDroppingSetUpMeasuresItsHeightHidingTheModelFrom201) {
    Fake& vectors = fake(gv::set_parts_vector);
    struct Case {
        float depth;  // < 0: nothing below
        int16_t height;
        uint8_t visible;
    } cases[] = {{-1.0f, 499, 0}, {201.0f, 201, 0}, {200.0f, 199, 1}, {201.5f, 201, 0}};
    uint32_t n = 0;
    for (const Case& k : cases) {
        const uint32_t o = ready_actor({.y = 3000, .radius = 0}, kRoutines + 0x100, n++);
        script_segments(gv::segment_hit_test, [&](const gametest::FieldSegment& s) {
            // A segment hits once its end is at or below the surface, which lies depth units under
            // the actor's y of 300; a negative depth never hits.
            return gametest::FieldHit{k.depth >= 0.0f && s.to[1] <= 300.0f - k.depth};
        });
        // Both start opposite to the expected result, so the test sees the near flag cleared and
        // the toggle raised.
        mem().u8(var::field_near_flag, 1).u16(var::parts_vector + 6, 0);
        // The set-up gets the part table as its argument, so the table must hold this actor's
        // parts and not those of the previous case.
        run(gv::object_gather_parts, o);
        run(fv::actor_setup_dropping, o, kPartTable);
        EXPECT_EQ(static_cast<int16_t>(mem().u16(o + 0x92)), k.height) << k.depth;
        EXPECT_EQ(mem().u8(mem().u32(o + 0x24) + 0x22), k.visible) << k.depth;
        // For the height 201 this is 300 - 201 + 3 = 102; for 499 it is -196.
        EXPECT_EQ(f32(o + 0x94), 300.0f - static_cast<float>(k.height) + 3.0f);
        EXPECT_EQ(mem().u8(o + af::gravity), 3);
        EXPECT_EQ(mem().u8(o + af::radius), 35);
        EXPECT_EQ(mem().u16(var::parts_vector + 6), 1);
        EXPECT_EQ(vectors.calls().back().a[2] & 0xFFFF, 1u) << "applied with the toggle set";
        EXPECT_EQ(vectors.calls().back().stack[0], 0x1FFFFFu);
        EXPECT_EQ(mem().u32(o + af::next_state), 0x801F9974u);
        EXPECT_EQ(mem().u8(var::field_near_flag), 0);
    }
}

TEST_F(ActorEntry, TheOrbitSetUpSpawnsItsCompanionSharingItsResourceGroup) {
    // The first spawn answers with a companion record and the second with 0, for the case where
    // none could be made.
    Fake& spawn = fake(gv::spawn_object_in_class).returns({0x80661000, 0});
    // These five words must arrive in order as the spawn's arguments, three in registers and two
    // on the stack, followed by the class.
    mem().words(0x80217000, {1, 2, 3, 4, 5});
    for (uint32_t n = 0; n < 2; ++n) {
        const uint32_t o = ready_actor({}, kRoutines + 0x100, n);
        mem().u16(o + 0x72, 0x1234).u16(0x80661072, 0);
        run(fv::actor_setup_orbit, o, kPartTable);
        const gametest::FakeCall& c = spawn.calls().back();
        EXPECT_EQ(c.a[0], o);
        EXPECT_EQ((std::array<uint32_t, 4>{c.a[1], c.a[2], c.a[3], c.stack[0]}), (std::array<uint32_t, 4>{1, 2, 3, 4}));
        EXPECT_EQ(c.stack[1], 5u);
        EXPECT_EQ(c.stack[2], 1u) << "class 1";
        // The companion takes over the halfword at +0x72. After the failed spawn the record keeps
        // its 0, yet the set-up still finishes and installs the next state.
        EXPECT_EQ(mem().u16(0x80661072), n == 0 ? 0x1234 : 0);
        EXPECT_EQ(mem().u16(slot(o) + 0x78), 1);
        EXPECT_EQ(mem().u32(o + af::next_state), 0x801F8A44u);
    }
}

TEST_F(ActorEntry, TheGreetingSetUpTakesItsVectorDepthFromDataExceptForHopping) {
    Fake& vectors = fake(gv::set_parts_vector);
    mem().f32(0x80218CA0, 2.75f).words(var::greet_parts_vector, {0x11, 0x22, 0});
    struct Case {
        uint8_t mode, radius;
        uint32_t next;
        float z;
    } cases[] = {{0, 0, 0x801F908C, 2.75f}, {1, 7, 0x801F8E4C, 2.75f}, {2, 0, 0x801F94AC, 1.5f}, {9, 0, 0x801F8E4C, 2.75f}};
    uint32_t n = 0;
    for (const Case& k : cases) {
        const uint32_t o = ready_actor({.mode = k.mode}, kRoutines + 0x100, n++);
        // The 9 at +0x92 and the raised near flag are there to be cleared; the radius, when 0,
        // becomes 40.
        mem().u8(o + af::radius, k.radius).u8(o + 0x92, 9).u8(var::field_near_flag, 1);
        run(fv::actor_setup_greeting, o, kPartTable);
        EXPECT_EQ(mem().u32(o + af::next_state), k.next) << int(k.mode);
        EXPECT_EQ(f32(var::greet_parts_vector + 8), k.z);
        // The depth travels in an integer register, so its bit pattern is compared.
        EXPECT_EQ(vectors.calls().back().a[3], bits(k.z));
        EXPECT_EQ(vectors.calls().back().a[1], 0x11u);
        EXPECT_EQ(vectors.calls().back().stack[0], 0x1FFFFFu);
        EXPECT_EQ(animate->calls().back().a[0], kPartTable);
        EXPECT_EQ(animate->calls().back().a[1], slot(o));
        EXPECT_EQ(mem().u8(o + af::radius), k.radius != 0 ? k.radius : 40);
        EXPECT_EQ(mem().u16(o + 0x3C), 100);
        EXPECT_EQ(mem().u8(o + 0x92), 0);
        EXPECT_EQ(mem().u16(slot(o) + 0x78), 1);
        EXPECT_EQ(mem().u8(var::field_near_flag), 0);
    }
}

// ---- The counter in five event flags, the release ----

TEST_F(ActorEntry, TheFiveFlagWriteAndTheCounterReadBackTheCount) {
    for (uint32_t count : {0u, 1u, 16u, 31u}) {
        set_flag(500, true);
        // Bit i of the count goes to flag 501 + i, so 16 sets only 505. The 0x300 above the count
        // must leave no trace.
        run(fv::event_flags_from_bits, 500, 0x300 | count);
        EXPECT_EQ(counter(500), count);
        for (uint32_t i = 0; i < 5; ++i) EXPECT_EQ(flag(501 + i), ((count >> i) & 1) != 0) << count << " bit " << i;
        EXPECT_TRUE(flag(500)) << "the base flag is never written";
        EXPECT_FALSE(flag(506));
    }
    run(fv::event_flags_from_bits, 500, 0x20);
    EXPECT_EQ(counter(500), 0u) << "bits 5-7 ignored";
    // A base of 0xFFFF wraps to the flags 0..4.
    for (uint32_t i = 0; i < 5; ++i) set_flag(i, false);
    // Only the low 16 bits of the base count: 0xFFFF + 1 wraps to flag 0. The count 0x15 is binary
    // 10101, which sets flags 0, 2 and 4.
    run(fv::event_flags_from_bits, 0x1FFFF, 0x15);
    EXPECT_EQ((std::array<bool, 5>{flag(0), flag(1), flag(2), flag(3), flag(4)}),
              (std::array<bool, 5>{true, false, true, false, true}));
    EXPECT_EQ(counter(0xFFFF), 0x15u);
    // The ids handed to the flag routines themselves wrap.
    std::vector<uint32_t> ids;
    // This replaces the real flag routines, so flags can no longer be set or read back through
    // them; the step therefore comes last.
    for (uint32_t r : {gv::event_flag_set, gv::event_flag_clear})
        fake(r).does([&ids](uint8_t*, vuderu_context* c) { ids.push_back(static_cast<uint32_t>(c->r4)); });
    // The count 0 still makes five calls, one for each flag, with 0xFFFE + 1 = 0xFFFF first and
    // the wrapped ids after it.
    run(fv::event_flags_from_bits, 0xFFFE, 0);
    EXPECT_EQ(ids, (std::vector<uint32_t>{0xFFFF, 0, 1, 2, 3}));
}

TEST_F(ActorEntry, TheSelectedCounterCountsDownOnlyWithAPendingEncounter) {
    const uint32_t o = ready_actor({.flag_a = 700}, kRoutines + 0x100);
    mem().u8(mem().u32(o + af::placement) + 0x13, 0x9C);
    // The selection keeps flag A's id and the record's byte at +0x13 in globals; the decrement
    // below takes no argument and works on that kept base.
    run(fv::field_flag_counter_select, o);
    EXPECT_EQ(mem().u16(var::counter_base), 700);
    EXPECT_EQ(mem().u8(var::counter_low), 0x9C);
    struct Case {
        uint32_t pending, before, result, after;
    } cases[] = {{1, 16, 1, 15}, {1, 0, 1, 0}, {1, 1, 1, 0}, {1, 31, 1, 30}, {0, 16, 0, 16}};
    for (const Case& c : cases) {
        mem().u32(var::pending_word, c.pending);
        run(fv::event_flags_from_bits, 700, c.before);
        EXPECT_EQ(run(fv::field_flag_counter_decrement), c.result) << c.before;
        EXPECT_EQ(counter(700), c.after) << c.before;
    }
}

TEST_F(ActorEntry, TheReleaseClearsTheNearFlagAndHandsTheActorToTheKindRelease) {
    const uint32_t o = ready_actor({}, kRoutines + 0x100);
    mem().u8(var::field_near_flag, 1);
    run(fv::actor_release, o);
    EXPECT_EQ(mem().u8(var::field_near_flag), 0);
    // The release only installs the kind's release as the next state; it does not destroy the
    // actor itself.
    EXPECT_EQ(state(o), gv::release_kind_actor);
    EXPECT_EQ(installed.back(), gv::release_kind_actor);
}

TEST_F(ActorEntry, TheTwoEmptyRoutinesLeaveTheActorAsItIs) {
    const uint32_t o = ready_actor({}, kRoutines + 0x100);
    // The snapshot covers the object's 0xB4 bytes, not its parts or its slot record.
    const auto before = mem().bytes(o, 0xB4);
    for (uint32_t r : {fv::field_routine_none, fv::field_routine_none_2}) {
        run(r, o, kPartTable);
        EXPECT_EQ(mem().bytes(o, 0xB4), before);
    }
}

}  // namespace actor_entry_test
