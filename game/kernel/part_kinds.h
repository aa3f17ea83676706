#pragma once
// The thirteen part kinds: each kind's set-up and draw routine (display-list
// builder code). A kind whose routine is not registered yet is reported once and
// passed over, so a missing kind never ends the game.
#include <cstdint>

#include "game/support/routine.h"

namespace vuderu::overlays {
vuderu_func* find_function(uint32_t vram);  // runtime/overlays.h
}

namespace game::kernel {

struct PartKind {
    uint32_t setup;
    uint32_t draw;
    bool compact;  // takes an 80-byte compact record instead of a part state record
};

inline constexpr PartKind kPartKinds[14] = {
    {0, 0, false},
    {0x80007BD0, 0x80007DE4, false},  // 1 views
    {0x800080D4, 0x800082C4, false},  // 2
    {0x800085A0, 0x80008754, false},  // 3
    {0x80008A0C, 0x80008B9C, false},  // 4
    {0x80008E60, 0x80008F30, false},  // 5
    {0x8000B960, 0x8000C768, false},  // 6
    {0x8000D100, 0x8000D1CC, false},  // 7
    {0x8000A780, 0x8000A828, false},  // 8
    {0x80009190, 0x8000919C, false},  // 9
    {0x8000A060, 0x8000A06C, false},  // 10
    {0x80013730, 0x80013828, false},  // 11
    {0x8000BAD8, 0x8000C768, true},   // 12 (draws as kind 6)
    {0x80011900, 0x80011958, true},   // 13
};

inline bool is_part_kind(uint32_t kind) { return kind >= 1 && kind <= 13; }

// Calls the kind's routine at `vram` with a0 (and a1 for a set-up routine) when it
// is registered; otherwise reports it once per kind and routine ("set-up" or
// "draw") and returns false.
bool call_kind_setup(uint8_t* rdram, vuderu_context* ctx, uint32_t kind, uint32_t part, uint32_t params);
bool call_kind_draw(uint8_t* rdram, vuderu_context* ctx, uint32_t kind, uint32_t part);

}  // namespace game::kernel
