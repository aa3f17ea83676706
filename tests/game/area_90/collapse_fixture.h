#pragma once
// Area 90 set for the collapse scenes: the player ready to be hidden (game
// state byte +0xF5 set), the scenes' module doubles and floats planted, the
// services they call recorded; spawn_param_object's eighteen words kept per
// call, the random numbers scripted by the test.
#include <array>
#include <bit>

#include "game/area_90/collapse.h"
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/vram/area_90.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "tests/game/area_90/area_90_fixture.h"

namespace gametest::area_modules {

namespace cl = game::area_90::collapse;

class CollapseTest : public Area90Test {
protected:
    struct Spawn {
        float x, y;
        std::array<uint32_t, 18> w;
        float f(unsigned n) const { return std::bit_cast<float>(w[n]); }
    };
    CollapseTest() {
        image_f64(0x80252620, -0.5);  // the fall constant
        image_template(tmpl(3), 0x434F4C4C, a90::routine_empty_80240904);
        // Module doubles of the emitters: 1000 + their offset from 0x80252600.
        for (uint32_t at = 0x80252628; at <= 0x802526A0; at += 8) image_f64(at, 1000.0 + (at - 0x80252600));
        for (uint32_t at = 0x80252770; at <= 0x80252868; at += 8) image_f64(at, 2000.0 + (at - 0x80252700));
        // Its floats and the cameras' (overwriting the odd words between the doubles).
        for (uint32_t at : {0x80252680u, 0x80252684u, 0x80252690u, 0x80252648u, 0x8025264Cu, 0x80252828u, 0x8025282Cu,
                            0x80252830u, 0x80252840u, 0x80252860u})
            image_f32(at, 0.5f * static_cast<float>(at & 0xFF));
        for (uint32_t at = 0x802526A8; at <= 0x802526C0; at += 4) image_f32(at, -600.0f - static_cast<float>(at & 0xFF));
        for (uint32_t at = 0x80252870; at <= 0x80252898; at += 4) image_f32(at, -700.0f - static_cast<float>(at & 0xFF));
        image_f64(0x80252698, 4.5);    // the second flame line's x step
        image_f64(0x802526A0, 150.0);  // and start
    }
    void SetUp() override {
        Area90Test::SetUp();
        frame();  // the player object made ready
        mem().u8(gs::at(0xF5), 1);
        sounds = &fake(vram::sound_play);
        rumbles = &fake(vram::rumble_start);
        changes = &fake(vram::func_8012FE50_1028620);
        high = &fake(vram::high_resolution_active).returns({0});
        randoms = &fake(vram::random_number).returns({0});
        if (!fake_spawns) return;
        fake(vram::spawn_param_object).does([this](uint8_t* rdram, vuderu_context* c) {
            Spawn s{c->f12.fl, c->f14.fl, {}};
            s.w[0] = static_cast<uint32_t>(c->r4), s.w[1] = static_cast<uint32_t>(c->r5);
            s.w[2] = static_cast<uint32_t>(c->r6), s.w[3] = static_cast<uint32_t>(c->r7);
            for (unsigned n = 4; n < 18; ++n) s.w[n] = game::stack_arg(rdram, c, n);
            spawns.push_back(s);
            c->r2 = 1;
        });
    }
    // The scene object: `parts` pieces made from the main segment's template.
    uint32_t scene(uint32_t parts) { return object(3, a90::routine_empty_80240904, parts); }
    // One frame of a timeline at clock `t`.
    void at(uint32_t run_vram, const cl::Work& w, uint32_t o, uint16_t t) {
        mem().u16(w.clock, t);
        run(run_vram, o, am::kGatheredParts);
    }
    std::vector<Spawn> spawns;
    bool fake_spawns = true;
    Fake *sounds{}, *rumbles{}, *changes{}, *high{}, *randoms{};
};

}  // namespace gametest::area_modules
