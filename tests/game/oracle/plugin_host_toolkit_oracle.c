/* The kind modules' toolkit compiled for MIPS (tools: mips-oracle) over the
   synthetic angle tables: the angle to the foe from the player's and the
   opponent's side (single-float differences, the table arctangent) and the
   stick circle's vector of 40 across it in the view's frame. Prints the rows
   of tests/game/encounter/plugin_host_toolkit_golden.h.
   Run: ../shared/tools/mips-oracle tests/game/oracle/plugin_host_toolkit_oracle.c */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "angle_tables.h"
#include "boot_angles.h"

int main(void) {
    static const float rows[][4] = {/* player x, z, opponent x, z */
                                    {0.0f, -20.0f, 0.0f, 20.0f},   {10.0f, -5.0f, 30.0f, 7.0f},
                                    {-12.75f, 40.5f, -3.0f, 35.0f}, {100.3f, -7.7f, 96.1f, -2.9f},
                                    {1.0f, 1.0f, 4.0f, 1.0f},      {-50.0f, 0.5f, 60.25f, -33.0f}};
    static const short views[] = {0, 0x1800, 0x2000, 0x0C35};
    static const unsigned masks[][2] = {{0, 0}, {8, 8}, {8, 16}};
    printf("// angle: px, pz, ox, oz -> player side, opponent side\n");
    for (unsigned i = 0; i < sizeof rows / sizeof rows[0]; ++i) {
        const float px = rows[i][0], pz = rows[i][1], ox = rows[i][2], oz = rows[i][3];
        printf("{%.9gf, %.9gf, %.9gf, %.9gf, 0x%04X, 0x%04X},\n", px, pz, ox, oz, batan2(oz - pz, ox - px),
               batan2(pz - oz, px - ox));
    }
    printf("// stick: row, view heading, mask, clock -> x, y (the opponent side's kind object)\n");
    for (unsigned i = 0; i < sizeof rows / sizeof rows[0]; ++i)
        for (unsigned v = 0; v < 4; ++v)
            for (unsigned m = 0; m < 3; ++m) {
                const float px = rows[i][0], pz = rows[i][1], ox = rows[i][2], oz = rows[i][3];
                const unsigned view = (unsigned)(0x2800 - views[v]) & 0x1FFF;
                const unsigned flip = (masks[m][0] & masks[m][1]) == 0 ? 0x1000 : 0;
                const unsigned t = (batan2(pz - oz, px - ox) + view + flip + 0x800) & 0x1FFF;
                printf("{%u, 0x%04X, %u, %u, %d, %d},\n", i, (unsigned)views[v], masks[m][0], masks[m][1],
                       (short)trunc_w(bcos(t) * -40.0f), (short)trunc_w(bsin(t) * 40.0f));
            }
    return 0;
}
