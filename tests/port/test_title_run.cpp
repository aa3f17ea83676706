// The game's opening run through the main loop's frame (its object pass, the
// request flags' tick and the pending loads real; pads, drawing, submission and
// the clock stand still) with pad 0 driven by the test: the start-up object's
// mode start loads code file 55 through the file loader (the port's file map
// maps its routines) and creates the splash screen's objects from the file's
// templates; the splash hands over to the object that starts the title area,
// whose start loads code file 24 through the scene's code set and the group's
// area records through file 55; the area's spawn list places the title
// controller, which runs the title, takes START at the prompt, opens the main
// menu, the new-game menu and the level menu, and starts a new game: the
// request for area 260. The files come from a synthetic dump whose images hold
// the templates and data the run reads.
#include <vector>

#include "game/collision/startup_records.h"
#include "game/kernel/frame_loop.h"
#include "game/kernel/part_kinds.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/screen_module/screen_vars.h"
#include "game/screen_module/title_records.h"
#include "game/sdk/sdk_replaced.h"
#include "game/sdk_audio/audio_records.h"
#include "game/splash_module/splash_records.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/screen_module.h"
#include "game/vram/sdk.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/splash_module.h"
#include "game/vram/state.h"
#include "runtime/overlays.h"
#include "tests/game/file_fixture.h"
#include "tests/game/frame_fixture.h"
#include "tests/game/main_fixture.h"
#include "tests/game/trig_tables.h"
#include "tests/port/screen_area_run.h"

namespace title_run {
namespace {

using namespace game;
namespace sm = game::splash_module;
namespace scr = game::screen_module;
namespace ttl = game::screen_module::title;

constexpr uint32_t kStartupTemplate = 0x80162FC0;  // the object that follows the boot
constexpr uint32_t kTitleArea = 12, kGroupArea = 19;  // one group: an area record of 19 is
                                                        // loaded, not restored here
constexpr uint32_t kTitleRecord = 0x80440C00;
constexpr uint32_t kControllerTemplate = 0x80450000;
constexpr uint32_t kRectanglePartTemplate = 0x80450100, kFadeCompact = 0x80460100, kPartState = 0x80460200,
                   kPlayerPart = 0x80460300;
constexpr uint32_t kSlots = 0x801BED38;          // the game state's area-record slots
constexpr uint32_t kSubmenuCursor = 0x801CC8C8;  // the list screens' cursor
constexpr uint32_t kFile55Size = 0xA5E0, kFile24Size = 0x10B50;
constexpr uint16_t kRecordId = 0x8123;
constexpr uint16_t kStart = 0x1000, kA = 0x8000, kB = 0x4000, kDown = 0x0400, kUp = 0x0800;

class TitleRun : public porttest::ScreenAreaRun {
protected:
    void SetUp() override { start(kStartupTemplate, kPlayerPart); }

