// The two-player select screen through the main loop's frame (its object pass,
// the request flags' tick and the pending loads real; drawing, submission and
// the clock stand still) with pads 1 and 2 (pad records 0 and 1) driven by the
// test: an object starting a scene-16 area runs the real `start_area`, which
// loads code file 24 through the scene's code set; the area's spawn list places
// the screen's controller, which builds both views, the cards, the model
// loaders and the lights; the cards turn open, each player's model is made and
// switched, both players confirm, the cards turn back, both choices land in
// the main segment's player words, and the destination page's A asks for the
// chosen destination's area through the real area-change dispatcher. The
// files come from a synthetic dump whose images hold the templates and data
// the run reads.
#include <bit>
#include <vector>

#include "game/kernel/frame_loop.h"
#include "game/kernel/part_kinds.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/screen_module/twin_select.h"
#include "game/sdk_audio/audio_records.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/screen_module.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"
#include "runtime/overlays.h"
#include "tests/game/file_fixture.h"
#include "tests/game/frame_fixture.h"
#include "tests/game/main_fixture.h"
#include "tests/game/trig_tables.h"
#include "tests/port/screen_area_run.h"

namespace twin_select_run {
namespace {

using namespace game;
namespace scr = game::screen_module;
namespace tw = game::screen_module::twin;

constexpr uint32_t kStarterTemplate = 0x80162FC0;
constexpr uint16_t kArea = 150, kDestinationArea = 77;
constexpr uint32_t kAreaRecord = 0x80440C00;
constexpr uint32_t kControllerTemplate = 0x80450000, kSlotRecord = 0x80450200, kViewRecords = 0x80450400,
                   kActorPartTemplate = 0x80450100;
constexpr uint32_t kLightRecords = 0x801CF800;  // inside file 24's image
// File 24 with its zeroed area, so that the heap after it leaves the variables alone.
constexpr uint32_t kFile55Size = 0xA5E0, kFile24Size = 0x10C30;
constexpr uint32_t kModeKinds = 0x8017DD8C, kModeAdjust = 0x8017DD8A;
constexpr uint16_t kA = 0x8000, kRight = 0x100, kDown = 0x400;

class TwinSelectRun : public porttest::ScreenAreaRun {
protected:
    void SetUp() override { start(kStarterTemplate); }

