/* The descending lift of areas 20-29, from rest at y -130.0.
   Accelerating, every frame: when (double)v > -1.0, v = (float)((double)v - a);
   y += v (single); at y <= -390.0 the braking state follows from the next frame.
   Braking, every frame: when limit >= (double)v, v = (float)((double)v + b);
   y += v; the stop at the first y <= -410.0. The camera height each frame is
   (float)(d + (double)y). a 0.045, limit -0.2, b 0.04, d 30.0 (accelerating)
   and 25.0 (braking). Printed: the frame count of each state, the speed and
   height at each change, the camera height of the change frames. */
#include <stdio.h>
#include "oracle_bits.h"
int main(void) {
    volatile double a = 0.045, limit = -0.2, b = 0.04, d1 = 30.0, d2 = 25.0;
    float v = 0.0f, y = -130.0f;
    int n = 0;
    for (;;) {
        ++n;
        if ((double)v > -1.0) v = (float)((double)v - a);
        y = y + v;
        if (y <= -390.0f) break;
    }
    printf("accelerate frames %d v 0x%08Xu y 0x%08Xu h 0x%08Xu\n", n, bits(v), bits(y), bits((float)(d1 + (double)y)));
    int m = 0;
    for (;;) {
        ++m;
        if (limit >= (double)v) v = (float)((double)v + b);
        y = y + v;
        if (y <= -410.0f) break;
    }
    printf("brake frames %d v 0x%08Xu y 0x%08Xu h 0x%08Xu\n", m, bits(v), bits(y), bits((float)(d2 + (double)y)));
    return 0;
}
