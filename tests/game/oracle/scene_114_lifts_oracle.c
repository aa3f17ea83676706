/* Golden values of scene 114's later ramps, computed on MIPS (mips-oracle).
 * s = (float)(us / P) with P the data's microseconds per second (double);
 * q = s * 0.25 (a quarter of the seconds, as the game forms it). Part 0's
 * last rise (q * 121.0) + 147.0; member 0's lift, stage 1 q * 122.0 and
 * stage 2 (q * 121.0) + 122.0; member 1's approach (s / D) * (25.0 - h0) + h0
 * over the data's D; its last ramp (q * (268.0 - h0)) + h0.
 * Run: ../shared/tools/mips-oracle tests/game/oracle/scene_114_lifts_oracle.c */
#include <stdio.h>
#include <string.h>

#include "oracle_bits.h"

static float from_bits(unsigned u) { float f; memcpy(&f, &u, 4); return f; }

int main(void) {
    static const unsigned us[] = {1u, 333333u, 1234567u, 2718281u, 3999999u};
    static const double per_second[] = {1000000.0, 999999.75};
    static const unsigned lengths[] = {0x41100000u /* 9.0 */, 0x41108888u /* 9.033333 */};
    static const unsigned starts[] = {0x42700000u /* 60.0 */, 0x41C5999Au /* 24.7 */, 0xC0533333u /* -3.3 */};
    for (unsigned p = 0; p < 2; ++p)
        for (unsigned i = 0; i < 5; ++i) {
            volatile double e = (double)us[i] / per_second[p];
            volatile float s = (float)e;
            volatile float q = s * 0.25f;
            volatile float rise = q * 121.0f + 147.0f;
            volatile float lift1 = q * 122.0f;
            volatile float lift2 = q * 121.0f + 122.0f;
            printf("ramp %u %u 0x%08X 0x%08X 0x%08X\n", us[i], p, bits(rise), bits(lift1), bits(lift2));
            for (unsigned k = 0; k < 3; ++k) {
                volatile float h0 = from_bits(starts[k]);
                volatile float last = q * (268.0f - h0) + h0;
                for (unsigned d = 0; d < 2; ++d) {
                    volatile float f = s / from_bits(lengths[d]);
                    volatile float approach = f * (25.0f - h0) + h0;
                    printf("member %u %u 0x%08X 0x%08X 0x%08X 0x%08X\n", us[i], p, starts[k], lengths[d], bits(approach), bits(last));
                }
            }
        }
    return 0;
}
