/* The combatants' turning step and elliptical footprints compiled for MIPS
   (tools: mips-oracle) over the synthetic angle tables: the step read from the
   side's speed in 13 bits and the heading it leaves, the ellipse's radius
   toward an angle (single floats, sqrt.s), the footprint's centre turned by
   the heading, and the extent bytes from the reaches and the file's doubles
   (double sums, truncation toward zero, the blend in single floats). Prints
   the rows of
   tests/game/encounter/combatant_geometry_golden.h.
   Run: ../shared/tools/mips-oracle tests/game/oracle/combatant_geometry_oracle.c */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "angle_tables.h"
#include "boot_angles.h"

/* Sign-extends the low 13 bits, giving -4096 to 4095, so a difference of two headings becomes the
   shorter way round: 0x1F00 - 0x0040 is 0x1EC0, which comes out as -320. */
static int s13(unsigned v) { return (int)(v << 19) >> 19; }

/* Where the sine is 0 and the cosine is 1, q is a * a and the radius is b, not a; with the two
   swapped it is a. The order of the axes therefore matters to callers. */
static float ellipse(float a, float b, unsigned t) {
    const float s = bsin(t), c = bcos(t);
    const float q = (a * c) * (a * c) + (b * s) * (b * s);
    /* A zero axis can leave q at 0, as a = 0 does where the sine is 0; returning 0 avoids dividing
       0 by 0. */
    return q <= 0.0f ? 0.0f : (a * b) / sqrtf(q);
}

