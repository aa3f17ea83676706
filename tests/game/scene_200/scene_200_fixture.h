#pragma once
// Scene 200 as the program plays it: its area entered through start_area,
// which loads files 9, 10, 11 and 54 by the code-set loader from a synthetic
// dump (file 54 at 0x802408F0, its rows mapped as the port's file map maps a
// loaded file); the area's spawn list makes the director from a template in
// file 54's data, the director's child (the skip watch) comes from the
// module's own template 0x802467D4, the effects from its two others. The
// actors are the main segment's scripted actors (their commands end when the
// stand-in model's animation or blend ends); the camera requests are recorded
// (a move ends at once); the message window is a stand-in that a new A on pad
// 0 closes; sounds and fades are recorded.
#include <algorithm>
#include <bit>
#include <vector>

#include "game/code_files.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/scene_200/scene_200.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/scene_200.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/splash_module.h"
#include "game/vram/state.h"
#include "tests/game/file_fixture.h"
#include "tests/game/script_library/event_scene_fixture.h"

namespace scene_200_test {

namespace gv = game::vram;
namespace sv = game::scene_200::vram;
namespace gs = game::gs;
using gametest::Fake;

constexpr uint16_t kArea = 90;
constexpr uint32_t kFile54 = 0x802408F0, kFile54Bytes = 0x7F10, kFile54Memory = 0x7F20;
constexpr uint32_t kAreaRecords = 0x80175490, kAreaToScene = 0x80175940, kSpawnTemplates = 0x801760BC;
constexpr uint32_t kAreaRecord = 0x80440000, kScript = kAreaRecord + 0x20, kList = kAreaRecord + 0x80;
constexpr uint32_t kDirectorType = 0x44495230, kSkipType = 0x534B4950;
// The director's template: in file 54's data between its code and its templates.
constexpr uint32_t kDirectorTemplate = 0x802467B4;
constexpr uint32_t kChildTemplate = 0x802467D4, kEffectTemplateA = 0x802467E8, kEffectTemplateB = 0x802467FC;
constexpr uint32_t kPad0Pressed = 0x80089478;
constexpr uint64_t kFrameUs = 16'667;
constexpr uint16_t kButtonA = 0x8000, kButtonStart = 0x1000;

// File 54's bytes at their link addresses (words, floats, doubles), and a halfword.
using Module = event_scene_test::FileBytes;
inline void half(Module& m, uint32_t at, uint16_t h) {
    m.bytes.at(at - m.base) = static_cast<uint8_t>(h >> 8);
    m.bytes.at(at - m.base + 1) = static_cast<uint8_t>(h);
}

class Scene200Run : public gametest::LibraryTest {
protected:
    void SetUp() override {
        init_objects(150, 500, 8, 250, 300);
        for (const auto part : game::code_file_rows(game::scene_200::kFile))
            for (const auto& row : part) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
        plant_area();
        plant_dump();
        fake_kind_actors();
        // The scripted actors' template and command handlers (the main segment's data).
        mem().words(0x80183300, {0x41435452, 0x180, 0, gv::actor_start_state, 0});
        mem().words(0x801832F0, {0, gv::actor_play_handler, gv::actor_blend_handler, gv::actor_blend_play_handler});
        // The compact-part template the director and the effects copy.
        mem().words(0x80164F40, {0x434F4D50, 0x100, (1u << 16) | 12u, 0x80370F00}).fill(0x80370F00, 0x40, 0);
        requests = &fake_camera_move_request({0});
        messages = &neighbour(gv::message_start, [this](uint8_t*, vuderu_context*) { shown = true; });
        neighbour(gv::message_is_idle, [this](uint8_t*, vuderu_context* c) { c->r2 = shown ? 0 : 1; });
        fades = &neighbour(gv::screen_fade_begin);
        sounds = &neighbour(gv::sound_play);
        grouped = &neighbour(gv::sound_play_grouped);
        animations = &neighbour(gv::set_part_animation);
        entries = &neighbour(gv::set_part_entry_pointer);
        fake(game::splash_module::vram::area_records_load_group);
    }

