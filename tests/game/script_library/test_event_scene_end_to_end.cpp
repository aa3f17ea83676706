// An event scene end to end through the game's frame: scene 118's area entered
// through start_area, which loads the library (file 25) and scene 118's module
// (file 44) by the code-set loader and the support file (file 100) as the scene
// module, all from a synthetic dump; the area's set-up script picks scene
// number 18 in timeline-cue mode and its spawn list creates the director; the
// director waits for its readiness tests, cut 0's cues (in the library's data)
// start scene 118's camera and dialogue scripts, which run every frame through
// actor_run_command against the library's records, clock, timers and step
// waits; a pause freezes the scene clock, START after frame 60 skips the cut,
// the fade runs and the area change to the scene's exit area is requested.
//
// File 100 is the support module itself: the director's init, wait-ready and
// run states call its resets, readiness tests and per-frame drivers, its two
// driver objects run actors 2 and 3, the camera script moves the camera slot
// through the setters and a timed path, a pushed shake plays on the slot after
// actor 0's command, the dialogue script shows its first message through the
// message sequence, and the skip fades through support_fade_begin. The main
// segment's message_start, screen_fade_begin and rumble probe are stand-ins
// that log (the fade's byte set for 15 frames, as the fade object's run
// would). The cast controllers' queries answer 0.
#include <algorithm>

#include "game/code_files.h"
#include "game/core/core_vram.h"
#include "game/event_support/event_support.h"
#include "game/event_support/event_support_vram.h"
#include "game/event_support/support_records.h"
#include "game/kernel/kernel_vram.h"
#include "game/scene_118/camera_script.h"
#include "game/scene_118/dialogue_script.h"
#include "game/scene_118/scene_118.h"
#include "game/scene_steps/step_services.h"
#include "game/splash_module/splash_module_vram.h"
#include "game/state/state_vram.h"
#include "tests/game/file_fixture.h"
#include "tests/game/script_library/library_fixture.h"

namespace event_scene_end_to_end_test {

namespace sl = game::script_library;
namespace gv = game::vram;
namespace v = sl::vram;
namespace sv = game::step_services;
namespace es = game::event_support;
namespace esv = es::vram;
using gametest::Fake;

constexpr uint16_t kArea = 90, kExitArea = 61;
constexpr uint32_t kFile25 = 0x801BF1A0, kFile44 = 0x801E1BE0, kFile100 = 0x8038B7E0;
constexpr uint32_t kFile25Bytes = 0x1E4D0, kFile44Bytes = 0x10000, kFile100Bytes = 0x2580;
constexpr uint32_t kAreaRecords = 0x80175490, kAreaToScene = 0x80175940, kSpawnTemplates = 0x801760BC;
constexpr uint32_t kAreaRecord = 0x80440000, kScript = kAreaRecord + 0x20, kList = kAreaRecord + 0x80;
constexpr uint32_t kDirectorType = 0x44495245, kDriverType = 0x44525652;
constexpr uint32_t kManagerTypes[] = {0x43415354, 0x4C495445, 0x41535354};
// The scene's tables in file 44's data: cut 0's cue list and the actors' step tables.
constexpr uint32_t kCuts = kFile44 + 0xE000, kCues = kCuts + 0x10, kStepCuts = kCuts + 0x100,
                   kStepActors = kStepCuts + 0x10, kStepLists = kStepCuts + 0x40, kStepTables = kStepCuts + 0x100;
// The nine actor script records, in file 44's data too (0x200 apart).
constexpr uint32_t kRecords = kFile44 + 0xE800;
// The light part's parameter block and the light-count command's slot.
constexpr uint32_t kLightParams = kFile44 + 0xF800, kLightSlot = kFile44 + 0xFC00;
constexpr uint64_t kFrameUs = 16'667;

template <const auto* S>
std::vector<uint32_t> step_table() {
    std::vector<uint32_t> out;
    for (const auto& row : game::steps::script_routines<S>) out.push_back(row.vram);
    return out;
}

// Big-endian words into a file's bytes at their link addresses.
struct FileBytes {
    uint32_t base;
    std::vector<uint8_t> bytes;
    void word(uint32_t at, uint32_t w) {
        for (uint32_t i = 0; i < 4; ++i) bytes.at(at - base + i) = static_cast<uint8_t>(w >> (24 - 8 * i));
    }
    void words(uint32_t at, std::initializer_list<uint32_t> ws) {
        for (uint32_t w : ws) word(at, w), at += 4;
    }
};

class EventSceneEndToEnd : public gametest::LibraryTest {
protected:
    void SetUp() override {
        init_objects(150, 500, 8, 250, 300);
        for (const auto part : game::code_file_rows(game::scene_118::kFile))
            for (const auto& row : part) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
        plant_area();
        plant_dump();
        plant_support_stand_ins();
        // The services the scripts call outside the library, and the library's cast controllers' queries.
        message_ = &neighbour(gv::message_start);
        neighbour(gv::rumble_init_all);  // the controller pak probe
        for (const auto& k : {sv::cast_k41, sv::cast_k45, sv::cast_k47, sv::cast_k47b, sv::cast_k49, sv::cast_k328})
            for (uint32_t q : {k.transition_pending, k.anim_done, k.current_anim_is, k.set_anim_loop})
                if (q != 0) neighbour(q);
        for (uint32_t q : {v::cast_k43_action_pending, v::cast_k87b_action_pending, v::cast_k44_action_pending})
            neighbour(q);
        map_library();  // the library's own routines over any stand-in at their addresses
        screens_ = &fake(game::splash_module::vram::area_records_load_group);
    }

