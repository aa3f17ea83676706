// Kind 328 (code file 92): the retreat within 40 (straight back weaved by the
// clock's low byte, else a sixteenth of a turn aside, the -0x400 way winning,
// no stick when all are blocked), the close timer's request +0x390 = 1, the
// count from 40, the gauge-80 request 5, the strike on status bits 3-4 = 2,
// the rest on its own stance bits, and the chooser's category 19.
#include "game/vram/encounter.h"
#include "game/vram/kind_modules.h"
#include "tests/game/kind_modules/module_frames.h"

namespace kind328_test {

namespace m328 = game::kind_modules::kind328::vram;
namespace ev = game::encounter::vram;
namespace enc = game::encounter;
using gametest::Fake;

const gametest::ModuleUnderTest k328{328, 92, 0x8038D950, m328::func_8038CFC0_135FAD0, m328::func_8038CFF8_135FB08,
                                     m328::func_8038D630_1360140, m328::func_8038D740_1360250, m328::func_8038D7D0_13602E0};

class Kind328 : public gametest::ModuleFrames {
protected:
    void SetUp() override { load(k328); }
    // The request byte starts at 9, a value no row expects the code to write, so a 9 afterwards
    // proves that it was left alone. It is also not 0, which step 2 needs to avoid falling back to
    // step 0. The timer of 5 shows as 4 after a normal frame. Emptying the probe list makes
    // block() count from 1 in every row.
    void at(float dist, uint8_t step = 0, uint8_t timer = 5) {
        set_distance(dist);
        mem().u8(driver_ + 0x92, step).u8(driver_ + 0x95, timer).u8(kOpponentSide + 0x390, 9);
        blocked = nullptr;
        probes_.clear();
    }
    // Takes the ordinals of the probes to block, counted from 1. They are copied into a vector
    // held by the lambda, because the array behind an initializer_list is gone once the calling
    // statement ends, long before the frame runs.
    void block(std::initializer_list<int> which) {
        std::vector<int> w(which);
        blocked = [this, w](const Probe&) {
            const int n = static_cast<int>(probes_.size());
            return std::find(w.begin(), w.end(), n) != w.end();
        };
    }
    // Checks the request byte, which at() has set to 9; request(9) therefore means that nothing
    // was written.
    auto request(uint8_t r) {
        return [this, r](uint32_t, const char* w) { EXPECT_EQ(mem().u8(kOpponentSide + 0x390), r) << w; };
    }
};

TEST_F(Kind328, DriverFrames) {
    // The engaged column holds the close timer (+0x95) here.
    run_frames({
        {"below 15, no timer: the request, the timer at 40", [&](uint32_t) { at(14.9f, 2, 0); set_status(kOpponentSide, 1u << 21 | 3u << 3); }, kNone, 0, kSentinel, kSentinel, 40, 0,
         [&](uint32_t, const char* w) { EXPECT_EQ(mem().u8(kOpponentSide + 0x390), 1u) << w; EXPECT_EQ(mem().u32(kOpponentSide + 0x30), 1u << 21) << w; }},
        {"within 40, clock 0: straight back with Z", [&](uint32_t) { at(39.9f); }, 0x1000, 40, 0x2000, kSentinel, 4, 0, request(0)},
        {"clock 0x08: weaved by 1024", [&](uint32_t d) { at(30.0f); mem().u32(d + 0x9C, 0x08); }, 0x1400, 40, 0x2000, kSentinel, 4, 0},
        {"clock 0xF8 (signed -8): the other way", [&](uint32_t d) { at(30.0f); mem().u32(d + 0x9C, 0xF8); }, 0xC00, 40, 0x2000, kSentinel, 4, 0},
        {"back blocked, both sides free: -0x400 wins", [&](uint32_t) { at(30.0f); block({1}); }, -0x400, 40, 0x2000, kSentinel, 4, 0},
        {"back and -0x400 blocked: +0x400", [&](uint32_t) { at(30.0f); block({1, 3}); }, 0x400, 40, 0x2000, kSentinel, 4, 0},
        {"all blocked: no stick", [&](uint32_t) { at(30.0f); block({1, 2, 3}); }, kNone, 0, 0x2000, kSentinel, 4, 0},
        {"at 40, waiting: counted", [&](uint32_t d) { at(40.0f); mem().u8(d + 0x90, 3); }, kNone, 0, kSentinel, kSentinel, 4, 0,
         [&](uint32_t d, const char* w) { EXPECT_EQ(mem().u8(d + 0x90), 2u) << w; }},
        {"at 40, the wait out: step 1", [&](uint32_t) { at(40.0f); }, kNone, 0, kSentinel, kSentinel, 4, 1},
        {"step 1, gauge 80: the request 5, step 2", [&](uint32_t) { at(40.0f, 1); set_gauge(kOpponentSide, 80); }, kNone, 0, kSentinel, kSentinel, 0, 2, request(5)},
        {"step 1, gauge 79: nothing", [&](uint32_t) { at(40.0f, 1); set_gauge(kOpponentSide, 79); }, kNone, 0, kSentinel, kSentinel, 4, 1, request(9)},
        {"step 2, full, the wait out: step 3", [&](uint32_t) { at(40.0f, 2); set_gauge(kOpponentSide, 100); }, kNone, 0, kSentinel, kSentinel, 4, 3},
        {"step 2, bits 3-4 and the request clear: step 0", [&](uint32_t) { at(40.0f, 2); mem().u8(kOpponentSide + 0x390, 0); }, kNone, 0, kSentinel, kSentinel, 4, 0},
        {"step 3, facing, bits 3-4 at 2: A, bits to 3", [&](uint32_t) { at(40.0f, 3); facing(true); set_status(kOpponentSide, 1u << 21 | 2u << 3); }, kNone, 0, kSentinel, 0x8000, 4, 3,
         [&](uint32_t d, const char* w) { EXPECT_EQ(mem().u8(d + 0x90), 120u) << w; EXPECT_EQ((mem().u32(kOpponentSide + 0x30) >> 3) & 3, 3u) << w; }},
        {"step 3, bits at 3: nothing", [&](uint32_t) { at(40.0f, 3); facing(true); set_status(kOpponentSide, 1u << 21 | 3u << 3); }, kNone, 0, kSentinel, kSentinel, 4, 3},
        {"its own stance bits: rests", [&](uint32_t) { at(30.0f); set_status(kOpponentSide, 1u << 19); }, kNone, 0, kSentinel, kSentinel, 5, 0},
        {"bits 21-22 clear but no stance: plays", [&](uint32_t) { at(30.0f); set_status(kOpponentSide, 0); }, 0x1000, 40, 0x2000, kSentinel, 4, 0},
        {"phase 8: timer and step dropped", [&](uint32_t) { at(30.0f, 2); mem().u8(enc::kPhase, 8); }, kNone, 0, kSentinel, kSentinel, 0, 0,
         [&](uint32_t, const char*) { mem().u8(enc::kPhase, 5); }},
    });
}

TEST_F(Kind328, ChooserStaysInCategory19) {
    Fake& draw = fake(ev::random_choice);
    struct Case {
        uint32_t r;
        uint8_t foe396;
        uint16_t foe9e;
        uint8_t move;
    };
    // Draw 0 asks for move 1 and is refused when the foe's +0x396 is set; draw 1 asks for move 2
    // and is refused when its +0x9E is not 0. Either refusal falls back to move 0, which draw 4
    // gives directly. The category is 19 in all five cases.
    for (const Case& c : {Case{0, 0, 0, 1}, Case{0, 1, 0, 0}, Case{1, 0, 0, 2}, Case{1, 0, 5, 0}, Case{4, 0, 0, 0}}) {
        clean();
        draw.returns({c.r});
        mem().u8(kPlayerSide + 0x396, c.foe396).u16(kPlayerSide + 0x9E, c.foe9e);
        run(k328.chooser, planner_, kOpponentSide, kPlayerSide);
        EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), 19u) << c.r;
        EXPECT_EQ(mem().u8(kOpponentSide + 0x2D9), c.move) << c.r;
    }
    // The low move only with status bits 3-4 clear.
    clean();
    // Vitality 19 against 100 and the planner's +0xA0 at 1 set up the low move for both runs
    // below. There is no clean() between them, so the status is all the test changes.
    set_vitality(kOpponentSide, 100, 19);
    mem().u8(planner_ + 0xA0, 1);
    // Bits 3-4 at 1 are enough to hold the low move back, even with the other conditions met.
    set_status(kOpponentSide, 1u << 21 | 1u << 3);
    run(k328.chooser, planner_, kOpponentSide, kPlayerSide);
    EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), 19u);
    // With the same bits clear, the choice leaves category 19 for category 11, move 4.
    set_status(kOpponentSide, 1u << 21);
    run(k328.chooser, planner_, kOpponentSide, kPlayerSide);
    EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), 11u);
    EXPECT_EQ(mem().u8(kOpponentSide + 0x2D9), 4u);
}

}  // namespace kind328_test
