/* The rising part of areas 20-29: each frame y = y + step in single, then,
   when y taken as a double is 20.0 or more, y = (float)((double)y - 20.0).
   The heights after 40 frames of the 0.5 step, and after 200 frames of a
   step of 0.3 from 0.0 (single sums that do not land on 20.0). */
#include <stdio.h>
#include "oracle_bits.h"
static float run(float y, float step, int frames) {
    for (int i = 0; i < frames; ++i) {
        volatile float s = step;
        y = y + s;
        if ((double)y >= 20.0) y = (float)((double)y - 20.0);
    }
    return y;
}
int main(void) {
    printf("half 39 0x%08Xu\n", bits(run(0.0f, 0.5f, 39)));
    printf("half 40 0x%08Xu\n", bits(run(0.0f, 0.5f, 40)));
    printf("tenths 200 0x%08Xu\n", bits(run(0.0f, 0.3f, 200)));
    printf("tenths 67 0x%08Xu\n", bits(run(0.0f, 0.3f, 67)));
    return 0;
}
