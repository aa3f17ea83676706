#pragma once
// The arena's low camera: while the player's root part is below 199.0 a
// fixed view is asked for (its answer not used) and 1 answered, else 0. Two
// rows: the second actor's finale and the standing effect, each with its tag
// and coordinates (a coordinate with an address is the float of module data
// there).
#include <cstdint>

#include "game/support/routine.h"

namespace game::area_50 {

struct LowCamera {
    const char* name;
    uint32_t vram;
    uint32_t site, number;
    float eye[3];
    uint32_t eye_at[3];
    float look[3];
    uint32_t look_at[3];
};
void low_camera(uint8_t* rdram, vuderu_context* ctx, const LowCamera* row);
inline constexpr LowCamera kSecondActorLow{"file18_second_actor_low_camera", 0x80244F28, 0x8025C000, 386,
                                           {37.0f, 352.0f, 0.0f}, {0, 0, 0x8025C584}, {28.0f, 324.0f, 346.0f}, {0, 0, 0}};
inline constexpr LowCamera kStandingLow{"file18_standing_low_camera", 0x80245010, 0x8025C038, 397,
                                        {-10.0f, 0.0f, 250.0f}, {0, 0x8025C588, 0}, {-8.0f, 278.0f, 0.0f}, {0, 0, 0x8025C58C}};

// The standing effect's sound 568 followed: its level offset from the eye's
// direction and distance, its pan from the view's direction, both relative
// to the effect's heading.
struct StandingSound {
    int16_t level, pan;
};
// L = trunc(sin(e) * d / 50.0 * -64.0), P = trunc(cos(g) * 127.0), in single.
StandingSound standing_sound(float sin_e, float d, float cos_g);

}  // namespace game::area_50
