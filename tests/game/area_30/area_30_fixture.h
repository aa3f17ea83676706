#pragma once
// Area 31 with code file 16 in the slot: its templates (each naming a first
// state routine of the file), the module data the belts read, and the
// collision objects' parent (classes 2 and 7) hung under the area object so
// that the object pass runs the belts the tests make in it and the collision
// queries find their shapes. The kinds' asset lookups, animations and sounds
// are recorded; the encounter flag is the test's.
#include "game/area_30/area_30.h"
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/vram/area_30.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/field.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "tests/game/area_modules/area_fixture.h"

namespace gametest::area_modules {

namespace a30 = game::area_30::vram;

class Area30Test : public AreaTest {
protected:
    static constexpr uint32_t kImage = game::area_30::kSectionBytes;
    static constexpr uint32_t kBelt = 0x8024A000, kHumController = 0x8024A014, kSwitch = 0x8024A028, kHumChild = 0x80249B94;
    static constexpr uint32_t kNearest = 0x8024F500, kScrollFactor = 0x8024F138;
    static constexpr uint32_t kBeltShape = 0x80392000;  // kind 928's entry 6: a type-37 floor
    static constexpr uint16_t kBeltKind = 928;
    static constexpr double kK = 1.3;

    Area30Test() : AreaTest(game::area_30::kFile, 31, kImage, kImage + 0x40) {
        image_template(kBelt, 0x42454C54, a30::conveyor_init);
        image_template(kHumController, 0x48554D00, a30::conveyor_hum_init);
        image_template(kSwitch, 0x53574954, a30::direction_switch_init);
        image_template(kHumChild, 0x48554D01, a30::object_routine_noop);
        image_f32(0x8024F128, 1.0e6f);
        image_f32(0x8024F12C, 2.0e6f);
        image_f32(0x8024F130, 3.0e6f);
        image_f64(kScrollFactor, kK);
    }
    void SetUp() override {
        AreaTest::SetUp();
        animations = &fake(vram::set_part_animation);
        entry_pointers = &fake(vram::set_part_entry_pointer);
        entries = &fake(vram::kind_entry_pointer).returns({kBeltShape});
        sounds = &fake(vram::sound_play);
        fades = &fake(game::field::vram::sound_fade_by_distance);
        fake(vram::get_encounter_flag).does([this](uint8_t*, vuderu_context* c) { c->r2 = encounter; });
        // A belt's floor: 40 by 40 about its place, 1.0 above the field's floor.
        plant_mesh(kBeltShape, {gametest::tri(37, {-20, 1, -20}, {-20, 1, 20}, {20, 1, -20}),
                                gametest::tri(37, {20, 1, -20}, {-20, 1, 20}, {20, 1, 20}), gametest::end_record()});
        hang_collision_parent();
    }
    // A belt of the placement records, made in the collision objects' class at
    // tenths (x, y, z), heading and speed in tenths a frame.
    uint32_t place_belt(uint32_t n, int16_t x, int16_t y, int16_t z, uint16_t heading, uint16_t speed) {
        const uint32_t o = place_under(kParent, kBelt, n, x, y, z, kBeltKind);
        const uint32_t rec = mem().u32(o + 0x38);
        mem().u16(rec + 0x0C, heading).u16(rec + 0x10, speed).u16(rec + 0x12, 0xABCD);
        return o;
    }
    uint32_t encounter = 0;
    Fake *animations{}, *entry_pointers{}, *entries{}, *sounds{}, *fades{};
};

}  // namespace gametest::area_modules