    // Area 90 as scene 200: an empty set-up script and a spawn list making the director.
    void plant_area() {
        mem().u32(kAreaRecords + 4 * kArea, kAreaRecord).u32(kAreaRecord, kList).u32(kAreaRecord + 0xC, kScript);
        mem().u32(kAreaRecord + 4, 0).u16(kAreaRecord + 8, 0).u16(kScript, 0xFFFF);
        mem().fill(kList, 0x40, 0).u16(kList, 2).u16(kList + 4, 9).u16(kList + 0x1C, 1);
        mem().u32(kSpawnTemplates + 4 * 2, kDirectorTemplate);
        for (uint32_t t : {0x80163704u, 0x80164EA0u, 0x80164EB4u, 0x80044434u, 0x800447F0u, 0x80044220u, 0x80183320u})
            mem().words(t, {t, 4, 0, 0, 0});
        mem().words(0x80164E58, {0x41524541, 4, 0, gv::game_state_reset, 0});
        mem().u16(kAreaToScene + 2 * kArea, 200);
    }

    // Files 9, 10 and 11 (file 11's memory reaching to 0x802408F0), file 54
    // with its templates, frame tables and what a test adds, the group
    // screen's file and the preloaded file 115.
    void plant_dump() {
        Module m{kFile54, std::vector<uint8_t>(kFile54Bytes, 0)};
        m.words(kDirectorTemplate, {kDirectorType, 4, 0, sv::scene200_entry, 0});
        m.words(kChildTemplate, {kSkipType, 4, 0, sv::scene200_skip_watch, 0});
        m.words(kEffectTemplateA, {0x45464641, 4, 0, sv::scene200_effect_start, 0});
        m.words(kEffectTemplateB, {0x45464642, 4, 0, sv::scene200_loop_effect_start, 0});
        for (uint32_t i = 0; i < 3; ++i) half(m, 0x802473C4 + 2 * i, static_cast<uint16_t>(5 + i));
        half(m, 0x802473C4 + 6, 0xFFFF);
        for (uint32_t i = 0; i < 8; ++i) half(m, 0x802473F0 + 2 * i, static_cast<uint16_t>(10 + i));
        add_to_module(m);
        std::vector<gametest::FileSpec> files(115, gametest::FileSpec{{}, 0});
        files[8] = {std::vector<uint8_t>(0x40, 9), 0x100};
        files[9] = {std::vector<uint8_t>(0x40, 10), 0x100};
        files[10] = {std::vector<uint8_t>(0x40, 11), kFile54 - 0x801BF3A0};
        files[53] = {m.bytes, kFile54Memory};
        files[54] = {std::vector<uint8_t>(0x100, 55), 0x100};
        files[114] = {std::vector<uint8_t>(0x100, 115), 0x100};
        gametest::make_dump(mem(), rom(), files);
    }
    virtual void add_to_module(Module&) {}

    // The area entered through start_area; the director made by the spawn list.
    void enter() {
        mem().u16(gs(gs::area_number), kArea).u8(gs(gs::transition_type), 5).u16(gs(gs::area_flags), 1);
        run(gv::object_create, object_template(1, 0x53545254, 5, 0, gv::start_area));
        ASSERT_GT(frames_until([&] { return director() != 0; }, 30), 0) << "the director was never created";
    }

    // One frame: the OS clock, pad 0 (a new A closes the message), the object pass.
    void frame(uint16_t pressed = 0) {
        advance_us(kFrameUs);
        pad0(pressed, pressed);
        if (pressed & kButtonA) shown = false;
        run(gv::frame_request_flags_step);
        run(gv::objects_run);
        ++frames;
    }
    int frames_until(const std::function<bool()>& done, int limit, uint16_t pressed = 0) {
        for (int n = 1; n <= limit; ++n) {
            frame(pressed);
            if (done()) return n;
        }
        return -1;
    }
    uint32_t director() { return run(gv::object_find, kDirectorType); }
    uint32_t state(uint32_t o) { return mem().u32(o + 0x1C); }
    uint32_t director_state() { return state(director()); }
    uint32_t actor(uint32_t word) { return mem().u32(word); }
    float f32(uint32_t a) { return std::bit_cast<float>(mem().u32(a)); }
    // Requests from the call site `tag`.
    size_t count(uint32_t tag) {
        return static_cast<size_t>(std::count_if(requests->calls.begin(), requests->calls.end(),
                                                 [tag](const gametest::CameraRequest& r) { return r.site == tag; }));
    }
    std::vector<uint32_t> firsts(const Fake* f) const {
        std::vector<uint32_t> out;
        for (const auto& c : f->calls()) out.push_back(c.a[0]);
        return out;
    }

    gametest::CameraRequests* requests = nullptr;
    Fake *messages = nullptr, *fades = nullptr, *sounds = nullptr, *grouped = nullptr, *animations = nullptr,
         *entries = nullptr;
    bool shown = false;
    int frames = 0;
};

}  // namespace scene_200_test
