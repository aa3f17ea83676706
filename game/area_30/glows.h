#pragma once
// The pulsing glows of areas 30-39: a set-up form (what it waits for, its
// part's look) with a row per glow, and one pulse form whose two copies stand
// at two addresses.
#include <cstdint>

#include "game/support/family.h"
#include "game/support/routine.h"
#include "game/vram/area_30.h"

namespace game::area_30::glow {

struct GlowSetUp {
    bool waits_for_player;  // else for the kind's files
    uint16_t kind, entry;
    uint32_t data;  // tagged with bit 30
    uint32_t next;
};
inline constexpr GlowSetUp kPartGlow{false, 926, 4, 0xC0249AB8, vram::glow_part_pulse};
inline constexpr GlowSetUp kObjectGlow{true, 927, 4, 0xC0249B28, vram::glow_object_pulse};

void glow_setup(uint8_t* rdram, vuderu_context* ctx, Site at, const GlowSetUp* row);
// The first part's alpha trunc(sin((80 c) & 0x1FF0) * 127 + 128) for the counter c at
// +0x3C, then c + 1.
void glow_pulse(uint8_t* rdram, vuderu_context* ctx, Site at);

}  // namespace game::area_30::glow
