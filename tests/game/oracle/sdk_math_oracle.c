/* The math routines' formulas compiled for MIPS (tools: mips-oracle): prints the
   expected results, bit for bit, that test_sdk_math.cpp holds as its golden tables.
   Run: ../shared/tools/mips-oracle tests/game/oracle/sdk_math_oracle.c */
#include <math.h>
#include <stdio.h>
#include <string.h>

/* The synthetic constants the test plants in RDRAM. */
static const double P[4] = {-0.16666666666666666, 0.008333333333333333, -0.0001984126984126984, 2.7557319223985893e-06};
static const double CP[4] = {-0.16666666666666666, 0.008333333333333333, -0.0001984126984126984, 2.755731922398589e-06};
/* Pi is split in two. PI_HI has its low 28 bits zero, so n * PI_HI stays exact for each multiple
   the reduction meets, and PI_LO then adds back the remainder. */
static const double INV_PI = 0.3183098861837907, PI_HI = 3.1415926218032837, PI_LO = 3.178650954705639e-08;
static const float HUGE_SIN = 0.0f, HUGE_COS = 0.0f;
static const double DEG2RAD = 0.017453292519943295;
static const double HMIN1 = 0.0, HMIN2 = 0.0;

static unsigned fb(float f) { unsigned u; memcpy(&u, &f, 4); return u; }
static float bf(unsigned u) { float f; memcpy(&f, &u, 4); return f; }
/* Evaluates x + x^3 q(x^2) by Horner's scheme, a sine series through x^9. It is accurate only near
   zero, so callers bring larger angles into about -pi/2 to pi/2 first. */
static double poly(const double* p, double x) {
    double x2 = x * x;
    double q = ((p[3] * x2 + p[2]) * x2 + p[1]) * x2 + p[0];
    return x + x * x2 * q;
}
/* Rounds to the nearest integer with halves away from zero, so 0.5 gives 1 and -0.5 gives -1. */
static int rnd(double d) { return d >= 0.0 ? (int)(d + 0.5) : (int)(d - 0.5); }
static float nanf_(void) { return bf(0x7FBFFFFF); }

/* Picks the method from e, the exponent and top mantissa bit without the sign. Below 230 (|x| <
   2^-12) x is its own sine, below 255 (|x| < 1.5) the series needs no reduction, and below 310
   (|x| < 2^28) multiples of pi come off first. */
static float o_sin(float x) {
    unsigned e = (fb(x) >> 22) & 0x1FF;
    double dx = x;
    if (e < 230) return x;
    if (e < 255) return (float)poly(P, dx);
    if (e < 310) {
        int n = rnd(dx * INV_PI);
        double dn = n;
        float r = (float)poly(P, dx - dn * PI_HI - dn * PI_LO);
        /* Each half turn removed flips the sign. For x = 2.0, n is 1, the remainder is about
           -1.1416 with sine -0.909, and the odd n makes it 0.909. */
        return (n & 1) ? -r : r;
    }
    return x != x ? nanf_() : HUGE_SIN;
}
static float o_cos(float x) {
    unsigned e = (fb(x) >> 22) & 0x1FF;
    /* This must precede the reduction, as a NaN or a huge quotient has no valid conversion to int
       in rnd. */
    if (e >= 310) return x != x ? nanf_() : HUGE_COS;
    double a = fabs((double)x);
    /* Cosine is taken as a sine about the nearest odd multiple of pi/2. For x = 0, n is 1 and h is
       0.5, so the series sees -pi/2, gives about -1, and the odd n negates it. */
    int n = rnd(a * INV_PI + 0.5);
    double h = (double)n - 0.5;
    float r = (float)poly(CP, a - h * PI_HI - h * PI_LO);
    return (n & 1) ? -r : r;
}

/* Converts to 16.16 fixed point, two elements per word: the integer halves fill out[0..7], the
   fraction halves out[8..15]. 1.5 becomes 0x00018000, split into 0x0001 and 0x8000. Elements must
   lie within the signed 16-bit integer range. */
