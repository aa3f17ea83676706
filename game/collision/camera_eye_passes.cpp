// Least forms of three camera passes the player camera calls, registered so the
// camera runs until they are written: each leaves the camera as it found it.
// The eye clearance (0x8011BC20) and the eye collision correction (0x8011E480)
// move an eye only when geometry is in the way, and the player visibility pass
// (0x80121220) only on the player's fast moves; here they never do.
#include "game/support/routine.h"

namespace game {

// f12, f14, a2 an eye; a3 yaw; arg5 pitch, arg6 previous yaw, arg7 previous pitch.
void camera_eye_clearance(uint8_t*, vuderu_context*) {}

// a0 yaw, a1 pitch; a2, a3, arg5 the eye copy's addresses; arg6..arg8 the look-at copy's.
void camera_eye_collision_correct(uint8_t*, vuderu_context*) {}

// f12 the player's step, f14 the drop.
void camera_keep_player_visible(uint8_t*, vuderu_context*) {}

}  // namespace game
