#pragma once
// Area 41 with code file 17 in the slot: the door and switch templates at the
// start of its data naming the devices' set-ups, the devices' camera fractions
// and walk distances in its data; a room object under the area object whose
// routine the test gives; animations, sounds and voice requests recorded, the
// encounter flag the test's.
#include "game/area_40/area_40.h"
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/vram/area_40.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "tests/game/area_modules/area_fixture.h"

namespace gametest::area_modules {

namespace a40 = game::area_40::vram;

class Area40Test : public AreaTest {
protected:
    static constexpr uint32_t kImage = game::area_40::kSectionBytes;
    static constexpr uint32_t kDoorTemplate = 0x80258590, kSwitchTemplate = 0x802585A4;
    static constexpr uint32_t kRoom = 0x80370E00, kRoomTemplate = 0x80370E40;  // the test's room object
    static constexpr double kDoorWalkX = 3.0, kDoorWalkZ = 3.5;

    Area40Test() : AreaTest(game::area_40::kFile, 41, kImage, kImage + 0x90) {
        image_template(kDoorTemplate, 0x444F4F52, a40::exit_door_setup);
        image_template(kSwitchTemplate, 0x53574954, a40::switch_device_setup);
        image_f32(0x8025C2C4, 0.5f);
        image_f32(0x8025C2C8, 0.5f);
        image_f64(0x8025C2D0, kDoorWalkX);
        image_f64(0x8025C2D8, kDoorWalkZ);
    }
    void SetUp() override {
        AreaTest::SetUp();
        room = &fake(kRoom);
        voices = &fake(vram::sound_queue_voice);
        sounds = &fake(vram::sound_play);
        animations = &fake(vram::set_part_animation);
        entry_pointers = &fake(vram::set_part_entry_pointer);
        fake(vram::get_encounter_flag).does([this](uint8_t*, vuderu_context* c) { c->r2 = encounter; });
        hang_collision_parent();  // class 2's objects run in the pass
    }
    // The room object: its routine the test's (`room`), made under the area object.
    uint32_t make_room() {
        mem().words(kRoomTemplate, {0x524F4F4D, 0x100, 0, kRoom, 0});
        return run(vram::object_create_child, area, kRoomTemplate);
    }
    uint32_t encounter = 0;
    Fake *voices{}, *room{}, *sounds{}, *animations{}, *entry_pointers{};
};

}  // namespace gametest::area_modules
