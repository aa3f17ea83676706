// The small placed objects (the solid object, the sign that follows event flags
// 3, 5 and 6), the empty routines, and the scenery object with its environment
// colour and circling light.
#include <cmath>
#include <set>

#include "game/vram/field_player.h"
#include "tests/game/field/prop_fixture.h"

namespace placed_objects_test {

namespace fv = game::field::vram;
namespace sv = game::field_player::vram;
namespace vram = game::vram;

constexpr uint32_t kKindTable = 0x80171CEC;
constexpr uint32_t kKindRecord = 0x80640000, kKindFiles = 0x80640010, kKindEntries = 0x80640020;
constexpr uint32_t kPlacement = 0x80640100;
constexpr uint32_t kEnvColour = game::gs::at(game::gs::environment_colour);
// The light direction is three bytes, six bytes into the environment colours; the circling light
// rewrites them.
constexpr uint32_t kLight = game::gs::at(game::gs::env_colours) + 6;
constexpr uint32_t kPhaseStep = 0x80218110;

class PlacedObjects : public gametest::PropTest {
protected:
    void SetUp() override {
        // The kind table holds pointers indexed by kind. The record behind it holds two more,
        // first to the file numbers and then to the entry words.
        PropTest::SetUp();
        // Kind 77: file A 0x0123, entries 0xE0000000 + 0x100 n.
        mem().u32(kKindTable + 4 * 77, kKindRecord).words(kKindRecord, {kKindFiles, kKindEntries});
        mem().u16(kKindFiles, 0x0123).u16(kKindFiles + 2, 0x0456);
        for (uint32_t n = 0; n < 8; ++n) mem().u32(kKindEntries + 4 * n, 0xE0000000 + 0x100 * n);
        // Gives each file and entry used here an address of its own. File 0x0123 shifted by four
        // gives 0x80651230, and entry 5, whose word is 0xE0000500, adds the 5 from its bits 8-11,
        // so the answer is 0x80651235.
        resolves = &fake(vram::resource_resolve).does([](uint8_t*, vuderu_context* c) {
            c->r2 = static_cast<int32_t>(0x80650000 + ((static_cast<uint32_t>(c->r4) & 0xFFFF) << 4) +
                                         ((static_cast<uint32_t>(c->r5) >> 8) & 0xF));
        });
        // The placement puts part 0 at (1, 2, 3), heading 700, visible.
        placed = &fake(vram::place_part_from_spawn_record).does([this](uint8_t*, vuderu_context*) {
            // Distinct values let a test tell which field was copied where: the scenery set-up
            // must find them again as the object's home at +0x78 to +0x80 and its heading at
            // +0x86.
            mem().f32(part_state(0) + 4, 1.0f).f32(part_state(0) + 8, 2.0f).f32(part_state(0) + 12, 3.0f);
            mem().u16(part_state(0) + 0x12, 700).u8(part(0) + 0x22, 1);
        });
        own_kind = &fake(vram::set_part_animation_own_kind);
        object = run(vram::object_create, object_template(20, 0x504C4344, 0x100));
        // The kind and the placement pointer are written after creation, and the set-up routines
        // depend on both, so they have to be there before a test runs one.
        mem().u16(object + 0x36, 77).u32(object + 0x38, kPlacement);
    }
    // What the resolve stand-in answers for file A and entry n of kind 77.
    static uint32_t resource(uint32_t n) { return 0x80650000 + (0x0123 << 4) + n; }

