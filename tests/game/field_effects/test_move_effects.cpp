// A combatant's numbered move: the move effect object's states by move number
// (colours, counts, durations, sounds), the actor's states inside and outside
// an encounter, the effect files' loading and release, and a whole move run
// through the object pass from its start to the end of its effects.
#include <bit>
#include <vector>

#include "game/field_effects/animation_sequence.h"
#include "game/field_effects/move_effects.h"
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "tests/game/field_effects/effect_fixture.h"

namespace move_effects_test {

namespace v = game::field_effects::vram;
namespace fx = game::field_effects::effect;
using namespace game::field_effects;

// The fixture builds one actor with its animation slot, part and part state in memory, makes it
// the player object, and fakes the model, sound and file routines around it. The move effect
// object and its states run for real, and tests step them by hand.
class MoveEffects : public gametest::EffectObjectTest {
protected:
    static constexpr uint32_t kSlot = 0x80370000, kPart = 0x80370200, kPartState = 0x80370300;
    // This address stands for the state an encounter hands back to. It is only compared with the
    // actor's state word and is not run.
    static constexpr uint32_t kSideReturn = 0x80400400;

    MoveEffects() {
        // Five rows share the plain init routine, and the last column is the type that spawned
        // effects report. The types are not the row numbers throughout: row 4 gives type 7, the
        // one the coloured burst is checked for.
        for (uint32_t n = 0; n < 5; ++n) type_row(n, v::effect_plain_init, 8, std::array<uint8_t, 5>{0, 1, 2, 3, 7}[n]);
        type_row(5, 0, 0, 255);
        // The fourth word is the object's first state, which is why a freshly made move object
        // stands in the select state.
        mem().words(kMoveEffectTemplate, {0x73000000, 0x300, 0, v::move_effect_select, 0});
        actor = run(game::vram::object_create_child, parents.class0, object_template(40, 0x74000000, 0x400));
        mem().u32(actor + kActorSlot, kSlot).u16(kSlot + 0x0C, 1);
        mem().u32(actor + 0x24, kPart).u32(kPart + 0x2C, kPartState).u32(kPart + 0x10, 0);
        // These three floats are the actor's root position. The burst test recognises the core
        // effect by its x of 10.0.
        mem().f32(kPartState + 4, 10.0f).f32(kPartState + 8, 20.0f).f32(kPartState + 12, 30.0f);
        mem().u32(game::gs::at(game::gs::player_object), actor);
        // This is the animation the actor plays before the move. The states must save it and bring
        // it back, so the tests look for 0x00150002 and frame 12 again later.
        mem().u32(kSlot + slot::reference, 0x00150002).u16(kSlot + slot::frame, 12).u16(kSlot + slot::play_flags, 0x10)
            .f32(kSlot + slot::rate, 1.0f);
        sound = &fake(game::vram::sound_play);
        // The fake writes the requested point's index as the x coordinate, so an effect's centre
        // tells which attachment point it was placed at: x 3.0 means point 3 and 27.0 means point
        // 27.
        point = &fake(game::vram::model_point_world_position).does([](uint8_t* rdram, vuderu_context* c) {
            const uint32_t out = static_cast<uint32_t>(c->r4), index = static_cast<uint32_t>(c->r7);
            vuderu::store_f32(rdram, out, static_cast<float>(index));
            vuderu::store_f32(rdram, out + 4, 100.0f);
            vuderu::store_f32(rdram, out + 8, -1.0f);
        });
        // The last answer in the list repeats, so a single 1 reports any number of files as
        // resident.
        files = &fake(game::vram::request_resource_file).returns({1});
        released = &fake(game::vram::release_file_reference);
        open = &fake(game::vram::open_slot_object);
        close = &fake(game::vram::close_slot_object);
        fake(game::vram::model_anim_reset_time);
        fake(game::vram::model_anim_resume);
        fake(game::vram::freeze_clear);
        vector = &fake(game::vram::set_parts_vector);
        animate = &fake(game::vram::model_animate).returns({0});
        blend = &fake(game::vram::model_animate_blend).returns({0});
        put_f(kChargeSize, 0.5f);
        // The tuning floats get the distinct values 1, 2, 3 and so on by their word offset, so
        // that a size read from a neighbouring word does not pass unnoticed.
        for (uint32_t a = kCloseCoreY; a <= kBurstColouredSize; a += 4) put_f(a, static_cast<float>(a - kCloseCoreY) / 4 + 1);
    }
    void put_f(uint32_t at, float f) { mem().f32(at, f); }
    void encounter(uint8_t flag) { mem().u8(game::gs::at(game::gs::encounter_flag), flag); }
    // A move effect object for move m, made as move_effect_begin makes it.
    uint32_t move_object(uint8_t m) {
        // The move number has to be in the side record before the call to begin, which copies it
        // into the new object at +0x30. The object is then found through the kMoveEffect word.
        mem().u8(kPlayerSide + kSideMove, m);
        run(game::vram::object_gather_parts, actor);
        run(v::move_effect_begin, actor, 0x8008DA88);
        return mem().u32(kMoveEffect);
    }
    // Every effect the move object spawned: {type, count, duration, flags, C0, C1}.
    struct Spawned {
        uint8_t type, count;
        uint16_t duration;
        uint8_t flags;
        uint32_t c0, c1, c2;
        float size_x, x;
    };
    // The children form a linked list: the parent's word at +0x08 points to the first child and a
    // child's word at +0x00 to the next, with 0 at the end. A childless object gives an empty
    // vector.
    std::vector<Spawned> spawned(uint32_t self) {
        std::vector<Spawned> out;
        for (uint32_t o = mem().u32(self + 0x08); o != 0; o = mem().u32(o + 0x00))
            out.push_back({mem().u8(o + fx::type), mem().u8(o + fx::part_count), mem().u16(o + fx::duration),
                                     mem().u8(o + fx::flags), mem().u32(o + fx::colour), mem().u32(o + fx::colour + 4),
                                     mem().u32(o + fx::colour + 8), std::bit_cast<float>(mem().u32(o + fx::size)),
                                     std::bit_cast<float>(mem().u32(o + fx::centre))});
        return out;
    }
    // Only the first argument, the sound id, is kept. Tests that loop over moves install the fake
    // again for each case, so that the list starts empty.
    std::vector<uint32_t> sounds() {
        std::vector<uint32_t> s;
        for (const auto& c : sound->calls()) s.push_back(c.a[0]);
        return s;
    }
    uint32_t actor = 0;
    gametest::Fake *sound, *point, *files, *released, *open, *close, *vector, *animate, *blend;
};

// Select idles until the move flag is set. Then it stores the colour and sends the object either
// to a charge, with the ended count at 0, or straight to a burst, with the count at 2.
TEST_F(MoveEffects, SelectWaitsForTheMoveFlagThenColoursAndPicksTheNextState) {
    struct Case {
        uint8_t move;
        uint32_t colour;  // R G B 0
        uint32_t next;
        // A burst starts only once this count has reached 2. Moves that skip the charge are
        // therefore given 2 here, or they would wait for a charge that was not made.
        uint16_t ended;
    };
    const Case cases[] = {
        {0, 0xFFFFFF00, v::move_effect_charge, 0},        {5, 0xFFFFFF00, v::move_effect_burst, 2},
        {8, 0xFFFFFF00, v::move_effect_burst, 2},         {12, 0xFFFFFF00, v::move_effect_charge, 0},
        {16, 0xFF400000, v::move_effect_charge_coloured, 0}, {17, 0x0080FF00, v::move_effect_charge_coloured, 0},
        {18, 0xFFFF0000, v::move_effect_charge_coloured, 0}, {30, 0xFF400000, v::move_effect_burst_coloured, 2},
        {31, 0x0080FF00, v::move_effect_burst_coloured, 2},  {32, 0xFFFF0000, v::move_effect_burst_coloured, 2},
        {33, 0xFFFFFF00, v::move_effect_charge, 0},
    };
    for (const Case& c : cases) {
        const uint32_t o = move_object(c.move);
        // The 7s play the part of leftovers from an earlier move. The waiting run must already
        // clear the ended count.
        mem().u8(kMoveFlag, 0).u16(o + fx::ended, 7).u16(o + fx::spawned, 7);
        run_state(o);
        EXPECT_EQ(mem().u32(o + 0x1C), v::move_effect_select) << "waits for the flag";
        EXPECT_EQ(mem().u16(o + fx::ended), 0);
        mem().u8(kMoveFlag, 1);
        run_state(o);
        // The lowest byte is masked off because only the three colour bytes are compared.
        EXPECT_EQ(mem().u32(o + 0x34) & 0xFFFFFF00, c.colour) << int(c.move);
        EXPECT_EQ(mem().u32(o + 0x1C), c.next) << int(c.move);
        EXPECT_EQ(mem().u16(o + fx::ended), c.ended) << int(c.move);
        run(game::vram::object_destroy, o);
    }
}

TEST_F(MoveEffects, ChargeSpawnsItsGroupColourAndCountAtTheAttachmentPoint) {
    struct Case {
        uint8_t move;
        uint8_t count;
        uint32_t c1;
    };
    // The particle count grows by 5 within a group: moves 1 to 4 give 5, 10, 15 and 20, and moves
    // 9, 11 and 12 give 5, 15 and 20 in the second colour. Moves 6 and 20 get the count of 5 and
    // the first colour.
    for (const Case& c : {Case{1, 5, 0x00A0FFFF}, Case{2, 10, 0x00A0FFFF}, Case{3, 15, 0x00A0FFFF}, Case{4, 20, 0x00A0FFFF},
                          Case{6, 5, 0x00A0FFFF}, Case{9, 5, 0xFFC000FF}, Case{11, 15, 0xFFC000FF},
                          Case{12, 20, 0xFFC000FF}, Case{20, 5, 0x00A0FFFF}}) {
        const uint32_t o = move_object(c.move);
        sound = &fake(game::vram::sound_play);
        run(v::move_effect_charge, o, 0x8008DA88);
        const auto s = spawned(o);
        ASSERT_EQ(s.size(), 1u) << int(c.move);
        EXPECT_EQ(s[0].type, 0);
        EXPECT_EQ(s[0].count, c.count) << int(c.move);
        EXPECT_EQ(s[0].duration, 30);
        EXPECT_EQ(s[0].flags, 8);
        EXPECT_EQ(s[0].c0, 0xFFFFFFFFu);
        EXPECT_EQ(s[0].c1, c.c1) << int(c.move);
        EXPECT_EQ(s[0].c2, 0u);
        EXPECT_EQ(s[0].size_x, 0.5f);
        EXPECT_EQ(s[0].x, 3.0f) << "attachment point 3";
        // The charge leaves the count at 1, one short of what the burst needs. The state already
        // points to the burst, which then holds until the charge effect has ended.
        EXPECT_EQ(mem().u16(o + fx::ended), 1);
        EXPECT_EQ(sounds(), std::vector<uint32_t>{268});
        EXPECT_EQ(mem().u32(o + 0x1C), v::move_effect_burst);
        run(game::vram::object_destroy, o);
    }
}

TEST_F(MoveEffects, AChargeThatCannotBeMadeLetsTheBurstFollowAtOnceWithoutASound) {
    const uint32_t o = move_object(2);
    encounter(0);
    mem().u16(kPlayerStateBits, kPlayerCloseBit);
    // A spawn that returns 0 leaves no effect whose end could raise the count. The charge state
    // must write 2 itself, or the burst would wait forever.
    fake(v::effect_spawn_one_colour).returns({0});
    run(v::move_effect_charge, o, 0x8008DA88);
    EXPECT_EQ(mem().u16(o + fx::ended), 2);
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(point->calls().back().a[3], 6u) << "outside encounters with the player-state bit: point 6";
}

TEST_F(MoveEffects, BurstGroupsGiveColoursCountsAndDurationsFromTheBase) {
    mem().u16(kBaseBurst, 40);
    struct Case {
        uint8_t move;
        uint32_t core_start, core, burst;
        // The count applies to the second and third effects. The core is a single part in each
        // case.
        uint8_t c;
        // This is the core's duration with the base at 40. The other two effects are shorter by 20
        // and 10, so a core of 130 goes with 110 and 120.
        uint16_t a;
    };
    const Case cases[] = {
        {1, 0x50FFFFFF, 0x50FFFF00, 0x00A0FF00, 5, 100},  {6, 0xFF8000FF, 0xFF800000, 0xFF000000, 10, 130},
        {7, 0xFF8000FF, 0xFF800000, 0xFF000000, 20, 130}, {12, 0xFFFFFFFF, 0xFFA00000, 0xFFE00000, 20, 100},
        {0, 0xFFFFFFFF, 0x50FFFF00, 0x00A0FF00, 20, 100}, {14, 0xFFFFFFFF, 0x50FFFF00, 0x00A0FF00, 20, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.move));
        const uint32_t o = move_object(c.move);
        sound = &fake(game::vram::sound_play);
        // A count of 1 must hold the burst back. The 9 is a stale spawn count: the burst has to
        // clear it before spawning, so that the result is 3 and not 12.
        mem().u16(o + fx::ended, 1).u16(o + fx::spawned, 9);
        run(v::move_effect_burst, o, 0x8008DA88);
        EXPECT_TRUE(spawned(o).empty()) << "waits while +0x4C is below 2";
        mem().u16(o + fx::ended, 2);
        run(v::move_effect_burst, o, 0x8008DA88);
        const auto s = spawned(o);
        ASSERT_EQ(s.size(), 3u);
        EXPECT_EQ(s[0].type, 1);
        EXPECT_EQ(s[0].c0, c.core_start);
        EXPECT_EQ(s[0].c1, c.core);
        EXPECT_EQ(s[0].count, 1);
        EXPECT_EQ(s[0].duration, c.a);
        EXPECT_EQ(s[0].flags, 12);
        EXPECT_EQ(s[0].x, 10.0f) << "the actor's root";
        EXPECT_EQ(s[0].size_x, std::bit_cast<float>(mem().u32(kCoreX)));
        // The second and third effects share their colours, their count and attachment point 27.
        // They differ in type, duration and flags.
        for (size_t k : {1u, 2u}) {
            EXPECT_EQ(s[k].type, k == 1 ? 2 : 3);
            EXPECT_EQ(s[k].c0, 0xFFFFFFFFu);
            EXPECT_EQ(s[k].c1, c.burst);
            EXPECT_EQ(s[k].count, c.c);
            EXPECT_EQ(s[k].duration, c.a - (k == 1 ? 20 : 10));
            EXPECT_EQ(s[k].flags, k == 1 ? 9 : 8);
            EXPECT_EQ(s[k].x, 27.0f) << "point 27";
        }
        EXPECT_EQ(mem().u16(o + fx::spawned), 3) << "cleared, then one per effect";
        EXPECT_EQ(sounds(), std::vector<uint32_t>{269});
        EXPECT_EQ(mem().u32(o + 0x1C), v::move_effect_end);
        run(game::vram::object_destroy, o);
    }
}

