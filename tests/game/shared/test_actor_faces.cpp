// Kind actors' faces and footsteps over a planted slot record, kind row, face
// record and footstep tables; the entry setters, the random numbers and the
// code files' sound and surface routines faked at their addresses.
#include <bit>
#include <deque>

#include "game/shared/shared_callees.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"
#include "tests/game/camera_fixture.h"
#include "tests/game/main_fixture.h"

namespace {

using namespace gametest;
namespace vram = game::vram;
namespace callee = game::shared_callee;
namespace gs = game::gs;

// The routines reach the slot record through the word at actor + 0x5C, so the tests steer an actor
// by writing its slot. The root part lies at actor + 0x400, outside the 0x100 bytes that SetUp
// clears.
constexpr uint32_t kFacesActor = 0x80470000, kFacesSlot = 0x801BD980, kFacesFace = 0x80480000, kFacesRoot = 0x80470400;
using gametest::fbits;

// Each test plants a kind, a frame number and timers, runs one face or footstep routine, and reads
// back the timers and the calls that reached the faked entry setters. The setters change no
// memory, so an expected face is always an entry number found in a recorded call.
class Faces : public MainTest {
protected:
    void SetUp() override {
        mem().fill(kFacesActor, 0x100, 0).fill(kFacesSlot, 224, 0).u32(kFacesActor + 0x5C, kFacesSlot);
        kind(0x111);
        // The second word puts the key 0x0111 in its upper half, at +4 of the row, and the sixth
        // word, at +0x14, points to the face record. The 0xFFFF written next is the key of the
        // following row and ends the search.
        mem().words(0x8017D460, {0, 0x01110000, 0, 0, 0, kFacesFace, 0, 0});
        mem().u16(0x8017D480 + 4, 0xFFFF);
        // Face record: kind 0x40, blinks, three extras.
        mem().u16(kFacesFace, 0x40).u16(kFacesFace + 2, 0x103).u16(kFacesFace + 4, 100).u16(kFacesFace + 6, 101);
        // The extras start at +8, and their count is the low byte of the halfword at +2: 0x103 is
        // the blink bit 0x100 plus three extras. The base entry 100 is at +4 and the blink entry
        // 101 at +6.
        mem().u16(kFacesFace + 8, 110).u16(kFacesFace + 10, 111).u16(kFacesFace + 12, 112);
        // This fixed record for the second layer has the same layout as a face record: kind 0x50,
        // four extras without the blink bit, base 200, and extras 210 to 213 from +8.
        mem().u16(0x8017D1D4, 0x50).u16(0x8017D1D6, 4).u16(0x8017D1D8, 200);
        for (uint16_t j = 0; j < 4; ++j) mem().u16(0x8017D1DC + 2 * j, 210 + j);
        entry = &fake(vram::set_root_part_entry_pointer);
        entry2 = &fake(vram::set_root_part_entry_pointer2);
        // The fake writes the result register itself, because each call must take the next planted
        // answer. A call beyond the planted ones gets 0, which is a valid roll and can start a
        // blink, so tests that expect no roll check the call count.
        random = &fake(vram::random_number).does([this](uint8_t*, vuderu_context* c) {
            c->r2 = rolls.empty() ? 0 : rolls.front();
            if (!rolls.empty()) rolls.pop_front();
        });
    }
    void kind(uint16_t k) { mem().u16(kFacesSlot + 0x0E, k); }
    void frame(uint16_t n) { mem().u16(gs(gs::frame_counter), n); }
    // This is the first layer's countdown; t2 reads the one at +0xA0, which the second layer and
    // the mouth use.
    uint32_t t1() { return mem().u16(kFacesSlot + 0x9E); }
    uint32_t t2() { return mem().u16(kFacesSlot + 0xA0); }
    // The third argument of a setter is the entry number, so this gives the faces shown, in call
    // order.
    std::vector<uint32_t> entries(const Fake& f) {
        std::vector<uint32_t> out;
        for (const auto& c : f.calls()) out.push_back(c.a[2]);
        return out;
    }
    // The random numbers' answers in turn (0 once used up).
    void roll(std::initializer_list<uint32_t> values) { rolls.assign(values); }
    std::deque<uint32_t> rolls;
    Fake *entry{}, *entry2{}, *random{};
};

// Mode 2 runs the expressions, mode 1 the blink, mode 0 the blink and the talk, and mode 7 the
// talk alone. Kind 285 goes to the condition face instead, even in mode 2. The state bit 0x10, a
// kind without a row, and a row without a face record each stop the tick before any of them.
TEST_F(Faces, TheTickDispatchesByKindAndFaceMode) {
    Fake& cond = fake(vram::actor_face_condition);
    Fake& expr = fake(vram::actor_face_expressions);
    Fake& blink = fake(vram::actor_face_blink);
    Fake& talk = fake(vram::actor_face_talk).returns({2, 4});
    struct Case {
        uint16_t kind, frozen;
        uint8_t mode;
        uint32_t face;
        size_t cond, expr, blink, talk;
    };
    const Case cases[] = {
        {0x111, 0x10, 2, kFacesFace, 0, 0, 0, 0}, {0, 0, 2, kFacesFace, 0, 0, 0, 0},  {0x222, 0, 2, kFacesFace, 0, 0, 0, 0},
        {0x111, 0, 2, 0, 0, 0, 0, 0},        {0x111, 0, 2, kFacesFace, 0, 1, 0, 0}, {0x111, 0, 1, kFacesFace, 0, 0, 1, 0},
        {0x111, 0, 0, kFacesFace, 0, 0, 1, 1},    {0x111, 0, 7, kFacesFace, 0, 0, 0, 1}, {285, 0, 2, kFacesFace, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " mode " << int(c.mode));
        // Only kind 285 gets its key planted; for the others the row stays 0x111, so kinds 0 and
        // 0x222 find nothing.
        mem().u16(0x8017D460 + 4, c.kind == 285 ? 285 : 0x111).u32(0x8017D460 + 0x14, c.face);
        kind(c.kind);
        mem().u16(gs(gs::player_state_bits), c.frozen).u8(kFacesSlot + 0x9D, c.mode);
        // The fakes keep their calls over the whole loop, so each case is judged by the
        // difference.
        const size_t before[4] = {cond.count(), expr.count(), blink.count(), talk.count()};
        run(vram::actor_face_tick, kFacesActor);
        EXPECT_EQ(cond.count() - before[0], c.cond);
        EXPECT_EQ(expr.count() - before[1], c.expr);
        EXPECT_EQ(blink.count() - before[2], c.blink);
        EXPECT_EQ(talk.count() - before[3], c.talk);
    }
    EXPECT_EQ(expr.calls().at(0).a[1], kFacesFace);
}

// A timer of 2 falls to 1 without a call, then to 0, which puts the base entry back. With the
// timer at 0, an odd frame rolls out of 700: 20 does nothing, 19 blinks.
TEST_F(Faces, BlinksCountDownAndRollOnOddFrames) {
    mem().u16(kFacesSlot + 0x9E, 2);
    run(vram::actor_face_blink, kFacesActor, kFacesFace);
    EXPECT_EQ(t1(), 1u);
    EXPECT_TRUE(entries(*entry).empty());
    run(vram::actor_face_blink, kFacesActor, kFacesFace);
    EXPECT_EQ(entries(*entry), std::vector<uint32_t>{100}) << "back to the base";
    frame(2);
    run(vram::actor_face_blink, kFacesActor, kFacesFace);
    EXPECT_EQ(random->count(), 0u) << "even frame";
    frame(3);
    roll({20, 19, 7});
    run(vram::actor_face_blink, kFacesActor, kFacesFace);
    EXPECT_EQ(entry->count(), 1u) << "20 is no blink";
    run(vram::actor_face_blink, kFacesActor, kFacesFace);
    EXPECT_EQ(entries(*entry), (std::vector<uint32_t>{100, 101}));
    EXPECT_EQ(entry->calls()[1].a[1], 0x40u);
    // The length is a second roll out of 10 plus 5, here 7 + 5.
    EXPECT_EQ(t1(), 12u);
    EXPECT_EQ(random->calls()[0].a[0], 700u);
    EXPECT_EQ(random->calls()[2].a[0], 10u);
    // A face without the blink bit never blinks.
    mem().u16(kFacesFace + 2, 3).u16(kFacesSlot + 0x9E, 0);
    run(vram::actor_face_blink, kFacesActor, kFacesFace);
    EXPECT_EQ(random->count(), 3u);
}

// Here the roll happens on even frames, the opposite of the plain blink. The roll divided by 20
// gives q, the index of the extra: 45 gives 2 and so entry 112, while 60 gives 3 and no call. A
// roll of 290 takes the blink range instead, and its timer is 4 + 5 = 9.
TEST_F(Faces, ExpressionsPickABlinkOrAnExtraEntry) {
    frame(3);
    run(vram::actor_face_expressions, kFacesActor, kFacesFace);
    EXPECT_EQ(random->count(), 0u) << "odd frame, timer 0: nothing";
    frame(2);
    roll({290, 4});
    run(vram::actor_face_expressions, kFacesActor, kFacesFace);
    EXPECT_EQ(entries(*entry), std::vector<uint32_t>{101}) << "281..300 blinks; q = 14 has no extra";
    EXPECT_EQ(t1(), 9u);
    mem().u16(kFacesSlot + 0x9E, 0);
    roll({45, 0});
    run(vram::actor_face_expressions, kFacesActor, kFacesFace);
    EXPECT_EQ(entries(*entry).back(), 112u) << "q = 2";
    EXPECT_EQ(t1(), 5u);
    mem().u16(kFacesSlot + 0x9E, 0);
    roll({60});
    run(vram::actor_face_expressions, kFacesActor, kFacesFace);
    EXPECT_EQ(entry->count(), 2u) << "q = 3 is past the three extras";
}

TEST_F(Faces, TheSecondLayerOfKinds321And322) {
    kind(321);
    // The first timer is still running at 5, so the first layer rolls nothing and the planted
    // numbers all go to the second layer. A second timer of 1 runs out in this call and restores
    // the fixed record's base.
    mem().u16(kFacesSlot + 0x9E, 5).u16(kFacesSlot + 0xA0, 1);
    frame(3);
    run(vram::actor_face_expressions, kFacesActor, kFacesFace);
    ASSERT_EQ(entry2->count(), 1u);
    EXPECT_EQ(entry2->calls()[0].a[1], 0x50u);
    EXPECT_EQ(entry2->calls()[0].a[2], 200u);
    // 39 starts a change, 0x102 picks the extra and 3 sets the time. Only the low byte of 0x102
    // counts, so j is 2 and the entry 210 + 2; the timer becomes 3 + 5.
    roll({39, 0x102, 3});
    run(vram::actor_face_expressions, kFacesActor, kFacesFace);
    ASSERT_EQ(entry2->count(), 2u);
    EXPECT_EQ(random->calls()[1].a[0], 4u);
    EXPECT_EQ(entry2->calls()[1].a[1], 0x40u) << "the face record's kind";
    EXPECT_EQ(entry2->calls()[1].a[2], 212u) << "j kept in 8 bits";
    EXPECT_EQ(t2(), 8u);
    kind(0x111);
    mem().u16(kFacesSlot + 0xA0, 0);
    // The timer is 0 on an odd frame and the empty queue would answer 0, so it is the kind alone
    // that keeps the second layer still.
    run(vram::actor_face_expressions, kFacesActor, kFacesFace);
    EXPECT_EQ(entry2->count(), 2u);
}

TEST_F(Faces, SpeakersByCodeAndByPairs) {
    // Each word is a pair, the message code above and the kind below, and a zero word ends the
    // table. The first pair with the code decides: kind 0x43 has a pair for 0x30, but behind the
    // one for 0x41, and so does not speak.
    mem().words(0x8017DBF4, {0x00300041, 0x00310042, 0x00300043, 0});
    struct Case {
        uint16_t code, kind;
        uint32_t speaks;
    };
    // Codes 1, 2, 6 and 8 have no pair in the table; their speakers are fixed kinds.
    const Case cases[] = {{1, 43, 1}, {1, 45, 0}, {6, 284, 1}, {8, 51, 1}, {2, 322, 1}, {2, 41, 0},
                          {0x30, 0x41, 1}, {0x30, 0x43, 0}, {0x31, 0x42, 1}, {0x32, 0x41, 0}};
    for (const Case& c : cases) {
        mem().u16(gs(gs::message_ended), c.code);
        kind(c.kind);
        EXPECT_EQ(run(vram::actor_is_speaker, kFacesActor), c.speaks) << c.code << " " << c.kind;
    }
}

TEST_F(Faces, TheMouthChangesEveryThirdFrameWhileTheKindSpeaks) {
    mem().words(0x8017DBF4, {0x00330111, 0});
    // The timer starts at 1, so the first call already sets a mouth. It is then reloaded with 3,
    // which gives calls 1, 4 and 7.
    mem().u16(gs(gs::message_ended), 0x33).u16(gs(gs::text_signal), 16).u16(kFacesSlot + 0xA0, 1);
    std::vector<uint32_t> shapes;
    for (int f = 0; f < 7; ++f) shapes.push_back(run(vram::actor_face_talk, kFacesActor, kFacesFace));
    EXPECT_EQ(shapes, std::vector<uint32_t>(7, 4));
    EXPECT_EQ(entries(*entry), (std::vector<uint32_t>{110, 110, 110})) << "frames 1, 4 and 7";
    // Shapes by mouth code and kind.
    struct Case {
        uint16_t code, kind;
        uint32_t shape;
    };
    // The shape returned is also the halfword index into the face record: shape 4 is the entry at
    // +8, 110, and shape 2 the base at +4, 100.
    const Case cases[] = {{48, 0x111, 5}, {64, 0x111, 5}, {80, 54, 4}, {17, 0x111, 2}};
    for (const Case& c : cases) {
        mem().u16(gs(gs::text_signal), c.code).u16(kFacesSlot + 0xA0, 1).words(0x8017DBF4, {0x00330000u | c.kind, 0});
        kind(c.kind);
        EXPECT_EQ(run(vram::actor_face_talk, kFacesActor, kFacesFace), c.shape) << c.code;
    }
    // Not speaking: the resting shape every frame; none without extras.
    mem().u16(gs(gs::message_ended), 0).u16(gs(gs::text_signal), 16);
    const size_t before = entry->count();
    EXPECT_EQ(run(vram::actor_face_talk, kFacesActor, kFacesFace), 2u);
    // Resting leaves the timer at 1, so the mouth can move on the first frame of speech.
    EXPECT_EQ(t2(), 1u);
    EXPECT_EQ(entries(*entry).back(), 100u);
    mem().u16(kFacesFace + 2, 0x100);
    run(vram::actor_face_talk, kFacesActor, kFacesFace);
    EXPECT_EQ(entry->count(), before + 1);
    kind(322);
    // Kind 322 rests through the second setter and the fixed record, so its own face record having
    // no extras does not matter.
    run(vram::actor_face_talk, kFacesActor, kFacesFace);
    EXPECT_EQ(entry2->calls().back().a[2], 200u) << "u16 at 0x8017D1D4 + 4";
}

// The face follows current over maximum: above 0.5 the base, from 0.5 down the first extra, from
// 0.25 down the second. So 50 of 100 gives 110, 26 still 110, and 25 gives 120.
TEST_F(Faces, Kind285FollowsItsSideInAnEncounter) {
    mem().u16(kFacesFace + 10, 120);
    mem().words(0x8018E288, {0x3FE00000, 0, 0x3FD00000, 0});  // 0.5, 0.25
    struct Case {
        uint8_t encounter;
        bool player;
        int16_t cur;
        uint32_t entry;
    };
    // The first two cases have a current value of 0, which would give 120 by the ratio; the base
    // shows that only encounter flag 1 uses it.
    const Case cases[] = {{0, true, 0, 100},   {2, true, 0, 100},   {1, true, 60, 100}, {1, true, 50, 110},
                          {1, true, 26, 110},  {1, true, 25, 120},  {1, false, 10, 120}, {1, false, 90, 100}};
    mem().u16(0x801BC03C, 0).u16(0x801BC03E, 100).u16(0x801BC3D8, 10).u16(0x801BC3DA, 100);
    for (const Case& c : cases) {
        // The player object word decides which pair is read: the actor itself there means the
        // player's values, anything else the other side's.
        mem().u8(gs(gs::encounter_flag), c.encounter).u32(gs(gs::player_object), c.player ? kFacesActor : 0);
        mem().u16(c.player ? 0x801BC03C : 0x801BC3D8, static_cast<uint16_t>(c.cur));
        run(vram::actor_face_condition, kFacesActor, kFacesFace);
        EXPECT_EQ(entry->calls().back().a[2], c.entry) << int(c.encounter) << " " << c.cur;
    }
}

TEST_F(Faces, FootstepsByClassStepAndSurface) {
    Fake& surface = fake(callee::surface_type_at_object);
    Fake& sound = fake(callee::field_sound_at_point);
    // The position is read through the root part: its word at +0x2C points to the state, whose
    // floats at +4, +8 and +0xC are x, y and z.
    mem().u32(kFacesActor + 0x24, kFacesRoot).u32(kFacesRoot + 0x2C, kFacesRoot + 0x40);
    mem().f32(kFacesRoot + 0x44, 1.0f).f32(kFacesRoot + 0x48, 2.0f).f32(kFacesRoot + 0x4C, 3.0f);
    // A row of the first table is a class and four sounds, 10 bytes; the second table has six
    // sounds, 14 bytes. Class 0 ends either table and serves as the default row.
    const auto row_a = [&](uint32_t i, uint16_t cls, uint16_t base) {
        mem().u16(0x8017D250 + 10 * i, cls);
        for (uint16_t s = 0; s < 4; ++s) mem().u16(0x8017D250 + 10 * i + 2 + 2 * s, base + s);
    };
    row_a(0, 3, 10), row_a(1, 34, 340), row_a(2, 35, 350), row_a(3, 0, 990);
    const auto row_b = [&](uint32_t i, uint16_t cls, uint16_t base) {
        mem().u16(0x8017D3B8 + 14 * i, cls);
        for (uint16_t s = 0; s < 6; ++s) mem().u16(0x8017D3B8 + 14 * i + 2 + 2 * s, base + s);
    };
    row_b(0, 38, 380), row_b(1, 39, 390), row_b(2, 0, 900);
    struct Case {
        uint16_t cls, step;
        uint32_t surface, sound;
    };
    // In the first table steps 0 to 3 are columns, 4 and 6 share column 1, 5 uses column 2, and 7
    // is silent. The second table counts steps from 1, so step 6 of class 38 is 380 + 5 and step 0
    // is silent. Surface 1 moves class 34 to row 35 and 38 to row 39: 350 + 2 and 390 + 0.
    const Case cases[] = {{3, 0, 0, 10},   {3, 3, 0, 13},   {3, 4, 0, 11},   {3, 6, 0, 11},  {3, 5, 0, 12},
                          {3, 7, 0, 0},    {34, 2, 1, 352}, {34, 2, 0, 342}, {7, 1, 0, 991}, {38, 1, 1, 390},
                          {38, 6, 0, 385}, {38, 0, 1, 0},   {40, 2, 1, 901}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cls << " step " << c.step);
        mem().u16(kFacesSlot + 0x1A, c.cls);
        surface.returns({c.surface});
        const size_t before = sound.count();
        // The bit above the low 16 must be ignored, or no step would match.
        EXPECT_EQ(run(vram::actor_footstep_sound, kFacesActor, 0x10000 | c.step), c.sound);
        ASSERT_EQ(sound.count() - before, c.sound != 0 ? 1u : 0u);
        if (c.sound == 0) continue;
        const FakeCall& call = sound.calls().back();
        EXPECT_EQ(call.a[0], fbits(1.0f));
        EXPECT_EQ(call.a[2], fbits(3.0f));
        EXPECT_EQ(call.a[3], c.sound);
        EXPECT_EQ(call.stack[0], fbits(1.5f));
    }
    // A table whose first row has class 0 answers with that row.
    mem().u16(0x8017D250, 0).u16(kFacesSlot + 0x1A, 3);
    EXPECT_EQ(run(vram::actor_footstep_sound, kFacesActor, 1), 11u);
    // The step pose: part 18's constant vector first.
    Fake& part18 = fake(vram::kind_actor_vector_part18);
    // The pose returns the footstep's sound, 10 + 2 for step 2, and passes flag 1 to the part 18
    // routine, which selects the constant vector.
    EXPECT_EQ(run(vram::actor_step_pose, kFacesActor, 0x80500000, 2), 12u);
    ASSERT_EQ(part18.count(), 1u);
    EXPECT_EQ(part18.calls()[0].a[1], 0x80500000u);
    EXPECT_EQ(part18.calls()[0].a[2], 1u);
}

}  // namespace
