#pragma once
// A synthetic field area with an area module in the slot, for the area-module
// benchmarks: the 64 collision objects of collision_area.h, the object pools
// as start_area makes them (on a heap behind the collision area), the player's
// root part and the camera view part, the module's rows mapped as the port's
// file map does when the module is loaded, and helpers that write module data
// (templates, placement records, floats) where the module's file would put it.
// The models' animation and blend steps and the sound requests are stand-ins
// (their data is the dump's): an animation step moves the running object's
// leading part along +x and -z by 0.05 (a walk that stays on the grid for the
// benchmark's frames).
#include <bit>
#include <cstdint>

#include "bench/game/collision_area.h"
#include "game/code_files.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"
#include "runtime/overlays.h"
#include "runtime/rdram.h"

namespace gamebench {

struct AreaFrame : Area {
    static constexpr uint32_t kHeap = 0x80600000, kHeapSize = 0x180000;
    static constexpr uint32_t kPlayerPart = 0x807A0000, kPlayerState = 0x807A0100, kView = 0x807A0200,
                              kViewState = 0x807A0300, kPlacements = 0x807A1000, kHeaders = 0x807A2000;
    static constexpr uint32_t kCurrentObject = 0x8008D5D4;

    static void no_op(uint8_t*, vuderu_context*) {}
    static void returns_0(uint8_t*, vuderu_context* ctx) { ctx->r2 = 0; }
    static void returns_1(uint8_t*, vuderu_context* ctx) { ctx->r2 = 1; }
    // The animation step: the running object's first part a little on.
    static void walk_step(uint8_t* r, vuderu_context* ctx) {
        const uint32_t o = vuderu::load_u32(r, kCurrentObject);
        const uint32_t part = o != 0 ? vuderu::load_u32(r, o + 0x24) : 0;
        const uint32_t s = part != 0 ? vuderu::load_u32(r, part + 0x2C) : 0;
        if (s != 0) {
            vuderu::store_f32(r, s + 4, vuderu::load_f32(r, s + 4) + 0.05f);
            vuderu::store_f32(r, s + 12, vuderu::load_f32(r, s + 12) - 0.05f);
        }
        ctx->r2 = 0;
    }

    // The module `file` in the slot; `area` the game state's area number.
    AreaFrame(uint32_t file, uint16_t area) : Area(true) {
        for (auto part : game::code_file_rows(file))
            for (const auto& row : part) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
        for (uint32_t vram : {game::vram::model_blend_step, game::vram::set_parts_vector, game::vram::set_part_animation,
                              game::vram::play_sound_at_position, game::vram::sound_play_twin, game::vram::sound_play})
            vuderu::overlays::add_runtime_function(static_cast<int32_t>(vram), vram == game::vram::model_blend_step ? returns_0 : no_op);
        vuderu::overlays::add_runtime_function(static_cast<int32_t>(game::vram::model_animate), walk_step);
        vuderu::overlays::add_runtime_function(static_cast<int32_t>(game::vram::load_resource_file_step), returns_1);
        uint8_t* rd = r();
        vuderu::store_u32(rd, 0x80047940, 7);
        m.run(0x80007B70, {});
        m.run(game::vram::heap_init, {kHeap, kHeapSize});
        m.run(game::vram::objects_init, {150, 500, 400, 250, 300});
        game::store_f64(rd, 0x8018D530, 1.0 / 4535.0);  // random_number's scale
        vuderu::store_u16(rd, game::gs::at(game::gs::area_number), area);
        vuderu::store_u32(rd, game::gs::at(game::gs::player_root_part), kPlayerPart);
        vuderu::store_u32(rd, kPlayerPart + 0x2C, kPlayerState);
        vuderu::store_u32(rd, game::gs::at(game::gs::camera_view_part), kView);
        vuderu::store_u32(rd, kView + 0x2C, kViewState);
        // The main segment's compact-part template the modules make parts from.
        const uint32_t compact[4] = {0x434F4D50, 0x100, (1u << 16) | 12u, kHeaders + 0xF00};  // its parameters zero
        for (uint32_t i = 0; i < 4; ++i) vuderu::store_u32(rd, 0x80164F40 + 4 * i, compact[i]);
        const uint32_t top[5] = {0x41524541, 0x1000, 0, 0, 0};
        words(kHeaders, top);
        area_object = m.run(game::vram::object_create, {kHeaders});
    }
    template <std::size_t N>
    void words(uint32_t at, const uint32_t (&w)[N]) {
        for (std::size_t i = 0; i < N; ++i) vuderu::store_u32(r(), at + 4 * static_cast<uint32_t>(i), w[i]);
    }
    void f32(uint32_t at, float v) { vuderu::store_f32(r(), at, v); }
    void f64(uint32_t at, double v) { game::store_f64(r(), at, v); }
    // A template of the module's data naming `state` as the first state routine.
    void module_template(uint32_t at, uint32_t state) {
        const uint32_t t[5] = {0x4D4F4400, 0x100, 0, state, 0};
        words(at, t);
    }
    // An object of the template under the area object, placed by record `n`
    // at tenths (x, y, z), of kind `kind`.
    uint32_t place(uint32_t tmpl, uint32_t n, int16_t x, int16_t y, int16_t z, uint16_t kind) {
        const uint32_t rec = kPlacements + 0x20 * n;
        for (uint32_t i = 0; i < 0x20; i += 4) vuderu::store_u32(r(), rec + i, 0);
        vuderu::store_u16(r(), rec + 2, kind);
        vuderu::store_u16(r(), rec + 6, static_cast<uint16_t>(x));
        vuderu::store_u16(r(), rec + 8, static_cast<uint16_t>(y));
        vuderu::store_u16(r(), rec + 10, static_cast<uint16_t>(z));
        const uint32_t o = m.run(game::vram::object_create_child, {area_object, tmpl});
        vuderu::store_u32(r(), o + 0x38, rec);
        vuderu::store_u16(r(), o + 0x36, kind);
        return o;
    }
    // A kind whose record names its first file.
    void kind(uint16_t k, uint16_t first_file) {
        const uint32_t header = kHeaders + 0x100 + 0x20 * k % 0xE00, files = header + 8;
        vuderu::store_u32(r(), 0x80171CEC + 4 * k, header);
        vuderu::store_u32(r(), header, files);
        vuderu::store_u16(r(), files, first_file);
        vuderu::store_u32(r(), header + 4, header + 0x10);
    }
    void frame() { m.run(game::vram::objects_run, {}); }
    uint32_t state_of(uint32_t o) { return vuderu::load_u32(r(), o + 0x1C); }

    uint32_t area_object = 0;
};

}  // namespace gamebench
