// Kind 281 (code file 84): the five-step press cycle with R by +0x2FC's low
// bits, the quarter-turn requests of step 5, the far A beyond 30 unless +0xA6
// bit 0, the run refilled beyond 35, the long stick by the foe action index
// only, and the close steps kept through the phases 7 and above.
#include "game/vram/encounter.h"
#include "game/vram/kind_modules.h"
#include "tests/game/kind_modules/module_frames.h"

namespace kind281_test {

namespace m281 = game::kind_modules::kind281::vram;
namespace ev = game::encounter::vram;
namespace enc = game::encounter;
using gametest::Fake;

const gametest::ModuleUnderTest k281{281, 84, 0x8038DC10, m281::func_8038CFC0_13597B0, m281::func_8038CFF4_13597E4,
                                     m281::func_8038D734_1359F24, m281::func_8038D860_135A050, m281::func_8038D8D8_135A0C8};
// Linked to the player's side here, whereas the kind 253 tests link their actor to other().
constexpr uint32_t kActor = 0x80331000;

class Kind281 : public gametest::ModuleFrames {
protected:
    void SetUp() override {
        load(k281);
        mem().u32(player() + 0x5C, kActor).u32(kActor + 0x1C, 0x80201234);
        // 20 is the last index that leaves the half stick of 40, and a row that answers 21 expects
        // the long stick of 80. The pointer is kept so that a row can change the answer and put it
        // back.
        index_ = &fake(ev::state_routine_list_index).returns({20});
    }
    // Clears +0xA6 and +0x328, so a row starts without the bit that holds back the far A and
    // without an old request. Rows that want the bit must set it after this call.
    void at(float dist, int16_t g = 0) {
        set_distance(dist);
        set_gauge(kOpponentSide, g);
        mem().u8(kOpponentSide + 0xA6, 0).u8(kOpponentSide + 0x328, 0);
    }
    // Distance 10 lies inside the entry limit of 15, so the driver stays engaged unless a row
    // moves the foe afterwards. `kind` goes to +0x2FC, of which the low two bits choose the press:
    // 5 & 3 is 1 and 7 & 3 is 3, so the rows passing 5 and 7 also show that the higher bits are
    // ignored.
    void close(uint32_t d, uint8_t step, int16_t g, uint8_t kind = 0) {
        at(10.0f, g);
        engage(d, step);
        mem().u8(kOpponentSide + 0x2FC, kind);
    }
    Fake* index_ = nullptr;
};

TEST_F(Kind281, DriverFrames) {
    // Read as signed because the count goes below zero: the half stick row expects -1, and the
    // refilled run expects 29 after its first frame.
    const auto run_left = [&](int16_t t) {
        return [this, t](uint32_t d, const char* w) { EXPECT_EQ(s16(d + 0x9A), t) << w; };
    };
    // Checks the wait byte at +0x90. Rows that expect 0 start it at 9 or 31, so the 0 must come
    // from a reset.
    const auto wait = [&](uint8_t n) {
        return [this, n](uint32_t d, const char* w) { EXPECT_EQ(mem().u8(d + 0x90), n) << w; };
    };
    // Bit 31 of the combatant's +0x38 stands for being in its move. In step 3 a wait of 30 is
    // counted to 31 and the step kept, while 31 goes to step 4 and clears the wait. Bit 30 alone
    // also holds step 3, and bit 28 beside bit 31 ends step 5. The driver enters below 15 and is
    // expected to leave at 20.5. Rows that change the faked index or the phase restore them in
    // their check, since neither belongs to the driver's own state.
    run_frames({
        {"beyond 30, full: A", [&](uint32_t) { at(30.5f, 100); }, kNone, 0, kSentinel, 0x8000, 0, 0},
        {"beyond 30, full, +0xA6 bit 0: no A, the half stick", [&](uint32_t) { at(30.5f, 100); mem().u8(kOpponentSide + 0xA6, 1); }, 0, 40, kSentinel, kSentinel, 0, 0, run_left(-1)},
        {"beyond 35: the run refilled, Z", [&](uint32_t) { at(35.5f); }, 0, 40, 0x2000, kSentinel, 0, 0, run_left(29)},
        {"at 35, run spent, index 20: the half stick", [&](uint32_t) { at(35.0f); }, 0, 40, kSentinel, kSentinel, 0, 0},
        {"at 15, index 21: the long stick", [&](uint32_t) { at(15.0f); index_->returns({21}); }, 0, 80, kSentinel, kSentinel, 0, 0,
         [&](uint32_t, const char*) { index_->returns({20}); }},
        {"below 15: entered", [&](uint32_t) { at(14.9f); }, kNone, 0, kSentinel, kSentinel, 1, 1},
        {"step 1, gauge 70: backs off", [&](uint32_t d) { close(d, 1, 70); }, 0x1000, 40, kSentinel, kSentinel, 1, 1},
        {"step 1, +0x2FC & 3 = 1: R, step 3", [&](uint32_t d) { close(d, 1, 71, 5); }, kNone, 0, kSentinel, 0x10, 1, 3},
        {"step 1, +0x2FC & 3 = 3: R, step 5", [&](uint32_t d) { close(d, 1, 71, 7); mem().u8(d + 0x90, 9); }, kNone, 0, kSentinel, 0x10, 1, 5, wait(0)},
        {"step 1, +0x2FC & 3 = 2: the move's buttons", [&](uint32_t d) { close(d, 1, 71, 2); }, kNone, 0, 0x21, kSentinel, 1, 2},
        {"step 1 in its move: step 4", [&](uint32_t d) { close(d, 1, 0); mem().u32(kOpponentSide + 0x38, 1u << 31).u8(d + 0x90, 9); }, kNone, 0, kSentinel, kSentinel, 1, 4, wait(0)},
        {"step 2, taken 1, in its move: step 4", [&](uint32_t d) { close(d, 2, 0); mem().u32(kOpponentSide + 0x38, 1u << 31).u8(kOpponentSide + 0x32, 0x21); }, kNone, 0, kSentinel, kSentinel, 1, 4},
        {"step 3 in its move, the 31st frame: step 4", [&](uint32_t d) { close(d, 3, 0); mem().u32(kOpponentSide + 0x38, 1u << 31).u8(d + 0x90, 31); }, kNone, 0, kSentinel, kSentinel, 1, 4, wait(0)},
        {"step 3 in its move, the 30th: counted", [&](uint32_t d) { close(d, 3, 0); mem().u32(kOpponentSide + 0x38, 1u << 31).u8(d + 0x90, 30); }, kNone, 0, kSentinel, kSentinel, 1, 3, wait(31)},
        {"step 3 out of it but held: waits", [&](uint32_t d) { close(d, 3, 0); mem().u32(kOpponentSide + 0x38, 1u << 30); }, kNone, 0, kSentinel, kSentinel, 1, 3},
        {"step 5 in its move: a request, step kept", [&](uint32_t d) { close(d, 5, 0); mem().u32(kOpponentSide + 0x38, 1u << 31); }, kNone, 0, kSentinel, kSentinel, 1, 5,
         [&](uint32_t d, const char* w) { EXPECT_EQ(mem().u8(kOpponentSide + 0x328), 3u) << w; EXPECT_EQ(mem().u8(d + 0x90), 1u) << w; }},
        {"step 5 with bits 31 and 28: step 4", [&](uint32_t d) { close(d, 5, 0); mem().u32(kOpponentSide + 0x38, 1u << 31 | 1u << 28); }, kNone, 0, kSentinel, kSentinel, 1, 4},
        {"step 5 out of its move: step 1", [&](uint32_t d) { close(d, 5, 0); }, kNone, 0, kSentinel, kSentinel, 1, 1},
        {"step 4, full, facing: A", [&](uint32_t d) { close(d, 4, 100); facing(true); }, kNone, 0, kSentinel, 0x8000, 1, 4},
        {"mode 2: step 4, not facing: backs off", [&](uint32_t d) { close(d, 1, 100); mem().u8(d + 0x91, 2); }, 0x1000, 40, kSentinel, kSentinel, 1, 4},
        {"the foe's stance in action kind 1, full: A", [&](uint32_t d) { close(d, 1, 100); set_status(kPlayerSide, 1u << 19 | 1u << 25); }, kNone, 0, kSentinel, 0x8000, 1, 1},
        {"phase 8 keeps the steps", [&](uint32_t d) { close(d, 3, 0); mem().u8(enc::kPhase, 8); }, kNone, 0, kSentinel, kSentinel, 1, 3,
         [&](uint32_t, const char*) { mem().u8(enc::kPhase, 5); }},
        {"engaged beyond 20: left", [&](uint32_t d) { close(d, 3, 0); set_distance(20.5f); }, kNone, 0, kSentinel, kSentinel, 0, 0},
    });
}

// Runs the real chooser directly first, then replaces it with a counting fake to see when the
// second state calls it and what that state does to the flags itself.
TEST_F(Kind281, ChooserAndSecondState) {
    // A draw of 1 gives category 1, which keeps the coin's answer apart from the far plan's 11.
    fake(ev::random_choice).returns({1});
    clean();
    set_distance(30.5f);
    // Flag 2 is set beforehand, and 0x102 is expected after the run. The chooser must add 0x100 to
    // the flags and not overwrite them.
    mem().u16(planner_ + 0x9A, 2).u8(kOpponentSide + 0xA6, 0);
    run(k281.chooser, planner_, kOpponentSide, kPlayerSide);
    EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), 11u);
    EXPECT_EQ(mem().u8(kOpponentSide + 0x2D9), 30u);
    EXPECT_EQ(mem().u16(planner_ + 0x9A), 0x102u);
    // Distance and draw stay as they were, so this bit alone turns the far plan into the coin's
    // category.
    mem().u8(kOpponentSide + 0xA6, 1);
    run(k281.chooser, planner_, kOpponentSide, kPlayerSide);
    EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), 1u) << "+0xA6 bit 0: the coin";
    // Must come after the direct runs above, which need the real chooser's writes.
    Fake& chooser = fake(k281.chooser);
    fake(ev::ai_direction_mask_changed).returns({0});
    // One planner run: distance, the combatant's +0xA6 and +0x38, the foe's status and the flags
    // go in; the flags, the step at +0x92 and the number of chooser calls come out.
    struct Step {
        const char* what;
        float dist;
        uint8_t a6;
        uint32_t own_state, foe_status;
        uint16_t flags, flags_after;
        uint8_t step_after;
        std::size_t chosen;
    };
    // Since the chooser is faked, `flags_after` shows the second state's own changes. That is why
    // the first case ends at 0 and not at 0x100. Exactly 30 neither asks for the far plan nor
    // drops it, while 29.5 clears 0x102 whole. Flag 8 is removed alone, so 0xA leaves 0x2, but
    // flag 4 out of the move clears the lot. The foe's action kind sits from bit 25 up, so 2u <<
    // 25 is kind 2, and in that case flag 8 stays.
    const Step steps[] = {
        {"beyond 30 without the far plan", 30.5f, 0, 0, 0, 0, 0, 7, 1},
        {"beyond 30, +0xA6 bit 0", 30.5f, 1, 0, 0, 0, 0, 7, 0},
        {"below 30 with the far plan: cleared", 29.5f, 0, 0, 0, 0x102, 0, 7, 1},
        {"at 30 with it: kept", 30.0f, 0, 0, 0, 0x100, 0x100, 7, 0},
        {"the foe's action kind 2", 20.0f, 0, 0, 2u << 25, 0x8, 0x8, 7, 1},
        {"flag 8: cleared, +0x93 back", 20.0f, 0, 0, 0, 0xA, 0x2, 3, 1},
        {"out of its move with flag 4: all cleared, +0x93 back", 20.0f, 0, 0, 0, 0x4, 0, 3, 1},
        {"in its move with flag 2: kept", 20.0f, 0, 1u << 31, 0, 0x2, 0x2, 7, 0},
    };
    for (const Step& k : steps) {
        clean();
        set_distance(k.dist);
        set_status(kPlayerSide, k.foe_status);
        mem().u8(kOpponentSide + 0xA6, k.a6).u32(kOpponentSide + 0x38, k.own_state);
        // +0x92 and +0x93 start at different values, 7 and 3, so a step of 3 afterwards proves
        // that +0x93 was copied back and 7 that it was not.
        mem().u16(planner_ + 0x9A, k.flags).u8(planner_ + 0xA8, 0).u8(planner_ + 0x92, 7).u8(planner_ + 0x93, 3);
        // Calls add up over the cases, so the difference is what belongs to this one.
        const std::size_t before = chooser.count();
        run(k281.second, planner_);
        EXPECT_EQ(chooser.count() - before, k.chosen) << k.what;
        EXPECT_EQ(mem().u16(planner_ + 0x9A), k.flags_after) << k.what;
        EXPECT_EQ(mem().u8(planner_ + 0x92), k.step_after) << k.what;
    }
}

}  // namespace kind281_test
