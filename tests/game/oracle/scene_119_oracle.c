/* Golden values of scene 119's first-cut camera walk, computed on MIPS
 * (mips-oracle): 120 frames from the floats F[0..17] (0x801E8C40-0x801E8C84)
 * as the test plants them; phase A (n < 50) t = n / 50, phase B (n < 90) t =
 * (n - 50) / 40 from phase A's last values, phase C t = (n - 90) / 30 from the
 * bob height; the bob (k / 9) + (k / 9) + 16 with its flag flipped at n mod
 * 10 = 0 (the flag 0 and the height 18.0 at the start). Printed after frames
 * 0, 5, 9, 10, 49, 50, 63, 89, 90 and 119: n, eye x, y, z, look-at x, y, z, the bob;
 * then the same from frame 1 on (frame 0 never run).
 * Run: ../shared/tools/mips-oracle tests/game/oracle/scene_119_oracle.c */
#include <stdio.h>

#include "oracle_bits.h"

static const float F[18] = {37.3f, -121.7f, -15.9f, 33.1f, 8.3f, 2.7f, -96.4f, 25.6f, -101.9f,
                            -3.3f, 14.2f, -88.8f, 12.4f, 11.1f, 41.0f, -113.0f, 11.7f, 30.2f};

/* The walk from frame `first` on (1: as the program runs it, the frame timer
 * having counted a frame before the walk's first call). */
static void walk(unsigned first) {
    volatile float ex = 0, ey = 0, ez = 0, lx = 0, ly = 0, lz = 0;
    volatile float sx = 0, sz = 0, slx = 0, slz = 0, bob = 18.0f;
    int rising = 0;
    static const unsigned shown[] = {0, 5, 9, 10, 49, 50, 63, 89, 90, 119};
    unsigned next = 0;
    for (unsigned n = first; n < 120; ++n) {
        if (n < 50) {
            volatile float t = (float)n / 50.0f;
            ex = F[1] + F[0] * t;
            ez = F[3] + F[2] * t;
            lx = F[4] * t + -121.5f;
            lz = F[5] + 0.0f;
            sx = ex, sz = ez, slx = lx, slz = lz;
        } else if (n < 90) {
            volatile float t = (float)(n - 50) / 40.0f;
            ex = (F[6] - sx) * t + sx;
            ez = (F[7] - sz) * t + sz;
            lx = (F[8] - slx) * t + slx;
            lz = (F[9] - slz) * t + slz;
        } else {
            volatile float t = (float)(n - 90) / 30.0f;
            volatile float b = bob;
            ex = F[11] + F[10] * t;
            ey = (F[12] - b) * t + b;
            ez = F[14] + F[13] * t;
            lx = F[15] + 0.0f;
            ly = (F[16] - b) * t + b;
            lz = F[17] + 0.0f;
        }
        if (n < 90) {
            unsigned m = n % 10;
            if (m == 0) rising = !rising;
            int k = rising ? (int)m : 9 - (int)m;
            volatile float q = (float)k / 9.0f;
            bob = q + q + 16.0f;
            ly = bob;
            ey = ly;
        }
        while (next < 10 && shown[next] < n) ++next;
        if (next < 10 && n == shown[next]) {
            printf("    {%u, {0x%08Xu, 0x%08Xu, 0x%08Xu, 0x%08Xu, 0x%08Xu, 0x%08Xu, 0x%08Xu}},\n", n, bits(ex), bits(ey), bits(ez),
                   bits(lx), bits(ly), bits(lz), bits(bob));
            ++next;
        }
    }
}

int main(void) {
    walk(0);
    printf("from 1\n");
    walk(1);
    return 0;
}
