#pragma once
// The moving objects' start handlers: one form, `moving_start`, and a record per
// handler that says what it builds: its parts' priority, animation and second
// asset call, the compact record it fills (mode word, drawing word, position,
// angles, scale, two colours) and the object fields it writes. The rows are in
// start_rows.h; the empty handlers are rows of `returns_at_once`.
#include <cstdint>

#include "game/support/family.h"
#include "runtime/vuderu_context.h"

namespace game::scene_module {

struct StartRow {
    // The asset call after `set_part_animation`.
    enum class Second : uint8_t { none, kind_entry, model_animation, entry_pointer };
    // A scale: the single constant at `addr` (0: the literal) per axis, or a random
    // scale D(b) + rn(n) / D(a) in all three (`single_first`: r made single first).
    struct Scale {
        uint32_t addr[3];
        float literal[3];
        uint16_t random_n;
        uint32_t random_a, random_b;
        bool single_first;
    };
    enum class Angle : uint8_t { keep, fixed, random };  // random: rn(8192)
    struct PartRow {
        uint16_t kind, entry;                 // set_part_animation
        Second second;
        uint16_t second_kind, second_entry;   // and, for the model animation, its flag word
        uint32_t flag;
        Angle angle[3];
        int16_t angle_value[3];
        Scale scale;
    };
    enum class Colour2 : uint8_t { none, scene, fixed, random };  // random: rn(191) + 0x40 each
    enum class Source : uint8_t { none, value, random, alternating };
    // An object field: the value, rn(n) + value, or the alternating byte (then toggled).
    struct Field {
        Source source;
        uint8_t offset, width;  // width 1 or 2 bytes
        uint16_t n, value;
    };

    const char* name;
    uint32_t priority;
    uint8_t parts;            // 1, or 2 for the twin
    PartRow part[2];
    bool mode_or;             // |= instead of =
    uint32_t mode, drawing;
    bool x_only;              // position x only
    bool scene_colour1;       // colour 1 RGB from the scene colours, alpha `colour1[3]`
    uint8_t colour1[4];
    Colour2 colour2_from;
    uint8_t colour2[3];
    Field fields[3];
};

// a0 moving object, a1 gathered parts: the handler's parts made and filled, then its object fields.
void moving_start(uint8_t* rdram, vuderu_context* ctx, Site at, const StartRow* row);

}  // namespace game::scene_module
