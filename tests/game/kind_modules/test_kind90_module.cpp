// Kind 90 (code file 69): the far branch by the gauge (the run and its A
// beyond 30, the flight within the distance of its data, the circling), the
// close cycle's half-gauge A, its chooser's category 11 beyond 30 and its hook.
#include "game/vram/encounter.h"
#include "game/vram/kind_modules.h"
#include "tests/game/kind_modules/module_frames.h"

namespace kind90_test {

namespace m90 = game::kind_modules::kind90::vram;
namespace ev = game::encounter::vram;
namespace enc = game::encounter;

const gametest::ModuleUnderTest k90{90, 69, 0x8038DA30, m90::func_8038CFC0_134F550, m90::func_8038CFF4_134F584,
                                    m90::func_8038D59C_134FB2C, m90::func_8038D6E8_134FC78, m90::func_8038D770_134FD00};
// The module reads its flight distance from this address as a double, so a test can move the limit
// without touching code.
constexpr uint32_t kFleeWithin = 0x8038DAC0;

class Kind90 : public gametest::ModuleFrames {
protected:
    void SetUp() override {
        // The rows at 40 and 40.5 depend on this value: the first still flees, the second circles.
        plant_f64(kFleeWithin, 40.0);
        load(k90);
    }
};

TEST_F(Kind90, DriverFrames) {
    const auto far = [&](float dist, int16_t gauge) {
        set_distance(dist);
        set_gauge(kOpponentSide, gauge);
    };
    // Circling goes by one bit of the clock at +0x9C: clear gives 0x1800, as with mask 0x20 and
    // the clock unset, and set gives 0x800, as with mask 8 and clock 8. The row at 18 moves the
    // flight distance to 10, since under the planted 40 it would flee and not circle. That 10
    // isn't put back within the table, so a row added after it should plant the distance it needs.
    run_frames({
        {"beyond 30, full: A", [&](uint32_t) { far(31, 100); }, kNone, 0, kSentinel, 0x8000, 0, 0},
        {"beyond 30, full, +0xA6 bit 4: the run", [&](uint32_t) { far(31, 100); mem().u8(kOpponentSide + 0xA6, 4); }, 0, 80, kSentinel, kSentinel, 0, 0,
         [&](uint32_t, const char*) { mem().u8(kOpponentSide + 0xA6, 0); }},
        {"within 30, full: the run", [&](uint32_t) { far(30, 100); }, 0, 80, kSentinel, kSentinel, 0, 0},
        {"at the flight distance: flees", [&](uint32_t) { far(40, 99); }, 0x1000, 80, kSentinel, kSentinel, 0, 0},
        {"beyond it: circles with mask 0x20", [&](uint32_t) { far(40.5f, 99); }, 0x1800, 40, kSentinel, kSentinel, 0, 0},
        {"close, the foe's stance in kind 1, gauge 50: A", [&](uint32_t d) { engage(d, 1); set_status(kPlayerSide, 1u << 19 | 1u << 25); set_gauge(kOpponentSide, 50); }, kNone, 0, kSentinel, 0x8000, 1, 1},
        {"gauge 49: nothing", [&](uint32_t d) { engage(d, 1); set_status(kPlayerSide, 1u << 19 | 1u << 25); set_gauge(kOpponentSide, 49); }, kNone, 0, kSentinel, kSentinel, 1, 1},
        {"step 1, +0x2FC mod 3 = 1: R", [&](uint32_t d) { engage(d, 1); mem().u8(kOpponentSide + 0x2FC, 4); }, kNone, 0, kSentinel, 0x10, 1, 4},
        {"step 1, gauge 70: backs off", [&](uint32_t d) { engage(d, 1); set_gauge(kOpponentSide, 70); }, 0x1000, 40, kSentinel, kSentinel, 1, 1},
        {"step 3 out of its move, held: step 1 all the same", [&](uint32_t d) { engage(d, 3); mem().u32(kOpponentSide + 0x38, 1u << 29); }, kNone, 0, kSentinel, kSentinel, 1, 1},
        {"step 4, not facing: circles with mask 8", [&](uint32_t d) { engage(d, 4); mem().u32(d + 0x9C, 8); }, 0x800, 40, kSentinel, kSentinel, 1, 4},
        {"18 does not enter", [&](uint32_t) { far(18, 99); mem().u16(kOpponentSide + 0xA6, 0); plant_f64(kFleeWithin, 10.0); }, 0x1800, 40, kSentinel, kSentinel, 0, 0},
        {"engaged beyond 25: left", [&](uint32_t d) { engage(d, 1); set_distance(25.5f); }, kNone, 0, kSentinel, kSentinel, 0, 0},
    });
}

TEST_F(Kind90, ChooserSecondStateAndHook) {
    std::vector<uint8_t> moves(29, 0xFF);
    moves[0] = 7;
    plant_profile(kProfileRow, 90, 50, 500, moves);
    mem().u8(kOpponentSide + 0x385, 1).u8(kOpponentSide + 0x386, 1);
    clean();
    set_distance(30.5f);
    // Cleared first, so that the 0x100 checked below can come only from the chooser. No clean()
    // follows, because second must find that mark in place to show that it drops it at 29.5.
    mem().u16(planner_ + 0x9A, 0);
    run(k90.chooser, planner_, kOpponentSide, kPlayerSide);
    EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), 11u);
    EXPECT_EQ(mem().u8(kOpponentSide + 0x2D9), 31u);
    EXPECT_EQ(mem().u16(planner_ + 0x9A), 0x100u);
    gametest::Fake& chooser = fake(k90.chooser);
    set_distance(29.5f);
    run(k90.second, planner_);
    EXPECT_EQ(mem().u16(planner_ + 0x9A), 0u) << "below 30 the ranged plan is dropped";
    EXPECT_EQ(chooser.count(), 1u);
    // The hook: 2 only with a full gauge and the foe beyond 13; the evade chooser never.
    gametest::Fake& evade = fake(ev::ai_choose_evade_move);
    constexpr uint32_t kMenu = 0x80330000;
    struct Case {
        int16_t gauge;
        float dist;
        uint8_t answer;
    };
    // The first two cases differ only in distance and show that exactly 13 is not beyond it; the
    // third is far enough but one short of a full gauge.
    for (const Case& c : {Case{100, 13.5f, 2}, Case{100, 13.0f, 0}, Case{99, 50.0f, 0}}) {
        // A value the hook is not expected to give: without it, an answer of 0 could not be told
        // from a byte the hook never wrote.
        mem().u8(kMenu + 0xA5, 0xEE);
        set_gauge(kOpponentSide, c.gauge);
        set_distance(c.dist);
        run(ev::kind_module_hook_call, kMenu, kOpponentSide);
        EXPECT_EQ(mem().u8(kMenu + 0xA5), c.answer) << c.gauge << " " << c.dist;
    }
    // Checked once after the loop, so it covers all three cases, those answered with 0 included.
    EXPECT_EQ(evade.count(), 0u);
}

}  // namespace kind90_test
