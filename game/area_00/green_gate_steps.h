#pragma once
// The green gate's part sequence: four countdown states, each moving one part
// every frame and acting on the frame its countdown reads 0.
#include <cstdint>

#include "game/support/routine.h"

namespace game::area_00 {

inline constexpr uint32_t kGateCountdown = 0x90;  // s16 of the user area

struct GateStep {
    const char* name;      // the routine, for the missing-part report
    uint32_t vram;
    uint8_t part;          // the part moved each frame
    double step;           // added to its y (in double), or
    uint32_t step_at;      // nonzero: the double of module data at that address
    int sign;              // +1 rises, -1 falls
    // On the frame the countdown reads 0:
    uint16_t sound;        // sound_play_twin first when nonzero
    int16_t count;         // the next state's countdown (-1: left as stored)
    int8_t set_part;       // a part put at `set_y` (-1: none)
    float set_y;
    uint32_t flag;         // event_flag_set when nonzero
    uint32_t next;         // the next state
};

namespace gate_steps {
inline constexpr GateStep part1_rise{"func_80240D00_1113670", 0x80240D00, 1, 0.5, 0, 1, 448, 100, 0, 1.0f, 0, 0x80240D94};
inline constexpr GateStep part0_rise{"func_80240D94_1113704", 0x80240D94, 0, 0.0, 0x80249A98, 1, 0, 100, -1, 0.0f, 0, 0x80240DF4};
inline constexpr GateStep part0_fall{"func_80240DF4_1113764", 0x80240DF4, 0, 0.0, 0x80249AA0, -1, 1714, 70, 0, -10.0f, 0, 0x80240E7C};
inline constexpr GateStep part1_fall{"func_80240E7C_11137EC", 0x80240E7C, 1, 0.5, 0, -1, 0, -1, 1, -60.0f, 1, 0x80240F00};
}  // namespace gate_steps

void gate_step(uint8_t* rdram, vuderu_context* ctx, const GateStep* s);

}  // namespace game::area_00