static void fixed(const float* mf, unsigned* out) {
    int i, j;
    for (i = 0; i < 4; i++)
        for (j = 0; j < 4; j += 2) {
            int a = (int)(mf[i * 4 + j] * 65536.0f), b = (int)(mf[i * 4 + j + 1] * 65536.0f);
            out[i * 2 + j / 2] = (a & 0xFFFF0000u) | ((unsigned)b >> 16);
            out[8 + i * 2 + j / 2] = ((unsigned)a << 16) | (b & 0xFFFF);
        }
}
static void print_m(const char* name, const float* m) {
    int k;
    unsigned fx[16];
    printf("    // %s\n    {", name);
    for (k = 0; k < 16; k++) printf("0x%08X%s", fb(m[k]), k == 15 ? "},\n" : (k % 8 == 7 ? ",\n     " : ", "));
    fixed(m, fx);
    printf("    {");
    for (k = 0; k < 16; k++) printf("0x%08X%s", fx[k], k == 15 ? "},\n" : (k % 8 == 7 ? ",\n     " : ", "));
}
static void ident(float* m) {
    int k;
    for (k = 0; k < 16; k++) m[k] = (k % 5 == 0) ? 1.0f : 0.0f;
}
static unsigned short persp(float* m, float fovy, float aspect, float n, float f, float s) {
    int k;
    float h, c, sum;
    unsigned short nm;
    ident(m);
    /* The degree product is formed in double and rounded to single before halving; changing that
       order can change the printed bits. */
    h = (float)(fovy * DEG2RAD) * 0.5f;
    c = o_cos(h) / o_sin(h);
    m[0] = c / aspect; m[5] = c; m[10] = (n + f) / (n - f); m[11] = -1.0f;
    m[14] = 2.0f * n * f / (n - f); m[15] = 0.0f;
    for (k = 0; k < 16; k++) m[k] *= s;
    sum = n + f;
    /* A sum of 2 would give 65536, one past 16 bits, hence the cap. 10 and 1000 give 131072 /
       1010, rounded to 130. */
    if (sum <= 2.0f) return 0xFFFF;
    nm = (unsigned short)lrint(131072.0 / (double)sum);
    return nm == 0 ? 1 : nm;
}
static void ortho(float* m, float l, float r, float b, float t, float n, float f, float s) {
    int k;
    ident(m);
    m[0] = 2.0f / (r - l); m[5] = 2.0f / (t - b); m[10] = -2.0f / (f - n);
    m[12] = -(l + r) / (r - l); m[13] = -(t + b) / (t - b); m[14] = -(f + n) / (f - n); m[15] = 1.0f;
    for (k = 0; k < 16; k++) m[k] *= s;
}
typedef struct { float x, y, z; } V;
static float len(V v) { return sqrtf(v.x * v.x + v.y * v.y + v.z * v.z); }
/* Scales v to length |k|, reversed when k is negative. The factor is rounded to single once, then
   applied; v must not have zero length. */
