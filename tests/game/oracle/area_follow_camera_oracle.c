/* The follow camera of areas 20-29: each frame every staged value
   v = (float)((double)v + K * (double)(goal - v)), the difference in single,
   eye toward (px, py + 20.0, pz - 40.0) by K1, look-at toward (px, py + 17.0,
   pz) by K2; the release on the frame (int)fabsf(px - eye x) is 0. Player
   (10.0, 5.0, -20.0), K1 0.123, K2 0.0777, staged (50, 60, 70, 80, 90, 100).
   Printed: the release frame and the six values then. */
#include <math.h>
#include <stdio.h>
#include "oracle_bits.h"
int main(void) {
    volatile double k1 = 0.123, k2 = 0.0777;
    const float px = 10.0f, py = 5.0f, pz = -20.0f;
    float t[6] = {50.0f, 60.0f, 70.0f, 80.0f, 90.0f, 100.0f};
    const float goal[6] = {px, py + 20.0f, pz - 40.0f, px, py + 17.0f, pz};
    for (int n = 1; n < 100; ++n) {
        for (int i = 0; i < 6; ++i) t[i] = (float)((double)t[i] + (i < 3 ? k1 : k2) * (double)(goal[i] - t[i]));
        if ((int)fabsf(px - t[0]) == 0) {
            printf("release %d", n);
            for (int i = 0; i < 6; ++i) printf(" 0x%08Xu", bits(t[i]));
            printf("\n");
            return 0;
        }
    }
    return 1;
}
