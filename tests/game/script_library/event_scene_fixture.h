#pragma once
// An event scene through the game's frame, as the program plays it: scene
// 118's area entered through start_area, which loads the library (file 25) and
// scene 118's module (file 44) by the code-set loader and the support file
// (file 100) as the scene module, all from a synthetic dump; the area's set-up
// script picks scene number 18 in timeline-cue mode and its spawn list creates
// the director and the library's three managers; cut 0's first cue (in the
// library's data) runs the actors' scripts (scene 118's camera and dialogue
// scripts for actors 0 and 7, and any script a test adds) every frame through
// actor_run_command, and the cut ends at 100 s.
//
// File 100 is the support module itself: the director's init, wait-ready and
// run states call its resets, readiness tests and per-frame drivers, its two
// driver objects run actors 2 and 3, and the scripts' camera, message, sound
// and fade services are its own. The main segment's message_start,
// screen_fade_begin and rumble probe are stand-ins that log (the fade's byte
// set for 15 frames, as the fade object's run would). The cast controllers are
// the library's own.
#include <algorithm>
#include <bit>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "game/code_files.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/vram/core.h"
#include "game/vram/event_support.h"
#include "game/vram/kernel.h"
#include "game/vram/splash_module.h"
#include "game/vram/state.h"
#include "game/event_support/event_support.h"
#include "game/event_support/support_records.h"
#include "runtime/overlays.h"
#include "game/scene_118/camera.h"
#include "game/scene_118/dialogue.h"
#include "game/scene_118/scene_118.h"
#include "game/scene_steps/step_services.h"
#include "tests/game/file_fixture.h"
#include "tests/game/script_library/library_fixture.h"

namespace event_scene_test {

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
// The spawn list's templates: the director's, then the three managers'.
constexpr uint32_t kManagerTemplates = 0x80450000;
// The scene's tables in file 44's data: cut 0's cue list and the actors' step tables.
// Room for four cuts (a scene of more has its cut words and cues among the step tables).
constexpr uint32_t kCuts = kFile44 + 0xE000, kCues = kCuts + 0x10, kStepCuts = kCuts + 0x100,
                   kStepActors = kStepCuts + 0x10, kStepLists = kStepCuts + 0x40, kStepTables = kStepCuts + 0x100;
// The nine actor script records, in file 44's data too (0x200 apart).
constexpr uint32_t kRecords = kFile44 + 0xE800;
// The light part's parameter block and the light-count command's slot.
constexpr uint32_t kLightParams = kFile44 + 0xF800, kLightSlot = kFile44 + 0xFC00;
constexpr uint64_t kFrameUs = 16'667;

template <const auto* S>
std::vector<uint32_t> step_table() {
    const auto& vrams = game::steps::script_vrams<S>;
    return {vrams.begin(), vrams.end()};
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
    // A float's bits; a double as its two words.
    void single(uint32_t at, float f) { word(at, std::bit_cast<uint32_t>(f)); }
    void dword(uint32_t at, double d) {
        const uint64_t b = std::bit_cast<uint64_t>(d);
        words(at, {static_cast<uint32_t>(b >> 32), static_cast<uint32_t>(b)});
    }
};

// An actor of a cut with the step tables of its script slots.
struct ActorScripts {
    uint32_t actor;
    std::vector<std::vector<uint32_t>> slots;
};
// The scene the first one's exit leads to: its area (shown as that scene,
// its set-up script picking the library's scene number), its module, which
// the code-set loader loads where the first one's was, and its cuts.
struct FollowingScene {
    uint16_t area = 0, scene_id = 0;
    uint32_t scene_number = 0, module_file = 0, module_bytes = kFile44Bytes, tables_at = 0;
    std::vector<std::vector<ActorScripts>> cuts;
    std::vector<uint32_t> cut_end_us;
};

class EventSceneTest : public gametest::LibraryTest {
protected:
    void SetUp() override {
        init_objects(objects_, parts_, 8, states_, compacts_);
        for (const auto part : game::code_file_rows(module_file_))
            for (const auto& row : part) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
        if (next_) {
            real_load_next_ = vuderu::overlays::find_function(gv::file_load_next);
            ASSERT_NE(real_load_next_, nullptr);
            vuderu::overlays::add_runtime_function(static_cast<int32_t>(gv::file_load_next), load_next_mapped);
        }
        plant_area();
        plant_dump();
        plant_support();
        // The main segment's services file 100 calls.
        message_ = &neighbour(gv::message_start);
        neighbour(gv::rumble_init_all);  // the controller pak probe
        map_library();  // the library's own routines over any stand-in at their addresses
        screens_ = &fake(game::splash_module::vram::area_records_load_group);
        if (managers_under_director_) make_managers_base_objects();
    }

