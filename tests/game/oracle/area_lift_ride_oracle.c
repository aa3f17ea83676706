/* The lift ride's climbs. First rise: y (single) += 2.53 in double from -450.0
   until y >= 600.0. Final rise: y += s in single from -400.0 with s = 2.3; while
   s > 0.5 (double) s -= 0.13 in double, stored as single; ends once y >= -360.0.
   The slide: x -= 1.28 in double from 162.0, snapped to 0.0 at or below 0.0. */
#include <stdio.h>
#include "oracle_bits.h"
int main(void) {
    float y = -450.0f;
    int n = 0;
    while (1) {
        y = (float)(y + 2.53);
        ++n;
        if (n == 176) printf("first rise y176 0x%08Xu\n", bits(y));
        if (y >= 600.0f) break;
    }
    printf("first rise frames %d last 0x%08Xu\n", n, bits(y));
    y = -400.0f;
    float s = 2.3f;
    n = 0;
    while (1) {
        y = y + s;
        if ((double)s > 0.5) s = (float)(s - 0.13);
        ++n;
        if (n <= 3 || y >= -360.0f) printf("final rise %d y 0x%08Xu s 0x%08Xu\n", n, bits(y), bits(s));
        if (y >= -360.0f) break;
    }
    float x = 162.0f;
    n = 0;
    while (x > 0.0f) {
        x = (float)(x - 1.28);
        if (x <= 0.0f) x = 0.0f;
        ++n;
        if (n == 121) printf("slide x121 0x%08Xu\n", bits(x));
    }
    printf("slide frames %d\n", n);
    return 0;
}
