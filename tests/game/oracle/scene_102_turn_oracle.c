/* Scene 102's cut 3 part turn compiled for MIPS (tools: mips-oracle): prints
   the rows of tests/game/scene_102/scene_102_turn_golden.h, bit for bit.
   s = (float)(e / D1), a = (float)(D4 + D3 x (s / D2)) in double, heading =
   trunc(a x 2048 / 90) in single, the low 16 bits.
   Run: ../shared/tools/mips-oracle tests/game/oracle/scene_102_turn_oracle.c */
#include <stdio.h>
#include <string.h>

#include "oracle_bits.h"

int main(void) {
    /* the later readings where the double steps and a single or half-single reading part ways */
    static const unsigned long long us[] = {0, 1, 999999, 2345678, 4444443, 5999999, 1983398, 1775390, 5837507, 5604532, 3571481};
    static const double sets[][3] = {{6.0, 90.0, 180.0}, {6.0, 359.9, -45.7}, {3.3, -123.45, 0.1}};
    volatile double d1 = 1000000.0;
    int i, k;
    printf("// {us, D2, D3, D4, a bits, heading}\n");
    for (k = 0; k < 3; ++k)
        for (i = 0; i < 11; ++i) {
            volatile double d2 = sets[k][0], d3 = sets[k][1], d4 = sets[k][2];
            float s = (float)((double)us[i] / d1);
            volatile float a = (float)(d4 + d3 * ((double)s / d2));
            volatile float deg = a * 2048.0f / 90.0f;
            short heading = (short)(int)deg;
            printf("    {%llu, %.17g, %.17g, %.17g, 0x%08Xu, %d},\n", us[i], sets[k][0], sets[k][1], sets[k][2], bits(a), heading);
        }
    return 0;
}
