/* Golden values of the script library's effect formulas, computed on MIPS (mips-oracle):
 * the burst's particle offsets and sizes from seed 1, the arc height, the nine-float
 * blend and the Euler angles' conversions and quotients, from the inputs the tests plant
 * (the arc tangents answered by fakes). */
#include <stdio.h>
#include <string.h>

#include "oracle_bits.h"


static unsigned state = 1;
static float unit(void) {
    state = state * 0x5D588B65u + 1u;
    return (float)(state >> 24) / 255.0f;
}

int main(void) {
    /* effect_burst_spawn (x 10, y 2, z -4, spread 3, size factor 0.25) from seed 1 */
    volatile float x = 10.0f, z = -4.0f, spread = 3.0f, k = 0.25f;
    for (int i = 0; i < 50; ++i) {
        float u1 = unit(), u2 = unit(), u3 = unit();
        float px = x + spread * (u1 - 0.5f), pz = z + spread * (u2 - 0.5f), size = k * u3;
        if (i == 0 || i == 1 || i == 49)
            printf("burst %d 0x%08X 0x%08X 0x%08X\n", i, bits(px), bits(pz), bits(size));
    }
    /* arc_height: v 1.6, g 0.128 at t 7 and 25 */
    volatile float v = 1.6f, g = 0.128f;
    volatile int t1 = 7, t2 = 25;
    printf("arc7 0x%08X\n", bits(v * (float)t1 - g * (float)(t1 * t1) * 0.5f));
    printf("arc25 0x%08X\n", bits(v * (float)t2 - g * (float)(t2 * t2) * 0.5f));
    /* lerp_nine_floats at 0.3: a[i] = i * 1.5 - 2, b[i] = 10 - i * 0.7 */
    volatile float s = 0.3f;
    for (int i = 0; i < 9; ++i) {
        float a = (float)i * 1.5f - 2.0f, b = 10.0f - (float)i * 0.7f;
        printf("lerp%d 0x%08X\n", i, bits(a + (b - a) * s));
    }
    /* euler_from_matrix_degrees: radians 0.5, -0.25, 1.0 over pi 3.1415927 */
    volatile float pi = 3.14159274f, r[3] = {0.5f, -0.25f, 1.0f};
    for (int i = 0; i < 3; ++i) printf("deg%d 0x%08X\n", i, bits(r[i] * 180.0f / pi));
    /* its sqrt argument: m0 0.6, m1 0.8 */
    volatile float m0 = 0.6f, m1 = 0.8f;
    printf("hyp 0x%08X\n", bits(m0 * m0 + m1 * m1));
    /* euler_from_matrix_units: c 0.8, m6 0.36, m10 0.48, m1 0.48, m0 0.64 */
    volatile float c = 0.8f, m6 = 0.36f, m10 = 0.48f, m1b = 0.48f, m0b = 0.64f;
    printf("units 0x%08X 0x%08X 0x%08X 0x%08X\n", bits(m6 / c), bits(m10 / c), bits(m1b / c), bits(m0b / c));
    return 0;
}
