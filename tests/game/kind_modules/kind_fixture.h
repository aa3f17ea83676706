#pragma once
// A kind module resident on the encounter fixture: its code file's rows at
// 0x8038CFC0, its data block's two templates, the opponent's (or the
// player's) kind objects made from them (planner under the combatant, driver
// under the planner), the trig tables, a kind profile, a move-table row, and
// the segment probes answered by the test: each one recorded with its end
// point, blocked when `blocked` says so.
#include <functional>
#include <numeric>

#include "game/code_files.h"
#include "game/core/kind_table.h"
#include "game/encounter/ai_support.h"
#include "game/kind_modules/kind_modules.h"
#include "tests/game/encounter/encounter_fixture.h"
#include "tests/game/trig_tables.h"

namespace gametest {

namespace km = game::kind_modules;

class KindTest : public EncounterTest {
protected:
    struct Probe {
        float x0, z0, x1, z1;
    };

    KindTest() {
        plant_trig_tables(mem());
        probe_ = &fake(game::vram::segment_hit_test).does([this](uint8_t* r, vuderu_context* c) {
            const uint32_t sp = static_cast<uint32_t>(c->r29);
            const Probe p{c->f12.fl, std::bit_cast<float>(static_cast<uint32_t>(c->r6)),
                          std::bit_cast<float>(static_cast<uint32_t>(c->r7)),
                          std::bit_cast<float>(vuderu::load_u32(r, sp + 0x14))};
            probes_.push_back(p);
            c->r2 = blocked && blocked(p) ? 1 : 0;
        });
        plant_profile(kProfileRow, 80, 50, 500, std::vector<uint8_t>(29, 0xFF));
        mem().u32(kOpponentSide + 0x334, kProfileRow).u32(kPlayerSide + 0x334, kProfileRow);
    }

    // Code file `file`'s rows at their addresses, as loading it maps them.
    void map_module(uint32_t file) {
        for (auto part : game::code_file_rows(file))
            for (const auto& row : part) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
    }
    // The templates of a data block: routine A, then the state routine, for the driver and the planner.
    void plant_block(uint32_t block, uint32_t driver_state, uint32_t planner_state, uint32_t routine_a = 0) {
        mem().words(block, {0x72000000, 0x80, routine_a, driver_state, 0});
        mem().words(block + 0x14, {0x72000001, 0x80, 0, planner_state, 0});
    }
    // The kind objects of `combatant` from `block` without running them: planner, driver.
    void make_objects(uint32_t combatant, uint32_t block) {
        planner_ = run(game::vram::object_create_child, combatant, block + 0x14);
        driver_ = run(game::vram::object_create_child, planner_, block);
    }
    void set_distance(float d) { mem().f32(game::gs::at(0xB90), d); }
    void set_ground_distance(float d) { mem().f32(game::gs::at(0xB94), d); }
    void set_status(uint32_t side, uint32_t bits) { mem().u32(side + 0x30, bits); }
    void set_vitality(uint32_t side, int16_t max, int16_t now) {
        mem().u16(side + 0x00, static_cast<uint16_t>(max)).u16(side + 0x02, static_cast<uint16_t>(now));
    }
    void set_gauge(uint32_t side, int16_t g) { mem().u16(side + 0x06, static_cast<uint16_t>(g)); }
    int16_t pad_s16(uint32_t pad, uint32_t off) { return static_cast<int16_t>(mem().u16(pad + off)); }

    uint32_t planner_ = 0, driver_ = 0;
    std::function<bool(const Probe&)> blocked;
    std::vector<Probe> probes_;
    Fake* probe_ = nullptr;
};

}  // namespace gametest
