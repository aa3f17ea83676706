#pragma once
// An actor's model as the main segment's passes read it: a part table of
// `count` parts 0x40 apart, each with its state record 0xC0 apart, owned by the
// actor, visible and drawn, part 0 the actor's root part.
#include <cstdint>

#include "tests/game/game_fixture.h"

namespace gametest {

struct ActorModel {
    uint32_t table, parts, records;
    uint32_t part(uint32_t i) const { return parts + 0x40 * i; }
    uint32_t record(uint32_t i) const { return records + 0xC0 * i; }
};

inline void plant_actor_model(RdramImage& m, const ActorModel& model, uint32_t actor, uint32_t count = 25) {
    for (uint32_t i = 0; i < count; ++i) {
        m.u32(model.table + 4 * i, model.part(i)).u32(model.part(i) + 0x2C, model.record(i)).u32(model.part(i) + 0x18, actor);
        m.u8(model.part(i) + 0x22, 1).u32(model.part(i) + 0x1C, 0xE0000000);
    }
    m.u32(actor + 0x24, model.part(0));
}

}  // namespace gametest
