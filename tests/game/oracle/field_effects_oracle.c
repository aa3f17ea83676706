/* Golden values of code file 9's effect colour fade, computed on MIPS
 * (mips-oracle): byte_lerp's single-precision value truncated toward zero (a
 * negative value is stored as 255 by the game's conversion, so it prints the
 * value itself), and effect_colour_step's t for (age, duration) pairs; the
 * volume and pan byte of a sound at a point for the eye at the origin, the
 * sine of the view angle given (K3 = 250.0, K4 as given). */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "oracle_bits.h"


int main(void) {
    static const struct { unsigned char from, to; float t; } lerps[] = {
        {0, 255, 0.5f}, {255, 0, 1.05f}, {10, 200, 0.3f}, {200, 10, 0.7f}, {0, 255, 1.5f}, {17, 93, 0.1f},
    };
    for (unsigned i = 0; i < sizeof lerps / sizeof lerps[0]; ++i) {
        volatile float from = lerps[i].from, to = lerps[i].to, t = lerps[i].t;
        float v = from + (to - from) * t;
        printf("lerp %u %u 0x%08X value 0x%08X trunc %d\n", lerps[i].from, lerps[i].to, bits(lerps[i].t), bits(v), (int)v);
    }
    static const unsigned short ages[][2] = {{4, 9}, {0, 2}, {0, 0}, {6, 6}, {40, 6}, {1, 65535}};
    for (unsigned i = 0; i < sizeof ages / sizeof ages[0]; ++i) {
        volatile unsigned short age = ages[i][0], duration = ages[i][1];
        float t = (float)((age + 1.0) / (duration + 1.0));
        printf("t %u %u 0x%08X\n", ages[i][0], ages[i][1], bits(t));
    }
    static const struct { float x, y, z, scale, sine; double k1, k2, k4; } sounds[] = {
        {3, 4, 12, 1.0f, 0.5f, 4000, 5, 63.5},      {21, 0, 0, 0.7f, -1.0f, 4000, 5, 63.5},
        {100, 50, -30, 2.5f, -1.0f, 4000, 5, 70},   {3, 4, 12, -1.0f, 0.0f, 4000, 5, 63.5},
        {3, 4, 12, 3.0f, 0.25f, 4000, 5, 63.5},     {30, 0, 0, 1.0f, -0.01f, 100000, 5, 63.5},
    };
    for (unsigned i = 0; i < sizeof sounds / sizeof sounds[0]; ++i) {
        volatile float x = sounds[i].x, y = sounds[i].y, z = sounds[i].z, sine = sounds[i].sine;
        volatile double k1 = sounds[i].k1, k2 = sounds[i].k2, k3 = 250.0, k4 = sounds[i].k4;
        float d = sqrtf(x * x + y * y + z * z);
        unsigned base = (double)d < 21.0 ? 200 : (unsigned)(int)(k1 / (d + k2)) & 0xFF;
        float s = sounds[i].scale < 0.0f ? 0.0f : sounds[i].scale;
        float v = s * (float)base;
        if ((double)v > k3) v = 255.0f;
        double p = 64.0 + k4 * sine;
        unsigned pan = (p <= -1.0 ? 0xFFFFFFFFu : (unsigned)(int)p) & 0xFF;
        printf("sound %u volume %u pan %u\n", i, (unsigned)(int)v & 0xFF, pan);
    }
    return 0;
}
