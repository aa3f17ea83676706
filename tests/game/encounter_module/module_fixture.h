#pragma once
// Code file 57 mapped over the main segment: its rows at their addresses, the
// object pools, two combatants (each with a root part state record and an
// actor record) in the game state's combatant words, the side records cleared
// and the angle tables. Routines of other code files and the module's routines
// not written yet are faked by the tests at their addresses.
#include <bit>
#include <vector>

#include "game/code_files.h"
#include "game/encounter_module/module_records.h"
#include "game/vram/encounter_actions.h"
#include "game/vram/encounter_module.h"
#include "runtime/overlays.h"
#include "tests/game/main_fixture.h"
#include "tests/game/trig_tables.h"

namespace gametest {

namespace em = game::encounter_module;
namespace ea = game::encounter_actions;

class ModuleTest : public MainTest {
protected:
    static constexpr uint32_t kPlayerSide = em::kPlayerSide, kOpponentSide = em::kOpponentSide;
    // Root part and state record, actor record of each combatant.
    static constexpr uint32_t kPlayerRoot = 0x80310000, kPlayerState = 0x80310100, kPlayerActor = 0x80310200;
    static constexpr uint32_t kOtherRoot = 0x80311000, kOtherState = 0x80311100, kOtherActor = 0x80311200;

    ModuleTest() {
        init_objects(60, 60, 8, 40, 20);
        for (auto part : game::code_file_rows(em::kFile))
            for (const auto& row : part) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
        player_ = run(game::vram::object_create, object_template(0, 0x70000000, 0x100));
        other_ = run(game::vram::object_create, object_template(1, 0x70000001, 0x100));
        mem().u32(em::kPlayerCombatant, player_).u32(em::kOtherCombatant, other_);
        mem().u32(player_ + 0x24, kPlayerRoot).u32(kPlayerRoot + 0x2C, kPlayerState).u32(player_ + 0x5C, kPlayerActor);
        mem().u32(other_ + 0x24, kOtherRoot).u32(kOtherRoot + 0x2C, kOtherState).u32(other_ + 0x5C, kOtherActor);
        mem().fill(kPlayerSide, 0x39C, 0).fill(kOpponentSide, 0x39C, 0);
        plant_trig_tables(mem());
    }

    uint32_t player() const { return player_; }
    uint32_t other() const { return other_; }

    // One of the module's five-word object templates, its first state `state`.
    void plant_template(uint32_t at, uint32_t state = 0) { mem().words(at, {0x70000100, 0x80, 0, state, 0}); }
    uint32_t state_of(uint32_t object) { return mem().u32(object + game::kernel::obj::state); }
    float f32(uint32_t a) { return std::bit_cast<float>(mem().u32(a)); }
    // A double of the module's data, high word first.
    void f64(uint32_t a, double v) {
        const uint64_t b = std::bit_cast<uint64_t>(v);
        mem().u32(a, static_cast<uint32_t>(b >> 32)).u32(a + 4, static_cast<uint32_t>(b));
    }
    void place(uint32_t state_record, float x, float y, float z, uint16_t heading) {
        mem().f32(state_record + 4, x).f32(state_record + 8, y).f32(state_record + 12, z).u16(state_record + 0x12, heading);
    }
    static constexpr auto* bits = &game::f32_bits;
    // Every call of `vram` recorded as its a0-a3 and its first `stack_words` stack arguments.
    Fake& record_calls(uint32_t vram, std::vector<std::vector<uint32_t>>& out, unsigned stack_words) {
        return fake(vram).does([&out, stack_words](uint8_t* r, vuderu_context* c) {
            std::vector<uint32_t> p{static_cast<uint32_t>(c->r4), static_cast<uint32_t>(c->r5), static_cast<uint32_t>(c->r6),
                                    static_cast<uint32_t>(c->r7)};
            for (unsigned k = 0; k < stack_words; ++k) p.push_back(vuderu::load_u32(r, static_cast<uint32_t>(c->r29) + 0x10 + 4 * k));
            out.push_back(p);
        });
    }

private:
    uint32_t player_ = 0, other_ = 0;
};

}  // namespace gametest