    gametest::Fake *resolves{}, *placed{}, *own_kind{};
    uint32_t object = 0;
};

// Two entries of the same kind serve different ends: entry 0 goes to the part's animation, while
// entry 1 is resolved into the pointer at +0x74.
TEST_F(PlacedObjects, TheSolidObjectTakesEntryOneOfItsKindAsItsShape) {
    run(fv::placed_solid_init, object, kGathered);
    ASSERT_EQ(parts_made->count(), 1u);
    EXPECT_EQ(templates[0].id, mem().u32(0x80164F40));
    EXPECT_EQ(mem().u32(object + 0x2C), 0x800u);
    ASSERT_EQ(placed->count(), 1u);
    EXPECT_EQ(placed->calls()[0].a[1], 0u);
    ASSERT_EQ(own_kind->count(), 1u);
    EXPECT_EQ(own_kind->calls()[0].a[2], 0u) << "entry 0";
    EXPECT_EQ(mem().u32(object + 0x74), resource(1));
    EXPECT_EQ(state(object), fv::placed_solid_idle);
    // The idle state must leave the object as it is, so all 0xB4 bytes are compared and not just a
    // few fields.
    const auto before = mem().bytes(object, 0xB4);
    frame(object);
    EXPECT_EQ(mem().bytes(object, 0xB4), before);
}

// Flags (3, 5, 6) -> the entry of kind 120 shown; all three tested every frame.
TEST_F(PlacedObjects, TheSignShowsTheEntryItsThreeFlagsSelect) {
    std::set<uint32_t> set_flags;
    // The fake holds the set by reference, so assigning a new set in the loop changes its answers
    // without planting it again.
    auto& tests = fake(vram::event_flag_test).does([&set_flags](uint8_t*, vuderu_context* c) {
        c->r2 = set_flags.count(static_cast<uint32_t>(c->r4)) ? 1 : 0;
    });
    auto& entries = fake(vram::set_root_part_entry_pointer);
    run(fv::placed_sign_init, object, kGathered);
    ASSERT_EQ(animations->count(), 1u);
    // The set-up starts the animation with 134 and 0, while the entries chosen on later frames
    // belong to kind 120.
    EXPECT_EQ(animations->calls()[0].a[2], 134u);
    EXPECT_EQ(animations->calls()[0].a[3], 0u);
    EXPECT_EQ(placed->count(), 1u);
    EXPECT_EQ(state(object), fv::placed_sign_state);
    struct Case {
        std::set<uint32_t> flags;
        uint32_t entry;
    };
    // All eight combinations are covered. Entry 1 shows only while flag 6 is clear and flags 3 and
    // 5 agree, both clear or both set; any other combination gives entry 0.
    const Case cases[] = {{{}, 1}, {{5}, 0}, {{3}, 0}, {{3, 5}, 1}, {{6}, 0}, {{5, 6}, 0}, {{3, 6}, 0}, {{3, 5, 6}, 0}};
    for (const Case& c : cases) {
        set_flags = c.flags;
        // Flag 6 alone could settle the answer, yet the other two are still asked, so the count
        // must grow by three even then.
        const std::size_t asked = tests.count();
        frame(object);
        EXPECT_EQ(tests.count(), asked + 3) << "all three flags every frame";
        ASSERT_FALSE(entries.calls().empty());
        EXPECT_EQ(entries.calls().back().a[0], object);
        EXPECT_EQ(entries.calls().back().a[1], 120u);
        EXPECT_EQ(entries.calls().back().a[2], c.entry) << c.flags.size();
    }
}

TEST_F(PlacedObjects, TheEmptyRoutinesChangeNothing) {
    // The routines have no result to check, so a stretch of 0x1200 bytes of game memory is
    // compared before and after the calls.
    const auto before = mem().bytes(0x801BBBF0, 0x1200);
    for (uint32_t v : {fv::func_801F3B30_10BDBF0, fv::func_801F3F60_10BE020, fv::func_801F3F68_10BE028,
                       fv::func_801F5698_10BF758, fv::func_801F56A0_10BF760, fv::func_801FC0DC_10C619C,
                       fv::func_801FC47C_10C653C, fv::func_801FE09C_10C815C, fv::func_801FE9FC_10C8ABC})
        run(v, object, kGathered);
    EXPECT_EQ(mem().bytes(0x801BBBF0, 0x1200), before);
}

class Scenery : public PlacedObjects {
protected:
    void SetUp() override {
        PlacedObjects::SetUp();
        // The first request answers 0 and the later ones 1. The object in the fixture therefore
        // needs two frames to set up: one that waits and one that builds.
        resources = &fake(vram::request_kind_resources).returns({0, 1});
        // The second word puts 5 at +0x14 and 3 at +0x15, and clears the two bytes after them. The
        // 9 at +0x16 must therefore be written afterwards, or it would be lost.
        mem().words(kPlacement + 0x10, {0, 0x05030000});  // entry 5, 3 during encounters
        mem().u8(kPlacement + 0x16, 9);
        mem().bytes(kEnvColour, {10, 20, 30, 40});
        set_state(object, sv::field_scenery_object_setup);
        // The SDK's sine and cosine (their polynomials are boot-segment data).
        fake(vram::float_sin).does([](uint8_t*, vuderu_context* c) { c->f0.fl = std::sin(c->f12.fl); });
        fake(vram::float_cos).does([](uint8_t*, vuderu_context* c) { c->f0.fl = std::cos(c->f12.fl); });
    }
    // Replaces the whole flag word of the placement. The set-up reads it, so a test has to choose
    // the flags before the frame that builds the object.
    void flags(uint32_t f) { mem().u32(kPlacement + 0x10, f); }
    gametest::Fake* resources{};
};

TEST_F(Scenery, TheSetUpWaitsForItsKindThenBuildsItsPartAndHome) {
    flags(0x3);
    frame(object);
    EXPECT_EQ(parts_made->count(), 0u) << "the kind's files are not resident yet";
    EXPECT_EQ(state(object), sv::field_scenery_object_setup);
    EXPECT_EQ(resources->calls()[0].a[1], vram::kind_release_routine);
    frame(object);
    ASSERT_EQ(templates.size(), 1u);
    EXPECT_EQ(templates[0].priority, 0x80000C00u);
    EXPECT_EQ(mem().u16(object + 0x28) & 1, 1u) << "freezable";
    EXPECT_EQ(own_kind->calls().at(0).a[2], 9u);
    const uint32_t s = part_state(0);
    // The three floats from +0x18 are all 1.0 once the set-up is done.
    for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(f32(s + 0x18 + 4 * i), 1.0f);
    EXPECT_EQ(mem().u32(object + 0x2C) & 0x800, 0x800u);
    EXPECT_EQ(mem().u32(object + 0x74), resource(5));
    EXPECT_EQ(mem().u32(s + 0x24), 19u);
    EXPECT_EQ(mem().u32(s + 0x30), 0x80720000u + 19) << "flag 0x1: the list of mode 19";
    EXPECT_EQ(mem().bytes(s + 0x4C, 4), (std::vector<uint8_t>{10, 20, 30, 40}));
    // The placement made the part visible, so a 0 here proves that the set-up applied flag 0x2
    // after placing it.
    EXPECT_EQ(mem().u8(part(0) + 0x22), 0u) << "flag 0x2";
    EXPECT_EQ(state(object), sv::field_scenery_object_state);

    // Without flags: the plain list and the part's visible byte kept.
    next_part = 0;
    templates.clear();
    const uint32_t other = run(vram::object_create, object_template(21, 0x504C4345, 0x100, 0, sv::field_scenery_object_setup));
    mem().u16(other + 0x36, 77).u32(other + 0x38, kPlacement);
    flags(0);
    // One frame is enough for the second object, because the request already answers 1.
    frame(other);
    EXPECT_EQ(mem().u32(part_state(0) + 0x30), 0x8017AE98u);
    EXPECT_EQ(mem().u8(part(0) + 0x22), 1u);
    EXPECT_EQ(f32(other + 0x78), 1.0f);
    EXPECT_EQ(f32(other + 0x7C), 2.0f);
    EXPECT_EQ(f32(other + 0x80), 3.0f);
    EXPECT_EQ(mem().u16(other + 0x86), 700u);
}

// (encounter flag, encounter phase, byte +0x15) -> the entry resolved each frame.
TEST_F(Scenery, TheStateResolvesItsEntryByTheEncounter) {
    flags(0);
    // These two frames only bring the object through its set-up; the cases then run in the frame
    // state.
    frame(object);
    frame(object);
    struct Case {
        uint8_t encounter, phase, during;
        uint32_t entry;
    };
    // The byte at +0x15 replaces entry 5 under three conditions together: the encounter flag is
    // exactly 1, the phase is not 14 and the byte is not 0. The cases after the second break one
    // of them at a time: phase 14, a zero byte, and an encounter flag of 2.
    const Case cases[] = {{0, 0, 3, 5}, {1, 0, 3, 3}, {1, 14, 3, 5}, {1, 2, 0, 5}, {2, 0, 3, 5}};
    for (const Case& c : cases) {
        mem().u8(gs(game::gs::encounter_flag), c.encounter).u8(gs(game::gs::encounter_phase), c.phase);
        mem().u8(kPlacement + 0x15, c.during);
        // Cleared first, so that a match below can only come from this frame's resolve and not
        // from the case before.
        mem().u32(object + 0x74, 0);
        frame(object);
        EXPECT_EQ(mem().u32(object + 0x74), resource(c.entry)) << int(c.encounter) << " " << int(c.phase);
    }
    // Without flags nothing else changes.
    mem().bytes(kLight, {1, 2, 3});
    frame(object);
    EXPECT_EQ(mem().bytes(kLight, 3), (std::vector<uint8_t>{1, 2, 3}));
}

// The light direction (A, B, 40) normalised in hundredths; at phase 0 (40, 80, 40).
TEST_F(Scenery, TheCirclingLightTurnsTheFieldsLightDirectionAndTheColourFollows) {
    flags(0x201);
    frame(object);
    frame(object);
    // With a step of 0 the phase stays where the test puts it, which pins the first result to
    // phase 0.
    gametest::put_f64(mem(), kPhaseStep, 0.0);
    mem().f32(object + 0x90, 0.0f);
    frame(object);
    // The length of (40, 80, 40) is the root of 9600, about 97.98. In hundredths that gives 40.8,
    // 81.6 and 40.8, stored without rounding up as 40, 81 and 40.
    EXPECT_EQ(mem().bytes(kLight, 3), (std::vector<uint8_t>{40, 81, 40}));
    // A quarter circle on: (80, 40, 40) / sqrt(9600).
    gametest::put_f64(mem(), kPhaseStep, 1.5707963267948966);
    frame(object);
    // The step is added before the direction is worked out, so the quarter turn already shows on
    // this frame and the first two components change places.
    EXPECT_EQ(mem().bytes(kLight, 3), (std::vector<uint8_t>{81, 40, 40}));
    EXPECT_NEAR(f32(object + 0x90), 1.5707964f, 1e-6f);
    // The colour is copied to the part again on each frame of the state, so a change made after
    // the set-up still reaches it.
    mem().bytes(kEnvColour, {1, 2, 3, 4});
    frame(object);
    EXPECT_EQ(mem().bytes(part_state(0) + 0x4C, 4), (std::vector<uint8_t>{1, 2, 3, 4}));
}

TEST_F(Scenery, ASetUpWithoutAPartTriesAgain) {
    // The first frame waits for the files and the second finds them but gets no part. The set-up
    // must then keep its state and must not place a part that does not exist.
    parts_left = 0;
    frame(object);
    frame(object);
    EXPECT_EQ(state(object), game::field_player::vram::field_scenery_object_setup);
    EXPECT_EQ(placed->count(), 0u);
    // As soon as a part can be had, the same set-up goes through in one frame, so the failed try
    // left nothing that blocks it.
    parts_left = 1;
    frame(object);
    EXPECT_EQ(state(object), game::field_player::vram::field_scenery_object_state);
}

}  // namespace placed_objects_test
