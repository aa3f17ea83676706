/* Golden values of the encounter projectile's flight step, computed on MIPS
 * (mips-oracle): the height Y after n steps, the share t of the drop, the
 * position X, Z, the trail colour's first channel, its alpha, the step value v,
 * the size w and the test radius. The module's constants as the tests plant
 * them: 0.001, 1.0f, 0.3, 0.5, 0.05, 0.02.
 * Run: ../shared/tools/mips-oracle tests/game/oracle/projectile_oracle.c */
#include <stdio.h>

#include "oracle_bits.h"

static const double small_drop = 0.001, k285 = 0.3, k = 0.5, size_early = 0.05, size_late = 0.02;
static const float small_divisor = 1.0f;

static void step(float sx, float sy, float sz, float tx, float ty, float tz, int slow, unsigned n, unsigned a0, unsigned e0) {
    volatile float drop = sy - ty;
    volatile float q = 1.0f;
    if (slow && n <= 4) q = (float)((double)drop / 12.0);
    else if (drop < 6.0f) q = (float)((double)drop / 6.0);
    else if (drop > 10.0f) q = (float)((double)drop / 10.0);
    volatile float y = sy - (float)n * q;
    volatile float u = sy - y;
    volatile float d = (double)drop < small_drop ? small_divisor : drop;
    volatile float t = u / d;
    if (t <= 0.0f) t = 0.0f;
    else if (t >= 1.0f) t = 1.0f;
    volatile float x = (tx - sx) * t + sx, z = (tz - sz) * t + sz;
    volatile float cf = (float)a0 + (float)((int)e0 - (int)a0) * t / 2.0f;
    int c = (int)cf;
    volatile float v = (float)((slow ? k285 : k) * n);
    if (ty >= y) v = v * 2.0f;
    volatile float w = n < 5 ? (float)(size_early * n) : (float)(size_late * (n + 10));
    volatile float af = 63.0f + 192.0f * t;
    int alpha = (int)af;
    volatile float rho = (float)((double)v + 1.0);
    printf("{%u, %u, 0x%08Xu, 0x%08Xu, 0x%08Xu, %d, %d, 0x%08Xu, 0x%08Xu, 0x%08Xu},\n", slow, n, bits(y), bits(x), bits(z), c,
           alpha, bits(v), bits(w), bits(rho));
}

int main(void) {
    /* drop 8 (1.0 a step), drop 30 (3.0), drop 3 (0.5), kind 285 (drop / 12 for n <= 4). */
    step(0.0f, 10.0f, 0.0f, 5.0f, 2.0f, 40.0f, 0, 0, 200, 0);
    step(0.0f, 10.0f, 0.0f, 5.0f, 2.0f, 40.0f, 0, 3, 200, 0);
    step(0.0f, 10.0f, 0.0f, 5.0f, 2.0f, 40.0f, 0, 8, 200, 0);
    step(1.5f, 40.0f, -2.0f, 7.0f, 10.0f, 33.3f, 0, 4, 10, 250);
    step(1.5f, 40.0f, -2.0f, 7.0f, 10.0f, 33.3f, 0, 5, 10, 250);
    step(1.5f, 40.0f, -2.0f, 7.0f, 10.0f, 33.3f, 0, 12, 10, 250);
    step(0.0f, 3.0f, 0.0f, 0.0f, 0.0f, 20.0f, 0, 5, 255, 0);
    step(0.0f, 30.0f, 0.0f, 3.0f, 6.0f, 20.0f, 1, 4, 0, 90);
    step(0.0f, 30.0f, 0.0f, 3.0f, 6.0f, 20.0f, 1, 5, 0, 90);
    step(0.0f, 5.0f, 0.0f, 3.0f, 5.0f, 20.0f, 0, 2, 100, 100);
    return 0;
}
