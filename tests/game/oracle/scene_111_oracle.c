/* Golden values of scene 111's and the column's float math, computed on MIPS
 * (mips-oracle): the column layout's running y (start, spacing, then the
 * twelve values), and the rise y0 + ((y0 + 121) - y0) * (float(us / 1e6) / 10)
 * for start heights and timer readings (an infinite start gives NaN: the end is formed first and the start taken back). */
#include <stdio.h>
#include <string.h>

#include "oracle_bits.h"

int main(void) {
    static const float layout[][2] = {{-1169.7f, 195.0f}, {0.1f, 195.0f}, {-2340.3f, 195.3f}};
    for (unsigned i = 0; i < sizeof layout / sizeof layout[0]; ++i) {
        volatile float y = layout[i][0];
        printf("layout 0x%08X 0x%08X", bits(layout[i][0]), bits(layout[i][1]));
        for (int k = 0; k < 12; ++k) {
            printf(" 0x%08X", bits(y));
            y = y + layout[i][1];
        }
        printf("\n");
    }
    static const float starts[] = {9.0f, 0.1f, -77.3f, 1234.567f, 30000001.0f, 1.0f / 0.0f};
    static const unsigned long long us[] = {0ull, 16667ull, 3333333ull, 9999999ull, 10000000ull};
    for (unsigned i = 0; i < sizeof starts / sizeof starts[0]; ++i)
        for (unsigned j = 0; j < sizeof us / sizeof us[0]; ++j) {
            volatile double t = (double)us[j] / 1000000.0;
            volatile float f = (float)t / 10.0f;
            volatile float y0 = starts[i];
            volatile float end = y0 + 121.0f;
            volatile float y = y0 + (end - y0) * f;
            printf("rise 0x%08X %llu 0x%08X\n", bits(starts[i]), us[j], bits(y));
        }
    return 0;
}
