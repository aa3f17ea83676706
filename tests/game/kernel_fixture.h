#pragma once
// The kernel's object system over a fresh heap, as the game thread sets it up.
#include "game/records/kernel_records.h"
#include "game/sdk/sdk_replaced.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/kernel.h"
#include "game/vram/sdk.h"
#include "tests/game/game_fixture.h"

namespace gametest {

class KernelTest : public GameTest {
protected:
    static constexpr uint32_t kTemplates = 0x80300000;  // synthetic templates, 0x20 bytes apart
    static constexpr uint32_t kRoutines = 0x80400000;   // where test routines are registered

    // Pools of (objects, parts, matrices, state records, compact records).
    void init_objects(uint32_t no = 20, uint32_t np = 40, uint32_t nm = 8, uint32_t ns = 20, uint32_t nc = 10,
                      uint32_t heap = 0x80200000) {
        mem().u32(0x80047940, 7);
        run(0x80007B70);  // the boot segment's state reset: sentinel priorities
        run(game::vram::heap_init, heap, 0x80000);
        run_args(game::vram::objects_init, {no, np, nm, ns, nc});
    }
    // An object template: type word, priority, routines A, state, C.
    uint32_t object_template(uint32_t n, uint32_t type, uint32_t priority, uint32_t a = 0, uint32_t state = 0,
                             uint32_t c = 0) {
        const uint32_t t = kTemplates + 0x20 * n;
        mem().words(t, {type, priority, a, state, c});
        return t;
    }
    // A part template: id word, priority, layer mask, kind, parameter block.
    uint32_t part_template(uint32_t n, uint32_t id, uint32_t priority, uint16_t layers, uint16_t kind,
                           uint32_t params = 0) {
        const uint32_t t = kTemplates + 0x1000 + 0x20 * n;
        mem().words(t, {id, priority, (uint32_t{layers} << 16) | kind, params});
        return t;
    }
    uint32_t field(uint32_t record, uint32_t offset) { return mem().u32(record + offset); }
};

}  // namespace gametest
