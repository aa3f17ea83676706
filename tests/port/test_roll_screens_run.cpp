// Scene 17's screens in the game's run: the main loop's frame (its object
// pass, the request flags' tick and the pending loads real; pads, drawing,
// submission and the clock stand still) with pad 0 driven by the test.
// `start_area` enters an area of scene 17, whose code set is file 24 with file
// 56 from a synthetic dump; the area's spawn list places the destination menu.
// The stick moves its cursor and A on the first line asks, through its line
// record's routine, for the next area, which the real dispatcher starts; its
// spawn list places the staff roll, whose line records scroll, whose banner
// fades in, and whose results (the first line leaves them on) are skipped,
// revealed, confirmed and covered until the save dialog runs and ends with the
// request for area 196.
#include <vector>

#include "game/kernel/part_kinds.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/scene_module/module_records.h"
#include "game/sdk/sdk_replaced.h"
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
#include "tests/port/pad_driven_frames.h"
#include "tests/port/runtime_as_run.h"

namespace roll_screens_run {
namespace {

using namespace game;
namespace scr = game::screen_module;

constexpr uint32_t kAreaRecords = 0x80175490, kAreaToScene = 0x80175940, kSpawnTemplates = 0x801760C0;
constexpr uint32_t kMenuArea = 30, kRollArea = 31, kScene = 17;
constexpr uint32_t kRecords = 0x80440C00;  // per area: descriptor, script, spawn list (0x100 apart)
constexpr uint32_t kMenuTemplate = 0x80450000, kRollTemplate = 0x80450020, kSpriteTemplate = 0x80450100;
constexpr uint32_t kCompacts = 0x80460000;  // the sprites' compact records, 0x40 apart
constexpr uint32_t kPlayerPart = 0x80470000;
// File 24 with its variables after the image (to 0x801CFE08), file 56 as the scene module test has it.
constexpr uint32_t kFile24Size = 0x10C70, kFile56Size = 0x14700;
constexpr uint32_t kMenuLines = 0x801CE3DC, kDestinations = 0x801CE384, kRollLines = 0x801CD238;
constexpr uint32_t kRollEnd = 0x801CF614;
constexpr uint16_t kA = 0x8000, kB = 0x4000, kDown = 0x0400, kUp = 0x0800;
constexpr uint32_t kMenuType = 0x44455354, kRollType = 0x524F4C4C;

class RollScreensRun : public porttest::PadDrivenFrames<gametest::WithFrameNeighbours<gametest::MainTest>> {
protected:
    void SetUp() override {
        begin_run(kPlayerPart);
        mem().u16(gs(gs::area_number), kMenuArea).u8(gs(gs::transition_type), 5).u16(gs(gs::area_flags), 1);
        init_objects(20, 40, 8, 20, 20);
        make_files();
        plant_main_data();
        fake_neighbours();
        run(vram::object_create, object_template(1, 0x53545254, 5, 0, vram::start_area));
    }

