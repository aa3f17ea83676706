/* Golden values of the encounter module's float math, computed on MIPS
 * (mips-oracle): the colour channel wave, a side's scaled amount and a camera
 * path's length, for the inputs the tests plant. Each line: the inputs, then
 * the result as the routine returns it in v0. */
#include <stdio.h>
#include <string.h>

#include "oracle_bits.h"

static float from_bits(unsigned u) { float f; memcpy(&f, &u, 4); return f; }

/* v0 = low byte of (half * t + mid) in single precision, truncated. */
static unsigned wave(int peak, int base, float t) {
    int mid = (peak + base) >> 1, half = (peak - base) / 2;
    volatile float h = (float)half, m = (float)mid;
    return (unsigned)(int)(h * t + m) & 0xFF;
}

/* v0 = u16 of k * (value * percentage) / 100 * factor. */
static unsigned scaled(float k, unsigned value, unsigned pct, float factor) {
    volatile int product = (int)(value * pct);
    volatile float a = k * (float)product / 100.0f * factor;
    return (unsigned)(int)a & 0xFFFF;
}

/* v0 = u16 of trunc(frames * speed) - 1. */
static unsigned length(unsigned frames, float speed) {
    volatile float f = (float)(frames & 0x7FFF);
    return (unsigned)((int)(f * speed) - 1) & 0xFFFF;
}

int main(void) {
    static const struct { int peak, base; float t; } w[] = {
        {255, 0, 0.70710677f}, {0, 255, -0.3f}, {200, 13, 1.0f}, {7, 250, 0.123456f},
        {128, 128, 0.5f}, {255, 1, -1.0f}, {0, 255, 1.5f}, {31, 200, -0.99999f},
        {0, 10, -0.99999988f}, {0, 35, -0.99999988f}, /* single precision: double gives another byte */
    };
    for (unsigned i = 0; i < sizeof w / sizeof w[0]; ++i)
        printf("wave %d %d 0x%08X 0x%02X\n", w[i].peak, w[i].base, bits(w[i].t), wave(w[i].peak, w[i].base, w[i].t));
    static const struct { float k; unsigned value, pct; float factor; } s[] = {
        {1.0f, 1234, 37, 1.3f}, {1.5f, 1234, 37, 1.3f}, {0.9f, 65535, 255, 0.77f},
        {1.0f, 100, 100, 2.0f}, {1.5f, 999, 3, 0.1f}, {0.9f, 4321, 77, 1.0f},
        {1.5f, 622, 239, 0.77f}, {1.5f, 5596, 71, 0.77f}, /* the division before the factor counts */
    };
    for (unsigned i = 0; i < sizeof s / sizeof s[0]; ++i)
        printf("scaled 0x%08X %u %u 0x%08X 0x%04X\n", bits(s[i].k), s[i].value, s[i].pct, bits(s[i].factor),
               scaled(s[i].k, s[i].value, s[i].pct, s[i].factor));
    static const struct { unsigned frames, speed; } l[] = {
        {0x8123, 0x3FAF5C29}, {40, 0x3F000000}, {0, 0x3F800000}, {100, 0x3EAA7EFA}, {1, 0x3F800000}, {0x7FFF, 0x3F7D70A4},
        {13581, 0x3C132E03}, {25027, 0x3C6EF2C6}, /* single precision product: double gives one more */
    };
    for (unsigned i = 0; i < sizeof l / sizeof l[0]; ++i)
        printf("length 0x%04X 0x%08X 0x%04X\n", l[i].frames, l[i].speed, length(l[i].frames, from_bits(l[i].speed)));
    return 0;
}
