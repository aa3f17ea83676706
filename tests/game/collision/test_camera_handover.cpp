// The camera hand-over chain: the claim of the field control, the view angles
// saved, the wait for C-down's release and for the field code's answer, and
// the field camera controller entered.
#include "game/records/game_state.h"
#include "game/vram/collision.h"
#include "game/vram/kernel.h"
#include "tests/game/camera_fixture.h"

namespace {

using namespace game;

constexpr uint32_t kObject = 0x80310000, kParts = 0x8008DA88, kPose = 0x801BBB90;

class CameraHandover : public gametest::CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        const float eye[3] = {0.0f, 10.0f, 0.0f}, at[3] = {30.0f, 20.0f, 40.0f}, up[3] = {0.0f, 1.0f, 0.0f};
        place_camera(eye, at, up);
        set_state = &fake(vram::object_set_state);
    }
    uint32_t next_state() const { return set_state->calls().empty() ? 0 : set_state->calls().back().a[1]; }
    gametest::Fake* set_state = nullptr;
};

TEST_F(CameraHandover, TheClaimSucceedsOnlyWhileTheFieldControlIsFree) {
    mem().u16(gs(gs::field_mode), 0).u16(gs(gs::look_field_ready), 7);
    EXPECT_EQ(run(vram::look_field_mode_claim), 1u);
    EXPECT_EQ(mem().u16(gs(gs::field_mode)), 1u);
    EXPECT_EQ(mem().u16(gs(gs::field_sub_mode)), 3u);
    EXPECT_EQ(mem().u16(gs(gs::look_claimed)), 1u);
    EXPECT_EQ(mem().u16(gs(gs::look_field_ready)), 0u);
    // A second claim in the same frame fails and writes nothing.
    mem().u16(gs(gs::field_sub_mode), 9);
    EXPECT_EQ(run(vram::look_field_mode_claim), 0u);
    EXPECT_EQ(mem().u16(gs(gs::field_sub_mode)), 9u);
}

TEST_F(CameraHandover, TheChainRunsToTheFieldCamera) {
    // Start: held while the field control is taken.
    mem().u16(gs(gs::field_mode), 2).u16(kPose, 0x1111);
    for (int f = 0; f < 3; ++f) run(vram::camera_handover_start, kObject, kParts);
    EXPECT_EQ(set_state->count(), 0u);
    EXPECT_EQ(mem().u16(kPose), 0x1111u);
    mem().u16(gs(gs::field_mode), 0);
    run(vram::camera_handover_start, kObject, kParts);
    EXPECT_EQ(next_state(), vram::func_80119B80_1012350);
    run(vram::get_camera_angles, kScratch, kScratch + 2);
    EXPECT_EQ(mem().u16(kPose), mem().u16(kScratch));
    EXPECT_EQ(mem().u16(kPose + 2), mem().u16(kScratch + 2));
    run(vram::func_8011A0F0_10128C0, kScratch + 4);
    EXPECT_EQ(mem().u16(kPose + 4), mem().u16(kScratch + 4));
    // C-down held, then released.
    mem().u16(gs(gs::player_pad + 2), 0x0004);
    run(vram::func_80119B80_1012350, kObject, kParts);
    EXPECT_EQ(set_state->count(), 1u);
    mem().u16(gs(gs::player_pad + 2), 0x8000);
    run(vram::func_80119B80_1012350, kObject, kParts);
    EXPECT_EQ(next_state(), vram::camera_handover_finish);
    // The finish waits for the field code's 1.
    for (uint32_t flag : {0x80163870u, 0x80163874u, 0x80163878u}) mem().u8(flag, 1);
    for (uint16_t ready : {0, 2, 0}) {
        mem().u16(gs(gs::look_field_ready), ready);
        run(vram::camera_handover_finish, kObject, kParts);
    }
    EXPECT_EQ(set_state->count(), 2u);
    EXPECT_EQ(mem().u16(gs(gs::look_handed_back)), 0u);
    EXPECT_EQ(mem().u8(0x80163870), 1u);
    mem().u16(gs(gs::look_field_ready), 1);
    run(vram::camera_handover_finish, kObject, kParts);
    EXPECT_EQ(next_state(), vram::player_camera_state);
    EXPECT_EQ(set_state->calls().back().a[0], kObject);
    EXPECT_EQ(mem().u16(gs(gs::look_handed_back)), 2u);
    for (uint32_t flag : {0x80163870u, 0x80163874u, 0x80163878u}) EXPECT_EQ(mem().u8(flag), 0u);
    run(vram::func_80119134_1011904, kObject, kParts);  // returns at once
    EXPECT_EQ(set_state->count(), 3u);
}

}  // namespace
