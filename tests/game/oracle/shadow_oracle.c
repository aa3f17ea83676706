/* Golden values of the actor shadow's scale and tilt, computed on MIPS
 * (mips-oracle) from the inputs the tests plant: width 2.0 and depth 2.0 over
 * the height divisor for an actor 19.7 above a hit at height 0.3, and the tilt
 * of angles {100, 200, 300} (1024 a turn) with the factors 7.9 and 1.1.
 * Then the box sums, made in double precision and stored as floats, for a box
 * whose single-precision sums round differently: u from -7.8912 to 12.3456,
 * v from 12.3456 to 77.77, the root at x 103.7, z -56.3 with sine 0.309017 and
 * cosine 0.9510565, and the start depth 0.3 x (12.3456 + -0.013); each line
 * gives the double result and, for contrast, the single one. */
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
    volatile float max_u = 12.3456f, min_u = -7.8912f, max_v = 77.77f, min_v = 12.3456f;
    volatile float rx = 103.7f, rz = -56.3f, sn = 0.309017f, cs = 0.9510565f;
    volatile double kd = 0.3;
    volatile float m70 = 12.3456f, m6c = -0.013f;
    float w = (float)(((double)max_u - (double)min_u) / 4.5), w1 = (float)((double)(max_u - min_u) / 4.5);
    float d = (float)(((double)max_v - (double)min_v) / 4.5), d1 = (float)((double)(max_v - min_v) / 4.5);
    float mu = (float)(((double)max_u + (double)min_u) * 0.5), mv = (float)(((double)max_v + (double)min_v) * 0.5);
    float mu1 = (float)((double)(max_u + min_u) * 0.5), mv1 = (float)((double)(max_v + min_v) * 0.5);
    float px = (float)((double)rx + (double)mu * cs + (double)mv * sn), px1 = rx + mu1 * cs + mv1 * sn;
    float pz = (float)((double)rz - (double)mu * sn + (double)mv * cs), pz1 = rz - mu1 * sn + mv1 * cs;
    float start = (float)(kd * ((double)m70 + (double)m6c)), start1 = (float)(kd * (double)(m70 + m6c));
    printf("box_width 0x%08X single 0x%08X\n", bits(w), bits(w1));
    printf("box_depth 0x%08X single 0x%08X\n", bits(d), bits(d1));
    printf("centre_x 0x%08X single 0x%08X\n", bits(px), bits(px1));
    printf("centre_z 0x%08X single 0x%08X\n", bits(pz), bits(pz1));
    printf("start_depth 0x%08X single 0x%08X\n", bits(start), bits(start1));
    return 0;
}
