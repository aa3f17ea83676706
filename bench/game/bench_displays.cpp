// One field frame of the screens' displays: the minimap's update (window shown,
// one marker), the gauge's shape and colour with the alarm logic, two
// four-digit number displays updated, and colour pulses on 20 panel parts.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/game/game_bench_support.h"
#include "game/main_section.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "runtime/overlays.h"
#include "runtime/rdram.h"

// Runs the game's display routines on an emulated machine whose memory is filled by hand. The
// Displays constructor registers the routines, writes the tables and records they read, and
// creates the objects and parts through the routines themselves. The benchmark then drives the
// updates directly on those objects, without an object pass. State passes between calls through
// the machine's memory, so the set-up order matters: routines first, then heap, objects and parts.
vuderu_func* get_function(int32_t vram);

namespace {

namespace gs = game::gs;
namespace vram = game::vram;

// Gives the same answer in r2 whatever the arguments, so the routine mapped to it needs no place
// data.
void place_code(uint8_t*, vuderu_context* ctx) { ctx->r2 = 0x0203; }

constexpr uint32_t kTemplates = 0x80470000, kKinds = 0x80471000, kCounter = 0x80472000, kDigits = 0x80472100;
constexpr uint32_t kActor = 0x80473000, kRoot = 0x80473100, kRootState = 0x80473200, kView = 0x80473400,
                   kViewRecord = 0x80473500, kPoint = 0x80473600;

struct Displays {
    gamebench::GameMachine m;
    uint8_t* r() { return m.rdram.data(); }
    // These are addresses in the emulated memory, not host pointers; each is 0 until the
    // constructor has created its object or part.
    uint32_t panel = 0, gauge = 0, minimap = 0, gauge_part = 0;