    // Area 90 of scene 118: a set-up script choosing scene number 18 in
    // timeline-cue mode, and a spawn list creating the director and the
    // library's cast, light and asset managers.
    void plant_area() {
        mem().u32(kAreaRecords + 4 * kArea, kAreaRecord).u32(kAreaRecord, kList).u32(kAreaRecord + 0xC, kScript);
        mem().u32(kAreaRecord + 4, 0).u16(kAreaRecord + 8, 0);
        const uint16_t script[] = {12, 1, 18, 0xFFFF};
        for (uint32_t i = 0; i < std::size(script); ++i) mem().u16(kScript + 2 * i, script[i]);
        const std::pair<uint32_t, uint32_t> spawned[] = {{kDirectorType, v::event_scene_start},
                                                         {kManagerTypes[0], v::cast_manager_start},
                                                         {kManagerTypes[1], v::scene_lights_start},
                                                         {kManagerTypes[2], v::scene_assets_start}};
        mem().fill(kList, 0x20 * (std::size(spawned) + 1), 0);
        for (uint32_t n = 0; n < std::size(spawned); ++n) {
            const uint32_t r = kList + 0x20 * n, t = 0x80450000 + 0x20 * n;
            mem().u16(r, static_cast<uint16_t>(n + 2)).u16(r + 4, 9).u16(r + 0x1C, 1);
            mem().u32(kSpawnTemplates + 4 * (n + 2), t).words(t, {spawned[n].first, 4, 0, spawned[n].second, 0});
        }
        for (uint32_t t : {0x80163704u, 0x80164EA0u, 0x80164EB4u, 0x80044434u, 0x800447F0u, 0x80044220u, 0x80183320u})
            mem().words(t, {t, 4, 0, 0, 0});
        mem().words(0x80164E58, {0x41524541, 4, 0, gv::game_state_reset, 0});
        mem().u16(kAreaToScene + 2 * kArea, 118);
    }

