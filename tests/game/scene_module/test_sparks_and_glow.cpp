// Sparks and the glow: the kind table's search (a missing kind gives 0 and
// `spark_spawn` then makes nothing), the spark's fields, the end report, the
// burst spawner's spark in front of the player and its wait; the spark parts
// (at most 32) and their colours, the glow's sizes, colour swaps every period
// and its end after 80 frames. Golden words: tests/game/oracle/player_hits_oracle.c.
#include "tests/game/scene_module/player_fixture.h"

namespace {

using namespace gametest;  // NOLINT
namespace sp = game::scene_module::spark;
namespace mk = game::scene_module::marker;
namespace vr = game::scene_module::vram;

// Spawns sparks into planted memory and drives their state handlers one call at a time, reading
// the results back from the objects' bytes. The kind table gives a spark its routine, which
// becomes its state, and a parameter word. The finish state writes 1 to the parent's halfword
// +0x2C and takes the spark out of the parent's child list, which is how a waiting parent learns
// of the end. The glow tests reuse this set-up with a spark of kind 7, whose count, colours and
// period feed the part creation and the follow state.
class Sparks : public PlayerSequenceTest {
protected:
    static constexpr uint32_t kRunKind = 0x80378010, kGlowStart = 0x80378064;
    static constexpr uint32_t kPartStates = 0x80314000, kPartsAt = 0x80315000;

