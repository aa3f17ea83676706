// The area-select run through the main loop's frame (its object pass, the
// request flags' tick and the pending loads real; pads, drawing, submission and
// the clock stand still) with pad 0 driven by the test: an object whose state
// is the main segment's area-select start loads code file 99 from a synthetic
// dump through the file loader (the port's file map maps its routine) and
// creates the mode object, whose set-up installs the file's screen; the screen
// prints its five texts from the file's data each frame, pad 0 edits the area
// and the value digit by digit, and A leaves for start_area, which starts the
// chosen area on the next frame.
#include <vector>

#include "game/kernel/frame_loop.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/vram/area_select_screen.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"
#include "runtime/overlays.h"
#include "tests/game/file_fixture.h"
#include "tests/game/frame_fixture.h"
#include "tests/game/main_fixture.h"
#include "tests/port/runtime_as_run.h"

namespace area_select_run {
namespace {

using namespace game;
namespace asv = game::area_select_screen::vram;

constexpr uint32_t kStarterTemplate = 0x80440000;  // an object whose state is the area-select start
constexpr uint32_t kModeTemplate = 0x80164E44, kAreaTemplate = 0x80164E58;
constexpr uint32_t kAreaObjectState = 0x80450000;  // the started area's object (a test routine)
constexpr uint32_t kLink = 0x8038B7E0, kFile99Size = 0x1B80, kFile55Size = 0x100;
constexpr uint32_t kAreaTable = 0x8038BD30, kValueFormat = 0x8038D338, kAreaTableFormat = 0x8038D2E8,
                   kAreaNumberFormat = 0x8038D2EC;
constexpr uint32_t kPressed = 0x80089478, kStick = 0x80089480;
constexpr uint16_t kA = 0x8000, kDown = 0x0400, kUp = 0x0800, kLeft = 0x0200, kCDown = 0x0004, kCRight = 0x0001;

class AreaSelectRun : public gametest::WithFrameNeighbours<gametest::MainTest> {
protected:
    void SetUp() override {
        porttest::map_runtime_as_run();
        make_files();
        plant_main_data();
        fake_neighbours();
        init_objects(10, 20, 8, 20, 20);
        starter_ = run(vram::object_create, kStarterTemplate);
    }
    void TearDown() override { porttest::reset_sections(); }

    // File 99's image holds its area table and format strings; file 55 is
    // loaded by every area start.
    void make_files() {
        std::vector<gametest::FileSpec> files(99, gametest::FileSpec{{}, 0});
        mem().fill(kLink, kFile99Size, 0);
        for (uint32_t a = 0; a < 300; ++a) mem().u32(kAreaTable + 4 * a, 0x7000 + 3 * a);
        for (uint32_t f = 0x8038D2B4; f < 0x8038D340; f += 4) mem().u32(f, 0x25640000 | (f & 0xFFFF));
        files[99 - 1] = {mem().bytes(kLink, kFile99Size), kFile99Size};
        mem().fill(kLink, kFile99Size, 0);
        files[55 - 1] = {std::vector<uint8_t>(kFile55Size, 0), kFile55Size};
        gametest::make_dump(mem(), rom(), files);
    }
    // The main segment's data: the starter, the mode object's template (its
    // set-up), the set-up's children and the started area's template.
    void plant_main_data() {
        mem().words(kStarterTemplate, {0x53454C30, 5, 0, vram::area_select_start, 0});
        mem().words(kModeTemplate, {0x53454C31, 5, 0, vram::area_select_setup, 0});
        for (uint32_t t : {0x80163704u, 0x80044434u, 0x800447F0u, 0x80044220u}) mem().words(t, {t, 4, 0, 0, 0});
        mem().words(kAreaTemplate, {0x41524541, 4, 0, kAreaObjectState, 0});
        mem().u16(gs(gs::area_number), 120).u16(gs(0x02), 0x0100).u16(gs(0x34), 0);
    }
    void fake_neighbours() {
        fake_frame_neighbours({vram::objects_run, vram::area_state_tick, vram::get_encounter_flag,
                               vram::pending_loads_run});
        mem().u32(frame::kFrameRecord0 + 0x10040, 0x80580000);
        mem().u32(frame::kFrameRecord0 + frame::kFrameRecordSize + 0x10040, 0x80590000);
        texts_ = &fake(vram::text_print);
        for (uint32_t v : {vram::sound_play, vram::sound_play_twin}) fake(v);
        area_ = &fake(kAreaObjectState);
    }
    void frame(uint16_t pressed = 0, uint16_t stick = 0) {
        mem().u16(kPressed, pressed).u16(kStick, stick);
        run(vram::main_frame);
    }
    bool mapped(uint32_t vram) { return vuderu::overlays::find_function(vram) != nullptr; }
    // The argument of the last text printed with `format`.
    uint32_t last_printed(uint32_t format) {
        for (std::size_t i = texts_->count(); i-- > 0;)
            if (texts_->calls()[i].a[3] == format) return texts_->calls()[i].stack[0];
        return 0xFFFFFFFF;
    }

    uint32_t starter_ = 0;
    gametest::Fake *texts_ = nullptr, *area_ = nullptr;
};

TEST_F(AreaSelectRun, File99IsLoadedPad0EditsTheAreaAndTheValueAndAStartsTheChosenArea) {
    EXPECT_FALSE(mapped(asv::area_select_screen_state)) << "code file 99 is not loaded yet";
    frame();
    ASSERT_TRUE(mapped(asv::area_select_screen_state)) << "the area-select start loaded code file 99";
    const uint32_t mode = run(vram::object_find, 0x53454C31);
    ASSERT_NE(mode, 0u) << "the mode object";
    frame();  // the set-up installs the screen
    EXPECT_EQ(mem().u32(mode + kernel::obj::state), asv::area_select_screen_state);
    frame();
    ASSERT_EQ(texts_->count(), 5u) << "the screen's five texts";
    EXPECT_EQ(last_printed(kAreaNumberFormat), 120u);
    EXPECT_EQ(last_printed(kAreaTableFormat), 0x7000u + 3 * 120) << "file 99's table word of the area";
    EXPECT_EQ(last_printed(kValueFormat), 0x0100u);

    // Tens: down twice (button and stick), ones: up; the value: C-right to
    // steps of 16, C-down.
    frame(kLeft);
    frame(kDown);
    frame(0, kDown);
    frame(0, 0);
    EXPECT_EQ(mem().u16(gs(gs::area_number)), 140u);
    mem().u16(gs(0x36), 0);
    frame(kUp);
    frame(kCRight);
    frame(kCDown);
    EXPECT_EQ(mem().u16(gs(gs::area_number)), 139u);
    EXPECT_EQ(mem().u16(gs(0x02)), 0x0110u);
    EXPECT_EQ(last_printed(kAreaNumberFormat), 139u);
    EXPECT_EQ(last_printed(kValueFormat), 0x0110u);

    // A: the screen's object turns to start_area, which starts area 139 on
    // the next frame: the area's object comes from the area template and runs.
    frame(kA);
    EXPECT_EQ(mem().u32(mode + kernel::obj::state), vram::start_area);
    EXPECT_EQ(area_->count(), 0u);
    frame();
    EXPECT_EQ(mem().u8(gs(gs::area_phase)), 3u) << "start_area ran";
    EXPECT_FALSE(mapped(asv::area_select_screen_state)) << "file 99's code left with the area start";
    frame();
    EXPECT_GE(area_->count(), 1u) << "the started area's object";
    EXPECT_EQ(mem().u16(gs(gs::area_number)), 139u);
}

}  // namespace
}  // namespace area_select_run
