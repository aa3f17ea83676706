/* The kind modules' arithmetic compiled for MIPS (tools: mips-oracle) over the
   synthetic angle tables: the stick vectors of lengths 40 and 80, the weaves
   (the default module's sums in double, the single-precision ones of kinds 87
   and 88), kind 89's window headings and kind 86's heading request. Prints the
   rows of tests/game/kind_modules/kind_modules_golden.h.
   Run: ../shared/tools/mips-oracle tests/game/oracle/kind_modules_oracle.c */
#include <math.h>
#include <stdio.h>

#include "angle_tables.h"
#include "boot_angles.h"

int main(void) {
    static const unsigned headings[] = {0, 1, 0x2AB, 0x400, 0x7FF, 0x800, 0xC35, 0x1000, 0x1234, 0x1555, 0x1800, 0x1ABC, 0x1FFF};
    static const float lengths[] = {40.0f, 80.0f};
    printf("// stick: heading, length -> x, y\n");
    for (unsigned i = 0; i < sizeof headings / sizeof headings[0]; ++i)
        for (unsigned l = 0; l < 2; ++l)
            printf("{0x%04X, %.1ff, %d, %d},\n", headings[i], lengths[l], (short)trunc_w(bcos(headings[i]) * -lengths[l]),
                   (short)trunc_w(bsin(headings[i]) * lengths[l]));
    static const unsigned clocks[] = {0, 1, 3, 7, 16, 21, 37, 48, 63, 64, 100, 255};
    static const int bases[] = {0, 0x123, 0x1000, 0x1FFF, 0x2FFF};
    static const int thens[] = {0, 0x1F3};
    printf("// weave: clock, base, then -> in double, in single\n");
    for (unsigned c = 0; c < sizeof clocks / sizeof clocks[0]; ++c)
        for (unsigned b = 0; b < sizeof bases / sizeof bases[0]; ++b)
            for (unsigned t = 0; t < 2; ++t) {
                const float s = bsin((clocks[c] * 128) & 0x1FFF);
                const int twice = trunc_w((double)bases[b] + 1024.0 * (double)s + (double)thens[t]);
                const int single = trunc_w((float)bases[b] + s * 1024.0f + (float)thens[t]);
                printf("{%u, 0x%04X, 0x%03X, %d, %d},\n", clocks[c], bases[b], thens[t], twice, single);
            }
    /* Kind 89's windows: the heading a + k x 2048 (or minus) plus the view offset, its stick. */
    static const unsigned foes[] = {0, 0x14B8, 0x1F00, 0x0700};
    static const unsigned views[] = {0, 0x100, 0x1C00};
    printf("// window: foe heading, view offset, turn (+1, -1, 0) -> heading, x, y\n");
    for (unsigned f = 0; f < 4; ++f)
        for (unsigned v = 0; v < 3; ++v)
            for (int sgn = -1; sgn <= 1; ++sgn) {
                const float t = (sgn == 0 ? 0.0f : 1.0f) * 2048.0f;
                const float base = sgn < 0 ? (float)foes[f] - t : (float)foes[f] + t;
                const unsigned h = (unsigned)(short)trunc_w(base + (float)views[v]) & 0x1FFF;
                printf("{0x%04X, 0x%04X, %d, 0x%04X, %d, %d},\n", foes[f], views[v], sgn, h, (short)trunc_w(bcos(h) * -80.0f),
                       (short)trunc_w(bsin(h) * 80.0f));
            }
    /* Kind 86's heading request: a = foe + 0x800 as a halfword, x and y four times its cosine and sine
       (the product in single, the quotient in double), the arctangent of (x, y) less the view offset. */
    printf("// request: foe heading, view offset -> halfword +0x32A\n");
    for (unsigned f = 0; f < 4; ++f)
        for (unsigned v = 0; v < 3; ++v) {
            const unsigned a = (unsigned)(short)(foes[f] + 0x800);
            const float x = (float)((double)(bcos(a) * 80.0f) / 20.0), y = (float)((double)(bsin(a) * 80.0f) / 20.0);
            printf("{0x%04X, 0x%04X, 0x%04X},\n", foes[f], views[v], (batan2(x, y) - views[v]) & 0x1FFF);
        }
    return 0;
}
