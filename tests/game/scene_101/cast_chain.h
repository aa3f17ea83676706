#pragma once
// The cast chain for scene 101's steps under test: the cast manager object at
// `manager` and `members` controllers, 0x1000 apart, each the first child of
// the one before, each with a root part (object + 0x100) and its state record
// (object + 0x200).
#include <cstdint>

#include "game/scene_steps/step_services.h"

namespace scene_101_test {

template <class Mem>
void plant_cast_chain(Mem& mem, uint32_t manager, uint32_t members) {
    mem.u32(::game::step_services::kCastManagerObjectWord, manager);
    for (uint32_t n = 0; n <= members; ++n) {
        const uint32_t o = manager + 0x1000 * n;
        mem.u32(o + 0x08, n < members ? o + 0x1000 : 0).u32(o + 0x24, n > 0 ? o + 0x100 : 0).u32(o + 0x100 + 0x2C, o + 0x200);
    }
}
// Member n's root state record.
constexpr uint32_t member_record(uint32_t manager, uint32_t n) { return manager + 0x1000 * (n + 1) + 0x200; }

}  // namespace scene_101_test