    // The kernel's next-file load, then what the port's file map does when a
    // scene module is loaded: the rows of every scene module forgotten (they
    // share one place), the loaded file's mapped.
    static void load_next_mapped(uint8_t* rdram, vuderu_context* ctx) {
        const uint32_t file = static_cast<uint32_t>(ctx->r4);
        real_load_next_(rdram, ctx);
        if (file < kFirstSceneModule || file > kLastSceneModule) return;
        for (uint32_t other = kFirstSceneModule; other <= kLastSceneModule; ++other)
            for (const auto part : game::code_file_rows(other))
                for (const auto& row : part) vuderu::overlays::remove_runtime_function(static_cast<int32_t>(row.vram));
        for (const auto part : game::code_file_rows(file))
            for (const auto& row : part) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
    }
    static constexpr uint32_t kFirstSceneModule = 26, kLastSceneModule = 53;
    static inline vuderu_func* real_load_next_ = nullptr;

    // The library's three managers as base objects of the director, as the game
    // has them: created with file 100's two drivers each time the base objects
    // are, so they leave the pass when a cut ends. The library's three
    // templates of the five and their order are not known: the stand-in makes
    // the managers from this fixture's templates, the cast manager first (the
    // director's first child, which the cut's end destroys with the cast
    // under it), then runs the library's routine for the drivers.
    void make_managers_base_objects() {
        vuderu_func* real = nullptr;
        for (const auto& row : sl::library_routines())
            if (row.vram == v::event_scene_create_base_objects) real = row.func;
        ASSERT_NE(real, nullptr);
        neighbour(v::event_scene_create_base_objects, [real](uint8_t* r, vuderu_context* c) {
            const uint32_t director = static_cast<uint32_t>(c->r4);
            for (uint32_t n = 0; n < std::size(kManagerTypes); ++n)
                game::call(r, c, gv::object_create_child, director, kManagerTemplates + 0x20 * (n + 1));
            c->r4 = director;
            real(r, c);
        });
    }

