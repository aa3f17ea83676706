// Drift objects: made from their rows with given or remembered colours, then
// moved, grown and faded every frame until their alpha runs out.
#include "game/support/routine.h"
#include "game/field_effects/drift_objects.h"
#include "game/records/kernel_records.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"
#include "game/records/game_state.h"
#include "tests/game/field_effects/field_effects_fixture.h"

namespace drift_objects_test {

namespace v = game::field_effects::vram;
namespace drift = game::field_effects::drift;
namespace gv = game::vram;

constexpr uint32_t kObject = 0x80320000, kPart = 0x80320200;
constexpr uint32_t kDriftState = 0x80320300;  // the part's compact record

constexpr auto* b = &game::f32_bits;

// Sets up two rows, the templates and an environment colour in emulated memory, and fakes the
// kernel services a spawn calls. Spawn tests go through the two helpers and read the object, its
// part's compact record and the remembered colours; frame tests run the state routines on the same
// object and record. The remembered colours are shared by both ways of spawning, so the order of
// spawns and resets within a test matters.
class DriftObjects : public gametest::FieldEffectsTest {
protected:
    DriftObjects() {
        for (uint32_t row = 0; row < 2; ++row) {
            const uint32_t r = drift::kRows + drift::kRowBytes * row;
            // Row 0 has 0 where row 1 has 9 and 11: the model animation and the asset, which a
            // spawn skips when they are 0. The other row-dependent values differ by one, so a read
            // from the wrong row shows.
            mem().u16(r, 0x31 + row).u16(r + 2, 7).u16(r + 4, 3 + row).u16(r + 6, row == 0 ? 0 : 9).u16(r + 8, 2);
            mem().u16(r + 0x0A, row == 0 ? 0 : 11).u16(r + 0x0C, 5);
            mem().u32(r + 0x10, 0x1230 + row).u32(r + 0x14, 0xAB00 + row).u32(r + 0x18, 0x40);
        }
        // The words of each template have their own range: 0xF000 for the first, 0xE000 for the
        // other and 0xD000 for the part's. The first word alone then shows which template a spawn
        // used.
        for (uint32_t i = 0; i < 20; i += 4) mem().u32(drift::kTemplateFirst + i, 0xF000 + i).u32(drift::kTemplateOther + i, 0xE000 + i);
        for (uint32_t i = 0; i < 16; i += 4) mem().u32(drift::kPartTemplate + i, 0xD000 + i);
        mem().u8(drift::kEnvBlock, 0x11).u8(drift::kEnvBlock + 1, 0x22).u8(drift::kEnvBlock + 2, 0x33);
        mem().u32(0x801BBC2C, 0x80330000).u32(kParts, kPart).u32(kPart + 0x30, kDriftState);
        resources = &fake(gv::resource_find).returns({3});
        spawns = &fake(gv::spawn_object_in_class).returns({kObject});
        parts = &fake(gv::part_create).does([this](uint8_t* rdram, vuderu_context* c) {
            // The template's second word is read during the call, because the spawn writes the
            // row's priority into it and the memory need not hold it afterwards.
            templates.push_back(game::load_u32(rdram, static_cast<uint32_t>(c->r5) + 4));
            // The new part is both linked into the object and returned, so the code under test
            // finds it either way. A part_made of 0 plays the exhausted pool.
            mem().u32(kObject + 0x24, part_made);
            c->r2 = part_made;
        });
        fake(gv::object_gather_parts);
        anims = &fake(gv::set_part_animation);
        models = &fake(gv::set_model_animation);
        assets = &fake(gv::kind_entry_address);
        destroys = &fake(gv::object_destroy);
    }
    // spawn_listed_object: point (1, 2, 3), velocity (0.5, -0.25, 0.75),
    // acceleration -0.125, colour (10, 20, 30), alpha 200, the step, scale 1.5.
    uint32_t spawn(uint32_t row, uint32_t flags = 1, uint32_t step = 0xFB) {
        // Under the MIPS calling convention the first two float arguments go in f12 and f14, while
        // the third goes in an integer register. The two zeros at the head of the list only hold
        // the places of x and y.
        ctx().f12.fl = 1.0f;
        ctx().f14.fl = 2.0f;
        // The colour words carry extra upper bits on purpose: 0x10A must be cut to 0x0A, which is
        // 10, and 0x214 and 0x31E likewise to 20 and 30.
        return run_args(v::spawn_listed_object, {0, 0, b(3.0f), b(0.5f), b(-0.25f), b(0.75f), b(-0.125f), 0x10A, 0x214,
                                                 0x31E, 0x80, 0x80, 0x80, 200, step, b(1.5f), row, flags});
    }
    uint32_t spawn_default(uint32_t row) {
        ctx().f12.fl = 4.0f;
        ctx().f14.fl = 5.0f;
        return run_args(v::spawn_listed_object_default,
                        {0, 0, b(6.0f), b(1.0f), b(2.0f), b(3.0f), b(0.5f), b(2.5f), row, 0});
    }
    uint32_t part_made = kPart;
    std::vector<uint32_t> templates;
    gametest::Fake *resources, *spawns, *parts, *anims, *models, *assets, *destroys;
};

// Both early failures, no resource and no object, return 0 and leave the remembered colours at
// their reset values. A failed spawn therefore cannot change what a later default spawn looks
// like.
TEST_F(DriftObjects, AnAbsentResourceMakesNothingAndRemembersNothing) {
    run(v::drift_object_colour_reset);
    // All ones is the answer for a resource that is not there. The spawn has to stop at it, before
    // it asks for an object.
    resources = &fake(gv::resource_find).returns({0xFFFFFFFF});
    EXPECT_EQ(spawn(1), 0u);
    EXPECT_EQ(resources->calls()[0].a[0], 0x32u) << "the row's resource id";
    EXPECT_EQ(spawns->count(), 0u);
    EXPECT_EQ(mem().u8(drift::kColour[0]), 0xFF);
    EXPECT_EQ(mem().u8(drift::kAlphaStep), 0);
    spawns = &fake(gv::spawn_object_in_class).returns({0});
    resources = &fake(gv::resource_find).returns({0});
    EXPECT_EQ(spawn(1), 0u) << "no object free";
    EXPECT_EQ(mem().u8(drift::kColour[0]), 0xFF);
}

// The two rows take different templates, and their flags differ in bit 0, which becomes the mode
// of the model animation. The remembered values are read after the second spawn.
TEST_F(DriftObjects, ASpawnFillsTheObjectAndItsPartAndRemembersTheColours) {
    struct Case {
        uint32_t row, tmpl, flags;
    };
    for (const Case c : {Case{0, drift::kTemplateFirst, 0}, Case{1, drift::kTemplateOther, 3}}) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(spawn(c.row, c.flags), 1u);
        const gametest::FakeCall& s = spawns->calls().back();
        EXPECT_EQ(s.a[0], 0x80330000u);
        EXPECT_EQ(s.a[1], game::load_u32(rdram(), c.tmpl));
        EXPECT_EQ(s.stack[2], 4u) << "class 4";
        EXPECT_EQ(templates.back(), 0x1230 + c.row) << "the row's priority in the part template";
        EXPECT_EQ(game::load_f32(rdram(), kObject + 0x40), 0.5f);
        EXPECT_EQ(game::load_f32(rdram(), kObject + 0x44), -0.25f);
        EXPECT_EQ(game::load_f32(rdram(), kObject + 0x48), 0.75f);
        EXPECT_EQ(game::load_f32(rdram(), kObject + 0x94), -0.125f);
        // The step arrives as the byte 0xFB, which is -5, and is stored as a halfword. Without
        // sign extension it would be 251 and the object would brighten instead of fading.
        EXPECT_EQ(mem().u16(kObject + 0x92), 0xFFFB) << "the step sign-extended";
        EXPECT_EQ(mem().u8(kObject + 0x91), c.flags);
        EXPECT_EQ(mem().u8(kObject + 0x90), c.row);
        EXPECT_EQ(game::load_f32(rdram(), kDriftState + 4), 1.0f);
        EXPECT_EQ(game::load_f32(rdram(), kDriftState + 0xC), 3.0f);
        EXPECT_EQ(mem().u16(kDriftState + 0x10), 0x1800);
        EXPECT_EQ(game::load_f32(rdram(), kDriftState + 0x20), 1.5f);
        // Red, green, blue and alpha are packed from the top byte down: 10, 20, 30 and 200 are
        // 0x0A, 0x14, 0x1E and 0xC8.
        EXPECT_EQ(mem().u32(kDriftState + 0x48), 0x0A141EC8u) << "colour and alpha from the words' low bytes";
        EXPECT_EQ(mem().u8(kDriftState + 0x4E), 0x33);
        EXPECT_EQ(mem().u32(kDriftState + 0x24), 0xAB00 + c.row);
        EXPECT_EQ(mem().u32(kDriftState + 0x30), 0x42u);
        EXPECT_EQ(anims->calls().back().a[2], 7u);
        EXPECT_EQ(anims->calls().back().a[3], 3 + c.row);
    }
    // Row 0 has no model animation and no asset; row 1 both, mode = flags bit 0.
    ASSERT_EQ(models->count(), 1u);
    EXPECT_EQ(models->calls()[0].a[1], 9u);
    EXPECT_EQ(models->calls()[0].stack[0], 1u);
    ASSERT_EQ(assets->count(), 1u);
    EXPECT_EQ(assets->calls()[0].a[1], kDriftState + 0x40);
    EXPECT_EQ(assets->calls()[0].a[2], 11u);
    EXPECT_EQ(mem().u8(drift::kColour[1]), 20);
    EXPECT_EQ(mem().u8(drift::kEnvColour[2]), 0x33);
    EXPECT_EQ(mem().u8(drift::kAlpha), 200);
    EXPECT_EQ(mem().u8(drift::kAlphaStep), 0xFB);
}

