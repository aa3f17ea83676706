// Kind 93 (code file 72): the rotation byte of its data choosing the R presses
// and advancing on the return to step 1, the 16-frame wait, the far branch by
// the clock alone, the foe-state press before the leave test; the second
// state's flag 2 set before a new choice.
#include "game/vram/kind_modules.h"
#include "tests/game/kind_modules/module_frames.h"

namespace kind93_test {

namespace m93 = game::kind_modules::kind93::vram;
using gametest::Fake;

// The block address follows from the routine sizes listed for file 72: 52, 1660, 228, 136, 532 and
// 60 bytes from 0x8038CFC0 end at 0x8038DA2C, which rounds up to 0x8038DA30. The five routines
// named are the first five starts.
const gametest::ModuleUnderTest k93{93, 72, 0x8038DA30, m93::func_8038CFC0_1351890, m93::func_8038CFF4_13518C4,
                                    m93::func_8038D670_1351F40, m93::func_8038D754_1352024, m93::func_8038D7DC_13520AC};
// The byte lies 0x90 into the module's block, so it is module data and not part of a planner; a
// row that depends on it plants it first.
constexpr uint32_t kRotation = 0x8038DAC0;

class Kind93 : public gametest::ModuleFrames {
protected:
    void SetUp() override { load(k93); }
    // The returned check runs after this call has ended, so r is captured by value; a reference to
    // the parameter would dangle.
    std::function<void(uint32_t, const char*)> rotation(uint8_t r) {
        return [this, r](uint32_t, const char* w) { EXPECT_EQ(mem().u8(kRotation), r) << w; };
    }
};

TEST_F(Kind93, DriverFrames) {
    // The R press needs the mark together with a rotation of 0 or 1. Rotation 2 with the same mark
    // goes to step 2 without R.
    const auto rotated = [&](uint32_t d, uint8_t r, uint8_t mark) {
        engage(d, 1);
        mem().u8(kRotation, r).u8(kOpponentSide + 0x2FC, mark);
    };
    // After the setup come the stick's heading and length, the held and pressed buttons, the
    // engaged flag and the step. The rows sit on the limits: a wait byte of 16 leaves step 3 and
    // 15 stays, and clock 48 does nothing where 49 presses Z. The rotation advances on the way
    // back to step 1 but not on the way to step 4, and wraps from 255 to 0.
    run_frames({
        {"rotation 0, +0x2FC 1: R and step 3", [&](uint32_t d) { rotated(d, 0, 1); }, kNone, 0, kSentinel, 0x10, 1, 3, rotation(0)},
        {"rotation 1, +0x2FC 1: R and step 5", [&](uint32_t d) { rotated(d, 1, 1); }, kNone, 0, kSentinel, 0x10, 1, 5, rotation(1)},
        {"rotation 2, +0x2FC 1, gauge 70: buttons, the mode left", [&](uint32_t d) { rotated(d, 2, 1); set_gauge(kOpponentSide, 70); }, kNone, 0, 0x21, kSentinel, 1, 2,
         [&](uint32_t d, const char* w) { EXPECT_EQ(mem().u8(d + 0x91), 0u) << w; }},
        {"drive mode 2 forces step 4: A when full and facing", [&](uint32_t d) { rotated(d, 0, 0); mem().u8(d + 0x91, 2); set_gauge(kOpponentSide, 100); facing(true); }, kNone, 0, kSentinel, 0x8000, 1, 4,
         [&](uint32_t d, const char* w) { EXPECT_EQ(mem().u8(d + 0x91), 0u) << w; }},
        {"step 3, the 17th frame in its move: step 4", [&](uint32_t d) { engage(d, 3); mem().u32(kOpponentSide + 0x38, 1u << 31).u8(d + 0x90, 16); }, kNone, 0, kSentinel, kSentinel, 1, 4},
        {"step 3, the 16th: waits", [&](uint32_t d) { engage(d, 3); mem().u32(kOpponentSide + 0x38, 1u << 31).u8(d + 0x90, 15); }, kNone, 0, kSentinel, kSentinel, 1, 3},
        {"step 3 out of its move: step 1, the rotation on", [&](uint32_t d) { engage(d, 3); mem().u8(kRotation, 255); }, kNone, 0, kSentinel, kSentinel, 1, 1, rotation(0)},
        {"step 3 held: stays", [&](uint32_t d) { engage(d, 3); mem().u8(kRotation, 4).u32(kOpponentSide + 0x38, 1u << 30); }, kNone, 0, kSentinel, kSentinel, 1, 3, rotation(4)},
        {"step 5, its move's second part: step 4", [&](uint32_t d) { engage(d, 5); mem().u8(kRotation, 4).u32(kOpponentSide + 0x38, 1u << 31 | 1u << 28); }, kNone, 0, kSentinel, kSentinel, 1, 4, rotation(4)},
        {"step 5 out of its move: step 1, the rotation on", [&](uint32_t d) { engage(d, 5); mem().u8(kRotation, 4); }, kNone, 0, kSentinel, kSentinel, 1, 1, rotation(5)},
        {"the foe open beyond 20: A, still engaged", [&](uint32_t d) { engage(d, 1); set_distance(21); set_status(kPlayerSide, 2u << 25); set_gauge(kOpponentSide, 100); }, kNone, 0, kSentinel, 0x8000, 1, 1},
        {"far, clock 9, no gauge: the long stick", [&](uint32_t d) { set_distance(30); mem().u32(d + 0x9C, 9); }, 0, 80, kSentinel, kSentinel, 0, 0},
        {"far, clock 48: nothing", [&](uint32_t d) { set_distance(30); set_gauge(kOpponentSide, 100); mem().u32(d + 0x9C, 48); }, kNone, 0, kSentinel, kSentinel, 0, 0},
        {"far, clock 49: Z and the half stick", [&](uint32_t d) { set_distance(30); mem().u32(d + 0x9C, 49); }, 0, 40, 0x2000, kSentinel, 0, 0},
    });
}

TEST_F(Kind93, InItsMoveFlag2IsSetBeforeTheNewChoice) {
    Fake& chooser = fake(k93.chooser);
    clean();
    set_distance(25);
    // Bit 31 of the side's +0x38 puts it in its move. The flags start at 0, so the 2 found
    // afterwards was set by this run.
    mem().u16(planner_ + 0x9A, 0).u8(planner_ + 0xA8, 0).u32(kOpponentSide + 0x38, 1u << 31);
    run(k93.second, planner_);
    EXPECT_EQ(chooser.count(), 1u);
    EXPECT_EQ(mem().u16(planner_ + 0x9A), 2u);
    run(k93.second, planner_);
    EXPECT_EQ(chooser.count(), 1u) << "flag 2 holds it";
    // The foe's stance with its action kind 2 chooses; the stance alone goes on to the tail.
    set_status(kPlayerSide, 1u << 19 | 2u << 25);
    // The flags are not cleared in between, so the second choice comes from the foe's status
    // despite flag 2.
    run(k93.second, planner_);
    EXPECT_EQ(chooser.count(), 2u);
    set_status(kPlayerSide, 1u << 19);
    run(k93.second, planner_);
    EXPECT_EQ(chooser.count(), 2u);
}

}  // namespace kind93_test
