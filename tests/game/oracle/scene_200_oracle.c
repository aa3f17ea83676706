/* Scene 200's camera drift, wobble, lift and spin as the MIPS build computes
   them. Stage B: ten frames of the drift (each element float(double + D_i))
   then the wobble of element 1 (float(double +- 0.5)); stage 4: ten frames of
   the drift without element 2, the wobble of element 1 from two doubles; the
   lift: y += s in single, s = float(double s - K), fifteen frames; the spin:
   the halfword of trunc(angle) (0xFFFF when negative), angle += speed in
   single, speed = float(double speed + D), 42 frames. */
#include <stdio.h>
#include "oracle_bits.h"
int main(void) {
    const double db[6] = {0.1, -0.07, 0.013, 0.3, 0.001, -0.2};
    float b[6] = {1.5f, -2.25f, 3.125f, 10.0f, 0.75f, -6.5f};
    for (int c = 0; c < 10; ++c) {
        for (int i = 0; i < 6; ++i) b[i] = (float)((double)b[i] + db[i]);
        b[1] = (float)((double)b[1] + ((c & 1) == 0 ? 0.5 : -0.5));
    }
    for (int i = 0; i < 6; ++i) printf("0x%08Xu, ", bits(b[i]));
    printf("\n");
    const double d4[6] = {0.011, 0.37, 0.0, -0.123, 0.9, 0.07};
    const double even = 0.3, odd = -0.29;
    float e[6] = {-3.0f, 4.5f, 7.0f, 0.1f, 2.0f, -1.0f};
    for (int c = 0; c < 10; ++c) {
        for (int i = 0; i < 6; ++i)
            if (i != 2) e[i] = (float)((double)e[i] + d4[i]);
        e[1] = (float)((double)e[1] + ((c & 1) == 0 ? even : odd));
    }
    for (int i = 0; i < 6; ++i) printf("0x%08Xu, ", bits(e[i]));
    printf("\n");
    float y = 82.0f, s = 1.25f;
    for (int c = 0; c < 15; ++c) {
        y = y + s;
        s = (float)((double)s - 0.0123);
    }
    printf("lift 0x%08Xu 0x%08Xu\n", bits(y), bits(s));
    float a = -20.5f, v = 0.0f;
    for (int c = 0; c < 42; ++c) {
        int t = (int)a;
        printf("0x%04X, ", t < 0 ? 0xFFFF : (t & 0xFFFF));
        a = a + v;
        v = (float)((double)v + 1.7);
    }
    printf("\n");
    return 0;
}