TEST_F(MoveEffects, MoveSixteenChargesWhiteToOrangeAndBurstsInItsColourWithSound266) {
    const uint32_t o = move_object(16);
    mem().u8(kMoveFlag, 1);
    run_state(o);
    // The first run takes the object through select, the second through the coloured charge. The
    // plain charge uses two colours, while this one keeps white for the first two and puts the
    // move's own colour in the third.
    run_state(o);
    auto s = spawned(o);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].c0, 0xFFFFFFFFu);
    EXPECT_EQ(s[0].c1, 0xFFFFFFFFu);
    EXPECT_EQ(s[0].c2, 0xFF4000FFu);
    EXPECT_EQ(s[0].count, 10);
    EXPECT_EQ(mem().u32(o + 0x1C), v::move_effect_burst_coloured);
    // The charge effect is not run in this test, so its end is written in by hand.
    mem().u16(o + fx::ended, 2);
    run_state(o);
    s = spawned(o);
    // The first of the three is the charge effect, still in the child list, so the coloured burst
    // itself adds only two. The checks below start at index 1 for that reason.
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[1].type, 7);
    EXPECT_EQ(s[1].count, 1);
    EXPECT_EQ(s[1].duration, 60);
    EXPECT_EQ(s[1].c0, 0xFF4000FFu);
    EXPECT_EQ(s[1].c1, 0xFF400000u);
    EXPECT_EQ(s[2].type, 2);
    EXPECT_EQ(s[2].count, 30);
    EXPECT_EQ(s[2].duration, 60);
    EXPECT_EQ(sounds(), (std::vector<uint32_t>{268, 266}));
}

