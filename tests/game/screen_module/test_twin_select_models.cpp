// The two-player select screen's models: the loader's file request and kind
// actor, the model's set-up and camera, switching on row 1, the fade by 8 a
// frame and the glows while taken, and the glow and beam effects (the glow's
// colour against MIPS goldens).
#include <vector>

#include "tests/game/screen_module/twin_select_fixture.h"

namespace {

using namespace gametest;  // NOLINT

// Stands in for the record that a model and its glows reach through offset 0x5C. Its float at 0x50
// is the height of 40.0 from which the expected heights are worked out.
constexpr uint32_t kSlotRecord = 0x80343000;

// Builds a kind actor by hand, so the model's set-up and run can be stepped without going through
// the loader.
class TwinModels : public TwinSelectTest {
protected:
    // Runs before every test: plants the part template, puts a fake in place of the set-up of part
    // kind 5 and gives the slot record its height.
    TwinModels() {
        mem().words(kActorPartTemplate, {0x4D4F444C, 0, 0x00000005, 0});
        fake(game::kernel::kPartKinds[5].setup);
        mem().f32(kSlotRecord + 0x50, 40.0f);
    }
    // Player p's kind actor with one part (a full state record), as
    // `create_kind_actor` leaves it, its set-up run.
    uint32_t model(uint32_t p) {
        // Each player's actor has its own object number, 45 or 46, so both can exist together.
        const uint32_t a = run(game::vram::object_create, object_template(45 + p, 0x41435452, 0x100, 0,
                                                                          scr::vram::player_model_setup));
        run(game::vram::part_create, a, kActorPartTemplate);
        // The player number and the slot record must be in place before the first step, because
        // that step runs the set-up that reads them. The part is made earlier still, as the set-up
        // writes to its state.
        mem().u8(a + 0x90, static_cast<uint8_t>(p)).u32(a + 0x5C, kSlotRecord);
        step(a);
        return a;
    }
    // Goes from the object to its first part and on to that part's state record, where position
    // and alpha are kept.
    uint32_t part_state(uint32_t a) {
        return mem().u32(mem().u32(a + game::kernel::obj::first_part) + game::kernel::part::state);
    }
    uint8_t alpha(uint32_t a) { return mem().u8(part_state(a) + 0x4B); }
    uint32_t view(uint32_t p) { return kViewRecords + 0x100 * p; }

