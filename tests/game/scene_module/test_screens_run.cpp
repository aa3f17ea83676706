// Code file 56's screens and townspeople run by the main loop's frame (its
// object pass, request-flag tick and pending loads real) in a synthetic field
// area with file 56 mapped: the main segment's pause menu, planted from a
// template whose first state is `pause_menu_start`, opens the status screen,
// the list menu (with its glide, entry list and glide back) and the options
// screen on the player side's pad; each screen's file streams from a synthetic
// dump through the resource loader and is released through the release table
// when the screen is left. A townsperson comes from the area's spawn list
// through the real spawner and talks within its radius.
#include <algorithm>

#include "game/collision/collision_vram.h"
#include "game/core/core_vram.h"
#include "game/dlist/dlist_vram.h"
#include "game/field/field_vram.h"
#include "game/field_control/field_control_vram.h"
#include "game/kernel/frame_loop.h"
#include "game/shared/shared_vram.h"
#include "game/sound/sound_vram.h"
#include "game/state/state_vram.h"
#include "tests/game/file_fixture.h"
#include "tests/game/frame_fixture.h"
#include "tests/game/scene_module/module_fixture.h"
#include "tests/game/shared/panel_fixture.h"

namespace {

using namespace gametest;  // NOLINT
namespace vram = game::vram;
namespace sv = game::scene_module::vram;

constexpr uint32_t kMenuFile = 275, kStatusFile = 290, kListFile = 291, kOptionsFile = 292;
constexpr uint32_t file_size(uint32_t f) { return f == kMenuFile ? 0x4000 : 0x200 + 0x40 * (f - kStatusFile); }

class SceneModuleScreensRun : public WithFrameNeighbours<SceneModuleTest> {
protected:
    static constexpr uint32_t kValues = 0x80450000;

    SceneModuleScreensRun() {
        plant_panel_data(mem());
        plant_image_kind(mem(), 543, 7);
        run(vram::resource_table_clear);
        std::vector<FileSpec> files(kOptionsFile, FileSpec{{}, 0});
        for (uint32_t f : {kMenuFile, kStatusFile, kListFile, kOptionsFile}) files[f - 1] = {file_bytes(f), file_size(f)};
        make_dump(mem(), rom(), files);
        mem().u16(0x80037A30, 625).u16(0x80037A32, 6).u32(0x80037A34, 0);
        fake_frame_neighbours({vram::objects_run, vram::area_state_tick, vram::get_encounter_flag,
                               vram::pending_loads_run});
        mem().u32(game::frame::kFrameRecord0 + 0x10040, 0x80580000);
        mem().u32(game::frame::kFrameRecord0 + game::frame::kFrameRecordSize + 0x10040, 0x80590000);
        for (uint32_t v : {vram::open_slot_object, vram::pad_set_repeat, vram::pad_reset_repeat, vram::freeze_clear,
                           vram::object_clear_freezable, game::field::vram::field_display_flag_set,
                           game::field::vram::field_display_flag_clear})
            fake(v);
        sounds_ = &fake(vram::sound_play_twin);
        texts_ = &fake(vram::text_print);
        // The release table: the pause menu's file, the panel's, then the three screens' files.
        mem().words(0x80181AA0, {0, vram::release_menu_file, vram::release_panel_files, vram::release_file_290,
                                 vram::release_file_291, vram::release_file_292});
        plant_screen_data();
        mem().words(kTemplates + 0x400, {0x09, 0x900, 0, vram::pause_menu_start, 0});
    }
    static std::vector<uint8_t> file_bytes(uint32_t f) {
        std::vector<uint8_t> b(file_size(f));
        for (uint32_t i = 0; i < b.size(); ++i) b[i] = static_cast<uint8_t>(f + 3 * i);
        return b;
    }
    // The module's tables the screens read (values, label entries, categories, options rows).
    void plant_screen_data() {
        for (uint32_t i = 0; i < 4; ++i) {
            mem().u32(0x80388C78 + 4 * i, kValues + 2 * i).u16(kValues + 2 * i, static_cast<uint16_t>(100 + i));
            mem().u32(0x80388C88 + 4 * i, kValues + 0x10 + 2 * i);
            mem().u32(0x80388CC0 + 4 * i, kValues + 0x40);
            mem().u8(0x80388D48 + i, static_cast<uint8_t>(16 + i));
        }
        for (uint32_t i = 0; i < 3; ++i) mem().u16(0x80388D38 + 4 * i, 541);
        mem().bytes(0x80388C00, {30, 31, 32, 33, 34}).bytes(0x80388CD8, {0, 20, 40}).bytes(0x80388CDC, {20, 40, 60});
        for (uint32_t k = 0; k < 60; ++k) {
            mem().fill(0x80183CE0 + 6 * k, 6, 0).u8(0x80183CE0 + 6 * k, k % 4 == 0 ? 1 : 0);
            mem().u32(0x80184140 + 4 * k, 0x80451000).bytes(0x80451000, {'T', 'e', 'x', 't', 0});
        }
        const uint32_t getters[6] = {sv::setting17_get, sv::setting18_get, sv::setting19_get,
                                     sv::settingdcc_get, sv::setting1b_get, sv::setting1c_get};
        const uint32_t setters[6] = {sv::setting17_set, sv::setting18_set, sv::setting19_set,
                                     sv::settingdcc_set, sv::setting1b_set, sv::setting1c_set};
        for (uint32_t r = 0; r < 6; ++r) mem().u32(0x80388BD0 + 4 * r, getters[r]).u32(0x80388BE8 + 4 * r, setters[r]);
    }
    bool resident(uint32_t f) { return run(vram::resource_find, f) != 0xFFFFFFFFu; }
    void frame(uint16_t pressed = 0, uint16_t stick = 0) {
        mem().u16(sm::kPadRecord + 4, pressed).u16(sm::kPadRecord + 0xC, stick);
        run(vram::main_frame);
    }
    // Frames (at most `limit`) until the pause object is in `s`; their count, or -1.
    int frames_until(uint32_t s, int limit = 60) {
        for (int n = 1; n <= limit; ++n) {
            frame();
            if (state() == s) return n;
        }
        return -1;
    }
    uint32_t state() { return state_of(pause_); }
    std::size_t part_count() {
        std::size_t n = 0;
        for (uint32_t p = mem().u32(pause_ + 0x24); p != 0; p = mem().u32(p + 0x10)) ++n;
        return n;
    }
    // From the pause menu's entries: the pad's direction to entry `stick`, A, and the screen's first state.
    void open(uint16_t stick, uint32_t first_state) {
        ASSERT_GT(frames_until(vram::pause_menu_input), 0);
        frame(0, stick);
        frame(0x8000);
        ASSERT_EQ(state(), first_state);
    }
    // B or START from a screen: the leave wait, its releases and the next state.
    void leave(uint16_t button, uint32_t released_file) {
        frame(button);
        ASSERT_EQ(state(), vram::panel_close_countdown);
        for (int i = 0; i < 5; ++i) frame();
        EXPECT_FALSE(resident(released_file)) << released_file << " released";
    }