    Displays() {
        for (const auto& row : game::main_section_routines())
            vuderu::overlays::add_runtime_function(static_cast<int32_t>(game::kMainVram + row.offset), row.func);
        vuderu::overlays::add_runtime_function(0x80108280, place_code);
        uint8_t* rd = r();
        // A quarter wave at 8192 steps a turn. The bound is inclusive because entry 2048 is the
        // peak, sin(pi/2) = 1.
        for (uint32_t i = 0; i <= 2048; ++i)
            vuderu::store_f32(rd, 0x80044930 + 4 * i, static_cast<float>(std::sin(i * 2.0 * M_PI / 8192.0)));
        vuderu::store_u32(rd, 0x80047940, 7);
        m.run(0x80007B70, {});
        m.run(vram::heap_init, {0x80200000, 0x100000});
        m.run(vram::objects_init, {40, 200, 8, 40, 150});
        // Templates: objects, the panel part (kind 13), the minimap's parts (kind 12).
        for (uint32_t i = 0; i < 3; ++i) {
            const uint32_t t = kTemplates + 0x20 * i;
            vuderu::store_u32(rd, t, 0x70000000 + i);
            vuderu::store_u32(rd, t + 4, 0x100);
        }
        vuderu::store_u32(rd, 0x80181A84 + 4, 0x80000800);
        vuderu::store_u32(rd, 0x80181A84 + 8, 0x0010000D);
        vuderu::store_u32(rd, 0x8017E484 + 4, 0x100);
        vuderu::store_u32(rd, 0x8017E484 + 8, 0x0001000C);
        vuderu::store_u32(rd, 0x8017E484 + 12, kTemplates + 0x200);
        for (uint32_t kind : {521u, 600u, 1010u, 1011u}) {
            // The remainders keep the four records apart: 521, 600, 1010 and 1011 give 9, 8, 2 and
            // 3, so the last one starts at kKinds + 0x900, still below kCounter. Another kind must
            // not share a remainder with these.
            const uint32_t rec = kKinds + 0x100 * (kind % 16);
            vuderu::store_u32(rd, 0x80171CEC + 4 * kind, rec);
            vuderu::store_u32(rd, rec, rec + 0x10);
            vuderu::store_u32(rd, rec + 4, rec + 0x20);
        }
        // The product wraps in 32 bits (n = 15 gives 0x02030400), yet the 40 words stay distinct.
        for (uint32_t n = 0; n < 40; ++n) vuderu::store_u32(rd, 0x801819E8 + 4 * n, 0x10203040u * (n + 1));
        panel = m.run(vram::object_create, {kTemplates});
        gauge = m.run(vram::object_create, {kTemplates + 0x20});
        minimap = m.run(vram::object_create, {kTemplates + 0x40});
        vuderu::store_u16(rd, minimap + 0x36, 600);
        // 20 pulsed parts and two number displays on the panel.
        for (uint32_t i = 0; i < 20; ++i)
            m.run(vram::create_part_from_args2, {panel, kCounter, i, 2 * i, 16, 8, 0, 1, 2, 3, 255});
        m.run(vram::create_number_display, {panel, 0x8008DA88, 1234, 100, 10});
        m.run(vram::create_number_display, {panel, 0x8008DA88, 56, 100, 30});
        m.run(vram::object_gather_parts, {panel});
        // The gathered array lists the 20 pulsed parts first, so entries 20 to 27 are the digits,
        // four per display. They are copied out because gathering the minimap's parts reuses the
        // same array. Changing the number of pulsed parts or the creation order breaks this index.
        for (uint32_t i = 0; i < 8; ++i) vuderu::store_u32(rd, kDigits + 4 * i, vuderu::load_u32(rd, 0x8008DA88 + 4 * (20 + i)));
        // The gauge: one kind-12 part, the quadrant tables.
        vuderu::store_u32(rd, kTemplates + 0x60, 0);
        vuderu::store_u32(rd, kTemplates + 0x64, 0x100);
        vuderu::store_u32(rd, kTemplates + 0x68, 0x0001000C);
        vuderu::store_u32(rd, kTemplates + 0x6C, kTemplates + 0x200);
        gauge_part = m.run(vram::part_create, {gauge, kTemplates + 0x60});
        const uint8_t corners[8] = {0, 1, 1, 0, 0, 0xFF, 0xFF, 0};
        for (uint32_t i = 0; i < 8; ++i) vuderu::store_u8(rd, 0x80181A98 + i, corners[i]);
        for (uint32_t i = 0; i < 4; ++i) vuderu::store_u8(rd, 0x80181A94 + i, static_cast<uint8_t>(1 + 3 * i));
        vuderu::store_u16(rd, gs::at(gs::scene_id), 4);
        vuderu::store_u8(rd, gs::at(gs::encounter_flag), 0);
        // The minimap: the player, its root part, the view; shown, one marker.
        vuderu::store_u8(rd, kActor + 0x63, 1);
        vuderu::store_u32(rd, gs::at(gs::player_object), kActor);
        vuderu::store_u32(rd, gs::at(gs::player_root_part), kRoot);
        vuderu::store_u32(rd, kRoot + 0x2C, kRootState);
        vuderu::store_u32(rd, gs::at(gs::slot_objects) + 20, kView);
        vuderu::store_u32(rd, kView + 0x2C, kViewRecord);
        vuderu::store_u8(rd, gs::at(gs::fixed_yaw), 1);
        vuderu::store_u8(rd, gs::at(gs::minimap_switch), 1);
        vuderu::store_u32(rd, 0x8018E6A0, 0x3FE00000);
        vuderu::store_u32(rd, minimap + 0x1C, vram::minimap_create);
        // Offset 0x1C holds the object's current routine, read afresh on each pass so that the
        // minimap can move on from minimap_create by itself. Parts are gathered first because the
        // routine is handed that array.
        for (int i = 0; i < 3; ++i) {
            m.run(vram::object_gather_parts, {minimap});
            m.run(vuderu::load_u32(rd, minimap + 0x1C), {minimap, 0x8008DA88});
        }
        m.run(vram::display_slot_register, {1, 0, kPoint, kPoint + 4, kPoint + 8});
    }
};

void BM_display_field_frame(benchmark::State& state) {
    Displays d;
    uint8_t* rd = d.r();
    // Read before the loop, which calls minimap_update by address and would run it even if the
    // set-up had stopped in an earlier state.
    const bool updating = vuderu::load_u32(rd, d.minimap + 0x1C) == vram::minimap_update;
    uint32_t frame = 0;
    for (auto _ : state) {
        d.m.run(vram::object_gather_parts, {d.minimap});
        d.m.run(vram::minimap_update, {d.minimap, 0x8008DA88});
        // Sweeps 0 to 8192 inclusive in steps of 37: frame 221 gives 8177 and frame 222 wraps to
        // 21.
        const uint32_t angle = (frame * 37) % 8193;
        d.m.run(vram::shape_gauge_diamond, {angle, 0});
        d.m.run(vram::set_part_color_with_shade, {angle, d.gauge_part});
        // The remainder keeps the value within four digits; the second argument is the display's
        // first entry in kDigits, 0 or 4.
        d.m.run(vram::show_number_in_parts, {kDigits, 0, frame % 10000});
        d.m.run(vram::show_number_in_parts, {kDigits, 4, (frame * 7) % 10000});
        // Follows the panel's part chain from its head at 0x24 through the links at 0x10. It stops
        // by count, not at the chain's end, since the digit parts come after the 20 pulsed ones.
        for (uint32_t p = vuderu::load_u32(rd, d.panel + 0x24), i = 0; i < 20; ++i, p = vuderu::load_u32(rd, p + 0x10))
            d.m.run(vram::pulse_part_colors, {p, 256, i % 5, 3, 9, 34, 0});
        ++frame;
    }
    if (!updating || vuderu::load_u8(rd, gs::at(gs::minimap_shown)) != 1)
        state.SkipWithError("the minimap should be shown and updating");
}
BENCHMARK(BM_display_field_frame)->Unit(benchmark::kMicrosecond);

}  // namespace
