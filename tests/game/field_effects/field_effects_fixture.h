#pragma once
// Code file 9's effects and actors over the field tests' fixture: both listings'
// rows at their addresses beside the field control's, and the effect object's
// record, tables and set-up records named for the tests.
#include "game/field_effects/effect_object.h"
#include "game/field_effects/field_effects.h"
#include "game/vram/field_effects.h"
#include "tests/game/field_control/field_fixture.h"

namespace gametest {

namespace fe = game::field_effects;

class FieldEffectsTest : public FieldTest {
protected:
    FieldEffectsTest() {
        for (auto rows : {fe::field_effects_routines(), fe::field_effects_b_routines(), fe::effect_classes_b_routines()})
            for (const auto& row : rows) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
    }
};

}  // namespace gametest
