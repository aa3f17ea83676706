#pragma once
// The six effect models of areas 40-49: one part each with a model animation,
// placed at a fixed point, above the warp device's first child (the anchor,
// module word 0x8025DE20) or at the player, set up by one form from a row
// per member; each member's own states change its colour, scale or turn and
// fade it out after its event flag.
#include <cstdint>

#include "game/area_40/creature_event.h"
#include "game/support/family.h"
#include "runtime/vuderu_context.h"

namespace game::area_40 {

enum class ModelPlace : uint8_t { fixed, anchor, player };
struct EffectMember {
    const char* name;  // in reports
    uint32_t priority;
    uint16_t part_kind, part_entry, model_kind, model_entry;
    uint32_t render_clear, render_set;
    uint32_t list;  // bit 30 added
    ModelPlace place;
    float position[3];  // fixed: the point; anchor and player: [1] unused
    Num rise;           // anchor and player: added to the height
    bool set_rotation;
    uint16_t rotation[3];
    Num scale[3];
    uint8_t colour1[4], colour2[3];
    bool clears_counter;
    uint32_t first_state;
};

// The set-up all six members share.
void effect_model_init(uint8_t* rdram, vuderu_context* ctx, Site at, const EffectMember* m);

namespace effect_model {
inline constexpr uint32_t kAnchor = 0x8025DE20;
}

}  // namespace game::area_40
