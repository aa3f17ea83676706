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

#include "game/kernel/frame_loop.h"
#include "game/records/kernel_records.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/field.h"
#include "game/vram/field_control.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"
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
        fake_frame_neighbours_but_objects_and_loads();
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

TEST_F(SceneModuleScreensRun, ATownspersonComesFromTheAreasSpawnListAndTalksWithinItsRadius) {
    constexpr uint32_t kArea = 33, kList = 0x80452000, kDescriptor = 0x80452100, kTemplate = 0x80452200;
    constexpr uint32_t kRoot = 0x80452400, kRootState = 0x80452500, kModel = 0x80452600;
    // The area's spawn list: one townsperson record (template 1, class 0, variants 1), then the end.
    mem().u32(0x80175490 + 4 * kArea, kDescriptor).words(kDescriptor, {kList, 0, 0});
    mem().fill(kList, 0x40, 0).u16(kList, 1).u16(kList + 0x02, 77).u16(kList + 0x1C, 1);
    mem().u16(kList + 0x06, 400).u16(kList + 0x08, 0).u16(kList + 0x0A, static_cast<uint16_t>(-300));  // (40, 0, -30)
    mem().u16(kList + 0x0C, 0x800).u16(kList + 0x0E, 0x800);  // spawn heading and home heading
    mem().u8(kList + 0x10, 0).u8(kList + 0x11, 50).u8(kList + 0x12, 0x10).u8(kList + 0x13, 0x21).u16(kList + 0x14, 1);
    mem().u32(0x803884B8 + 4, 0x80453000);
    mem().u32(0x801760C0, kTemplate).words(kTemplate, {0x70000800, 0x100, 0, sv::npc_state_wait_files, 0});
    mem().f32(kPlayerRootState + 4, 0.0f).f32(kPlayerRootState + 12, 0.0f);
    // Stand-ins: the kind's files, the actor set-up (a root part and model header,
    // then the ready state it was given) and the actor's routines A and C, the model's animation and blends, the
    // collision file's entry, code file 9's sub-mode, the message window, the camera and the line of sight.
    fake(vram::request_kind_resources).returns({1});
    Fake& before = fake(vram::actor_routine_a);
    fake(vram::actor_routine_c);
    fake(vram::create_kind_actor_default).does([&](uint8_t* rdram, vuderu_context* c) {
        const uint32_t o = static_cast<uint32_t>(c->r4);
        vuderu::store_u32(rdram, o + 0x24, kRoot);
        vuderu::store_u32(rdram, o + 0x5C, kModel);
        vuderu::store_u32(rdram, o + 0x1C, vuderu::load_u32(rdram, static_cast<uint32_t>(c->r29) + 0x10));
        c->r2 = o;
    });
    mem().fill(kRoot, 0x34, 0).fill(kRootState, 0xB8, 0).fill(kModel, 0x80, 0).u32(kRoot + 0x2C, kRootState);
    mem().u16(kModel + 0x0E, 0x58);
    mem().u32(0x801BBCD8, 0x80452800).u32(0x80452800 + 0x2C, 0x80452900).fill(0x80452900, 0x50, 0);
    for (uint32_t i = 0; i < 24; ++i) mem().u32(0x803885D8 + 4 * i, 0x80453100);
    fake(vram::model_animate);
    fake(vram::model_blend_step).returns({0});
    fake(vram::resource_resolve).returns({0x80600040});
    mem().u32(0x8017201C, 0x80452700).words(0x80452700, {0x80452710, 0x80452720}).u16(0x80452710, 0x123);
    // Code file 9's sub-mode reader, faithful to its Part: the u16 0x801BBD80.
    fake(game::field_control::vram::field_submode_get).does([](uint8_t* rdram, vuderu_context* c) {
        c->r2 = vuderu::load_u16(rdram, 0x801BBD80);
    });
    Fake& messages = fake(vram::message_start);
    fake(vram::message_is_idle).returns({1});
    CameraRequests& cameras = fake_camera_move_request({0});
    fake(vram::segment_hit_test).returns({0});

    run(vram::area_spawn_lists, kArea, 1);
    uint32_t town = 0;
    for (uint32_t parent : {parents().area, parents().class0, parents().class1, parents().class27, parents().class346})
        for (uint32_t o : children(parent))
            if (mem().u32(o + 0x38) == kList) town = o;
    ASSERT_NE(town, 0u) << "spawned from its record";
    EXPECT_EQ(state_of(town), sv::npc_state_wait_files);
    frame();
    frame();
    frame();
    EXPECT_EQ(state_of(town), sv::npc_state_idle);
    EXPECT_EQ(before.calls().back().a[0], town) << "the actor's routine A runs before its state";
    EXPECT_EQ(f32(kRootState + 4), 40.0f) << "placed at its spawn record";
    EXPECT_EQ(f32(kRootState + 12), -30.0f);
    EXPECT_EQ(f32(town + 0x78), 40.0f) << "its home";
    EXPECT_TRUE(messages.calls().empty()) << "the player is 50 units away";
    mem().f32(kPlayerRootState + 4, 20.0f);
    int frames = 0;
    while (messages.calls().empty() && frames++ < 40) frame();
    ASSERT_EQ(messages.count(), 1u) << "within the radius it turns to the player and talks";
    EXPECT_EQ(messages.calls()[0].a[0], 0x80453000u);
    EXPECT_EQ(mem().u16(0x801BBF42), 1u);
    EXPECT_EQ(mem().u16(town + 0x90), 1u) << "remembered in the object";
    EXPECT_FALSE(cameras.calls.empty());
    frames = 0;
    while (state_of(town) != sv::npc_state_idle && frames++ < 60) frame();
    EXPECT_EQ(state_of(town), sv::npc_state_idle);
    EXPECT_EQ(mem().u16(kRootState + 0x12), 0x800u) << "turned back to its home heading";
    EXPECT_EQ(cameras.calls.back().kind, 2u) << "the camera handed back";
}

}  // namespace