TEST_F(MoveEffects, EndWaitsForTheRequestAndEveryEffectThenReleasesTheFilesOutsideEncounters) {
    for (uint8_t flag : {0, 1}) {
        encounter(flag);
        released = &fake(game::vram::release_file_reference);
        const uint32_t o = move_object(1);
        // With 3 effects spawned the target is 5: the 2 that let the burst start, plus one for
        // each effect. The top bit, 0x8000, is the actor's request to end and is kept in the same
        // halfword. Neither 5 nor 0x8004 is enough, only 0x8005.
        mem().u16(o + fx::spawned, 3).u16(o + fx::ended, 5);
        run(game::vram::object_set_state, o, v::move_effect_end);
        run_state(o);
        EXPECT_EQ(mem().u32(kMoveEffect), o) << "no end request yet";
        mem().u16(o + fx::ended, 0x8004);
        run_state(o);
        EXPECT_EQ(mem().u32(kMoveEffect), o) << "one effect still running";
        mem().u16(o + fx::ended, 0x8005);
        run_state(o);
        EXPECT_EQ(mem().u32(kMoveEffect), 0u);
        std::vector<uint32_t> got;
        for (const auto& c : released->calls()) got.push_back(c.a[0]);
        // An encounter keeps its files, so the list of releases must then be empty. Outside one,
        // the five files that prepare asked for are given back in the same order.
        EXPECT_EQ(got, (flag == 1 ? std::vector<uint32_t>{} : std::vector<uint32_t>{426, 427, 428, 429, 431}));
    }
}

