// Kind 329 (code file 93): the ground approach's numbers (close below 20 from
// a gauge of 70, the run beyond 30, the strafe straight on a full gauge, B from
// a counter of 241), step 1's R on every third strike count, step 3's request
// in its move's first stage against the MIPS golden, its strikes and answers,
// and the chooser's six draws.
#include <bit>

#include "game/kind_modules/kind_frame.h"
#include "game/vram/encounter.h"
#include "game/vram/kind_modules.h"
#include "game/vram/state.h"
#include "tests/game/kind_modules/kind_headings_golden.h"
#include "tests/game/kind_modules/module_frames.h"

namespace kind329_test {

namespace m329 = game::kind_modules::kind329::vram;
namespace ev = game::encounter::vram;
namespace enc = game::encounter;
namespace g = kind_headings_golden;
using gametest::Fake;

const gametest::ModuleUnderTest k329{329, 93, 0x8038E030, m329::func_8038CFC0_1360520, m329::func_8038CFF4_1360554,
                                     m329::func_8038DAFC_136105C, m329::func_8038DCD4_1361234, m329::func_8038DD54_13612B4};
// Frame counter as a halfword. This kind compares its whole value with 241, not the low byte:
// 0x101 is 257 and gives B, although its low byte is 1.
constexpr uint32_t kCounter = 0x801BBC20;

class Kind329 : public gametest::ModuleFrames {
protected:
    void SetUp() override { load(k329); }
    // Writes the step straight into +0x92 without engage(), so the engaged column stays 0 even in
    // the rows for steps 1 to 3. The default counter of 1 and gauge of 0 give the plain strafe to
    // -0x800, and the probe hook is cleared for each row.
    void at(float ground, uint16_t counter = 1, int16_t gauge = 0, uint8_t step = 0) {
        set_ground_distance(ground);
        mem().u16(kCounter, counter).u8(driver_ + 0x92, step);
        set_gauge(kOpponentSide, gauge);
        blocked = nullptr;
    }
};

TEST_F(Kind329, DriverFrames) {
    // Checks the byte at +0x90, which R in step 1 loads with 20 and step 3 counts down before it
    // may press A.
    const auto delay = [&](uint8_t n) {
        return [this, n](uint32_t d, const char* w) { EXPECT_EQ(mem().u8(d + 0x90), n) << w; };
    };
    // Counter 240 is a multiple of ten, so beyond 14 it goes straight while at 14 it still
    // strafes. In step 1 a strike count of 5 leaves 2 when divided by 3 and gives R; 4 gives the
    // buttons. In step 3, +0x38 with bit 31 and stage 1 (1 << 26) raises request 3, and bit 28 on
    // top makes it an A. The callbacks clear +0x391 and +0x328 and reset the phase for the rows
    // that follow. Keep the last row last: it installs a fake that would also answer in rows below
    // it.
    run_frames({
        {"beyond 30, the countdown out: Z", [&](uint32_t) { at(30.5f); }, 0, 40, 0x2000, kSentinel, 0, 0},
        {"at 30: strafes, the countdown at 20", [&](uint32_t) { at(30.0f, 1); }, -0x800, 80, kSentinel, kSentinel, 0, 0,
         [&](uint32_t d, const char* w) { EXPECT_EQ(mem().u16(d + 0x98), 20u) << w; }},
        {"counter 240 at 14: steers", [&](uint32_t) { at(14.0f, 240); }, -0x800, 80, kSentinel, kSentinel, 0, 0},
        {"counter 240 beyond 14: straight", [&](uint32_t) { at(14.5f, 240); }, 0, 80, kSentinel, kSentinel, 0, 0},
        {"counter 241: B instead", [&](uint32_t) { at(14.0f, 241); }, kNone, 0, kSentinel, 0x4000, 0, 0},
        {"full gauge within 30: straight", [&](uint32_t) { at(25.0f, 1, 100); }, 0, 80, kSentinel, kSentinel, 0, 0},
        {"counter 0x101, bit 8 set: B, never the other side", [&](uint32_t) { at(25.0f, 0x101); }, kNone, 0, kSentinel, 0x4000, 0, 0},
        {"gauge 70 at 19.9: closes in", [&](uint32_t) { at(19.9f, 1, 70); }, 0, 80, kSentinel, kSentinel, 0, 1},
        {"gauge 69 at 19.9: strafes", [&](uint32_t) { at(19.9f, 1, 69); }, -0x800, 80, kSentinel, kSentinel, 0, 0},
        {"gauge 70 at 20: strafes", [&](uint32_t) { at(20.0f, 1, 70); }, -0x800, 80, kSentinel, kSentinel, 0, 0},
        {"step 1, strike count 5: R, step 3", [&](uint32_t d) { at(10.0f, 1, 0, 1); mem().u16(d + 0x9A, 5); }, kNone, 0, kSentinel, 0x10, 0, 3, delay(20)},
        {"step 1, strike count 4: the buttons", [&](uint32_t d) { at(10.0f, 1, 0, 1); mem().u16(d + 0x9A, 4); }, kNone, 0, 0x21, kSentinel, 0, 2},
        {"step 1, category 2: step 3", [&](uint32_t) { at(10.0f, 1, 0, 1); mem().u8(kOpponentSide + 0x2D8, 2); }, kNone, 0, kSentinel, kSentinel, 0, 3},
        {"step 2, taken 2: at the foe, step 3", [&](uint32_t) { at(10.0f, 1, 0, 2); mem().u8(kOpponentSide + 0x32, 0x22); }, 0, 80, kSentinel, kSentinel, 0, 3},
        {"step 3 beyond 25: step 0", [&](uint32_t) { at(25.5f, 1, 0, 3); }, kNone, 0, kSentinel, kSentinel, 0, 0},
        {"step 3 at 25, facing, full: A", [&](uint32_t) { at(25.0f, 1, 100, 3); facing(true); }, kNone, 0, kSentinel, 0x8000, 0, 3,
         [&](uint32_t d, const char* w) { EXPECT_EQ(mem().u8(kOpponentSide + 0x391), 1u) << w; EXPECT_EQ(mem().u16(d + 0x9A), 1u) << w; mem().u8(kOpponentSide + 0x391, 0); }},
        {"step 3, the fifth strike: counted on from 4", [&](uint32_t d) { at(25.0f, 1, 100, 3); facing(true); mem().u16(d + 0x9A, 4); }, kNone, 0, kSentinel, 0x8000, 0, 3,
         [&](uint32_t d, const char* w) { EXPECT_EQ(mem().u16(d + 0x9A), 5u) << w; mem().u8(kOpponentSide + 0x391, 0); }},
        {"step 3, the delay at 2: counted", [&](uint32_t d) { at(20.0f, 1, 100, 3); facing(true); mem().u8(d + 0x90, 2); }, kNone, 0, kSentinel, kSentinel, 0, 3, delay(1)},
        {"step 3, first stage: the request", [&](uint32_t) { at(20.0f, 1, 100, 3); mem().u32(kOpponentSide + 0x38, 1u << 31 | 1u << 26); }, kNone, 0, kSentinel, kSentinel, 0, 3,
         [&](uint32_t, const char* w) { EXPECT_EQ(mem().u8(kOpponentSide + 0x328), 3u) << w; mem().u8(kOpponentSide + 0x328, 0); }},
        {"step 3, held, stage 1: A, a strike counted", [&](uint32_t d) { at(20.0f, 1, 0, 3); mem().u32(kOpponentSide + 0x38, 1u << 31 | 1u << 28 | 1u << 26).u16(d + 0x9A, 7); }, kNone, 0, kSentinel, 0x8000, 0, 3,
         [&](uint32_t d, const char* w) { EXPECT_EQ(mem().u16(d + 0x9A), 8u) << w; }},
        {"phase 15 keeps the step", [&](uint32_t) { at(20.0f, 1, 0, 3); mem().u8(enc::kPhase, 15); }, kNone, 0, kSentinel, kSentinel, 0, 3,
         [&](uint32_t, const char*) { mem().u8(enc::kPhase, 5); }},
        {"phase 9 drops it", [&](uint32_t) { at(20.0f, 1, 0, 3); mem().u8(enc::kPhase, 9); }, kNone, 0, kSentinel, kSentinel, 0, 0,
         [&](uint32_t, const char*) { mem().u8(enc::kPhase, 5); }},
        {"step 3, held, stage 2: the opening's timed R waits", [&](uint32_t) { at(20.0f, 1, 0, 3); mem().u32(kOpponentSide + 0x38, 1u << 31 | 1u << 28 | 2u << 26); }, kNone, 0, kSentinel, kSentinel, 0, 3},
        // With the opening's press routine answering 0, the step's own R.
        {"step 3, held, stage 2: R", [&](uint32_t) { at(20.0f, 1, 0, 3); mem().u32(kOpponentSide + 0x38, 1u << 31 | 1u << 28 | 2u << 26); fake(ev::ai_press_when_foe_state_b).returns({0}); }, kNone, 0, kSentinel, 0x10, 0, 3},
    });
}

TEST_F(Kind329, RequestComponentsMatchTheMipsGolden) {
    uint32_t foe = 0;
    // Hands the current foe back in r2, where MIPS code finds a result. The reference capture lets
    // the loop change the angle without making a new fake.
    fake(ev::side_angle_to_foe).does([&](uint8_t*, vuderu_context* c) { c->r2 = foe; });
    for (const g::RequestRow& k : g::kRequests) {
        // The vector is asked for with a turn of 0x800, so that much is taken off first to arrive
        // at the golden's b. For b = 0x200 the angle is 0xFA00, and adding 0x800 gives 0x10200,
        // whose low 16 bits are 0x200 again.
        foe = (k.b - 0x800) & 0xFFFF;
        const auto v = game::kind_modules::request_vector(rdram(), &ctx(), driver_, 0x800);
        // Compared as bit patterns, not as floats: a difference in the last bit fails, and so does
        // -0.0 against 0.0, which == would take as equal.
        EXPECT_EQ(std::bit_cast<uint32_t>(v.x), k.x) << k.b;
        EXPECT_EQ(std::bit_cast<uint32_t>(v.y), k.y) << k.b;
        clean();
        // Step 3 at 20 is within its limit of 25, so the main state does not drop to step 0 before
        // it makes the request. This must come after clean().
        at(20.0f, 1, 0, 3);
        // Bit 31 with stage 1 but without bit 28, because with that bit the main state presses A,
        // as the driver frames show. The angle it derives from the two components is then read
        // from +0x32A.
        mem().u32(kOpponentSide + 0x38, 1u << 31 | 1u << 26);
        run(k329.main, driver_);
        EXPECT_EQ(mem().u16(kOpponentSide + 0x32A), k.atan) << k.b;
    }
}

TEST_F(Kind329, ChooserDraws) {
    Fake& draw = fake(game::vram::random_number);
    Fake& pick = fake(ev::ai_choose_move);
    // Held at 1 so that the outcome depends on the draw of six alone.
    fake(ev::random_choice).returns({1});
    struct Case {
        uint32_t r;
        uint8_t category, plan_class;
        std::size_t picks;
    };
    // Draws 0 and 1 share category 0 and class 0, while 2, 4 and 5 lead to categories 1, 10 and 2
    // with classes 1, 2 and 3. Class and category are therefore separate numbers, and a change to
    // one must not be copied to the other.
    for (const Case& c : {Case{0, 0, 0, 1}, Case{1, 0, 0, 1}, Case{2, 1, 1, 1}, Case{4, 10, 2, 0}, Case{5, 2, 3, 1}}) {
        clean();
        draw.returns({c.r});
        // The fake counts over the whole test, so each case compares against the count before its
        // own run.
        const std::size_t before = pick.count();
        run(k329.chooser, planner_, kOpponentSide, kPlayerSide);
        EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), c.category) << c.r;
        EXPECT_EQ(mem().u8(planner_ + 0x92), c.plan_class) << c.r;
        EXPECT_EQ(pick.count() - before, c.picks) << c.r;
        EXPECT_EQ(draw.calls().back().a[0], 6u) << "one draw of six";
        // Category 10 is the one case here that does not ask ai_choose_move, so the chooser has to
        // write the move itself, and it must be 0.
        if (c.r == 4) {
            EXPECT_EQ(mem().u8(kOpponentSide + 0x2D9), 0u);
        }
    }
    // In its own move: the selector 2 while the foe's vitality is below 100.
    clean();
    // Bit 31 of +0x38 puts the side in its own move. A vitality of 99 is just under the limit of
    // 100, which must show as 2 in the third argument of ai_choose_move.
    mem().u32(kOpponentSide + 0x38, 1u << 31);
    set_vitality(kPlayerSide, 100, 99);
    run(k329.chooser, planner_, kOpponentSide, kPlayerSide);
    EXPECT_EQ(pick.calls().back().a[2], 2u);
}

}  // namespace kind329_test
