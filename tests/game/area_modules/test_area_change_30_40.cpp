// From area 31 to area 41: the belts of code file 16 push through the field
// code's entry 0x80247294; an area change to 41 makes the code-set loader load
// code file 17 in the slot's place; file 17's door spawner then makes its door
// from the template of the new data, and 0x80247294, which file 17 does not
// hold, ends with the lookup's miss.
#include "game/area_40/area_40.h"
#include "game/records/game_state.h"
#include "game/vram/area_40.h"
#include "game/vram/field_player.h"
#include "game/vram/state.h"
#include "tests/game/area_30/area_30_fixture.h"

namespace area_change_34_test {

using namespace gametest::area_modules;  // NOLINT
using gametest::field_area::b;

class AreaChange34 : public Area30Test {
protected:
    static constexpr uint32_t kImage17 = game::area_40::kSectionBytes, kDoorTemplate = 0x80258590;
    AreaChange34() {
        std::vector<uint8_t> file17(kImage17, 0);
        const uint32_t t[5] = {0x444F4F52, 0x100, 0, 0, 0};
        for (uint32_t i = 0; i < 5; ++i)
            for (uint32_t k = 0; k < 4; ++k) file17[kDoorTemplate - kSlot + 4 * i + k] = static_cast<uint8_t>(t[i] >> (24 - 8 * k));
        more_files.resize(6);
        more_files[5] = {file17, kImage17 + 0x90};
    }
    void SetUp() override {
        Area30Test::SetUp();
        mem().u16(0x80175940 + 2 * 41, 4);  // area 41 in scene 4 as well
    }
};

TEST_F(AreaChange34, AnAreaChangeTo41LoadsFile17InPlaceOfFile16) {
    const uint32_t belt = place_belt(1, 300, 0, 0, 0, 7);
    run(vram::main_frame);
    place_player(30.0f, 1.0f, 5.0f, 0);
    ASSERT_EQ(run(game::field_player::vram::player_push_surface_step), 1u) << "file 16's belt pushes in area 31";
    mem().f32(kNearest, 5.0f);
    mem().u16(gs::at(gs::area_number), 41);
    ASSERT_EQ(run_args(vram::func_8012FE50_1028620, {1, 41, 0, 0, 0}), 1u);
    run(vram::func_801251BC_101D98C, mem().u16(gs::at(gs::area_number)));
    EXPECT_EQ(mem().u32(kDoorTemplate), 0x444F4F52u) << "file 17's data in the slot";
    EXPECT_EQ(mem().u32(kBelt + 12), 0u) << "file 16's templates gone";
    EXPECT_EQ(mem().u32(kNearest), 0u) << "file 16's variable lies in file 17's image";
    swap_module(game::area_40::kFile);
    ctx().f12.fl = 1.0f;
    ctx().f14.fl = 2.0f;
    const uint32_t door = run_args(game::area_40::vram::spawn_exit_door, {0, 0, b(3.0f), 1, 2, 3, 4, 41});
    ASSERT_NE(door, 0u);
    EXPECT_EQ(mem().u32(door + 0x10), 0x444F4F52u);
    EXPECT_EQ(mem().u16(door + 0xA4), 41u);
    EXPECT_EXIT(run(a30::conveyor_push_query, belt, 0x80393000), testing::ExitedWithCode(1),
                "Failed to find function at 0x80247294");
}

}  // namespace area_change_34_test
