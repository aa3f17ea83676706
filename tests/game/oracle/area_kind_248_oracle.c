/* The kind-248 actor of areas 10-19. The set-up's walking frames
   trunc(s / 2.5 * F) in double for the table's (s, F) and for variant 3 with
   F = 62.49999999 (a double no single holds: in single it would give 25); the
   rise of variant 0: y plus the double 2^-24 (1 + 2^-26) for 301 frames from
   1.0, each sum in double stored as single (in single the step is half a unit
   in the last place and y would stay 1.0). */
#include <stdio.h>
#include "oracle_bits.h"
int main(void) {
    const float s[] = {1.5f, 1.5f, 1.0f, 1.0f, 2.0f, 1.0f, 1.0f};
    const double f[] = {100.0, 100.0, 62.49999999, 100.0, 10.0, 80.0, 80.0};
    for (int i = 0; i < 7; ++i) {
        volatile double fd = f[i];
        printf("walk %d\n", (int)((double)s[i] / 2.5 * fd));
    }
    volatile double rise = 0x1.0000004p-24;
    float y = 1.0f;
    for (int i = 0; i < 301; ++i) y = (float)((double)y + rise);
    printf("rise y 0x%08Xu\n", bits(y));
    return 0;
}
