/* float_step_toward as code file 9 computes it (the step's magnitude added or
 * subtracted in double precision, the sum stored as a float, the target when it
 * is reached or passed), for the golden words of
 * tests/game/field_control/test_field_services.cpp. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "oracle_bits.h"


static float step_toward(float current, float target, float step) {
    if (current == target) return target;
    double s = fabs((double)step);
    if (current < target) {
        float v = current + s;
        return v >= target ? target : v;
    }
    float v = current - s;
    return v <= target ? target : v;
}

int main(void) {
    static const float rows[][3] = {{1.0f, 2.0f, 0.1f}, {1.0f, 1.0000001f, 1e-8f}, {-3.3f, 7.7f, -0.7f},
                                    {1000.5f, 1e-3f, 333.3f}, {0.1f, 0.3f, 0.2f}, {16777216.0f, 16777220.0f, 1.0f}};
    for (unsigned i = 0; i < sizeof rows / sizeof rows[0]; ++i)
        printf("{0x%08X, 0x%08X, 0x%08X, 0x%08X},\n", bits(rows[i][0]), bits(rows[i][1]), bits(rows[i][2]),
               bits(step_toward(rows[i][0], rows[i][1], rows[i][2])));
    return 0;
}