static V sc(V v, double k) { float s = (float)(k / (double)len(v)); V o = {v.x * s, v.y * s, v.z * s}; return o; }
static float dot(V a, V b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
/* l points from the target back to the eye, r is up x l and u is l x r, so they must be computed
   in this order. up must not be parallel to the viewing direction. */
static void axes(V eye, V at, V up, V* l, V* r, V* u) {
    V d = {at.x - eye.x, at.y - eye.y, at.z - eye.z}, c;
    *l = sc(d, -1.0);
    c.x = up.y * l->z - up.z * l->y; c.y = up.z * l->x - up.x * l->z; c.z = up.x * l->y - up.y * l->x;
    *r = sc(c, 1.0);
    c.x = l->y * r->z - l->z * r->y; c.y = l->z * r->x - l->x * r->z; c.z = l->x * r->y - l->y * r->x;
    *u = sc(c, 1.0);
}
/* The axes form the columns and the last row holds the negated eye projections, so a row vector at
   the eye maps to the origin. */
static void view(float* m, V l, V r, V u, V eye) {
    V cols[3]; int j;
    ident(m);
    cols[0] = r; cols[1] = u; cols[2] = l;
    for (j = 0; j < 3; j++) {
        m[j] = cols[j].x; m[4 + j] = cols[j].y; m[8 + j] = cols[j].z; m[12 + j] = -dot(eye, cols[j]);
    }
    m[3] = m[7] = m[11] = 0.0f; m[15] = 1.0f;
}
/* Only the upper end needs a clamp: 1.0 would be 128 and becomes 0x7F, while -1.0 fits as 0x80. */
static int dbyte(float c) { float v = c * 128.0f; if (v > 127.0f) v = 127.0f; return ((int)v) & 0xFF; }

/* The look-at axes and the two highlights of lights lt for a w x h texture. */
static void hilite(V eye, V at, V up, const V* lt, int w, int h, V* l, V* r, V* u, int* hx, int* hy) {
    double mins[2] = {HMIN1, HMIN2};
    unsigned k;
    axes(eye, at, up, l, r, u);
    for (k = 0; k < 2; k++) {
        V d = sc(lt[k], 1.0), hv = {d.x + l->x, d.y + l->y, d.z + l->z};
        float hl = len(hv);
        /* These defaults remain when light and l cancel out, leaving a half vector with no
           direction to normalise. */
        hx[k] = w * 2; hy[k] = h * 2;
        if (mins[k] < (double)hl) {
            float s = (float)(1.0 / (double)hl);
            hv.x *= s; hv.y *= s; hv.z *= s;
            /* A half vector at right angles to r lands on 4w. For w = 32 that is 128, and the full
               range is about 64 to 192. */
            hx[k] = (int)((float)w * dot(hv, *r) * 2.0f + (float)(w * 4));
            hy[k] = (int)((float)h * dot(hv, *u) * 2.0f + (float)(h * 4));
        }
    }
}

int main(void) {
    /* Several inputs sit on or beside the branch limits: 2.44140625e-4 is 2^-12, 1.4999 and 1.5
       straddle the reduction, and 2.6e8 and 3.0e8 straddle 2^28. */
    static const float in[] = {0.0f, 1.0e-5f, -1.0e-5f, 2.44140625e-4f, 0.001f, 0.1f, -0.5f, 0.785398f, 1.0f, 1.4999f,
                               1.5f, -1.5707964f, 2.0f, 3.1415927f, -3.1415927f, 4.712389f, 10.0f, -100.25f, 1234.5f,
                               65536.0f, 1.0e6f, -2.0e7f, 2.6e8f, 3.0e8f, 1.0e30f};
    unsigned k, n = sizeof in / sizeof in[0];
    float m[16];
    printf("// input, sine, cosine, square root\n");
    for (k = 0; k < n; k++)
        printf("    {0x%08X, 0x%08X, 0x%08X, 0x%08X},\n", fb(in[k]), fb(o_sin(in[k])), fb(o_cos(in[k])), fb(sqrtf(in[k])));
    printf("// nan: sin 0x%08X cos 0x%08X\n", fb(o_sin(bf(0x7FC00000))), fb(o_cos(bf(0x7FC00000))));
    printf("// perspective 45, 4/3, 10, 1000, 1: norm %u\n", persp(m, 45.0f, 4.0f / 3.0f, 10.0f, 1000.0f, 1.0f));
    print_m("perspective", m);
    /* The sum is exactly 2, so this takes the 0xFFFF branch. Near equals far, which makes the
       depth terms divide by zero, and only the norm is printed. */
    printf("// perspective 60, 1.5, 1, 1, 0.5: norm %u\n", persp(m, 60.0f, 1.5f, 1.0f, 1.0f, 0.5f));
    /* 131072 / 300000 rounds to 0, which is raised to 1. */
    printf("// perspective 30, 1, 100000, 200000, 1: norm %u\n", persp(m, 30.0f, 1.0f, 100000.0f, 200000.0f, 1.0f));
    printf("// perspective 70, 1.777, 3, 70, 1: norm %u\n", persp(m, 70.0f, 1.777f, 3.0f, 70.0f, 1.0f));
    ortho(m, -160.0f, 160.0f, -120.0f, 120.0f, -1.0f, 1.0f, 1.0f);
    print_m("ortho -160 160 -120 120 -1 1 1", m);
    /* Bottom is greater than top here, so the y scale turns negative; the 0.75 scales all
       elements, m[15] included. */
    ortho(m, 0.0f, 320.0f, 240.0f, 0.0f, 0.5f, 1000.0f, 0.75f);
    print_m("ortho 0 320 240 0 0.5 1000 0.75", m);
    {
        V eye = {10.0f, 20.0f, 30.0f}, at = {-5.0f, 2.5f, 0.25f}, up = {0.0f, 1.0f, 0.0f}, l, r, u;
        V lt[2] = {{1.0f, 2.0f, 3.0f}, {-0.25f, 4.0f, 0.5f}};
        int hx[2], hy[2];
        hilite(eye, at, up, lt, 32, 64, &l, &r, &u, hx, hy);
        view(m, l, r, u, eye);
        print_m("look at (10,20,30) (-5,2.5,0.25) (0,1,0)", m);
        printf("// hilite %d %d %d %d\n// dirs R %02X %02X %02X U %02X %02X %02X\n// U %08X %08X %08X\n", hx[0], hy[0], hx[1], hy[1],
               dbyte(r.x), dbyte(r.y), dbyte(r.z), dbyte(u.x), dbyte(u.y), dbyte(u.z), fb(u.x), fb(u.y), fb(u.z));
    }
    {
        /* The scene light object's fixed set-up of lighting mode 1 (test_scene_light.cpp):
           eye (0,25,-55), at (0,15,0), lights (13,25,30) and (80,10,50), highlights 32 x 32. */
        V eye = {0.0f, 25.0f, -55.0f}, at = {0.0f, 15.0f, 0.0f}, up = {0.0f, 1.0f, 0.0f}, l, r, u;
        V lt[2] = {{13.0f, 25.0f, 30.0f}, {80.0f, 10.0f, 50.0f}};
        int hx[2], hy[2];
        hilite(eye, at, up, lt, 32, 32, &l, &r, &u, hx, hy);
        printf("// scene light mode 1: hilite %d %d %d %d dirs R %02X %02X %02X U %02X %02X %02X\n", hx[0], hy[0],
               hx[1], hy[1], dbyte(r.x), dbyte(r.y), dbyte(r.z), dbyte(u.x), dbyte(u.y), dbyte(u.z));
    }
    return 0;
}
