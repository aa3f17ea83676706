/* File 20's fire layouts: P = tenths / 10.0 in double; ring part i's scale
   random(n) / D + B in double stored as a float; its position P + s * R with
   the sine or cosine (a float) times R in single and the sum in double; the
   outer ring's radius of variant 2 random(60) / 10.0 + 10.0 in double, then
   single. The sine and cosine are given (0.70710677, -0.38268343); the draws
   are the test's: scale (7 i) mod n, radius (13 i) mod 60. Printed: case,
   part, scale, x, y, z. */
#include <stdio.h>
#include "oracle_bits.h"
static void layout(int k, short tx, short ty, short tz, int n, double div, double b1, double b2, double r1, double r2,
                   double dy1, double dy2, int drawn) {
    volatile double px = tx / 10.0, py = ty / 10.0, pz = tz / 10.0;
    volatile float sn = 0.70710677f, cs = -0.38268343f;
    int i;
    for (i = 1; i < 14; ++i) {
        int ring = i < 6 ? 0 : 1;
        volatile int rs = (7 * i) % n, rr = (13 * i) % 60;
        float s = (float)(rs / div + (ring ? b2 : b1));
        float r = (float)(ring && drawn ? rr / 10.0 + 10.0 : (ring ? r2 : r1));
        float sx = sn * r, cz = cs * r;
        float x = (float)(px + sx), y = (float)(py + (ring ? dy2 : dy1)), z = (float)(pz + cz);
        printf("{%d, %d, 0x%08Xu, 0x%08Xu, 0x%08Xu, 0x%08Xu},\n", k, i, bits(s), bits(x), bits(y), bits(z));
    }
}
int main(void) {
    layout(0, 1234, -56, 789, 30, 7.0, 0.3, 0.45, 7.0, 12.0, 4.0, 1.5, 0);
    layout(1, -333, 20, 4001, 20, 9.0, 0.15, 0.6, 6.0, 0.0, 0.0, 0.0, 1);
    /* near the origin, where a double product would round the sums differently */
    layout(2, 17, 0, 33, 20, 9.0, 0.15, 0.6, 6.0, 0.0, 0.0, 0.0, 1);
    return 0;
}
