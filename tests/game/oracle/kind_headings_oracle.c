/* Kind modules II's mixed single and double headings compiled for MIPS (tools:
   mips-oracle): the strafe heading trunc(float(a) -/+ k x 2048.0 + float(v))
   of kinds 325 and 329, and kind 329's request components (80 x cos(b)) / 20.0
   and (80 x sin(b)) / 20.0 with their arctangent, and kind 46's steering
   probe point (x + 20 x cos(p), z + 20 x sin(p)) in single. Prints the rows of tests/game/kind_modules/kind_headings_golden.h.
   Run: ../shared/tools/mips-oracle tests/game/oracle/kind_headings_oracle.c */
#include <stdio.h>

#include "angle_tables.h"
#include "boot_angles.h"
#include "oracle_bits.h"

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
    static const unsigned bs[] = {0, 0x7FF, 0x800, 0x9AB, 0x1000, 0x1555, 0x1800, 0x1FFF, 0x2700};
    printf("// request: b -> x bits, y bits, arctangent\n");
    for (unsigned i = 0; i < sizeof bs / sizeof bs[0]; ++i) {
        const unsigned b = (unsigned)(short)bs[i];
        const float x = (float)((double)(bcos(b) * 80.0f) / 20.0), y = (float)((double)(bsin(b) * 80.0f) / 20.0);
        union { float f; unsigned u; } ux = {x}, uy = {y};
        printf("{0x%04X, 0x%08X, 0x%08X, 0x%04X},\n", bs[i], ux.u, uy.u, batan2(x, y));
    }
    static const unsigned ps[] = {0, 0x155, 0x7FF, 0x9AB, 0x1234, 0x1FFF};
    static const float xs[] = {30.0f, -123.456f}, zs[] = {40.0f, 0.1f};
    printf("// probe: p, x, z -> end x bits, end z bits\n");
    for (unsigned i = 0; i < sizeof ps / sizeof ps[0]; ++i)
        for (unsigned j = 0; j < 2; ++j) {
            volatile float x = xs[j], z = zs[j];
            const float ex = x + 20.0f * bcos(ps[i]), ez = z + 20.0f * bsin(ps[i]);
            printf("{0x%04X, %.3ff, %.1ff, 0x%08X, 0x%08X},\n", ps[i], (double)xs[j], (double)zs[j], bits(ex), bits(ez));
        }
    return 0;
}
