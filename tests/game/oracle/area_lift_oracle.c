/* The lift's speeds: in the descent A = (float)(A + 0.09) in double until A >=
   1.0, then 1.0 held (prints A for 13 frames and P0.y from -100.0 after them,
   y -= A in single); at the arrival A from 1.0, A = (float)(A - 0.09) once P0.y
   <= -450.0, P0.y -= A, until A < 0.09 (prints the stop frame and the last y). */
#include <stdio.h>
#include "oracle_bits.h"
int main(void) {
    float a = 0.0f, y = -100.0f;
    for (int i = 1; i <= 13; ++i) {
        if (a >= 1.0f) a = 1.0f; else a = (float)(a + 0.09);
        y = y - a;
        printf("0x%08Xu, ", bits(a));
    }
    printf("\ndescent y 0x%08Xu\n", bits(y));
    a = 1.0f;
    y = -440.0f;
    for (int i = 1; i < 100; ++i) {
        if (a < 0.09) { printf("stops on frame %d at y 0x%08Xu\n", i, bits(y)); break; }
        if (y <= -450.0) a = (float)(a - 0.09);
        y = y - a;
    }
    return 0;
}
