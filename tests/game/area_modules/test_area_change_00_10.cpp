// The slot changing modules: area 5 runs code file 13's green gate at
// 0x802408F0; an area change to area 12 loads code file 14 through the
// code-set loader and the same address then runs the gate platform; an address
// of file 13 that file 14 does not hold ends with the lookup's miss; back in
// area 5 file 13 is there again with its variables cleared.
#include "game/area_10/area_10.h"
#include "game/records/game_state.h"
#include "game/vram/area_10.h"
#include "game/vram/state.h"
#include "tests/game/area_00/area_00_fixture.h"

namespace area_change_test {

using namespace gametest::area_modules;  // NOLINT

class AreaChange : public GateTest {
protected:
    static constexpr uint32_t kImage14 = 0xA250, kPlatformTemplate = 0x80247000;
    AreaChange() {
        std::vector<uint8_t> file14(kImage14, 0);
        const uint32_t t[5] = {0x504C4154, 0x100, 0, game::area_10::vram::func_802408F0_111C4E0, 0};
        for (uint32_t i = 0; i < 5; ++i)
            for (uint32_t k = 0; k < 4; ++k) file14[kPlatformTemplate - kSlot + 4 * i + k] = static_cast<uint8_t>(t[i] >> (24 - 8 * k));
        more_files.resize(3);
        more_files[2] = {file14, kImage14 + 0x100};
    }
    void SetUp() override {
        GateTest::SetUp();
        mem().u16(0x80175940 + 2 * 12, 4);  // area 12 in scene 4 as well
        fake(vram::set_part_animation_own_kind);
        fake(vram::resource_resolve).returns({0x80390000});
        mem().u32(mem().u32(0x80171CEC + 4 * kKind) + 4, 0x80372100);  // the kind's asset entries
    }
};

TEST_F(AreaChange, AnAreaChangeTo12LoadsFile14AndTheSlotsFirstAddressRunsTheGatePlatform) {
    const uint32_t gate = place_gate(300);
    run(vram::main_frame);
    EXPECT_EQ(mem().u32(gate + 0x8C), a0::func_80240F0C_111387C) << "file 13's green gate";
    const uint32_t behind = kSlot + kImage + 0x10;
    mem().u32(behind, 0x12345678);
    // The request an event makes, then the area start's code-set load.
    mem().u16(gs::at(gs::area_number), 12);
    ASSERT_EQ(run_args(vram::func_8012FE50_1028620, {1, 12, 0, 0, 0}), 1u);
    run(vram::func_801251BC_101D98C, mem().u16(gs::at(gs::area_number)));
    EXPECT_EQ(mem().u32(kPlatformTemplate + 12), game::area_10::vram::func_802408F0_111C4E0) << "file 14 in the slot";
    swap_module(game::area_10::kFile);
    run(vram::object_destroy, gate);  // the area start's new object tree, as far as the old gate goes
    const uint32_t platform = place(kPlatformTemplate, 3, -3900, 0, 0, kKind);
    mem().u32(mem().u32(platform + 0x38) + 0x10, 0x01000000);
    run(vram::main_frame);
    EXPECT_EQ(mem().u32(platform + 0x1C), game::area_10::vram::func_80240A68_111C658) << "0x802408F0 is the gate platform now";
    EXPECT_EQ(mem().u32(platform + 0x2C), 0xC00u);
    EXPECT_EXIT(run(a0::func_80243C6C_11165DC, platform, am::kGatheredParts), testing::ExitedWithCode(1),
                "Failed to find function at 0x80243C6C");
    // Back to area 5: file 13 again, its variables behind the image cleared.
    mem().u16(gs::at(gs::area_number), 5);
    run(vram::func_801251BC_101D98C, 5);
    swap_module(game::area_00::kFile);
    EXPECT_EQ(mem().u32(kGateTemplate + 12), a0::func_802408F0_1113260);
    EXPECT_EQ(mem().u32(behind), 0u);
}

}  // namespace area_change_test