    static constexpr uint32_t kActorPartTemplate = 0x80343100;
};

TEST_F(TwinModels, TheLoaderAsksForTheKindsFileUntilAcceptedThenMakesTheActor) {
    // Index 2 in player 1's kind list gives kind 41. The step stores that kind even while the file
    // request is refused.
    mem().u8(tw::player_kind_index + 1, 2);
    const uint32_t l = run(game::vram::object_create, tw::kModelLoaderTemplate);
    mem().u8(l + 0x90, 1).u8(tw::kActorFlags + 1, 0x41).u16(tw::kActorValue + 2, 0x1234);
    // An answer of 0 refuses the request: no actor is made, and the next step asks again. An
    // answer of 1 lets that same step make the actor.
    resource_->returns({0});
    step(l);
    EXPECT_EQ(mem().u16(tw::player_kind + 2), 41u);
    ASSERT_EQ(resource_->count(), 1u);
    EXPECT_EQ(resource_->calls()[0].a[0], l) << "the loader owns the request";
    EXPECT_EQ(resource_->calls()[0].a[1], 502u) << "the kind's first file";
    EXPECT_EQ(resource_->calls()[0].a[2], 0u);
    EXPECT_EQ(actors_->count(), 0u);
    resource_->returns({1});
    step(l);
    ASSERT_EQ(actors_->count(), 1u);
    const FakeCall& c = actors_->calls()[0];
    // The loader is passed as the owner. Flags and value come from player 1's places in the
    // per-player arrays, 1 byte and 2 bytes in.
    EXPECT_EQ((std::vector<uint32_t>{c.a[0], c.a[1], c.a[2], c.a[3], c.stack[0], c.stack[1]}),
              (std::vector<uint32_t>{l, 41, 0, 0x41, scr::vram::player_model_setup, 0x1234}));
}

TEST_F(TwinModels, TheSetUpPlacesTheModelPointsTheViewAndMakesTheBeam) {
    // Both players show kind 250 and player 1 has confirmed it, so the model is already taken when
    // its set-up runs.
    mem().u16(tw::player_kind, 250).u16(tw::player_kind + 2, 250).u32(tw::player_confirmed + 4, 1);
    const uint32_t a = model(0);
    // The beam hangs under the actor as its child and carries the same player number at 0x90.
    const uint32_t beam = mem().u32(a + game::kernel::obj::child);
    ASSERT_NE(beam, 0u);
    EXPECT_EQ(mem().u8(beam + 0x90), 0u);
    EXPECT_EQ(f32(part_state(a) + 0x04), 100.0f);
    EXPECT_EQ(f32(part_state(a) + 0x08), 16.0f);
    EXPECT_EQ(f32(view(0) + 0x34), 28.0f) << "height 40 - 18 + 6";
    EXPECT_EQ(f32(view(0) + 0x40), 38.0f);
    EXPECT_EQ(f32(view(0) + 0x44), 2.0f) << "kind 250 looks at z 2";
    EXPECT_EQ(f32(view(0) + 0x38), 27.0f);
    EXPECT_EQ(f32(view(0) + 0x28), 52.0f);
    ASSERT_EQ(mode_data_->count(), 1u);
    EXPECT_EQ(mode_data_->calls()[0].a[1], tw::kTakenModelData) << "the other player holds kind 250";
    // A model starts invisible; the run state is what fades it in.
    EXPECT_EQ(alpha(a), 0u);
    EXPECT_EQ(state_of(a), scr::vram::player_model_run);
}

// A change ends the actor and makes one new loader, which brings in the new kind. Changes need the
// cursor on row 1 and the exit flag at 0.
TEST_F(TwinModels, SwitchingWrapsOnRowOneOnlyAndRebuildsEvenAOneEntryList) {
    struct Case {
        const char* what;
        uint8_t total, index;
        int8_t cursor;
        uint32_t exit;
        uint16_t stick;
        uint8_t after;
        bool changed;
    };
    // With both directions held, index 0 goes left to 2 and then right back to 0, yet this counts
    // as one change with one loader and one sound. A list of one entry also wraps onto itself and
    // is still rebuilt.
    const Case cases[] = {
        {"right", 3, 1, 1, 0, kRight, 2, true},
        {"right wraps", 3, 2, 1, 0, kRight, 0, true},
        {"left wraps", 3, 0, 1, 0, kLeft, 2, true},
        {"both: left then right", 3, 0, 1, 0, kLeft | kRight, 0, true},
        {"one entry", 1, 0, 1, 0, kRight, 0, true},
        {"row 2", 3, 1, 2, 0, kRight, 1, false},
        {"after leaving", 3, 1, 1, 1, kLeft, 1, false},
    };
    for (const Case& c : cases) {
        // A change puts the actor in its end state, so every case gets a new model and destroys it
        // at the end.
        const uint32_t a = model(1);
        const uint32_t beam = mem().u32(a + game::kernel::obj::child);
        mem().u8(tw::player_kind_total + 1, c.total).u8(tw::player_kind_index + 1, c.index);
        mem().u8(tw::player_cursor + 1, static_cast<uint8_t>(c.cursor)).u32(tw::twin_select_exit_flag, c.exit);
        pad(1, 0, c.stick);
        const std::size_t loaders = spawns_->count(), sounds = twins_->count();
        step(a);
        EXPECT_EQ(mem().u8(tw::player_kind_index + 1), c.after) << c.what;
        EXPECT_EQ(spawns_->count(), loaders + (c.changed ? 1 : 0)) << c.what;
        EXPECT_EQ(twins_->count(), sounds + (c.changed ? 1 : 0)) << c.what;
        EXPECT_EQ(state_of(a), c.changed ? tw::actor_end_state : scr::vram::player_model_run) << c.what;
        if (c.changed) {
            EXPECT_EQ(mem().u8(mem().u32(a + game::kernel::obj::first_part) + 0x22), 0u) << c.what;
            EXPECT_EQ(mem().u32(a + game::kernel::obj::child), 0u) << c.what << ": the beam destroyed";
        } else {
            EXPECT_EQ(mem().u32(a + game::kernel::obj::child), beam) << c.what;
        }
        run(game::vram::object_destroy, a);
    }
}

TEST_F(TwinModels, ATakenModelFadesOutByEightAndGlowsEveryTenthFrame) {
    mem().u16(tw::player_kind, 41).u16(tw::player_kind + 2, 41);
    const uint32_t a = model(0);
    // Row 3 keeps the run state from switching kinds while the fade is measured.
    mem().u8(tw::player_cursor, 3);
    mem().u8(part_state(a) + 0x4B, 255);
    const auto glows = [&] { return children(a).size() - 1; };  // the beam is the other child
    mem().u32(tw::player_confirmed + 4, 1);  // taken
    std::vector<uint8_t> alphas;
    std::vector<std::size_t> glow_counts;
    // Alpha after n frames is 255 - 8n: 247 after one and 7 after 31. The next step would go below
    // zero and is held at 0.
    for (int n = 0; n < 33; ++n) {
        step(a);
        alphas.push_back(alpha(a));
        glow_counts.push_back(glows());
    }
    EXPECT_EQ(alphas[0], 247u);
    EXPECT_EQ(alphas[30], 7u);
    EXPECT_EQ(alphas[31], 0u);
    EXPECT_EQ(alphas[32], 0u);
    EXPECT_EQ(mode_data_->calls().back().a[1], tw::kTakenModelData) << "given once, at 255";
    // The counter starts at 0, so the list index equals the counter, and glows appear at 0, 10 and
    // 20. The glows themselves are not stepped here, so none ends and the count only grows.
    EXPECT_EQ(glow_counts[0], 1u) << "counter 0";
    EXPECT_EQ(glow_counts[9], 1u);
    EXPECT_EQ(glow_counts[10], 2u) << "counter 10";
    EXPECT_EQ(glow_counts[20], 3u);
    for (uint32_t o : children(a))
        if (state_of(o) == scr::vram::model_glow_setup) {
            // A glow gets the model's slot record, which it needs for its starting height. Its
            // first phase is a multiple of 50.
            EXPECT_EQ(mem().u32(o + 0x5C), kSlotRecord);
            EXPECT_EQ(mem().u16(o + 0x94) % 50, 0u);
        }
    // Given back: the model fades in by 8 to 255, then its free data.
    mem().u32(tw::player_confirmed + 4, 0);
    alphas.clear();
    for (int n = 0; n < 33; ++n) {
        step(a);
        alphas.push_back(alpha(a));
    }
    // Alpha after n frames is now 8n: 248 after 31, and the 256 of the next step is held at 255.
    EXPECT_EQ(alphas[0], 8u);
    EXPECT_EQ(alphas[30], 248u);
    EXPECT_EQ(alphas[31], 255u);
    EXPECT_EQ(mode_data_->calls().back().a[1], tw::kFreeModelData);
    // The counter wraps: 65535 is not a glow frame, 0 is.
    mem().u32(tw::player_confirmed + 4, 1).u16(a + 0x3C, 65535);
    // The counter is 16 bits wide. 65535 is not a multiple of 10, so the first step adds no glow;
    // it then wraps to 0 and the second step adds one.
    const std::size_t before = glows();
    step(a);
    EXPECT_EQ(glows(), before);
    step(a);
    EXPECT_EQ(glows(), before + 1);
}

TEST_F(TwinModels, TheGlowRisesInCyclingColoursAsOnMipsAndEndsAboveThirty) {
    // twin_select_oracle.c: "glow" at these phases (after the step of 100, 150, 200).
    const uint16_t phases[] = {0, 100, 150, 200, 0x800, 0x1000, 0x1800, 6000, 65500};
    // The values fit 127.5 * (1 + sine), rounded, with a full turn of 0x2000: 0x800 gives 255,
    // 0x1000 gives 128 and 0x1800 gives 0.
    const uint8_t golden[] = {128, 137, 142, 147, 255, 128, 0, 1, 124};
    // The two words are the double 1.0, high word first.
    mem().words(0x801CF3B8, {0x3FF00000, 0});  // rises by 1.0 a frame
    for (std::size_t i = 0; i < std::size(phases); ++i) {
        const uint32_t q = run(game::vram::object_create, tw::kGlowTemplate);
        mem().u8(q + 0x90, 1).u32(q + 0x5C, kSlotRecord);
        // The three channels advance by 100, 150 and 200 a frame. Starting each that far back
        // brings all of them to the same phase after one step. Phase 0 starts at 65436 and wraps
        // round to 0.
        mem().u16(q + 0x94, static_cast<uint16_t>(phases[i] - 100)).u16(q + 0x96, static_cast<uint16_t>(phases[i] - 150));
        mem().u16(q + 0x98, static_cast<uint16_t>(phases[i] - 200));
        step(q);
        const uint32_t rec = compact(mem().u32(q + game::kernel::obj::first_part));
        EXPECT_EQ(f32(rec + 8), 27.0f) << "height 40 - 18 + 5";
        EXPECT_EQ(mem().u32(rec + 0x30), 0xC017B7F8u);
        // The first step was the set-up, so this is the first one to rise: 27 becomes 28, and two
        // more reach 30.
        step(q);
        for (uint32_t c = 0; c < 3; ++c) EXPECT_EQ(mem().u8(rec + 0x48 + c), golden[i]) << phases[i] << " channel " << c;
        EXPECT_EQ(f32(rec + 8), 28.0f);
        step(q);
        step(q);
        EXPECT_EQ(f32(rec + 8), 30.0f);
        ASSERT_NE(run(game::vram::object_find, 0x54570002), 0u) << "30.0 itself does not end it";
        step(q);
        EXPECT_EQ(run(game::vram::object_find, 0x54570002), 0u) << "destroyed above 30.0";
    }
}

TEST_F(TwinModels, TheBeamFlickersWithThreeRandomNumbersAFrameAndEndsAboveSixty) {
    // The beam starts at 50.0 and rises by 5.0, so it stands at 55 and 60 after two frames and
    // passes the limit on the third.
    mem().f32(0x801CF3D0, 50.0f).f32(0x801CF3D4, 5.0f).f32(0x801CF3C8, 0.5f).f32(0x801CF3CC, 4.0f);
    mem().words(0x801CF3C0, {0x3FE00000, 0});  // 0.5
    random_->returns({11, 22, 33});
    const uint32_t b = run(game::vram::object_create, tw::kBeamTemplate);
    step(b);
    const uint32_t r0 = compact(mem().u32(b + game::kernel::obj::first_part));
    // The second sprite's part is reached through the link at offset 0x10 of the first. It starts
    // 8 lower, at 42, and rises at the same rate.
    const uint32_t r1 = compact(mem().u32(mem().u32(b + game::kernel::obj::first_part) + 0x10));
    EXPECT_EQ(mem().u32(r0 + 0x48), 0u) << "the beam's colour 1 (0, 0, 0, 0)";
    EXPECT_EQ(mem().u32(r0 + 0x30), 0xC01CCE68u);
    EXPECT_EQ(mem().u32(r1 + 0x30), 0xC01CCED0u);
    EXPECT_EQ(f32(r0 + 0x18), 0.5f);
    EXPECT_EQ(f32(r0 + 0x1C), 4.0f);
    EXPECT_EQ(f32(r1 + 0x18), 1.0f) << "the first's width + 0.5";
    EXPECT_EQ(f32(r1 + 0x1C), 4.0f);
    EXPECT_EQ(f32(r1 + 8), 42.0f);
    step(b);
    EXPECT_EQ(random_->count(), 3u);
    EXPECT_EQ(random_->calls()[0].a[0], 256u);
    EXPECT_EQ(f32(r0 + 8), 55.0f);
    EXPECT_EQ(f32(r1 + 8), 47.0f);
    step(b);
    EXPECT_EQ(f32(r0 + 8), 60.0f);
    ASSERT_NE(run(game::vram::object_find, 0x54570003), 0u) << "60.0 itself does not end it";
    step(b);
    EXPECT_EQ(run(game::vram::object_find, 0x54570003), 0u);
    // Three numbers for each of three rising frames: the frame that ends the beam still draws its
    // own, while the set-up drew none.
    EXPECT_EQ(random_->count(), 9u);
}

TEST_F(TwinModels, AGlowOrBeamWithoutItsSpritesIsReportedAndEndsAtOnce) {
    init_objects(60, 1, 8, 40, 100);
    plant_templates();
    // This object takes the pool's only part, so the effects made below cannot get their sprites.
    const uint32_t holder = run(game::vram::object_create, object_template(48, 0x484F4C44, 0x100));
    ASSERT_NE(run(game::vram::part_create, holder, kActorPartTemplate), 0u) << "the pool's one part taken";
    for (uint32_t t : {tw::kGlowTemplate, tw::kBeamTemplate}) {
        const uint32_t o = run(game::vram::object_create, t);
        mem().u8(o + 0x90, 0).u32(o + 0x5C, kSlotRecord);
        // Clears two gathered entries, so that none left from before can stand in for a missing
        // sprite.
        mem().fill(game::kernel::kGatheredParts, 8, 0);
        step(o);  // set-up: the sprites' writes skipped
        // The template's first word is the identifier the object is found by. The effect must
        // outlive its set-up and end only on the next step.
        ASSERT_NE(run(game::vram::object_find, mem().u32(t)), 0u);
        step(o);
        EXPECT_EQ(run(game::vram::object_find, mem().u32(t)), 0u) << "no sprite to rise: the effect ends";
    }
}

}  // namespace
