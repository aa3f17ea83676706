#pragma once
// Scene 100 through the game's frame, as the program plays it: its area entered
// through start_area, which loads the library (file 25) and scene 100's module
// (file 26) by the code-set loader and the support file (file 100) as the scene
// module, all from a synthetic dump; the set-up script picks the library's
// scene number 0; cut 0 (the opening, ending at 21 s) and cut 1 (the
// four-member cast's cut) run file 26's scripts for the actors and slots the
// scene's step tables (in file 26's data) give them, through the library's
// director and the real support module, on the test's clock.
//
// Stand-ins beyond the event-scene run's: the text slots (text_print logs what
// each slot was given), the sound driver's requests, playing and ring answers,
// the kind files' loading (answers 1, loads nothing) and resource_resolve.
#include <array>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

//
// The fixture's cuts and data (its constructor and add_to_dump) are made in
// scene_100_fixture.cpp, the one file of the program that reads scene 100's
// script tables for them: a file including this header pays only for the
// tables it includes itself.
#include "game/support/routine.h"
#include "game/scene_100/scene_100.h"
#include "game/scene_100/scene_100_words.h"
#include "game/script_library/cast_controllers.h"
#include "game/records/kernel_records.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "game/sdk_audio/audio_records.h"
#include "tests/game/script_library/event_scene_fixture.h"

namespace scene_100_run_test {

using namespace event_scene_test;
namespace s100 = game::scene_100;

constexpr uint32_t kFile26 = 0x801E1BE0, kFile26Bytes = 0x1C000;
constexpr uint32_t kControllerType = 0x43415354;
constexpr uint32_t kImages = 0x80480000;  // what resource_resolve answers: this + the entry's low 24 bits
constexpr uint32_t kKindRecords = 0x80488000;

// A rendezvous of a message script's wait step: the scripts (actor, slot,
// step) it lists, in the order of the triples.
struct Gate {
    uint32_t actor, slot, step;
};
struct Exchange {
    int32_t wait_step;
    std::vector<Gate> gates;
};

// A rendezvous of a message script's wait step with the list its set step
// copies: the step of each listed script (0: not listed), one column per
// script in `kListedScripts`' order: the camera (0, 0), the cast's (4, 0)
// and (4, 1).
struct ListedPoint {
    int32_t wait;
    uint32_t list;
    uint32_t steps[3];
};
inline constexpr Gate kListedScripts[3] = {{0, 0, 0}, {4, 0, 0}, {4, 1, 0}};
inline std::vector<Gate> gates_of(const ListedPoint& p) {
    std::vector<Gate> g;
    for (uint32_t c = 0; c < 3; ++c)
        if (p.steps[c] != 0) g.push_back({kListedScripts[c].actor, kListedScripts[c].slot, p.steps[c]});
    return g;
}
// The lists' triples in the module's data, and the exchanges they make.
inline void plant_lists(FileBytes& f, std::span<const ListedPoint> points) {
    for (const ListedPoint& p : points) {
        uint32_t at = p.list;
        for (const Gate& g : gates_of(p)) f.words(at, {g.actor, g.slot, g.step}), at += 12;
    }
}
inline std::vector<Exchange> exchanges_of(std::span<const ListedPoint> points) {
    std::vector<Exchange> out;
    for (const ListedPoint& p : points) out.push_back({p.wait, gates_of(p)});
    return out;
}

// The cast controllers' object templates (and their attachments' part templates) in the library's data.
inline void plant_controllers(FileBytes& f25, std::initializer_list<sl::Cast> casts) {
    for (const auto cast : casts) {
        const auto& k = sl::controller(cast);
        f25.words(k.object_template, {kControllerType, 0x80, 0, k.create, 0});
        if (k.attachment.part_template != 0) f25.words(k.attachment.part_template, {0x51, 10, (1u << 16) | 6, kLightParams});
    }
}

class Scene100Run : public EventSceneTest {
protected:
    // Cut 0 (the opening) and cut 1 (the four-member cast's), each actor with
    // the step tables of its script slots.
    Scene100Run();

    // The module's constants, texts and the controllers' templates in the library's data.
    void add_to_dump(FileBytes& f25, FileBytes& f26) override;

