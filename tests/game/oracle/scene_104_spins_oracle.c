/* Scene 104's spinning and rising parts compiled for MIPS (tools: mips-oracle):
   prints the rows of tests/game/scene_104/scene_104_spins_golden.h, bit for bit.
   Run: ../shared/tools/mips-oracle tests/game/oracle/scene_104_spins_oracle.c */
#include <stdio.h>

#include "oracle_bits.h"

/* U(x): truncated toward zero, a negative value 0xFFFFFFFF; the byte. */
static unsigned byte_of(float x) {
    int t = (int)x;
    /* Masking comes last, so 300 wraps to 44 and -5, first turned to 0xFFFFFFFF, gives 255. */
    return (t < 0 ? 0xFFFFFFFFu : (unsigned)t) & 0xFF;
}

int main(void) {
    /* Volatile makes the divisions run on the target instead of being folded at build time, which
       the zero divisor rows depend on. */
    volatile double second = 1000000.0, zero = 0.0, alpha = 127.0, big_alpha = 300.0, low_alpha = -5.0;
    static const unsigned long long down_us[] = {0ull, 3500000ull, 7000000ull, 6999999ull, 1000000ull};
    static const unsigned long long up_us[] = {0ull, 2000000ull, 4000000ull, 3999999ull, 1000000ull};
    static const unsigned long long rise_us[] = {0ull, 2500000ull, 4999999ull, 1007920ull, 0ull, 1000000ull};
    static const unsigned counts[] = {1, 2, 60, 118, 119};
    int i;
    printf("// spin-down: divisor bits (hi, lo), timer us, turn\n");
    for (i = 0; i < 5; ++i) {
        /* The last row divides a nonzero time by zero, so the fraction is infinite and the row
           records how the target converts the result to an integer. */
        double d = i < 4 ? second : zero;
        unsigned long long db = dbits(d);
        double f = (double)down_us[i] / d / 7.0;
        /* The value falls from 24 to 6 over 7 s; at 3.5 s it is 15, printed as turn 341. */
        float v = (float)(24.0 - 18.0 * f);
        printf("    {0x%08Xu, 0x%08Xu, %lluull, %d},\n", (unsigned)(db >> 32), (unsigned)db, down_us[i], (int)(v * 2048.0f / 90.0f));
    }
    printf("// spin-up: divisor bits (hi, lo), timer us, turn (before its sign)\n");
    for (i = 0; i < 5; ++i) {
        double d = i < 4 ? second : zero;
        unsigned long long db = dbits(d);
        double f = (double)up_us[i] / d / 4.0;
        /* At 2 s the fraction is 0.5 and the value 12, which gives turn 273. */
        float v = (float)(24.0 * f);
        printf("    {0x%08Xu, 0x%08Xu, %lluull, %d},\n", (unsigned)(db >> 32), (unsigned)db, up_us[i], (int)(v * 2048.0f / 90.0f));
    }
    printf("// fade-in: alpha double, divisor double, timer us, alpha byte\n");
    for (i = 0; i < 7; ++i) {
        double a = i < 4 ? alpha : (i == 4 ? big_alpha : (i == 5 ? low_alpha : alpha));
        double d = i < 6 ? second : zero;
        /* Rows 4 and 5 take the full 4 s, so their alphas of 300 and -5 reach byte_of unscaled. */
        unsigned long long us = i == 4 || i == 5 ? 4000000ull : up_us[i < 4 ? i : 4];
        printf("    {%.1f, %.1f, %lluull, %u},\n", a, d, us, byte_of((float)(a * ((double)us / d / 4.0))));
    }
    printf("// slow turn: count, alpha\n");
    /* A count of 60 gives 63.5, cut to 63; 119 still leaves 1. */
    for (i = 0; i < 5; ++i) printf("    {%u, %u},\n", counts[i], byte_of(127.0f + (-127.0f * (float)(int)counts[i]) / 120.0f));
    printf("// rise: divisor double, timer us, y bits (1007920 us: a fraction in single would round otherwise)\n");
    for (i = 0; i < 6; ++i) {
        double d = i < 4 ? second : zero;
        /* Everything stays in double until the one final cast; narrowing the fraction earlier
           would change the low bits. Over the zero divisor, time 0 gives NaN and 1000000 gives
           infinity. */
        float y = (float)((double)rise_us[i] / d / 5.0 * 31.0);
        printf("    {%.1f, %lluull, 0x%08Xu},\n", d, rise_us[i], bits(y));
    }
    return 0;
}
