#pragma once
// The step of the kind-48 cutscene's state table: what runs every frame (the
// animation, after a turn of the yaw when the row names one, or a blend into
// a reference), the condition to go on, and the actions then, in the table's
// order: the cue flag 115 cleared, a staged view, the message (before the
// reference when the row says so), the reference, flag 119, the counter
// +0x90 cleared, the next state.
#include <cstdint>

#include "game/area_20/scene_steps.h"

namespace game::area_20 {

struct CutStep {
    enum Every : uint8_t { still, animate, blend };
    enum When : uint8_t { ended, ended_idle, cue };
    const char* name;
    uint32_t vram;
    Every every;
    When when;
    int16_t turn = 0;
    uint32_t blend_to = 0;
    uint16_t frames = 0;
    const StagedView* view = nullptr;
    uint32_t message = 0;
    bool if_idle = false, message_first = false;
    uint32_t reference = 0;
    bool done = false;  // flag 119 set
    bool clear_counter = false;
    uint32_t next = 0;
};
void cut_step(uint8_t* rdram, vuderu_context* ctx, const CutStep* row);

}  // namespace game::area_20
