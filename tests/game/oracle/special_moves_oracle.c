/* Golden values of the encounter module's special-move arithmetic, computed on
 * MIPS (mips-oracle): the status-4 count (low byte of f x (80 a b / 100),
 * truncated), the percentage with a floor, and a base value times the
 * module's double factor, truncated to a u16.
 * Run: ../shared/tools/mips-oracle tests/game/oracle/special_moves_oracle.c */
#include <stdio.h>

#include "oracle_bits.h"

static unsigned status_count(unsigned a, unsigned b, float f) {
    int n = (int)(80 * a * b) / 100;
    volatile float t = f * (float)n;
    return (unsigned)(int)t & 0xFF;
}

static unsigned percent_floor(short v, unsigned p, unsigned floor) {
    volatile float f = (float)v * (float)p / 100.0f;
    return (float)floor <= f ? (unsigned)(int)f & 0xFFFF : floor;
}

static unsigned base_value(unsigned v, double k) {
    volatile double d = (double)v * k;
    return (unsigned)(int)d & 0xFFFF;
}

int main(void) {
    static const struct { unsigned a, b; float f; } s4[] = {
        {2, 50, 1.0f}, {2, 0, 1.0f}, {2, 160, 1.0f}, {2, 255, 0.75f}, {3, 7, 1.3f}, {255, 255, 1.0f}, {2, 33, 0.6f}};
    static const struct { short v; unsigned p, floor; } pf[] = {
        {1000, 15, 100}, {1000, 15, 200}, {-1000, 15, 0}, {333, 33, 1}, {32767, 255, 0}, {7, 50, 3}, {7, 50, 4}};
    static const struct { unsigned v; double k; } bv[] = {
        {100, 0.85}, {999, 1.1}, {65535, 1.5}, {3, 0.333333}, {0, 2.0}, {1234, 0.07}};
    unsigned i;
    for (i = 0; i < sizeof s4 / sizeof s4[0]; ++i) printf("s4 {%u, %u, 0x%08X, 0x%X},\n", s4[i].a, s4[i].b, bits(s4[i].f), status_count(s4[i].a, s4[i].b, s4[i].f));
    for (i = 0; i < sizeof pf / sizeof pf[0]; ++i) printf("pf {%d, %u, %u, 0x%X},\n", pf[i].v, pf[i].p, pf[i].floor, percent_floor(pf[i].v, pf[i].p, pf[i].floor));
    for (i = 0; i < sizeof bv / sizeof bv[0]; ++i) printf("bv {%u, 0x%016llX, 0x%X},\n", bv[i].v, dbits(bv[i].k), base_value(bv[i].v, bv[i].k));
    return 0;
}