    void make_files() override {
        std::vector<gametest::FileSpec> files(260, gametest::FileSpec{{}, 0});
        for (uint32_t f : {143u, 248u, 260u, 244u, 126u})  // preloaded by scene 16
            files[f - 1] = {std::vector<uint8_t>(0x100, static_cast<uint8_t>(f)), 0x100};
        files[55 - 1] = {std::vector<uint8_t>(kFile55Size, 0), kFile55Size};
        files[24 - 1] = {image(0x801BF1A0, kFile24Size, [this] { plant_file24(); }), kFile24Size};
        gametest::make_dump(mem(), rom(), files);
    }
    // The screen's object and part templates, light records, card places,
    // destinations and the emblem routines (the file's empty routine).
    void plant_file24() {
        const std::pair<uint32_t, uint32_t> templates[] = {
            {tw::kCardTemplate, scr::vram::player_card_setup},   {tw::kModelLoaderTemplate, scr::vram::player_model_load},
            {tw::kGlowTemplate, scr::vram::model_glow_setup},    {tw::kBeamTemplate, scr::vram::model_beam_setup},
            {tw::kLightsSpawnerTemplate, scr::vram::sweep_light_spawner},
            {tw::kLightTemplate, scr::vram::sweep_light_setup}};
        uint32_t n = 0;
        for (const auto& [t, state] : templates) mem().words(t, {0x54570000 + n++, 0x100, 0, state, 0});
        for (uint32_t p = 0; p < 2; ++p) mem().words(tw::kEffectPartTemplates + 16 * p, {0x45464600 + p, 0, 0x0000000D, 0});
        for (uint32_t j = 0; j < 8; ++j) mem().u32(tw::kLightRecords + 4 * j, kLightRecords + 0x10 * j);
        mem().f32(tw::kCardPosition, 80.0f).f32(tw::kCardPosition + 12, 240.0f);
        mem().f32(tw::kModelPoint, 100.0f).f32(tw::kModelPoint + 4, 16.0f);
        mem().f32(tw::kBeamSpeed, 5.0f).f32(tw::kBeamStartY, 10.0f);
        mem().words(tw::kGlowSpeed, {0x3FF00000, 0}).words(tw::kLightFadeBelow, {0x3F847AE1, 0x47AE147B});
        mem().words(tw::kLightFadeStep, {0x3F847AE1, 0x47AE147B});
        for (uint32_t i = 0; i < 8; ++i)
            mem().u16(tw::kDestinationAreas + 2 * i, static_cast<uint16_t>(kDestinationArea + i));
        mem().u32(tw::kEmblemChangeRoutineWord, scr::vram::twin_select_idle);
        mem().u32(tw::kEmblemEndRoutineWord, scr::vram::twin_select_idle);
    }
    // The starter object, the area's scene, script and spawn list placing the
    // controller; the screen's sprite template; the two kinds' records.
    void plant_main_data() override {
        mem().words(kStarterTemplate, {0x53545254, 5, 0, vram::start_area, 0});
        plant_screen_area(kArea, 16, kAreaRecord, kControllerTemplate);
        mem().words(kControllerTemplate, {0x54574943, 0x100, 0, scr::vram::twin_select_setup, 0});
        // The object an ended kind actor leaves behind (its routine stands still here).
        mem().words(0x80164E80, {0x4B454E44, 4, 0, scr::vram::twin_select_idle, 0});
        mem().words(tw::kSpritePartTemplate, {0x53505254, 0, 0x0000000D, 0});
        for (uint32_t k : {284u, 283u}) {
            const uint32_t rec = 0x80451000 + 0x20 * (k - 283);
            mem().u32(tw::kKindTable + 4 * (k - 1), rec).words(rec, {rec + 0x10, rec + 0x18});
            mem().u16(rec + 0x10, static_cast<uint16_t>(600 + k));
        }
        mem().f32(kSlotRecord + 0x50, 40.0f);
        mem().words(kActorPartTemplate, {0x4D4F444C, 0, 0x00000005, 0});  // the model's one part
    }
    // Stand-ins: drawing, sounds, texts, part kinds' set-ups and kind assets;
    // the view slots; the kind actor (the loader becomes the actor and runs the
    // routine it was given, as for a flags byte of 0); the kind's file
    // request, answered at once.
    void fake_neighbours() override {
        fake_screen_frame({1, 5, 6, 13});
        texts_ = &fake(vram::text_print);
        for (uint32_t v : {vram::sound_play, vram::sound_play_twin, vram::sound_play_grouped, vram::set_frame_pacing,
                           vram::camera_move_request, vram::set_part_animation, vram::set_part_entry_pointer,
                           vram::create_kind_part, vram::set_last_part_colors, tw::set_actor_parts_mode_data})
            fake(v);
        fake(vram::is_high_resolution).returns({0});
        fake(vram::open_slot_object).does([this](uint8_t*, vuderu_context* c) {
            const uint32_t id = static_cast<uint32_t>(c->r4);
            if (id != 0x2000 && id != 0x4000) return;
            const uint32_t i = id == 0x2000 ? 0 : 1;
            const uint32_t o = run(vram::object_create, object_template(30 + i, 0x56494557 + i, 0x100));
            mem().u32(o + 0x2C, kViewRecords + 0x100 * i).u32(tw::kViewSlotWords + 4 * i, o);
        });
        fake(tw::create_part_two_entries).does([](uint8_t* r, vuderu_context* c) {
            c->r5 = tw::kSpritePartTemplate;
            get_function(static_cast<int32_t>(vram::part_create))(r, c);
        });
        fake(vram::request_resource_file).returns({1});
        actors_ = &fake(vram::create_kind_actor).does([this](uint8_t*, vuderu_context* c) {
            const uint32_t caller = static_cast<uint32_t>(c->r4);
            const uint32_t routine = mem().u32(static_cast<uint32_t>(c->r29) + 0x10);
            mem().u16(caller + 0x36, static_cast<uint16_t>(c->r5)).u32(caller + 0x5C, kSlotRecord);
            run(vram::part_create, caller, kActorPartTemplate);
            run(vram::object_set_state, caller, routine);
            c->r2 = caller;
        });
    }

    // One frame of the main loop with pad records 0 and 1's new buttons and stick directions.
    void frame(uint16_t pressed0 = 0, uint16_t stick0 = 0, uint16_t pressed1 = 0, uint16_t stick1 = 0) {
        mem().u16(tw::pad_record(0) + 4, pressed0).u16(tw::pad_record(0) + 0xC, stick0);
        mem().u16(tw::pad_record(1) + 4, pressed1).u16(tw::pad_record(1) + 0xC, stick1);
        run(vram::main_frame);
    }
    void quiet_frame() override { frame(); }
    uint32_t controller() { return run(vram::object_find, 0x54574943); }
    uint32_t state(uint32_t o) { return o == 0 ? 0 : mem().u32(o + kernel::obj::state); }
    uint32_t card(uint32_t p) { return mem().u32(tw::player_card_objects + 4 * p); }
    bool mapped(uint32_t v) { return vuderu::overlays::find_function(v) != nullptr; }

