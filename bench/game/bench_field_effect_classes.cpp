// One object pass over eight live effects of code file 9, 32 parts each: two
// cycle clouds, two sprays, two spirals and two discs, spawned by
// effect_spawn from an effect-type table naming their init routines, their
// parts made through the real part pool, then stepped frame after frame by
// objects_run (colour fades, placements, sines, draws). The asset lookups of
// part creation (kind entries, sprite animations) are stand-ins.
#include <benchmark/benchmark.h>

#include <bit>
#include <cmath>

#include "bench/game/game_bench_support.h"
#include "game/code_files.h"
#include "game/field_effects/effect_object.h"
#include "game/field_effects/field_effects.h"
#include "game/main_section.h"
#include "game/records/kernel_records.h"
#include "game/vram/core.h"
#include "game/vram/field_effects.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"
#include "runtime/overlays.h"
#include "runtime/rdram.h"

namespace {

namespace fe = game::field_effects;
constexpr uint32_t kTemplates = 0x80470000;
constexpr uint32_t kKind = 40, kKindHeader = 0x80471000;
constexpr uint32_t kParts = 32, kKinds = 4;

void no_op(uint8_t*, vuderu_context*) {}

void f64_at(uint8_t* r, uint32_t at, double v) {
    const uint64_t b = std::bit_cast<uint64_t>(v);
    vuderu::store_u32(r, at, static_cast<uint32_t>(b >> 32));
    vuderu::store_u32(r, at + 4, static_cast<uint32_t>(b));
}

// The effect-type rows: the two kinds of A's moving particles, the spiral, the disc.
struct Kind {
    uint32_t init;
    uint8_t part_class;
    float param;
};
const Kind kEffects[kKinds] = {
    {fe::vram::effect_cycle_cloud_init, 8, 0.0f},
    {fe::vram::effect_spray_init, 8, 0.0f},
    {fe::vram::effect_spiral_init, 8, 0.0f},
    {fe::vram::effect_disc_init, 16, 20.0f},
};

void plant_effect_data(uint8_t* r) {
    for (uint32_t k = 0; k < kKinds; ++k) {
        const uint32_t row = fe::kEffectTypes + fe::kEffectTypeRow * k;
        vuderu::store_u32(r, row, kEffects[k].init);
        vuderu::store_u8(r, row + 4, kEffects[k].part_class);
        vuderu::store_u8(r, row + 5, static_cast<uint8_t>(1 + k));
    }
    vuderu::store_u8(r, fe::kEffectTypes + fe::kEffectTypeRow * kKinds + 5, fe::kEffectTypeEnd);
    const uint32_t effect_template[] = {0x72000000, 0x200, 0, 0, 0}, part_template[] = {0x1234, 0x10, (0x5555u << 16) | 12, 0};
    for (uint32_t k = 0; k < 5; ++k) vuderu::store_u32(r, fe::kEffectTemplate + 4 * k, effect_template[k]);
    for (uint32_t k = 0; k < 4; ++k) vuderu::store_u32(r, fe::kEffectPartTemplate + 4 * k, part_template[k]);
    vuderu::store_u32(r, fe::kKindTable + 4 * kKind, kKindHeader);
    vuderu::store_u32(r, kKindHeader + 4, kKindHeader + 0x10);
    vuderu::store_u16(r, fe::kClassLists + 6 * 2, kKind);         // class 8
    vuderu::store_u16(r, fe::kClassAnimated + 6 * 3, kKind);      // class 16
    // Constants of file 9's data: the random rise, the cloud's drift, the spray's
    // length, speed, spread and outward step, the spiral's and the disc's.
    f64_at(r, fe::kRandomRise, 0.5);
    vuderu::store_f32(r, 0x801E35D0, 0.05f);
    vuderu::store_f32(r, 0x801E35D4, 1.0f);
    f64_at(r, 0x801E35D8, 1.0);
    f64_at(r, 0x801E35E0, 100.0);
    f64_at(r, 0x801E35E8, 0.05);
    const double spiral[] = {0.5, 0.25, 200.0, 0.75, 180.0};
    for (uint32_t k = 0; k < 5; ++k) f64_at(r, 0x801E3678 + 8 * k, spiral[k]);
    const double disc[] = {1.0, 4.0, 1.0, 0.02, 4.0, 5.0};
    for (uint32_t k = 0; k < 6; ++k) f64_at(r, 0x801E36A8 + 8 * k, disc[k]);
    // random_number's scale and a quarter wave of sines.
    f64_at(r, 0x8018D530, 1.0 / 4535.0);
    for (uint32_t i = 0; i <= 2048; ++i) vuderu::store_f32(r, 0x80044930 + 4 * i, static_cast<float>(std::sin(i * M_PI / 4096.0)));
}

uint32_t spawn(gamebench::GameMachine& m, uint32_t parent, uint32_t k, float x) {
    const uint32_t b1 = std::bit_cast<uint32_t>(1.0f);
    return m.run(fe::vram::effect_spawn,
                 {parent, 1 + k, std::bit_cast<uint32_t>(x), 0, std::bit_cast<uint32_t>(30.0f), 255, 200, 100, 255, 64, 32,
                  16, 0, 255, 255, 255, 255, 0, 0, 0, 0, kParts, 65535, b1, b1, b1, std::bit_cast<uint32_t>(kEffects[k].param), 0});
}

void BM_field_effect_classes_frame(benchmark::State& state) {
    gamebench::GameMachine m;
    for (const auto& row : game::main_section_routines())
        vuderu::overlays::add_runtime_function(static_cast<int32_t>(game::kMainVram + row.offset), row.func);
    for (auto part : game::code_file_rows(fe::kFile))
        for (const auto& row : part) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(game::vram::kind_entry_address), no_op);
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(game::vram::set_model_animation_ex), no_op);
    uint8_t* r = m.rdram.data();
    vuderu::store_u32(r, 0x80047940, 7);
    m.run(0x80007B70, {});
    m.run(game::vram::heap_init, {0x80200000, 0x100000});
    m.run(game::vram::objects_init, {40, 300, 8, 300, 300});
    plant_effect_data(r);
    const uint32_t tmpl = kTemplates;
    const uint32_t parent_template[] = {0x70000000, 0x1000, 0, 0, 0};
    for (uint32_t k = 0; k < 5; ++k) vuderu::store_u32(r, tmpl + 4 * k, parent_template[k]);
    const uint32_t parent = m.run(game::vram::object_create, {tmpl});
    uint32_t effects[2 * kKinds];
    for (uint32_t k = 0; k < kKinds; ++k)
        for (uint32_t j = 0; j < 2; ++j) effects[2 * k + j] = spawn(m, parent, k, 10.0f * (2 * k + j));
    m.run(game::vram::objects_run, {});  // the inits: the parts made
    const auto live = [&] {
        uint32_t parts = 0;
        for (uint32_t o : effects) {
            if (vuderu::load_u32(r, o + game::kernel::obj::state) == fe::vram::object_destroy_counted) return 0u;
            for (uint32_t p = vuderu::load_u32(r, o + game::kernel::obj::first_part); p != 0;
                 p = vuderu::load_u32(r, p + game::kernel::part::owner_next))
                ++parts;
        }
        return parts;
    };
    if (live() != 2 * kKinds * kParts) state.SkipWithError("the eight effects do not have 32 parts each");
    for (auto _ : state) m.run(game::vram::objects_run, {});
    if (live() != 2 * kKinds * kParts) state.SkipWithError("an effect ended during the runs");
    state.counters["parts"] = live();
}
// A fixed number of frames, well inside the effects' duration of 65535.
BENCHMARK(BM_field_effect_classes_frame)->Unit(benchmark::kMicrosecond)->Iterations(5000);

}  // namespace