    // Files 24 and 55 carry the data the run reads in their images; file 115 is
    // preloaded by the title's scene.
    void make_files() override {
        std::vector<gametest::FileSpec> files(115, gametest::FileSpec{{}, 0});
        files[55 - 1] = {image(0x803837E0, kFile55Size, [this] { plant_file55(); }), kFile55Size};
        files[24 - 1] = {image(0x801BF1A0, kFile24Size, [this] { plant_file24(); }), kFile24Size};
        files[115 - 1] = {std::vector<uint8_t>(0x100, 115), 0x100};
        gametest::make_dump(mem(), rom(), files);
    }
    // The splash screen's two templates and pictures (one 32 x 16 block
    // each), and an area record of another area of the title area's group.
    void plant_file55() {
        mem().words(sm::kScreenTemplate, {0x53504C41, 0x100, 0, sm::vram::splash_start, 0});
        mem().words(sm::kBackdropTemplate, {0x53504C42, 0x100, 0, sm::vram::splash_backdrop_start, 0});
        for (const auto& p : {sm::kLinkPicture, sm::kFirstPicture, sm::kSecondPicture}) {
            mem().u16(p.blocks, 32).u16(p.blocks + 2, 16).u32(p.blocks + 8, p.blocks + 0x100);
            mem().u8(p.rectangles, 0x90).u8(p.rectangles + 1, 32).u8(p.rectangles + 2, 16);
        }
        mem().words(sm::kBackdropPartTemplate, {0x50494354, 1, 0x8000000C, 0});
        const uint32_t r = sm::kAreaRecordTable;
        mem().u8(r, 1).u16(r + sm::area_record::id, kRecordId).u16(r + sm::area_record::area, kGroupArea);
    }
    // The title's fade template (first state `fade_start`) and its objects'
    // templates (no state of their own: the logo's and captions' parts are not
    // drawn in this run).
    void plant_file24() {
        mem().words(scr::kFadeTemplate, {0x46414445, 0x80, 0, scr::vram::fade_start, 0});
        for (uint32_t t : {ttl::kLogoTemplate, ttl::kIntroTemplates[0], ttl::kIntroTemplates[1],
                           ttl::kSceneTemplates[0], ttl::kSceneTemplates[1]})
            mem().words(t, {0x70000100, 0x40, 0, 0, 0});
    }
    // The main segment's data: the start-up object's mode start, the object
    // after the splash (the area start), the title area's scene, script and
    // spawn list placing the title controller, and the area's standard objects.
    void plant_main_data() override {
        mem().words(kStartupTemplate, {0x53544152, 5, 0, vram::area_group_screen_start, 0});
        mem().words(sm::kFollowingTemplate, {0x53545254, 5, 0, vram::start_area, 0});
        mem().words(sm::kScreenPartTemplate, {0x50494354, 1, 0x8000000C, 0});
        plant_screen_area(kTitleArea, 9, kTitleRecord, kControllerTemplate);
        mem().words(kControllerTemplate, {0x5449544C, 0x100, 0, scr::vram::title_start, 0});
        mem().u16(frame::kExpansionFlag, 1);
    }
    // Stand-ins for what draws, sounds, moves the camera, prints and shows
    // messages; the part kinds' set-ups (the draw pass does not run).
    void fake_neighbours() override {
        fake_screen_frame({1, 6, 13});
        // The splash screen's part: a state record for its display list.
        fake(kernel::kPartKinds[12].setup).does([](uint8_t* r, vuderu_context* c) {
            vuderu::store_u32(r, static_cast<uint32_t>(c->r4) + kernel::part::state, kPartState);
        });
        // The fade's rectangle part: a kernel part of kind 12 with a compact
        // record for its alpha.
        mem().words(kRectanglePartTemplate, {0x52454354, 1, 0x8000000C, 0});
        fake(vram::create_part_from_args2).does([this](uint8_t* r, vuderu_context* c) {
            c->r5 = kRectanglePartTemplate;
            get_function(static_cast<int32_t>(vram::part_create))(r, c);
            mem().u32(static_cast<uint32_t>(c->r2) + kernel::part::compact, kFadeCompact).u8(kFadeCompact + 0x0B, 0);
        });
        camera_ = &fake(vram::camera_move_request);
        texts_ = &fake(vram::text_print);
        for (uint32_t v : {vram::sound_play, vram::sound_play_twin, vram::sound_play_grouped, vram::open_slot_object,
                           vram::set_frame_pacing, sdk::osViSetSpecialFeatures})
            fake(v);
        fake(vram::is_high_resolution).returns({0});
        fake(vram::pak_message_done).returns({1});
    }

    uint32_t controller() { return mem().u32(scr::title_controller); }
    uint32_t controller_state() { return controller() == 0 ? 0 : mem().u32(controller() + kernel::obj::state); }
    bool in(uint32_t state) { return controller_state() == state; }
    // Whether a text_print call since call `from` printed `format`.
    bool printed(uint32_t format, std::size_t from = 0) {
        for (std::size_t i = from; i < texts_->count(); ++i)
            if (texts_->calls()[i].a[3] == format) return true;
        return false;
    }
    bool mapped(uint32_t vram) { return vuderu::overlays::find_function(vram) != nullptr; }

