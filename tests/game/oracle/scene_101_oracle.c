/* Scene 101's ramp recipes compiled for MIPS (tools: mips-oracle): prints the
   rows of tests/game/scene_101/scene_101_golden.h, bit for bit.
   Run: ../shared/tools/mips-oracle tests/game/oracle/scene_101_oracle.c */
#include <stdio.h>
#include <string.h>

#include "oracle_bits.h"


/* s = float(us / D - B) as the motion steps form it. */
static float s_of(unsigned long long us, double d, double b) { return (float)((double)us / d - b); }

int main(void) {
    /* (us, D): f = 0, 0.5, 1 of a 2 s, 18 s and 9 s window from 0, and NaN (0 / 0). */
    static const unsigned long long us2[] = {0, 1000000, 2000000, 0};
    static const unsigned long long us18[] = {0, 9000000, 18000000, 0};
    static const unsigned long long us9[] = {0, 4500000, 9000000, 0};
    static const double d[] = {1e6, 1e6, 1e6, 0.0};
    int i;
    printf("// {sum widened from u in single, sum in single, product +8, product -8, heading +180, heading -180,\n");
    printf("//  rise y of part 7, heading of part 7 (F = 370), widened actor-timer ramp}\n");
    for (i = 0; i < 4; ++i) {
        float s2 = s_of(us2[i], d[i], 0.0), s18 = s_of(us18[i], d[i], 0.0), s9 = s_of(us9[i], d[i], 0.0);
        float u2 = s2 / 2.0f, u18 = s18 / 18.0f, u9 = s9 / 9.0f;
        float sum_wide = (float)((double)u2 * -2.5 + 2.5);
        volatile float sum_single = u2 * 2.5f + -2.5f;
        volatile float p8 = u18 * 8.0f, m8 = u18 * -8.0f;
        volatile float deg_p = u9 * 180.0f, deg_m = u9 * -180.0f;
        short hp = (short)(int)(deg_p * 2048.0f / 90.0f), hm = (short)(int)(deg_m * 2048.0f / 90.0f);
        volatile float rise = u9 * 18.0f + 16.0f;
        volatile float a = 370.0f * u9;
        int turns = (int)(a / 360.0f);
        volatile float wrapped = a - (float)(int)(360u * (unsigned)turns);
        short h7 = (short)(int)(wrapped * 2048.0f / 90.0f);
        double t = (double)us2[i] / d[i];
        volatile float rate = -2.0f / 3.0f;
        float lowered = (float)((double)19.5f + t * (double)rate);
        printf("    {0x%08Xu, 0x%08Xu, 0x%08Xu, 0x%08Xu, %d, %d, 0x%08Xu, %d, 0x%08Xu},\n", bits(sum_wide), bits(sum_single),
               bits(p8), bits(m8), hp, hm, bits(rise), h7, bits(lowered));
    }
    {
        /* The widened ramp where single arithmetic would round otherwise: t = 1.522655 s. */
        double t = 1522655.0 / 1e6;
        volatile float rate = -2.0f / 3.0f;
        printf("// the widened ramp at 1,522,655 us\n    0x%08Xu\n", bits((float)((double)19.5f + t * (double)rate)));
    }
    return 0;
}
