/* Golden values of scene 112's drops, computed on MIPS (mips-oracle): y = (q /
 * F) * k + y0 in single precision, q = float(us / 1e6), for both short and
 * long drops (F the module's floats, planted as 0.33 and 0.8, apart from the
 * durations the timer tests take) and the 2.5 s drop (F 2.5), at several timer readings. */
#include <stdio.h>
#include <string.h>

#include "oracle_bits.h"

static float from_bits(unsigned u) { float f; memcpy(&f, &u, 4); return f; }

int main(void) {
    static const struct { unsigned f; float k, y0; } drops[] = {
        {0x3EA8F5C3u, -105.0f, -69.0f}, {0x3F4CCCCDu, -102.0f, -116.0f}, {0x40200000u, -212.0f, 158.0f}};
    static const unsigned long long us[] = {0ull, 16667ull, 100000ull, 333333ull, 766666ull, 1234567ull, 2499999ull};
    for (unsigned i = 0; i < sizeof drops / sizeof drops[0]; ++i)
        for (unsigned j = 0; j < sizeof us / sizeof us[0]; ++j) {
            volatile double e = (double)us[j];
            volatile float q = (float)(e / 1000000.0);
            volatile float y = (q / from_bits(drops[i].f)) * drops[i].k + drops[i].y0;
            printf("drop 0x%08X 0x%08X 0x%08X %llu 0x%08X\n", drops[i].f, bits(drops[i].k), bits(drops[i].y0), us[j], bits(y));
        }
    return 0;
}
