/* Golden values of scenes 116 and 117, computed on MIPS (mips-oracle):
 * scene 116's rises, f = (float)(us / 1000000.0) / 2.5 and f * 13.0 - 32.0 in
 * single precision, for a few timer readings; scene 117's row of parts lined
 * up at d * i + (-51.0) and slid toward a + (-940.0) from -51.0 + a
 * (a = d * i) by r = (float)(us / 1000000.0) / D, x = (end - start) * r + start,
 * for two spacings d, two durations D (below and above 7.6000004) and a few
 * timer readings.
 * Run: ../shared/tools/mips-oracle tests/game/oracle/scenes_116_117_oracle.c */
#include <stdio.h>
#include <string.h>

#include "oracle_bits.h"

static float from_bits(unsigned u) { float f; memcpy(&f, &u, 4); return f; }

int main(void) {
    static const unsigned long long rise_us[] = {1ull, 333333ull, 1250000ull, 1999999ull, 2499999ull};
    printf("rises");
    for (unsigned k = 0; k < 5; ++k) {
        volatile double e = (double)rise_us[k] / 1000000.0;
        volatile float f = (float)e / 2.5f;
        volatile float v = f * 13.0f - 32.0f;
        printf(" 0x%08X", bits(v));
    }
    printf("\n");
    static const unsigned spacing[] = {0x42BB0000u /* 93.5 */, 0x4159999Au /* 13.6 */};
    static const unsigned duration[] = {0x40F33333u /* 7.6 */, 0x41000000u /* 8.0 */};
    static const unsigned long long slide_us[] = {1ull, 3800000ull, 7599999ull, 7600000ull};
    for (unsigned s = 0; s < 2; ++s) {
        const float d = from_bits(spacing[s]);
        printf("line 0x%08X", spacing[s]);
        for (int k = 1; k <= 5; ++k) {
            volatile float i = (float)(k - 1);
            volatile float x = d * i + -51.0f;
            printf(" 0x%08X", bits(x));
        }
        printf("\n");
        for (unsigned t = 0; t < 2; ++t)
            for (unsigned u = 0; u < 4; ++u) {
                volatile double e = (double)slide_us[u] / 1000000.0;
                volatile float r = (float)e / from_bits(duration[t]);
                printf("slide 0x%08X 0x%08X %llu", spacing[s], duration[t], slide_us[u]);
                for (int k = 1; k <= 5; ++k) {
                    volatile float i = (float)(k - 1);
                    volatile float a = d * i;
                    volatile float start = -51.0f + a;
                    volatile float end = a + -940.0f;
                    volatile float x = (end - start) * r + start;
                    printf(" 0x%08X", bits(x));
                }
                printf("\n");
            }
    }
    return 0;
}
