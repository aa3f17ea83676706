#pragma once
// The forms of file 22's events (events.cpp): the set-up of an event near a
// point (E and F), the runner that ends in an area change (E and F) and the
// black fades the scripts call.
#include <cstdint>

#include "game/support/routine.h"

namespace game::area_90::events {

// A ready player within 30.0 of (x, the float at y_at, z or the float at
// z_at): the field claimed, `script` started with the object as signal word A,
// the listed object 0's look and collision switched off when `hides_listed`.
struct Near {
    float x;
    uint32_t y_at;
    float z;
    uint32_t z_at;
    uint32_t script, next;
    bool hides_listed;
};
void near_setup(uint8_t* rdram, vuderu_context* ctx, const Near* e);
inline constexpr Near kNearE{193.0f, 0x80252568, -25.0f, 0, 0x8024FDC0, 0x80241C7C, true};
inline constexpr Near kNearF{-52.0f, 0x8025256C, 0.0f, 0x80252570, 0x80250054, 0x80241EF4, false};

// The script run under the camera snapshot; when it ends, 2 into the game
// state's halfword +0x02 (when `marks`) and the change to `area`.
struct Exit {
    bool marks;
    uint16_t area;
};
void exit_run(uint8_t* rdram, vuderu_context* ctx, const Exit* e);
inline constexpr Exit kExitE{true, 96}, kExitF{false, 97};

// A black fade under the object in `parent` (a signal word).
struct Fade {
    bool clears_running;   // 2 into the kernel's halfword, fade bytes cleared
    bool marks;            // 2 into the game state's halfword +0x02
    bool sound;            // sound_play_twin(7)
    uint32_t parent;
    uint8_t mode;
};
void fade_out(uint8_t* rdram, vuderu_context* ctx, const Fade* f);
inline constexpr Fade kFadeA{true, false, false, 0x801BCCF4, 2}, kFadeB{false, true, true, 0x801BCCF0, 1},
                      kFadeC{false, false, true, 0x801BCCF0, 1};

}  // namespace game::area_90::events
