#pragma once
// Effect objects over the field fixture: the area's pools and parents, the
// effect template and part template, an effect-type table and part-class
// tables at their addresses, a synthetic kind with entries and models, and
// recorders in place of the kind-entry and sprite-animation services.
#include <bit>
#include <initializer_list>
#include <vector>

#include "game/field_effects/effect_object.h"
#include "game/records/game_state.h"
#include "game/support/routine.h"
#include "game/vram/field_effects.h"
#include "game/vram/state.h"
#include "tests/game/field_effects/field_effects_fixture.h"

namespace gametest {

class EffectObjectTest : public FieldEffectsTest {
protected:
    static constexpr uint32_t kKind = 40, kHeader = 0x80350000, kEntries = 0x80350100;
    static constexpr uint32_t kInitA = 0x80400100, kInitB = 0x80400200;
    static constexpr uint32_t kImage = 0x80351000;  // what the kind-entry stand-in answers

    explicit EffectObjectTest(uint32_t parts = 60) {
        parents = plant_area(60, parts);
        mem().words(fe::kEffectTemplate, {0x72000000, 0x200, 0, 0, 0});
        mem().words(fe::kEffectPartTemplate, {0x00001234, 0x10, (0x5555u << 16) | 12, 0});
        type_row(0, kInitA, 3, 7);
        type_row(1, kInitB, 16, 9);
        type_row(2, fe::vram::effect_plain_init, 8, 12);
        type_row(3, 0, 0, 255);
        mem().u32(fe::kKindTable + 4 * kKind, kHeader).u16(kHeader, 21).u16(kHeader + 2, 22).u32(kHeader + 4, kEntries);
        for (uint32_t e = 0; e < 8; ++e) mem().u32(kEntries + 4 * e, 0x06001000 + 0x100 * e);
        for (uint32_t m = 0; m < 8; ++m) mem().u32(fe::kClassModels + 4 * m, 0x06009000 + 0x10 * m);
        for (uint32_t c = 0; c < 6; ++c) mem().u16(fe::kClassEntries + 4 * c, kKind).u16(fe::kClassEntries + 4 * c + 2, c);
        for (uint32_t c = 0; c < 7; ++c)
            mem().u16(fe::kClassLists + 6 * c, kKind).u16(fe::kClassLists + 6 * c + 2, c).u16(fe::kClassLists + 6 * c + 4, c);
        for (uint32_t c = 0; c < 9; ++c)
            mem().u16(fe::kClassAnimated + 6 * c, kKind).u16(fe::kClassAnimated + 6 * c + 2, 10 + c)
                .u16(fe::kClassAnimated + 6 * c + 4, c % 8);
        entries = &fake(game::vram::kind_entry_address).does([](uint8_t* rdram, vuderu_context* c) {
            vuderu::store_u32(rdram, static_cast<uint32_t>(c->r5), kImage);
        });
        sprites = &fake(game::vram::set_model_animation_ex);
    }
    void type_row(uint32_t n, uint32_t init, uint8_t cls, uint8_t id) {
        mem().u32(fe::kEffectTypes + 8 * n, init).u8(fe::kEffectTypes + 8 * n + 4, cls).u8(fe::kEffectTypes + 8 * n + 5, id);
    }

    struct Spawn {
        uint8_t type = 7;
        float x = 1.5f, y = -2.0f, z = 30.0f;
        uint8_t colours[16] = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160};
        uint8_t count = 3;
        uint16_t duration = 9;
        float size[3] = {1.0f, 2.0f, 3.0f};
        float param = 0.25f;
        uint8_t flags = 0;
    };
    uint32_t spawn(uint32_t parent, const Spawn& s) {
        std::vector<uint32_t> a{parent, s.type, std::bit_cast<uint32_t>(s.x), std::bit_cast<uint32_t>(s.y),
                                std::bit_cast<uint32_t>(s.z)};
        for (uint8_t c : s.colours) a.push_back(c);
        a.push_back(s.count);
        a.push_back(s.duration);
        for (float f : s.size) a.push_back(std::bit_cast<uint32_t>(f));
        a.push_back(std::bit_cast<uint32_t>(s.param));
        a.push_back(s.flags);
        return run_args_span(fe::vram::effect_spawn, a);
    }
    uint32_t run_args_span(uint32_t vram, const std::vector<uint32_t>& a) {
        constexpr uint32_t sp = kStackTop - 0x100;
        ctx().r29 = game::sext(sp);
        for (size_t n = 4; n < a.size(); ++n) mem().u32(sp + 0x10 + 4 * static_cast<uint32_t>(n - 4), a[n]);
        return run(vram, a[0], a[1], a[2], a[3]);
    }
    // An effect of `count` parts spawned under the class-0 parent, its parts made
    // with the counter at kCounter from 0: the effect and the maker's result.
    static constexpr uint32_t kCounter = 0x80360000;
    std::pair<uint32_t, uint32_t> spawn_with_parts(uint8_t count) {
        Spawn s;
        s.count = count;
        const uint32_t o = spawn(parents.class0, s);
        mem().u8(kCounter, 0);
        return {o, run(fe::vram::effect_create_parts, o, kCounter)};
    }
    // The effect's parts in list order.
    std::vector<uint32_t> parts_of(uint32_t effect) {
        std::vector<uint32_t> out;
        for (uint32_t p = mem().u32(effect + 0x24); p != 0; p = mem().u32(p + 0x10)) out.push_back(p);
        return out;
    }
    // Runs the object's state routine once with the gathered table, as the object pass does.
    void run_state(uint32_t object) {
        run(game::vram::object_gather_parts, object);
        run(mem().u32(object + 0x1C), object, 0x8008DA88);
    }
    uint8_t counter(uint32_t at) { return mem().u8(at); }

    Parents parents{};
    Fake *entries, *sprites;
};

}  // namespace gametest
