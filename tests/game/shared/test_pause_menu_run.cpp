// The pause menu and item panel run frame by frame by the main loop's frame (its
// byte count, the request flags' tick and the object pass; pads, drawing,
// submission and the clock stand still) in a synthetic field area: a pause
// object planted from a template whose first state is `pause_menu_start` opens
// on the player side's pad, moves its selection, opens the item panel, turns a
// page of the planted item table, uses an item on a faked actor (its screen
// point through the real projection), closes through the release table's real
// release routines and finishes. The menu's and the panel's files come from a
// synthetic dump through the resource loader, streamed over several frames.
#include "game/code_files.h"
#include "game/kernel/frame_loop.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/scene_module/module_records.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/field.h"
#include "game/vram/kernel.h"
#include "game/vram/scene_module.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"
#include "runtime/overlays.h"
#include "tests/game/file_fixture.h"
#include "tests/game/frame_fixture.h"
#include "tests/game/shared/item_panel_fixture.h"

namespace {

using namespace gametest;
namespace vram = game::vram;
namespace gs = game::gs;
namespace callee = game::shared_callee;

// The menu's file 275 and the panel's files 276..289: most fit one loader step
// of 0x3000 bytes, three stream over two frames.
constexpr uint32_t kMenuFile = 275, kLastPanelFile = 289;
constexpr uint32_t file_size(uint32_t f) { return f == 275 || f == 280 || f == 289 ? 0x4000 : 0x180 + 0x20 * (f - 275); }

class PauseMenuRun : public WithFrameNeighbours<ItemPanelTest> {
protected:
    void SetUp() override {
        ItemPanelTest::SetUp();
        parents_ = plant_parents();
        // The dump's files and the resource table.
        run(vram::resource_table_clear);
        std::vector<FileSpec> files(kLastPanelFile, FileSpec{{}, 0});
        for (uint32_t f = kMenuFile; f <= kLastPanelFile; ++f) files[f - 1] = {file_bytes(f), file_size(f)};
        make_dump(mem(), rom(), files);
        fake_frame_neighbours_but_objects_and_loads();
        for (uint32_t v : {vram::sound_play_twin, vram::open_slot_object, vram::text_print, vram::pad_set_repeat,
                           vram::pad_reset_repeat, vram::freeze_clear, vram::object_clear_freezable,
                           game::field::vram::field_display_flag_set, game::field::vram::field_display_flag_clear,
                           callee::side_item_result, vram::model_point_world_position})
            fake(v);
        fake(vram::item_text_address).returns({0x80170000});
        fake(callee::side_facing_within_half_tolerance).returns({1});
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
    // Each file's bytes: its number, then a count.
    static std::vector<uint8_t> file_bytes(uint32_t f) {
        std::vector<uint8_t> b(file_size(f));
        for (uint32_t i = 0; i < b.size(); ++i) b[i] = static_cast<uint8_t>(i < 2 ? f >> (8 - 8 * i) : f + i);
        return b;
    }
    bool resident(uint32_t f) { return run(vram::resource_find, f) != 0xFFFFFFFFu; }
    // The pad as the pad read left it, then one frame of the main loop.
    void frame(uint16_t pressed = 0, uint16_t stick = 0) {
        mem().u16(gs(gs::player_pad) + 4, pressed).u16(gs(gs::player_pad) + 0xC, stick);
        run(vram::main_frame);
    }
    // Frames until the pause object is in `s` (at most 40); their count, or -1.
    int frames_until(uint32_t s) {
        for (int n = 1; n <= 40; ++n) {
            frame();
            if (state() == s) return n;
        }
        return -1;
    }
    uint32_t state() { return mem().u32(pause_ + 0x1C); }
    Parents parents_{};
    uint32_t pause_ = 0;
    Fake *used_ = nullptr, *effect_ = nullptr;
};

TEST_F(PauseMenuRun, OpensUsesAnItemAndClosesThroughTheObjectPass) {
    frame();
    EXPECT_EQ(state(), vram::pause_menu_start) << "the menu's file streams over two frames";
    ASSERT_TRUE(resident(kMenuFile)) << "registered as its stream starts";
    const std::vector<uint8_t> bytes = file_bytes(kMenuFile);
    EXPECT_NE(mem().bytes(run(vram::resource_address, kMenuFile) + 0x3000, 0x1000),
              std::vector<uint8_t>(bytes.begin() + 0x3000, bytes.end()))
        << "one step of 0x3000 bytes";
    frame();
    EXPECT_EQ(state(), vram::pause_menu_setup);
    EXPECT_EQ(mem().bytes(run(vram::resource_address, kMenuFile), file_size(kMenuFile)), bytes);
    frame();
    EXPECT_EQ(state(), vram::pause_menu_input);
    frame(0, 0x100);  // right: entry 2
    EXPECT_EQ(mem().u8(pause_ + 0xA2), 2u);
    frame(0, 0x800);  // up: the item entry
    frame(0x8000);
    EXPECT_EQ(state(), vram::item_panel_setup);
    // The panel's files: in order, a frame waits after each file that streams.
    const int loading = frames_until(vram::item_panel_input);
    ASSERT_GT(loading, 0) << "the panel's files never came";
    EXPECT_EQ(loading, 3) << "files 280 and 289 take a second step each";
    for (uint32_t f = kMenuFile; f <= kLastPanelFile; ++f) {
        ASSERT_TRUE(resident(f)) << f;
        EXPECT_EQ(mem().bytes(run(vram::resource_address, f), file_size(f)), file_bytes(f)) << f;
    }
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
    for (uint32_t f = kMenuFile; f <= kLastPanelFile; ++f) EXPECT_FALSE(resident(f)) << f << " released";
    EXPECT_EQ(state(), vram::panel_finish_quiet);
    frame();
    EXPECT_EQ(children(parents_.area), std::vector<uint32_t>{pause_}) << "waits while the field effect runs";
    mem().u8(0x801BCC25, 0);
    frame();
    EXPECT_TRUE(children(parents_.area).empty());
}

}  // namespace

namespace {

// With code file 56 mapped, the panel's use of item 1 in the field reaches the
// module's item entry: an item effect object under the player's actor, its
// restore computed from the player's health and held for the window.
TEST_F(PauseMenuRun, AnItemUsedInTheFieldReachesTheModulesItemEntry) {
    namespace sm = game::scene_module;
    for (auto part : game::code_file_rows(sm::kFile))
        for (const auto& row : part) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
    mem().words(sm::kItemEffectTemplate, {0x70000090, 0x100, 0, sm::vram::item_window_wait_file, 0});
    mem().u16(sm::kHealthMax, 400).u16(sm::kHealthNow, 250);
    const uint32_t actor = mem().u32(gs(gs::player_object));
    for (int i = 0; i < 3; ++i) frame();
    ASSERT_EQ(state(), vram::pause_menu_input);
    frame(0, 0x100);
    frame(0, 0x800);
    frame(0x8000);
    ASSERT_GT(frames_until(vram::item_panel_input), 0);
    frame(0x8000);  // item 1 (page 0, cell 0)
    ASSERT_EQ(state(), vram::item_use_start);
    EXPECT_EQ(used_->calls()[0].a[0], 1u);
    const uint32_t effect = mem().u32(actor + 0x08);
    ASSERT_NE(effect, 0u) << "the entry made its effect object under the actor";
    EXPECT_EQ(mem().u32(effect + 0x1C), sm::vram::item_window_wait_file);
    EXPECT_EQ(mem().u16(effect + 0x92), 1u);
    EXPECT_EQ(mem().u16(effect + 0x90), 100u);  // 25 % of 400, the minimum 100, under the missing 150
    EXPECT_EQ(mem().u16(sm::kHealthNow), 250u) << "restored only when the window shows";
    EXPECT_EQ(mem().u8(0x801BCC25), 2u);
}

}  // namespace
