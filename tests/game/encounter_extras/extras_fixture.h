#pragma once
// Code file 12 mapped at 0x802408F0 on the kind modules' fixture, with code
// file 57 mapped for the level cap, as an encounter of the file's scenes has
// them.
#include "game/encounter_extras/encounter_extras.h"
#include "game/encounter_module/module_records.h"
#include "game/vram/encounter_extras.h"
#include "tests/game/kind_modules/kind_fixture.h"

namespace gametest {

namespace ex = game::encounter_extras::vram;

class ExtrasTest : public KindTest {
protected:
    ExtrasTest() {
        map_module(game::encounter_module::kFile);
        map_module(game::encounter_extras::kFile);
    }
};

}  // namespace gametest
