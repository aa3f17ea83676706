/* Scene 102's last cut on MIPS (tools: mips-oracle): the light sweep's bytes,
   three unsigned bytes from 4 with the direction word at 1, each frame shown,
   then 4 added (word set) or taken (word clear) as bytes, the word cleared
   once the new x is 124 or more and set once it is below 5; and the turns by
   degrees a frame, trunc(d x 2048 / 90) in single precision added to a
   halfword, three frames from a start. Prints the rows of
   tests/game/scene_102/scene_102_cut6_golden.h.
   Run: ../shared/tools/mips-oracle tests/game/oracle/scene_102_cut6_oracle.c */
#include <stdio.h>

#include "oracle_bits.h"

static int trunc_w(double d) { return (d >= -2147483648.0 && d < 2147483648.0) ? (int)d : 0x7FFFFFFF; }

int main(void) {
    unsigned char b[3] = {4, 4, 4};
    int rising = 1;
    printf("// sweep: the byte shown on frames 0 to 129\n");
    for (int f = 0; f < 130; ++f) {
        printf("%u,%s", b[0], f % 16 == 15 ? "\n" : " ");
        for (int i = 0; i < 3; ++i) b[i] = (unsigned char)(rising ? b[i] + 4 : b[i] - 4);
        if (rising && b[0] >= 124) rising = 0;
        else if (!rising && b[0] < 5) rising = 1;
    }
    printf("\n// turn: degrees a frame (bits), start halfword -> step, halfword after frames 1, 2, 3\n");
    static const float degrees[] = {1.7f, -1.7f, 0.0439453125f, 0.043945312f, 1.0f, 2.5f, 45.0f, 90.0f,
                                    -90.0f, 359.99f, 0.001f, 3.3f, 7.77f, 1.0e5f, -1.0e5f, 2.0e6f, 1.0e9f};
    static const unsigned short starts[] = {0x0000, 0xFFF0, 0x7FFF};
    for (unsigned k = 0; k < sizeof degrees / sizeof degrees[0]; ++k)
        for (unsigned s = 0; s < 3; ++s) {
            const float p = degrees[k] * 2048.0f / 90.0f;
            const int by = trunc_w(p);
            unsigned short h = starts[s], after[3];
            for (int f = 0; f < 3; ++f) after[f] = h = (unsigned short)(h + (unsigned)by);
            printf("{0x%08Xu, 0x%04X, %d, 0x%04X, 0x%04X, 0x%04X},\n", bits(degrees[k]), starts[s], by, after[0], after[1], after[2]);
        }
    return 0;
}
