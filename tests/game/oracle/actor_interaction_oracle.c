/* The facing direction of the player's interaction check with an actor:
 * f = (0x1800 - angle_atan2(pz - az, px - ax)) & 0x1FFF over the synthetic angle
 * tables, the differences in single precision, for the golden words of
 * tests/game/field_objects/test_actor_interaction.cpp. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "angle_tables.h"
#include "boot_angles.h"

int main(void) {
    static const float rows[][4] = {/* px, pz, ax, az */
                                    {10.0f, -5.0f, 30.0f, 7.0f},
                                    {0.0f, 0.0f, -3.5f, 2.25f},
                                    {-12.75f, 40.5f, -12.75f, 35.0f},
                                    {1.0f, 1.0f, 4.0f, 1.0f},
                                    {100.3f, -7.7f, 96.1f, -2.9f}};
    for (unsigned i = 0; i < sizeof rows / sizeof rows[0]; ++i) {
        const float dz = rows[i][1] - rows[i][3], dx = rows[i][0] - rows[i][2];
        printf("{%.9gf, %.9gf, %.9gf, %.9gf, 0x%04X},\n", rows[i][0], rows[i][1], rows[i][2], rows[i][3],
               (0x1800u - batan2(dz, dx)) & 0x1FFFu);
    }
    return 0;
}