    void SetUp() override {
        EventSceneTest::SetUp();
        fake_kind_actors();
        for (uint32_t kind : {42u, 45u, 48u, 87u}) plant_kind(kind, static_cast<uint16_t>(1000 + kind), static_cast<uint16_t>(2000 + kind));
        for (uint32_t kind : {161u, 163u, 164u, 165u, 601u, 602u, 603u, 604u, 605u, 606u, 607u}) plant_asset_kind(kind);
        neighbour(sv::load_kind_files, 1);
        neighbour(sv::load_kind_file_first, 1);
        neighbour(game::vram::resource_resolve,
                  [](uint8_t*, vuderu_context* c) { c->r2 = kImages + (static_cast<uint32_t>(c->r5) & 0xFFFFFF); });
        neighbour(game::vram::text_print, [this](uint8_t* r, vuderu_context* c) {
            std::string text;
            for (uint32_t p = static_cast<uint32_t>(c->r6 & 0), a = static_cast<uint32_t>(c->r7);; ++a) {
                const uint8_t ch = vuderu::load_u8(r, a);
                if (ch == 0 || text.size() > 64) break;
                text.push_back(static_cast<char>(ch));
                (void)p;
            }
            slots_[static_cast<uint32_t>(c->r4)] = {text, static_cast<int32_t>(c->r6)};
        });
        neighbour(game::vram::sound_play, [this](uint8_t*, vuderu_context* c) { sounds_.push_back(static_cast<uint32_t>(c->r4) & 0xFFFF); });
        neighbour(game::vram::sound_play_next, [this](uint8_t*, vuderu_context* c) { ring_.push_back(static_cast<uint32_t>(c->r4) & 0xFFFF); });
        neighbour(game::vram::sound_is_playing, 0);
        neighbour(game::vram::sound_delayed_count, 0);
    }

    // A kind of the scene's parts: its record, its file numbers and its entries.
    void plant_asset_kind(uint32_t kind) {
        const uint32_t r = kKindRecords + 0x40 * (kind % 0x100);
        mem().u32(0x80171CEC + 4 * kind, r).u32(r, r + 0x10).u32(r + 4, r + 0x18);
        mem().u16(r + 0x10, static_cast<uint16_t>(kind)).u16(r + 0x12, static_cast<uint16_t>(kind + 1));
        for (uint32_t n = 0; n < 4; ++n) mem().u32(r + 0x18 + 4 * n, 0x0A000000 | (kind << 8) | n);
    }
    // The support module's part templates, once file 100 is loaded.
    void plant_support_templates() {
        for (uint32_t tmpl : {0x8038D830u, 0x8038D88Cu, 0x8038D89Cu}) mem().words(tmpl, {0x51, 10, (1u << 16) | 12, kLightParams});
    }
    // The scene's area entered through start_area: once the director exists
    // (file 100 loaded by then) the camera node gets its slot, the support
    // module's templates and what `planted` adds are planted, and the director
    // reaches its run state.
    void enter_scene(const std::function<void()>& planted = {}) {
        mem().u16(gs(game::gs::area_number), kArea).u8(gs(game::gs::transition_type), 5).u16(gs(game::gs::area_flags), 1);
        run(gv::object_create, object_template(1, 0x53545254, 5, 0, gv::start_area));
        ASSERT_GT(frames_until([&] { return director() != 0; }, 30), 0) << "the director was never created";
        settle_scene(planted);
    }
    // The following scene, once the first one's exit request has been made:
    // the area change through the main object and start_area into its area,
    // its module loaded and its director made; then planted as the first.
    void enter_next_scene(const std::function<void()>& planted = {}) {
        ASSERT_TRUE(next_.has_value());
        ASSERT_GT(frames_until([&] { return mem().u16(gs(game::gs::scene_id)) == next_->scene_id && director() != 0; }, 30), 0)
            << "the following scene's director was never created";
        settle_scene(planted);
    }
    void settle_scene(const std::function<void()>& planted) {
        mem().u32(sv::kCameraPartWord, kCameraNode).u32(kCameraNode + 0x2C, kCameraSlot);
        plant_support_templates();
        if (planted) planted();
        ASSERT_GT(frames_until([&] { return director_state() == v::event_scene_run_state; }, 10), 0);
    }

