/* Golden values of code file 9's effect colour fade, computed on MIPS
 * (mips-oracle): byte_lerp's single-precision value truncated toward zero (a
 * negative value is stored as 255 by the game's conversion, so it prints the
 * value itself), and effect_colour_step's t for (age, duration) pairs. */
#include <stdio.h>
#include <string.h>

static unsigned bits(float f) { unsigned u; memcpy(&u, &f, 4); return u; }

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
    return 0;
}
