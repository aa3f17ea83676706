#pragma once
// The guardian's update routine is one state machine over its state byte; its
// states' steps (guardian.cpp: the opening and the defeat; guardian_attacks.cpp:
// the attack cycle) and what they share.
#include <cstdint>

#include "game/area_30/guardian.h"
#include "game/state/effect_objects.h"

namespace game::area_30::guardian {

// One state's step: a0 the guardian.
using Step = void (*)(uint8_t* rdram, vuderu_context* ctx, uint32_t guardian);
// A state's row of the dispatch: its step (none: nullptr) and whether the
// frame step follows it.
struct StateRow {
    Step step;
    bool frame_step;
};
// The dispatch by state byte; states past the table run the frame step alone.
inline constexpr uint32_t kStates = 19;
extern const StateRow kDispatch[kStates];
StateRow dispatch_row(uint8_t state);

// The update routine's name in reports, and the particles' colour bytes.
inline constexpr char kUpdateName[] = "func_802432CC_1142A8C";
inline constexpr uint8_t kWhite[3] = {255, 255, 255}, kSmoke[3] = {64, 64, 128}, kRed[3] = {255, 0, 0};

// The module's command targets (three floats each).
namespace target {
inline constexpr uint32_t first_meeting = 0x802499E0, walk = 0x802499EC, fire = 0x802499F8, ready = 0x80249A04,
                          close = 0x80249A10, aim = 0x80249A1C, spray = 0x80249A34, defeat = 0x80249A40,
                          revisit = 0x80249A4C;
}

Point position(uint8_t* rdram, uint32_t guardian);
// The timer as the step starts; the timer stored plus one.
uint16_t tick(uint8_t* rdram, uint32_t guardian);
// The state byte and timer 0.
void enter(uint8_t* rdram, uint32_t guardian, uint8_t state);
// actor_command_3 for the guardian's actor: lost when the actor is busy.
void command(uint8_t* rdram, vuderu_context* ctx, uint32_t guardian, uint32_t target, uint32_t frames);
// Actor point n: part n's world position of the actor's model, the actor's
// parts gathered for it and the guardian's gathered again after.
Point actor_point(uint8_t* rdram, vuderu_context* ctx, uint32_t guardian, uint32_t n);
// A particle at p with no velocity and float 0.0, bytes A and B, C, D, E, type;
// F 0.
void particle(uint8_t* rdram, vuderu_context* ctx, Point p, const uint8_t (&a)[3], const uint8_t (&b)[3], uint8_t c,
              int32_t d, float e, uint8_t type);
// The same with a vector.
void particle(uint8_t* rdram, vuderu_context* ctx, Point p, Point v, const uint8_t (&a)[3], const uint8_t (&b)[3],
              uint8_t c, int32_t d, float e, uint8_t type);

// The steps of the attack cycle (guardian_attacks.cpp).
void state_9(uint8_t* rdram, vuderu_context* ctx, uint32_t guardian);
void state_11(uint8_t* rdram, vuderu_context* ctx, uint32_t guardian);
void state_12(uint8_t* rdram, vuderu_context* ctx, uint32_t guardian);
void state_13(uint8_t* rdram, vuderu_context* ctx, uint32_t guardian);
void state_14(uint8_t* rdram, vuderu_context* ctx, uint32_t guardian);
void state_15(uint8_t* rdram, vuderu_context* ctx, uint32_t guardian);
void state_16(uint8_t* rdram, vuderu_context* ctx, uint32_t guardian);
void state_17(uint8_t* rdram, vuderu_context* ctx, uint32_t guardian);
void state_18(uint8_t* rdram, vuderu_context* ctx, uint32_t guardian);

}  // namespace game::area_30::guardian
