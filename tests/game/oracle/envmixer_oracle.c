/* The envelope ramp formulas compiled for MIPS (tools: mips-oracle): prints the
   golden results held by test_envmixer_ramps.cpp, with its synthetic constants.
   Run: ../shared/tools/mips-oracle tests/game/oracle/envmixer_oracle.c */
#include <math.h>
#include <stdio.h>
#include <string.h>

static const double LOG_TABLE[8] = {-0.9128709291752769, -0.7369655941662062, -0.5849625007211563, -0.4474589769712669,
                                    -0.3219280948873623, -0.2064508774674262, -0.0995356735509144, 0.0};
static const double SCALE = 0.6931471805599453, FRAC_SCALE = 65535.0;

/* Splits a nonzero x into a mantissa of magnitude 0.5 up to but excluding 1 and a power of two:
   4.0 gives 0.5 with exponent 3. */
static double frexp_(double x, int* e) {
    double y;
    *e = 0;
    if (x == 0.0) return x;
    y = fabs(x);
    while (y >= 1.0) { y *= 0.5; *e += 1; }
    while (y < 0.5) { y *= 2.0; *e -= 1; }
    return x > 0.0 ? y : -y;
}
/* Scales by a power of two only for p from 0 to 30; the calls here pass 4 and 30. */
static double ldexp_(double x, int p) { return p == 0 ? x : x * (double)(int)(1u << (p & 31)); }

/* Finds the growth factor for eight samples, returning its integer part and storing the fraction
   in sixteen bits through frac. */
static short rate(double vol, double tgt, int len, unsigned short* frac) {
    double k, m, a, b, r;
    int i, e, j;
    short ip;
    if (len == 0) {
        /* Zero length would divide by zero, so the factor goes to an extreme: 0x7FFF.FFFF if the
           target is not below the volume, otherwise 0. */
        if (tgt >= vol) { *frac = 0xFFFF; return 0x7FFF; }
        *frac = 0; return 0;
    }
    if (tgt < 1.0) tgt = 1.0;
    if (vol <= 0.0) vol = 1.0;
    k = 1.0 / (double)len;
    i = (int)ldexp_(k, 30);
    m = frexp_(tgt / vol, &e);
    /* The mantissa times 16 truncates to 8 to 15, so j - 8 stays within the table's eight entries. */
    j = (int)ldexp_(m, 4);
    a = (LOG_TABLE[j - 8] + e) * SCALE;
    b = 1.0 + a / ldexp_(1.0, 30);
    r = 1.0;
    /* Raises b to the power i by repeated squaring. Halving truncates toward zero, so a negative i
       also ends, and length -160 gives the same result as 160. */
    while (i != 0) { if (i & 1) r *= b; i /= 2; b *= b; }
    /* Three squarings make the eighth power, matching the samples >> 3 in volume(). */
    r *= r; r *= r; r *= r;
    ip = (short)(int)r;
    *frac = (unsigned short)(int)(FRAC_SCALE * (r - ip));
    return ip;
}
static float volume(float v, int samples, short hi, unsigned short lo) {
    int q = samples >> 3, n, was;
    float r, a = 1.0f;
    if (q == 0) return v;
    /* Rejoins the signed integer part and the fraction: 1 and 0x8000 make 1.5, -1 and 0x8000 make
       -0.5. */
    r = ((float)(int)((unsigned)(int)hi << 16) + (float)lo) / 65536.0f;
    for (n = 0; n < 32; n++) {
        if (q & 1) a *= r;
        was = q; q >>= 1;
        /* Stops after the highest set bit; a negative count stops on the first pass, so -16
           samples leave 500.0 unchanged. */
        if (was < 2) break;
        r *= r;
    }
    return a * v;
}
static unsigned fb(float f) { unsigned u; memcpy(&u, &f, 4); return u; }

int main(void) {
    static const struct { double vol, tgt; int len; } rc[] = {
        {1, 1, 0}, {100, 50, 0}, {1, 32767, 160}, {32767, 1, 160}, {1000, 1000, 64}, {0, 0.5, 8}, {5000, 20000, 1000},
        {20000, 3000, 333}, {12, 13, 1}, {-4, 30000, 48000}, {1, 32767, -160}};
    static const struct { float v; int s; short hi; unsigned short lo; } vc[] = {
        {1000.0f, 7, 1, 0x8000}, {1000.0f, 8, 1, 0x8000}, {1000.0f, 160, 1, 0x1234}, {32767.0f, 64, 0, 0xF000},
        {20.0f, 800, 1, 0x0100}, {500.0f, -16, 1, 0x8000}, {1.0f, 1 << 30, 1, 1}, {300.0f, 24, -1, 0x8000}};
    unsigned k;
    unsigned short f;
    short ip;
    printf("// vol, tgt, len -> integer part, fraction\n");
    for (k = 0; k < sizeof rc / sizeof rc[0]; k++) {
        ip = rate(rc[k].vol, rc[k].tgt, rc[k].len, &f);
        printf("    {%g, %g, %d, %d, 0x%04X},\n", rc[k].vol, rc[k].tgt, rc[k].len, ip, f);
    }
    printf("// volume, samples, hi, lo -> result bits\n");
    for (k = 0; k < sizeof vc / sizeof vc[0]; k++)
        printf("    {0x%08X, %d, %d, 0x%04X, 0x%08X},\n", fb(vc[k].v), vc[k].s, vc[k].hi, vc[k].lo,
               fb(volume(vc[k].v, vc[k].s, vc[k].hi, vc[k].lo)));
    return 0;
}
