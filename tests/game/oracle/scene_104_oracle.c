/* Scene 104's two light ramps compiled for MIPS (tools: mips-oracle): prints
   the rows of tests/game/scene_104/scene_104_golden.h, bit for bit.
   Run: ../shared/tools/mips-oracle tests/game/oracle/scene_104_oracle.c */
#include <stdio.h>

#include "oracle_bits.h"

/* U(x): truncated toward zero, a negative value 0xFFFFFFFF; the colour byte. */
static unsigned colour(float x) {
    int t = (int)x;
    return (t < 0 ? 0xFFFFFFFFu : (unsigned)t) & 0xFF;
}
/* S(x): truncated toward zero; the target byte, signed. */
static int target(float x) { return (signed char)(int)x; }

int main(void) {
    volatile double d_half = 500000.0, d_zero = 0.0;
    volatile double g_change = 300.0, g_start = -3.7, b_change = -60.0, b_start = 200.0;
    volatile float down_k = 7.3f;
    volatile double r_up = 255.0, g_up = 260.9;
    volatile float up_k = 9.1f;
    static const unsigned long long down_us[] = {0ull, 1750000ull, 3500000ull, 0ull, 1000000ull};
    static const unsigned long long up_us[] = {0ull, 1000000ull, 2000000ull, 0ull, 1000000ull};
    int i;
    printf("// first ramp: divisor bits (hi, lo), timer us, green, blue, target\n");
    for (i = 0; i < 5; ++i) {
        double d = i < 3 ? d_half : d_zero;
        unsigned long long db = dbits(d);
        double f = (double)down_us[i] / d / 7.0;
        float a = (float)(17.0 - 11.0 * f);
        float g = (float)(g_start + g_change * f), b = (float)(b_start + b_change * f);
        printf("    {0x%08Xu, 0x%08Xu, %lluull, %u, %u, %d},\n", (unsigned)(db >> 32), (unsigned)db, down_us[i], colour(g),
               colour(b), target(down_k * a));
    }
    printf("// second ramp: divisor bits (hi, lo), timer us, red, green, target\n");
    for (i = 0; i < 5; ++i) {
        double d = i < 3 ? d_half : d_zero;
        unsigned long long db = dbits(d);
        double f = (double)up_us[i] / d / 4.0;
        float a = (float)(17.0 * f);
        float r = (float)(r_up * f), g = (float)(g_up * f);
        printf("    {0x%08Xu, 0x%08Xu, %lluull, %u, %u, %d},\n", (unsigned)(db >> 32), (unsigned)db, up_us[i], colour(r),
               colour(g), target(255.0f - up_k * a));
    }
    return 0;
}
