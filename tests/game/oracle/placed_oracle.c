/* Golden values of the placed objects' float math, computed on MIPS (mips-oracle):
 * the flag ring's part positions and sizes, the talker's walk target, the height
 * ramp and the burst emitter's position, from the inputs the tests plant (sine
 * and cosine answered by fakes). */
#include <stdio.h>
#include <string.h>

#include "oracle_bits.h"


int main(void) {
    volatile float sine = 0.70710677f, cosine = -0.38268343f;
    volatile short sx = 123, sy = 45, sz = -67;
    /* The ring: centre raised by 17, inner circle radius 10 height 8, outer radius 15 height 3. */
    printf("ring_centre 0x%08X 0x%08X 0x%08X\n", bits((float)(sx / 10.0)), bits((float)(sy / 10.0 + 17.0)),
           bits((float)(sz / 10.0)));
    volatile float r10 = 10.0f, r15 = 15.0f;
    printf("ring_inner 0x%08X 0x%08X 0x%08X\n", bits((float)(sx / 10.0 + (double)(sine * r10))),
           bits((float)(sy / 10.0 + 8.0)), bits((float)(sz / 10.0 + (double)(cosine * r10))));
    printf("ring_outer 0x%08X 0x%08X 0x%08X\n", bits((float)(sx / 10.0 + (double)(sine * r15))),
           bits((float)(sy / 10.0 + 3.0)), bits((float)(sz / 10.0 + (double)(cosine * r15))));
    /* A quarter turn: sine 1, cosine from the table's 0. */
    volatile float one = 1.0f, zero = 0.0f;
    printf("ring_quarter 0x%08X 0x%08X\n", bits((float)(sx / 10.0 + (double)(one * r10))),
           bits((float)(sz / 10.0 + (double)(zero * r10))));
    volatile double d78 = 120.0, d70 = 0.35, d80 = 0.55;
    volatile int r = 37;
    printf("ring_sizes 0x%08X 0x%08X\n", bits((float)(r / d78 + d70)), bits((float)(r / d78 + d80)));
    /* Talker A's walk target 7.0 in front (double), C's 20.0 (single). */
    volatile float x = 100.0f, z = -20.0f;
    volatile double d7 = 7.0;
    volatile float d20 = 20.0f;
    printf("walk_a 0x%08X 0x%08X\n", bits((float)(x + d7 * sine)), bits((float)(z + d7 * cosine)));
    printf("walk_c 0x%08X 0x%08X\n", bits(x + d20 * sine), bits(z + d20 * cosine));
    /* Height ramp: target 12, n 3, t 0..2, y0 = (float)((double)(float)25 / 10.0). */
    volatile short y10 = 25;
    volatile unsigned char target = 12, n = 3;
    for (int t = 0; t < 3; ++t) {
        float f = (float)((t + 1.0) / (n + 1.0));
        float y0 = (float)((double)(float)y10 / 10.0);
        printf("ramp_%d 0x%08X\n", t, bits(((float)target - y0) * f + y0));
    }
    /* Burst emitter: (double)(float)s16 / 10.0 + r - 5.0 for r = 1, 2, 3. */
    printf("burst 0x%08X 0x%08X 0x%08X\n", bits((float)((double)(float)sx / 10.0 + 1 - 5.0)),
           bits((float)((double)(float)sy / 10.0 + 2 - 5.0)), bits((float)((double)(float)sz / 10.0 + 3 - 5.0)));
    return 0;
}
