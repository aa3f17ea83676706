#pragma once
// The kind-9 effect object of code files 18 and 21: seven compact parts (five
// ring layers, the growing part 5 and the fading part 6) built once kind 9 is
// resident, then the layers rising and wrapping until the second signal.
// Written once; the files' set-up and rise routines are rows of
// `kind9_effect_setup` and `kind9_effect_rise` with their positions and module
// addresses.
#include <cstdint>

#include "game/area_modules/area_kit.h"
#include "game/support/family.h"
#include "game/support/routine.h"

namespace game::area_modules {

struct Kind9Effect {
    uint32_t x_at;              // x of all seven parts
    ModuleFloat z;              // z of all seven parts
    ModuleDouble layer_base;    // layer i stands at float(3 i + this)
    uint32_t layer_scale_y_at;  // also all three scales of part 6
    uint32_t layer_scale_xz_at;
    uint32_t part5_scale_at;    // part 5's scale x and z
    ModuleFloat part56_height;
    uint32_t layer_list, part5_list, part6_list;  // display lists (tagged when stored)
    uint32_t next;
};

struct Kind9Rise {
    ModuleDouble wrap_at;  // a layer at or above this height...
    ModuleFloat wrap_to;   // ...is put back to this one in the same frame
    uint32_t next;         // after the second signal
};

// The compact-record setters of these parts, shared with file 18's glow.
namespace kind9 {
void colour(uint8_t* rdram, uint32_t at, uint8_t r, uint8_t g, uint8_t b);  // red, green, blue bytes
void position(uint8_t* rdram, uint32_t compact_record, float x, float y, float z);
void scale(uint8_t* rdram, uint32_t compact_record, float x, float y, float z);
void or_word(uint8_t* rdram, uint32_t at, uint32_t bits);
}  // namespace kind9

void kind9_effect_setup(uint8_t* rdram, vuderu_context* ctx, Site at, Kind9Effect row);
void kind9_effect_rise(uint8_t* rdram, vuderu_context* ctx, Site at, Kind9Rise row);

}  // namespace game::area_modules