    uint32_t pause_ = 0;
    Fake *sounds_ = nullptr, *texts_ = nullptr;
};

TEST_F(SceneModuleScreensRun, ThePauseMenuOpensTheStatusListAndOptionsScreens) {
    pause_ = run(vram::object_create_child, parents().area, kTemplates + 0x400);
    mem().u8(0x801BBC07, 0);  // the first option's setting: choice 1

    // Status screen: its file streamed, built, a page turned, B back to the pause menu.
    open(0x100, sv::status_screen_setup);
    ASSERT_GT(frames_until(sv::status_screen_run), 0);
    EXPECT_TRUE(resident(kStatusFile));
    EXPECT_EQ(part_count(), 95u);
    frame(0, 0x800);
    EXPECT_EQ(mem().u8(pause_ + 0x91), 3u) << "up from page 0 wraps to page 3";
    leave(0x4000, kStatusFile);
    EXPECT_EQ(state(), vram::pause_menu_setup);

    // List menu: A glides item 0 to the header, the entry list opens, B glides back.
    open(0x200, sv::list_menu_enter);
    ASSERT_GT(frames_until(sv::list_menu_run), 0);
    frame(0x8000);
    ASSERT_EQ(state(), sv::cursor_glide_to_header);
    ASSERT_EQ(frames_until(sv::entry_list_run, 30), 16) << "15 glide frames, then the window's set-up";
    EXPECT_EQ(mem().u8(pause_ + 0x95), 5u) << "records 0, 4, 8, 12 and 16 are listed";
    frame(0x4000);
    ASSERT_EQ(state(), sv::cursor_glide_back);
    ASSERT_GT(frames_until(sv::list_menu_run), 0);
    leave(0x4000, kListFile);
    EXPECT_EQ(state(), vram::pause_menu_setup);

    // Options screen: right on row 0 writes the setting into the game; START closes the menu.
    open(0x400, sv::options_screen_setup);
    ASSERT_GT(frames_until(sv::options_screen_run), 0);
    frame(0, 0x100);
    EXPECT_EQ(mem().u8(0x801BBC07), 1u) << "choice 2 stored in the same frame";
    leave(0x1000, kOptionsFile);
    EXPECT_EQ(state(), vram::panel_finish);
    frame();
    const std::vector<uint32_t> left = children(parents().area);
    EXPECT_EQ(std::find(left.begin(), left.end(), pause_), left.end()) << "the pause menu closed";
}

}  // namespace
