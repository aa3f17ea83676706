#pragma once
// Effect classes over the effect-object fixture: a type row per class (part
// class 8, or 16 for the sprite classes), a spawner under the class-0 parent
// whose own parent has a first part with a full state record, scripted draws
// of random_number, and readers of a part's compact state.
#include <bit>
#include <deque>
#include <vector>

#include "game/field_effects/effect_class_kit.h"
#include "game/kernel/kernel_vram.h"
#include "game/state/state_vram.h"
#include "tests/game/field_effects/effect_fixture.h"

namespace gametest {

class EffectClassTest : public EffectObjectTest {
protected:
    static constexpr uint32_t kParentPart = 0x80380000, kParentRecord = 0x80380100;
    static constexpr uint32_t kTable = 0x8008DA88;

    EffectClassTest() {
        // Type rows 4.. after the fixture's own: id = 100 + row, the class's init.
        for (uint32_t r = 0; r < kInits.size(); ++r) type_row(3 + r, kInits[r].init, kInits[r].part_class, 100 + r);
        type_row(3 + static_cast<uint32_t>(kInits.size()), 0, 0, 255);
        spawner = child_in_class(parents.class0, 0);
        // The spawner's parent (the class-0 parent) gets a first part with a state record.
        mem().u32(parents.class0 + 0x24, kParentPart).u32(kParentPart + 0x2C, kParentRecord).u8(kParentPart + 0x22, 1);
        mem().f32(kParentRecord + 0x18, 1.0f).f32(kParentRecord + 0x1C, 1.0f).f32(kParentRecord + 0x20, 1.0f);
        mem().u16(kParentRecord + 0x12, 0x0345);
        draws = &fake(game::vram::random_number).does([this](uint8_t*, vuderu_context* c) {
            drawn.push_back(static_cast<uint32_t>(c->r4));
            uint32_t v = 0;
            if (!script.empty()) v = script.front(), script.pop_front();
            c->r2 = v;
        });
    }

    struct Init {
        uint32_t init;
        uint8_t part_class;
    };
    static inline const std::vector<Init> kInits = {
        {game::field_effects::vram::effect_pillar_init, 8},          {game::field_effects::vram::effect_homing_init, 8},
        {game::field_effects::vram::effect_limb_spark_init, 16},     {game::field_effects::vram::effect_limb_rise_init, 8},
        {game::field_effects::vram::effect_pulse_init, 8},           {game::field_effects::vram::effect_scatter_init, 8},
        {game::field_effects::vram::effect_spiral_init, 8},          {game::field_effects::vram::effect_ring_init, 8},
        {game::field_effects::vram::effect_grow_init, 8},            {game::field_effects::vram::effect_contract_rings_init, 8},
        {game::field_effects::vram::effect_sprite_scatter_init, 16}, {game::field_effects::vram::effect_sprite_column_init, 16},
        {game::field_effects::vram::effect_sprite_follow_init, 16},  {game::field_effects::vram::effect_disc_init, 16},
    };
    // The type id of an init routine's row.
    static uint8_t type_of(uint32_t init) {
        for (uint32_t r = 0; r < kInits.size(); ++r)
            if (kInits[r].init == init) return static_cast<uint8_t>(100 + r);
        return 0;
    }

    // An effect of the class spawned under the spawner, its init run.
    uint32_t start(uint32_t init, Spawn s) {
        s.type = type_of(init);
        const uint32_t o = spawn(spawner, s);
        run_state(o);
        return o;
    }
    uint32_t state_of(uint32_t effect, uint32_t i) { return mem().u32(parts_of(effect).at(i) + 0x30); }
    float f(uint32_t at) { return std::bit_cast<float>(mem().u32(at)); }
    void f64(uint32_t at, double v) {
        const uint64_t b = std::bit_cast<uint64_t>(v);
        mem().u32(at, static_cast<uint32_t>(b >> 32)).u32(at + 4, static_cast<uint32_t>(b));
    }
    uint32_t installed(uint32_t effect) { return mem().u32(effect + 0x1C); }

    uint32_t spawner = 0;
    Fake* draws;
    std::deque<uint32_t> script;  // the next random_number answers (then 0)
    std::vector<uint32_t> drawn;  // the n of every draw
};

}  // namespace gametest
