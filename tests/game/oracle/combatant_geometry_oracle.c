/* The combatants' turning step and elliptical footprints compiled for MIPS
   (tools: mips-oracle) over the synthetic angle tables: the step read from the
   side's speed in 13 bits and the heading it leaves, the ellipse's radius
   toward an angle (single floats, sqrt.s). Prints the rows of
   tests/game/encounter/combatant_geometry_golden.h.
   Run: ../shared/tools/mips-oracle tests/game/oracle/combatant_geometry_oracle.c */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "angle_tables.h"
#include "boot_angles.h"

static int s13(unsigned v) { return (int)(v << 19) >> 19; }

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
            const int d = s13((unsigned)(c - w));
            const float s = (double)speeds[i][1] > 0.0 ? speeds[i][1] : speeds[i][0];
            const int q = s13((unsigned)trunc_w(s * 128.0f));
            const int step = q < 0 ? -q : q;
            unsigned h = (unsigned)w & 0x1FFF;
            if (d < -step) h = (unsigned)(c + step) & 0x1FFF;
            else if (step < d) h = (unsigned)(c - step) & 0x1FFF;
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
            const float s = bsin(t), c = bcos(t);
            const float q = (a * c) * (a * c) + (b * s) * (b * s);
            const float r = q <= 0.0f ? 0.0f : (a * b) / sqrtf(q);
            unsigned bits;
            memcpy(&bits, &r, 4);
            printf("{%#.9gf, %#.9gf, %d, 0x%08X},\n", a, b, angles[k], bits);
        }
    return 0;
}