TEST_F(MoveEffects, PrepareLoadsTheFilesOutsideEncountersAndWaitsForOneNotResident) {
    struct Case {
        uint8_t encounter;
        // These are the answers to successive requests. In the second case the third file is
        // refused, so the state stops asking after 428 and leaves the step at 2, the number of
        // files it already has.
        std::initializer_list<uint32_t> answers;
        std::vector<uint32_t> asked;
        uint8_t step;
    };
    const Case cases[] = {
        {0, {1}, {426, 427, 428, 429, 431}, 5},
        {0, {1, 1, 0}, {426, 427, 428}, 2},
        {1, {1}, {}, 0},
    };
    for (const Case& c : cases) {
        encounter(c.encounter);
        // The step survives from one case to the next. Left at 5 by the first case, it would make
        // the second ask for nothing.
        mem().u8(kFileStep, 0);
        files = &fake(game::vram::request_resource_file).returns(c.answers);
        const uint32_t o = move_object(1);
        run_state(actor);
        std::vector<uint32_t> asked;
        // The file number is the second argument of the request, whereas the release routine takes
        // it as its first.
        for (const auto& call : files->calls()) asked.push_back(call.a[1]);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(mem().u8(kFileStep), c.step);
        EXPECT_EQ(mem().u32(actor + 0x1C), v::move_actor_prepare) << "the charge has not begun";
        run(game::vram::object_destroy, o);
    }
}

