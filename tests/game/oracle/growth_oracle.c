/* Golden values of the encounter module's stat growth gain, computed on MIPS
 * (mips-oracle): g = field x factor / value in single precision, plus 0.5 in
 * double precision, truncated, taken as a u16. Each line: field, factor,
 * value, then the gain as the routine stores it before a gain of 0 counts 1.
 * Run: ../shared/tools/mips-oracle tests/game/oracle/growth_oracle.c */
#include <stdio.h>

static unsigned gain(int field, unsigned factor, unsigned value) {
    volatile float f = (float)field, k = (float)factor, v = (float)value;
    volatile float g = f * k / v;
    volatile double d = (double)g + 0.5;
    return (unsigned)(int)d & 0xFFFF;
}

int main(void) {
    static const struct { int field; unsigned factor, value; } cases[] = {
        {300, 12, 100}, {30, 1, 100}, {-500, 40, 33}, {1, 1, 3}, {1, 1, 2}, {7, 3, 14},
        {32767, 65535, 1}, {65535, 65535, 7}, {9999, 250, 9990}, {120, 0, 55}, {5, 5, 0}, {0, 9, 0},
        {12345, 678, 4321}, {-1, 1, 1}, {2, 5, 20},
    };
    unsigned i;
    for (i = 0; i < sizeof cases / sizeof cases[0]; ++i)
        printf("{%d, %u, %u, 0x%X},\n", cases[i].field, cases[i].factor, cases[i].value,
               gain(cases[i].field, cases[i].factor, cases[i].value));
    return 0;
}
