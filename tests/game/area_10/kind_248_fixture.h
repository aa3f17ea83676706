#pragma once
// File 14's kind-248 actor in its area: the placed object made from a
// template naming the set-up, the actor and its model as kind_248_models.h
// makes them.
#include "game/area_10/kind_248.h"
#include "tests/game/area_10/area_10_fixture.h"
#include "tests/game/area_modules/kind_248_models.h"

namespace gametest::area_modules {

namespace k248 = game::area_10::kind_248;

class Kind248Test : public Kind248Models<Area10Test> {
protected:
    static constexpr uint32_t kKind248 = 0x802470A0;  // the placed object's template

    explicit Kind248Test(uint16_t area = 12) : Kind248Models<Area10Test>(area) {
        image_template(kKind248, 0x4B323438, a10::func_80242A90_111E680);
    }
    void SetUp() override {
        Kind248Models<Area10Test>::SetUp();
        resources = &fake(vram::request_kind_resources).returns({1});
        if (fake_guard) guard = &fake(k248::kGuardStart);
    }
    // The kind-248 object of variant `v`, placed at tenths (x, y, z).
    uint32_t place_248(uint32_t v, int16_t x, int16_t y, int16_t z, uint32_t record = 4) {
        const uint32_t o = place(kKind248, record, x, y, z, 248);
        mem().u32(mem().u32(o + 0x38) + 0x10, v << 24);
        return o;
    }
    float y(uint32_t o) { return f32(mem().u32(part(o, 0) + 0x2C) + 8); }

    bool fake_guard = true;  // the guarding behaviour a recorder
    Fake *resources{}, *guard{};
};

}  // namespace gametest::area_modules
