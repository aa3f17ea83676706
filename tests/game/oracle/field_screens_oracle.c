/* Golden values of code file 10's gauge and screens, computed on MIPS
 * (mips-oracle): the gauge's shown value approaching 100 from 0 by an eighth
 * of the difference a frame (single precision), its ratio to a maximum of 200
 * as an angle (8192 a full turn) and the shown integer; the end screen's
 * white alpha rising as 255 x sin(16 n) over the boot sine table; the number
 * pop-up's parabola (gravity 0.75 and 1.5 read as doubles and used as floats,
 * the upward throw of 10 a frame for selector 3) and its scale 1 - c x 0.03
 * in double. */
#include <stdio.h>
#include <string.h>

#include "oracle_bits.h"

#include "boot_sine.h"


int main(void) {
    volatile float target = 100.0f, maximum = 200.0f;
    float shown = 0.0f;
    printf("// gauge: shown bits, ratio, shown integer\n");
    for (int frame = 1; frame <= 42; ++frame) {
        shown = shown + (target - shown) * 0.125f;
        short r = (short)(int)(shown / maximum * 8192.0f);
        unsigned short whole = (unsigned short)(int)(shown + 0.5f);
        printf("    {0x%08X, %d, %u},  // frame %d\n", bits(shown), r, whole, frame);
    }
    printf("// end screen fade-in alphas, n = 0..128\n");
    for (int n = 0; n <= 128; ++n) printf("%d,%s", (int)(255.0f * tsin((unsigned)(short)(16 * n))), n % 16 == 15 ? "\n" : " ");
    printf("\n// pop-up: y (selector 0), y (selector 3), scale bits, c = 1..20\n");
    volatile double g0 = 0.75, g3 = 1.5, step = 0.03;
    for (int c = 1; c <= 20; ++c) {
        const float fa = (float)g0 * (float)(c * c) / 2.0f, fb = (float)g3 * (float)(c * c) / 2.0f;
        int y0 = (int)((float)(100 - 0 * c) + fa), y3 = (int)((float)(100 - 10 * c) + fb);
        int l0 = (int)((float)(100 + 0 * c) - fa), l3 = (int)((float)(100 + 10 * c) - fb);
        float s = (float)(1.0 - (double)c * step);
        printf("    {%d, %d, %d, %d, 0x%08X},  // c = %d\n", y0, y3, l0, l3, bits(s), c);
    }
    return 0;
}
