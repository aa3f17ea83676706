#pragma once
// Area 41 with code file 17 in the slot: the door and switch templates at the
// start of its data (their first routine a recorder until the devices' own
// routines come), sounds and voice requests recorded.
#include "game/area_40/area_40.h"
#include "game/area_40/area_40_vram.h"
#include "game/sound/sound_vram.h"
#include "tests/game/area_modules/area_fixture.h"

namespace gametest::area_modules {

namespace a40 = game::area_40::vram;

class Area40Test : public AreaTest {
protected:
    static constexpr uint32_t kImage = game::area_40::kSectionBytes;
    static constexpr uint32_t kDoorTemplate = 0x80258590, kSwitchTemplate = 0x802585A4;
    static constexpr uint32_t kDeviceFirst = 0x80370E00;  // the templates' first routine: a recorder

    Area40Test() : AreaTest(game::area_40::kFile, 41, kImage, kImage + 0x90) {
        image_template(kDoorTemplate, 0x444F4F52, kDeviceFirst);
        image_template(kSwitchTemplate, 0x53574954, kDeviceFirst);
    }
    void SetUp() override {
        AreaTest::SetUp();
        device = &fake(kDeviceFirst);
        voices = &fake(vram::sound_queue_voice);
        hang_collision_parent();  // class 2's objects run in the pass
    }
    Fake *voices{}, *device{};
};

}  // namespace gametest::area_modules
