// One frame of an encounter's effects (code file 57): the two combatants'
// status light controllers on 32-part models (the player pulsing in its
// status colour, the opponent with two red regions), the aura following the
// opponent, a projectile in flight leaving its trail, and a 24-piece shatter
// whose pieces fall, bounce, spin, burn out and leave their trail particles
// (the real spawners; the particles made in a frame are ended after it).
// Stand-ins: file 9's `effect_spawn` counts the holder's effects as the real
// one does and makes none (file 9 is not part of this benchmark), the model
// point query answers a fixed point and the part animation start returns at
// once (the benchmark has no models or kind data).
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/game/game_bench_support.h"
#include "game/code_files.h"
#include "game/encounter_module/module_records.h"
#include "game/main_section.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/vram/core.h"
#include "game/vram/encounter_module.h"
#include "game/vram/field_effects.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"
#include "runtime/overlays.h"
#include "runtime/rdram.h"

namespace {

namespace em = game::encounter_module;
namespace vram = game::vram;
using vuderu::load_u16;
using vuderu::load_u32;
using vuderu::store_f32;
using vuderu::store_u16;
using vuderu::store_u32;
using vuderu::store_u8;

constexpr uint32_t kTemplates = 0x80470000, kModels = 0x80480000, kPieceParts = 0x804A0000, kActors = 0x804B0000;
constexpr uint32_t kParts = 32, kPieces = 24;

void store_f64(uint8_t* r, uint32_t a, double v) {
    const uint64_t b = std::bit_cast<uint64_t>(v);
    store_u32(r, a, static_cast<uint32_t>(b >> 32));
    store_u32(r, a + 4, static_cast<uint32_t>(b));
}
// file 9's spawner as far as the holders see it: one more effect made.
void effect_counted(uint8_t* r, vuderu_context* c) {
    const uint32_t h = static_cast<uint32_t>(c->r4);
    store_u16(r, h + 0x4E, static_cast<uint16_t>(load_u16(r, h + 0x4E) + 1));
    c->r2 = 0;
}
void no_animation(uint8_t*, vuderu_context*) {}
void fixed_point(uint8_t* r, vuderu_context* c) {
    const uint32_t out = static_cast<uint32_t>(c->r4);
    store_f32(r, out, 1.0f);
    store_f32(r, out + 4, 12.0f + static_cast<float>(c->r7 & 0xFF));
    store_f32(r, out + 8, -2.0f);
}

struct Effects {
    gamebench::GameMachine m;
    uint8_t* r() { return m.rdram.data(); }
    uint32_t lights[2] = {}, aura = 0, shot = 0, particles = 0, pieces[kPieces] = {};

    // A 32-part model on `c`: parts in list order, each the first child of the one before.
    void model(uint32_t c, uint32_t n) {
        uint8_t* rd = r();
        const uint32_t base = kModels + 0x4000 * n, actor = kActors + 0x100 * n;
        for (uint32_t i = 0; i < kParts; ++i) {
            const uint32_t p = base + 0x200 * i;
            for (uint32_t k = 0; k < 0x200; k += 4) store_u32(rd, p + k, 0);
            store_u32(rd, p + 0x2C, p + 0x80);
            if (i + 1 < kParts) {
                store_u32(rd, p + 0x10, p + 0x200);
                store_u32(rd, p + 0x08, p + 0x200);
            }
        }
        store_u32(rd, c + 0x24, base);
        store_u32(rd, c + 0x5C, actor);
        store_u16(rd, actor + 0xC, kParts);
        store_f32(rd, base + 0x80 + 8, -5.0f);
        store_f32(rd, base + 0x80 + 0xC, n == 0 ? -40.0f : 40.0f);
    }
    uint32_t child(uint32_t parent, uint32_t state) {
        const uint32_t t = kTemplates + 0x20;
        store_u32(r(), t, 0x70000001);
        store_u32(r(), t + 4, 0x100);
        store_u32(r(), t + 12, state);
        return m.run(vram::object_create_child, {parent, t});
    }