    // Files 25, 44 and 100 (and the group screen's and the preloaded files) in the dump.
    void plant_dump() {
        FileBytes f25{kFile25, std::vector<uint8_t>(kFile25Bytes, 0)};
        f25.word(sl::director::kCueLists + 4 * 18, kCuts);
        f25.word(sl::actor::kStepTables + 4 * 18, kStepCuts);
        for (uint32_t n = 0; n < 9; ++n) f25.word(sl::actor::kRecordTable + 4 * n, kRecords + 0x200 * n);
        f25.word(sl::director::kExitAreas + 4 * 18, kExitArea);
        f25.word(sl::director::kExitNumbers + 4 * 18, 3);
        // The light part's template (a compact-record part) and the light-count commands.
        f25.words(sl::lights::kPartTemplate, {0x51, 10, (1u << 16) | 12, kLightParams});
        f25.word(sl::lights::kCountSlotWord, kLightSlot);
        for (uint32_t n = 0; n <= 5; ++n) f25.words(sl::lights::kCountCommands + 8 * n, {0xDB020000, 0x18 * n});
        const uint64_t million = std::bit_cast<uint64_t>(1000000.0);
        f25.words(sl::clock::kTimerScale, {static_cast<uint32_t>(million >> 32), static_cast<uint32_t>(million)});
        FileBytes f44{kFile44, std::vector<uint8_t>(kFile44Bytes, 0)};
        // Cut 0: at 0 the camera and dialogue scripts run (actors 0 and 7, a forced
        // run command, as their idle command is the larger word); the
        // cut ends at 100 s. There is no cut 1.
        f44.words(kCuts, {kCues, 0});
        f44.words(kCues, {0, 0, 0x81, sl::command::kForce | sl::command::kRun, 0, 0});
        f44.words(kCues + sl::cue::kSize, {0, sl::cue::kEndBit | 100'000'000u, 0x81, 0, 0, 0});
        f44.words(kStepCuts, {kStepActors});
        uint32_t table = kStepTables, list = kStepLists;
        for (const auto& [actor, steps] : {std::pair{0u, step_table<&game::scene_118::camera_script>()},
                                           std::pair{7u, step_table<&game::scene_118::dialogue_script>()}}) {
            f44.word(kStepActors + 4 * actor, list);
            f44.words(list, {table, 0});
            for (uint32_t s : steps) f44.word(table, s), table += 4;
            list += 8;
        }
        FileBytes f100{kFile100, std::vector<uint8_t>(kFile100Bytes, 0)};
        for (uint32_t i = 0; i < 2; ++i)
            f100.words(sl::support::kDriverTemplates[i], {kDriverType + i, 4, 0, kDriverEntry[i], 0});
        // The module's constants: the first field of view, the paths' microseconds
        // per second; one shake pattern of two offsets along x.
        f100.word(es::camera::kInitialFovy, std::bit_cast<uint32_t>(45.0f));
        for (uint32_t d : {es::camera::kPathScale, es::camera::kPathFovyScale, es::camera::kFovyOnlyScale})
            f100.words(d, {static_cast<uint32_t>(million >> 32), static_cast<uint32_t>(million)});
        f100.words(es::shake::kPatterns, {kShakePattern, 0});
        f100.words(kShakePattern, {0, std::bit_cast<uint32_t>(0.5f), 0, 0, 0, std::bit_cast<uint32_t>(0.25f), 0, 0, 1, 0, 0, 0});
        std::vector<gametest::FileSpec> files(143, gametest::FileSpec{{}, 0});
        files[24] = {f25.bytes, kFile44 - kFile25};
        files[43] = {f44.bytes, kFile44Bytes};
        files[99] = {f100.bytes, 0x4000};
        files[54] = {std::vector<uint8_t>(0x100, 55), 0x100};
        for (uint32_t f : {115u, 118u, 126u, 143u}) files[f - 1] = {std::vector<uint8_t>(0x100, static_cast<uint8_t>(f)), 0x100};
        gametest::make_dump(mem(), rom(), files);
    }

    // File 100's routines at their addresses; the screen fade a stand-in.
    static constexpr uint32_t kDriverEntry[] = {esv::support_actor2_entry_state, esv::support_actor3_entry_state};
    static constexpr uint32_t kShakePattern = 0x8038DC10;
    // The camera node and slot, in the module's free memory.
    static constexpr uint32_t kCameraNodeWord = 0x801BBCD8, kCameraNode = 0x8038E800, kCameraSlot = 0x8038E900;
    void plant_support_stand_ins() {
        for (const auto part : game::code_file_rows(es::kFile))
            for (const auto& row : part) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
        fade_ = &neighbour(gv::screen_fade_begin, [this](uint8_t* r, vuderu_context*) {
            vuderu::store_u8(r, sl::director_uses::kFadeByte, 1);
            fade_frames_ = 15;
        });
    }

    // One frame: the OS clock, pad 0, the object pass, the fade's frames.
    void frame(uint16_t pressed = 0) {
        advance_us(kFrameUs);
        pad0(pressed, pressed);
        run(gv::frame_request_flags_step);
        run(gv::objects_run);
        if (fade_frames_ > 0 && --fade_frames_ == 0) mem().u8(sl::director_uses::kFadeByte, 0);
    }
    bool called(uint32_t vram) { return std::find(order().begin(), order().end(), vram) != order().end(); }
    uint32_t director() { return run(gv::object_find, kDirectorType); }
    uint32_t director_state() { return mem().u32(director() + 0x1C); }
    uint64_t scene_us() {
        run(v::scene_clock_elapsed_us);
        return result64();
    }
    int frames_until(const std::function<bool()>& done, int limit) {
        for (int n = 1; n <= limit; ++n) {
            frame();
            if (done()) return n;
        }
        return -1;
    }