// The default spawn takes colour, alpha and fade step from the last full spawn, or from the reset
// if there was none. It only reads them, so several default spawns in a row look alike.
TEST_F(DriftObjects, TheDefaultSpawnTakesTheRememberedColours) {
    run(v::drift_object_colour_reset);
    EXPECT_EQ(spawn_default(1), 1u);
    // Row 1 is used because a full spawn of it takes the other template, so 0xF000 here cannot
    // come from the row.
    EXPECT_EQ(spawns->calls()[0].a[1], 0xF000u) << "always the first template";
    EXPECT_EQ(mem().u32(kDriftState + 0x48), 0xFFFFFFFFu) << "white and opaque after a reset";
    EXPECT_EQ(mem().u32(kDriftState + 0x4C), 0xFFFFFFFFu);
    EXPECT_EQ(mem().u16(kObject + 0x92), 0) << "no fading";
    // The caller's acceleration of 0.5 is scaled before it is stored, while the full spawn stores
    // its own as given.
    EXPECT_EQ(game::load_f32(rdram(), kObject + 0x94), 12.5f) << "acceleration x 25";
    EXPECT_EQ(mem().u32(kObject + 0x2C) & 0x60, 0x60u);
    EXPECT_EQ(game::load_f32(rdram(), kDriftState + 0x20), 2.5f);
    // Row 1 does name an asset, yet the default spawn fetches none. The check has to come before
    // the full spawn below, which does fetch it.
    EXPECT_EQ(assets->count(), 0u);
    spawn(1, 0, 0xFE);
    EXPECT_EQ(spawn_default(0), 1u);
    EXPECT_EQ(mem().u32(kDriftState + 0x48), 0x0A141EC8u) << "the last given colours";
    EXPECT_EQ(mem().u8(kDriftState + 0x4F), 200);
    EXPECT_EQ(mem().u16(kObject + 0x92), 0xFFFE);
    EXPECT_EQ(mem().u8(drift::kColour[0]), 10) << "nothing remembered by the default spawn";
}

