/* Golden values of an actor's model boxes and of the combatant wall
 * correction, computed on MIPS (mips-oracle) from the inputs the tests plant:
 * the heading's sine and cosine from the planted angle table, single-precision
 * frame arithmetic, the +5.0 lift and the margin in double precision. */
#include <stdio.h>
#include <string.h>

#include "oracle_bits.h"

#include "angle_tables.h"


static float box[12]; /* +0xB0..+0xDC */
static void include(float v, int hi, int lo) {
    if (v > box[hi]) box[hi] = v;
    else if (v < box[lo]) box[lo] = v;
}
static void add(volatile float x, volatile float y, volatile float z, float ox, float oz, float s, float c, int full) {
    volatile float dx = x - ox, dz = z - oz;
    volatile float u = c * dx + s * dz;
    volatile float v = c * dz + (-dx) * s;
    include(u, 0, 3);
    include(v, 2, 5);
    if (!full) return;
    include(y, 7, 10);
    include(u, 6, 9);
    include(v, 8, 11);
}

int main(void) {
    /* Model boxes: root heading -0x300, so s = sin(0x300), c = cos(0x300). */
    volatile float s = at_boot_sine(0x300), c = at_boot_sine(0x500);
    const float ox = 1.5f, oz = -2.25f;
    /* Loop points of parts 7 and 8 (full) and 9 (horizontal only), then points
     * 26 and 27, then the stored points of parts 9, 12, 15, 18 (horizontal),
     * 6 and 1 (full): the order of the test's table. */
    static const float pts[][4] = {
        {4.0f, 3.0f, -1.0f, 1}, {-2.5f, 7.5f, 0.5f, 1}, {9.0f, -4.0f, -8.0f, 0}, {1.0f, 12.0f, 3.0f, 1},
        {0.25f, -1.5f, -6.0f, 1}, {-7.0f, 20.0f, 2.0f, 0}, {3.0f, 1.0f, 5.5f, 0}, {2.0f, 2.0f, -9.5f, 0},
        {-1.0f, -3.0f, 1.0f, 0}, {6.5f, 9.0f, -3.0f, 1}, {-3.5f, -2.0f, -4.0f, 1}};
    for (unsigned i = 0; i < sizeof pts / sizeof pts[0]; ++i)
        add(pts[i][0], pts[i][1], pts[i][2], ox, oz, s, c, pts[i][3] != 0.0f);
    for (int i = 0; i < 12; ++i) printf("box_%d 0x%08X\n", i, bits(box[i]));

    /* Wall correction: yaw 0x300 (s = sin 0x300, c = cos 0x300), box u -1.25..2.0,
     * v -0.5..3.0, R = (10, 1, -4), the last probe (3) hits at (11.5, 6.2, -6.0),
     * margin 0.75. */
    volatile float ws = at_boot_sine(0x300), wc = at_boot_sine(0x500);
    volatile float max_u = 2.0f, min_u = -1.25f, max_v = 3.0f, min_v = -0.5f;
    volatile float u = (min_u + max_u) / 2.0f, w = min_v;
    volatile float oxw = u * wc + w * ws, ozw = (-u) * ws + w * wc;
    volatile float rx = 10.0f, ry = 1.0f, rz = -4.0f;
    volatile float sx = rx + oxw, sy = (float)((double)ry + 5.0), sz = rz + ozw;
    volatile float dx = 11.5f - sx, dy = 6.2f - sy, dz = -6.0f - sz;
    volatile float sq = dx * dx + dy * dy + dz * dz;
    volatile float len = sqrtf(sq);
    volatile double margin = 0.75;
    volatile float k = (float)(1.0 - margin / (double)len);
    printf("wall_start 0x%08X 0x%08X 0x%08X\n", bits(sx), bits(sy), bits(sz));
    printf("wall_k 0x%08X\n", bits(k));
    printf("wall_x 0x%08X\nwall_y 0x%08X\nwall_z 0x%08X\n", bits(rx + dx * k), bits(ry + dy * k), bits(rz + dz * k));
    return 0;
}
