#pragma once
// Field props over Field I's collision fixture (a player with its root part, the
// angle tables): code file 10's rows at their addresses, the object pools with
// their heap past code file 10, the class parents, a camera view part, and
// stand-ins for the services the props call: `part_create` faithful (parts with
// compact records from a pool of the test's, linked into the owner's list,
// 0 once the pool is spent), recording fakes of the animation, kind-entry and
// display-list services (answers that name their arguments), and of the
// resource file services (answers scripted per test).
#include <vector>

#include "game/code_files.h"
#include "game/field/field_props.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/shared/field_prop.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/field.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"
#include "runtime/overlays.h"
#include "tests/game/field_control/field_fixture.h"

namespace gametest {

class PropTest : public FieldTest {
protected:
    static constexpr uint32_t kGathered = 0x8008DA88;
    static constexpr uint32_t kPropParts = 0x80620000;  // 0x80 apart: a part, its compact record at +0x40
    static constexpr uint32_t kView = 0x80306000, kViewState = 0x80306100;
    static constexpr uint32_t kEntry = 0x80630000;  // an actor entry's 12 bytes
    static constexpr uint32_t kPropType = 0x50524F50;

    void SetUp() override {
        init_objects(60, 20, 8, 20, 20, 0x80700000);
        parents = plant_parents();
        for (auto part : game::code_file_rows(10))
            for (const auto& row : part) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
        for (uint32_t t : {game::field_prop::kTemplate, game::field_prop::kSwitchableTemplate})
            mem().words(t, {kPropType, 4, 0, 0, 0});
        mem().words(game::field_prop::kCleanUpTemplate, {0x434C4E55, 4, 0, 0, 0});
        mem().u32(gs(game::gs::camera_view_part), kView).u32(kView + 0x2C, kViewState);
        set_eye(0.0f, 500.0f, 0.0f);
        parts_made = &fake(game::vram::part_create).does([this](uint8_t*, vuderu_context* c) {
            const uint32_t owner = static_cast<uint32_t>(c->r4), tmpl = static_cast<uint32_t>(c->r5);
            templates.push_back({mem().u32(tmpl), mem().u32(tmpl + 4)});
            if (parts_left == 0) return void(c->r2 = 0);
            --parts_left;
            const uint32_t part = kPropParts + 0x80 * next_part++;
            mem().fill(part, 0x80, 0).u32(part + 0x30, part + 0x40);
            uint32_t link = owner + 0x24;
            while (mem().u32(link) != 0) link = mem().u32(link) + 0x10;
            mem().u32(link, part);
            c->r2 = part;
        });
        animations = &fake(game::vram::set_part_animation);
        fake(game::vram::kind_entry_pointer).does([](uint8_t*, vuderu_context* c) {
            c->r2 = static_cast<int32_t>(entry_pointer(static_cast<uint32_t>(c->r4), static_cast<uint32_t>(c->r5)));
        });
        entry_addresses = &fake(game::vram::kind_entry_address);
        fake(game::vram::part_mode_display_list).does([this](uint8_t*, vuderu_context* c) {
            const uint32_t rec = mem().u32(static_cast<uint32_t>(c->r4) + 0x30);
            c->r2 = static_cast<int32_t>(0x80720000 + (mem().u32(rec + 0x24) & 0xFF));
        });
        files = &fake(game::vram::request_resource_file).returns({1});
        releases = &fake(game::vram::release_file_reference).returns({1});
    }

    // What the kind-entry stand-in answers for (kind, entry).
    static uint32_t entry_pointer(uint32_t kind, uint32_t entry) { return 0x80710000 + 0x100 * kind + entry; }

    // A prop made by its creator at (x, y, z) with a heading, for the entry.
    uint32_t make_prop(uint8_t type, uint16_t cls, bool switchable = false, float x = 0, float y = 0, float z = 0,
                       int16_t heading = 0, uint32_t entry = kEntry) {
        ctx().f12.fl = x;
        ctx().f14.fl = y;
        return run_args(switchable ? game::field::vram::field_prop_create_switchable : game::field::vram::field_prop_create,
                        {0, 0, bits(z), static_cast<uint32_t>(static_cast<int32_t>(heading)), entry, type, cls});
    }
    // One frame of the object's state routine, as the object pass calls it.
    void frame(uint32_t o) { run(mem().u32(o + 0x1C), o, kGathered); }
    uint32_t state(uint32_t o) { return mem().u32(o + 0x1C); }
    void set_state(uint32_t o, uint32_t routine) { mem().u32(o + 0x1C, routine); }
    uint32_t part(uint32_t n) { return mem().u32(kGathered + 4 * n); }
    uint32_t part_state(uint32_t n) { return mem().u32(part(n) + 0x30); }
    void set_eye(float x, float y, float z) { mem().f32(kViewState + 0x30, x).f32(kViewState + 0x34, y).f32(kViewState + 0x38, z); }

    struct Template {
        uint32_t id, priority;
    };
    Parents parents{};
    uint32_t parts_left = 8, next_part = 0;
    std::vector<Template> templates;
    Fake *parts_made{}, *animations{}, *entry_addresses{}, *files{}, *releases{};
};

}  // namespace gametest
