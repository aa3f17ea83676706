// One fight frame of an encounter in phase 5: the host's fight state (the
// sides measured, the nine per-side updates of both sides, the knock-out,
// hand-over and pause tests), one exchange contest between the two side
// records (with its two bonuses: five draws for the defence), and the command
// menu's status on its category screen.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/game/collision_area.h"
#include "bench/game/game_bench_support.h"
#include "game/code_files.h"
#include "game/encounter/encounter.h"
#include "game/encounter/encounter_callees.h"
#include "game/encounter/encounter_records.h"
#include "game/kind_modules/kind_modules.h"
#include "game/main_section.h"
#include "game/records/kernel_records.h"
#include "game/vram/core.h"
#include "game/vram/encounter.h"
#include "game/vram/kernel.h"
#include "game/vram/kind_modules.h"
#include "runtime/overlays.h"
#include "runtime/rdram.h"

namespace {

namespace enc = game::encounter;
namespace ev = game::encounter::vram;
namespace vram = game::vram;

constexpr uint32_t kTemplates = 0x80470000, kParts = 0x80471000, kLists = 0x80472000, kMenu = 0x80474000;
constexpr uint32_t kRow = 0x801842A0 + 28 * 5;

// Code file 57's `stat_level_from_value` (not part of this benchmark): level 5.
void level_five(uint8_t*, vuderu_context* ctx) { ctx->r2 = 5; }

struct Fight {
    gamebench::GameMachine m;
    uint8_t* r() { return m.rdram.data(); }
    uint32_t host = 0;

