/* Kind modules II's mixed single and double headings compiled for MIPS (tools:
   mips-oracle): kind 325's strafe heading trunc(float(a) -/+ k x 2048.0 +
   float(v)). Prints the rows of tests/game/kind_modules/kind_headings_golden.h.
   Run: ../shared/tools/mips-oracle tests/game/oracle/kind_headings_oracle.c */
#include <stdio.h>

#include "angle_tables.h"
#include "boot_angles.h"

int main(void) {
    static const unsigned foes[] = {0, 0x100, 0x7FF, 0x800, 0x14B8, 0x1F00, 0x1FFF};
    static const unsigned views[] = {0, 0x100, 0x1C00};
    static const unsigned counters[] = {0x0000, 0x0104};
    static const float ks[] = {0.0f, 1.0f};
    printf("// strafe: foe heading, counter, k, view offset -> heading (unmasked)\n");
    for (unsigned f = 0; f < sizeof foes / sizeof foes[0]; ++f)
        for (unsigned c = 0; c < 2; ++c)
            for (unsigned k = 0; k < 2; ++k)
                for (unsigned v = 0; v < 3; ++v) {
                    const double turn = (double)ks[k] * 2048.0;
                    const double fa = (double)(float)(int)foes[f];
                    const double turned = (counters[c] & 0x100) == 0 ? fa - turn : fa + turn;
                    printf("{0x%04X, 0x%04X, %.1ff, 0x%04X, %d},\n", foes[f], counters[c], ks[k], views[v],
                           trunc_w(turned + (double)(float)(int)views[v]));
                }
    return 0;
}