    Sparks() {
        mem().words(sp::templ, {0x70000300, 0x80, 0, 0, 0});
        // A row is 12 bytes: the routine, a parameter word, and the kind in the top byte of the
        // third word, which is byte +8. Kind 7 is row 0, kind 1 is row 1 at kinds + 12, and 0xFF
        // in the kind byte ends the table.
        mem().words(sp::kinds, {kGlowStart, 0x80388770, 0x07000000, kRunKind, 0x1234, 0x01000000, 0, 0, 0xFF000000});
        // Besides logging the state, the fake stores it in the object's word +0x1C, so the tests
        // can check the state an object is in and not only that a call was made.
        installs->does([this](uint8_t*, vuderu_context* c) {
            installed.push_back(static_cast<uint32_t>(c->r5));
            mem().u32(static_cast<uint32_t>(c->r4) + 0x1C, static_cast<uint32_t>(c->r5));
        });
        parent = child_in_class(parents().area, 4);
    }
    // A spark of `kind` from the parent with colours 1..16, count and period.
    uint32_t spawn(uint32_t kind, uint32_t count, uint32_t period) {
        std::vector<uint32_t> args{parent, kind, game::f32_bits(1.5f), game::f32_bits(2.5f), game::f32_bits(-3.5f)};
        // The colours, count and period carry extra high bits to show that only the low part is
        // kept: 0x101 must be stored as byte 1, a count of 9 arrives as 0x309 and a period of 40
        // as 0x10028.
        for (uint32_t i = 1; i <= 16; ++i) args.push_back(0x100 + i);
        args.push_back(0x300 + count);
        args.push_back(0x10000 + period);
        return game::call_args(rdram(), &ctx(), vr::spark_spawn, std::span<const uint32_t>(args));
    }
    uint32_t parent = 0;
};

TEST_F(Sparks, TheKindSearchStopsAtTheEndRow) {
    EXPECT_EQ(run(vr::spark_kind_find, 0x101), sp::kinds + 12) << "the kind's low byte";
    EXPECT_EQ(run(vr::spark_kind_find, 7), sp::kinds);
    // Kind 9 matches neither row, so the search reaches the 0xFF row and gives 0.
    EXPECT_EQ(run(vr::spark_kind_find, 9), 0u);
    mem().u8(sp::kinds + 8, 0xFF);
    EXPECT_EQ(run(vr::spark_kind_find, 7), 0u) << "an end row first yields 0 at once";
}

TEST_F(Sparks, ASparkTakesItsKindsRoutineAndTheArguments) {
    const uint32_t s = spawn(0x201, 9, 40);
    ASSERT_NE(s, 0u);
    EXPECT_EQ(children(parent), (std::vector<uint32_t>{s}));
    EXPECT_EQ(state_of(s), kRunKind);
    // The routine also ends up in the template's own state word, so the template is written by a
    // spawn and is not constant data.
    EXPECT_EQ(mem().u32(sp::templ_state), kRunKind);
    EXPECT_EQ((Pt{f32(s + 0x6C), f32(s + 0x70), f32(s + 0x74)}), (Pt{1.5f, 2.5f, -3.5f}));
    for (uint32_t i = 0; i < 16; ++i) EXPECT_EQ(mem().u8(s + 0x78 + i), i + 1) << i;
    // +0x88 takes the row's second word and +0x8C its routine, the one that spark_state_run_kind
    // installs further down.
    EXPECT_EQ(mem().u32(s + 0x88), 0x1234u);
    EXPECT_EQ(mem().u32(s + 0x8C), kRunKind);
    EXPECT_EQ(mem().u16(s + 0x90), 40);
    EXPECT_EQ(mem().u16(s + 0x92), 0);
    EXPECT_EQ(mem().u8(s + 0x94), 9);
    EXPECT_EQ(mem().u8(s + 0x95), 1);
    EXPECT_EQ(mem().u32(s + 0x2C), 0u);

    run(vr::spark_state_run_kind, s, kParts);
    EXPECT_EQ(installed.back(), kRunKind);
    run(vr::spark_state_finish, s, kParts);
    EXPECT_EQ(mem().u16(parent + 0x2C), 1);
    EXPECT_TRUE(children(parent).empty());
}

TEST_F(Sparks, AMissingKindMakesNoSpark) {
    EXPECT_EQ(spawn(9, 1, 1), 0u);
    EXPECT_TRUE(children(parent).empty());
}

TEST_F(Sparks, TheTwoColourSpawnLeavesColoursThreeAndFourBlack) {
    std::vector<uint32_t> args{parent, 1, game::f32_bits(1.0f), game::f32_bits(2.0f), game::f32_bits(3.0f)};
    // This spawn takes eight colour bytes instead of sixteen, so the count and the period follow
    // directly after them.
    for (uint32_t i = 1; i <= 8; ++i) args.push_back(0x40 + i);
    args.push_back(5);
    args.push_back(77);
    const uint32_t s = game::call_args(rdram(), &ctx(), vr::spark_spawn_two_colour, std::span<const uint32_t>(args));
    ASSERT_NE(s, 0u);
    for (uint32_t i = 0; i < 8; ++i) EXPECT_EQ(mem().u8(s + 0x78 + i), 0x41 + i);
    for (uint32_t i = 8; i < 16; ++i) EXPECT_EQ(mem().u8(s + 0x78 + i), 0) << i;
    EXPECT_EQ(mem().u8(s + 0x94), 5);
    EXPECT_EQ(mem().u16(s + 0x90), 77);
}

TEST_F(Sparks, TheBurstPlacesItsSparkInFrontOfThePlayerAndWaitsForItsEnd) {
    // The distance is 12.5, and with sines of 0.7071068 in size it gives an offset of 8.8388: x is
    // 4.5 + 8.8388 = 13.3388 and z is -7.25 - 8.8388 = -16.0888. The height is 2.0 + 1.0 = 3.0.
    // The words compared below are these floats' exact bits.
    put_f64(0x803893A8, 12.5);
    place(4.5f, 2.0f, -7.25f, 0x0400);
    sines[0x0400] = 0.7071068f;
    sines[0x0C00] = -0.7071068f;
    record({game::vram::object_set_freezable});
    const uint32_t burst = parent;
    const size_t in_area = children(parents().area).size();
    // A pattern in all four bytes shows which ones the start clears: +0x79 to +0x7B become 0 and
    // the byte at +0x78 stays 0x11.
    mem().u32(burst + 0x78, 0x11223344);
    run(vr::burst_state_start, burst, kParts);
    EXPECT_EQ(mem().u32(burst + 0x78), 0x11000000u);
    const auto kids = children(burst);
    ASSERT_EQ(kids.size(), 1u);
    const uint32_t s = kids[0];
    EXPECT_EQ(mem().u32(s + 0x6C), 0x41556BDFu);
    EXPECT_EQ(mem().u32(s + 0x70), 0x40400000u);
    EXPECT_EQ(mem().u32(s + 0x74), 0xC180B5EFu);
    EXPECT_EQ(mem().bytes(s + 0x78, 16), (std::vector<uint8_t>{255, 255, 255, 0, 255, 255, 255, 255, 0, 255, 0, 255, 0, 255, 0, 255}));
    EXPECT_EQ(mem().u8(s + 0x94), 1);
    EXPECT_EQ(mem().u16(s + 0x90), 40);
    EXPECT_EQ(firsts(game::vram::sound_play), (std::vector<uint32_t>{269}));
    EXPECT_EQ(state_of(burst), vr::burst_state_wait_frame);
    run(vr::burst_state_wait_frame, burst, kParts);
    EXPECT_EQ(state_of(burst), vr::burst_state_wait_child);
    for (int i = 0; i < 100; ++i) run(vr::burst_state_wait_child, burst, kParts);
    EXPECT_EQ(children(parents().area).size(), in_area) << "no report: it waits for ever";
    // The burst is the spark's parent, so the finish state reports to the burst's own +0x2C, and
    // the next wait call then removes the burst from the area.
    run(vr::spark_state_finish, s, kParts);
    run(vr::burst_state_wait_child, burst, kParts);
    EXPECT_EQ(children(parents().area).size(), in_area - 1);
}

// Adds what a glow needs beyond a plain spark: an asset record for kind 881, constants for the
// scales, and 40 prepared parts in the gathered table. Creation is only recorded and makes no
// part, so the number of parts a handler sees comes from `gathered` alone and can differ from the
// number of successful creations.
class Glow : public Sparks {
protected:
    static constexpr uint32_t kRecord = 0x80316000, kFiles = 0x80316010, kEntries = 0x80316020;