// The object already exists when the part fails, so it has to be destroyed or it would stay behind
// without a part. No animation is set, as there is nothing to set it on.
TEST_F(DriftObjects, APartThePoolCannotGiveEndsTheObject) {
    part_made = 0;
    EXPECT_EQ(spawn(1), 0u);
    ASSERT_EQ(destroys->count(), 1u);
    EXPECT_EQ(destroys->calls()[0].a[0], kObject);
    EXPECT_EQ(anims->count(), 0u);
}

TEST_F(DriftObjects, EachFrameMovesFadesAndEndsTheObject) {
    struct Case {
        uint32_t state;
        uint8_t alpha;
        int16_t step;
        uint32_t flags;
        uint8_t after;
        bool destroyed;
    };
    // Alpha is held within its byte: 255 + 1 stays 255 where a wrap would give 0, and 3 - 5 stops
    // at 0 where a wrap would give 254. Reaching 0 destroys the object. The last case is destroyed
    // through flag 0x20 although its alpha is still 100.
    const Case cases[] = {{v::drift_object_state, 255, 1, 0, 255, false},
                          {v::drift_object_state, 3, -5, 0, 0, true},
                          {v::drift_object_grow_state, 100, -1, 0, 99, false},
                          {v::drift_object_state, 100, 0, 0x20, 100, true}};
    gametest::put_f64(mem(), drift::kGrowth, 0.1);
    auto& clear = fake(gv::object_clear_freezable);
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.alpha));
        // A new fake for each case keeps a destroy in one case from counting in the next.
        destroys = &fake(gv::object_destroy);
        mem().u8(kDriftState + 0x4B, c.alpha).u16(kObject + 0x92, static_cast<uint16_t>(c.step)).u32(kObject + 0x30, c.flags);
        mem().f32(kDriftState + 4, 1.0f).f32(kDriftState + 8, 2.0f).f32(kDriftState + 0x18, 1.0f);
        mem().f32(kObject + 0x40, 0.5f).f32(kObject + 0x44, 0.25f).f32(kObject + 0x94, -0.125f);
        run(c.state, kObject, kParts);
        EXPECT_EQ(mem().u8(kDriftState + 0x4B), c.after);
        EXPECT_EQ(destroys->count(), c.destroyed ? 1u : 0u);
        EXPECT_EQ(game::load_f32(rdram(), kDriftState + 4), 1.5f);
        // The position takes the old speed, 2.0 + 0.25 = 2.25, and only then does the speed take
        // the acceleration, 0.25 - 0.125 = 0.125. The other order would give 2.125. The cases that
        // end in destruction have still moved in that frame.
        EXPECT_EQ(game::load_f32(rdram(), kDriftState + 8), 2.25f) << "moved before the speed-up";
        EXPECT_EQ(game::load_f32(rdram(), kObject + 0x44), 0.125f);
        const bool grows = c.state == v::drift_object_grow_state;
        // Growth is a double, so the sum is made in double and rounded to float once. Adding a
        // float 0.1 would round twice and could differ in the last bit.
        EXPECT_EQ(game::load_f32(rdram(), kDriftState + 0x18), grows ? static_cast<float>(1.0 + 0.1) : 1.0f);
    }
    EXPECT_EQ(clear.count(), std::size(cases));
}

// Player-state bit 0x10 stops the whole update. The alpha of 3 with a step of -5 would destroy the
// object in a normal frame, so its survival shows that fading is skipped along with moving.
TEST_F(DriftObjects, WhileThePlayerIsFrozenTheyStandStill) {
    auto& freeze = fake(gv::object_set_freezable);
    mem().u16(gs(game::gs::player_state_bits), 0x10).u8(kDriftState + 0x4B, 3).u16(kObject + 0x92, 0xFFFB);
    mem().f32(kDriftState + 4, 1.0f).f32(kObject + 0x40, 0.5f);
    run(v::drift_object_grow_state, kObject, kParts);
    EXPECT_EQ(freeze.count(), 1u);
    EXPECT_EQ(game::load_f32(rdram(), kDriftState + 4), 1.0f);
    EXPECT_EQ(mem().u8(kDriftState + 0x4B), 3);
    EXPECT_EQ(destroys->count(), 0u);
}

}  // namespace drift_objects_test
