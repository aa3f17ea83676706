/* Golden values of the actor shadow's scale and tilt, computed on MIPS
 * (mips-oracle) from the inputs the tests plant: width 2.0 and depth 2.0 over
 * the height divisor for an actor 19.7 above a hit at height 0.3, and the tilt
 * of angles {100, 200, 300} (1024 a turn) with the factors 7.9 and 1.1. */
#include <stdio.h>
#include <string.h>

#include "oracle_bits.h"


int main(void) {
    volatile float py = 20.0f, ground = 0.3f, width = 2.0f, lift = -0.25f;
    volatile float h = py - ground;
    volatile double q = h >= 0.0f ? 100.0 + (double)h * 3.0 : 100.0;
    printf("shadow_scale 0x%08X\n", bits((float)(width / q)));
    printf("shadow_y 0x%08X\n", bits(ground + lift));
    volatile double ka = 7.9, kb = 1.1;
    volatile unsigned short b[3] = {100, 200, 300};
    for (int i = 0; i < 3; ++i) b[i] = (unsigned short)(int)(ka * (double)b[i]);
    printf("tilt %d %d %d\n", (short)(int)((double)(b[0] + 270) / kb), (short)(int)((double)b[1] / kb),
           (short)(int)((double)b[2] / kb));
    return 0;
}