    Fight() {
        for (const auto& row : game::main_section_routines())
            vuderu::overlays::add_runtime_function(static_cast<int32_t>(game::kMainVram + row.offset), row.func);
        for (auto part : game::code_file_rows(enc::kFile))
            for (const auto& row : part) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
        vuderu::overlays::add_runtime_function(static_cast<int32_t>(game::encounter::callee::stat_level_from_value),
                                               level_five);
        uint8_t* rd = r();
        for (uint32_t i = 0; i <= 2048; ++i)
            vuderu::store_f32(rd, 0x80044930 + 4 * i, static_cast<float>(std::sin(i * 2.0 * M_PI / 8192.0)));
        m.run(0x80007B70, {});
        m.run(vram::heap_init, {0x80200000, 0x100000});
        m.run(vram::objects_init, {40, 20, 8, 20, 20});
        vuderu::store_u32(rd, kTemplates, 0x70000000);
        vuderu::store_u32(rd, kTemplates + 4, 0x100);
        const uint32_t player = m.run(vram::object_create, {kTemplates});
        const uint32_t other = m.run(vram::object_create, {kTemplates});
        host = m.run(vram::object_create, {kTemplates});
        vuderu::store_u32(rd, enc::kPlayerCombatant, player);
        vuderu::store_u32(rd, enc::kOpponentCombatant, other);
        // Root parts, their state records at x/z apart, actor slot records.
        for (uint32_t i = 0; i < 2; ++i) {
            const uint32_t c = i == 0 ? player : other, part = kParts + 0x400 * i, slot = part + 0x200;
            vuderu::store_u32(rd, c + 0x24, part);
            vuderu::store_u32(rd, part + 0x2C, part + 0x100);
            vuderu::store_f32(rd, part + 0x104, 3.0f * i);
            vuderu::store_f32(rd, part + 0x10C, 40.0f * i - 20.0f);
            vuderu::store_u32(rd, c + 0x5C, slot);
            vuderu::store_u32(rd, slot, c);
            vuderu::store_u32(rd, slot + 0x1C, 0x00C00000 + 30 * i + 7);  // an entry near the lists' ends
            vuderu::store_u32(rd, i == 0 ? enc::kPlayerSlot : enc::kOpponentSlot, slot);
        }
        // The ten animation lists of 38 entries.
        for (uint32_t i = 0; i < 10; ++i) {
            vuderu::store_u32(rd, 0x8023C8D0 + 4 * i, kLists + 0x100 * i);
            for (uint32_t j = 0; j < 38; ++j) vuderu::store_u32(rd, kLists + 0x100 * i + 4 * j, 0x00C00000 + 38 * i + j);
        }
        for (uint32_t s : {enc::kPlayerSide, enc::kOpponentSide}) {
            for (uint32_t o = 0; o < enc::kSideRecordSize; ++o) vuderu::store_u8(rd, s + o, 0);
            vuderu::store_u16(rd, s + 0x02, 100);
            vuderu::store_u16(rd, s + 0x04, 1000);
            vuderu::store_u16(rd, s + 0x06, 250);
            vuderu::store_u16(rd, s + 0x0A, 50);
            vuderu::store_u16(rd, s + 0x62, 10);
            vuderu::store_u8(rd, s + 0x399, 100);
            vuderu::store_u32(rd, s + 0x2D4, kRow);
            vuderu::store_u16(rd, s + 0xAA + 6 * 3, 20);
        }
        vuderu::store_u8(rd, kRow + 0x0A, 3);
        vuderu::store_u8(rd, kRow + 0x04, 25);
        vuderu::store_u16(rd, enc::kSceneId, 5);
        vuderu::store_u8(rd, enc::kPhase, 5);
        vuderu::store_u32(rd, host + 0x1C, ev::encounter_fight_state);
        // The command menu on its category screen for the player.
        vuderu::store_u32(rd, enc::kMenuWordB8, kMenu);
        vuderu::store_u32(rd, kMenu + 0x1C, 0x802378DC);
        vuderu::store_u32(rd, kMenu + 0x98, enc::kPlayerSide);
    }
};

void BM_encounter_fight_frame(benchmark::State& state) {
    Fight f;
    uint8_t* rd = f.r();
    uint32_t frame = 0, status = 0;
    for (auto _ : state) {
        vuderu::store_u16(rd, enc::kBaseFacing, static_cast<uint16_t>(frame));
        f.m.run(ev::encounter_fight_state, {f.host, 0x8008DA88});
        vuderu::store_u8(rd, enc::kPlayerSide + 0x399, 100);
        f.m.run(ev::exchange_contest_b, {enc::kPlayerSide, enc::kOpponentSide});
        status = f.m.run(ev::encounter_menu_status, {});
        ++frame;
    }
    if (vuderu::load_u32(rd, f.host + 0x1C) != ev::encounter_fight_state || vuderu::load_u8(rd, enc::kPhase) != 5 ||
        status != 2)
        state.SkipWithError("the fight should stay in phase 5 with the category screen's status 2");
}
BENCHMARK(BM_encounter_fight_frame)->Unit(benchmark::kMicrosecond);

// The same frame with the opponent played by the default kind module (code
// file 58): its driver approaching the player, probing the way through the
// 64 collision objects of the benchmarks' area (bumpy floors the probes
// meet), and its planner.
void BM_encounter_fight_frame_default_module(benchmark::State& state) {
    namespace m_default = game::kind_modules::default_module::vram;
    const gamebench::Area area(true);  // first: a machine's set-up clears the routine table
    Fight f;
    uint8_t* rd = f.r();
    // The area's parent, objects, parts and meshes, and the query's filter word.
    std::copy(area.m.rdram.begin() + 0x500000, area.m.rdram.begin() + 0x5A0000, f.m.rdram.begin() + 0x500000);
    vuderu::store_u32(rd, game::gs::at(game::gs::parent_class27), gamebench::kParent);
    vuderu::store_u32(rd, game::collision::kTypeFilter, game::vram::collision_filter_accept_all);
    for (auto part : game::code_file_rows(game::kind_modules::default_module::kFile))
        for (const auto& row : part) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
    const uint32_t block = game::kind_modules::default_module::kBlock;
    const uint32_t words[] = {0x72000000, 0x80, ev::kind_clock_step, m_default::func_8038CFC0_1347890, 0,
                              0x72000001, 0x80, 0, m_default::func_8038D94C_134821C, 0};
    for (uint32_t i = 0; i < 10; ++i) vuderu::store_u32(rd, block + 4 * i, words[i]);
    // Its kind profile: one move in group 0.
    constexpr uint32_t kProfile = 0x80476000;
    for (uint32_t o = 0; o < enc::kProfileSize; ++o) vuderu::store_u8(rd, kProfile + o, 0xFF);
    vuderu::store_u8(rd, kProfile + 0x66, 7);
    vuderu::store_u32(rd, enc::kOpponentSide + 0x334, kProfile);
    vuderu::store_u8(rd, enc::kOpponentSide + 0x385, 1);
    const uint32_t other = vuderu::load_u32(rd, enc::kOpponentCombatant);
    vuderu::store_u32(rd, game::gs::at(game::gs::player_root_part), kParts);  // the angle to the foe starts there
    const uint32_t planner = f.m.run(vram::object_create_child, {other, block + 0x14});
    const uint32_t driver = f.m.run(vram::object_create_child, {planner, block});
    f.m.run(m_default::func_8038CFC0_1347890, {driver});
    f.m.run(m_default::func_8038D94C_134821C, {planner});
    vuderu::store_u32(rd, enc::kOpponentSide + 0x30, 1u << 21);
    uint32_t frame = 0, status = 0;
    for (auto _ : state) {
        vuderu::store_u16(rd, enc::kBaseFacing, static_cast<uint16_t>(frame));
        f.m.run(ev::encounter_fight_state, {f.host, 0x8008DA88});
        f.m.run(m_default::func_8038CFF4_13478C4, {driver});
        f.m.run(m_default::func_8038D9DC_13482AC, {planner});
        vuderu::store_u8(rd, enc::kPlayerSide + 0x399, 100);
        f.m.run(ev::exchange_contest_b, {enc::kPlayerSide, enc::kOpponentSide});
        status = f.m.run(ev::encounter_menu_status, {});
        ++frame;
    }
    if (vuderu::load_u32(rd, driver + 0x1C) != m_default::func_8038CFF4_13478C4 ||
        (vuderu::load_u16(rd, enc::kOpponentPad + 0x06) == 0 && vuderu::load_u16(rd, enc::kOpponentPad + 0x08) == 0) ||
        status != 2)
        state.SkipWithError("the driver should stay in its main state and write the opponent's stick");
}
BENCHMARK(BM_encounter_fight_frame_default_module)->Unit(benchmark::kMicrosecond);

}  // namespace
