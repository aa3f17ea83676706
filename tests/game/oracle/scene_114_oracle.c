/* Golden values of scene 114's moves and pulse, computed on MIPS
 * (mips-oracle). A move's seconds s = (float)(us / D) with D the data's
 * microseconds per second (double); the descents 145.0 - 120.0 (s / T) over
 * the data's T; the rises 25.0 + 122.0 (s / 4.0); member 1's rise
 * (147.0 - h0) (s / 4.0) + h0 from the height its move began at; the pulse
 * level (int)(127.0 t + 128.0) rising and (int)(255.0 - 128.0 t) falling,
 * t = c / 30.0 for c = 0..30, c taken unsigned.
 * Run: ../shared/tools/mips-oracle tests/game/oracle/scene_114_oracle.c */
#include <stdio.h>
#include <string.h>

#include "oracle_bits.h"

static float from_bits(unsigned u) { float f; memcpy(&f, &u, 4); return f; }

int main(void) {
    static const unsigned us[] = {1234567u, 2718281u, 3999999u, 333333u, 4500001u};
    static const double per_second[] = {1000000.0, 999999.75};
    static const unsigned durations[] = {0x41108888u /* 9.033333 */, 0x41000000u /* 8.0 */};
    static const unsigned starts[] = {0x42700000u /* 60.0 */, 0x41C5999Au /* 24.7 */, 0xC0533333u /* -3.3 */};
    for (unsigned d = 0; d < 2; ++d)
        for (unsigned i = 0; i < 5; ++i) {
            volatile double e = (double)us[i] / per_second[d];
            volatile float s = (float)e;
            for (unsigned t = 0; t < 2; ++t) {
                volatile float u = s / from_bits(durations[t]);
                volatile float h = 145.0f - 120.0f * u;
                printf("descent %u %u 0x%08X 0x%08X\n", us[i], d, durations[t], bits(h));
            }
            volatile float q = s / 4.0f;
            volatile float r = 25.0f + 122.0f * q;
            printf("rise %u %u 0x%08X\n", us[i], d, bits(r));
            for (unsigned k = 0; k < 3; ++k) {
                volatile float h0 = from_bits(starts[k]);
                volatile float m = (147.0f - h0) * q + h0;
                printf("member %u %u 0x%08X 0x%08X\n", us[i], d, starts[k], bits(m));
            }
        }
    for (unsigned phase = 0; phase < 2; ++phase)
        for (unsigned c = 0; c <= 30; ++c) {
            volatile float t = (float)c / 30.0f;
            volatile float v = phase == 0 ? 127.0f * t + 128.0f : 255.0f - 128.0f * t;
            printf("pulse %u %u %d\n", phase, c, (int)v);
        }
    return 0;
}
