#pragma once
// What the hover gunner and the hopping shooter share: two parts bobbing
// together, the watch for the player at their height, the aim at a point in
// front of the player and the dash there leaving after-images, the shot with
// its muzzle flash, the push round a player who comes too close, the bounce
// off walls and the hits that turn them on the player again. A row gives what
// differs.
#include <cstdint>

#include "game/field_objects/moving_object_steps.h"

namespace game::field_objects::hover {

struct Row {
    float watch;                  // the watch radius
    uint32_t probe;               // the segment test of its sight and wall probes
    uint8_t alert[3];             // the second part's colour when it sees the player
    float dash_turn;              // the heading's lerp toward the player while dashing
    uint32_t damping;             // the double the dash slows by from frame 6
};

struct Hoverer : update::ObjectView {
    const Row& row;
    update::Point pl;
    uint32_t player_heading;

    // The player seen within the row's radius at its height, the line clear.
    bool sees() const;
    // State 4 and the row's alert colour.
    void alerted() const;
    // A fresh point 40 in front of the player, within 0x2AA of its heading.
    update::Point target() const;
    uint32_t toward_player() const;
    // The dash toward `to`: a ninth of the way a frame, state 5, the dash sound.
    void dash_to(update::Point to) const;
    // A dash frame n: turn, an after-image, slowed from n 6.
    void dash(uint16_t n) const;
    // The shot (subtype 19) and its muzzle flash (subtype 21, still), both attached.
    void shot_pair(update::Point at, update::Point vel, update::Point flash, uint32_t a, uint32_t b, uint32_t c) const;
    // The break: true at its end (parts hidden, state 0, the drop), when the routine returns 0.
    bool breaks(uint16_t n) const;
    // The tail: pushed round the player, the wall bounce, hits, the bobbing parts.
    void tail() const;
};

}  // namespace game::field_objects::hover
