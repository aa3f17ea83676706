#pragma once
// Scene 200's routines one frame at a time on a director of eight compact
// parts (the gathered table filled as the object pass fills it), with file
// 54's rows mapped. The actor services, the message window, sounds, fades,
// the effect spawners and the area-change request are recorded; the camera
// request is the main segment's stand-in with its scripted answers. Module
// floats a test reads are planted where it says.
#include <bit>
#include <vector>

#include "game/code_files.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/scene_200/scene_200.h"
#include "game/sdk_audio/audio_records.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/scene_200.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"
#include "runtime/overlays.h"
#include "tests/game/main_fixture.h"

namespace scene_200_unit {

namespace gv = game::vram;
namespace sv = game::scene_200::vram;
namespace gs = game::gs;
using gametest::Fake;

constexpr uint32_t kActor41Word = 0x80248800, kActor283Word = 0x80248804;
constexpr uint32_t kActor41 = 0x80500000, kActor283 = 0x80500200;
constexpr uint32_t kTable = 0x8008DA88;
constexpr uint32_t kBlock = 0x801BBDD8;

class DirectorTest : public gametest::MainTest {
protected:
    void SetUp() override {
        plant_area(120, 80, 60);
        for (const auto part : game::code_file_rows(game::scene_200::kFile))
            for (const auto& row : part) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
        director = run(gv::object_create, object_template(3, 0x44495230, 0x100));
        const uint32_t t = part_template(1, 0x434F4D50, 0x100, 1, 12, 0x80370F00);
        mem().fill(0x80370F00, 0x40, 0);
        for (uint32_t n = 0; n < parts_made; ++n) run(gv::part_create, director, t);
        gather();
        mem().u32(kActor41Word, kActor41).u32(kActor283Word, kActor283);
        requests = &fake_camera_move_request({0});
        busy = &fake(gv::actor_is_busy).does([this](uint8_t*, vuderu_context* c) {
            c->r2 = static_cast<uint32_t>(c->r4) == kActor41 ? busy41 : busy283;
        });
        ready = &fake(gv::actor_is_ready).returns({1});
        for (uint32_t v : {gv::actor_command_play, gv::actor_command_2, gv::actor_command_3, gv::actor_set_position,
                           gv::actor_set_heading})
            commands.push_back(&fake(v));
        messages = &fake(gv::message_start);
        idle = &fake(gv::message_is_idle).does([this](uint8_t*, vuderu_context* c) { c->r2 = message_idle; });
        sounds = &fake(gv::sound_play);
        fades = &fake(gv::screen_fade_begin);
        spawn_a = &fake(sv::scene200_spawn_effect_a);
        spawn_b = &fake(sv::scene200_spawn_effect_b);
        animation = &fake(gv::set_kind_animation_by_index);
        change = &fake(gv::func_8012FE50_1028620).returns({1});
    }
    void gather() { run(gv::object_gather_parts, director); }
    // The main segment's routine at `vram` again in place of a stand-in.
    static void real_main_routine(uint32_t vram) {
        for (const auto part : game::code_file_rows(8))
            for (const auto& row : part)
                if (row.vram == vram) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
    }
    // File 54's own routine at `vram` again in place of a stand-in.
    static void real(uint32_t vram) {
        for (const auto part : game::code_file_rows(game::scene_200::kFile))
            for (const auto& row : part)
                if (row.vram == vram) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
    }
    // One frame of routine `r` on the director, as the object pass runs it.
    void frame(uint32_t r) {
        gather();
        run(r, director, kTable);
    }
    uint32_t part(uint32_t n) { return mem().u32(kTable + 4 * n); }
    uint32_t record(uint32_t n) { return mem().u32(part(n) + 0x30); }
    uint32_t state() { return mem().u32(director + 0x1C); }
    uint16_t counter() { return mem().u16(director + 0x3C); }
    float f32(uint32_t a) { return std::bit_cast<float>(mem().u32(a)); }
    void dword(uint32_t a, double d) {
        const uint64_t b = std::bit_cast<uint64_t>(d);
        mem().u32(a, static_cast<uint32_t>(b >> 32)).u32(a + 4, static_cast<uint32_t>(b));
    }
    void block(std::initializer_list<float> v) {
        uint32_t a = kBlock;
        for (float f : v) mem().f32(a, f), a += 4;
    }
    std::vector<uint32_t> block_bits() {
        std::vector<uint32_t> out;
        for (uint32_t i = 0; i < 6; ++i) out.push_back(mem().u32(kBlock + 4 * i));
        return out;
    }
    // Every float of the module's data from `from` to `to`: 1000 + its index, so a request's word names its address.
    void number_floats(uint32_t from, uint32_t to) {
        for (uint32_t a = from; a <= to; a += 4) mem().f32(a, 1000.0f + static_cast<float>((a - 0x80248100) / 4));
    }
    static float numbered(uint32_t a) { return 1000.0f + static_cast<float>((a - 0x80248100) / 4); }

    uint32_t parts_made = 8;
    uint32_t director = 0;
    uint32_t busy41 = 1, busy283 = 1, message_idle = 1;
    gametest::CameraRequests* requests = nullptr;
    Fake *busy = nullptr, *ready = nullptr, *messages = nullptr, *idle = nullptr, *sounds = nullptr, *fades = nullptr,
         *spawn_a = nullptr, *spawn_b = nullptr, *animation = nullptr, *change = nullptr;
    std::vector<Fake*> commands;  // move_to, command 2, command 3, set position, set heading
};

}  // namespace scene_200_unit
