/* The wanderer's settling onto its line x + z = c: d = (float)(k * (float)(c - (z + x))),
   x += d, z += d, in single except the product; and the walk back, x and z less a
   double step. Prints the bits of each frame's x, z and d. */
#include <stdio.h>
#include <string.h>

#include "oracle_bits.h"
int main(void) {
    float x = 0x1.427f8cp+3f, z = 19.0993f; /* 10.0780697 */
    const short c = 30;
    const double k = 0.3;
    for (int i = 0; i < 6; ++i) {
        float off = (float)c - (z + x);
        float d = (float)(k * (double)off);
        x = x + d;
        z = z + d;
        printf("{0x%08Xu, 0x%08Xu, 0x%08Xu},\n", bits(x), bits(z), bits(d));
    }
    float bx = 7.3f, bz = -2.9022f;
    const double step = 0.37;
    for (int i = 0; i < 3; ++i) {
        bz = (float)((double)bz - step);
        bx = (float)((double)bx - step);
        printf("{0x%08Xu, 0x%08Xu},\n", bits(bx), bits(bz));
    }
    return 0;
}
