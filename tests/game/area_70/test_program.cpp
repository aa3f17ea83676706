// Areas 71, 72 and 80 through the program's frame and its area changes: in
// area 71 file 20's exit (made from its template by the area's object tree)
// takes the player, walks it out and asks for area 72 (type 9); the area
// object hands over to the transition dispatcher, which replaces it (the exit
// goes with it) and loads no code set: file 20 and its variables behind the
// image stay. There the lift ride boards the player, rides its 300 frames and
// asks for area 80 (type 16), for which the dispatcher gives the object
// start_area: the code set with file 21 in the slot and file 56 beside it as
// the scene module. The player's side stands in for the player's state
// routine: it takes the claimed field into its request mode and finishes each
// action in the frame after it is asked (a walk on its target); the new area
// objects' own states are stood in for as the area-module fixture says.
#include "game/area_80/area_80.h"
#include "game/vram/splash_module.h"
#include "tests/game/area_70/area_70_fixture.h"

namespace file20_program_test {

using namespace gametest::area_modules;  // NOLINT

class File20Program : public File20Test {
protected:
    static constexpr uint32_t kFile21Mark = 0x80250000, kBehind = 0x80246C70;
    File20Program() {
        image_f32(0x80246C10, 300.0f);
        image_f64(0x80246C48, 0.033333333333333333);
        image_f64(0x80246C50, 0.05);
        std::vector<uint8_t> file21(0x16900, 0);
        file21[kFile21Mark - kSlot] = 0x21;
        more_files.resize(45);
        more_files[21 - 12] = {file21, 0x16900 + 0x100};
        more_files[55 - 12] = {std::vector<uint8_t>(0x100, 55), 0x100};  // the area-group screen's file
        more_files[56 - 12] = {std::vector<uint8_t>(0x100, 56), 0x100};  // the scene module
    }
    void SetUp() override {
        File20Test::SetUp();
        for (uint16_t a : {72, 80}) mem().u16(0x80175940 + 2 * a, 4);  // scene 4 as well
        // The transition request runs; the fake around it records it.
        vuderu_func* real = main_routine(vram::func_8012FE50_1028620);
        changes = &fake(vram::func_8012FE50_1028620).does([real](uint8_t* r, vuderu_context* c) { real(r, c); });
        fake(vram::part_mode_display_list).returns({0xC0390000});
        fake(game::splash_module::vram::area_records_load_group);
    }
    // One frame of the program, then the player's side.
    void frame() {
        run(vram::main_frame);
        if (field_mode() == 1) field_held();
        const uint16_t code = action_code();
        if (code == 6) put_player(action_f32(0), action_f32(4), static_cast<int16_t>(action_u16(0x1C)));
        if (code != 0 && code != 1) player_done();
    }
};

TEST_F(File20Program, TheExitWalksThePlayerToArea72AndTheLiftThereRidesToArea80) {
    const uint32_t exit = make(kExit);
    put_player(-65.0f, 290.0f);
    uint32_t frames = 0;
    while (state(exit) != a70::state_idle_80243D88 && frames < 400) {
        frame();
        ++frames;
    }
    ASSERT_EQ(state(exit), a70::state_idle_80243D88);
    EXPECT_GE(frames, 61u) << "deaf for its first 60 frames";
    EXPECT_LE(frames, 66u);
    EXPECT_EQ(fx(player_state() + 4), -42.0f) << "walked to its spot";
    EXPECT_EQ(fx(player_state() + 12), 272.0f);
    EXPECT_EQ(mem().u16(player_state() + 0x12), 0x1C00u);
    ASSERT_EQ(changes->count(), 1u);
    EXPECT_EQ(changes->calls()[0].a[0], 9u);
    EXPECT_EQ(mem().u16(gs::at(gs::area_number)), 72u);
    mem().u32(kBehind, 0x12345678);  // the encounter scene's word behind the image
    const uint32_t exit_type = mem().u32(exit + 0x10);
    ASSERT_EQ(run(vram::object_find, exit_type), exit);
    hand_over();
    ASSERT_EQ(state(mem().u32(kModeObject)), vram::game_state_reset) << "a new area object";
    EXPECT_EQ(run(vram::object_find, exit_type), 0u) << "the exit went with the old one";
    area_runs(mem().u32(kModeObject));
    EXPECT_EQ(mem().u32(kBehind), 0x12345678u) << "no code set loaded for a change inside the group";
    const uint32_t lift = make(kLift);
    frames = 0;
    while (state(lift) != a70::state_idle_80244248 && frames < 400) {
        frame();
        ++frames;
    }
    ASSERT_EQ(state(lift), a70::state_idle_80244248);
    EXPECT_EQ(frames, 303u) << "board, pose, 301 ride frames";
    EXPECT_TRUE(flag(416));
    ASSERT_EQ(changes->count(), 2u);
    EXPECT_EQ(changes->calls()[1].a[0], 16u);
    EXPECT_EQ(changes->calls()[1].a[1], 80u);
    EXPECT_EQ(mem().u16(gs::at(gs::area_number)), 80u);
    hand_over();
    start_area(game::area_80::kFile);
    EXPECT_EQ(mem().u16(gs::at(gs::scene_id)), 4u);
    EXPECT_EQ(mem().u8(kFile21Mark), 0x21u) << "code file 21 in the slot";
    EXPECT_EQ(mem().u32(0x801BBC10), 0x803757E0u) << "file 56 beside it at its link address";
    EXPECT_EQ(mem().u8(0x803757E0), 56u);
}

}  // namespace file20_program_test
