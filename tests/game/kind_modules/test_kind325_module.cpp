// Kind 325 (code file 89): the walk in by the ground distance with its 20
// frames, the strafe a quarter turn off the foe (straight on every tenth
// counter frame beyond 14), its side by the counter's bit 8, the probe that
// leaves the heading uncomputed, B on the counter's low byte 145-152, the
// steps by +0x2FC and the near A 20 frames on; the strafe heading against the
// MIPS golden, directly and through the main state.
#include "game/kind_modules/kind_frame.h"
#include "game/vram/encounter.h"
#include "game/vram/kind_modules.h"
#include "game/vram/state.h"
#include "tests/game/kind_modules/kind_headings_golden.h"
#include "tests/game/kind_modules/module_frames.h"

namespace kind325_test {

namespace m325 = game::kind_modules::kind325::vram;
namespace ev = game::encounter::vram;
namespace enc = game::encounter;
namespace g = kind_headings_golden;
using gametest::Fake;

const gametest::ModuleUnderTest k325{325, 89, 0x8038DD30, m325::func_8038CFC0_135D6D0, m325::func_8038CFF4_135D704,
                                     m325::func_8038D918_135E028, m325::func_8038DA14_135E124, m325::func_8038DA8C_135E19C};
// Halfword frame counter in emulated memory. Bit 8 picks the strafe side, the low byte decides on
// B, and multiples of ten give the straight frames beyond 14.
constexpr uint32_t kCounter = 0x801BBC20;

class Kind325 : public gametest::ModuleFrames {
protected:
    void SetUp() override { load(k325); }
    // The default counter of 1 is the plain case: bit 8 clear, no multiple of ten and a low byte
    // outside 145-152, so the strafe goes to -0x800. The probe hook is cleared because the row
    // that blocks the way would otherwise leave it set for the rows after it.
    void at(float ground, uint16_t counter = 1, int16_t gauge = 0) {
        set_ground_distance(ground);
        mem().u16(kCounter, counter);
        set_gauge(kOpponentSide, gauge);
        blocked = nullptr;
    }
    // Builds the check a row runs after its frame. The expected count is captured by value, since
    // the argument is gone by the time the row runs.
    auto timer(uint16_t t) {
        return [this, t](uint32_t d, const char* w) { EXPECT_EQ(mem().u16(d + 0x98), t) << w; };
    }
};

TEST_F(Kind325, DriverFrames) {
    // Walking in beyond 20 uses up the timer (3 becomes 2) on the long stick and turns to Z once
    // it is out; being at 20 or nearer loads it with 20 again. Counter 0x198 has low byte 152 and
    // also bit 8 set, so its row shows that B looks at the low byte alone. In step 1, +0x2FC of 5
    // leaves 2 when divided by 3 and gives R with a wait of 20, while 4 leaves 1 and gives the
    // buttons. A wait of 1 is counted to 0 without an A in that frame.
    run_frames({
        {"beyond 20, the timer run out: Z", [&](uint32_t) { at(20.5f); }, 0, 40, 0x2000, kSentinel, 0, 0},
        {"beyond 20, the timer at 3: the long stick", [&](uint32_t d) { at(20.5f); mem().u16(d + 0x98, 3); }, 0, 80, kSentinel, kSentinel, 0, 0, timer(2)},
        {"at 20: strafes minus a quarter, the timer at 20", [&](uint32_t) { at(20.0f, 1); }, -0x800, 80, kSentinel, kSentinel, 0, 0, timer(20)},
        {"bit 8 set: the other side", [&](uint32_t) { at(20.0f, 0x101); }, 0x800, 80, kSentinel, kSentinel, 0, 0},
        {"counter 10 beyond 14: straight at the foe", [&](uint32_t) { at(14.5f, 10); }, 0, 80, kSentinel, kSentinel, 0, 0},
        {"counter 10 at 14: the quarter kept", [&](uint32_t) { at(14.0f, 10); }, -0x800, 80, kSentinel, kSentinel, 0, 0},
        {"the way blocked: no stick", [&](uint32_t) { at(18.0f, 1); blocked = [](const Probe&) { return true; }; }, kNone, 0, kSentinel, kSentinel, 0, 0},
        {"low byte 145: B", [&](uint32_t) { at(18.0f, 145); }, kNone, 0, kSentinel, 0x4000, 0, 0},
        {"low byte 152: B", [&](uint32_t) { at(18.0f, 0x198); }, kNone, 0, kSentinel, 0x4000, 0, 0},
        {"low byte 153: the stick", [&](uint32_t) { at(18.0f, 153); }, -0x800, 80, kSentinel, kSentinel, 0, 0},
        {"gauge 70 below 15: closes in, step 1", [&](uint32_t) { at(14.9f, 1, 70); }, 0, 80, kSentinel, kSentinel, 0, 1},
        {"gauge 69 below 15: strafes", [&](uint32_t) { at(14.9f, 1, 69); }, -0x800, 80, kSentinel, kSentinel, 0, 0},
        {"gauge 70, the foe's stance standing 11: nothing", [&](uint32_t) { at(10.0f, 1, 70); set_status(kPlayerSide, 1u << 19); mem().u16(kPlayerSide + 0x312, 11); }, kNone, 0, kSentinel, kSentinel, 0, 0},
        {"step 1, +0x2FC mod 3 = 2: R, step 3", [&](uint32_t d) { at(10.0f); mem().u8(d + 0x92, 1).u8(kOpponentSide + 0x2FC, 5); }, kNone, 0, kSentinel, 0x10, 0, 3,
         [&](uint32_t d, const char* w) { EXPECT_EQ(mem().u8(d + 0x90), 20u) << w; }},
        {"step 1, otherwise: the move's buttons", [&](uint32_t d) { at(10.0f); mem().u8(d + 0x92, 1).u8(kOpponentSide + 0x2FC, 4); }, kNone, 0, 0x21, kSentinel, 0, 2},
        {"step 1, mode 2: step 3", [&](uint32_t d) { at(10.0f); mem().u8(d + 0x92, 1).u8(d + 0x91, 2).u8(kOpponentSide + 0x2FC, 4); }, kNone, 0, kSentinel, kSentinel, 0, 3},
        {"step 2, taken 2: at the foe, step 3", [&](uint32_t d) { at(10.0f); mem().u8(d + 0x92, 2).u8(kOpponentSide + 0x32, 0x22); }, 0, 80, kSentinel, kSentinel, 0, 3},
        {"step 3, full, facing, the wait run out: A", [&](uint32_t d) { at(20.0f, 1, 100); facing(true); mem().u8(d + 0x92, 3); }, kNone, 0, kSentinel, 0x8000, 0, 3,
         [&](uint32_t d, const char* w) { EXPECT_EQ(mem().u16(d + 0x9A), 1u) << w; }},
        {"step 3, the wait at 1: counted, no A", [&](uint32_t d) { at(20.0f, 1, 100); facing(true); mem().u8(d + 0x92, 3).u8(d + 0x90, 1); }, kNone, 0, kSentinel, kSentinel, 0, 3,
         [&](uint32_t d, const char* w) { EXPECT_EQ(mem().u8(d + 0x90), 0u) << w; }},
        {"step 3 beyond 20: step 0", [&](uint32_t d) { at(20.5f, 1, 100); mem().u8(d + 0x92, 3); }, kNone, 0, kSentinel, kSentinel, 0, 0},
    });
}

TEST_F(Kind325, StrafeHeadingsMatchTheMipsGolden) {
    // The helper is compared first on its own, so that a failure here points to the heading
    // arithmetic and a failure only in the second loop points to how the main state feeds or uses
    // it.
    for (const g::StrafeRow& k : g::kStrafes)
        EXPECT_EQ(game::kind_modules::strafe_heading(k.foe, k.counter, k.k, k.view), k.heading)
            << k.foe << " " << k.counter << " " << k.k << " " << k.view;
    // Through the main state: the foe's heading given by a fake, k by the ground distance.
    uint32_t foe = 0;
    // The lambda holds foe by reference and hands it back in r2, the MIPS result register, so the
    // loop only has to set foe before each run. Being a local of the test, foe is not touched by
    // clean().
    fake(ev::side_angle_to_foe).does([&](uint8_t*, vuderu_context* c) { c->r2 = foe; });
    for (const g::StrafeRow& k : g::kStrafes) {
        clean();
        foe = k.foe;
        // A golden row gives the view as 0x2800 minus the stored heading, so the subtraction is
        // turned round here: a view of 0x800 is stored as 0x2000. The cast keeps the low 16 bits.
        mem().u16(enc::kViewHeading, static_cast<uint16_t>(0x2800 - k.view));
        // Both distances are within 20, where the main state strafes, but they lie on either side
        // of the rule for beyond 14: 18 stands for k = 0 and 14, which is not beyond the limit,
        // for the other k.
        set_ground_distance(k.k == 0.0f ? 18.0f : 14.0f);
        // A row with k = 0 and a low byte of 145-152 would not match below, because at 18 the main
        // state then presses B and leaves the stick alone.
        mem().u16(kCounter, k.counter);
        run(k325.main, driver_);
        // A full turn is 0x2000, so the mask brings negative and overlong headings into one turn:
        // -0x800 becomes 0x1800.
        const uint32_t h = static_cast<uint32_t>(k.heading) & 0x1FFF;
        // The pad holds the two stick components as signed halfwords at +6 and +8. Both are
        // checked, as one alone would let a mirrored heading pass.
        EXPECT_EQ(pad_s16(kPad, 6), stick_x(h, 80)) << k.foe << " " << k.counter << " " << k.k << " " << k.view;
        EXPECT_EQ(pad_s16(kPad, 8), stick_y(h, 80)) << k.foe << " " << k.counter << " " << k.k << " " << k.view;
    }
}

TEST_F(Kind325, ChooserAndSecondState) {
    Fake& draw = fake(game::vram::random_number);
    // A draw of 0 must give category 0 and step 0, a draw of 2 category 1 and step 1; the category
    // and the planner's +0x92 have to agree.
    for (const uint32_t r : {0u, 2u}) {
        clean();
        draw.returns({r});
        run(k325.chooser, planner_, kOpponentSide, kPlayerSide);
        EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), r == 0 ? 0u : 1u);
        EXPECT_EQ(mem().u8(planner_ + 0x92), r == 0 ? 0u : 1u);
    }
    // Replaced after the direct runs above, so the loop can count the calls while the flags show
    // only the second state's own writes.
    Fake& chooser = fake(k325.chooser);
    fake(ev::ai_direction_mask_changed).returns({0});
    // Flags 0x8 and 0x4 each cause one new choice and are cleared by it, while 0x1 causes none and
    // stays.
    for (const uint16_t f : {uint16_t(0x8), uint16_t(0x4), uint16_t(0x1)}) {
        clean();
        mem().u16(planner_ + 0x9A, f).u8(planner_ + 0xA8, 0);
        const std::size_t before = chooser.count();
        run(k325.second, planner_);
        EXPECT_EQ(chooser.count() - before, f == 1 ? 0u : 1u) << f;
        EXPECT_EQ(mem().u16(planner_ + 0x9A), f == 1 ? 1u : 0u) << f;
    }
}

}  // namespace kind325_test