    Fake* screens_ = nullptr;
    Fake* fade_ = nullptr;
    Fake* message_ = nullptr;
    int fade_frames_ = 0;
};

TEST_F(EventSceneEndToEnd, TheSceneEnteredByItsAreaPlaysCutZeroPausesSkipsFadesAndLeaves) {
    mem().u16(gs(game::gs::area_number), kArea).u8(gs(game::gs::transition_type), 5).u16(gs(game::gs::area_flags), 1);
    run(gv::object_create, object_template(1, 0x53545254, 5, 0, gv::start_area));
    // The code set and the support file from the dump, the scene's data read by the library.
    ASSERT_GT(frames_until([&] { return director() != 0; }, 30), 0) << "the director was never created";
    mem().u32(kCameraNodeWord, kCameraNode).u32(kCameraNode + 0x2C, kCameraSlot);
    EXPECT_EQ(mem().u16(gs(game::gs::scene_id)), 118u);
    EXPECT_EQ(mem().u32(sl::director::kCueLists + 4 * 18), kCuts) << "file 25's data";
    EXPECT_EQ(mem().u32(kStepActors), kStepLists) << "file 44's data";
    EXPECT_EQ(mem().u32(sl::support::kDriverTemplates[0]), kDriverType) << "file 100's data";
    EXPECT_EQ(mem().u32(sl::director::kSceneNumber), 18u) << "the set-up script's scene number";
    EXPECT_EQ(mem().u32(sl::director::kModeCues), 1u);
    EXPECT_EQ(mem().u32(sl::director::kDirectorObject), director());
    // Init, readiness, then the run state; the base objects under the director.
    ASSERT_GT(frames_until([&] { return director_state() == v::event_scene_run_state; }, 10), 0);
    const uint32_t drivers[] = {run(gv::object_find, kDriverType), run(gv::object_find, kDriverType + 1)};
    EXPECT_NE(drivers[0], 0u);
    EXPECT_NE(drivers[1], 0u);
    for (const auto& w : {es::kActor0, es::kActor2, es::kActor3, es::kActor6, es::kActor7, es::kActor8})
        EXPECT_EQ(mem().u32(w.ready), 1u) << "actor " << w.actor << "'s driver ready";
    EXPECT_EQ(f32(0x801BBE90), 2000.0f) << "support_init's far distance";
    // Cut 0's first cue: actors 0 and 7 run their scripts from step 0.
    frame();
    EXPECT_EQ(mem().u32(sl::director::kRunning), 1u);
    EXPECT_EQ(mem().u32(sl::director::kCueIndex), 1u);
    EXPECT_EQ(command_word(0), sl::command::kRun);
    EXPECT_EQ(command_word(7), sl::command::kRun);
    EXPECT_EQ(slot_step(0, 0), 0) << "the opening view is held until 2 s";
    EXPECT_EQ(f32(0x801BBE8C), 5.0f) << "the camera script's first step set the near distance through the module";
    EXPECT_EQ(mem().u32(drivers[0] + 0x1C), esv::support_actor2_run_state) << "the driver objects run their actors";
    EXPECT_EQ(mem().u32(drivers[1] + 0x1C), esv::support_actor3_run_state);
    EXPECT_EQ(mem().u32(sl::actor::kRecordTable), kRecords) << "the library's own records";
    // START before frame 60 does not skip.
    frame(sl::director_uses::kStart);
    EXPECT_EQ(director_state(), v::event_scene_run_state);
    EXPECT_EQ(mem().u32(sl::director::kSkipped), 0u);
    EXPECT_EQ(mem().u32(es::kActor2.first), drivers[0]) << "the run states store their object";
    EXPECT_EQ(mem().u32(es::kActor3.first), drivers[1]);
    // A pause (as a scene step gives it) for three seconds: the clock stands still.
    run(v::scene_pause);
    const uint64_t paused_at = scene_us();
    for (int n = 0; n < 180; ++n) frame();
    EXPECT_EQ(scene_us(), paused_at);
    EXPECT_EQ(slot_step(0, 0), 0) << "no time passed for the scripts";
    run(v::scene_resume);
    ASSERT_GT(frames_until([&] { return slot_step(0, 0) >= 1; }, 150), 0) << "the camera script left its step 0";
    EXPECT_GE(scene_us(), 2'000'000u);
    EXPECT_LT(scene_us(), 2'100'000u);
    // Step 1: the timed path from the opening view moves the eye from y 6.7 down.
    for (int n = 0; n < 10; ++n) frame();
    EXPECT_EQ(slot_step(0, 0), 1);
    EXPECT_EQ(f32(kCameraSlot + 0x30), 48.0f);
    EXPECT_EQ(f32(kCameraSlot + 0x38), -106.0f);
    const float eye_y = f32(kCameraSlot + 0x34);
    EXPECT_LT(eye_y, 6.7f);
    EXPECT_GT(eye_y, 5.0f);
    // A pushed shake plays on the slot after actor 0's command: +0.5, +0.25, then popped.
    run(esv::camera_shake_push, 0u, 0u);
    for (float dx : {0.5f, 0.25f, 0.0f}) {
        frame();
        EXPECT_EQ(f32(kCameraSlot + 0x30), 48.0f + dx);
        EXPECT_EQ(f32(kCameraSlot + 0x3C), 48.0f + dx) << "the look-at too";
    }
    EXPECT_EQ(mem().u32(es::shake::kDepth), 0u);
    // START after frame 60 skips: the fade, its wait, the cut's end and the exit.
    ASSERT_GE(mem().u32(sl::clock::kFrames), 60u);
    EXPECT_GE(slot_step(7, 0), 1) << "the dialogue script ran";
    // The messages through the sequence (each closed at once by the stand-in,
    // the synthetic wait lists empty): the first, then the second once the first
    // sequence ended; the busy word back at 0 after the last.
    ASSERT_GE(message_->count(), 2u);
    EXPECT_EQ(message_->calls()[0].a[0], 0x801EC020u);
    EXPECT_EQ(message_->calls()[1].a[0], 0x801EC10Cu);
    EXPECT_GE(slot_step(7, 0), 9) << "the dialogue script passed its messages";
    EXPECT_EQ(mem().u32(es::message_sequence::kBusy), 0u);
    frame(sl::director_uses::kStart);
    EXPECT_EQ(director_state(), v::event_scene_fade_state);
    EXPECT_EQ(mem().u32(sl::director::kSkipped), 1u);
    frame();
    EXPECT_EQ(director_state(), v::event_scene_fade_wait_state);
    ASSERT_EQ(fade_->count(), 1u) << "the skip's fade through support_fade_begin";
    EXPECT_EQ(fade_->calls()[0].a[0], director());
    EXPECT_EQ(fade_->calls()[0].a[1], 0u);
    EXPECT_EQ(fade_->calls()[0].a[2], 0u);
    EXPECT_EQ(fade_->calls()[0].a[3], 0u) << "black";
    EXPECT_EQ(fade_->calls()[0].stack[0], 15u) << "15 frames";
    EXPECT_EQ(fade_->calls()[0].stack[3], 0u) << "support_fade_begin's last byte";
    const auto fade_at = std::find(order().begin(), order().end(), gv::screen_fade_begin);
    EXPECT_NE(std::find(order().begin(), fade_at, gv::rumble_init_all), fade_at) << "the rumble set-up first";
    const int fade = frames_until([&] { return director_state() != v::event_scene_fade_wait_state; }, 30);
    EXPECT_EQ(fade, 15) << "the director waited for the fade";
    ASSERT_GT(frames_until([&] { return director_state() == v::event_scene_done_state; }, 5), 0);
    EXPECT_EQ(mem().u32(sl::director::kLastCut), 1u);
    EXPECT_EQ(mem().u8(gs(game::gs::change_pending)), 1u);
    EXPECT_EQ(mem().u16(gs(game::gs::area_number)), kExitArea);
    EXPECT_EQ(mem().u16(sl::director_uses::kExitNumberHalf), 3u);
    EXPECT_EQ(mem().u8(gs(game::gs::transition_type)), 15u);
    EXPECT_EQ(mem().u32(director() + 0x08), 0u) << "the cut's first base object destroyed";
}

}  // namespace event_scene_end_to_end_test