    // File 24's image holds the menu's eleven line records and destination
    // table and the roll's hundred line records and end time; file 56 and the
    // scene's preloaded files 270 and 305 are filler.
    void make_files() {
        std::vector<gametest::FileSpec> files(305, gametest::FileSpec{{}, 0});
        mem().fill(0x801BF1A0, kFile24Size, 0);
        plant_file24();
        files[24 - 1] = {mem().bytes(0x801BF1A0, kFile24Size), kFile24Size};
        mem().fill(0x801BF1A0, kFile24Size, 0);
        files[56 - 1] = {std::vector<uint8_t>(kFile56Size, 56), kFile56Size};
        for (uint32_t f : {270u, 305u}) files[f - 1] = {std::vector<uint8_t>(0x100, static_cast<uint8_t>(f)), 0x100};
        gametest::make_dump(mem(), rom(), files);
    }
    void plant_file24() {
        for (uint32_t i = 0; i < 11; ++i) {
            const uint32_t r = kMenuLines + 48 * i;
            mem().words(r, {scr::vram::destination_menu_line, scr::vram::destination_request})
                .u8(r + 0x26, static_cast<uint8_t>(1 + i)).u16(r + 0x28, 60)
                .u16(r + 0x2A, static_cast<uint16_t>(13 * i)).u8(r + 0x2C, static_cast<uint8_t>(i));
            // Destination i: type 5 (no effects), the roll's area for line 0.
            mem().u8(kDestinations + 8 * i, 5).u16(kDestinations + 8 * i + 2, static_cast<uint16_t>(i == 0 ? kRollArea : 200 + i));
        }
        // The roll's lines from y 20 on, 16 pixels apart; line 0 leaves the top in frame 42.
        for (uint32_t i = 0; i < 100; ++i) {
            const uint32_t r = kRollLines + 44 * i;
            mem().u32(r, scr::vram::staff_roll_line).u8(r + 0x22, static_cast<uint8_t>(i % 28))
                .u16(r + 0x24, 40).u16(r + 0x26, static_cast<uint16_t>(-100 + static_cast<int32_t>(i % 4) * 16));
        }
        mem().f32(kRollEnd, 60.0f);
    }
    // The two areas of scene 17, each with its script and a spawn list of one
    // record: template 1 (the destination menu) or template 2 (the staff roll);
    // the area's standard objects and the templates the screens make children of.
    void plant_main_data() {
        const uint32_t areas[] = {kMenuArea, kRollArea};
        for (uint32_t n = 0; n < 2; ++n) {
            const uint32_t d = kRecords + 0x100 * n, script = d + 0x20, list = d + 0x80, area = areas[n];
            mem().u16(kAreaToScene + 2 * area, kScene);
            mem().u32(kAreaRecords + 4 * area, d).u32(d, list).u32(d + 4, 0).u16(d + 8, 0).u32(d + 0xC, script);
            const uint16_t steps[] = {3, static_cast<uint16_t>(area), 0, 5, 14, 1, 18, 10, 2000, 0xFFFF};
            for (uint32_t i = 0; i < std::size(steps); ++i) mem().u16(script + 2 * i, steps[i]);
            mem().fill(list, 0x40, 0).u16(list, static_cast<uint16_t>(1 + n)).u16(list + 4, 9).u16(list + 0x1C, 1);
        }
        mem().u32(kSpawnTemplates, kMenuTemplate).u32(kSpawnTemplates + 4, kRollTemplate);
        mem().words(kMenuTemplate, {kMenuType, 0x100, 0, scr::vram::destination_menu_start, 0});
        mem().words(kRollTemplate, {kRollType, 0x100, 0, scr::vram::staff_roll_start, 0});
        for (uint32_t t : {0x80163704u, 0x80164EA0u, 0x80164EB4u, 0x80044434u, 0x800447F0u, 0x80044220u,
                           0x80183320u, 0x80044090u})
            mem().words(t, {t, 4, 0, 0, 0});
        mem().words(0x80164E58, {0x41524541, 4, 0, vram::game_state_reset, 0});
    }
    // Stand-ins for what draws, prints, sounds and runs the save dialog; the
    // sprites of kind 552 as kernel parts with a compact record each (their
    // assets are not in the dump).
    void fake_neighbours() {
        fake_frame_neighbours_but_objects_and_loads();
        for (uint32_t k : {1u, 6u, 12u, 13u}) fake(kernel::kPartKinds[k].setup);
        mem().words(kSpriteTemplate, {0x53505254, 1, 0x0100000C, 0});
        sprites_ = &fake(vram::create_kind_part).does([this](uint8_t* r, vuderu_context* c) {
            const uint32_t owner = static_cast<uint32_t>(c->r4);
            c->r5 = kSpriteTemplate;
            get_function(static_cast<int32_t>(vram::part_create))(r, c);
            const uint32_t part = static_cast<uint32_t>(c->r2);
            const uint32_t compact = kCompacts + 0x40 * static_cast<uint32_t>(sprites_->count());
            mem().fill(compact, 0x40, 0).u32(part + kernel::part::compact, compact);
            c->r4 = owner;
            get_function(static_cast<int32_t>(vram::object_gather_parts))(r, c);
        });
        texts_ = &fake(vram::text_print);
        places_ = &fake(vram::text_slot_place);
        boxes_ = &fake(vram::text_box_set);
        save_open_ = &fake(vram::pak_save_menu_open);
        save_step_ = &fake(vram::pak_save_menu_step).returns({0, 0, 0, 1});
        for (uint32_t v : {vram::sound_play, vram::sound_play_twin, vram::open_slot_object, vram::set_frame_pacing,
                           vram::set_last_part_colors, sdk::osViSetSpecialFeatures})
            fake(v);
        fake(vram::is_high_resolution).returns({0});
        fake(game::splash_module::vram::area_records_load_group);
    }

    uint32_t screen(uint32_t type) { return run(vram::object_find, type); }
    uint32_t state_of(uint32_t o) { return o == 0 ? 0 : mem().u32(o + kernel::obj::state); }
    bool mapped(uint32_t v) { return vuderu::overlays::find_function(v) != nullptr; }
    // The first compact record of the screen's sprites made since `from`.
    uint8_t sprite_alpha(std::size_t index) { return mem().u8(kCompacts + 0x40 * (index + 1) + 0x0B); }

