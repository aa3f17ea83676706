// The pause menu and item panel run by the kernel's object pass in a synthetic
// field area: a pause object planted from a template whose first state is
// `pause_menu_start` opens on the player side's pad, moves its selection, opens
// the item panel, turns a page of the planted item table, uses an item on a
// faked actor (its screen point through the real projection), closes through
// the release table's real release routines and finishes.
#include <set>

#include "game/collision/collision_vram.h"
#include "game/core/core_vram.h"
#include "game/field/field_vram.h"
#include "game/sound/sound_vram.h"
#include "game/state/state_vram.h"
#include "tests/game/shared/item_panel_fixture.h"

namespace {

using namespace gametest;
namespace vram = game::vram;
namespace gs = game::gs;
namespace callee = game::shared_callee;

class PauseMenuRun : public ItemPanelTest {
protected:
    void SetUp() override {
        ItemPanelTest::SetUp();
        parents_ = plant_parents();
        for (uint32_t v : {vram::sound_play_twin, vram::open_slot_object, vram::text_print, vram::pad_set_repeat,
                           vram::pad_reset_repeat, vram::freeze_clear, vram::object_clear_freezable,
                           game::field::vram::field_display_flag_set, game::field::vram::field_display_flag_clear,
                           callee::side_item_result, vram::model_point_world_position})
            fake(v);
        fake(vram::item_text_address).returns({0x80170000});
        fake(callee::side_facing_within_half_tolerance).returns({1});
        fake(vram::request_resource_file).returns({1});
        releases_ = &fake(vram::release_file_reference).returns({1});
        used_ = &fake(vram::side_record_byte_add);
        effect_ = &fake(callee::field_item_effect);
        // The release table: index 1 the pause menu's file, index 2 the panel's files.
        mem().words(0x80181AA0, {0, vram::release_menu_file, vram::release_panel_files});
        for (uint32_t i = 0; i < 14; ++i) mem().u16(0x80181DA8 + 2 * i, static_cast<uint16_t>(276 + i));
        // The player's actor and a camera: the eye at (0, 0, 10) over the origin, 60 degrees.
        constexpr uint32_t kActor = 0x80490400, kView = 0x80490500, kCamera = 0x80490600;
        mem().fill(kActor, 0x100, 0).u32(gs(gs::player_object), kActor);
        mem().fill(kView, 0x40, 0).u32(kView + 0x2C, kCamera).u32(gs(gs::camera_view_part), kView);
        mem().fill(kCamera, 0x50, 0).u16(kCamera + 0x08, 640).u16(kCamera + 0x0A, 480).u16(kCamera + 0x10, 640);
        mem().u16(kCamera + 0x12, 480).f32(kCamera + 0x1C, 60.0f).f32(kCamera + 0x38, 10.0f);
        mem().u32(0x8018D6B0, 0x3EB0C6F7).u32(0x8018D6B4, 0xA0B5ED8D);  // 1e-6
        mem().u32(0x8018FB60, 0x3FF00000).u32(0x8018FB64, 0);          // the flight's end scale 1.0
        mem().words(kTemplates + 0x400, {0x09, 0x900, 0, vram::pause_menu_start, 0});
        pause_ = run(vram::object_create_child, parents_.area, kTemplates + 0x400);
        count_all(1);
    }
    void frame(uint16_t pressed = 0, uint16_t stick = 0) {
        mem().u16(gs(gs::player_pad) + 4, pressed).u16(gs(gs::player_pad) + 0xC, stick);
        run(vram::objects_run);
    }
    uint32_t state() { return mem().u32(pause_ + 0x1C); }
    Parents parents_{};
    uint32_t pause_ = 0;
    Fake *releases_ = nullptr, *used_ = nullptr, *effect_ = nullptr;
};

TEST_F(PauseMenuRun, OpensUsesAnItemAndClosesThroughTheObjectPass) {
    frame();
    EXPECT_EQ(state(), vram::pause_menu_setup);
    frame();
    EXPECT_EQ(state(), vram::pause_menu_input);
    frame(0, 0x100);  // right: entry 2
    EXPECT_EQ(mem().u8(pause_ + 0xA2), 2u);
    frame(0, 0x800);  // up: the item entry
    frame(0x8000);
    EXPECT_EQ(state(), vram::item_panel_setup);
    frame();
    ASSERT_EQ(state(), vram::item_panel_input);
    EXPECT_EQ(mem().u32(pause_ + 0x24) != 0, true);
    frame(0x2000);  // Z: page 1
    EXPECT_EQ(mem().u8(pause_ + 0x91), 1u);
    frame(0x8000);  // item 21 (mask 1, counted 1)
    ASSERT_EQ(state(), vram::item_use_start);
    ASSERT_EQ(used_->count(), 1u);
    EXPECT_EQ(used_->calls()[0].a[0], 21u);
    EXPECT_EQ(effect_->calls()[0].a[1], 21u);
    int frames = 0;
    while (state() != vram::panel_close_countdown && frames < 200) frame(), ++frames;
    ASSERT_LT(frames, 200) << "the preview reaches the actor's screen point";
    EXPECT_EQ(mem().u8(0x801BCC25), 1u);
    for (int i = 0; i < 5; ++i) frame();
    std::set<uint32_t> released;
    for (const FakeCall& c : releases_->calls()) released.insert(c.a[0] & 0xFFFF);
    for (uint32_t f = 275; f <= 289; ++f) EXPECT_TRUE(released.count(f)) << f;
    EXPECT_EQ(state(), vram::panel_finish_quiet);
    frame();
    EXPECT_EQ(children(parents_.area), std::vector<uint32_t>{pause_}) << "waits while the field effect runs";
    mem().u8(0x801BCC25, 0);
    frame();
    EXPECT_TRUE(children(parents_.area).empty());
}

}  // namespace