// The actor's states from begin to finish, inside and outside an encounter.
TEST_F(MoveEffects, TheActorsStatesCarryItThroughTheMoveAndBack) {
    struct Case {
        uint8_t encounter, move;
        uint16_t player_bits;
        // The move chooses between entries A and B, but the close bit outside an encounter
        // overrides that: the actor then goes to the return entry itself, with a blend of 65 in
        // place of 3.
        uint32_t entry;
        uint16_t blend;
        uint32_t back;
    };
    const Case cases[] = {
        {1, 6, 0, kMoveEntryB, 3, kSideReturn},
        {1, 2, 0, kMoveEntryA, 3, kSideReturn},
        {0, 31, 0, kMoveEntryB, 3, kFieldPlayerState},
        {0, 1, kPlayerCloseBit, kReturnEntry, 65, kFieldPlayerState},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.move));
        encounter(c.encounter);
        mem().u16(kPlayerStateBits, c.player_bits | 0x10).u8(kMoveFlag, 0).u8(kFileStep, 0);
        // The saved status is all ones so that the final value shows exactly which bits finish
        // removes: 0xFFFFFFFF becomes 0x7E78FFFF, which drops 0x81870000.
        mem().u32(kPlayerSide + kSideReturnState, kSideReturn).u32(kPlayerSide + kSideSavedStatus, 0xFFFFFFFF)
            .u32(kPlayerSide + kSideSavedStateWord, 0x1234);
        mem().u32(actor + 0x2C, 0x80).u32(kSlot + slot::reference, 0x00150002).u16(kSlot + slot::frame, 12)
            .u16(kSlot + slot::play_flags, 0x10);
        const uint32_t o = move_object(c.move);
        EXPECT_EQ(mem().u8(o + 0x30), c.move);
        EXPECT_EQ(mem().u32(actor + 0x2C) & 0x80, 0u);
        EXPECT_EQ(mem().u16(kPart + 0x28), 64) << "in the close-up";
        EXPECT_EQ(mem().u32(actor + 0x1C), v::move_actor_prepare);
        run_state(actor);
        EXPECT_EQ(mem().u32(actor + 0x1C), v::move_actor_prepare);
        // A non-zero ended count tells the actor that the charge has begun. Until then it stays in
        // prepare, even with its files loaded.
        mem().u16(o + fx::ended, 1);
        run_state(actor);
        EXPECT_EQ(mem().u32(actor + 0x1C), v::move_actor_wait);
        EXPECT_EQ(mem().u32(kSlot + slot::entry), c.entry);
        EXPECT_EQ(mem().u16(kSlot + slot::blend), c.blend);
        EXPECT_EQ(mem().u16(kSlot + slot::state), kSeqBlendCurrent);
        EXPECT_EQ(mem().u32(kReturnEntry), 0x00150002u);
        // The slot's play flags were 0x10. Outside an encounter they are kept and bit 0 is added,
        // giving 0x11, while in an encounter only 0x01 is stored.
        EXPECT_EQ(mem().u16(kReturnEntry + 4), c.encounter == 1 ? 0x01 : 0x11);
        EXPECT_EQ(mem().u16(kReturnEntry + 12), 12);
        EXPECT_EQ(mem().u32(kSlot + kSavedReference), 0x00150002u);
        // The move animation: its chain leads back to the return entry.
        mem().u32(c.entry + 8, c.entry == kReturnEntry ? 0 : kReturnEntry);
        run_state(actor);
        EXPECT_EQ(mem().u32(actor + 0x1C), v::move_actor_wait) << "the move flag is not set";
        mem().u8(kMoveFlag, 1);
        // Wait is left only when the move flag is set and the animation has come round to playing
        // the return entry. This puts the slot there without running the sequence.
        mem().u32(kSlot + slot::entry, kReturnEntry).u16(kSlot + slot::state, kSeqPlay);
        // A different reference is planted so that finding 0x00150002 after finish proves it was
        // restored and not merely left alone.
        mem().u32(kSlot + slot::reference, 0x00990001);
        run_state(actor);
        EXPECT_EQ(mem().u32(actor + 0x1C), v::move_actor_finish);
        // The request bit is what move_effect_end waits for. The move flag is cleared in the same
        // step, or the next move's select would pass without waiting.
        EXPECT_EQ(mem().u16(o + fx::ended) & 0x8000, 0x8000);
        EXPECT_EQ(mem().u8(kMoveFlag), 0);
        run_state(actor);
        EXPECT_EQ(mem().u32(actor + 0x1C), v::move_actor_finish) << "the effect object still exists";
        run(game::vram::object_destroy, o);
        // Finish polls this word and hands the actor back only when it is 0, so the effects are
        // gone before the actor's next state begins.
        mem().u32(kMoveEffect, 0);
        run_state(actor);
        EXPECT_EQ(mem().u32(actor + 0x1C), c.back);
        EXPECT_EQ(mem().u32(kSlot + slot::reference), 0x00150002u) << "the saved animation";
        EXPECT_EQ(vector->calls().back().a[1], 0x00150002u);
        EXPECT_EQ(vector->calls().back().stack[0], 0x3FFFFu) << "parts 0 to 18";
        EXPECT_EQ(mem().u16(kPart + 0x28), 0x1000);
        if (c.encounter == 1) {
            EXPECT_EQ(mem().u32(kPlayerSide + kSideStatus), 0x7E78FFFFu);
            EXPECT_EQ(mem().u32(kPlayerSide + kSideStateWord), 0x1234u);
            EXPECT_EQ(mem().u32(actor + 0x2C) & 0x80, 0u);
        } else {
            // Bit 0x80 was cleared by begin. It comes back only outside an encounter, where finish
            // also clears bit 0x10 of the player's state bits.
            EXPECT_EQ(mem().u32(actor + 0x2C) & 0x80, 0x80u);
            EXPECT_EQ(mem().u16(kPlayerStateBits) & 0x10, 0);
        }
    }
}

