// The placed-object variants on a planted object: every row of both kinds'
// set-ups against the game's variant tables (template priority, display list,
// render mode, colours, sizes, animation, routine), their per-frame routines
// (the alpha pulse and height ramp cycles, the entry by encounter phase, the
// point tables, the distances from the spawn record, unsigned conversion
// included), the flag ring's 14 parts, and a set-up whose part cannot be made.
#include <gtest/gtest.h>

#include <optional>

#include "game/records/kernel_records.h"
#include "game/shared/listed_objects.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "tests/game/state/placed_fixture.h"

namespace gametest {
namespace {

using namespace game;

// Fakes everything a set-up calls to make a part, so a variant is chosen by one spawn byte and its
// result is read from the part's record. The spawn record and environment bytes hold distinct
// values, which lets an expected colour or index name the byte it came from. The part maker hands
// out the same part each time; the set-up then fills in the record, and the state setter shows
// which per-frame routine was installed.
class Variants : public PlacedTest {
protected:
    Fake* create = nullptr;
    Fake* own_anim = nullptr;
    Fake* place = nullptr;
    // Emptied by variant(), so it covers the creations since the last variant was chosen.
    std::vector<uint32_t> priorities;  // the template's priority word at each creation
    void SetUp() override {
        PlacedTest::SetUp();
        create = &fake(vram::part_create_b).does([this](uint8_t* rdram, vuderu_context* c) {
            // Read during the call because the second argument need not be the fixed template: a
            // variant with its own priority passes another address, whose contents need not
            // outlast the call.
            priorities.push_back(vuderu::load_u32(rdram, static_cast<uint32_t>(c->r5) + 4));
            // The cast to a signed 32-bit value sign-extends the address, as MIPS keeps 32-bit
            // values in 64-bit registers.
            c->r2 = static_cast<int32_t>(kPart);
        });
        fake(vram::object_gather_parts);
        place = &fake(vram::place_part_from_spawn_record);
        own_anim = &fake(vram::set_part_animation_own_kind);
        fake(vram::object_set_freezable);
        // The second word, 0x80000100, is the template's own priority, which the variants without
        // one of their own are expected to show.
        mem().words(0x80164F40, {0x50415254, 0x80000100, 0x00010002, 0x80999000});
        mem().u8(gs(0xF32), 0xE1).u8(gs(0xF33), 0xE2).u8(gs(0xF34), 0xE3).u8(gs(0xF35), 0xE4);
        // Byte +0x10 + i holds 0x20 + i, so a 0x23 in a result came from +0x13.
        for (uint32_t i = 0; i < 0x1C; ++i) mem().u8(kSpawn + 0x10 + i, static_cast<uint8_t>(0x20 + i));
        // The object's kind 5: file A 77, its entry array.
        mem().u16(kObject + 0x36, 5).u32(0x80171CEC + 20, 0x80660000).words(0x80660000, {0x80660010, 0x80660020});
        mem().u16(0x80660010, 77);
    }
    // Clears the part's record so that a field the variant leaves alone reads 0. The other spawn
    // bytes keep what earlier steps wrote, so a test that changes them must do so after this call
    // and remember that they persist.
    void variant(uint8_t v) {
        mem().fill(kRec, 0x50, 0).u8(kSpawn + 0x10, v);
        priorities.clear();
        set_state->returns({});
    }
};

// The first kind's rows as the game lays them out: P (0: the template itself),
// display list, render mode word, routine (0: none installed).
struct FirstRow {
    uint8_t v;
    // Empty means that the fixed template itself is passed, at its own address.
    std::optional<uint32_t> priority;
    uint32_t list, mode, routine;
};

TEST_F(Variants, FirstKindEveryVariantBuildsItsPartAndInstallsItsRoutine) {
    constexpr uint32_t kMode = EffectTest::kModeList;
    const FirstRow rows[] = {
        {0, 0x80000C00, 0x8017AE98, 0, vram::idle_state_routine},
        {1, 0x80000B00, 0xC017B0F8, 0, vram::idle_state_routine},
        {2, 0x80000A00, 0xC017B710, 0x500, vram::idle_state_routine},
        {3, 0x80000400, 0xC017B668, 0x500, vram::idle_state_routine},
        {4, 0x80000A00, 0xC017B148, 19, vram::idle_state_routine},
        {5, 0x80000C00, 0x8017AE98, 0, vram::placed_spin_and_tint},  // byte +0x12 is 0x12: no mode 19
        {7, 0x80000C00, 0x8017AE98, 0, vram::idle_state_routine},
        {8, 0x80000C00, 0, 0, vram::placed_part_follow_table},
        {9, std::nullopt, 0, 0, vram::placed_flag_bit_sync},
        {10, 0x80000400, 0xC017B5A8, 0x100, vram::placed_spin_and_tint},
        {11, std::nullopt, 0, 0, vram::idle_state_routine},
        {12, 0x80000A00, 0xC017B1A0, 19, vram::idle_state_routine},
        {13, 0x80000A00, 0xC017B6C0, 0x500, vram::idle_state_routine},
        {14, 0x80000C00, kMode, 19, vram::placed_part_turn_until_encounter},
        {16, 0x80000400, 0xC017AAB8, 0x300, vram::idle_state_routine},
        {17, 0x80000400, 0xC017AB18, 0x100, vram::idle_state_routine},
        {18, 0x80000400, 0xC017AB68, 0x100, vram::idle_state_routine},
        {19, std::nullopt, 0, 0, vram::placed_part_entry_by_encounter},
        {20, 0x80000400, 0xC017ABB8, 0x100, vram::placed_part_alpha_pulse},
        {21, 0x80000A00, 0xC017B710, 0x500, vram::placed_part_alpha_pulse},
        {22, 0x80000400, 0xC017AAB8, 0x300, vram::placed_part_height_ramp},
        {23, 0x80000500, 0xC017AAB8, 0x300, vram::placed_part_alpha_pulse},
        {24, 0x80000600, 0xC017AAB8, 0x300, vram::placed_heading_spin},
        {25, 0x80000C00, 0x8017AF38, 0x400, vram::idle_state_routine},
    };
    fake(vram::resource_resolve).returns({0x80600000});
    for (const FirstRow& r : rows) {
        SCOPED_TRACE(int(r.v));
        variant(r.v);
        // Counts are compared as differences, since the fakes remember the calls of the rows
        // before.
        const std::size_t placed = place->count();
        step(vram::func_80133B00_102C2D0);
        ASSERT_EQ(priorities.size(), 1u);
        EXPECT_EQ(priorities[0], r.priority.value_or(0x80000100));
        // Passing the fixed template's address and having no priority of its own must go together;
        // either without the other fails.
        EXPECT_EQ(create->calls().back().a[1] == 0x80164F40, !r.priority.has_value());
        // Variant 8 takes its position from the point tables, so placing it from the spawn record
        // would be wrong.
        EXPECT_EQ(place->count() - placed, r.v == 8 ? 0u : 1u);
        // A 0 in the table means that the set-up left the cleared field alone.
        EXPECT_EQ(mem().u32(kRec + 0x30), r.list);
        EXPECT_EQ(mem().u32(kRec + 0x24), r.mode);
        EXPECT_EQ(next_state(), r.routine);
    }
}

TEST_F(Variants, FirstKindColoursSizesAndObjectWordsFollowTheSpawnRecord) {
    fake(vram::resource_resolve).returns({0x80600000});
    // Variant 2: colour 1 from +0x13..+0x15 and alpha +0x12; colour 2 the environment.
    variant(2);
    step(vram::func_80133B00_102C2D0);
    // Bytes 0x23, 0x24 and 0x25 are +0x13 to +0x15, and the final 0x22 is the alpha from +0x12.
    EXPECT_EQ(mem().u32(kRec + 0x48), 0x23242522u);
    EXPECT_EQ(mem().u32(kRec + 0x4C), 0xE1E2E3E4u);
    EXPECT_EQ(own_anim->calls().back().a[2], 0x21u);
    // Variant 23: alpha +0x12, R G B from +0x15..+0x17, colour 2 from +0x18..+0x1A.
    variant(23);
    step(vram::func_80133B00_102C2D0);
    // The colour starts two bytes later than for variant 2, at +0x15, while the alpha still comes
    // from +0x12.
    EXPECT_EQ(mem().u32(kRec + 0x48), 0x25262722u);
    // The second colour has no alpha byte of its own and ends in 00.
    EXPECT_EQ(mem().u32(kRec + 0x4C), 0x28292A00u);
    // Variant 20: white with alpha +0x12.
    variant(20);
    step(vram::func_80133B00_102C2D0);
    EXPECT_EQ(mem().u32(kRec + 0x48), 0xFFFFFF22u);
    // Variant 0: the animation entry +0x15.
    variant(0);
    step(vram::func_80133B00_102C2D0);
    EXPECT_EQ(own_anim->calls().back().a[2], 0x25u);
    // Variant 14: animation entry 4 itself, size 1.
    variant(14);
    step(vram::func_80133B00_102C2D0);
    // A constant of the variant: a spawn byte would show up here as 0x20 or more.
    EXPECT_EQ(own_anim->calls().back().a[2], 4u);
    for (uint32_t k : {0x18u, 0x1Cu, 0x20u}) EXPECT_EQ(f32(kRec + k), 1.0f);
    // Variant 3 stores its object first.
    variant(3);
    step(vram::func_80133B00_102C2D0);
    // The object's address goes to a global word.
    EXPECT_EQ(mem().u32(0x801BCC34), kObject);
    // Variant 5: spin rates from the s16 at +0x14..+0x18; byte +0x12 = 1 gives mode 19.
    variant(5);
    // Written after variant(5). The values -2, 3 and -32768 check that the halfwords are
    // sign-extended into the words that placed_spin_and_tint adds each frame.
    mem().u16(kSpawn + 0x14, 0xFFFE).u16(kSpawn + 0x16, 3).u16(kSpawn + 0x18, 0x8000).u8(kSpawn + 0x12, 1);
    step(vram::func_80133B00_102C2D0);
    EXPECT_EQ(mem().u32(kObject + 0x90), 0xFFFFFFFEu);
    EXPECT_EQ(mem().u32(kObject + 0x94), 3u);
    EXPECT_EQ(mem().u32(kObject + 0x98), 0xFFFF8000u);
    EXPECT_EQ(mem().u32(kRec + 0x24), 19u);
    EXPECT_EQ(mem().u32(kRec + 0x30), EffectTest::kModeList);
    EXPECT_EQ(mem().u32(kRec + 0x4C), 0xE1E2E3E4u);
    // ... byte +0x12 = 2 keeps the plain list and leaves colour 2.
    variant(5);
    mem().u8(kSpawn + 0x12, 2);
    step(vram::func_80133B00_102C2D0);
    // Only the value 1 selects the mode list and the environment colour here; 2 gives the plain
    // list and an untouched second colour.
    EXPECT_EQ(mem().u32(kRec + 0x30), 0x8017AE98u);
    EXPECT_EQ(mem().u32(kRec + 0x4C), 0u);
    // Variant 10: spin rates from the signed bytes, the part's own priority word.
    variant(10);
    // The signed bytes become -1, 127 and -128. The part's priority word is cleared first so that
    // the value written by the set-up can be seen.
    mem().fill(kPart + 0x24, 4, 0).u8(kSpawn + 0x16, 0xFF).u8(kSpawn + 0x17, 0x7F).u8(kSpawn + 0x18, 0x80);
    step(vram::func_80133B00_102C2D0);
    // This differs from the 0x80000400 in the template at creation, so the set-up changes the
    // part's priority after it is made.
    EXPECT_EQ(mem().u32(kPart + 0x24), 0x80000600u);
    EXPECT_EQ(mem().u32(kObject + 0x90), 0xFFFFFFFFu);
    EXPECT_EQ(mem().u32(kObject + 0x94), 0x7Fu);
    EXPECT_EQ(mem().u32(kObject + 0x98), 0xFFFFFF80u);
    // The call before the last is looked at, so the count is tested first; with fewer than two
    // calls the subtraction would wrap.
    EXPECT_EQ(own_anim->count() >= 2 && own_anim->calls()[own_anim->count() - 2].a[2] == 0x21, true) << "twice";
    // Variant 7: sizes byte +0x13 / 100, or 1.0 for 0.
    for (const auto& [b, size] : {std::pair{50, 0.5f}, std::pair{0, 1.0f}, std::pair{3, static_cast<float>(3 / 100.0)}}) {
        variant(7);
        // A size of 0 would make the part vanish, so byte 0 stands for full size; 50 gives 0.5.
        mem().u8(kSpawn + 0x13, static_cast<uint8_t>(b)).u8(kSpawn + 0x12, 0);
        step(vram::func_80133B00_102C2D0);
        for (uint32_t k : {0x18u, 0x1Cu, 0x20u}) EXPECT_EQ(f32(kRec + k), size) << b;
    }
    // Variant 8: position from the point tables, entry +0x11; its per-frame routine follows them.
    variant(8);
    // The three tables of signed halfwords hold x, y and z, and entry 2 lies 4 bytes into each.
    // 0xFFF6 is -10.
    mem().u8(kSpawn + 0x11, 2).u16(0x801BBD0E + 4, 0xFFF6).u16(0x801BBD20 + 4, 7).u16(0x801BBD32 + 4, 300);
    mem().f32(0x8018DA80, 2.5f);
    step(vram::func_80133B00_102C2D0);
    EXPECT_EQ(mem().u16(kRec), 115u);
    EXPECT_EQ(mem().u32(kRec + 0x28), 0x03000210u);
    EXPECT_EQ(f32(kRec + 0x04), -10.0f);
    EXPECT_EQ(f32(kRec + 0x08), 7.0f);
    EXPECT_EQ(f32(kRec + 0x0C), 300.0f);
    EXPECT_EQ(f32(kRec + 0x1C), 2.5f);
    // Changing the table after the set-up shows that the per-frame routine reads it anew instead
    // of keeping the first position.
    mem().u16(0x801BBD20 + 4, 9);
    step(vram::placed_part_follow_table);
    EXPECT_EQ(f32(kRec + 0x08), 9.0f);
    // Variants 9, 11, 19: the kind's entry +0x11 resolved in file A, the home.
    Fake& resolve = fake(vram::resource_resolve).returns({0x80655550});
    // Entry 2 is picked because spawn byte +0x11 is still the 2 written for variant 8; variant()
    // does not reset it.
    mem().u32(0x80660020 + 4 * 2, 0x0D001230);
    variant(11);
    // Written after variant(11), which clears this record. The set-up copies the position and
    // heading into the object as its home.
    mem().f32(kRec + 0x04, 1.0f).f32(kRec + 0x08, 2.0f).f32(kRec + 0x0C, 3.0f).u16(kRec + 0x12, 0x1234);
    mem().u32(kObject + 0x2C, 1);
    step(vram::func_80133B00_102C2D0);
    EXPECT_EQ(resolve.calls().back().a[0], 77u);
    EXPECT_EQ(resolve.calls().back().a[1], 0x0D001230u);
    EXPECT_EQ(mem().u32(kObject + 0x74), 0x80655550u);
    // Bit 0x800 is added to the 1 already there. It is the bit that placed_flag_bit_sync drives
    // for variant 9.
    EXPECT_EQ(mem().u32(kObject + 0x2C), 0x801u);
    EXPECT_EQ(f32(kObject + 0x78), 1.0f);
    EXPECT_EQ(f32(kObject + 0x80), 3.0f);
    EXPECT_EQ(mem().u16(kObject + 0x86), 0x1234u);
}

TEST_F(Variants, VariantsWithoutAPartLeaveTheObjectWithTheEmptyRoutine) {
    // A gap in the numbering, the first number past the end and a far larger one take the same way
    // out, without asking for a part.
    for (uint8_t v : {15, 26, 200}) {
        variant(v);
        step(vram::func_80133B00_102C2D0);
        EXPECT_TRUE(priorities.empty()) << int(v);
        EXPECT_EQ(next_state(), vram::idle_state_routine) << int(v);
    }
    // Variant 6: the actor, routines A and C, its release routine; no state installed.
    Fake& actor = fake(vram::create_kind_actor_default);
    variant(6);
    const std::size_t states_before = set_state->count();
    mem().u16(kSpawn + 0x02, 0x2A);
    step(vram::func_80133B00_102C2D0);
    EXPECT_EQ(set_state->count(), states_before);
    // The routines are written straight into the object's words, which is why the state setter
    // sees no call for this variant.
    EXPECT_EQ(mem().u32(kObject + 0x18), vram::actor_routine_a);
    EXPECT_EQ(mem().u32(kObject + 0x20), vram::actor_routine_c);
    // The release routine is stored with the actor, so the actor goes when the object does.
    EXPECT_EQ(mem().u32(kObject + 0x8C), vram::release_kind_actor);
    ASSERT_EQ(actor.count(), 1u);
    EXPECT_EQ((std::vector<uint32_t>{actor.calls()[0].a[0], actor.calls()[0].a[1], actor.calls()[0].a[2],
                                     actor.calls()[0].a[3], actor.calls()[0].stack[0]}),
              (std::vector<uint32_t>{kObject, 0x2A, 2, 4, vram::placed_actor_animate}));
    // A part the pool cannot give: no part field written, the empty routine.
    create->does([](uint8_t*, vuderu_context* c) { c->r2 = 0; });
    // One variant with its own priority and one with the fixed template, so both ways of making a
    // part are tried with a null result.
    for (uint8_t v : {2, 9}) {
        variant(v);
        step(vram::func_80133B00_102C2D0);
        // The record was cleared by variant(), so any write through the missing part's usual
        // record would show.
        EXPECT_EQ(mem().u32(kRec + 0x30), 0u);
        EXPECT_EQ(next_state(), vram::idle_state_routine) << int(v);
    }
    variant(1);
    step(vram::func_801359C0_102E190);
    // The second kind falls back to its own idle routine, not to the first kind's.
    EXPECT_EQ(next_state(), vram::idle_state_routine_2);
}

TEST_F(Variants, AlphaPulseRunsUpAndDownOverItsFrames) {
    // from 0x10, to 0xF0; f = (t + 1) / (n + 1).
    struct Row { uint8_t n, from, to; std::vector<float> fractions; };
    // For n = 3 the fraction climbs to 1.0, falls to 0.25 and turns there, so neither end value is
    // shown twice and f does not reach 0. For n = 0 it is 1/1 on each frame, and the alpha stays
    // at its upper value.
    const Row rows[] = {
        {3, 0x10, 0xF0, {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.5f}},
        {0, 0x10, 0xF0, {1.0f, 1.0f, 1.0f}},
        {4, 0x80, 0x80, {0.2f, 0.4f, 0.6f}},
    };
    for (const Row& r : rows) {
        // The pulse keeps its progress in these two halfwords; without clearing them a row would
        // start where the previous one stopped.
        mem().u16(kObject + 0x5C, 0).u16(kObject + 0x5E, 0);
        mem().u8(kSpawn + 0x12, r.from).u8(kSpawn + 0x13, r.to).u8(kSpawn + 0x14, r.n);
        for (float f : r.fractions) {
            step(vram::placed_part_alpha_pulse);
            // For f = 0.25 this is 224 * 0.25 + 16 = 72, or 0x48. The fraction is cut off, not
            // rounded.
            const float a = static_cast<float>(r.to - r.from) * f + static_cast<float>(r.from);
            // Offset +0x4B is the lowest byte of the colour word at +0x48, its alpha.
            EXPECT_EQ(mem().u8(kRec + 0x4B), static_cast<uint8_t>(static_cast<int>(a))) << int(r.n) << " " << f;
        }
    }
    EXPECT_EQ(mem().u8(kRec + 0x4B), 0x80u) << "from = to stays";
}

TEST_F(Variants, HeightRampClimbsToItsTargetAndStartsAgain) {
    // The start height is in tenths, 25 for 2.5, while the target 12 is in whole units.
    mem().u16(kSpawn + 0x08, 25).u8(kSpawn + 0x1B, 12).u8(kSpawn + 0x19, 3).u16(kObject + 0x5C, 0);
    std::vector<float> ys;
    for (int i = 0; i < 4; ++i) step(vram::placed_part_height_ramp), ys.push_back(f32(kRec + 0x08));
    const float y0 = static_cast<float>(static_cast<double>(25.0f) / 10.0);
    // With n = 3 the fraction is (t + 1) / 4 for three frames and then starts again, so the
    // heights are 4.875, 7.25, 9.625 and 4.875 once more.
    const float f[] = {0.25f, 0.5f, 0.75f, 0.25f};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ys[i], (12.0f - y0) * f[i] + y0) << i;
    // The same three against the formula compiled for MIPS (placed_oracle.c).
    EXPECT_EQ(std::bit_cast<uint32_t>(ys[0]), 0x409C0000u);
    EXPECT_EQ(std::bit_cast<uint32_t>(ys[1]), 0x40E80000u);
    EXPECT_EQ(std::bit_cast<uint32_t>(ys[2]), 0x411A0000u);
    // With n = 0 the fraction is 1 / 1 at once, so the part stands at the target of 12 from the
    // first frame.
    mem().u8(kSpawn + 0x19, 0).u16(kObject + 0x5C, 0);
    step(vram::placed_part_height_ramp);
    EXPECT_EQ(f32(kRec + 0x08), 12.0f);
    EXPECT_EQ(mem().u16(kObject + 0x5C), 0u) << "n = 0 restarts every frame";
}

TEST_F(Variants, EntryByEncounterReadsByte15OutsideAndInPhase14ElseByte16) {
    Fake& encounter = fake(vram::get_encounter_flag);
    Fake& entry = fake(vram::kind_entry_pointer).returns({0x80677770});
    mem().u16(kObject + 0x36, 9).u8(kSpawn + 0x15, 0x55).u8(kSpawn + 0x16, 0x66);
    struct Row { uint32_t flag; uint8_t phase; uint32_t want; };
    // Only a flag of exactly 1 outside phase 14 selects byte +0x16. The row with flag 2 shows that
    // a test for non-zero would be wrong.
    for (const Row& r : {Row{0, 3, 0x55}, Row{1, 14, 0x55}, Row{1, 3, 0x66}, Row{2, 3, 0x55}}) {
        encounter.returns({r.flag});
        mem().u8(gs(gs::encounter_phase), r.phase);
        step(vram::placed_part_entry_by_encounter);
        // The kind at object +0x36 is 9; the lookup is given one less.
        EXPECT_EQ(entry.calls().back().a[0], 8u);
        EXPECT_EQ(entry.calls().back().a[1], r.want) << r.flag << " " << int(r.phase);
        EXPECT_EQ(mem().u32(kObject + 0x74), 0x80677770u);
    }
}

TEST_F(Variants, PlacedActorAnimatesAndTakesTwoAnglesFromItsRecord) {
    Fake& animate = fake(vram::model_animate);
    const uint32_t full = 0x80703000;
    // This routine uses object word +0x5C as a pointer for the animation, where the alpha pulse
    // and the height ramp keep halfword counters. The meaning of the offset depends on the
    // variant.
    mem().fill(full, 0xB8, 0).u32(kPart + 0x2C, full).u32(kObject + 0x5C, 0x80704000);
    mem().u16(kSpawn + 0x14, 0x0123).u16(kSpawn + 0x16, 0xF456);
    step(vram::placed_actor_animate);
    EXPECT_EQ(animate.calls()[0].a[0], kGathered);
    EXPECT_EQ(animate.calls()[0].a[1], 0x80704000u);
    EXPECT_EQ(mem().u16(full + 0x10), 0x0123u);
    // The second angle goes to +0x14, skipping +0x12, and is copied as it stands, high bit
    // included.
    EXPECT_EQ(mem().u16(full + 0x14), 0xF456u);
}

TEST_F(Variants, SecondKindBuildsZonesTalkersAndTheDistanceObject) {
    fake(vram::resource_resolve).returns({0x80600000});
    // In a hidden row the part's byte +0x22 has to become 0; otherwise it is left alone.
    struct Row { uint8_t v; uint32_t routine; bool hidden; };
    for (const Row& r : {Row{0, vram::trigger_zone_wait, true}, Row{1, vram::talker_a_wait, false},
                         Row{2, vram::talker_c_wait, true}, Row{3, vram::talker_b_wait, false}}) {
        variant(r.v);
        // Starts at 1 so that hiding the part is visible and a leftover 0 from the row before
        // cannot pass for it.
        mem().u8(kPart + 0x22, 1);
        step(vram::func_801359C0_102E190);
        EXPECT_EQ(priorities, (std::vector<uint32_t>{0x80000100})) << int(r.v);
        EXPECT_EQ(create->calls().back().a[1], 0x80164F40u);
        EXPECT_EQ(mem().u8(kPart + 0x22), r.hidden ? 0u : 1u) << int(r.v);
        EXPECT_EQ(next_state(), r.routine) << int(r.v);
    }
    // Variant 0 with +0x12 = 0: size 0.0, hidden; its radius kept at +0x90.
    variant(0);
    mem().u16(kSpawn + 0x12, 0);
    step(vram::func_801359C0_102E190);
    EXPECT_EQ(f32(kRec + 0x18), 0.0f);
    // Word +0x90 is where trigger_zone_wait reads its radius; a radius of 0 gives a zone that
    // cannot fire.
    EXPECT_EQ(mem().u16(kObject + 0x90), 0u);
    EXPECT_EQ(mem().u32(kRec + 0x30), 0x8017AE98u);
    // Variant 1: entry 3 of the kind, flags 0xC00, mode 19.
    variant(1);
    step(vram::func_801359C0_102E190);
    EXPECT_EQ(own_anim->calls().back().a[2], 2u);
    EXPECT_EQ(mem().u32(kRec + 0x24), 19u);
    // The mask limits the check to the two bits the variant sets, since other bits in the word may
    // be left from before.
    EXPECT_EQ(mem().u32(kObject + 0x2C) & 0xC00, 0xC00u);
    for (uint8_t v : {5, 0xFF}) {
        variant(v);
        step(vram::func_801359C0_102E190);
        EXPECT_EQ(next_state(), vram::idle_state_routine_2);
    }
    variant(4);
    step(vram::func_801359C0_102E190);
    EXPECT_TRUE(priorities.empty());
    // Its release routine puts the saved distances back, so removing the object also undoes its
    // effect on the environment.
    EXPECT_EQ(mem().u32(kObject + 0x8C), vram::fog_zone_restore);
    EXPECT_EQ(next_state(), vram::environment_distances_from_spawn);
}

TEST_F(Variants, DistancesComeFromTheSpawnRecordAsUnsignedUntilTheZoneMayWatch) {
    // The first distance has its top bit set: read as signed it would become -1, read as unsigned
    // it rounds up to 4294967296 as a float.
    mem().u8(kSpawn + 0x11, 0x33).u32(kSpawn + 0x14, 0xFFFFFFFF).u32(kSpawn + 0x18, 1500);
    mem().f32(gs(0x2A4), 8.0f).f32(gs(0x2A8), 9.0f).u8(gs(0xF48), 0x44);
    mem().u8(listed::kEngaged, 1);  // engaged: the saved values, nothing else
    step(vram::environment_distances_from_spawn);
    EXPECT_EQ(f32(gs(0x29C)), 8.0f);
    EXPECT_EQ(f32(gs(0x2A0)), 9.0f);
    EXPECT_EQ(mem().u8(gs(0xF35)), 0x44u);
    // Not engaged, and with the halfword at +0x110 at 0 the routine writes the record's distances
    // but stays in its state.
    mem().u8(listed::kEngaged, 0).u16(gs(0x110), 0);
    step(vram::environment_distances_from_spawn);
    EXPECT_EQ(f32(gs(0x29C)), 4294967296.0f);
    EXPECT_EQ(f32(gs(0x2A0)), 1500.0f);
    // The byte comes from the spawn record's +0x11 now, where the engaged case took the saved
    // +0xF48.
    EXPECT_EQ(mem().u8(gs(0xF35)), 0x33u);
    EXPECT_TRUE(states().empty());
    // The non-zero halfword is what lets the object move on to watching the zone.
    mem().u16(gs(0x110), 1);
    step(vram::environment_distances_from_spawn);
    EXPECT_EQ(states(), (std::vector<uint32_t>{vram::fog_zone_watch}));
}

TEST_F(Variants, SpawnersWaitForTheirKindFilesThenStartTheirSetUp) {
    Fake& request = fake(vram::request_kind_resources);
    // The three waiting routines share one pattern and differ in the set-up they install.
    for (const auto& [wait, setup] : {std::pair{vram::placed_spawner_wait_resources, vram::func_80133B00_102C2D0},
                                      std::pair{vram::second_spawner_wait_resources, vram::func_801359C0_102E190},
                                      std::pair{vram::resource_wait_then_vent, vram::flag_ring_setup}}) {
        request.returns({0});
        const std::size_t before = set_state->count();
        step(wait);
        // An answer of 0 leaves the waiting routine in place, so the request is made again next
        // frame.
        EXPECT_EQ(set_state->count(), before);
        request.returns({1});
        step(wait);
        EXPECT_EQ(next_state(), setup);
        // The release routine is handed over with the request, before the set-up has run.
        EXPECT_EQ(request.calls().back().a[1], vram::kind_release_routine);
    }
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

using namespace game;

// The flag ring's 14 parts: made by a fake part pool, gathered into the table.
class Ring : public PlacedTest {
protected:
    static constexpr uint32_t kParts = 0x80710000;  // part i at + 0x100 i, its record at + 0x80
    // made counts the parts handed out; once it reaches limit the pool answers with null and made
    // stops rising.
    uint32_t made = 0, limit = 14;  // the parts the pool can give
    Fake* anim = nullptr;
    Fake* model_ex = nullptr;
    Fake* sound = nullptr;
    void SetUp() override {
        PlacedTest::SetUp();
        fake(vram::part_create_b).does([this](uint8_t*, vuderu_context* c) {
            c->r2 = made < limit ? static_cast<int32_t>(kParts + 0x100 * made++) : 0;
        });
        fake(vram::object_gather_parts).does([this](uint8_t*, vuderu_context*) {
            // The slots beyond the made parts are zeroed, so a pointer from an earlier gathering
            // cannot remain in the table.
            for (uint32_t i = 0; i < 100; ++i) mem().u32(kGathered + 4 * i, i < made ? kParts + 0x100 * i : 0);
        });
        // Each part gets a block of 0x100 bytes, with its word +0x30 pointing to its record in the
        // block's upper half.
        for (uint32_t i = 0; i < 14; ++i) mem().fill(kParts + 0x100 * i, 0x100, 0).u32(kParts + 0x100 * i + 0x30, kParts + 0x100 * i + 0x80);
        anim = &fake(vram::set_part_animation);
        model_ex = &fake(vram::set_model_animation_ex);
        sound = &fake(vram::sound_play);
        // Tenths again: the ring's centre is 12.3, 4.5, -6.7.
        mem().u16(kSpawn + 0x06, 123).u16(kSpawn + 0x08, 45).u16(kSpawn + 0x0A, static_cast<uint16_t>(-67));
        // The set-up reads these sizes and constants from the game's data, so they must be planted
        // before it runs.
        mem().f32(0x8018DC68, 1.5f).f32(0x8018DC6C, 2.5f);
        f64(0x8018DC70, 0.35);
        f64(0x8018DC78, 120.0);
        f64(0x8018DC80, 0.55);
    }
    uint32_t rec(uint32_t i) const { return kParts + 0x100 * i + 0x80; }
    // The words of x, y and z, for comparing bit for bit.
    std::vector<uint32_t> position(uint32_t i) { return {mem().u32(rec(i) + 4), mem().u32(rec(i) + 8), mem().u32(rec(i) + 12)}; }
};

TEST_F(Ring, WaitsForItsFlagThenBuildsFourteenPartsPlaysItsSoundAndStartsTheVent) {
    mem().u16(kSpawn + 0x14, 33);
    step(vram::flag_ring_setup);
    // The waiting step must not take any parts, or the pool would be drained while the flag is
    // clear.
    EXPECT_EQ(made, 0u) << "the flag is clear";
    flag(33, true);
    // Thirteen pairs of size and angle, one for each part but the first. The size draw stays the
    // same so that the sizes depend on the group alone.
    draws = {37, 100, 37, 200, 37, 300, 37, 400, 37, 500, 37, 600, 37, 700, 37, 800, 37, 900, 37, 1000, 37, 1100,
             37, 1200, 37, 1300};
    step(vram::flag_ring_setup);
    ASSERT_EQ(made, 14u);
    for (uint32_t i = 0; i < 14; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(anim->calls()[i].a[0], kObject);
        EXPECT_EQ(anim->calls()[i].a[1], i);
        EXPECT_EQ(anim->calls()[i].a[2], 1202u);
        // The last argument is the part's index, passed on the stack as the second word there.
        EXPECT_EQ((std::vector<uint32_t>{model_ex->calls()[i].a[1], model_ex->calls()[i].a[2], model_ex->calls()[i].a[3],
                                         model_ex->calls()[i].stack[0], model_ex->calls()[i].stack[1]}),
                  (std::vector<uint32_t>{1202, 1, std::bit_cast<uint32_t>(1.0f), 1, i}));
        EXPECT_EQ(mem().u32(rec(i) + 0x24), 0x60300u);
        EXPECT_EQ(mem().u32(rec(i) + 0x30), 0xC017AC58u);
        EXPECT_EQ(mem().u32(rec(i) + 0x48), 0xFFE600C8u);
        EXPECT_EQ(mem().u32(rec(i) + 0x4C), 0xFF000000u);
    }
    // Goldens from the formula compiled for MIPS (placed_oracle.c).
    EXPECT_EQ(position(0), (std::vector<uint32_t>{0x4144CCCD, 0x41AC0000, 0xC0D66666}));
    EXPECT_EQ(f32(rec(0) + 0x18), 1.5f);
    EXPECT_EQ(f32(rec(0) + 0x1C), 2.5f);
    EXPECT_EQ(f32(rec(0) + 0x20), 1.5f);
    for (uint32_t i = 1; i <= 13; ++i) {
        SCOPED_TRACE(i);
        // Parts 1 to 5 lie 10 units out and 8 up, parts 6 to 13 lie 15 out and 3 up. Their drawn
        // angles differ, but the faked sine and cosine give the same values, so positions within a
        // group agree.
        EXPECT_EQ(position(i), i <= 5 ? (std::vector<uint32_t>{0x419AF7F2, 0x41480000, 0xC1286DEA})
                                      : (std::vector<uint32_t>{0x41B740B8, 0x40F00000, 0xC1470B45}));
        // The size is the draw / 120 plus a base: 37 / 120 + 0.35 is about 0.658 for the inner
        // group, and with 0.55 about 0.858 for the outer.
        for (uint32_t k : {0x18u, 0x1Cu, 0x20u}) EXPECT_EQ(mem().u32(rec(i) + k), i <= 5 ? 0x3F288889u : 0x3F5BBBBCu);
    }
    // Size then angle, per part: the angles are the draws 100, 200 ... in order.
    ASSERT_EQ(sin_args.size(), 13u);
    for (uint32_t i = 0; i < 13; ++i) EXPECT_EQ(sin_args[i], 100u * (i + 1));
    EXPECT_EQ(mem().u16(kObject + 0x3C), 0u);
    EXPECT_EQ(f32(kObject + 0x90), 14.0f);
    EXPECT_EQ(sound->calls().at(0).a[0], 1511u);
    EXPECT_EQ(states(), (std::vector<uint32_t>{vram::launch_vent_run}));
}

TEST_F(Ring, WithoutAFlagItBuildsAtOnceAndAQuarterTurnLiesOnTheXAxis) {
    // The fakes give sine 1 and cosine 0 for 4096, so which of the two goes into x and which into
    // z can be read from the result.
    fake(vram::angle_sin).does([](uint8_t*, vuderu_context* c) { c->f0.fl = c->r4 == 4096 ? 1.0f : 0.5f; });
    fake(vram::angle_cos).does([](uint8_t*, vuderu_context* c) { c->f0.fl = c->r4 == 4096 ? 0.0f : 0.5f; });
    draws = {0, 4096};
    step(vram::flag_ring_setup);
    ASSERT_EQ(made, 14u);
    // This is 12.3 + 10 * 1 = 22.3: the sine moves the part along x.
    EXPECT_EQ(mem().u32(rec(1) + 4), 0x41B26666u);
    EXPECT_EQ(mem().u32(rec(1) + 12), 0xC0D66666u) << "the spawn z";
    EXPECT_EQ(states(), (std::vector<uint32_t>{vram::launch_vent_run}));
}

TEST_F(Ring, FewerThanFourteenPartsGiveTheSetUpUp) {
    // The tenth request returns null.
    limit = 9;
    step(vram::flag_ring_setup);
    EXPECT_EQ(made, 9u);
    // Nothing is animated and no sound is played for an incomplete ring: the set-up checks that it
    // has all fourteen parts before it goes on.
    EXPECT_EQ(anim->count(), 0u);
    EXPECT_EQ(sound->count(), 0u);
    // The object goes idle instead of trying again on the next frame.
    EXPECT_EQ(states(), (std::vector<uint32_t>{vram::idle_state_routine}));
}

}  // namespace
}  // namespace gametest