    // Area 90 of scene 118: a set-up script choosing scene number 18 in
    // timeline-cue mode, and a spawn list creating the director and the
    // library's cast, light and asset managers.
    void plant_area() {
        mem().u32(kAreaRecords + 4 * kArea, kAreaRecord).u32(kAreaRecord, kList).u32(kAreaRecord + 0xC, kScript);
        mem().u32(kAreaRecord + 4, 0).u16(kAreaRecord + 8, 0);
        const uint16_t script[] = {12, static_cast<uint16_t>(cue_mode_), static_cast<uint16_t>(scene_number_), 0xFFFF};
        for (uint32_t i = 0; i < std::size(script); ++i) mem().u16(kScript + 2 * i, script[i]);
        const std::pair<uint32_t, uint32_t> spawned[] = {{kDirectorType, v::event_scene_start},
                                                         {kManagerTypes[0], v::cast_manager_start},
                                                         {kManagerTypes[1], v::scene_lights_start},
                                                         {kManagerTypes[2], v::scene_assets_start}};
        const uint32_t listed = managers_under_director_ ? 1 : static_cast<uint32_t>(std::size(spawned));
        mem().fill(kList, 0x20 * (std::size(spawned) + 1), 0);
        for (uint32_t n = 0; n < std::size(spawned); ++n) {
            const uint32_t r = kList + 0x20 * n, t = kManagerTemplates + 0x20 * n;
            if (n < listed) mem().u16(r, static_cast<uint16_t>(n + 2)).u16(r + 4, 9).u16(r + 0x1C, 1);
            mem().u32(kSpawnTemplates + 4 * (n + 2), t).words(t, {spawned[n].first, 4, 0, spawned[n].second, 0});
        }
        for (uint32_t t : {0x80163704u, 0x80164EA0u, 0x80164EB4u, 0x80044434u, 0x800447F0u, 0x80044220u, 0x80183320u})
            mem().words(t, {t, 4, 0, 0, 0});
        mem().words(0x80164E58, {0x41524541, 4, 0, gv::game_state_reset, 0});
        mem().u16(kAreaToScene + 2 * kArea, scene_id_);
        // The following scene's area: its own set-up script, the same spawn list.
        if (next_) {
            const uint32_t record = kAreaRecord + 0x200, own = record + 0x20;
            mem().u32(kAreaRecords + 4 * next_->area, record).u32(record, kList).u32(record + 0xC, own);
            mem().u32(record + 4, 0).u16(record + 8, 0);
            const uint16_t words[] = {12, static_cast<uint16_t>(cue_mode_), static_cast<uint16_t>(next_->scene_number), 0xFFFF};
            for (uint32_t i = 0; i < std::size(words); ++i) mem().u16(own + 2 * i, words[i]);
            mem().u16(kAreaToScene + 2 * next_->area, next_->scene_id);
        }
    }

    // A scene's cuts in its module's data (cue lists and the actors' step
    // tables) and the library's words that find them for its scene number.
    void plant_cuts(FileBytes& f25, FileBytes& f44, uint32_t scene_number, const std::vector<std::vector<ActorScripts>>& cuts,
                    const std::vector<uint32_t>& ends, uint32_t tables_at) {
        // The step tables go between kStepTables and the actor records; a scene
        // whose tables do not fit there (scene 100's cuts) has them behind the
        // first 64 KiB of its module, where its code's addresses lie.
        const uint32_t n_cuts = static_cast<uint32_t>(cuts.size());
        const bool many = n_cuts > 4;  // more cuts than the fixed places hold
        uint32_t words = many ? 2 * (n_cuts + 1) + 12 * n_cuts : 0;
        for (uint32_t c = 0; c < cuts.size(); ++c) {
            words += c > 0 ? 9 : 0;
            for (const auto& a : cuts[c]) {
                words += c > 0 ? static_cast<uint32_t>(a.slots.size()) + 1 : 0;
                for (const auto& steps : a.slots) words += static_cast<uint32_t>(steps.size());
            }
        }
        uint32_t table = kStepTables, list = kStepLists;
        if (tables_at != 0) {
            table = tables_at;  // where the scene's module keeps no data of its own
        } else if (kStepTables + 4 * words > kRecords) {
            table = kFile44 + 0x10000;
            if (0x10000 + 4 * words > f44.bytes.size())
                ADD_FAILURE() << "the cuts' step tables (" << words << " words) do not fit in the module's data";
        }
        uint32_t cut_words = kCuts, step_cut_words = kStepCuts, cue_lists = kCues;
        if (many) {
            cut_words = table, table += 4 * (n_cuts + 1);
            step_cut_words = table, table += 4 * (n_cuts + 1);
            cue_lists = table, table += 0x30 * n_cuts;
        }
        f25.word(sl::director::kCueLists + 4 * scene_number, cut_words);
        f25.word(sl::actor::kStepTables + 4 * scene_number, step_cut_words);
        for (uint32_t c = 0; c < cuts.size(); ++c) {
            const uint32_t cues = cue_lists + 0x30 * c;
            f44.word(cut_words + 4 * c, cues);
            uint32_t mask = 0;
            for (const auto& a : cuts[c]) mask |= 1u << a.actor;
            const uint32_t end = c < ends.size() ? ends[c] : 100'000'000u;
            f44.words(cues, {0, 0, mask, sl::command::kForce | sl::command::kRun, 0, 0});
            f44.words(cues + sl::cue::kSize, {0, sl::cue::kEndBit | end, 0x81, 0, 0, 0});
            // The cut's actors: cut 0's at kStepActors, a later cut's among the tables.
            uint32_t actors = kStepActors;
            if (c > 0) actors = table, table += 4 * 9;
            f44.word(step_cut_words + 4 * c, actors);
            for (const auto& a : cuts[c]) {
                const uint32_t slots = c == 0 ? list : table;
                if (c == 0) list += 4 * (static_cast<uint32_t>(a.slots.size()) + 1);
                else table += 4 * (static_cast<uint32_t>(a.slots.size()) + 1);
                f44.word(actors + 4 * a.actor, slots);
                std::vector<uint32_t> firsts;
                for (const auto& steps : a.slots) {
                    firsts.push_back(table);
                    for (uint32_t s : steps) f44.word(table, s), table += 4;
                }
                for (uint32_t k = 0; k < firsts.size(); ++k) f44.word(slots + 4 * k, firsts[k]);
            }
        }
    }