    // Whether the routines of a code file's rows are mapped (those at
    // addresses the other file has too left out), each as its row says.
    bool mapped(uint32_t file, uint32_t other, bool expected) {
        std::set<uint32_t> others;
        for (const auto part : game::code_file_rows(other))
            for (const auto& row : part) others.insert(row.vram);
        size_t checked = 0;
        for (const auto part : game::code_file_rows(file))
            for (const auto& row : part) {
                if (others.count(row.vram) != 0) continue;
                ++checked;
                vuderu_func* f = vuderu::overlays::find_function(row.vram);
                if (expected ? f != row.func : f != nullptr) {
                    ADD_FAILURE() << "file " << file << " row 0x" << std::hex << row.vram << (expected ? " not mapped" : " still mapped");
                    return false;
                }
            }
        EXPECT_GT(checked, 10u) << "file " << file;
        return true;
    }
    // The module of a code file in place: its routines mapped, those of the
    // other file (at addresses it does not share) not, and its step tables,
    // which begin with the first step table of its cuts, at `tables_at`
    // (every module's first step lies at its first address: the whole table
    // is compared).
    void expect_module_in_place(uint32_t file, uint32_t other, uint32_t tables_at, const std::vector<uint32_t>& first_table) {
        EXPECT_TRUE(mapped(file, other, true)) << "file " << file << "'s routines mapped";
        EXPECT_TRUE(mapped(other, file, false)) << "file " << other << "'s routines gone";
        std::vector<uint32_t> planted;
        for (uint32_t i = 0; i < first_table.size(); ++i) planted.push_back(mem().u32(tables_at + 4 * i));
        EXPECT_EQ(planted, first_table) << "file " << file << "'s data";
    }
    // The request a cut's end leaves: the change pending for `area`, by exit 3 (type 15).
    void expect_exit_request(uint16_t area) {
        EXPECT_EQ(mem().u8(gs(game::gs::change_pending)), 1u);
        EXPECT_EQ(mem().u16(gs(game::gs::area_number)), area);
        EXPECT_EQ(mem().u16(sl::director_uses::kExitNumberHalf), 3u);
        EXPECT_EQ(mem().u8(gs(game::gs::transition_type)), 15u);
    }
    // The following scene entered: its id and area, the change done, the
    // library's scene number its area's set-up script picks, the scene clock
    // started again.
    void expect_next_scene_entered() {
        ASSERT_TRUE(next_.has_value());
        EXPECT_EQ(mem().u16(gs(game::gs::scene_id)), next_->scene_id);
        EXPECT_EQ(mem().u16(gs(game::gs::area_number)), next_->area);
        EXPECT_EQ(mem().u8(gs(game::gs::change_pending)), 0u) << "the change is done";
        EXPECT_EQ(mem().u32(sl::director::kSceneNumber), next_->scene_number) << "the area's set-up script";
        EXPECT_LT(scene_us(), 1'000'000u) << "the scene clock started again";
    }
    // The n-th part in a driver object's list, and its compact record (0: none).
    uint32_t listed_part(uint32_t pair, uint32_t n) {
        uint32_t p = mem().u32(pair) == 0 ? 0 : mem().u32(mem().u32(pair) + 0x24);
        for (uint32_t i = 0; i < n && p != 0; ++i) p = mem().u32(p + 0x10);
        return p;
    }
    uint32_t listed_record(uint32_t pair, uint32_t n) {
        const uint32_t p = listed_part(pair, n);
        return p == 0 ? 0 : mem().u32(p + 0x30);
    }
    // How many parts an object's list holds (at most 40 counted).
    uint32_t parts_under(uint32_t object) {
        uint32_t n = 0;
        for (uint32_t p = mem().u32(object + 0x24); p != 0 && n < 40; p = mem().u32(p + 0x10)) ++n;
        return n;
    }
    // A light's colour (or the ambient's) in the library's light block: red, green, blue.
    std::array<uint32_t, 3> light_block_colour(uint32_t at) {
        return {mem().u8(sl::lights::kBlock + at), mem().u8(sl::lights::kBlock + at + 1), mem().u8(sl::lights::kBlock + at + 2)};
    }

    // Cast member n's root record, through the chain as the steps read it (0: none yet).
    uint32_t root(uint32_t n) {
        uint32_t o = mem().u32(sl::cast::kManagerObject);
        for (uint32_t i = 0; i <= n && o != 0; ++i) o = mem().u32(o + 0x08);
        if (o == 0 || mem().u32(o + 0x24) == 0) return 0;
        return mem().u32(mem().u32(o + 0x24) + 0x2C);
    }

    // The frame each watched (actor, slot) passed each of its steps: the
    // camera's, the cast's four, the message script's and actor 3's slot 1.
    std::map<std::tuple<uint32_t, uint32_t, int32_t>, int> passed_;
    int frames_ = 0;
    void watched_frame() {
        static constexpr std::pair<uint32_t, uint32_t> kSlots[] = {{0, 0}, {4, 0}, {4, 1}, {4, 2}, {7, 0}, {4, 3}, {3, 1}};
        std::map<std::pair<uint32_t, uint32_t>, int32_t> was;
        for (const auto& [a, s] : kSlots) was[{a, s}] = slot_step(static_cast<int>(a), static_cast<int>(s));
        frame();
        for (const auto& [a, s] : kSlots)
            if (slot_step(static_cast<int>(a), static_cast<int>(s)) == was[{a, s}] + 1) passed_[{a, s, was[{a, s}]}] = frames_;
        ++frames_;
    }
    // Each exchange's listed scripts passed their steps within a frame of the
    // message script's wait step; how many passed in the same frame.
    int expect_rendezvous(const std::vector<Exchange>& exchanges) {
        int together = 0;
        for (const Exchange& e : exchanges) {
            const auto m = passed_.find({7, 0, e.wait_step});
            if (m == passed_.end()) {
                ADD_FAILURE() << "the message script never passed " << e.wait_step;
                continue;
            }
            for (const Gate& g : e.gates) {
                const auto it = passed_.find({g.actor, g.slot, static_cast<int32_t>(g.step)});
                if (it == passed_.end()) {
                    ADD_FAILURE() << "actor " << g.actor << " slot " << g.slot << " never passed step " << g.step;
                    continue;
                }
                const int d = it->second - m->second;
                EXPECT_TRUE(d >= -1 && d <= 1) << "wait " << e.wait_step << ": actor " << g.actor << " slot " << g.slot << " " << d;
                together += d == 0;
            }
        }
        return together;
    }

    struct Slot {
        std::string text;
        int32_t y;
    };
    std::map<uint32_t, Slot> slots_;
    std::vector<uint32_t> sounds_, ring_;
};

}  // namespace scene_100_run_test
