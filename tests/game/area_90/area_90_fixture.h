#pragma once
// Area 90 with code file 22 in the slot: its objects made from templates in
// the module's data, the module's image ending where the collapse scenes'
// work areas begin (0x802528A0) and its memory extent covering them.
#include "game/area_90/area_90.h"
#include "game/vram/area_90.h"
#include "tests/game/area_modules/area_fixture.h"
#include "tests/game/trig_tables.h"

namespace gametest::area_modules {

namespace a90 = game::area_90::vram;

class Area90Test : public AreaTest {
protected:
    static constexpr uint32_t kImage = 0x11FB0;  // to 0x802528A0
    static constexpr uint32_t kTemplates = 0x80250000;  // the test's templates, 0x14 bytes each
    static constexpr uint32_t tmpl(uint32_t n) { return kTemplates + 0x14 * n; }

    Area90Test() : AreaTest(game::area_90::kFile, 90, kImage, kImage + 0x100) {}
    void SetUp() override {
        AreaTest::SetUp();
        plant_trig_tables(mem());
    }
    void frame() { run(vram::main_frame); }
    // An object under the area object from template `n` whose state routine is
    // `state`, with `parts` parts of the main segment's template gathered.
    uint32_t object(uint32_t n, uint32_t state, uint32_t parts = 1) {
        const uint32_t o = place(tmpl(n), n, 0, 0, 0, 0);
        for (uint32_t i = 0; i < parts; ++i) run(vram::part_create_b, o, am::kPartTemplate);
        if (parts != 0) run(vram::object_gather_parts, o);
        run(vram::object_set_state, o, state);
        return o;
    }
    void set_flag(uint32_t n, bool on = true) { run(on ? vram::event_flag_set : vram::event_flag_clear, n); }
};

}  // namespace gametest::area_modules
