// Kind 245 (code file 78): its wander with its 40-unit probe and quarter turns
// by the axis, its A press within 40 and its close mode.
#include "game/vram/kind_modules.h"
#include "tests/game/kind_modules/module_frames.h"

namespace kind245_test {

namespace m245 = game::kind_modules::kind245::vram;
namespace enc = game::encounter;

const gametest::ModuleUnderTest k245{245, 78, 0x8038D800, m245::func_8038CFC0_1355E30, m245::func_8038D000_1355E70,
                                     m245::func_8038D470_13562E0, m245::func_8038D534_13563A4, m245::func_8038D5BC_135642C};

class Kind245 : public gametest::ModuleFrames {
protected:
    void SetUp() override { load(k245); }
    std::function<void(uint32_t, const char*)> aimed(int turn, int16_t wander) {
        return [this, turn, wander](uint32_t d, const char* w) {
            EXPECT_EQ(mem().u16(d + 0x96), static_cast<uint16_t>(toward_ + turn)) << w;
            EXPECT_EQ(s16(d + 0xAC), wander) << w;
        };
    }
};

TEST_F(Kind245, DriverFrames) {
    // The opponent's heading and the axis: the axis direction +0x1000 against the heading 0x1000 gives 0 (a turn of +0x800).
    const auto heading = [&](uint16_t h) { mem().u16(enc::kEncounterAxis, 0).u16(kOtherState + 0x12, h); };
    run_frames({
        {"wander: Z along its heading", [&](uint32_t) { set_distance(50); heading(0x1000); }, 0, 40, 0x2000, kSentinel, 0, 0, aimed(0, 1)},
        {"the probe hits: a quarter turn one way", [&](uint32_t) { set_distance(50); heading(0x1000); blocked = [](const Probe&) { return true; }; }, 0x800, 40, 0x2000, kSentinel, 0, 0, aimed(0x800, 0)},
        {"the other way when the difference is positive", [&](uint32_t) { set_distance(50); heading(0x0F00); }, -0x800, 40, 0x2000, kSentinel, 0, 0,
         [&](uint32_t d, const char* w) { blocked = nullptr; EXPECT_EQ(mem().u16(d + 0x96), static_cast<uint16_t>(toward_ - 0x800)) << w; }},
        {"a difference of +1: the other way", [&](uint32_t) { set_distance(50); heading(0x0FFF); blocked = [](const Probe&) { return true; }; }, -0x800, 40, 0x2000, kSentinel, 0, 0,
         [&](uint32_t d, const char* w) { blocked = nullptr; EXPECT_EQ(mem().u16(d + 0x96), static_cast<uint16_t>(toward_ - 0x800)) << w; }},
        {"the 62nd free frame turns", [&](uint32_t d) { set_distance(50); heading(0x1000); mem().u16(d + 0xAC, 61); }, 0x800, 40, 0x2000, kSentinel, 0, 0, aimed(0x800, 0)},
        {"the 61st does not", [&](uint32_t d) { set_distance(50); heading(0x1000); mem().u16(d + 0xAC, 60); }, 0, 40, 0x2000, kSentinel, 0, 0, aimed(0, 61)},
        {"within 40, facing, full: A with the stick", [&](uint32_t) { set_distance(39); heading(0x1000); set_gauge(kOpponentSide, 100); facing(true); }, 0, 40, 0x2000, 0x8000, 0, 0,
         [&](uint32_t d, const char* w) { EXPECT_EQ(s16(d + 0x98), 100) << w; }},
        {"within 20, facing, full: the close mode, no pad", [&](uint32_t) { set_distance(19); heading(0x1000); set_gauge(kOpponentSide, 100); facing(true); }, kNone, 0, kSentinel, kSentinel, 1, 1},
        {"close mode step 1: A every frame", [&](uint32_t d) { engage(d, 1); set_distance(30); }, kNone, 0, kSentinel, 0x8000, 1, 1,
         [&](uint32_t d, const char* w) { EXPECT_EQ(s16(d + 0x98), 30) << w; }},
        {"close mode, the foe's stance within 15, no gauge: nothing", [&](uint32_t d) { engage(d, 1); set_distance(14); set_status(kPlayerSide, 1u << 19); }, kNone, 0, kSentinel, kSentinel, 1, 1},
        {"phase 9 drops the close mode", [&](uint32_t d) { engage(d, 1); mem().u8(enc::kPhase, 9); }, kNone, 0, kSentinel, kSentinel, 0, 0, [&](uint32_t, const char*) { mem().u8(enc::kPhase, 5); }},
    });
}

// The second state past its opening: the foe's stance without flag 8 and its
// own move without flag 2 choose; beyond 20 with no flags the far plan; at
// 18 or less the far plan dropped; flag 8 cleared once the stance is over.
TEST_F(Kind245, SecondStateFlags) {
    run_plan_steps({
        {"the foe's stance without flag 8: chosen", 19.0f, 0, 1u << 19, 0, 0, 1},
        {"in its move without flag 2: chosen", 19.0f, 1u << 31, 0, 0x100, 0x100, 1},
        {"beyond 20, no flags: the far plan", 20.5f, 0, 0, 0, 0x100, 1},
        {"at 20, no flags: nothing", 20.0f, 0, 0, 0, 0, 0},
        {"at 18 with the far plan: dropped", 18.0f, 0, 0, 0x102, 0x2, 1},
        {"at 18.5 with the far plan: kept", 18.5f, 0, 0, 0x100, 0x100, 0},
        {"at 18 without the far plan: nothing", 18.0f, 0, 0, 0x2, 0x2, 0},
        {"flag 8 after the stance: cleared", 19.0f, 0, 0, 0x9, 0x1, 1},
    });
}

}  // namespace kind245_test
