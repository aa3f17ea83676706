/* Scene 108's timed turn and slide compiled for MIPS (tools: mips-oracle):
   prints the rows of tests/game/scene_108/scene_108_golden.h, bit for bit.
   Run: ../shared/tools/mips-oracle tests/game/oracle/scene_108_oracle.c */
#include <stdio.h>

#include "oracle_bits.h"

/* The turn: t = (float)(us / D / 2.0), heading = trunc((rate t + base) 2048 / 90), low 16 bits. */
static unsigned short turn(unsigned long long us, double d, float rate, float base) {
    volatile double two = 2.0;
    float t = (float)((double)us / d / two);
    float deg = rate * t + base;
    return (unsigned short)(int)(deg * 2048.0f / 90.0f);
}

/* The slide: u = (float)(us / D / q); x = x0 + rx u (single), z = (float)(Z0 + RZ u) (double). */
static void slide(unsigned long long us, double d, double q, float x0, float rx, double z0, double rz, float* x, float* z) {
    float u = (float)((double)us / d / q);
    *x = x0 + rx * u;
    *z = (float)(z0 + rz * (double)u);
}

int main(void) {
    volatile double million = 1000000.0, zero = 0.0;
    double nan_divisor = zero / zero;
    static const unsigned long long turn_us[] = {0ull, 1000000ull, 1999999ull, 2000000ull, 1000000ull};
    static const float rates[] = {-90.0f, 180.0f, 33.3f};
    static const float bases[] = {10.0f, 350.5f, -12.7f};
    static const unsigned long long slide_us[] = {0ull, 500000ull, 1020000ull, 510000ull, 500000ull};
    volatile float x0 = -61.25f, rx = 10.5f;
    volatile double z0 = 272.3, rz_half = 10.5, rz_one = -10.7, half = 0.5, one = 1.0;
    int i, r;
    printf("// turns: rate, base, D bits (hi, lo), us, heading\n");
    for (r = 0; r < 3; ++r)
        for (i = 0; i < 5; ++i) {
            double d = i < 4 ? million : nan_divisor;
            unsigned long long db = dbits(d);
            printf("    {0x%08Xu, 0x%08Xu, 0x%08Xu, 0x%08Xu, %lluull, 0x%04Xu},\n", bits(rates[r]), bits(bases[r]), (unsigned)(db >> 32),
                   (unsigned)db, turn_us[i], turn(turn_us[i], d, rates[r], bases[r]));
        }
    printf("// slides: q bits (hi), D bits (hi, lo), us, x bits, z bits\n");
    for (r = 0; r < 2; ++r)
        for (i = 0; i < 5; ++i) {
            double d = i < 4 ? million : nan_divisor, q = r == 0 ? half : one;
            unsigned long long db = dbits(d);
            float x, z;
            slide(slide_us[i], d, q, x0, rx, z0, r == 0 ? rz_half : rz_one, &x, &z);
            printf("    {0x%08Xu, 0x%08Xu, 0x%08Xu, %lluull, 0x%08Xu, 0x%08Xu},\n", (unsigned)(dbits(q) >> 32), (unsigned)(db >> 32),
                   (unsigned)db, slide_us[i], bits(x), bits(z));
        }
    return 0;
}