    gametest::Fake *camera_ = nullptr, *texts_ = nullptr;
};

TEST_F(TitleRun, SplashTitleMainMenuNewGameLevelAndTheRequestForArea260) {
    EXPECT_FALSE(mapped(sm::vram::splash_start)) << "code file 55 is not loaded yet";
    frame();
    ASSERT_TRUE(mapped(sm::vram::splash_start)) << "the mode start loaded code file 55";
    EXPECT_NE(run(vram::object_find, 0x53504C41), 0u) << "the splash screen's object";
    EXPECT_NE(run(vram::object_find, 0x53504C42), 0u) << "the splash screen's second object";
    frame();
    const uint32_t block = mem().u32(sm::kBuffer);
    ASSERT_NE(block, 0u);
    EXPECT_EQ(mem().u32(kPartState + 0x28), block | 0x40000000u) << "the screen's part draws the one block";

    // The splash runs its two pictures without input and gives way to the
    // area start in its 417th frame of running; the area start makes the title area,
    // whose spawn list places the title controller.
    const int splash = frames_until([&] { return run(vram::object_find, 0x53504C41) == 0; }, 600);
    EXPECT_EQ(splash, 417) << "after the mode start's and the screen's start's frames";
    ASSERT_GT(frames_until([&] { return controller() != 0; }, 20), 0) << "the title controller never came";
    EXPECT_EQ(mem().u16(gs(gs::scene_id)), 9u);
    EXPECT_TRUE(mapped(scr::vram::title_start)) << "code file 24 mapped by the scene's code set";
    bool stored = false;
    for (uint32_t i = 0; i < 32; ++i) stored = stored || mem().u16(kSlots + 16 * i + 0xA) == kRecordId;
    EXPECT_TRUE(stored) << "the area start loaded the group's area records through code file 55";

    // The title: the first shot, the second, the prompt; START at the prompt.
    ASSERT_GT(frames_until([&] { return in(scr::vram::title_prompt_wait); }, 700), 0) << controller_state();
    EXPECT_TRUE(printed(ttl::kPromptFormat));
    EXPECT_GE(camera_->count(), 2u) << "the first shot and its drift";
    const std::size_t before_start = texts_->count();
    frame(kStart);
    EXPECT_TRUE(in(scr::vram::title_menu_delay));
    EXPECT_TRUE(printed(ttl::kPressedFormat, before_start));
    ASSERT_GT(frames_until([&] { return in(scr::vram::title_menu_run); }, 40), 0);
    EXPECT_TRUE(printed(ttl::kMenuFormats.fifth, before_start)) << "the fifth line with the memory expansion";

    // The main menu: down and up again, A on "new game".
    frame(0, kDown);
    EXPECT_EQ(mem().u8(scr::title_menu_cursor), 1u);
    frame(0, kUp);
    frame(kA);
    ASSERT_TRUE(in(scr::vram::new_game_menu_start) || in(scr::vram::new_game_menu_run));
    // The new-game menu: down to the level line, A; the level menu chooses
    // the first row and B goes back.
    frame();
    frame(0, kDown);
    frame(kA);
    frame();
    ASSERT_TRUE(in(scr::vram::level_menu_run)) << controller_state();
    EXPECT_EQ(mem().u8(kSubmenuCursor), 2u) << "level 0's row";
    frame(0, kUp);
    frame(0, kUp);
    frame(kA);
    EXPECT_EQ(mem().u8(gs(gs::level)), 2u) << "the first row: level 2";
    frame(kB);
    frame();
    ASSERT_TRUE(in(scr::vram::new_game_menu_run)) << controller_state();
    // A on the first line: the message, then the new game's request through
    // the area-change dispatcher.
    EXPECT_EQ(mem().u8(gs(gs::change_pending)), 0u);
    frame(kA);
    ASSERT_GT(frames_until([&] { return mem().u8(gs(gs::change_pending)) != 0; }, 20), 0) << controller_state();
    EXPECT_TRUE(in(scr::vram::new_game_idle));
    EXPECT_EQ(mem().u16(gs(gs::area_number)), 260u);
    EXPECT_EQ(mem().u8(gs(gs::transition_type)), 21u);
    EXPECT_EQ(mem().u8(gs(gs::entry_effect)), 0u);
    EXPECT_EQ(mem().u8(gs(gs::leaving_effect)), 1u);
    EXPECT_EQ(mem().u8(gs(gs::load_mode)), 0u);
    EXPECT_EQ(mem().u8(gs(gs::level)), 2u) << "the level chosen stays";
}

}  // namespace
}  // namespace title_run
