#pragma once
// The main segment's routines over the kernel's object system: a game state
// builder that plants the record's fields, the class parents and the pools, and
// the addresses of routines that later work builds, for fakes to stand in.
#include "game/kernel/kernel_vram.h"
#include "game/main_section.h"
#include "game/state/game_state.h"
#include "game/state/state_vram.h"
#include "tests/game/kernel_fixture.h"

namespace gametest {

class MainTest : public KernelTest {
protected:
    // A game state field's address.
    static constexpr uint32_t gs(uint32_t offset) { return game::gs::at(offset); }

    // The class parents an area's set-up makes: one top-level object each,
    // recorded in the game state record.
    struct Parents {
        uint32_t area, class0, class1, class27, class346;
    };
    Parents plant_parents() {
        Parents p{};
        const std::pair<uint32_t*, uint32_t> rows[] = {{&p.area, game::gs::parent_area},
                                                       {&p.class0, game::gs::parent_class0},
                                                       {&p.class1, game::gs::parent_class1},
                                                       {&p.class27, game::gs::parent_class27},
                                                       {&p.class346, game::gs::parent_class346}};
        uint32_t n = 0;
        for (const auto& [out, offset] : rows) {
            *out = run(game::vram::object_create, object_template(60 + n, 0x70000000 + n, 0x1000 - n));
            mem().u32(gs(offset), *out);
            ++n;
        }
        return p;
    }

    // Pools, then parents: the state of a running area as far as spawning sees it.
    Parents plant_area(uint32_t objects = 120, uint32_t parts = 60) {
        init_objects(objects, parts, 8, 40, 40);
        return plant_parents();
    }

    // A child of `parent` with a class byte, as a spawner leaves it.
    uint32_t child_in_class(uint32_t parent, uint8_t cls) {
        const uint32_t o = run(game::vram::object_create_child, parent, object_template(59, 0x71000000, 0x100));
        mem().u8(o + 0x34, cls);
        return o;
    }

    // Children of an object, in list order.
    std::vector<uint32_t> children(uint32_t parent) {
        std::vector<uint32_t> out;
        for (uint32_t o = mem().u32(parent + 0x08); o != 0; o = mem().u32(o + 0x00)) out.push_back(o);
        return out;
    }
};

}  // namespace gametest
