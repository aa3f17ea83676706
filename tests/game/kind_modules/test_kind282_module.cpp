// Kind 282 (code file 85): the far run with the long stick and Z by the ground
// distance (45, or 35 with status bits 13-15 at 3), the close branch entered
// and left within a going frame, the one low-gauge request, the R presses by
// +0x2FC mod 5 from a gauge of 80, and the chooser's +0x93.
#include "game/vram/encounter.h"
#include "game/vram/kind_modules.h"
#include "tests/game/kind_modules/module_frames.h"

namespace kind282_test {

namespace m282 = game::kind_modules::kind282::vram;
namespace ev = game::encounter::vram;
namespace enc = game::encounter;
using gametest::Fake;

const gametest::ModuleUnderTest k282{282, 85, 0x8038DB40, m282::func_8038CFC0_135A480, m282::func_8038CFF4_135A4B4,
                                     m282::func_8038D744_135AC04, m282::func_8038D830_135ACF0, m282::func_8038D8A8_135AD68};

class Kind282 : public gametest::ModuleFrames {
protected:
    void SetUp() override { load(k282); }
    // The plain distance stays at 30, beyond the close range, so the rows vary the ground distance
    // and the status field alone. `status13` fills the three bits from 13 up: 3 becomes 0x6000.
    // The row with 7 has those two bits set as well and still expects no Z, so the field must
    // equal 3, not merely contain it.
    void far(float hd, uint32_t status13 = 0) {
        set_distance(30.0f);
        set_ground_distance(hd);
        set_status(kOpponentSide, 1u << 21 | status13 << 13);
    }
    // Close at `step` with a gauge above half, +0x2FC = `kind`.
    void close(uint32_t d, uint8_t step, int16_t g, uint8_t kind = 0) {
        engage(d, step);
        // +0x04 is the gauge's maximum, so half is 50 here. Clearing +0x328 lets a row see whether
        // the frame made a request.
        mem().u16(kOpponentSide + 0x04, 100).u8(kOpponentSide + 0x2FC, kind).u8(kOpponentSide + 0x328, 0);
        // Marks the low-gauge request as already sent, so a row with a gauge of 50 shows the
        // ordinary cycle. A row that wants the request must write 0 here afterwards.
        mem().u16(d + 0x9A, 1);
        set_gauge(kOpponentSide, g);
    }
};

TEST_F(Kind282, DriverFrames) {
    // In this kind +0x9A is the mark of a sent request, where the kind 281 tests read a run count
    // at the same offset.
    const auto sent = [&](int16_t v) {
        return [this, v](uint32_t d, const char* w) { EXPECT_EQ(s16(d + 0x9A), v) << w; };
    };
    const auto waited = [&](uint8_t v) {
        return [this, v](uint32_t d, const char* w) { EXPECT_EQ(mem().u8(d + 0x90), v) << w; };
    };
    // The entry row expects the engaged state, the request value 3 and the mark within one frame.
    // The row that leaves beyond 20 starts with the mark at 0 and a gauge at half, and ends
    // disengaged with the mark at 1, so the request is still handled in the leaving frame. The
    // presses go by the remainder of +0x2FC by 5: 7 gives 2, 9 gives 4 and 5 gives 0. With
    // remainder 4 a gauge of 80 presses R and 79 backs off. The A of step 4 clears the mark, so a
    // later low gauge can send again.
    run_frames({
        {"far, ground 45: the long stick only", [&](uint32_t) { far(45.0f); }, 0, 80, kSentinel, kSentinel, 0, 0},
        {"far, ground 45.5: Z", [&](uint32_t) { far(45.5f); }, 0, 80, 0x2000, kSentinel, 0, 0},
        {"far, ground 35.5, bits 13-15 at 3: Z", [&](uint32_t) { far(35.5f, 3); }, 0, 80, 0x2000, kSentinel, 0, 0},
        {"far, ground 35.5, bits 13-15 at 7: no Z", [&](uint32_t) { far(35.5f, 7); }, 0, 80, kSentinel, kSentinel, 0, 0},
        {"far, ground 35, bits at 3: no Z", [&](uint32_t) { far(35.0f, 3); }, 0, 80, kSentinel, kSentinel, 0, 0},
        {"entering, gauge at half: the request in the same frame", [&](uint32_t d) { set_distance(14.0f); mem().u16(kOpponentSide + 0x04, 100).u16(d + 0x9A, 0); set_gauge(kOpponentSide, 50); }, kNone, 0, kSentinel, kSentinel, 1, 1,
         [&](uint32_t d, const char* w) { EXPECT_EQ(mem().u8(kOpponentSide + 0x328), 3u) << w; EXPECT_EQ(s16(d + 0x9A), 1) << w; }},
        {"sent already: the cycle backs off", [&](uint32_t d) { close(d, 1, 50); }, 0x1000, 40, kSentinel, kSentinel, 1, 1,
         [&](uint32_t, const char* w) { EXPECT_EQ(mem().u8(kOpponentSide + 0x328), 0u) << w; }},
        {"left beyond 20: steps 8 and 9 still run, no step", [&](uint32_t d) { close(d, 3, 50); mem().u16(d + 0x9A, 0); set_distance(20.5f); }, kNone, 0, kSentinel, kSentinel, 0, 0, sent(1)},
        {"mod 5 = 2, gauge 80: R, step 3, the wait from 0", [&](uint32_t d) { close(d, 1, 80, 7); mem().u8(d + 0x90, 9); }, kNone, 0, kSentinel, 0x10, 1, 3, waited(0)},
        {"mod 5 = 4, gauge 80: R, step 5, the wait from 0", [&](uint32_t d) { close(d, 1, 80, 9); mem().u8(d + 0x90, 9); }, kNone, 0, kSentinel, 0x10, 1, 5, waited(0)},
        {"mod 5 = 4, gauge 79: backs off", [&](uint32_t d) { close(d, 1, 79, 4); }, 0x1000, 40, kSentinel, kSentinel, 1, 1},
        {"mod 5 = 0, gauge 70: the move's buttons", [&](uint32_t d) { close(d, 1, 70, 5); }, kNone, 0, 0x21, kSentinel, 1, 2},
        {"step 2, taken 1: backs off", [&](uint32_t d) { close(d, 2, 70); mem().u8(kOpponentSide + 0x32, 0x21); }, 0x1000, 40, kSentinel, kSentinel, 1, 2},
        {"step 2 in its move: step 3", [&](uint32_t d) { close(d, 2, 70); mem().u32(kOpponentSide + 0x38, 1u << 31); }, kNone, 0, kSentinel, kSentinel, 1, 3},
        {"step 4, full, facing: A, the request cleared", [&](uint32_t d) { close(d, 4, 100); facing(true); }, kNone, 0, kSentinel, 0x8000, 1, 4, sent(0)},
        {"step 4, not facing: backs off", [&](uint32_t d) { close(d, 4, 100); }, 0x1000, 40, kSentinel, kSentinel, 1, 4, sent(1)},
    });
}

// The first part checks what the chooser does to the two step bytes, the second which flags and
// states make the second state call it.
TEST_F(Kind282, TheChooserKeepsTheStepBeforeAndTheSecondStateReplans) {
    fake(ev::random_choice).returns({0});
    clean();
    // Different values in the two bytes make the move visible: the old step 4 must end up in +0x93
    // while +0x92 goes to 0.
    mem().u8(planner_ + 0x92, 4).u8(planner_ + 0x93, 0);
    set_distance(60.0f);
    run(k282.chooser, planner_, kOpponentSide, kPlayerSide);
    EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), 0u) << "no distance rule";
    EXPECT_EQ(mem().u8(planner_ + 0x93), 4u);
    EXPECT_EQ(mem().u8(planner_ + 0x92), 0u);
    // Replaced only after the real chooser has been checked, because from here on its calls are
    // counted and its writes no longer happen.
    Fake& chooser = fake(k282.chooser);
    fake(ev::ai_direction_mask_changed).returns({0});
    struct Step {
        uint32_t own_state, foe_status;
        uint16_t flags, flags_after;
        std::size_t chosen;
    };
    // Out of the move, 0xA becomes 0x2 although 0x2 alone becomes 0, so handling flag 8 ends the
    // matter for that run and flag 2 waits for a later one. The foe's bit 19 calls the chooser and
    // leaves flag 8 in place. With bits 31 and 28 both set, flag 2 brings a new plan and is kept,
    // while flag 4 brings none.
    for (const Step& k : {Step{0, 1u << 19, 0x8, 0x8, 1}, Step{0, 0, 0xA, 0x2, 1}, Step{0, 0, 0x2, 0, 1},
                          Step{0, 0, 0x1, 0x1, 0}, Step{1u << 31 | 1u << 28, 0, 0x2, 0x2, 1}, Step{1u << 31 | 1u << 28, 0, 0x4, 0x4, 0}}) {
        clean();
        set_status(kPlayerSide, k.foe_status);
        mem().u32(kOpponentSide + 0x38, k.own_state).u16(planner_ + 0x9A, k.flags).u8(planner_ + 0xA8, 0);
        const std::size_t before = chooser.count();
        run(k282.second, planner_);
        EXPECT_EQ(chooser.count() - before, k.chosen) << k.flags << " " << k.own_state;
        EXPECT_EQ(mem().u16(planner_ + 0x9A), k.flags_after) << k.flags << " " << k.own_state;
    }
}

}  // namespace kind282_test