    // Files 25, 44 and 100 (and the group screen's and the preloaded files) in the dump.
    void plant_dump() {
        FileBytes f25{kFile25, std::vector<uint8_t>(kFile25Bytes, 0)};
        for (uint32_t n = 0; n < 9; ++n) f25.word(sl::actor::kRecordTable + 4 * n, kRecords + 0x200 * n);
        // The scene leaves for the following scene's area when there is one.
        f25.word(sl::director::kExitAreas + 4 * scene_number_, next_ ? next_->area : kExitArea);
        f25.word(sl::director::kExitNumbers + 4 * scene_number_, 3);
        // The light part's template (a compact-record part) and the light-count commands.
        f25.words(sl::lights::kPartTemplate, {0x51, 10, (1u << 16) | 12, kLightParams});
        f25.word(sl::lights::kCountSlotWord, kLightSlot);
        for (uint32_t n = 0; n <= 5; ++n) f25.words(sl::lights::kCountCommands + 8 * n, {0xDB020000, 0x18 * n});
        const uint64_t million = std::bit_cast<uint64_t>(1000000.0);
        f25.words(sl::clock::kTimerScale, {static_cast<uint32_t>(million >> 32), static_cast<uint32_t>(million)});
        FileBytes f44{kFile44, std::vector<uint8_t>(module_bytes_, 0)};
        // Cut 0 (and any cut a test adds): at 0 the cut's scripts run (a forced
        // run command, as the actors' idle command is the larger word); the cut
        // ends at its end time (100 s unless a test sets it); no cut follows the last.
        std::vector<std::vector<ActorScripts>> cuts = cuts_;
        if (cuts.empty()) {
            cuts.emplace_back();
            for (const auto& [actor, steps] : scripts_) cuts[0].push_back({actor, {steps}});
        }
        plant_cuts(f25, f44, scene_number_, cuts, cut_end_us_, tables_at_);
        FileBytes next{kFile44, std::vector<uint8_t>(next_ ? next_->module_bytes : 0, 0)};
        if (next_) {
            f25.word(sl::director::kExitAreas + 4 * next_->scene_number, kExitArea);
            f25.word(sl::director::kExitNumbers + 4 * next_->scene_number, 3);
            plant_cuts(f25, next, next_->scene_number, next_->cuts, next_->cut_end_us, next_->tables_at);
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
        add_to_dump(f25, f44);
        if (next_) add_to_next_dump(f25, next);
        std::vector<gametest::FileSpec> files(143, gametest::FileSpec{{}, 0});
        files[24] = {f25.bytes, kFile44 - kFile25};
        files[module_file_ - 1] = {f44.bytes, module_bytes_};
        if (next_) files[next_->module_file - 1] = {next.bytes, next_->module_bytes};
        files[99] = {f100.bytes, 0x4000};
        files[54] = {std::vector<uint8_t>(0x100, 55), 0x100};
        for (uint32_t f : {115u, 118u, 126u, 143u}) files[f - 1] = {std::vector<uint8_t>(0x100, static_cast<uint8_t>(f)), 0x100};
        gametest::make_dump(mem(), rom(), files);
    }

    // File 100's routines at their addresses; the screen fade a stand-in.
    static constexpr uint32_t kDriverEntry[] = {esv::support_actor2_entry_state, esv::support_actor3_entry_state};
    static constexpr uint32_t kShakePattern = 0x8038DC10;
    // The camera node and slot, in the module's free memory.
    static constexpr uint32_t kCameraNode = 0x8038E800, kCameraSlot = 0x8038E900;
    void plant_support() {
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
        // A run that changes area needs the area object past its wait for the
        // player, which then takes the camera's part from the camera object:
        // the object the scene's set-up names the player gets a part, the
        // camera object the camera node (the synthetic area makes neither).
        if (!next_) return;
        const uint32_t player = mem().u32(game::gs::at(game::gs::player_object));
        if (player != 0 && mem().u32(player + 0x24) == 0) mem().u32(player + 0x24, kPlayerPart);
        const uint32_t camera = mem().u32(game::gs::at(game::gs::camera_object));
        if (camera != 0 && mem().u32(camera + 0x24) == 0) mem().u32(camera + 0x24, kCameraNode);
    }
    static constexpr uint32_t kPlayerPart = 0x80447000;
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

    // The kernel's pools of parts and state records (a test with many actors asks for more).
    uint32_t objects_ = 150, parts_ = 500, states_ = 250, compacts_ = 300;
    // What a test adds to the library's and the scene's data before the dump is made.
    virtual void add_to_dump(FileBytes&, FileBytes&) {}
    // The same for the following scene's module (the library's data is the one file 25).
    virtual void add_to_next_dump(FileBytes&, FileBytes&) {}
    std::optional<FollowingScene> next_;
    // The actors' scripts that cut 0's first cue runs: (actor, step routines).
    std::vector<std::pair<uint32_t, std::vector<uint32_t>>> scripts_{
        {0u, step_table<&game::scene_118::camera_script>()}, {7u, step_table<&game::scene_118::dialogue_script>()}};
    // Or whole cuts: per cut its actors, each with the step tables of its script
    // slots (when set, scripts_ is not used), and the cuts' end times.
    std::vector<std::vector<ActorScripts>> cuts_;
    std::vector<uint32_t> cut_end_us_;
    // The managers made by the area's spawn list (kept for the whole scene), or
    // with the director's base objects (one cut each, as the game makes them).
    bool managers_under_director_ = false;
    // The scene: its id, the library's scene number and its module's code file and size.
    uint16_t scene_id_ = 118;
    uint32_t scene_number_ = 18, module_file_ = 44, module_bytes_ = kFile44Bytes;
    // The set-up script's mode: 1 timeline cues, 0 script phases (the scene's phase lists its own).
    uint32_t cue_mode_ = 1;
    // Where the step tables go when the module's own data lies behind its first 64 KiB (0: as above).
    uint32_t tables_at_ = 0;
    Fake* screens_ = nullptr;
    Fake* fade_ = nullptr;
    Fake* message_ = nullptr;
    int fade_frames_ = 0;
};

}  // namespace event_scene_test