    gametest::Fake *sprites_ = nullptr, *texts_ = nullptr, *places_ = nullptr, *boxes_ = nullptr,
                   *save_open_ = nullptr, *save_step_ = nullptr;
};

TEST_F(RollScreensRun, FromTheDestinationMenuThroughTheStaffRollAndResultsToTheSaveDialog) {
    EXPECT_FALSE(mapped(scr::vram::destination_menu_start)) << "code file 24 is not loaded yet";
    ASSERT_GT(frames_until([&] { return screen(kMenuType) != 0; }, 30), 0) << "the menu never came";
    EXPECT_EQ(mem().u16(gs(gs::scene_id)), kScene);
    EXPECT_TRUE(mapped(scr::vram::destination_menu_start)) << "code file 24 mapped by the scene's code set";
    EXPECT_EQ(mem().u32(0x801BBC10), game::scene_module::kLink) << "file 56 loaded for scene 17";
    const uint32_t menu = screen(kMenuType);
    ASSERT_GT(frames_until([&] { return state_of(menu) == scr::vram::destination_menu_run; }, 30), 0)
        << std::hex << state_of(menu) << " fade " << int(mem().u8(0x801BBD54)) << " phase " << int(mem().u8(0x801BBD6E));
    EXPECT_EQ(sprites_->count(), 9u) << "the wide picture";

    // Down twice, up twice (each move once the window rests), A on line 0.
    for (uint16_t s : {kDown, kDown, kUp, kUp}) frame(0, s);
    EXPECT_EQ(mem().u8(0x801CFDE0), 0u);
    frame(kA);
    frame();
    EXPECT_EQ(mem().u8(0x801BBF3D), 0u) << "the first line lets the results follow";
    EXPECT_EQ(mem().u16(gs(gs::area_number)), kRollArea) << "the line record's request";

    // The dispatcher starts the roll's area, whose spawn list places the roll.
    ASSERT_GT(frames_until([&] { return screen(kRollType) != 0; }, 40), 0) << "the staff roll never came";
    const uint32_t roll = screen(kRollType);
    EXPECT_EQ(mem().u16(gs(gs::area_number)), kRollArea);
    ASSERT_GT(frames_until([&] { return state_of(roll) == scr::vram::staff_roll_run; }, 5), 0);
    const std::size_t placed_before = places_->count();
    ASSERT_GT(frames_until([&] { return state_of(roll) == scr::vram::staff_roll_banner_show; }, 80), 0);
    EXPECT_GT(places_->count(), placed_before) << "the line records were placed as they scrolled";
    EXPECT_EQ(mem().u8(kRollLines + 0x2A), 2u) << "line 0 has left at the top";
    frame(kA);  // no effect on the banner's fade
    ASSERT_GT(frames_until([&] { return state_of(roll) == scr::vram::roll_results_show; }, 50), 0);
    EXPECT_EQ(sprite_alpha(9), 255u) << "the banner's first sprite";

    // B skips the hold; the cross-fade prints the statistics; reveal; A; cover.
    frame(kB);
    const std::size_t prints_before = texts_->count();
    ASSERT_GT(frames_until([&] { return state_of(roll) == scr::vram::roll_results_reveal; }, 50), 0);
    EXPECT_EQ(texts_->count(), prints_before + 13) << "the statistics' thirteen lines";
    ASSERT_GT(frames_until([&] { return state_of(roll) == scr::vram::roll_results_wait; }, 50), 0);
    frame(kA);
    EXPECT_EQ(state_of(roll), scr::vram::roll_results_cover);
    ASSERT_GT(frames_until([&] { return state_of(roll) == scr::vram::roll_results_save_wait; }, 50), 0);
    EXPECT_EQ(save_open_->count(), 1u) << "the save dialog begun";
    EXPECT_EQ(mem().u8(0x801BBBF0), 1u);
    EXPECT_NE(mem().u32(0x801CD234), 0u) << "the cover's child";
    ASSERT_GT(frames_until([&] { return state_of(roll) == scr::vram::roll_results_idle; }, 10), 0);
    EXPECT_EQ(save_step_->count(), 4u);
    EXPECT_EQ(mem().u32(0x801CD234), 0u);
    EXPECT_EQ(mem().u16(gs(gs::area_number)), 196u);
    EXPECT_EQ(mem().u8(gs(gs::transition_type)), 35u);
    EXPECT_NE(mem().u8(gs(gs::change_pending)), 0u);
}

}  // namespace
}  // namespace roll_screens_run
