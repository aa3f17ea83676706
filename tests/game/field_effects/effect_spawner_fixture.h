#pragma once
// Effect classes that reach past their spawner: over the effect-class fixture,
// the spawner's parent (the class-0 parent) gets a first part with a full state
// record, and random_number answers a script the test sets while recording
// the n of every draw.
#include <bit>
#include <deque>
#include <vector>

#include "game/field_effects/effect_class_kit.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"
#include "tests/game/field_effects/effect_class_fixture.h"

namespace gametest {

class EffectSpawnerTest : public EffectClassTest {
protected:
    static constexpr uint32_t kParentPart = 0x80380000, kParentRecord = 0x80380100;
    static constexpr uint32_t kTable = 0x8008DA88;

    EffectSpawnerTest() {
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

    // The effect of the class spawned under the spawner and its init run; the
    // sprite classes' parts are of the looping sprite class 16.
    uint32_t begin(uint32_t init, const Spawn& s) {
        namespace v = game::field_effects::vram;
        const bool sprites = init == v::effect_limb_spark_init || init == v::effect_sprite_scatter_init ||
                             init == v::effect_sprite_column_init || init == v::effect_sprite_follow_init ||
                             init == v::effect_disc_init;
        return started(init, s, sprites ? 16 : 8);
    }
    float f(uint32_t at) { return std::bit_cast<float>(mem().u32(at)); }
    // The engine's sine and cosine through the lookup, for expected positions.
    float sine(int32_t a) {
        run(game::vram::angle_sin, static_cast<uint32_t>(a));
        return ctx().f0.fl;
    }
    float cosine(int32_t a) {
        run(game::vram::angle_cos, static_cast<uint32_t>(a));
        return ctx().f0.fl;
    }
    uint32_t installed(uint32_t effect) { return state_routine(effect); }

    Fake* draws;
    std::deque<uint32_t> script;  // the next random_number answers (then 0)
    std::vector<uint32_t> drawn;  // the n of every draw
};

}  // namespace gametest
