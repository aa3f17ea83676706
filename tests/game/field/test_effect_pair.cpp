// The effect anchor (its part at the placement point in render mode 21,
// coloured from the game state, forgotten on release) and the linked pair:
// made, started and ended for an owner (nothing for none); A placed at the
// anchor's part, growing with the sine for 25 frames (colours pulsing for 16),
// dimming to 100 and shrinking away; B rising and ending at once; both
// releasing file 300; a missing anchor ends the process naming the set-up.
#include "tests/game/field/actor_c_fixture.h"

namespace {

using gametest::ActorCTest;
using gametest::FieldPoint;
namespace fv = game::field::vram;
namespace av = game::field::actor_var;

// Owner, anchor and pair live in emulated memory and are driven one frame at a time. Each template
// carries its set-up routine as the first state, so a created object has no part until its first
// frame has run.
class EffectPair : public ActorCTest {
protected:
    // Only the anchor's template is handed over explicitly, by anchor(). Those of A and B must sit
    // at their fixed addresses, because effect_pair_create receives nothing but the owner.
    static constexpr uint32_t kAnchorTemplate = kTemplates + 0xA40;
    void SetUp() override {
        ActorCTest::SetUp();
        mem().words(0x80217064, {0x45464641, 0x100, 0, fv::effect_a_setup, 0})
            .words(0x80217078, {0x45464642, 0x100, 0, fv::effect_b_setup, 0})
            .words(kAnchorTemplate, {0x414E4348, 0x100, 0, fv::effect_anchor_setup, 0});
        // These come back in the part records at 0x18 to 0x20: 2.0 in the anchor's, 1.5 in A's,
        // 0.75 and 4.0 in B's. Distinct values expose a set-up that reads its neighbour's
        // constant.
        mem().f32(0x80218E08, 2.0f).f32(0x80218E0C, 1.5f).f32(0x80218E28, 0.75f).f32(0x80218E2C, 4.0f);
        put_double(0x80218E10, 10.0);
        put_double(0x80218E18, 0.5);
        put_double(0x80218E20, 1.0);
        put_double(0x80218E30, 0.25);
        mem().u8(0x801BCB22, 11).u8(0x801BCB23, 22).u8(0x801BCB24, 33).u8(0x801BCB25, 44);
        lists = &fake(game::vram::part_mode_display_list).returns({0x80123450});
        // Writes to the record of the first part in the table, whichever part was asked for, so
        // the anchor's part has to be the first one made. The pair test then expects 7, 8, 9 and
        // 0x345 in A's record.
        places = &fake(game::vram::place_part_from_spawn_record).does([](uint8_t* r, vuderu_context*) {
            const uint32_t rec = game::load_u32(r, game::load_u32(r, kPartTable) + 0x30);
            game::store_f32(r, rec + 4, 7.0f);
            game::store_f32(r, rec + 8, 8.0f);
            game::store_f32(r, rec + 12, 9.0f);
            game::store_u16(r, rec + 0x12, 0x345);
        });
    }
    uint32_t anchor() {
        const uint32_t o = run(game::vram::object_create_child, parents.area, kAnchorTemplate);
        frame(o);
        return o;
    }
    // The 0x2A at 0x72 is a marker: the pair test looks for it in B and in the arguments of the
    // kind request.
    uint32_t owner() {
        const uint32_t o = place_actor({}, kRoutines + 0x100, 2);
        mem().u16(o + 0x72, 0x2A);
        return o;
    }
    // Object to part at 0x24, then part to record at 0x30. Valid only after the set-up has made
    // the part, as the word at 0x24 is zero before that.
    uint32_t rec(uint32_t o) { return mem().u32(mem().u32(o + 0x24) + 0x30); }
    gametest::Fake *lists{}, *places{};
};

TEST_F(EffectPair, WithoutAnOwnerNothingIsMadeStartedOrEnded) {
    for (uint32_t routine : {fv::effect_pair_create, fv::effect_pair_start, fv::effect_pair_end}) {
        // Non-zero markers, rewritten for each routine, show that a null owner leaves both words
        // untouched instead of clearing them.
        mem().u32(av::effect_a, 0x11).u32(av::effect_b, 0x22);
        EXPECT_EQ(run(routine, 0), 0u);
        EXPECT_EQ(mem().u32(av::effect_a), 0x11u);
        EXPECT_EQ(mem().u32(av::effect_b), 0x22u);
    }
    EXPECT_EQ(run(fv::placement_top_byte_get, 0), 0u);
}

TEST_F(EffectPair, AnEffectThatCannotBeMadeClearsItsWordAndLeavesTheOwnersOld) {
    const uint32_t o = owner();
    mem().u32(o + 0xAC, 0xAAAA).u32(o + 0xB0, 0xBBBB).u32(av::effect_a, 0x11).u32(av::effect_b, 0x22);
    // With every spawn failing, create still returns 1. The shared words take the null result,
    // while the owner's words are written only for an object that exists.
    fake(game::vram::spawn_object_in_class).returns({0});
    EXPECT_EQ(run(fv::effect_pair_create, o), 1u);
    EXPECT_EQ(mem().u32(av::effect_a), 0u);
    EXPECT_EQ(mem().u32(av::effect_b), 0u);
    EXPECT_EQ(mem().u32(o + 0xAC), 0xAAAAu);
    EXPECT_EQ(mem().u32(o + 0xB0), 0xBBBBu);
}

TEST_F(EffectPair, TheAnchorWaitsForItsKindThenShowsOnePartColouredFromTheGameState) {
    // Not ready on the first frame, ready on the second. The anchor registers itself at once but
    // makes no part and stays in its set-up state, which therefore runs again.
    kind_resources->returns({0, 1});
    const uint32_t o = anchor();
    EXPECT_EQ(mem().u32(av::effect_anchor), o);
    EXPECT_EQ(mem().u32(o + 0x10), 2u);
    EXPECT_EQ(mem().u32(o + 0x24), 0u);
    EXPECT_EQ(state(o), fv::effect_anchor_setup);
    EXPECT_EQ(kind_resources->calls()[0].a[1], fv::effect_anchor_release);
    frame(o);
    ASSERT_NE(mem().u32(o + 0x24), 0u);
    const uint32_t r = rec(o);
    EXPECT_EQ(mem().u32(mem().u32(o + 0x24) + 4 * 0 + 0x24), 0x80000C00u) << "the template's priority replaced";
    EXPECT_EQ(mem().u32(r + 0x24), 21u);
    EXPECT_EQ(mem().u32(r + 0x30), 0x80123450u);
    EXPECT_EQ(f32(r + 0x18), 2.0f);
    EXPECT_EQ(f32(r + 0x20), 2.0f);
    EXPECT_EQ(mem().bytes(r + 0x4C, 4), (std::vector<uint8_t>{11, 22, 33, 44}));
    EXPECT_EQ(state(o), fv::effect_anchor_idle);
    frame(o);
    EXPECT_EQ(state(o), fv::effect_anchor_idle);
    // Release forgets the anchor first, then passes the object on to the common kind release as
    // its next state.
    run(fv::effect_anchor_release, o);
    EXPECT_EQ(mem().u32(av::effect_anchor), 0u);
    EXPECT_EQ(state(o), game::vram::kind_release_routine);
}

TEST_F(EffectPair, APairGrowsAndRisesAtTheAnchorThenShrinksAwayAndEnds) {
    // The anchor must exist before A's first frame, since A's set-up takes its position from it.
    anchor();
    const uint32_t o = owner();
    EXPECT_EQ(run(fv::effect_pair_create, o), 1u);
    const uint32_t a = mem().u32(o + 0xAC), b = mem().u32(o + 0xB0);
    EXPECT_EQ(mem().u32(av::effect_a), a);
    EXPECT_EQ(mem().u32(av::effect_b), b);
    EXPECT_EQ(mem().u16(b + 0x72), 0x2A);
    frame(a);
    frame(b);
    EXPECT_EQ(kinds->calls()[0].a[2], 0x2Au);
    EXPECT_EQ(kinds->calls()[0].a[3], 551u);
    const uint32_t ra = rec(a), rb = rec(b);
    EXPECT_EQ(vec(ra + 4), (FieldPoint{7.0f, 8.0f, 9.0f}));
    EXPECT_EQ(mem().u16(ra + 0x12), 0x345);
    EXPECT_EQ(mem().u32(ra + 0x30), 0xC0216F30u);
    EXPECT_EQ(mem().u32(rb + 0x30), 0xC0216F98u);
    EXPECT_EQ(mem().u32(ra + 0x24) & 0x300, 0x300u);
    // A starts flat, with height 0, and B at its full height of 4.
    EXPECT_EQ(vec(ra + 0x18), (FieldPoint{1.5f, 0.0f, 1.5f}));
    EXPECT_EQ(vec(rb + 0x18), (FieldPoint{0.75f, 4.0f, 0.75f}));
    EXPECT_EQ(mem().u8(ra + 0x4B), 150);
    EXPECT_EQ(mem().u8(rb + 0x4B), 0);
    EXPECT_EQ(model_anims->count(), 1u) << "A only";
    EXPECT_EQ(part_colours->count(), 1u) << "A only";
    EXPECT_EQ(state(a), fv::effect_a_idle);
    frame(a);
    EXPECT_EQ(mem().u8(mem().u32(a + 0x24) + 0x22), 0);
    EXPECT_EQ(run(fv::effect_pair_start, o), 1u);
    int grow = 0;
    // The limit of 100 keeps a growth that never finishes from hanging the test. B is stepped in
    // the same loop, so it rises exactly as many times as A grows.
    while (state(a) == fv::effect_a_grow && grow < 100) {
        frame(a);
        frame(b);
        ++grow;
        if (grow == 1) {
            EXPECT_EQ(f32(ra + 0x1C), 0.0f);  // the sine's minimum
        }
    }
    EXPECT_EQ(grow, 25);
    EXPECT_EQ(pulses->count(), 16u);
    EXPECT_EQ(mem().u8(mem().u32(a + 0x24) + 0x22), 1);
    // Starting from the anchor's height of 8, 25 steps of 0.25 give 14.25. Quarters are exact in
    // binary, so plain equality holds.
    EXPECT_EQ(f32(rb + 8), 8.0f + 25 * 0.25f);
    EXPECT_EQ(state(a), fv::effect_a_hold);
    EXPECT_EQ(run(fv::effect_pair_end, o), 1u);
    // A height of 3 makes the shrinking last two frames: 3 becomes 1.5, still above the limit of
    // 1, then 0.75, which ends A. B needs only one frame.
    mem().f32(ra + 0x1C, 3.0f);
    frame(a);
    EXPECT_EQ(f32(ra + 0x1C), 1.5f);
    frame(b);
    EXPECT_EQ(mem().u32(av::effect_b), 0u);
    EXPECT_FALSE(in_tree(parents.class1, b));
    EXPECT_EQ(mem().u32(av::effect_a), a);
    frame(a);  // 0.75 is below 1.0
    EXPECT_EQ(mem().u32(av::effect_a), 0u);
    EXPECT_FALSE(in_tree(parents.class1, a));
    ASSERT_EQ(releases->count(), 2u);
    EXPECT_EQ(releases->calls()[0].a[0], 300u);
    EXPECT_EQ(releases->calls()[1].a[0], 300u);
}

TEST_F(EffectPair, TheHoldDimsByTenToExactlyOneHundred) {
    anchor();
    const uint32_t o = owner();
    run(fv::effect_pair_create, o);
    const uint32_t a = mem().u32(o + 0xAC);
    frame(a);
    // Entering the hold directly skips the 25 frames of growth.
    run(game::vram::object_set_state, a, fv::effect_a_hold);
    struct Case {
        uint8_t before, after;
    };
    // 110 lands on the floor, and 105 would give 95 but is held at 100. Values already below rise
    // to 100 as well; 5 - 10 is negative and must not wrap to 251 in the byte.
    for (const Case c : {Case{150, 140}, Case{111, 101}, Case{110, 100}, Case{105, 100}, Case{40, 100}, Case{5, 100}}) {
        mem().u8(rec(a) + 0x4B, c.before);
        frame(a);
        EXPECT_EQ(mem().u8(rec(a) + 0x4B), c.after) << int(c.before);
    }
}

TEST_F(EffectPair, ASetUpWithoutAnAnchorEndsTheProcessNamingIt) {
    const uint32_t o = owner();
    run(fv::effect_pair_create, o);
    mem().u32(av::effect_anchor, 0);
    const uint32_t a = mem().u32(o + 0xAC);
    // The exit happens in a child process, so the test program survives. The pattern is matched
    // against the error output, with the brackets escaped to be literal.
    EXPECT_EXIT(frame(a), testing::ExitedWithCode(3), "effect_a_setup \\(0x801FA8A0\\)");
}

TEST_F(EffectPair, ThePlacementTopByteIsTheHighByteOfWordSixteen) {
    const uint32_t o = owner();
    // The placement record hangs off the owner at 0x38; 0xC3000000 shifted down by 24 bits is
    // 0xC3.
    mem().u32(mem().u32(o + 0x38) + 0x10, 0xC3000000);
    EXPECT_EQ(run(fv::placement_top_byte_get, o), 0xC3u);
}

}  // namespace
