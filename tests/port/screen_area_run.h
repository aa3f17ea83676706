#pragma once
// What the screen module's program tests share: the runtime as run, the files'
// images made from what a test plants at their link addresses, an area of a
// screen scene whose set-up script and spawn list place the screen's
// controller, and the main loop's frame driven by the test's pads with its
// object pass, the request flags' tick and the pending loads real (drawing,
// submission and the clock stand still; the part kinds' set-ups given, the draw
// pass does not run).
#include <vector>

#include "game/kernel/frame_loop.h"
#include "game/kernel/part_kinds.h"
#include "game/records/game_state.h"
#include "game/vram/state.h"
#include "tests/game/file_fixture.h"
#include "tests/game/frame_fixture.h"
#include "tests/game/main_fixture.h"
#include "tests/port/pad_driven_frames.h"

namespace porttest {

class ScreenAreaRun : public PadDrivenFrames<gametest::WithFrameNeighbours<gametest::MainTest>> {
protected:
    static constexpr uint32_t kAreaRecords = 0x80175490, kAreaToScene = 0x80175940, kSpawnTemplates = 0x801760BC;

    // The runtime as run (`player_part` for the player once it exists), the
    // test's files and data, then the object `starter` makes the first object:
    // its first state starts the run.
    void start(uint32_t starter, uint32_t player_part = 0) {
        begin_run(player_part);
        make_files();
        plant_main_data();
        fake_neighbours();
        init_objects(10, 20, 8, 20, 20);
        run(game::vram::object_create, starter);
    }
    virtual void make_files() = 0;
    virtual void plant_main_data() = 0;
    virtual void fake_neighbours() = 0;

    // A file's image: planted at its link address, read back, cleared again.
    template <typename Plant>
    std::vector<uint8_t> image(uint32_t link, uint32_t size, Plant plant) {
        mem().fill(link, size, 0);
        plant();
        std::vector<uint8_t> bytes = mem().bytes(link, size);
        mem().fill(link, size, 0);
        return bytes;
    }

    // Area `area` of scene `scene` as the next area to start: its record at
    // `record` (script at +0x20, spawn list at +0x80) places one object from
    // `controller`, the spawn templates' second; the area's standard objects.
    void plant_screen_area(uint16_t area, uint16_t scene, uint32_t record, uint32_t controller) {
        using game::gs::area_number, game::gs::transition_type, game::gs::area_flags;
        const uint32_t script = record + 0x20, list = record + 0x80;
        mem().u16(gs(area_number), area).u8(gs(transition_type), 5).u16(gs(area_flags), 1);
        mem().u16(kAreaToScene + 2 * area, scene);
        mem().u32(kAreaRecords + 4 * area, record).u32(record, list);
        mem().u32(record + 0xC, script).u32(record + 4, 0).u16(record + 8, 0);
        const uint16_t words[] = {3, area, 0, 5, 14, 1, 18, 10, 2000, 0xFFFF};
        for (uint32_t i = 0; i < std::size(words); ++i) mem().u16(script + 2 * i, words[i]);
        mem().fill(list, 0x40, 0);
        mem().u16(list, 1).u16(list + 2, 1).u16(list + 4, 9);
        mem().u16(list + 0x1C, 1).u16(list + 0x1E, 0);
        mem().u32(kSpawnTemplates + 4, controller);
        for (uint32_t t : {0x80163704u, 0x80164EA0u, 0x80164EB4u, 0x80044434u, 0x800447F0u, 0x80044220u,
                           0x80183320u})
            mem().words(t, {t, 4, 0, 0, 0});
        mem().words(0x80164E58, {0x41524541, 4, 0, game::vram::game_state_reset, 0});
    }

    // The frame's neighbours as stand-ins but the object pass, the request
    // flags' tick, the encounter flag and the pending loads; the part kinds
    // `kinds` given empty set-ups.
    void fake_screen_frame(std::initializer_list<uint32_t> kinds) {
        namespace vram = game::vram;
        fake_frame_neighbours({vram::objects_run, vram::area_state_tick, vram::get_encounter_flag,
                               vram::pending_loads_run});
        mem().u32(game::frame::kFrameRecord0 + 0x10040, 0x80580000);
        mem().u32(game::frame::kFrameRecord0 + game::frame::kFrameRecordSize + 0x10040, 0x80590000);
        for (uint32_t k : kinds) fake(game::kernel::kPartKinds[k].setup);
    }
};

}  // namespace porttest
