/*
 * Runs the game's bus, save-filter and effect routines on records in RDRAM, then reads the records
 * back field by field. Initialisers fill in a record, parameter messages change it, and the checks
 * use fixed byte offsets, so a change of layout breaks them. The tests share one set of scratch
 * addresses, and inputs are planted there before the call that reads them.
 */
#include <bit>

#include "game/vram/sdk_audio.h"
#include "tests/game/game_fixture.h"

namespace {
using gametest::GameTest;
namespace vram = game::vram;

class SynthBuses : public GameTest {
protected:
    static constexpr uint32_t kBus = 0x80100000, kArray = 0x80100100, kFx = 0x80100200, kSections = 0x80100300,
                              kLowpass = 0x80100400, kState = 0x80100500, kValue = 0x80100600;
};

TEST_F(SynthBuses, BusesTakeSourcesUpToTheirCapacity) {
    for (const auto& [init, param, pull, type] : {std::tuple{vram::aux_bus_init, vram::aux_bus_param, vram::aux_bus_pull, 6u},
                                                  std::tuple{vram::main_bus_init, vram::main_bus_param, vram::main_bus_pull, 7u}}) {
        // The filler covers four words but the bus is given room for 2, so the third word shows
        // whether a source was written past the capacity.
        mem().fill(kArray, 16, 0xEE);
        run(init, kBus, kArray, 2);
        EXPECT_EQ(mem().u32(kBus + 0x04), pull);
        EXPECT_EQ(mem().u32(kBus + 0x08), param);
        EXPECT_EQ(mem().u32(kBus + 0x10), type);
        EXPECT_EQ(mem().u32(kBus + 0x14), 0u);
        EXPECT_EQ(mem().u32(kBus + 0x18), 2u);
        EXPECT_EQ(mem().u32(kBus + 0x1C), kArray);
        EXPECT_EQ(run(param, kBus, 2, 0x80200000), 0u);
        run(param, kBus, 4, 0x80200100);  // other messages are ignored
        run(param, kBus, 2, 0x80200200);
        run(param, kBus, 2, 0x80200300);  // beyond the capacity: left out
        EXPECT_EQ(mem().u32(kBus + 0x14), 2u);
        EXPECT_EQ(mem().u32(kArray), 0x80200000u);
        EXPECT_EQ(mem().u32(kArray + 4), 0x80200200u);
        EXPECT_EQ(mem().u32(kArray + 8), 0xEEEEEEEEu);
    }
}

TEST_F(SynthBuses, SaveFilterSourceAndOutput) {
    run(vram::save_filter_init, kBus);
    EXPECT_EQ(mem().u32(kBus + 0x04), vram::save_filter_pull);
    EXPECT_EQ(mem().u32(kBus + 0x10), 3u);
    EXPECT_EQ(mem().u32(kBus + 0x14), 0u);
    EXPECT_EQ(mem().u32(kBus + 0x18), 1u);
    run(vram::save_filter_param, kBus, 1, 0x80200000);
    run(vram::save_filter_param, kBus, 6, 0x80300000);
    EXPECT_EQ(mem().u32(kBus), 0x80200000u);
    EXPECT_EQ(mem().u32(kBus + 0x14), 0x80300000u);
}

TEST_F(SynthBuses, LowpassCoefficientsFromTheCutoff) {
    mem().u16(kLowpass, 0x4000);
    run(vram::fx_lowpass_init, kLowpass);
    EXPECT_EQ(mem().u16(kLowpass + 2), 8192u);
    EXPECT_EQ(mem().u32(kLowpass + 0x2C), 1u);
    // For a cutoff of 0x4000 the first eight coefficients are zero, and the others start at 8192
    // and halve each time down to 64.
    const uint16_t want[16] = {0, 0, 0, 0, 0, 0, 0, 0, 8192, 4096, 2048, 1024, 512, 256, 128, 64};
    for (uint32_t k = 0; k < 16; ++k) EXPECT_EQ(mem().u16(kLowpass + 8 + 2 * k), want[k]) << k;
}

TEST_F(SynthBuses, EffectParametersNameSectionAndField) {
    mem().u32(kFx + 0x20, kSections).u8(kFx + 0x24, 2).u32(kSections + 40 + 0x20, kLowpass);
    mem().u32(0x800498F0, kState).u32(kState + 0x44, 32000);
    const uint64_t d2 = std::bit_cast<uint64_t>(1000.0);
    mem().u32(0x8004D3C0, static_cast<uint32_t>(d2 >> 32)).u32(0x8004D3C4, static_cast<uint32_t>(d2));
    // The handler takes a pointer to the value, not the value. The id minus 2 splits into a
    // 40-byte section (divided by 8) and a field (the remainder): 10 is section 1 field 0, and 17
    // is section 1 field 7, its low-pass.
    const auto set = [&](int32_t id, int32_t v) {
        mem().u32(kValue, static_cast<uint32_t>(v));
        return run(vram::fx_param_handler, kFx, id, kValue);
    };
    EXPECT_EQ(set(2, 0x1234), 0u);
    // Fields 0 and 1 are cut down to a multiple of 8: 0x1234 becomes 0x1230, 77 becomes 72 and 13
    // becomes 8.
    EXPECT_EQ(mem().u32(kSections + 0x00), 0x1230u);
    set(10, 77);
    EXPECT_EQ(mem().u32(kSections + 40), 72u);
    set(3, 13);
    EXPECT_EQ(mem().u32(kSections + 0x04), 8u);
    set(4, -5);
    EXPECT_EQ(mem().u16(kSections + 0x0A), 0xFFFBu);
    set(5, 0x12345);
    EXPECT_EQ(mem().u16(kSections + 0x08), 0x2345u);
    set(6, 300);
    EXPECT_EQ(mem().u16(kSections + 0x0C), 300u);
    set(7, 16000);
    // 16000 counts as 16.0, which is doubled and divided by the rate of 32000 planted in the state
    // record, giving 0.001.
    EXPECT_EQ(mem().u32(kSections + 0x10), std::bit_cast<uint32_t>(static_cast<float>(16.0 * 2.0 / 32000.0)));
    // Field 6 scales with the gap between fields 0 and 1, so both are planted first: 250
    // thousandths of 600 - 100 is 125.
    mem().u32(kSections + 0x00, 100).u32(kSections + 0x04, 600);
    set(8, 250);
    EXPECT_EQ(mem().u32(kSections + 0x1C), std::bit_cast<uint32_t>(125.0f));
    set(9, 0x4000);  // section 0 has no low-pass
    set(17, 0x4000);
    EXPECT_EQ(mem().u16(kLowpass), 0x4000u);
    EXPECT_EQ(mem().u16(kLowpass + 2), 8192u);
    // Sections the effect does not have are left alone.
    mem().fill(kSections + 80, 40, 0xEE).fill(kSections - 40, 40, 0xEE);
    set(18, 0x7777);
    set(-30, 0x7777);
    EXPECT_EQ(mem().bytes(kSections + 80, 40), std::vector<uint8_t>(40, 0xEE));
    EXPECT_EQ(mem().bytes(kSections - 40, 40), std::vector<uint8_t>(40, 0xEE));
}

TEST_F(SynthBuses, ModulationIsATriangle) {
    // The position wraps at 2: 1.9 + 160 x 0.001 is 2.06, and taking off 4 leaves -1.94. The
    // output is depth x (|position| - 1), here 10 x 0.94 = 9.4.
    mem().f32(kSections + 0x14, 1.9f).f32(kSections + 0x10, 0.001f).f32(kSections + 0x1C, 10.0f);
    ctx().f0.fl = 0;
    run(vram::fx_mod_step, kSections, 160);
    const float value = std::bit_cast<float>(mem().u32(kSections + 0x14));
    EXPECT_NEAR(value, -1.94f, 1e-5f);
    EXPECT_NEAR(ctx().f0.fl, 9.4f, 1e-4f);
    run(vram::fx_mod_step, kSections, 0);
    EXPECT_EQ(mem().u32(kSections + 0x14), std::bit_cast<uint32_t>(value));
}

}  // namespace
