/* The scalar math routines' formulas compiled for MIPS (tools: mips-oracle):
   prints the bit patterns test_scalar_math.cpp holds as golden values.
   Run: ../shared/tools/mips-oracle tests/game/oracle/scalar_math_oracle.c */
#include <math.h>
#include <stdio.h>
#include <string.h>

static const double HALF_PI = 1.5707963267948966, PI = 3.141592653589793, TWO_PI = 6.283185307179586;

static unsigned fb(float f) { unsigned u; memcpy(&u, &f, 4); return u; }

/* Evaluates the arctangent's continued fraction from its innermost term outward, in double,
   rounding to single only on return. */
static float atan_cf(float x) {
    double d = x, t = fabs(d) <= 1.0 ? d : 1.0 / d, w = (0.0 + 1.0) + 2.0 * 19.0, n, r;
    /* Each pass adds the odd term 2n - 1: w starts at 39, n = 19 adds 37, and n = 2 adds 3. */
    for (n = 19.0; n >= 2.0; n -= 1.0) w = ((t * ((n * t) * n)) / w + 1.0) + 2.0 * (n - 1.0);
    r = t / ((t * t) / w + 1.0);
    /* Undoes the reciprocal taken for |x| > 1; exactly 1 and -1 skip both steps. */
    if (d > 1.0) r = HALF_PI - r;
    else if (d < -1.0) r = -HALF_PI - r;
    return (float)r;
}
static float wrap(float x) {
    double d = x;
    int n, k;
    if (0.0 <= d && d < TWO_PI) return x;
    n = (int)(d / TWO_PI);
    /* Truncation rounds toward zero, so negatives step one turn lower: -0.5 gives k = -1. The
       16-bit cast turns 300000's 47746 into -17790. */
    k = (short)(d < 0.0 ? n - 1 : n);
    return (float)(d - TWO_PI * k);
}

int main(void) {
    const float a[] = {1.0f, -1.0f, 2.0f, 0.5f, -7.25f, 0.1f};
    const float w[] = {-6.2831855f, 7.0f, -0.5f, 100.0f, 300000.0f};
    unsigned i;
    for (i = 0; i < sizeof a / sizeof a[0]; ++i) printf("atan %.9g 0x%08X\n", a[i], fb(atan_cf(a[i])));
    for (i = 0; i < sizeof w / sizeof w[0]; ++i) printf("wrap %.9g 0x%08X\n", w[i], fb(wrap(w[i])));
    return 0;
}
