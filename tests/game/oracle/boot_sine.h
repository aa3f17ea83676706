/* The boot segment's sine table (a quarter wave of 8192 steps, single precision)
   and its table functions, quadrant by quadrant (their zeros keep their signs:
   the cosine of a quarter turn is -0). Plain C, included by the oracles. */
#ifndef CV_TESTS_BOOT_SINE_H
#define CV_TESTS_BOOT_SINE_H

#include <math.h>

static float table_sine(unsigned i) { return (float)sin(i * 2.0 * M_PI / 8192.0); }
static float tsin(unsigned a) {
    a &= 0x1FFF;
    if (a < 2048) return table_sine(a);
    if (a < 4096) return table_sine(4096 - a);
    if (a < 6144) return -table_sine(a - 4096);
    return -table_sine(8192 - a);
}
static float tcos(unsigned a) {
    a &= 0x1FFF;
    if (a < 2048) return table_sine(2048 - a);
    if (a < 4096) return -table_sine(a - 2048);
    if (a < 6144) return -table_sine(6144 - a);
    return table_sine(a - 6144);
}

#endif