    Glow() {
        record({game::vram::create_part_counted, game::vram::set_model_animation, game::vram::model_animation_step,
                game::field_effects::vram::effect_colour_step, game::field_effects::vram::field_ambient_tint,
                game::field_effects::vram::field_ambient_tint_alpha});
        // The table at 0x80171CEC has one pointer per kind. The record for kind 881 leads to a
        // list of halfword file numbers and a list of entry words.
        mem().u32(0x80171CEC + 4 * 881, kRecord).words(kRecord, {kFiles, kEntries});
        mem().u16(kFiles, 501).u16(kFiles + 2, 502).words(kEntries, {0x06000100, 0x06000200});
        mem().words(0x80388814, {0xA1, 0xA2, 0xA3, 0xA4});
        mem().f32(0x803893B0, 0.75f);
        put_f64(0x803893B8, 1.3);
        gather = &fake(game::vram::object_gather_parts).does([this](uint8_t*, vuderu_context* c) { c->r2 = gathered; });
        // Prepares 40 parts, more than the limit of 32, so that a write past the gathered count
        // lands in a state record the tests can inspect. Each part points to its state at +0x30.
        for (uint32_t i = 0; i < 40; ++i) {
            const uint32_t part = kPartsAt + 0x40 * i, state = kPartStates + 0x50 * i;
            mem().fill(state, 0x50, 0).u32(part + 0x30, state).u32(kParts + 4 * i, part);
            mem().f32(state + 0x18, 0.75f).f32(state + 0x1C, 1.5f).f32(state + 0x20, 2.25f);
        }
        // The count of 40 is above the limit on purpose; the period of 40 is what the swap test
        // counts against.
        spark = spawn(7, 40, 40);
    }
    uint32_t part_state(uint32_t i) { return kPartStates + 0x50 * i; }
    uint32_t gathered = 32;
    uint32_t spark = 0;
    Fake* gather;
};

TEST_F(Glow, AKindEntryMakesAtMost32PartsAndColoursTheGatheredOnes) {
    // An answer of 0 means the part was made. Only the first and third of the 32 calls succeed,
    // which leaves 30 failures.
    rec(game::vram::create_part_counted).returns({0, 1, 0, 1});
    gathered = 30;
    const uint32_t failures = run(vr::spark_parts_create, spark, 881, 0x06000300, 0x80317000);
    EXPECT_EQ(mem().u8(spark + 0x94), 32);
    EXPECT_EQ(rec(game::vram::create_part_counted).count(), 32u);
    EXPECT_EQ(failures, 30u) << "the second, fourth and every later creation failed (the last answer repeats)";
    // Slot 31 is the last one. The blocks are 64 bytes each and 32 of them end exactly where the
    // 16-byte templates begin (0x80389EF8 + 0x800 = 0x8038A6F8), so a 33rd block would overwrite
    // the first template. This slot is filled although its creation failed.
    const uint32_t block = 0x80389EF8 + 64 * 31, tmpl = 0x8038A6F8 + 16 * 31;
    EXPECT_EQ((Pt{f32(block), f32(block + 4), f32(block + 8)}), (Pt{1.5f, 2.5f, -3.5f}));
    EXPECT_EQ(mem().u32(block + 0x14), 0x30Fu) << "the first mode's parameter word";
    EXPECT_EQ(mem().u16(block + 0x18), 501);
    EXPECT_EQ(mem().u32(block + 0x1C), 0x06000300u);
    EXPECT_EQ(mem().u16(block + 0x20), 502);
    EXPECT_EQ(f32(block + 0x34), 0.75f);
    EXPECT_EQ(mem().u32(tmpl), 0xA1u);
    EXPECT_EQ(mem().u16(tmpl + 0x08), 0x1000);
    EXPECT_EQ(mem().u32(tmpl + 0x0C), block);
    EXPECT_EQ(rec(game::vram::create_part_counted).calls().back().a[2], 0x80317000u);
    EXPECT_EQ(mem().u32(part_state(29) + 0x30), 0xC03888D8u);
    // A part takes the first colour of each pair: spark bytes 1 to 4 (colour 1) and 9 to 12
    // (colour 3). Colours 2 and 4 only reach it after a swap.
    EXPECT_EQ(mem().bytes(part_state(29) + 0x48, 8), (std::vector<uint8_t>{1, 2, 3, 4, 9, 10, 11, 12}));
    EXPECT_EQ(mem().u32(part_state(30) + 0x30), 0u) << "never beyond the parts gathered";

    // The word at +0x88 picks the mode. Any value from the row of kind 7 gave the first mode
    // above; 0x1234 gives the other parameter word and drawing word.
    mem().u32(spark + 0x88, 0x1234).u8(spark + 0x94, 2);
    run(vr::spark_parts_create, spark, 881, 0x06000300, 0x80317000);
    EXPECT_EQ(mem().u32(0x80389EF8 + 0x14), 0x6030Fu);
    EXPECT_EQ(mem().u32(part_state(1) + 0x30), 0xC0388878u);
}

TEST_F(Glow, TheGlowScalesItsPartLightsTheSceneAndEndsAfter80Frames) {
    mem().u8(mk::glow_busy, 1);
    gathered = 1;
    run(vr::glow_state_start, spark, kParts);
    EXPECT_EQ(mem().u8(spark + 0x94), 1);
    EXPECT_EQ(mem().u32(rec(game::vram::create_part_counted).calls().back().a[1] + 0x0C) + 0x1C, 0x80389EF8u + 0x1C);
    EXPECT_EQ(mem().u32(0x80389EF8 + 0x1C), 0x06000200u) << "entry 1 of kind 881";
    // The part starts at 0.75, 1.5, 2.25. x and z are multiplied by the planted 1.3 (0.975 and
    // 2.925) and y by 2.5 (3.75).
    EXPECT_EQ(mem().u32(part_state(0) + 0x18), 0x3F79999Au);
    EXPECT_EQ(mem().u32(part_state(0) + 0x1C), 0x40700000u);
    EXPECT_EQ(mem().u32(part_state(0) + 0x20), 0x403B3333u);
    EXPECT_EQ(f32(part_state(1) + 0x18), 0.75f) << "only the gathered part";
    const FakeCall& light = rec(game::field_effects::vram::field_ambient_tint).calls().back();
    EXPECT_EQ((std::vector<uint32_t>{light.a[0], light.a[1], light.a[2]}), (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_EQ(std::bit_cast<float>(light.a[3]), 0.8f);
    EXPECT_EQ(state_of(spark), vr::glow_state_follow);

    // The colour step is only recorded and changes nothing, so these bytes stay as planted through
    // every frame. Colour 1 must reach the ambient tint scale and colour 2 the player.
    mem().bytes(part_state(0) + 0x48, {10, 20, 30, 40, 50, 60, 70, 80});
    for (int frame = 0; frame < 80; ++frame) run(vr::glow_state_follow, spark, kParts);
    EXPECT_EQ(mem().bytes(kRootState + 0x4C, 4), (std::vector<uint8_t>{50, 60, 70, 80})) << "the player's colour 2";
    const FakeCall& scale = rec(game::field_effects::vram::field_ambient_tint_alpha).calls().back();
    EXPECT_EQ((std::vector<uint32_t>{scale.a[0], scale.a[1], scale.a[2], scale.a[3]}), (std::vector<uint32_t>{10, 20, 30, 40}));
    EXPECT_EQ(mem().u8(mk::glow_busy), 1);
    EXPECT_EQ(state_of(spark), vr::glow_state_follow);
    run(vr::glow_state_follow, spark, kParts);
    EXPECT_EQ(mem().u8(mk::glow_busy), 0) << "the 81st frame";
    EXPECT_EQ(state_of(spark), vr::spark_state_finish);
}

// The counter is compared before it is raised: calls 1 to 40 take it from 0 to 40, and call 41
// finds it at 40, swaps and resets it to 0. A period of 40 therefore means a swap every 41 calls.
TEST_F(Glow, ColourPairsSwapOnTheFrameAfterTheCounterReachesThePeriod) {
    mem().u8(mk::glow_busy, 1);
    gathered = 1;
    run(vr::glow_state_start, spark, kParts);
    for (int frame = 0; frame < 40; ++frame) run(vr::glow_state_follow, spark, kParts);
    EXPECT_EQ(mem().u8(spark + 0x78), 1) << "no swap in the first 40 frames";
    EXPECT_EQ(mem().u16(spark + 0x92), 40);
    run(vr::glow_state_follow, spark, kParts);
    EXPECT_EQ(mem().bytes(spark + 0x78, 16), (std::vector<uint8_t>{5, 6, 7, 8, 1, 2, 3, 4, 13, 14, 15, 16, 9, 10, 11, 12}));
    EXPECT_EQ(mem().u16(spark + 0x92), 0);
    // This is the halfword that also receives the end report of 1. Bit 15 forces a swap even
    // though the counter has just been reset, and a second swap brings the first order back.
    mem().u16(parent + 0x2C, 0x8000);
    run(vr::glow_state_follow, spark, kParts);
    EXPECT_EQ(mem().u8(spark + 0x78), 1) << "the parent's bit 15 swaps at once";
}

// The follow state treats a clear busy byte as the end, which is why the other glow tests set it
// before the start.
TEST_F(Glow, AGlowStartedWithoutTheBusyByteEndsAfterOneFrameAndAFailedCreationAtOnce) {
    gathered = 1;
    run(vr::glow_state_start, spark, kParts);
    run(vr::glow_state_follow, spark, kParts);
    EXPECT_EQ(state_of(spark), vr::spark_state_finish);

    // With the creation failing, the start goes straight to the finish state and skips the model
    // animation, so the parent still gets its report.
    rec(game::vram::create_part_counted).returns({1});
    const uint32_t other = spawn(7, 1, 40);
    run(vr::glow_state_start, other, kParts);
    EXPECT_EQ(state_of(other), vr::spark_state_finish);
    EXPECT_EQ(rec(game::vram::set_model_animation).count(), 1u) << "only the first glow's";
}

}  // namespace
