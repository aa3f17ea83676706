/* The two pieces of the ride-and-burst event's burst, from y -202.0 with the
   speed 4.0. Every frame while y > -300.0: y += v (single); v =
   (float)((double)v - d) with d 0.09 (piece 1) and 0.17 (piece 2). Printed:
   the frames each piece moves, its last y and speed (single precision gives
   piece 1 the speed 0xC0BCCCCE); the smoke size
   (float)(r / 100.0 + 0.3) for r 0 and 9; the close follow's decay
   (float)(0.93 * (double)z) and eye z (float)((double)z + ((double)cz + 30.0))
   for z 12.3 and cz -101.7. */
#include <stdio.h>
#include "oracle_bits.h"
static void piece(const char* name, volatile double d) {
    float y = -202.0f, v = 4.0f;
    int n = 0;
    while (y > -300.0f) {
        y = y + v;
        v = (float)((double)v - d);
        ++n;
    }
    printf("%s frames %d y 0x%08Xu v 0x%08Xu\n", name, n, bits(y), bits(v));
}
int main(void) {
    volatile double base = 0.3, decay = 0.93;
    piece("piece1", 0.09);
    piece("piece2", 0.17);
    for (int r = 0; r < 10; r += 9) printf("smoke r %d 0x%08Xu\n", r, bits((float)(r / 100.0 + base)));
    volatile float z = 12.3f, cz = -101.7f;
    printf("decay 0x%08Xu eye z 0x%08Xu\n", bits((float)(decay * (double)z)), bits((float)((double)z + ((double)cz + 30.0))));
    return 0;
}
