// The kind modules' arithmetic against MIPS goldens (kind_modules_golden.h):
// the stick vectors, the weaves in double and in single precision, kind 89's
// window runs through its main state and kind 86's heading request through
// its fifth close step, the foe's heading given by a fake of the angle routine.
#include "game/kind_modules/kind_frame.h"
#include "game/vram/kind_modules.h"
#include "tests/game/kind_modules/kind_modules_golden.h"
#include "tests/game/kind_modules/module_frames.h"

namespace kind_modules_golden_test {

namespace g = kind_modules_golden;
namespace km = game::kind_modules;
namespace ev = game::encounter::vram;
namespace enc = game::encounter;
namespace m86 = game::kind_modules::kind86::vram;
namespace m89 = game::kind_modules::kind89::vram;

class KindModulesGolden : public gametest::ModuleFrames {};

TEST_F(KindModulesGolden, StickVectors) {
    mem().u16(enc::kViewHeading, 0x2800);  // no view offset
    for (const g::StickRow& k : g::kSticks) {
        km::stick_toward(rdram(), &ctx(), kPad, k.heading, k.length);
        EXPECT_EQ(pad_s16(kPad, 6), k.x) << k.heading << " " << k.length;
        EXPECT_EQ(pad_s16(kPad, 8), k.y) << k.heading << " " << k.length;
    }
}

TEST_F(KindModulesGolden, Weaves) {
    const uint32_t d = run(game::vram::object_create, object_template(5, 0x72000000, 0x80));
    for (const g::WeaveRow& k : g::kWeaves) {
        mem().u32(d + 0x9C, k.clock);
        EXPECT_EQ(km::weave_heading(rdram(), &ctx(), d, k.base, km::Sums::in_double, k.then), k.in_double)
            << k.clock << " " << k.base << " " << k.then;
        EXPECT_EQ(km::weave_heading(rdram(), &ctx(), d, k.base, km::Sums::in_single, k.then), k.in_single)
            << k.clock << " " << k.base << " " << k.then;
    }
}

TEST_F(KindModulesGolden, Kind89sWindowRuns) {
    load({89, 68, 0x8038DCC0, m89::func_8038CFC0_134E7C0, m89::func_8038CFFC_134E7FC, m89::func_8038D900_134F100,
          m89::func_8038D9D4_134F1D4, m89::func_8038DA4C_134F24C});
    uint32_t foe = 0;
    fake(ev::side_angle_to_foe).does([&](uint8_t*, vuderu_context* c) { c->r2 = foe; });
    for (const g::WindowRow& k : g::kWindows) {
        clean();
        foe = k.foe;
        mem().u16(enc::kViewHeading, static_cast<uint16_t>(0x2800 - k.view));
        // The turn: a low gauge turns (frame 0 one side, frame 80 the other); a full one within 20 does not.
        set_gauge(kOpponentSide, k.turn == 0 ? 100 : 0);
        set_ground_distance(20.0f);
        set_distance(20.0f);
        mem().u16(0x801BBC20, k.turn < 0 ? 80 : 0);
        run(m89::func_8038CFFC_134E7FC, driver_);
        EXPECT_EQ(pad_s16(kPad, 6), k.x) << k.foe << " " << k.view << " " << k.turn;
        EXPECT_EQ(pad_s16(kPad, 8), k.y) << k.foe << " " << k.view << " " << k.turn;
    }
}

TEST_F(KindModulesGolden, Kind86sHeadingRequests) {
    load({86, 64, 0x8038DBF0, m86::func_8038CFC0_134B9B0, m86::func_8038D000_134B9F0, m86::func_8038D77C_134C16C,
          m86::func_8038D8B8_134C2A8, m86::func_8038D948_134C338});
    uint32_t foe = 0;
    fake(ev::side_angle_to_foe).does([&](uint8_t*, vuderu_context* c) { c->r2 = foe; });
    for (const g::RequestRow& k : g::kRequests) {
        clean();
        foe = k.foe;
        mem().u16(enc::kViewHeading, static_cast<uint16_t>(0x2800 - k.view));
        engage(driver_, 5);
        run(m86::func_8038D000_134B9F0, driver_);
        EXPECT_EQ(mem().u16(kOpponentSide + 0x32A), k.request) << k.foe << " " << k.view;
    }
}

}  // namespace kind_modules_golden_test
