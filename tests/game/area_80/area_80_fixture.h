#pragma once
// Area 80 with code file 21 in the slot, its scenery objects made from
// templates in the module's data; the module's floats and doubles planted;
// the kind files' requests, part animations, entry pointers, positioned and
// twin sounds recorded (the files resident unless a test says otherwise).
#include "game/area_80/area_80.h"
#include "game/area_80/lift.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/vram/area_80.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"
#include "tests/game/area_modules/area_fixture.h"

namespace gametest::area_modules {

namespace a80 = game::area_80::vram;

class File21Test : public AreaTest {
protected:
    static constexpr uint32_t kImage = 0x16860;  // to 0x80257150, the lifts' sound word just past it
    static constexpr uint32_t kTemplates = 0x80250000;  // 0x14 bytes each
    static constexpr uint32_t tmpl(uint32_t i) { return kTemplates + 0x14 * i; }
    static constexpr uint32_t kFloorEntries = 0x80371000;
    static constexpr float kLow = -480.0f, kHearing = 10000.0f;

    File21Test() : AreaTest(game::area_80::kFile, 80, kImage, kImage + 0x100) {
        image_f32(0x80257064, kHearing);
        for (uint32_t k = 0; k < 5; ++k) image_f32(0x8025707C + 4 * k, 0.5f + 0.125f * static_cast<float>(k));
        image_f32(0x80257090, kLow);
        image_f64(0x802570B8, 1.7);   // the raised floor's rise
        image_f64(0x802570C0, -400.0); // where the rise ends
        image_f64(0x802570C8, 0.45);  // the dip
        image_f64(0x802570D0, 0.9);   // the settle
        image_f32(0x802570F8, 0.75f); // the scrolling surface's speed
    }
    void SetUp() override {
        AreaTest::SetUp();
        resources = &fake(vram::request_kind_resources).returns({1});
        animations = &fake(vram::set_part_animation);
        entries = &fake(vram::set_part_entry_pointer);
        resolves = &fake(vram::resource_resolve).returns({0x80123450});
        sounds_at = &fake(vram::play_sound_at_position);
        twins = &fake(vram::sound_play_twin);
        // Kind 1282's files and entry array (the dropping floor's collision shape is its entry 4).
        plant_kind(1282, 700);
        mem().u32(mem().u32(0x80171CEC + 4 * 1282) + 4, kFloorEntries).u32(kFloorEntries + 16, 0x0D001230);
        // The area's colour, which the tinted builds take.
        mem().u8(0x801BCB22, 11).u8(0x801BCB23, 22).u8(0x801BCB24, 33).u8(0x801BCB25, 44);
    }
    // An object of template `i` whose first state is `setup`, placed by record `n`.
    uint32_t make(uint32_t i, uint32_t setup, uint32_t n, int16_t x, int16_t y, int16_t z, uint16_t kind,
                  uint32_t word10 = 0) {
        image_template_now(tmpl(i), setup);
        const uint32_t o = place(tmpl(i), n, x, y, z, kind);
        mem().u32(kPlacements + 0x20 * n + 0x10, word10);
        return o;
    }
    // A template written into the loaded image (the module is already in the slot).
    void image_template_now(uint32_t at, uint32_t state) {
        mem().words(at, {0x53434E59, 0x100, 0, state, 0});
    }
    // Kind 9 (the effect object's) resident once asked for: the frame's real
    // request-flags step, its kind header, the file steps answering at once.
    void kind9_resident() {
        real_request_flags_step();
        plant_kind(9, 332);
        fake(vram::load_resource_file_step).returns({1});
        fake(vram::set_model_animation_ex);
    }
    void set_flag(uint32_t n, bool on = true) { run(on ? vram::event_flag_set : vram::event_flag_clear, n); }
    void frame() { run(vram::main_frame); }
    float y(uint32_t o) { return f32(compact(o, 0) + 8); }

    Fake *resources{}, *animations{}, *entries{}, *resolves{}, *sounds_at{}, *twins{};
};

}  // namespace gametest::area_modules