    Effects() {
        for (const auto& row : game::main_section_routines())
            vuderu::overlays::add_runtime_function(static_cast<int32_t>(game::kMainVram + row.offset), row.func);
        for (auto part : game::code_file_rows(em::kFile))
            for (const auto& row : part) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
        vuderu::overlays::add_runtime_function(static_cast<int32_t>(game::field_effects::vram::effect_spawn), effect_counted);
        vuderu::overlays::add_runtime_function(static_cast<int32_t>(vram::model_point_world_position), fixed_point);
        vuderu::overlays::add_runtime_function(static_cast<int32_t>(vram::set_part_animation), no_animation);
        uint8_t* rd = r();
        for (uint32_t i = 0; i <= 2048; ++i) store_f32(rd, 0x80044930 + 4 * i, static_cast<float>(std::sin(i * 2.0 * M_PI / 8192.0)));
        m.run(0x80007B70, {});
        m.run(vram::heap_init, {0x80200000, 0x100000});
        m.run(vram::objects_init, {160, 80, 8, 20, 80});
        store_u32(rd, kTemplates, 0x70000000);
        store_u32(rd, kTemplates + 4, 0x100);
        const uint32_t player = m.run(vram::object_create, {kTemplates});
        const uint32_t other = m.run(vram::object_create, {kTemplates});
        particles = m.run(vram::object_create, {kTemplates});
        store_u32(rd, em::kPlayerCombatant, player);
        store_u32(rd, em::kOtherCombatant, other);
        store_u32(rd, 0x801BBC2C, particles);
        store_u32(rd, game::gs::at(game::gs::parent_class346), particles);  // class 4's parent, 100 at most
        store_u32(rd, game::gs::at(game::gs::class4_limit), 100);
        model(player, 0);
        model(other, 1);
        // The particles' compact part template (kind 12).
        const uint32_t template_words[] = {0, 0x10, 12, 0x80478000};  // a zeroed parameter block
        for (uint32_t k = 0; k < 4; ++k) store_u32(rd, 0x80164F40 + 4 * k, template_words[k]);
        // Sides: the player in status 4, the opponent with regions 2 and 4 low and its sustained state.
        for (uint32_t s : {em::kPlayerSide, em::kOpponentSide})
            for (uint32_t o = 0; o < 0x39C; ++o) store_u8(rd, s + o, 0);
        store_u8(rd, em::kPlayerSide + 0x396, 3);
        store_u16(rd, em::kOpponentSide + 0x2B8 + 4, 0xFFF0);
        store_u16(rd, em::kOpponentSide + 0x2B8 + 8, 0xFFF0);
        store_u32(rd, em::kOpponentSide + 0x30, 2u << 3);
        store_u8(rd, 0x801BBC0C, 1);
        store_u8(rd, em::kPhase, 5);
        store_f64(rd, 0x8038B838, 40.0);
        store_f64(rd, 0x8038B840, 24.0);
        for (uint32_t i = 0; i < 2; ++i) {
            lights[i] = child(i == 0 ? player : other, em::vram::status_light_update);
            store_u32(rd, lights[i] + 0x2C, i == 0 ? player : other);
            store_u8(rd, lights[i] + 0x30, static_cast<uint8_t>(i));
        }
        aura = child(other, em::vram::aura_holder_follow);
        // The projectile: thrown by the player toward a point short of the opponent.
        shot = child(player, em::vram::projectile_flight_state);
        store_u8(rd, shot + 0x40, 2);
        for (uint32_t k = 0; k < 3; ++k) {
            store_u8(rd, shot + 0x34 + k, static_cast<uint8_t>(40 * k));
            store_u8(rd, shot + 0x38 + k, static_cast<uint8_t>(200 - 40 * k));
        }
        store_f32(rd, shot + 0x6C, 0.0f);
        store_f32(rd, shot + 0x70, 12.0f);
        store_f32(rd, shot + 0x74, -30.0f);
        store_f32(rd, shot + 0x80, 0.0f);
        store_f32(rd, shot + 0x84, 2.0f);
        store_f32(rd, shot + 0x88, 0.0f);
        store_u32(rd, shot + 0x8C, player);
        store_u32(rd, shot + 0x90, other);
        store_f64(rd, 0x8038B448, 0.001);
        store_f32(rd, 0x8038B450, 1.0f);
        store_f64(rd, 0x8038B458, 0.3);
        store_f64(rd, 0x8038B460, 0.5);
        store_f64(rd, 0x8038B468, 0.05);
        store_f64(rd, 0x8038B470, 0.02);
        // The shatter: 24 pieces of the opponent under an effect object.
        const uint32_t effect = child(other, 0);
        store_u32(rd, 0x8038CFB0, other);
        store_u32(rd, 0x8038CFB4, load_u32(rd, other + 0x24));
        const double constants[] = {0.6, 0.75, 0.25, 0.5};
        for (uint32_t k = 0; k < 4; ++k) store_f64(rd, 0x8038BE20 + 8 * k, constants[k]);
        for (uint32_t k = 0; k < 3; ++k) store_f32(rd, 0x8038BE40 + 4 * k, 0.5f + 0.1f * static_cast<float>(k));
        for (uint32_t i = 0; i < kPieces; ++i) {
            pieces[i] = child(effect, em::vram::shatter_piece_run);
            const uint32_t p = kPieceParts + 0x200 * i;
            for (uint32_t k = 0; k < 0x200; k += 4) store_u32(rd, p + k, 0);
            store_u32(rd, p + 0x2C, p + 0x80);
            store_u32(rd, pieces[i] + 0x24, p);
            store_u8(rd, pieces[i] + 0x92, static_cast<uint8_t>(i % 8));
            reset_piece(i);
        }
    }
    // A piece thrown up again from its part's place, a long life ahead.
    void reset_piece(uint32_t i) {
        uint8_t* rd = r();
        const uint32_t p = pieces[i], st = kPieceParts + 0x200 * i + 0x80;
        store_f32(rd, st + 4, static_cast<float>(i) - 12.0f);
        store_f32(rd, st + 8, 10.0f + static_cast<float>(i % 5));
        store_u16(rd, p + 0x3C, static_cast<uint16_t>(60 + i));
        store_u8(rd, p + 0x3E, 1);
        store_f32(rd, p + 0x40, 0.1f * static_cast<float>(i % 7) - 0.3f);
        store_f32(rd, p + 0x44, 1.5f);
        store_f32(rd, p + 0x48, 0.05f * static_cast<float>(i % 3));
        store_u16(rd, p + 0x90, static_cast<uint16_t>(256 + 20 * i));
        store_f32(rd, p + 0x94, 40.0f);
        store_f32(rd, p + 0x98, 1.5f);
    }
};

void BM_encounter_effects_frame(benchmark::State& state) {
    Effects e;
    uint8_t* rd = e.r();
    uint32_t frame = 0, made = 0;
    for (auto _ : state) {
        store_u16(rd, 0x801BBC20, static_cast<uint16_t>(frame));
        for (uint32_t l : e.lights) e.m.run(em::vram::status_light_update, {l, em::kGathered});
        e.m.run(em::vram::aura_holder_follow, {e.aura, em::kGathered});
        store_u16(rd, e.shot + 0x3C, static_cast<uint16_t>(frame % 10));  // kept in flight
        e.m.run(em::vram::projectile_flight_state, {e.shot, em::kGathered});
        for (uint32_t i = 0; i < kPieces; ++i) {
            if (load_u16(rd, e.pieces[i] + 0x3C) < 2) e.reset_piece(i);
            e.m.run(em::vram::shatter_piece_run, {e.pieces[i], em::kGathered});
        }
        for (uint32_t p; (p = load_u32(rd, e.particles + 8)) != 0; ++made) e.m.run(vram::object_destroy, {p});
        ++frame;
    }
    state.counters["trail_particles_per_frame"] = benchmark::Counter(static_cast<double>(made) / frame);
    if (vuderu::load_u8(rd, e.lights[0] + 0x33) != 1 || vuderu::load_u8(rd, e.lights[1] + 0x3C) != 0x14 || (frame >= 8 && made == 0) ||
        load_u16(rd, e.shot + 0x4E) != static_cast<uint16_t>(frame))
        state.SkipWithError("the player should pulse in mode 1, the opponent light regions 2 and 4, the trails be made");
}
BENCHMARK(BM_encounter_effects_frame)->Unit(benchmark::kMicrosecond);

}  // namespace
