// Kind 324 (code file 88): the far Z by the ground distance (60, or 35 with
// status bits 13-15 at 3), the walk by the foe action index, the foe's stance
// answered by A or R, step 1's R on multiples of 3 of +0x9A, the chooser.
#include "game/vram/encounter.h"
#include "game/vram/kind_modules.h"
#include "tests/game/kind_modules/module_frames.h"

namespace kind324_test {

namespace m324 = game::kind_modules::kind324::vram;
namespace ev = game::encounter::vram;
namespace enc = game::encounter;
using gametest::Fake;

// The initialiser is positional: kind number, code file number, an address, then five entry
// functions. The tests reach these by member name, such as k324.chooser and k324.second, so two of
// them given in the wrong order make a test run the wrong routine.
const gametest::ModuleUnderTest k324{324, 88, 0x8038D980, m324::func_8038CFC0_135CC80, m324::func_8038CFF4_135CCB4,
                                     m324::func_8038D5F8_135D2B8, m324::func_8038D6AC_135D36C, m324::func_8038D724_135D3E4};
// SetUp stores this address at player() + 0x5C and a word at +0x1C behind it, so code that follows
// the pointer lands on memory the test has filled.
constexpr uint32_t kActor = 0x80331000;

class Kind324 : public gametest::ModuleFrames {
protected:
    void SetUp() override {
        load(k324);
        mem().u32(player() + 0x5C, kActor).u32(kActor + 0x1C, 0x80201234);
        // The answer 20 gives the half stick of 40. The row for index 21 changes this same fake to
        // get 80 and sets 20 back in its last callback, so that the rows after it do not inherit
        // 21.
        index_ = &fake(ev::state_routine_list_index).returns({20});
    }
    // The straight distance stays at 30, above the 15 below which the close mode is entered, so
    // the ground distance and the status bits decide. Shifts bind tighter than |, so bits13 = 3
    // gives 0x200000 | 0x6000 = 0x206000.
    void far(float g, uint32_t bits13 = 0) {
        set_distance(30.0f);
        set_ground_distance(g);
        set_status(kOpponentSide, 1u << 21 | bits13 << 13);
    }
    // The default count of 1 is no multiple of 3, which keeps step 1's R out of rows about other
    // things. A negative count is stored as its 16-bit pattern: -3 becomes 0xFFFD, and its row
    // expects R, which needs a signed read, since 65533 leaves 1 when divided by 3.
    void close(uint32_t d, uint8_t step, int16_t g, int16_t count = 1) {
        engage(d, step);
        set_gauge(kOpponentSide, g);
        mem().u16(d + 0x9A, static_cast<uint16_t>(count));
    }
    Fake* index_ = nullptr;
};

TEST_F(Kind324, DriverFrames) {
    // After the name and the setup, a row gives the expected turn away from the foe's direction
    // (0x1000 is half a turn, kNone no stick), the stick's length, two button words, the engaged
    // flag and the step. Many rows pair up around a limit: 60 gives no Z and 60.5 does; at step 1
    // gauge 69 backs off, while 70 presses 0x21 and goes to step 2.
    run_frames({
        {"ground 60: the half stick", [&](uint32_t) { far(60.0f); }, 0, 40, kSentinel, kSentinel, 0, 0},
        {"ground 60.5: Z", [&](uint32_t) { far(60.5f); }, 0, 40, 0x2000, kSentinel, 0, 0},
        {"ground 35 with bits at 3: no Z", [&](uint32_t) { far(35.0f, 3); }, 0, 40, kSentinel, kSentinel, 0, 0},
        {"ground 35.5 with bits at 3: Z", [&](uint32_t) { far(35.5f, 3); }, 0, 40, 0x2000, kSentinel, 0, 0},
        {"index 21: the long stick", [&](uint32_t) { far(30.0f); index_->returns({21}); }, 0, 80, kSentinel, kSentinel, 0, 0,
         [&](uint32_t, const char*) { index_->returns({20}); }},
        {"below 15: entered", [&](uint32_t) { set_distance(14.9f); }, kNone, 0, kSentinel, kSentinel, 1, 1},
        {"the foe's stance standing 11, gauge 99: R", [&](uint32_t d) { close(d, 1, 99); set_status(kPlayerSide, 1u << 19); mem().u16(kPlayerSide + 0x312, 11); }, kNone, 0, kSentinel, 0x10, 1, 1},
        {"the foe's stance standing 11, full: A", [&](uint32_t d) { close(d, 1, 100); set_status(kPlayerSide, 1u << 19); mem().u16(kPlayerSide + 0x312, 11); }, kNone, 0, kSentinel, 0x8000, 1, 1},
        {"the foe's stance standing 10: the cycle", [&](uint32_t d) { close(d, 1, 70); set_status(kPlayerSide, 1u << 19); mem().u16(kPlayerSide + 0x312, 10); }, kNone, 0, 0x21, kSentinel, 1, 2},
        {"action kind 2 without stance: the cycle", [&](uint32_t d) { close(d, 1, 70); set_status(kPlayerSide, 2u << 25); }, kNone, 0, 0x21, kSentinel, 1, 2},
        {"step 1, +0x9A at 0: R", [&](uint32_t d) { close(d, 1, 0, 0); }, kNone, 0, kSentinel, 0x10, 1, 3},
        {"step 1, +0x9A at -3: R", [&](uint32_t d) { close(d, 1, 0, -3); }, kNone, 0, kSentinel, 0x10, 1, 3},
        {"step 1, +0x9A at -2, gauge 69: backs off", [&](uint32_t d) { close(d, 1, 69, -2); }, 0x1000, 40, kSentinel, kSentinel, 1, 1},
        {"step 2, taken 3: backs off", [&](uint32_t d) { close(d, 2, 0); mem().u8(kOpponentSide + 0x32, 0x23); }, 0x1000, 40, kSentinel, kSentinel, 1, 2},
        {"step 3 out of its move: step 1", [&](uint32_t d) { close(d, 3, 0); }, kNone, 0, kSentinel, kSentinel, 1, 1},
        {"step 4, full, facing: A", [&](uint32_t d) { close(d, 4, 100); facing(true); }, kNone, 0, kSentinel, 0x8000, 1, 4},
        {"beyond 20: left", [&](uint32_t d) { close(d, 4, 100); set_distance(20.5f); }, kNone, 0, kSentinel, kSentinel, 0, 0},
    });
}

TEST_F(Kind324, ChooserAndSecondState) {
    Fake& stance = fake(ev::ai_choose_stance_move);
    Fake& pick = fake(ev::ai_choose_move);
    clean();
    mem().u16(planner_ + 0x9A, 0);
    // With bit 19 set the chooser must take the stance routine; with the status back at 0 below,
    // it must reach ai_choose_move with 0 as its third argument.
    set_status(kPlayerSide, 1u << 19);
    run(k324.chooser, planner_, kOpponentSide, kPlayerSide);
    EXPECT_EQ(stance.count(), 1u);
    EXPECT_EQ(mem().u16(planner_ + 0x9A), 0u) << "no flag for the stance move";
    set_status(kPlayerSide, 0);
    run(k324.chooser, planner_, kOpponentSide, kPlayerSide);
    EXPECT_EQ(pick.calls().back().a[2], 0u);
    EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), 0u);
    // The chooser is replaced only now, because the runs above need the real one. From here
    // flags_after and step_after show what the second state writes by itself.
    Fake& chooser = fake(k324.chooser);
    fake(ev::ai_direction_mask_changed).returns({0});
    struct Step {
        uint32_t own_state, foe_status;
        uint16_t flags, flags_after;
        uint8_t step_after;
        std::size_t chosen;
    };
    // Flag 0x8 leads to a choice while the foe's action kind is 2 (2 << 25) and to none at status
    // 0. Flag 0x4 chooses either way, but with bit 31 of the own state clear it is also dropped
    // and the step reloaded.
    for (const Step& k : {Step{0, 2u << 25, 0x8, 0x8, 7, 1}, Step{0, 0, 0x8, 0x8, 7, 0}, Step{0, 0, 0x4, 0, 3, 1},
                          Step{1u << 31, 0, 0x4, 0x4, 7, 1}, Step{1u << 31, 0, 0x2, 0x2, 7, 0}}) {
        clean();
        set_status(kPlayerSide, k.foe_status);
        // The 7 and 3 differ on purpose: a step of 3 afterwards shows that +0x93 was copied to
        // +0x92, and a 7 that the step was left alone.
        mem().u32(kOpponentSide + 0x38, k.own_state).u16(planner_ + 0x9A, k.flags).u8(planner_ + 0xA8, 0).u8(planner_ + 0x92, 7).u8(planner_ + 0x93, 3);
        const std::size_t before = chooser.count();
        run(k324.second, planner_);
        EXPECT_EQ(chooser.count() - before, k.chosen) << k.flags << " " << k.own_state;
        EXPECT_EQ(mem().u16(planner_ + 0x9A), k.flags_after) << k.flags << " " << k.own_state;
        EXPECT_EQ(mem().u8(planner_ + 0x92), k.step_after) << k.flags << " " << k.own_state;
    }
}

}  // namespace kind324_test
