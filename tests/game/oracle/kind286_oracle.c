/* Kind 286's arithmetic compiled for MIPS (tools: mips-oracle) over the
   synthetic angle tables: the run-in's sway, trunc(sin(16 c) x 1024.0 + a + V)
   in single precision, and the half stick along it; the heading request of
   its fifth step, b = a + 0x800 as a halfword, x and y (80 x cos b) / 20.0 and
   (80 x sin b) / 20.0 (products in single, quotients in double, back to
   single), the arctangent of (x, y) less the view offset. Prints the rows of
   tests/game/kind_modules/kind286_golden.h.
   Run: ../shared/tools/mips-oracle tests/game/oracle/kind286_oracle.c */
#include <math.h>
#include <stdio.h>

#include "angle_tables.h"
#include "boot_angles.h"

int main(void) {
    static const unsigned clocks[] = {0, 1, 5, 37, 128, 200, 511, 1000};
    static const unsigned foes[] = {0, 0x0701, 0x14B8, 0x1FFF};
    static const unsigned views[] = {0, 0x0123, 0x1C00};
    printf("// sway: clock, foe heading, view offset -> heading, x, y\n");
    for (unsigned c = 0; c < sizeof clocks / sizeof clocks[0]; ++c)
        for (unsigned f = 0; f < 4; ++f)
            for (unsigned v = 0; v < 3; ++v) {
                const float s = bsin((clocks[c] * 16) & 0x1FFF);
                const unsigned h = (unsigned)trunc_w(s * 1024.0f + (float)foes[f] + (float)views[v]) & 0x1FFF;
                printf("{%u, 0x%04X, 0x%04X, 0x%04X, %d, %d},\n", clocks[c], foes[f], views[v], h,
                       (short)trunc_w(bcos(h) * -40.0f), (short)trunc_w(bsin(h) * 40.0f));
            }
    printf("// request: foe heading, view offset -> halfword +0x32A\n");
    for (unsigned f = 0; f < 4; ++f)
        for (unsigned v = 0; v < 3; ++v) {
            const unsigned b = (unsigned)(short)(foes[f] + 0x800);
            const float x = (float)((double)(bcos(b) * 80.0f) / 20.0), y = (float)((double)(bsin(b) * 80.0f) / 20.0);
            printf("{0x%04X, 0x%04X, 0x%04X},\n", foes[f], views[v], (batan2(x, y) - views[v]) & 0x1FFF);
        }
    return 0;
}