int main(void) {
    static const float speeds[][2] = {/* +0x10, +0x14 */
                                      {1.0f, 0.0f},    {1.0f, 2.5f},  {0.75f, -3.0f}, {100.0f, 0.0f},
                                      {1.0f, 31.99f},  {64.0f, 0.0f}, {0.3f, 0.0f},   {47.123f, 0.0f}};
    static const short turns[][2] = {/* heading, wanted */
                                     {0, 0},       {200, 0},      {0, 200},       {0x1F00, 0x0040},
                                     {0x0800, 0x1C00}, {0x1000, 0}, {0x0123, 0x1ABC}, {-5, 0x1FF0}};
    printf("// heading step: speed, second speed, heading, wanted -> heading, missing steps\n");
    for (unsigned i = 0; i < sizeof speeds / sizeof speeds[0]; ++i)
        for (unsigned t = 0; t < sizeof turns / sizeof turns[0]; ++t) {
            const int c = turns[t][0], w = turns[t][1];
            /* An exact half turn, 0x1000 against 0, wraps to -4096 and so is resolved by turning
               upwards. */
            const int d = s13((unsigned)(c - w));
            /* The second speed takes over only when it is above zero: {1.0, 2.5} uses 2.5, while
               {0.75, -3.0} falls back to 0.75. */
            const float s = (double)speeds[i][1] > 0.0 ? speeds[i][1] : speeds[i][0];
            /* The wrap to 13 bits comes before the sign is dropped, so a faster speed can give a
               smaller step: 1.0 gives 128, 64.0 gives 8192 and wraps to 0, and 100.0 gives 12800,
               which wraps to -3584 and steps by 3584. */
            const int q = s13((unsigned)trunc_w(s * 128.0f));
            const int step = q < 0 ? -q : q;
            /* Starting from the wanted heading makes a difference no larger than the step land
               exactly on it instead of overshooting. */
            unsigned h = (unsigned)w & 0x1FFF;
            /* d is current minus wanted, so a negative value turns upwards. With step 128, heading
               0 reaches 128 on the way to 200, and heading 200 reaches 72 on the way to 0. */
            if (d < -step) h = (unsigned)(c + step) & 0x1FFF;
            else if (step < d) h = (unsigned)(c - step) & 0x1FFF;
            /* Speed 64.0 yields step 0, which must not reach the division. */
            const int m = step == 0 ? 0 : d / step;
            printf("{%#.9gf, %#.9gf, %d, %d, 0x%04X, %u},\n", speeds[i][0], speeds[i][1], c, w, h,
                   (unsigned)(m < 0 ? -m : m) & 0xFF);
        }
    static const float axes[][2] = {{3.0f, 5.0f}, {12.5f, 7.25f}, {0.0f, 4.0f}, {1e-3f, 900.0f}};
    static const short angles[] = {0, 0x200, 0x800, 0x1000, 0x0B3D, -0x300, 0x1FFF};
    printf("// ellipse: A, B, angle -> radius\n");
    for (unsigned i = 0; i < sizeof axes / sizeof axes[0]; ++i)
        for (unsigned k = 0; k < sizeof angles / sizeof angles[0]; ++k) {
            const float a = axes[i][0], b = axes[i][1];
            const unsigned t = (unsigned)(int)angles[k];
            const float r = ellipse(a, b, t);
            unsigned bits;
            memcpy(&bits, &r, 4);
            printf("{%#.9gf, %#.9gf, %d, 0x%08X},\n", a, b, angles[k], bits);
        }
    static const float boxes[][5] = {/* x, z, offset x, offset z */
                                     {0.0f, 0.0f, 4.0f, 0.0f, 0},  {10.5f, -3.25f, 1.5f, 2.75f, 0},
                                     {-7.0f, 22.0f, -0.5f, 12.0f, 0}};
    static const short headings[] = {0, 0x800, 0x1000, 0x0333, -0x0A00};
    printf("// footprint: x, z, offset x, offset z, heading -> centre x, z\n");
    for (unsigned i = 0; i < sizeof boxes / sizeof boxes[0]; ++i)
        for (unsigned k = 0; k < sizeof headings / sizeof headings[0]; ++k) {
            const unsigned h = (unsigned)(int)headings[k];
            const float s = bsin(h), c = bcos(h);
            const float ox = boxes[i][2], oz = boxes[i][3];
            /* Turns the offset by the heading before adding it to the position: with sine 1 and
               cosine 0, offset (4, 0) becomes (0, -4). Regrouping the sums could change the last
               bits printed. */
            const float cx = boxes[i][0] + ox * c + oz * s, cz = boxes[i][1] - ox * s + oz * c;
            unsigned bx, bz;
            memcpy(&bx, &cx, 4);
            memcpy(&bz, &cz, 4);
            printf("{%#.9gf, %#.9gf, %#.9gf, %#.9gf, %d, 0x%08X, 0x%08X},\n", boxes[i][0], boxes[i][1], ox, oz,
                   headings[k], bx, bz);
        }
    /* The file's doubles as the tests plant them. */
    static const double pads[7] = {0.49999, 0.999, 0.5000001, 0.25, 0.7499, 0.5, 0.5};
    static const float reaches[][4] = {/* +0x50, +0x60, +0x68, +0x6C */
                                       {30.0f, 10.0f, 10.6f, 12.2f},   {5.0f, 40.0f, 12.5f, 12.0f},
                                       {0.0f, 0.0f, 20.4f, 5.0f},      {19.75f, 7.25f, 2.5f, 2.49999f},
                                       {-1.0f, -2.0f, -0.6f, -10.0f},  {300.0f, 1.0f, 254.6f, 255.4f}};
    static const float weights[] = {0.0f, 0.3f, 0.5f, 0.999f, 1.0f};
    printf("// extents: +0x50, +0x60, +0x68, +0x6C, weight -> value, across, blend (side byte 1)\n");
    for (unsigned i = 0; i < sizeof reaches / sizeof reaches[0]; ++i)
        for (unsigned k = 0; k < sizeof weights / sizeof weights[0]; ++k) {
            const float f50 = reaches[i][0], f60 = reaches[i][1], f68 = reaches[i][2], f6c = reaches[i][3];
            /* The larger reach wins, each with its own pad, and a tie takes the second branch:
               12.2 over 10.6 gives 12.69999 and so 12, while 12.5 over 12.0 gives 13.499 and so
               13. */
            const unsigned char value =
                (unsigned char)(f6c > f68 ? trunc_w(pads[0] + f6c) : trunc_w(pads[1] + f68));
            const unsigned char across = (unsigned char)trunc_w(pads[2] + f68);
            const float x0 = f60, d = f50 - x0;
            /* Takes the larger of +0x60 and what +0x50 has beyond it, then keeps the low byte: 300
               and 1 leave 299, which is stored as 43. */
            const unsigned char cc = (unsigned char)(x0 > d ? trunc_w(pads[3] + x0) : trunc_w(pads[4] + d));
            float w = weights[k];
            if (w <= 0.0f) w = 0.0f;
            else if (w >= 1.0f) w = 1.0f;
            /* Runs from value at weight 0 to cc at weight 1. The difference is taken as int
               because it may be negative. With value 12, cc 20 and weight 0.3 the sum is 14.4,
               giving 14. */
            const unsigned char blend = (unsigned char)trunc_w(w * (float)((int)cc - (int)value) + (float)value);
            printf("{%#.9gf, %#.9gf, %#.9gf, %#.9gf, %#.9gf, %u, %u, %u},\n", f50, f60, f68, f6c, weights[k], value,
                   across, blend);
        }
    /* The last two pairs stand 3.999 and 4.0 apart with all axes 2, to probe the edge of contact. */
    static const float pairs[][8] = {/* A's centre x, z, axes; B's centre x, z, axes */
                                     {0.0f, 0.0f, 8.0f, 8.0f, 10.0f, 0.0f, 8.0f, 8.0f},
                                     {1.5f, -2.0f, 3.0f, 6.5f, 4.25f, 3.0f, 5.0f, 2.0f},
                                     {-20.0f, 7.0f, 12.0f, 4.0f, -9.5f, 15.5f, 7.5f, 7.5f},
                                     {0.0f, 0.0f, 2.0f, 2.0f, 0.0f, 3.999f, 2.0f, 2.0f},
                                     {0.0f, 0.0f, 2.0f, 2.0f, 0.0f, 4.0f, 2.0f, 2.0f}};
    static const float positions[][2] = {{0.0f, 0.0f}, {0.75f, -1.25f}};
    printf("// overlap: footprints, A's position -> overlap, point x, z\n");
    for (unsigned i = 0; i < sizeof pairs / sizeof pairs[0]; ++i)
        for (unsigned k = 0; k < 2; ++k) {
            const float *f = pairs[i];
            const float dx = f[4] - f[0], dz = f[5] - f[1];
            const float dist = sqrtf(dx * dx + dz * dz);
            const unsigned toward = batan2(dz, dx);
            /* B's radius is taken half a turn round, since it must point back at A. */
            const float reach = ellipse(f[2], f[3], toward) + ellipse(f[6], f[7], (toward + 0x1000) & 0x1FFF);
            /* Coincident centres count as no overlap, which also keeps the division by dist from
               seeing 0. The point stays zero on a miss. */
            unsigned hit = dist > 0.0f && dist < reach, bx = 0, bz = 0;
            if (hit) {
                /* Scales the centre difference to the depth of overlap, so A's position moves away
                   from B by reach - dist: a reach of 16 at distance 10 gives 0.6, and dx = 10
                   moves it by 6. */
                const float back = (reach - dist) / dist;
                const float px = positions[k][0] - dx * back, pz = positions[k][1] - dz * back;
                memcpy(&bx, &px, 4);
                memcpy(&bz, &pz, 4);
            }
            printf("{{%#.9gf, %#.9gf, %#.9gf, %#.9gf, %#.9gf, %#.9gf, %#.9gf, %#.9gf}, %#.9gf, %#.9gf, %u, 0x%08X, 0x%08X},\n",
                   f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], positions[k][0], positions[k][1], hit, bx, bz);
        }
    return 0;
}
