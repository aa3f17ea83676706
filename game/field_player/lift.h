#pragma once
// What the field lift and the sinking platform share: their placement record's
// heights, speed and footprint, the set-up of their first part, the ride with
// its speed profile (carrying and turning the player or not), the wait until
// the player steps off, and the empty return.
#include <cstdint>

#include "game/support/family.h"
#include "runtime/vuderu_context.h"

namespace game::field_player {

// A ride toward one end: `up` to the top, else the bottom; `carries` keeps the
// player on top and turns it toward the platform's heading; `arrival` is the
// state installed on arrival; `second_part` 0 none, 1 at part 0's height, 2 two
// units under it.
struct Ride {
    bool up;
    bool carries;
    uint32_t arrival;
    uint32_t second_part;
};
void platform_ride(uint8_t* rdram, vuderu_context* ctx, Site at, Ride ride);

// The empty lift moving to the top (`up`) or the bottom at P units a frame,
// then `lift_wait`.
void lift_return(uint8_t* rdram, vuderu_context* ctx, Site at, bool up);

// While the player stands strictly inside the footprint, its occupancy bits
// are ORed into the game state's occupancy byte; once it steps off, speed and
// braking distance are 0 and `next` is installed.
void platform_occupied(uint8_t* rdram, vuderu_context* ctx, Site at, uint32_t next);

// The platform set-up of a lift (a second part when its placement asks, part 0
// at the end on the player's side of the middle) or of a sinking platform (part
// 0 at the top): false while the player has no root part (tried again next
// frame) or a record is missing (reported for the routine `name` at `vram`).
bool platform_setup(uint8_t* rdram, vuderu_context* ctx, bool lift, const char* name, uint32_t vram);

// Bottom and top of a platform's travel, exactly as it compares them, and the
// occupancy bits of its placement.
struct PlatformEnds {
    double bottom, top;
};
PlatformEnds platform_ends(uint8_t* rdram, uint32_t placement);
// The first part's height (its compact state record's y), or NaN without one.
float platform_height(uint8_t* rdram, uint32_t object);
void clear_occupancy(uint8_t* rdram, uint32_t placement);

// The lift's and the platform's game-state words and file-10 byte.
namespace platform {
inline constexpr uint32_t kStandingOn = 0x801BBC14;   // u32, the object the player stands on
inline constexpr uint32_t kOccupancy = 0x801BBC18;    // u8
inline constexpr uint32_t kTurning = 0x8021AFD0;      // u8, 1 while a ride turns the player
inline constexpr uint32_t kColour = 0x801BCB22;       // u8 x 4
}  // namespace platform

}  // namespace game::field_player
