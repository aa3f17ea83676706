/* Scene 107's timed moves compiled for MIPS (tools: mips-oracle): prints the
   rows of tests/game/scene_107/scene_107_moves_golden.h, bit for bit.
   Run: ../shared/tools/mips-oracle tests/game/oracle/scene_107_moves_oracle.c */
#include <stdio.h>

#include "oracle_bits.h"

/* t = (float)(us / D) in double, then the move in single. */
static float seconds(unsigned long long us, double d) { return (float)((double)us / d); }

int main(void) {
    volatile double million = 1000000.0, zero = 0.0;
    /* Zero over zero is computed at run time, so the printed NaN bits are the target's own. */
    double nan_divisor = zero / zero;
    /* The last two times sit mid-move and are nonzero, because they pair with the NaN and zero
       divisors; zero over zero would only repeat the NaN case. */
    static const unsigned long long walk_us[] = {0ull, 3750000ull, 7499999ull, 3750000ull, 3750000ull};
    static const unsigned long long four_us[] = {0ull, 2000000ull, 3999999ull, 2000000ull, 2000000ull};
    static const unsigned long long two_us[] = {0ull, 1000000ull, 1999999ull, 1000000ull, 1000000ull};
    volatile float start = -20.5f, span = 13.3f, seven_half = 7.5f;
    volatile float z0 = -10.0f, zr = -29.0f, quarter = 0.25f, x0 = 35.0f, xr = -13.0f, half = 0.5f;
    int i;
    printf("// the short walk: start, span, D bits (hi, lo), us, z bits\n");
    for (i = 0; i < 5; ++i) {
        double d = i < 3 ? million : i == 3 ? nan_divisor : zero;
        float t = seconds(walk_us[i], d);
        /* The divisor is printed as two 32-bit halves, since a decimal print would lose the NaN's
           exact bits. */
        unsigned long long db = dbits(d);
        /* The time is divided by 7.5 before the span multiplies it, and that order fixes the
           rounding. At 3.75 s the ratio is 0.5 and z is about -13.85. */
        printf("    {0x%08Xu, 0x%08Xu, 0x%08Xu, 0x%08Xu, %lluull, 0x%08Xu},\n", bits(start), bits(span), (unsigned)(db >> 32),
               (unsigned)db, walk_us[i], bits(start + span * (t / seven_half)));
    }
    printf("// the long kind-283 move: D bits (hi, lo), us, z bits\n");
    for (i = 0; i < 5; ++i) {
        double d = i < 3 ? million : i == 3 ? nan_divisor : zero;
        float q = seconds(four_us[i], d);
        unsigned long long db = dbits(d);
        /* This move scales by 0.25 rather than dividing by 4; 2 s gives 0.5 and z = -24.5. A zero
           divisor drives z to minus infinity. */
        printf("    {0x%08Xu, 0x%08Xu, %lluull, 0x%08Xu},\n", (unsigned)(db >> 32), (unsigned)db, four_us[i], bits(z0 + zr * (quarter * q)));
    }
    printf("// the long kind-52 move: D bits (hi, lo), us, x bits\n");
    for (i = 0; i < 5; ++i) {
        double d = i < 3 ? million : i == 3 ? nan_divisor : zero;
        float q = seconds(two_us[i], d);
        unsigned long long db = dbits(d);
        /* At 1 s the factor is 0.5, so x = 35 - 6.5 = 28.5. */
        printf("    {0x%08Xu, 0x%08Xu, %lluull, 0x%08Xu},\n", (unsigned)(db >> 32), (unsigned)db, two_us[i], bits(x0 + xr * (half * q)));
    }
    return 0;
}
