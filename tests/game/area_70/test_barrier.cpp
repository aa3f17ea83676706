// File 20's barrier: not built once flag 366 is set; four parts and a
// collision shape; within 5.0 of its point the player is taken and walked up;
// the 76-frame fade ends at alphas 3 and 7 (hidden after 63 and 31 of its frames); the camera eases back behind the
// player, is handed back, and flag 366 is set.
#include "tests/game/area_70/area_70_fixture.h"

namespace file20_barrier_test {

using namespace gametest::area_modules;  // NOLINT

class File20Barrier : public File20Test {
protected:
    File20Barrier() {
        image_f32(0x80246A38, 40.0f);  // the trigger point
        image_f32(0x80246A3C, -20.0f);
        for (uint32_t i = 0; i < 6; ++i) image_f32(0x80246A40 + 4 * i, 10.0f + static_cast<float>(i));
        image_f32(0x80246A60, 0.25f);
    }
    void SetUp() override {
        File20Test::SetUp();
        approach = &fake(game::field_control::vram::camera_approach_step).returns({1, 1, 0});
    }
    uint8_t alpha(uint32_t o, uint32_t i) { return mem().u8(compact(o, i) + 0x4B); }
    uint8_t shown(uint32_t o, uint32_t i) { return mem().u8(part(o, i) + 0x22); }
    Fake* approach{};
};

TEST_F(File20Barrier, WithFlag366SetItMakesNoPartsAndIdlesOnceItsFilesAreResident) {
    set_flag(366);
    resources->returns({0, 0, 1});
    const uint32_t o = place(kBarrier, 2, 0, 0, 0, 0);
    run(vram::main_frame);
    run(vram::main_frame);
    EXPECT_EQ(state(o), a70::file20_barrier_setup) << "waiting for the kind's files";
    run(vram::main_frame);
    EXPECT_EQ(state(o), a70::state_idle_80241214);
    EXPECT_EQ(mem().u32(o + 0x24), 0u) << "no parts";
    EXPECT_EQ(looks->count(), 0u);
}

TEST_F(File20Barrier, ItsFourPartsAndShapeThenTheWalkTheFadeAndTheCameraBack) {
    const uint32_t o = make(kBarrier);
    ASSERT_EQ(state(o), a70::file20_barrier_wait_player);
    const uint32_t lists[4] = {0xC017B608, 0xC017B608, 0xC017B6C0, 0xC017B6C0};
    const uint8_t colours[4][4] = {{0, 255, 255, 255}, {255, 255, 255, 255}, {0, 255, 166, 255}, {255, 255, 255, 255}};
    const uint32_t entries[4][2] = {{644, 1}, {644, 2}, {655, 4}, {655, 5}};
    ASSERT_EQ(looks->count(), 4u);
    for (uint32_t i = 0; i < 4; ++i) {
        const uint32_t c = compact(o, i);
        ASSERT_NE(c, 0u) << i;
        EXPECT_EQ(mem().u32(c + 0x24) & 0x100, 0x100u) << i;
        EXPECT_EQ(mem().u32(c + 0x30), lists[i]) << i;
        for (uint32_t k = 0; k < 4; ++k) EXPECT_EQ(mem().u8(c + 0x48 + k), colours[i][k]) << i << " " << k;
        EXPECT_EQ(looks->calls()[i].a[1], i);
        EXPECT_EQ(looks->calls()[i].a[2], entries[i][0]);
        EXPECT_EQ(looks->calls()[i].a[3], entries[i][1]);
    }
    EXPECT_EQ(mem().u32(o + 0x2C) & 0x800, 0x800u);
    EXPECT_EQ(mem().u32(o + 0x74), kShape);
    // Just beyond 5.0 is not within it; 5.0 is.
    put_player(45.1f, -20.0f);
    run(vram::main_frame);
    EXPECT_EQ(state(o), a70::file20_barrier_wait_player);
    put_player(45.0f, -20.0f);
    run(vram::main_frame);
    EXPECT_EQ(state(o), a70::file20_barrier_walk);
    EXPECT_EQ(field_mode(), 1u);
    EXPECT_EQ(mem().u16(gs::at(gs::field_sub_mode)), 2u);
    ASSERT_EQ(count(0x802468E0), 1u);
    const auto& view = last(0x802468E0);
    EXPECT_EQ(view.number, 465u);
    EXPECT_EQ(view.kind, 0u);
    EXPECT_EQ(view.eye[0], 10.0f);
    EXPECT_EQ(view.look[2], 15.0f);
    field_held();
    run(vram::main_frame);  // the walk
    run(vram::main_frame);
    EXPECT_EQ(state(o), a70::file20_barrier_pose) << "the walk still running";
    player_done();
    run(vram::main_frame);  // the first animation
    EXPECT_TRUE(sounds->calls().empty());
    player_done();
    run(vram::main_frame);  // the second, with its sounds
    ASSERT_EQ(state(o), a70::file20_barrier_fade);
    EXPECT_EQ(ids(sounds), (std::vector<uint32_t>{0x153, 0x154}));
    // From 255 parts 0 and 1 vanish at alpha 3 (63 steps of 4), 2 and 3 at 7
    // (31 steps of 8): counted from the fade's first frame, the state's own.
    uint32_t frames = 0, gone01 = 0, gone23 = 0;
    while (state(o) == a70::file20_barrier_fade && frames < 200) {
        run(vram::main_frame);
        ++frames;
        if (gone01 == 0 && shown(o, 0) == 0) gone01 = frames;
        if (gone23 == 0 && shown(o, 2) == 0) gone23 = frames;
    }
    EXPECT_EQ(frames, 76u);
    EXPECT_EQ(gone01, 63u);
    EXPECT_EQ(gone23, 31u);
    EXPECT_EQ(alpha(o, 0), 3u);
    EXPECT_EQ(alpha(o, 1), 7u) << "the last alpha copied";
    EXPECT_EQ(alpha(o, 2), 7u);
    EXPECT_EQ(alpha(o, 3), 15u);
    EXPECT_EQ(shown(o, 1), 0u);
    EXPECT_EQ(shown(o, 3), 0u);
    // The camera eases back behind the player, then is handed back.
    put_player(30.0f, 50.0f, 0);
    run(vram::main_frame);
    run(vram::main_frame);
    EXPECT_EQ(state(o), a70::file20_barrier_camera_return);
    EXPECT_EQ(count(0x80246914), 0u);
    run(vram::main_frame);
    ASSERT_EQ(approach->count(), 3u);
    const auto& a = approach->calls()[0];
    EXPECT_EQ(a.a[0], o);
    EXPECT_EQ(std::bit_cast<float>(a.a[1]), 30.0f) << "heading 0: the eye straight behind";
    EXPECT_EQ(std::bit_cast<float>(a.a[2]), 20.0f);
    EXPECT_EQ(std::bit_cast<float>(a.a[3]), 10.0f);
    EXPECT_EQ(std::bit_cast<float>(a.stack[1]), 17.0f);
    EXPECT_EQ(std::bit_cast<float>(a.stack[3]), 0.25f);
    ASSERT_EQ(count(0x80246914), 1u);
    EXPECT_EQ(last(0x80246914).number, 569u);
    EXPECT_EQ(last(0x80246914).kind, 2u);
    EXPECT_EQ(mem().u32(o + 0x74), 0u) << "the shape removed";
    EXPECT_EQ(action_code(), 1u) << "control given back";
    EXPECT_TRUE(flag(366));
    EXPECT_EQ(state(o), a70::state_idle_80241214);
}

}  // namespace file20_barrier_test
