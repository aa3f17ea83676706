#pragma once
// Effect classes over the effect objects' fixture: an effect-type row naming a
// class's init routine, the effect spawned under a spawner object of its own
// (itself a child of the class-0 parent) and run frame by frame as the object
// pass runs it, the random numbers scripted by the test, and the compact
// states of the effect's parts.
#include <vector>

#include "game/field_effects/effect_object.h"
#include "game/records/game_state.h"
#include "game/vram/field_effects.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"
#include "tests/game/field_effects/effect_fixture.h"

namespace gametest {

class EffectClassTest : public EffectObjectTest {
protected:
    static constexpr uint8_t kClassType = 40;  // the type id the tests spawn
    static constexpr uint32_t kSpawnerTemplate = 0x80362000;

    EffectClassTest() {
        for (const auto& row : game::field_effects::effect_classes_a_routines())
            vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
        mem().words(kSpawnerTemplate, {0x73000000, 0x200, 0, 0, 0});
        spawner = run(game::vram::object_create_child, parents.class0, kSpawnerTemplate);
    }

    // The class's type row (part class `cls`) in place of the fixture's end row,
    // then the effect of `s` spawned under the spawner with that type.
    uint32_t start(uint32_t init, Spawn s, uint8_t cls = 8) {
        type_row(3, init, cls, kClassType);
        type_row(4, 0, 0, 255);
        s.type = kClassType;
        return spawn(spawner, s);
    }
    // start(), then the init routine run by the object pass.
    uint32_t started(uint32_t init, const Spawn& s, uint8_t cls = 8) {
        const uint32_t o = start(init, s, cls);
        run_state(o);
        return o;
    }
    // Random numbers as the test gives them, in order (the last one repeated).
    Fake& randoms(std::vector<uint32_t> values) {
        return fake(game::vram::random_number).does([values, n = size_t{0}](uint8_t*, vuderu_context* c) mutable {
            c->r2 = values.empty() ? 0 : values[std::min(n++, values.size() - 1)];
        });
    }

    uint32_t state_of(uint32_t effect, uint32_t i) { return mem().u32(parts_of(effect).at(i) + 0x30); }
    float sf(uint32_t effect, uint32_t i, uint32_t at) { return bitsf(mem().u32(state_of(effect, i) + at)); }
    float scale(uint32_t effect, uint32_t i) { return sf(effect, i, 0x18); }
    float x(uint32_t effect, uint32_t i) { return sf(effect, i, 4); }
    float y(uint32_t effect, uint32_t i) { return sf(effect, i, 8); }
    float z(uint32_t effect, uint32_t i) { return sf(effect, i, 12); }
    uint16_t angle(uint32_t effect, uint32_t i, uint32_t k) { return mem().u16(state_of(effect, i) + 0x10 + 2 * k); }
    uint32_t colour1(uint32_t effect, uint32_t i) { return mem().u32(state_of(effect, i) + 0x48); }
    uint32_t state_routine(uint32_t object) { return mem().u32(object + 0x1C); }
    static float bitsf(uint32_t u) { return std::bit_cast<float>(u); }
    void f64(uint32_t at, double v) { put_f64(mem(), at, v); }

    // Runs the effect until its state is object_destroy_counted (at most `limit`
    // runs): the number of runs.
    int run_to_end(uint32_t effect, int limit = 400) {
        int runs = 0;
        while (state_routine(effect) != game::field_effects::vram::object_destroy_counted && runs < limit) {
            run_state(effect);
            ++runs;
        }
        return runs;
    }

    uint32_t spawner = 0;
};

}  // namespace gametest
