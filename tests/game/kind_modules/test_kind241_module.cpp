// Kind 241 (code file 74): the linked actor's link mode written by the entry,
// the press cycle, the foe's attack and the clock; the three back-off probes;
// the close branch needing a gauge above 100; a linked actor word of 0.
#include "game/vram/kind_modules.h"
#include "tests/game/kind_modules/module_frames.h"

namespace kind241_test {

namespace m241 = game::kind_modules::kind241::vram;

const gametest::ModuleUnderTest k241{241, 74, 0x8038DBC0, m241::func_8038CFC0_1353080, m241::func_8038D048_1353108,
                                     m241::func_8038D864_1353924, m241::func_8038D948_1353A08, m241::func_8038D9D0_1353A90};

class Kind241 : public gametest::ModuleFrames {
protected:
    static constexpr uint32_t kLink = kOtherSlot + 0x9C;  // the opponent's linked actor's link mode
    void SetUp() override {
        mem().u8(kLink, 0);
        load(k241);
    }
    std::function<void(uint32_t, const char*)> link(uint8_t v) {
        return [this, v](uint32_t, const char* w) { EXPECT_EQ(mem().u8(kLink), v) << w; };
    }
};

TEST_F(Kind241, TheEntrySetsTheLinkModeAndAnEighthTurn) {
    EXPECT_EQ(mem().u8(kLink), 1u);
    EXPECT_EQ(mem().u16(driver_ + 0x96) & 0x3FF, 0u);
    EXPECT_EQ(state_of(driver_), k241.main);
}

TEST_F(Kind241, DriverFrames) {
    const auto at = [&](float dist, int16_t gauge, uint8_t mode) {
        set_distance(dist);
        set_gauge(kOpponentSide, gauge);
        mem().u8(kLink, mode);
    };
    run_frames({
        {"gauge 100 below 20: the far branch's run", [&](uint32_t) { at(10, 100, 0); }, 0, 80, kSentinel, kSentinel, 0, 0, link(1)},
        {"gauge 101: entered", [&](uint32_t) { at(10, 101, 0); }, kNone, 0, kSentinel, kSentinel, 1, 1},
        {"gauge 101 at exactly 20, out of its move: the far branch's run", [&](uint32_t) { at(20, 101, 0); }, 0, 80, kSentinel, kSentinel, 0, 0, link(1)},
        {"its own move engages at any distance", [&](uint32_t) { at(24, 101, 0); mem().u32(kOpponentSide + 0x38, 1u << 31 | 1u << 29); }, kNone, 0, kSentinel, kSentinel, 1, 1},
        {"step 1: the buttons, link mode 3", [&](uint32_t d) { engage(d, 1); at(10, 101, 1); }, kNone, 0, 0x21, kSentinel, 1, 2, link(3)},
        {"the foe open: A, link mode 3", [&](uint32_t d) { engage(d, 1); at(10, 101, 1); set_status(kPlayerSide, 1u << 19); }, kNone, 0, kSentinel, 0x8000, 1, 1, link(3)},
        {"step 4 facing, link mode 0: A", [&](uint32_t d) { engage(d, 4); at(10, 101, 0); facing(true); }, kNone, 0, kSentinel, 0x8000, 1, 4, link(3)},
        {"step 4 facing at the gauge's maximum: category 10", [&](uint32_t d) { engage(d, 4); at(10, 120, 0); mem().u16(kOpponentSide + 0x04, 120); facing(true); }, kNone, 0, kSentinel, 0x8000, 1, 4,
         [&](uint32_t, const char* w) { EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), 10u) << w; EXPECT_LT(mem().u8(kOpponentSide + 0x2D9), 2u) << w; }},
        {"step 4 facing, link mode 2: 3 and circling", [&](uint32_t d) { engage(d, 4); at(10, 101, 2); facing(true); }, 0x1800, 40, kSentinel, kSentinel, 1, 4, link(3)},
        {"far at 30 without a full gauge: nothing, the mode 1", [&](uint32_t) { at(30, 99, 0); }, kNone, 0, kSentinel, kSentinel, 0, 0, link(1)},
        {"far, clock 0x1F: link mode 3", [&](uint32_t d) { at(30, 99, 1); mem().u32(d + 0x9C, 0x3F); }, kNone, 0, kSentinel, kSentinel, 0, 0, link(3)},
        {"backing off: straight back when free", [&](uint32_t) { at(29, 99, 1); }, 0x1000, 80, kSentinel, kSentinel, 0, 0},
        {"the way back blocked: the second direction", [&](uint32_t) { at(29, 99, 1); int n = 0; blocked = [n](const Probe&) mutable { return n++ == 0; }; }, 0xC00, 80, kSentinel, kSentinel, 0, 0},
        {"two blocked: the third", [&](uint32_t) { at(29, 99, 1); int n = 0; blocked = [n](const Probe&) mutable { return n++ < 2; }; }, 0x1400, 80, kSentinel, kSentinel, 0, 0},
        {"all three blocked: no stick", [&](uint32_t) { at(29, 99, 1); blocked = [](const Probe&) { return true; }; }, kNone, 0, kSentinel, kSentinel, 0, 0,
         [&](uint32_t, const char*) { blocked = nullptr; }},
    });
}

// The second state's tail: the foe's stance or attack chooses, flag 8 is
// cleared before a new choice, flag 2 is set in the own move and cleared out
// of it, each with a new choice; with nothing to change no choice.
TEST_F(Kind241, SecondStateFlags) {
    run_plan_steps({
        {"the foe's stance: chosen, flags kept", 10.0f, 0, 1u << 19, 0x2, 0x2, 1},
        {"the foe's attack: chosen", 10.0f, 0, 2u << 25, 0, 0, 1},
        {"flag 8: cleared and chosen", 10.0f, 0, 0, 0x8, 0, 1},
        {"in its move without flag 2: set and chosen", 10.0f, 1u << 31, 0, 0, 0x2, 1},
        {"in its move with flag 2: nothing", 10.0f, 1u << 31, 0, 0x2, 0x2, 0},
        {"out of its move with flag 2: cleared and chosen", 10.0f, 0, 0, 0x3, 0x1, 1},
        {"out of its move without flag 2: nothing", 10.0f, 0, 0, 0x1, 0x1, 0},
    });
}

// The combatant's linked-actor word of 0: reported once by the main state, the writes skipped, the frames go on.
TEST_F(Kind241, ALinkedActorOfZeroIsReportedOnceAndItsWritesSkipped) {
    mem().u32(other() + 0x5C, 0);
    ::testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i) {
        clean();
        set_distance(10);
        set_gauge(kOpponentSide, 100);
        run(k241.main, driver_);
        EXPECT_EQ(pad_s16(kPad, 6), stick_x(toward_, 80));
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("linked actor"), std::string::npos) << err;
    EXPECT_EQ(err.find("linked actor"), err.rfind("linked actor")) << "once: " << err;
    // A write at the word's offset (0x9C) would have ended the process on the RDRAM check.
}

}  // namespace kind241_test
