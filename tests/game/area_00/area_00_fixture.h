#pragma once
// Area 5 with code file 13 in the slot: the green gate's module data (its
// template, the three companions' templates, the camera's look-at x and the
// part steps), its kind's first file, sounds and resource answers recorded.
#include <algorithm>

#include "game/area_00/area_00.h"
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/vram/area_00.h"
#include "game/vram/dlist.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "tests/game/area_modules/area_fixture.h"

namespace gametest::area_modules {

namespace a0 = game::area_00::vram;

class GateTest : public AreaTest {
protected:
    static constexpr uint32_t kGateTemplate = 0x80245E00, kTurningTemplate = 0x80245E20, kImage = 0x9280;
    static constexpr uint16_t kKind = 40, kKindFile = 300;
    static constexpr uint32_t kCompanions[3] = {0x80245D7C, 0x80245D68, 0x80245DA4};

    GateTest() : AreaTest(game::area_00::kFile, 5, kImage, kImage + 0x100) {
        image_template(kGateTemplate, 0x47415445, a0::func_802408F0_1113260);
        for (uint32_t i = 0; i < 3; ++i) image_template(kCompanions[i], 0x434F0000 + i, 0);
        image_f32(0x80249A90, 680.0f);
        image_f64(0x80249A98, 0.25);
        image_f64(0x80249AA0, 0.125);
        // The turning gate: its template, its parts' z, the walk's x, the third camera's x.
        image_template(kTurningTemplate, 0x5455524E, a0::func_80240FE8_1113958);
        image_f32(0x80249AA8, 240.0f);
        image_f32(0x80249AAC, 260.0f);
        image_f32(0x80249AB0, 650.5f);
        image_f32(0x80249AB4, 610.0f);
        image_f32(0x80249AB8, 620.0f);
    }
    void SetUp() override {
        AreaTest::SetUp();
        plant_kind(kKind, kKindFile);
        loads = &fake(vram::load_resource_file_step).returns({0, 0, 1});
        releases = &fake(vram::release_file_reference);
        sounds = &fake(vram::sound_play_twin);
        fake(vram::set_part_animation);
    }
    uint32_t place_gate(int16_t z_tenths) { return place(kGateTemplate, 0, 0, 0, z_tenths, kKind); }
    uint32_t place_turning_gate() { return place(kTurningTemplate, 1, 0, 0, 0, 128); }
    int16_t heading(uint32_t object, uint32_t index) { return static_cast<int16_t>(mem().u16(compact(object, index) + 0x12)); }
    float y(uint32_t object, uint32_t index) { return f32(compact(object, index) + 8); }
    std::vector<uint32_t> sound_ids() const {
        std::vector<uint32_t> ids;
        for (const auto& c : sounds->calls()) ids.push_back(c.a[0]);
        return ids;
    }

    Fake *loads{}, *releases{}, *sounds{};
};

}  // namespace gametest::area_modules