    gametest::Fake *texts_ = nullptr, *actors_ = nullptr;
};

TEST_F(TwinSelectRun, BothCardsConfirmTheChoicesAreStoredAndTheDestinationAreaIsAskedFor) {
    EXPECT_FALSE(mapped(scr::vram::twin_select_setup));
    const int arrived = frames_until([&] { return controller() != 0; }, 200);
    ASSERT_GT(arrived, 0) << "the spawn list's controller";
    EXPECT_EQ(mem().u16(gs(gs::scene_id)), 16u);
    EXPECT_TRUE(mapped(scr::vram::twin_select_setup)) << "code file 24 mapped by scene 16's code set";

    // The set-up's frame, then the cards' set-ups and 13 frames of opening.
    ASSERT_GT(frames_until([&] { return state(card(0)) == scr::vram::player_card_input &&
                                        state(card(1)) == scr::vram::player_card_input; },
                           30),
              0);
    EXPECT_EQ(state(controller()), scr::vram::twin_select_wait_both);
    EXPECT_EQ(mem().u16(kViewRecords + 0x100 + 0), 170u) << "player 1's view box";
    ASSERT_EQ(actors_->count(), 2u) << "each player's model made";
    EXPECT_EQ(mem().u16(tw::player_kind), 284u) << "entry 0 of the real kind list";
    EXPECT_EQ(std::bit_cast<float>(mem().u32(kViewRecords + 0x34)), 28.0f) << "player 1's camera on the model";
    EXPECT_NE(mem().u32(kLightRecords + 0x28), 0u) << "the lights sweep: their direction bytes are written";
    EXPECT_EQ(mem().u32(tw::sweep_light_busy), 0x01010101u);

    // Player 2 switches to the other kind on row 1: a new loader, a new model.
    frame(0, 0, 0, kRight);
    ASSERT_GT(frames_until([&] { return actors_->count() == 3; }, 5), 0);
    EXPECT_EQ(mem().u16(tw::player_kind + 2), 283u);
    // Both players go down to row 3 with A and confirm: player 1 first.
    frame(kA, 0, kA, 0);
    frame(0, kDown, 0, kDown);
    EXPECT_EQ(mem().u8(tw::player_cursor), 3u);
    EXPECT_EQ(mem().u8(tw::player_cursor + 1), 3u);
    frame(kA);
    EXPECT_EQ(state(card(0)), scr::vram::player_card_confirmed);
    frame(0, 0, kA);
    EXPECT_EQ(mem().u8(tw::last_confirmed_player), 1u);
    // The cards turn back in 13 frames and both choices are stored once.
    ASSERT_GT(frames_until([&] { return state(controller()) == scr::vram::twin_select_area_page_setup; }, 20), 0);
    EXPECT_EQ(mem().u16(kModeKinds), 284u);
    EXPECT_EQ(mem().u16(kModeKinds + 2), 283u);
    EXPECT_EQ(mem().u8(kModeAdjust), 0u);
    frame();
    EXPECT_EQ(state(controller()), scr::vram::twin_select_area_input);
    EXPECT_EQ(run(vram::object_find, 0x54570000), 0u) << "the cards removed";

    // The destination page: player 1 moves right twice (a switch between), A asks for area 79.
    frame(0, kRight);
    ASSERT_GT(frames_until([&] { return state(controller()) == scr::vram::twin_select_area_input; }, 20), 0);
    frame(0, 0, 0, kRight);
    ASSERT_GT(frames_until([&] { return state(controller()) == scr::vram::twin_select_area_input; }, 20), 0);
    EXPECT_EQ(mem().u8(tw::area_choice), 2u);
    EXPECT_EQ(mem().u8(gs(gs::change_pending)), 0u);
    frame(kA);
    ASSERT_GT(frames_until([&] { return mem().u8(gs(gs::change_pending)) != 0; }, 30), 0);
    EXPECT_EQ(mem().u16(gs(gs::area_number)), kDestinationArea + 2);
    EXPECT_EQ(mem().u8(gs(gs::transition_type)), 27u);
}

}  // namespace
}  // namespace twin_select_run
