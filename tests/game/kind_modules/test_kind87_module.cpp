// Kind 87 (code file 66): the ranged category 12 keeping the driver far with
// its A press, the close cycle entered below 20 and left beyond 25 with its
// weaving retreat, the far approach slowed beyond 60; the chooser.
#include "game/vram/kind_modules.h"
#include "tests/game/kind_modules/module_frames.h"

namespace kind87_test {

namespace m87 = game::kind_modules::kind87::vram;
namespace enc = game::encounter;
using gametest::Fake;

// The tests reach the module through this descriptor's members, such as main and chooser, so the
// suffixed function names stand here alone.
const gametest::ModuleUnderTest k87{87, 66, 0x8038DB20, m87::func_8038CFC0_134CE60, m87::func_8038CFF4_134CE94,
                                    m87::func_8038D664_134D504, m87::func_8038D774_134D614, m87::func_8038D7F0_134D690};

class Kind87 : public gametest::ModuleFrames {
protected:
    void SetUp() override { load(k87); }
    // Plants by hand the category that the chooser test reads back from the same byte, so driver
    // rows need no planner run.
    void ranged() { mem().u8(kOpponentSide + 0x2D8, 12); }
};

TEST_F(Kind87, DriverFrames) {
    // The returned check runs after slow has returned, so left is captured by value; a reference
    // to it would dangle.
    const auto slow = [&](int16_t left) {
        return [this, left](uint32_t d, const char* w) { EXPECT_EQ(s16(d + 0x9A), left) << w; };
    };
    // After the setup come the stick's heading relative to the foe (0x2000 is a full turn, 0x1000
    // straight away), its length, two button words, the engaged flag and the step. kNone with
    // length 0 expects no stick, and kSentinel expects a button word left alone. Both edges are
    // strict: 19.9 enters and 20 does not, 25 stays and 25.5 leaves. From 20 to 25 the outcome
    // hangs on the flag that engage() plants.
    run_frames({
        {"ranged planned, close, full, facing: A", [&](uint32_t d) { engage(d, 1); ranged(); set_gauge(kOpponentSide, 100); facing(true); mem().u8(d + 0x91, 1); }, kNone, 0, kSentinel, 0x8000, 1, 1,
         [&](uint32_t d, const char* w) { EXPECT_EQ(mem().u8(d + 0x91), 0u) << w; }},
        {"ranged planned, not facing: the approach", [&](uint32_t d) { engage(d, 1); ranged(); set_gauge(kOpponentSide, 100); }, 0, 80, kSentinel, kSentinel, 1, 1, slow(-1)},
        {"19.9 enters", [&](uint32_t) { set_distance(19.9f); }, kNone, 0, kSentinel, kSentinel, 1, 1},
        {"20 does not", [&](uint32_t) { set_distance(20.0f); }, 0, 80, kSentinel, kSentinel, 0, 0},
        {"25 keeps it", [&](uint32_t d) { engage(d, 1); set_distance(25.0f); set_gauge(kOpponentSide, 71); }, kNone, 0, 0x21, kSentinel, 1, 2},
        {"beyond 25 leaves", [&](uint32_t d) { engage(d, 1); set_distance(25.5f); }, kNone, 0, kSentinel, kSentinel, 0, 0},
        {"low gauge: the retreat, straight back at clock 0", [&](uint32_t d) { engage(d, 1); }, 0x1000, 40, kSentinel, kSentinel, 1, 1},
        {"+0x2FC mod 3 = 1, gauge 79: circles with mask 7", [&](uint32_t d) { engage(d, 1); mem().u8(kOpponentSide + 0x2FC, 1).u32(d + 0x9C, 1); set_gauge(kOpponentSide, 79); }, 0x800, 40, kSentinel, kSentinel, 1, 1},
        {"+0x2FC mod 3 = 1, gauge 80: R", [&](uint32_t d) { engage(d, 1); mem().u8(kOpponentSide + 0x2FC, 1); set_gauge(kOpponentSide, 80); }, kNone, 0, kSentinel, 0x10, 1, 4},
        {"+0x2FC mod 3 = 2 as 0: buttons at 71", [&](uint32_t d) { engage(d, 1); mem().u8(kOpponentSide + 0x2FC, 2); set_gauge(kOpponentSide, 71); }, kNone, 0, 0x21, kSentinel, 1, 2},
        {"step 3: the 21st frame in its move, step 4", [&](uint32_t d) { engage(d, 3); mem().u32(kOpponentSide + 0x38, 1u << 31).u8(d + 0x90, 21); }, kNone, 0, kSentinel, kSentinel, 1, 4},
        {"step 3: the 20th waits", [&](uint32_t d) { engage(d, 3); mem().u32(kOpponentSide + 0x38, 1u << 31).u8(d + 0x90, 20); }, kNone, 0, kSentinel, kSentinel, 1, 3},
        {"the foe's stance in its action kind 1: A", [&](uint32_t d) { engage(d, 1); set_status(kPlayerSide, 1u << 19 | 1u << 25); set_gauge(kOpponentSide, 100); }, kNone, 0, kSentinel, 0x8000, 1, 1},
        {"the foe's stance alone: the cycle", [&](uint32_t d) { engage(d, 1); set_status(kPlayerSide, 1u << 19); set_gauge(kOpponentSide, 100); }, kNone, 0, 0x21, kSentinel, 1, 2},
        {"beyond 60: Z, slowed 29", [&](uint32_t) { set_distance(61); }, 0, 40, 0x2000, kSentinel, 0, 0, slow(29)},
    });
}

// The weave of the retreat: the clock swings it an eighth of a turn at most.
TEST_F(Kind87, TheRetreatWeavesByTheClock) {
    // A clock count is 128 angle units, so a full swing takes 64 counts. Clock 0 gives no swing,
    // 16 gives angle 2048 and +1024, 48 gives 6144 and -1024; 5 gives 640, a point off the peaks
    // where a wrong scale would show.
    for (uint32_t c : {0u, 16u, 48u, 5u}) {
        clean();
        engage(driver_, 1);
        mem().u32(driver_ + 0x9C, c);
        run(k87.main, driver_);
        const double swing = std::sin(((c * 128) & 0x1FFF) * 2.0 * M_PI / 8192.0) * 1024.0;
        // The signed step matters: converting a negative double straight to unsigned is undefined.
        // With toward_ 0 and clock 48 the heading is 0x1000 - 0x400 = 0xC00.
        const uint32_t h = static_cast<uint32_t>(static_cast<int32_t>(std::trunc(toward_ + 0x1000 + swing))) & 0x1FFF;
        EXPECT_EQ(pad_s16(kPad, 6), stick_x(h, 40)) << c;
        EXPECT_EQ(pad_s16(kPad, 8), stick_y(h, 40)) << c;
    }
}

TEST_F(Kind87, TheChooserAndSecondStateKeepTheRangedMoveFar) {
    std::vector<uint8_t> moves(29, 0xFF);
    moves[0] = 7;
    plant_profile(kProfileRow, 87, 50, 500, moves);
    mem().u8(kOpponentSide + 0x385, 1).u8(kOpponentSide + 0x386, 1);
    clean();
    set_distance(25.5f);
    run(k87.second_entry, planner_);
    EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), 12u);
    EXPECT_EQ(mem().u8(kOpponentSide + 0x2D9), 20u);
    EXPECT_EQ(mem().u8(planner_ + 0xA8), 0u);
    // The fake goes in after second_entry has run, so the plan bytes above come from real code;
    // from here on calls are only counted.
    Fake& chooser = fake(k87.chooser);
    mem().u16(planner_ + 0x9A, 0).u8(planner_ + 0xA8, 0);
    run(k87.second, planner_);
    EXPECT_EQ(mem().u16(planner_ + 0x9A), 0x100u) << "first beyond 25";
    run(k87.second, planner_);
    EXPECT_EQ(chooser.count(), 1u) << "once";
    // The far mark 0x100 was set beyond 25 and still holds at exactly 20, so no new choice is
    // made. It takes 19.9 to clear it and bring the second call.
    set_distance(20.0f);
    run(k87.second, planner_);
    EXPECT_EQ(chooser.count(), 1u) << "not at 20";
    set_distance(19.9f);
    run(k87.second, planner_);
    EXPECT_EQ(mem().u16(planner_ + 0x9A), 0u);
    EXPECT_EQ(chooser.count(), 2u);
}

}  // namespace kind87_test
