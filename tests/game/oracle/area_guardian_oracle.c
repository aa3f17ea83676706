/* The guardian's module sound and shots, as MIPS computes them: the
   positional sound's level (int)(255.0 - (double)(k * d)) for k = 0.5 and
   d = sqrtf of the squared distance from the eye (-40, 30, -40); the arc
   shot's speed (float)(1.5 * (0.05 * d)) for d = sqrtf(30^2 + 41^2); the
   homing orb's pulse red (unsigned)(s * 255.0) with s = (float)(tcos(0x400 k)
   * 0.25 + 0.75) for k = 0..8; the glows' alpha (unsigned)(tsin((80 c) &
   0x1FF0) * 127.0f + 128.0f); the homing orb's z steering. */
#include <math.h>
#include <stdio.h>
#include "boot_sine.h"
#include "oracle_bits.h"
int main(void) {
    volatile float k = 0.5f;
    const float pts[][3] = {{-40, 30, -40}, {-40, 30, 470}, {-40, 30, 468.8f}, {60, 30, -40}, {-40, 30, 83.4f}, {-40, 30, 467}};
    for (int i = 0; i < 6; ++i) {
        const float dx = pts[i][0] + 40, dy = pts[i][1] - 30, dz = pts[i][2] + 40;
        const float d = sqrtf((dx * dx + dy * dy) + dz * dz);
        printf("sound %d level %d\n", i, (int)(255.0 - (double)(k * d)));
    }
    volatile float a = 30.0f, b = 41.0f;
    const float d = sqrtf(a * a + b * b);
    volatile double f1 = 0.05, f2 = 1.5;
    printf("arc speed %08x\n", bits((float)(f2 * (f1 * d))));
    for (unsigned n = 0; n < 9; ++n) {
        const float s = (float)(tcos(0x400 * n) * 0.25 + 0.75);
        printf("pulse %u red %u\n", n, (unsigned)(s * 255.0));
    }
    const unsigned cs[] = {0, 25, 128, 384, 1, 200, 511};
    for (int i = 0; i < 7; ++i) {
        const float s = tsin((cs[i] * 80u) & 0x1FF0);
        printf("glow c %u alpha %u\n", cs[i], (unsigned)(s * 127.0f + 128.0f));
    }
    /* The homing orb's z steering toward a player at greater z: vz + 0.05
       in double while vz < 0.3, eight updates from 0. */
    volatile double bound = 0.3, step = 0.05;
    float vz = 0.0f;
    for (int n = 0; n < 8; ++n) {
        if (vz < bound) vz = (float)(vz + step);
        printf("steer %d %08x\n", n, bits(vz));
    }
    return 0;
}
