/* The boot segment's angle routines over the synthetic tables of
   angle_tables.h (8192 units a turn): sine, cosine and the table arctangent, as
   the game computes them. Plain C, included by the oracles after angle_tables.h. */
#ifndef CV_TESTS_BOOT_ANGLES_H
#define CV_TESTS_BOOT_ANGLES_H

#include <math.h>

static int trunc_w(double d) { return (d >= -2147483648.0 && d < 2147483648.0) ? (int)d : 0x7FFFFFFF; }

static float bsin(unsigned a) {
    unsigned b = a & 0x1FFF;
    if (b < 2048) return at_boot_sine(b);
    if (b < 4096) return at_boot_sine(4096 - b);
    if (b < 6144) return -at_boot_sine(b - 4096);
    return -at_boot_sine(8192 - b);
}
static float bcos(unsigned a) {
    unsigned b = a & 0x1FFF;
    if (b < 2048) return at_boot_sine(2048 - b);
    if (b < 4096) return -at_boot_sine(b - 2048);
    if (b < 6144) return -at_boot_sine(6144 - b);
    return at_boot_sine(b - 6144);
}
static int ridx(float s, float l) { int m = trunc_w((s * 2048.0f) / l); return m > 2048 ? 2048 : m; }
static unsigned batan2(float x, float y) {
    float ax = fabsf(x), ay = fabsf(y);
    int h, r;
    if (ay > ax) { int m = ridx(ax, ay); h = at_boot_atan(m); if (m != 0 && x * y < 0.0f) h += 1; }
    else if (ax > ay) { int m = ridx(ay, ax); h = 2048 - at_boot_atan(m); if (m != 0 && x * y > 0.0f) h -= 1; }
    else h = 1024;
    if (!(y < 0.0f)) r = x < 0.0f ? 8192 - h : h;
    else r = x < 0.0f ? 4096 + h : 4096 - h;
    return (unsigned)r & 0x1FFF;
}

#endif
