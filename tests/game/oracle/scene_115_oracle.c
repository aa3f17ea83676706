/* Golden values of scene 115's member-1 rise, computed on MIPS (mips-oracle):
 * s = (float)((double)us / 1000000.0), y = start + (s / 5.0f) * 178.0f in
 * single precision, for a start of -3.7 and five elapsed times; the column
 * scroll on a y: (int)y < -1169 takes the wrap first, then - 1.0, for two
 * wraps and six heights (a NaN among them); the column's heights Y(3) = start,
 * Y(n + 1) = Y(n) + 195.0 in single precision, to Y(14), for three starts.
 * Run: ../shared/tools/mips-oracle tests/game/oracle/scene_115_oracle.c */
#include <stdio.h>
#include <string.h>

#include "oracle_bits.h"

static float from_bits(unsigned u) { float f; memcpy(&f, &u, 4); return f; }

int main(void) {
    static const unsigned long long us[] = {1ull, 1234567ull, 2500000ull, 3333333ull, 4999999ull};
    volatile double per_second = 1000000.0;
    const unsigned start = 0xC06CCCCDu; /* -3.7 */
    for (unsigned i = 0; i < 5; ++i) {
        volatile double t = (double)us[i] / per_second;
        volatile float s = (float)t;
        volatile float u = s / 5.0f;
        volatile float y = from_bits(start) + u * 178.0f;
        printf("rise 0x%08X %llu 0x%08X\n", start, us[i], bits(y));
    }
    static const unsigned ys[] = {0xC4923000u /* -1169.5 */, 0xC4923CCDu /* -1169.9 */, 0xC4923FFFu, 0xC4924000u /* -1170.0 */,
                                  0xC4925000u /* -1170.5 */, 0x7FC00000u /* NaN */};
    static const unsigned wraps[] = {0x44924000u /* 1170.0 */, 0x42C83333u /* 100.1 */};
    for (unsigned w = 0; w < 2; ++w)
        for (unsigned i = 0; i < 6; ++i) {
            volatile float y = from_bits(ys[i]);
            if ((int)y < -1169) y = from_bits(wraps[w]);
            volatile float r = y - 1.0f;
            printf("scroll 0x%08X 0x%08X 0x%08X\n", wraps[w], ys[i], bits(r));
        }
    static const unsigned starts[] = {0x3DCCCCCDu /* 0.1 */, 0xC48D5666u /* -1130.7 */, 0x4B7FFFFFu /* 16777215.0 */};
    for (unsigned k = 0; k < 3; ++k) {
        volatile float y = from_bits(starts[k]);
        printf("column 0x%08X", starts[k]);
        for (unsigned n = 3; n <= 14; ++n) {
            printf(" 0x%08X", bits(y));
            y = y + 195.0f;
        }
        printf("\n");
    }
    return 0;
}
