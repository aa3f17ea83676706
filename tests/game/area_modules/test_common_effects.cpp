// The timed effect states of code files 18, 21 and 22: every copy at its
// address, run through the lookup on an object with a part list, a gathered-part
// table and each part's state and compact records, against the copies' table
// (next state, step constant, scale float, display list, cast slot). The sums'
// bits are MIPS goldens (oracle/area_common_effects_oracle.c).
#include <bit>
#include <string>
#include <vector>

#include "game/area_modules/common_forms.h"
#include "game/code_files.h"
#include "game/records/kernel_records.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "runtime/overlays.h"
#include "tests/game/game_fixture.h"

namespace common_effects_test {

namespace gv = game::vram;
namespace cm = game::area_modules::common;

// A next of 0 marks a state with no follow-up: the tests of those rows expect object_set_state to
// stay uncalled. A data of 0 marks a state that reads no module constant, so its test writes none.
struct Copy {
    uint32_t file, vram, data, next;  // data: the display list, scale float or step double; next: 0 when none
};
// Width growth needs both a step constant and a cast slot, one address more than Copy holds. The
// slot differs by file: 3 in files 18 and 21, 2 in file 22.
struct GrowXzCopy {
    uint32_t file, vram, step, slot, next;
};

// The rows chain by address: each next here is the same file's row in kScaleStart, whose next is
// its row in kGrowXy, then kCountUntil. In file 22 that is 0x80240C68, 0x80240DEC, 0x80240E54,
// 0x80240ED0. A changed address has to be changed in both tables.
constexpr Copy kSetup[] = {{18, 0x80240E10, 0x80254420, 0x80240F94}, {21, 0x80241544, 0x8024F0E0, 0x802416C8},
                           {22, 0x80240C68, 0x8024BB88, 0x80240DEC}};
constexpr Copy kScaleStart[] = {{18, 0x80240F94, 0x8025BE00, 0x80240FFC}, {21, 0x802416C8, 0x80256F98, 0x80241730},
                                {22, 0x80240DEC, 0x8025250C, 0x80240E54}};
constexpr Copy kGrowXy[] = {{18, 0x80240FFC, 0x8025BE08, 0x80241078}, {21, 0x80241730, 0x80256FA0, 0x802417AC},
                            {22, 0x80240E54, 0x80252510, 0x80240ED0}};
constexpr Copy kCountUntil[] = {{18, 0x80241078, 0, 0x802410BC}, {21, 0x802417AC, 0, 0x802417F0},
                                {22, 0x80240ED0, 0, 0x80240F14}};
// File 18 has no row here. Its kCountUntil row leads to 0x802410BC instead, while the rows of
// files 21 and 22 lead to these two copies.
constexpr Copy kShrink[] = {{21, 0x802417F0, 0x80256FA8, 0}, {22, 0x80240F14, 0x80252518, 0}};
// A second chain starts here: fade-in, then kGrowY, then kGrowXz. In file 18 it runs 0x802415DC,
// 0x80241630, 0x802416A8 and leaves for 0x8024173C.
constexpr Copy kFadeIn[] = {{18, 0x802415DC, 0, 0x80241630}, {21, 0x80241C8C, 0, 0x80241CE0},
                            {22, 0x802413B8, 0, 0x8024140C}};
constexpr Copy kGrowY[] = {{18, 0x80241630, 0x8025BE38, 0x802416A8}, {21, 0x80241CE0, 0x80256FC0, 0x80241D58},
                           {22, 0x8024140C, 0x80252530, 0x80241484}};
constexpr GrowXzCopy kGrowXz[] = {{18, 0x802416A8, 0x8025BE40, 3, 0x8024173C}, {21, 0x80241D58, 0x80256FC8, 3, 0x80241DEC},
                                  {22, 0x80241484, 0x80252538, 2, 0x80241518}};
constexpr Copy kFadeOut[] = {{21, 0x80241F00, 0, 0}, {22, 0x8024162C, 0, 0}};

// MIPS goldens from 0.0: 200 steps of 0.0123, 10 of -0.37, 20 of 0.0123456789
// (the last two differ from sums formed in single).
constexpr uint32_t kGrown = 0x401D70AEu, kShrunk = 0xC06CCCCBu, kRisen = 0x3E7CD6E5u;
// Twenty steps of this give about 0.2469, the value whose float bits are kRisen. Changing it, or
// the twenty frames, needs a new golden.
constexpr double kRise = 0.0123456789;

// Since object_set_state is a fake, a state change is recorded but not carried out. A test can
// therefore keep stepping the same address after its final branch and look at what a further frame
// would do.
class CommonEffects : public gametest::GameTest {
protected:
    // The regions lie far enough apart that the twenty records of one kind cannot run into the
    // next: the part states, the largest, take 20 * 0xC0 = 0xF00 bytes of the 0x10000 up to
    // kCompacts.
    static constexpr uint32_t kObject = 0x80300000, kParts = 0x80301000, kPartRecords = 0x80310000,
                              kStates = 0x80320000, kCompacts = 0x80330000, kSlotRecord = 0x80340000,
                              kMember = 0x80341000, kOtherMember = 0x80341200;
    // One more than the count of 19 that SetUp stores, so that part 19 exists and can show that
    // the set-up stops before it.
    static constexpr uint32_t kMaxParts = 20;
    // The tests call this again for each copy. It clears what the last copy wrote and installs the
    // fakes anew, and the expected counts of 0 and 1 rely on starting over here.
    void SetUp() override {
        mem().fill(kObject, 0xB4, 0).fill(kMember, 0xB4, 0).fill(kOtherMember, 0xB4, 0);
        mem().fill(kStates, 0xC0 * kMaxParts, 0).fill(kCompacts, 0x50 * kMaxParts, 0);
        give_parts(kMaxParts);
        // The layered set-up takes its part count from this halfword: with 19 it works on parts 1
        // to 18 and flattens part 0.
        mem().u32(kObject + 0x5C, kSlotRecord).u16(kSlotRecord + 0x0C, 19);
        set_state = &fake(gv::object_set_state);
        sounds = &fake(gv::sound_play_twin);
    }
    // The object owns parts 0 .. owned - 1; the gathered table lists all twenty.
    void give_parts(uint32_t owned) {
        // Part records are rebuilt for all twenty whatever is owned, so a second call with a
        // smaller number leaves no old links behind. Only the list is shortened; the table at
        // kParts stays full.
        for (uint32_t i = 0; i < kMaxParts; ++i) {
            const uint32_t p = part(i);
            mem().fill(p, 52, 0).u32(p + 0x2C, state(i)).u32(p + 0x30, compact(i)).u8(p + 0x22, 1);
            // The last owned part ends the list with 0, and so do the parts after it. With owned =
            // 10, part 8 links to part 9 and part 9 links to nothing.
            mem().u32(p + 0x10, i + 1 < owned ? part(i + 1) : 0).u32(kParts + 4 * i, p);
        }
        mem().u32(kObject + 0x24, owned > 0 ? part(0) : 0);
    }
    static uint32_t part(uint32_t i) { return kPartRecords + 0x40 * i; }
    static uint32_t state(uint32_t i) { return kStates + 0xC0 * i; }
    static uint32_t compact(uint32_t i) { return kCompacts + 0x50 * i; }
    // The files occupy the same address range, so the file under test has to be loaded before one
    // of its copies is run by address.
    void load(uint32_t file) {
        for (auto p : game::code_file_rows(file))
            for (const auto& row : p) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
    }
    // One call stands for one frame, with the object and its gathered-part table as the two
    // arguments.
    void step(uint32_t vram) { run(vram, kObject, kParts); }
    // The high word goes to the lower address, the order in which a big-endian MIPS double load
    // expects its halves.
    void f64(uint32_t at, double d) {
        const uint64_t b = std::bit_cast<uint64_t>(d);
        mem().u32(at, static_cast<uint32_t>(b >> 32)).u32(at + 4, static_cast<uint32_t>(b));
    }
    float fl(uint32_t at) { return std::bit_cast<float>(mem().u32(at)); }
    uint16_t countdown() { return mem().u16(kObject + 0x92); }
    static std::string where(uint32_t file, uint32_t vram) {
        char s[40];
        std::snprintf(s, sizeof s, "file %u copy 0x%08X", file, vram);
        return s;
    }
    // A timed state entered with `c` frames: its step runs c times, frame c + 1
    // takes the final branch (set_state calls counted).
    std::size_t states_after(uint32_t vram, uint32_t frames) {
        // The count runs from the last SetUp, not from this loop. A result of 0 therefore shows
        // that no frame of the countdown has changed the state.
        for (uint32_t i = 0; i < frames; ++i) step(vram);
        return set_state->count();
    }
    gametest::Fake *set_state{}, *sounds{};
};

TEST_F(CommonEffects, LayeredSetupTintsParts1ToNMinus1WithTheModulesListAndTheOuterAlphasAndFlattensPart0) {
    for (const Copy& c : kSetup) {
        SetUp();
        load(c.file);
        // Starting from flags 5 and a scale of 3.0 makes both effects visible: bit 0x100 must be
        // added without losing the 5, and part 0's scale must really be written.
        for (uint32_t i = 0; i < kMaxParts; ++i) mem().u32(state(i) + 0x24, 0x5).f32(state(i) + 0x18, 3.0f);
        mem().u32(state(0) + 0x48, 0x11223344);
        step(c.vram);
        const std::string w = where(c.file, c.vram);
        for (uint32_t i = 1; i < 19; ++i) {
            EXPECT_EQ(mem().u32(state(i) + 0x24), 0x105u) << w << " part " << i;
            // The list address is stored with bit 0x40000000 added: for file 22, 0x8024BB88
            // becomes 0xC024BB88.
            EXPECT_EQ(mem().u32(state(i) + 0x30), c.data | 0x40000000u) << w << " part " << i;
            // Parts 13 to 15 and 16 to 18 repeat one falling series, 125, 90, 54; part 1 has 162
            // and the rest 180. The alpha is the low byte of the colour word, so part 1 ends up as
            // 0x3CFF3CA2.
            const uint32_t alpha = i == 1 ? 162 : (i == 13 || i == 16) ? 125 : (i == 14 || i == 17) ? 90 : (i == 15 || i == 18) ? 54 : 180;
            EXPECT_EQ(mem().u32(state(i) + 0x48), 0x3CFF3C00u | alpha) << w << " part " << i;
        }
        EXPECT_EQ(mem().u32(state(19) + 0x24), 0x5u) << w << ": part n is not touched";
        EXPECT_EQ(mem().u32(state(0) + 0x48), 0x11223344u) << w << ": part 0 keeps its colour";
        // The words are compared as bits, so a scale of -0.0 would fail as well.
        for (uint32_t f : {0x18u, 0x1Cu, 0x20u}) EXPECT_EQ(mem().u32(state(0) + f), 0u) << w;
        ASSERT_EQ(set_state->count(), 1u) << w;
        EXPECT_EQ(set_state->calls()[0].a[1], c.next) << w;
    }
}

// The host's guard: a model with fewer parts than the routine addresses keeps
// the parts it has; the others are skipped, and the actor still moves on.
TEST_F(CommonEffects, LayeredSetupOfASmallerModelTintsThePartsItHasAndSkipsTheRest) {
    load(22);
    // The table still lists all twenty parts and the stored count is still 19. What limits the
    // routine here is the object's own list, which ends at part 9.
    give_parts(10);
    step(0x80240C68);
    EXPECT_EQ(mem().u8(state(1) + 0x4B), 162u);
    EXPECT_EQ(mem().u8(state(9) + 0x4B), 180u);
    for (uint32_t i = 10; i < 19; ++i) EXPECT_EQ(mem().u32(state(i) + 0x48), 0u) << "part " << i << " skipped";
    EXPECT_EQ(set_state->count(), 1u);
}

// The signal is a nonzero countdown. The state then overwrites it with 200, the number of steps
// the growth after it will make.
TEST_F(CommonEffects, ScaleStartWaitsForTheSignalThenSetsScale00KAnd200Frames) {
    for (const Copy& c : kScaleStart) {
        SetUp();
        load(c.file);
        // x and y start at 9 so that the waiting frames can be seen to leave them alone and the
        // signalled frame to zero them.
        mem().f32(c.data, 1.75f).f32(state(0) + 0x18, 9.0f).f32(state(0) + 0x1C, 9.0f);
        for (int i = 0; i < 3; ++i) step(c.vram);
        const std::string w = where(c.file, c.vram);
        EXPECT_EQ(set_state->count(), 0u) << w;
        EXPECT_EQ(fl(state(0) + 0x18), 9.0f) << w;
        mem().u16(kObject + 0x92, 1);
        step(c.vram);
        EXPECT_EQ(fl(state(0) + 0x18), 0.0f) << w;
        EXPECT_EQ(fl(state(0) + 0x1C), 0.0f) << w;
        EXPECT_EQ(fl(state(0) + 0x20), 1.75f) << w;
        EXPECT_EQ(countdown(), 200u) << w;
        ASSERT_EQ(set_state->count(), 1u) << w;
        EXPECT_EQ(set_state->calls()[0].a[1], c.next) << w;
    }
}

// Countdown c -> c steps, the state left in frame c + 1 without a step.
TEST_F(CommonEffects, GrowXyStepsXAndYInDoubleForItsCountdownAndMovesOnInTheNextFrame) {
    for (const Copy& c : kGrowXy) {
        // 200 checks the accumulated sum, 1 the shortest growth, and 0 the edge where the first
        // frame already takes the final branch and nothing grows.
        for (uint16_t frames : {200, 1, 0}) {
            SetUp();
            load(c.file);
            f64(c.data, 0.0123);
            mem().u16(kObject + 0x92, frames);
            const std::string w = where(c.file, c.vram) + " countdown " + std::to_string(frames);
            EXPECT_EQ(states_after(c.vram, frames), 0u) << w;
            step(c.vram);
            ASSERT_EQ(set_state->count(), 1u) << w;
            EXPECT_EQ(set_state->calls()[0].a[1], c.next) << w;
            // The final branch must not decrement once more, or the halfword would wrap to 0xFFFF
            // and hand the next state a huge countdown.
            EXPECT_EQ(countdown(), 0u) << w;
            // The bits are compared for the long run alone, where rounding has had 200 additions
            // to build up to about 2.46.
            if (frames == 200) {
                EXPECT_EQ(mem().u32(state(0) + 0x18), kGrown) << w;
                EXPECT_EQ(mem().u32(state(0) + 0x1C), kGrown) << w;
            }
            if (frames == 0) {
                EXPECT_EQ(mem().u32(state(0) + 0x18), 0u) << w;
            }
            EXPECT_EQ(mem().u32(state(0) + 0x20), 0u) << w << ": z does not grow";
        }
    }
}

TEST_F(CommonEffects, ASignalDuringGrowthLeavesOneMoreStep) {
    load(18);
    f64(0x8025BE08, 0.5);
    mem().u16(kObject + 0x92, 200);
    for (int i = 0; i < 50; ++i) step(0x80240FFC);
    // Fifty steps of 0.5 have brought the scale to 25.0 and the countdown to 150. Storing 1
    // replaces what is left, so one more step gives 25.5 and the frame after it changes state.
    mem().u16(kObject + 0x92, 1);  // script_object_signal
    step(0x80240FFC);
    EXPECT_EQ(fl(state(0) + 0x18), 25.5f);
    EXPECT_EQ(set_state->count(), 0u);
    step(0x80240FFC);
    EXPECT_EQ(set_state->count(), 1u);
    EXPECT_EQ(fl(state(0) + 0x18), 25.5f);
}

TEST_F(CommonEffects, CountUntilSignalCountsAWrappingByteThenStarts10Frames) {
    for (const Copy& c : kCountUntil) {
        SetUp();
        load(c.file);
        // The counter starts near its top so that ten frames wrap it: 250 + 10 - 256 = 4. The byte
        // behind it would change if the routine stored a halfword.
        mem().u8(kObject + 0x94, 250).u8(kObject + 0x95, 0x77);
        for (int i = 0; i < 10; ++i) step(c.vram);
        const std::string w = where(c.file, c.vram);
        EXPECT_EQ(mem().u8(kObject + 0x94), 4u) << w;
        EXPECT_EQ(mem().u8(kObject + 0x95), 0x77u) << w;
        EXPECT_EQ(set_state->count(), 0u) << w;
        // The signalled frame still counts, which takes the byte from 4 to 5, before the countdown
        // becomes the 10 frames that the shrink runs for.
        mem().u16(kObject + 0x92, 1);
        step(c.vram);
        EXPECT_EQ(mem().u8(kObject + 0x94), 5u) << w;
        EXPECT_EQ(countdown(), 10u) << w;
        ASSERT_EQ(set_state->count(), 1u) << w;
        EXPECT_EQ(set_state->calls()[0].a[1], c.next) << w;
    }
}

TEST_F(CommonEffects, ShrinkXzStepsXAndZForTenFramesThenHidesTheFirstPartEveryFrame) {
    for (const Copy& c : kShrink) {
        SetUp();
        load(c.file);
        // The constant is positive and the routine subtracts it: ten steps of 0.37 from 0 give
        // about -3.7, the value of kShrunk.
        f64(c.data, 0.37);
        mem().u32(state(0) + 0x18, 0).u32(state(0) + 0x1C, kGrown).u32(state(0) + 0x20, 0);
        mem().u16(kObject + 0x92, 10);
        const std::string w = where(c.file, c.vram);
        for (int i = 0; i < 10; ++i) step(c.vram);
        EXPECT_EQ(mem().u32(state(0) + 0x18), kShrunk) << w;
        EXPECT_EQ(mem().u32(state(0) + 0x20), kShrunk) << w;
        EXPECT_EQ(mem().u32(state(0) + 0x1C), kGrown) << w << ": y stays";
        EXPECT_EQ(mem().u8(part(0) + 0x22), 1u) << w;
        step(c.vram);
        EXPECT_EQ(mem().u8(part(0) + 0x22), 0u) << w << ": hidden in the eleventh frame";
        // Setting the byte back to 1 tells a store repeated in every frame from one made just once
        // at the end of the countdown.
        mem().u8(part(0) + 0x22, 1);
        step(c.vram);
        EXPECT_EQ(mem().u8(part(0) + 0x22), 0u) << w << ": and every frame after";
        EXPECT_EQ(set_state->count(), 0u) << w;
    }
}

// Twenty steps of 12 from 0 reach 240, just inside the byte. The alpha sits in the part's compact
// record, not in its state as in the layered set-up.
TEST_F(CommonEffects, FadeInRaisesPart6sAlphaBy12ForTwentyFramesThenStartsTheGrowth) {
    for (const Copy& c : kFadeIn) {
        SetUp();
        load(c.file);
        mem().u16(kObject + 0x92, 20);
        const std::string w = where(c.file, c.vram);
        EXPECT_EQ(states_after(c.vram, 20), 0u) << w;
        EXPECT_EQ(mem().u8(compact(6) + 0x4B), 240u) << w;
        step(c.vram);
        EXPECT_EQ(countdown(), 20u) << w;
        ASSERT_EQ(set_state->count(), 1u) << w;
        EXPECT_EQ(set_state->calls()[0].a[1], c.next) << w;
    }
    SetUp();
    load(18);
    // From 250 one step gives 262, which is stored as 6: the routine does not clamp, so a longer
    // countdown or a higher start would make the part flash back to nearly clear.
    mem().u16(kObject + 0x92, 1).u8(compact(6) + 0x4B, 250);
    step(0x802415DC);
    EXPECT_EQ(mem().u8(compact(6) + 0x4B), 6u) << "the alpha byte wraps";
}

TEST_F(CommonEffects, GrowYStepsPart5ThenPlaysSound564AndStartsTwentyFramesOfWidth) {
    for (const Copy& c : kGrowY) {
        SetUp();
        load(c.file);
        f64(c.data, kRise);
        mem().u16(kObject + 0x92, 20);
        const std::string w = where(c.file, c.vram);
        EXPECT_EQ(states_after(c.vram, 20), 0u) << w;
        EXPECT_EQ(mem().u32(compact(5) + 0x1C), kRisen) << w;
        // The sound belongs to the final branch. Playing it with the steps would repeat it for
        // twenty frames.
        EXPECT_EQ(sounds->count(), 0u) << w;
        step(c.vram);
        EXPECT_EQ(countdown(), 20u) << w;
        ASSERT_EQ(sounds->count(), 1u) << w;
        EXPECT_EQ(sounds->calls()[0].a[0], 564u) << w;
        ASSERT_EQ(set_state->count(), 1u) << w;
        EXPECT_EQ(set_state->calls()[0].a[1], c.next) << w;
    }
}

// The cast member is signalled before the state changes; the countdown is
// cleared after.
TEST_F(CommonEffects, GrowXzSignalsItsCastSlotsMemberThenChangesStateThenClearsItsCountdown) {
    for (const GrowXzCopy& c : kGrowXz) {
        SetUp();
        load(c.file);
        f64(c.step, kRise);
        // The slot that the other files use holds a second member, so a copy reading the wrong
        // slot signals a visible wrong object.
        const uint32_t other = c.slot == 3 ? 2 : 3;
        mem().u32(cm::cast_slot(c.slot), kMember).u32(cm::cast_slot(other), kOtherMember);
        mem().u16(kObject + 0x92, 20);
        const std::string w = where(c.file, c.vram);
        // This runs in the middle of the routine, at its state change. The member must already
        // hold 1 by then, and the 33 written here must be gone afterwards, which proves that the
        // clearing comes last.
        set_state->does([this, w](uint8_t*, vuderu_context*) {
            EXPECT_EQ(mem().u16(kMember + 0x92), 1u) << w << ": signalled first";
            mem().u16(kObject + 0x92, 33);
        });
        for (int i = 0; i < 20; ++i) step(c.vram);
        EXPECT_EQ(mem().u32(compact(5) + 0x18), kRisen) << w;
        EXPECT_EQ(mem().u32(compact(5) + 0x20), kRisen) << w;
        EXPECT_EQ(mem().u32(compact(5) + 0x1C), 0u) << w;
        EXPECT_EQ(mem().u16(kMember + 0x92), 0u) << w;
        step(c.vram);
        ASSERT_EQ(set_state->count(), 1u) << w;
        EXPECT_EQ(set_state->calls()[0].a[1], c.next) << w;
        EXPECT_EQ(countdown(), 0u) << w << ": cleared after the state change";
        EXPECT_EQ(mem().u16(kOtherMember + 0x92), 0u) << w << ": the other slot's member";
    }
}

TEST_F(CommonEffects, FadeOutLowersParts5And6ThenHoldsPart5sAlphaAt0) {
    for (const Copy& c : kFadeOut) {
        SetUp();
        load(c.file);
        // Part 5 loses 6 a frame and part 6 loses 12. Three frames take 3 down to -15, stored as
        // 241, and 100 down to 64.
        mem().u8(compact(5) + 0x4B, 3).u8(compact(6) + 0x4B, 100).u16(kObject + 0x92, 3);
        const std::string w = where(c.file, c.vram);
        for (int i = 0; i < 3; ++i) step(c.vram);
        EXPECT_EQ(mem().u8(compact(5) + 0x4B), static_cast<uint8_t>(3 - 18)) << w << ": wraps";
        EXPECT_EQ(mem().u8(compact(6) + 0x4B), 64u) << w;
        step(c.vram);
        EXPECT_EQ(mem().u8(compact(5) + 0x4B), 0u) << w;
        // A fresh value is zeroed again in the next frame, so the end state keeps storing 0 in
        // part 5. Part 6 is left at its last alpha.
        mem().u8(compact(5) + 0x4B, 9);
        step(c.vram);
        EXPECT_EQ(mem().u8(compact(5) + 0x4B), 0u) << w;
        EXPECT_EQ(mem().u8(compact(6) + 0x4B), 64u) << w;
        EXPECT_EQ(set_state->count(), 0u) << w;
    }
}

}  // namespace common_effects_test

namespace common_effects_test {

// The host's guard: an empty cast slot at the end of the width growth is
// reported and nothing is written; the state still moves on.
TEST_F(CommonEffects, GrowXzWithAnEmptyCastSlotSignalsNothingAndMovesOn) {
    load(22);
    // SetUp left the countdown at 0, so the single step below goes straight to the final branch. A
    // signal sent through the empty slot would change the word at offset 0x90, which holds the
    // halfword at 0x92.
    mem().u32(cm::cast_slot(2), 0).u32(0x80000090, 0x12345678);
    step(0x80241484);
    EXPECT_EQ(mem().u32(0x80000090), 0x12345678u);
    ASSERT_EQ(set_state->count(), 1u);
    EXPECT_EQ(set_state->calls()[0].a[1], 0x80241518u);
}

}  // namespace common_effects_test