// File 57's role: a test routine starts a move; the object pass runs the actor
// and its move effect object until the move's effects have ended and its files
// are released.
TEST_F(MoveEffects, AMoveStartedByItsCallerRunsToItsEndWithItsFilesReleased) {
    encounter(0);
    mem().u16(kBaseBurst, 0);
    // Two refusals hold the actor in prepare for two frames. The third request succeeds, and so do
    // those after it.
    files = &fake(game::vram::request_resource_file).returns({0, 0, 1});
    blend->returns({1});
    animate->returns({1});
    mem().u8(kPlayerSide + kSideMove, 9);
    // The move animation of the game's data: one entry cut back into the actor's own.
    mem().u32(kMoveEntryA, 0x00150007).u16(kMoveEntryA + 6, 0).u32(kMoveEntryA + 8, kReturnEntry);
    const uint32_t caller = 0x80400500;
    // The caller is a fake placed at an address of its own. It loads the argument registers and
    // calls begin from inside a running routine, as game code would.
    fake(caller).does([this](uint8_t* rdram, vuderu_context* c) {
        c->r4 = game::sext(actor);
        c->r5 = game::sext(0x8008DA88);
        game::call(rdram, c, v::move_effect_begin, actor, 0x8008DA88u);
    });
    run(game::vram::object_gather_parts, actor);
    run(caller);
    const uint32_t o = mem().u32(kMoveEffect);
    ASSERT_NE(o, 0u);
    // The limit of 400 frames only stops a move that hangs. The check after the loop then reports
    // the state in which the actor was left.
    for (int frame = 0; frame < 400 && mem().u32(actor + 0x1C) != kFieldPlayerState; ++frame) {
        // By frame 5 the files are in, since the refusals cost only frames 0 and 1. The effect
        // object has been waiting in select until now.
        if (frame == 5) mem().u8(kMoveFlag, 1);  // the main segment signals the move
        // The word is read afresh before each use because the effect object can end, and clear it,
        // during its own run or be gone by the time the effects are walked.
        if (mem().u32(kMoveEffect) != 0) run_state(mem().u32(kMoveEffect));
        run_state(actor);
        // The effects as the object pass runs them.
        if (const uint32_t self = mem().u32(kMoveEffect); self != 0)
            for (uint32_t e = mem().u32(self + 0x08); e != 0;) {
                // The link is taken before the effect runs, because an effect that ends during its
                // state may be gone from the list afterwards.
                const uint32_t next = mem().u32(e);
                run_state(e);
                e = next;
            }
    }
    EXPECT_EQ(mem().u32(actor + 0x1C), kFieldPlayerState);
    EXPECT_EQ(mem().u32(kMoveEffect), 0u);
    std::vector<uint32_t> got;
    for (const auto& c : released->calls()) got.push_back(c.a[0]);
    EXPECT_EQ(got, (std::vector<uint32_t>{426, 427, 428, 429, 431}));
    EXPECT_EQ(files->count(), 7u) << "two refusals, then the five files";
    // One charge and one burst sound show that neither state ran its spawning part twice over the
    // whole move.
    EXPECT_EQ(sounds(), (std::vector<uint32_t>{268, 269}));
}

}  // namespace move_effects_test
