/* The angle, vector and camera formulas compiled for MIPS (tools: mips-oracle):
   prints the expected results, bit for bit, that test_angle_tables.cpp,
   test_vector_routines.cpp and test_camera_angles.cpp hold as their tables. The
   tables and constants are those the tests plant (angle_tables.h and below).
   Run: ../shared/tools/mips-oracle tests/game/oracle/camera_oracle.c */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "angle_tables.h"
#include "boot_angles.h"

/* The constants the tests plant. */
static const double SHORT_LENGTH = 1e-6, VERTICAL = 1e-4, ALONG_Z = 1e-4, EPS = 1e-5;
/* Result of fasin where the other leg sqrt(1 - x * x) is zero and x is positive. */
static const float ASIN_QUARTER = (float)(AT_PI / 2);
/* Octant and quadrant offsets for fatan2. They stay double so that each sum is formed in double
   and rounded once, on the conversion to float; as floats they would change the last bit. */
static const double STEEP = AT_PI / 2, Q2 = AT_PI, Q3 = -AT_PI, Q4 = 0.0;
/* The angle fatan2 starts from when |x| equals |y|, which includes (0, 0). */
static const float EQUAL = (float)(AT_PI / 4);

/* Copies the raw bits out through memcpy, so the rows compare exactly and a -0 or a NaN stays
   visible. */
static unsigned fb(float f) { unsigned u; memcpy(&u, &f, 4); return u; }
/* ---- main segment: 65536 and 1024 units ---- */
static unsigned ratio16(int r) {
    /* r is the smaller leg over the larger, scaled to 0..8192 by rclamp. The result joins a coarse
       step of 256 units, found by searching the thresholds, with the fine part from the table. */
    unsigned fine = at_fine(r);
    if (r < 3394)
        for (int i = 0; i < 16; ++i) if (r < at_threshold(i)) return (unsigned)(i * 256) | fine;
    /* The upper thresholds are searched downward, so the highest one not above r wins. The parts
       are added here, not OR-ed as above, so a carry can reach the coarse step: n = 20 with a fine
       part of 0x10 gives 0x1400 + 0x10 + 0x100 = 0x1510. */
    for (int n = 31; n >= 16; --n) if (r >= at_threshold(n)) return ((unsigned)(n * 256) + fine + 256) & 0xFFFF;
    return 0x1000 | fine;
}
/* Multiplies before dividing, which fixes the rounding. The unsigned cast turns a negative
   quotient into a huge one, and trunc_w answers 0x7FFFFFFF for a NaN, so both end at the clamp of
   0x2000. */
static unsigned rclamp(float s, float l) { unsigned r = (unsigned)trunc_w(s * 8192.0f / l); return r > 0x2000 ? 0x2000 : r; }
/* Takes x first: angle 0 lies along +y and grows toward +x, 65536 units a turn. The angle is found
   in the first quadrant from the absolute values, then moved to the right quadrant by the signs. */
static unsigned atan2_16(float x, float y) {
    float u = fabsf(x), v = fabsf(y), d = sqrtf(u * u + v * v);
    unsigned a;
    /* Vectors shorter than 1e-6 keep their raw lengths, which avoids dividing by zero; (0, 0) then
       falls to the equal case, 0x2000. */
    if (!(SHORT_LENGTH > (double)d)) { u = u / d; v = v / d; }
    if (v > u) a = ratio16(rclamp(u, v));
    else if (u > v) a = 0x4000 - ratio16(rclamp(v, u));
    else a = 0x2000;
    /* The test is on y < 0, so y = -0 counts as positive. For a = 0x1000 the four results are
       0x1000 (+x, +y), 0xF000 (-x, +y), 0x9000 (-x, -y) and 0x7000 (+x, -y). */
    if (!(y < 0.0f)) return x < 0.0f ? (0u - a) & 0xFFFF : a;
    return x < 0.0f ? a ^ 0x8000 : 0x8000 - a;
}
/* Adding 0x20, half of a 64-unit step, rounds to the nearest step. The mask closes the circle:
   0xFFE0 + 0x20 shifts down to 0x400 and becomes 0. */
static unsigned atan2_1024(float x, float y) { return ((atan2_16(x, y) + 0x20) >> 6) & 0x3FF; }
static float neg(float f) { return -f; }
/* Folds the turn onto a quarter table. Index 256 is read through the second case as 512 - 256, so
   the table must answer 0 to 256 inclusive. */
static float sin1024(unsigned a) {
    unsigned i = a & 0x3FF;
    if (i < 256) return at_sin1024(i);
    if (i < 512) return at_sin1024(512 - i);
    if (i < 768) return neg(at_sin1024(i - 512));
    return neg(at_sin1024(1024 - i));
}
/* Mirrors the quarter table as sin1024 does, but with the middle two quadrants negated. */
static float cos1024(unsigned a) {
    unsigned i = a & 0x3FF;
    if (i < 256) return at_cos1024(i);
    if (i < 512) return neg(at_cos1024(512 - i));
    if (i < 768) return neg(at_cos1024(i - 512));
    return at_cos1024(1024 - i);
}
/* A cosine of exactly zero, of either sign, gives 0 instead of a division by zero. */
static float tan1024(unsigned a) { float s = sin1024(a & 0x3FF), c = cos1024(a & 0x3FF); return c == 0.0f ? 0.0f : s / c; }
/* Index 0..512 of the ratio s / l, worked out in double. fatan2 calls it with the strictly larger
   leg as l, so l is not zero there. */
static unsigned oidx(float s, float l) { unsigned i = (unsigned)trunc_w((double)s * 512.0 / (double)l); return i > 512 ? 512 : i; }
/* Takes y first, unlike atan2_16, and returns radians with 0 along +x. */
static float fatan2(float y, float x) {
    float ay = fabsf(y), ax = fabsf(x), r;
    /* The table covers an eighth of a turn, so the smaller leg goes over the larger; when y is the
       larger the angle is taken back from STEEP. */
    if (ax > ay) r = at_octant(oidx(ay, ax));
    else if (ay > ax) r = (float)(STEEP - (double)at_octant(oidx(ax, ay)));
    else r = EQUAL;
    /* Moves the first-quadrant angle by the signs. (-1, -1) starts at pi/4 and becomes -pi + pi/4
       = -3 pi/4. */
    if (x < 0.0f && !(y < 0.0f)) r = (float)(Q2 - (double)r);
    else if (x < 0.0f) r = (float)(Q3 + (double)r);
    else if (y < 0.0f) r = (float)(Q4 - (double)r);
    return r;
}
/* Arcsine as the angle of a right triangle with legs x and sqrt(1 - x * x). For x = 1.5 the root
   is a NaN, each comparison in fatan2 fails, and the result is EQUAL. */
static float fasin(float x) {
    float s = sqrtf(1.0f - x * x);
    if ((double)s != 0.0) return fatan2(x, s);
    return x > 0.0f ? ASIN_QUARTER : 0.0f;
}

/* ---- vectors ---- */
static unsigned sa16(unsigned a) { return (unsigned)(int)(short)a; }
/* Copies both coordinates before writing, since the second formula needs the old x. sa16 keeps the
   low 16 bits of the angle and bsin and bcos the low 13, so 0xFFFF1234 acts as 0x1234. A quarter
   turn, 2048, takes (3, -2) to about (2, 3). */
static void rot2d(unsigned a, float* x, float* z) {
    float s = bsin(sa16(a)), c = bcos(sa16(a)), ox = *x, oz = *z;
    *x = c * ox - s * oz;
    *z = s * ox + c * oz;
}
/* The matrix turns about x by A, then about y by B, then about z by C. The order of the products
   and sums decides the last bits, so the terms must not be regrouped. */
static void rot_euler(unsigned A, unsigned B, unsigned C, float* px, float* py, float* pz) {
    float sA = bsin(sa16(A)), cA = bcos(sa16(A)), sB = bsin(sa16(B)), cB = bcos(sa16(B)), sC = bsin(sa16(C)), cC = bcos(sa16(C));
    float x = *px, y = *py, z = *pz;
    *px = cB * cC * x + (sA * sB * cC - cA * sC) * y + (cA * sB * cC + sA * sC) * z;
    *py = cB * sC * x + (sA * sB * sC + cA * cC) * y + (cA * sB * sC - sA * cC) * z;
    *pz = -sB * x + sA * cB * y + cA * cB * z;
}
/* Scales v to unit length in place; the result is 0 if no usable direction came out. The squares
   are summed z + (y + x), and another order could round differently. */
static int normalize(float* v) {
    float q = v[2] * v[2] + (v[1] * v[1] + v[0] * v[0]), k;
    if (q == 0.0f) return 0;
    /* An exact unit vector returns early, with its bits untouched. */
    if (q == 1.0f) return 1;
    k = 1.0f / sqrtf(q);
    v[0] = v[0] * k; v[1] = v[1] * k; v[2] = v[2] * k;
    /* k is 0 when the squares overflowed: (1e20, 1e20, 0) makes q infinite, the vector becomes
       zero and the result is 0. */
    return k != 0.0f;
}
/* Expresses p in a frame whose third axis is d: o[0] is sideways, o[1] across and o[2] along d. d
   is taken to be of unit length, as nothing here divides by its length. */
static int dframe(const float* p, float* o, const float* d) {
    float h = sqrtf(d[0] * d[0] + d[2] * d[2]);
    /* With d nearly vertical, h is too small to divide by, so a fixed frame is used: p = (1, 2, 3)
       gives (1, -3, 2) for d straight up and (1, 3, -2) for straight down. The return of 0 marks
       this case. */
    if (VERTICAL > (double)fabsf(h)) {
        o[0] = p[0];
        if (d[1] > 0.0f) { o[1] = -p[2]; o[2] = p[1]; } else { o[1] = p[2]; o[2] = -p[1]; }
        return 0;
    }
    o[0] = (d[2] * p[0] - d[0] * p[2]) / h;
    o[1] = p[1] * h - d[1] * (d[0] * p[0] + d[2] * p[2]) / h;
    o[2] = p[2] * d[2] + (p[1] * d[1] + p[0] * d[0]);
    return 1;
}

/* ---- Euler angles ---- */
static void m2a(unsigned short* e, float m1, float m2, float m3, float m4, float sa, float ca, float sb, float cb, float sg, float cg) {
    /* m1 and m2 act as sine and cosine of the middle angle; e[1] is the same in both cases below. */
    e[1] = atan2_1024(m1, m2);
    /* Away from the poles the first and last angles come from separate matrix terms over m2. Below
       EPS these quotients lose their meaning, so the first angle is fixed and the last one carries
       the whole turn. */
    if (fabs((double)m2) >= EPS) {
        e[0] = atan2_1024((cg * ca + sa * sb * sg) / m2, (sb * ca * sg - sa * cg) / m2);
        e[2] = atan2_1024(m3 / m2, m4 / m2);
        return;
    }
    { float k = sa * sb * cg - sg * ca, l = sa * cb;
      /* When m2 is exactly 0 the incoming e[0] decides, by its half-turn bit 0x200. The caller
         must therefore set e[0] before the call. */
      if (m2 < 0.0f || (m2 == 0.0f && !(e[0] & 0x200))) { e[0] = 0x200; e[2] = atan2_1024(-k, l); }
      else { e[0] = 0; e[2] = atan2_1024(k, -l); } }
}
/* Counterpart of m2a for a direction along -z, with its own signs in the first and last angles. */
static void eb(unsigned short* e, float m1, float m2, float m3, float m4, float sa, float ca, float sb, float cb, float sg, float cg) {
    e[1] = atan2_1024(m1, m2);
    if (EPS > fabs((double)m2)) {
        float k = sa * sb * cg - sg * ca, l = cb * sa;
        if (m2 > 0.0f || (m2 == 0.0f && (e[0] & 0x200))) { e[0] = 0; e[2] = atan2_1024(k, l); }
        else { e[0] = 512; e[2] = atan2_1024(-k, -l); }
        return;
    }
    e[0] = atan2_1024((-sa * sb * sg - cg * ca) / m2, (sa * cg - ca * sb * sg) / m2);
    e[2] = atan2_1024(m3 / m2, m4 / m2);
}
/* General direction: p is the direction, f13 its length in the x, y plane and f14 the sign of its
   y. f13 divides below, and orient calls this only when it is at least about 1e-4. */
static void sm2a(unsigned short* e, float m1, float m2, float m3, float m4, float sa, float ca, float sb, float cb, float sg, float cg,
                 const float* p, float f13, float f14) {
    e[1] = atan2_1024(m1, m2);
    if (fabs((double)m2) >= EPS) {
        float x = ((sg * sa * sb + ca * cg) * p[2] + cb * sa * f13 * f14) / m2;
        float y = (ca * cb * f13 * f14 + (sb * ca * sg - sa * cg) * p[2]) / m2;
        e[0] = atan2_1024(x, y);
        e[2] = atan2_1024(m3 / m2, m4 / m2);
        return;
    }
    { float u = sa * sb * sg + ca * cg, w = sa * sb * cg - ca * sg;
      float t1 = p[0] * u + f14 * (p[1] * w - p[0] * p[2] * sa * cb) / f13;
      float t2 = p[1] * u + f14 * (p[0] * (ca * sg - sa * sb * cg) - p[1] * p[2] * sa * cb) / f13;
      if (m2 < 0.0f || (m2 == 0.0f && !(e[0] & 0x200))) { e[0] = 0x200; e[2] = atan2_1024(-t1, -t2); }
      else { e[0] = 0; e[2] = atan2_1024(t1, t2); } }
}
/* Shortest distance on a circle of 1024 units. For 1000 and 10 the difference 990 has bit 0x200
   set, so it is taken the other way: -990 & 0x3FF = 34. */
static int dist1024(int x, int r) { int d = x - r; if (d & 0x200) d = r - x; return d & 0x3FF; }
/* One orientation has two Euler triples, (a, b, c) and (a + 512, 512 - b, c + 512). This keeps the
   one closer to the previous angles r0..r2, so the angles don't jump by half a turn; a tie goes to
   the second. */
static void pick(unsigned short* e, unsigned r0, unsigned r1, unsigned r2) {
    int d1 = dist1024(e[0], r0 & 0xFFFF) + dist1024(e[1], r1 & 0xFFFF) + dist1024(e[2], r2 & 0xFFFF);
    int a1 = (512 - e[1]) & 0x3FF, a0 = (e[0] + 512) & 0x3FF, a2 = (e[2] + 512) & 0x3FF;
    int d2 = dist1024(a0, r0 & 0xFFFF) + dist1024(a1, r1 & 0xFFFF) + dist1024(a2, r2 & 0xFFFF);
    if (d1 < d2) return;
    e[0] = a0; e[1] = a1; e[2] = a2;
}
/* On entry e holds the previous angles, on return the new ones. They are saved first because e is
   overwritten before pick compares against them. */
static void orient(unsigned short* e, const float* d, unsigned al, unsigned be, unsigned ga) {
    unsigned r0 = e[0], r1 = e[1], r2 = e[2];
    float sa = sin1024(al), ca = cos1024(al), sb = sin1024(be), cb = cos1024(be), sg = sin1024(ga), cg = cos1024(ga);
    float h = sqrtf(d[0] * d[0] + d[1] * d[1]), s = d[1] >= 0.0f ? 1.0f : -1.0f;
    /* Sets the half-turn bit that the helpers read when m2 is exactly 0; they then settle on a
       first angle of 0. */
    e[0] = 512;
    /* Along the z axis h is about 0 and the divisions by h in the general case would fail, so each
       end of the axis has its own formula. */
    if (ALONG_Z > (double)fabsf(h)) {
        float cgcb = cg * cb, m2 = sqrtf(cgcb * cgcb + sb * sb);
        if (d[2] > 0.0f) m2a(e, sg * cb, m2, sb, cgcb, sa, ca, sb, cb, sg, cg);
        else eb(e, -cb * sg, m2, -sb, cgcb, sa, ca, sb, cb, sg, cg);
    } else {
        float m1 = s * h * sb - d[2] * cb * sg;
        float m4 = d[0] * cb * sg + s * (d[0] * d[2] * sb + d[1] * cb * cg) / h;
        float m3 = d[1] * cb * sg + s * (d[1] * d[2] * sb - d[0] * cb * cg) / h;
        /* The root makes m2 non-negative, so the helper's middle angle stays within a quarter turn
           of 0; pick may then choose the other triple. */
        sm2a(e, m1, sqrtf(m3 * m3 + m4 * m4), m3, m4, sa, ca, sb, cb, sg, cg, d, h, s);
    }
    pick(e, r0, r1, r2);
}

/* ---- motion and camera ---- */
static int approach3(float* p, float tx, float ty, float tz, float step) {
    float dx = tx - p[0], dy = ty - p[1], dz = tz - p[2], d = sqrtf((dx * dx + dy * dy) + dz * dz);
    /* A zero step or a point already there returns 0 without moving, and this also keeps 0 / 0 out
       of the step below. */
    if (d * step == 0.0f) return 0;
    /* Returns 1 while still on the way. Toward (3, 0, 4), 5 away, a step of 2 gives (1.2, 0, 1.6);
       a step of 5 is not less than the distance and lands on the target with 0. */
    if (d > step) { p[0] = p[0] + (dx / d) * step; p[1] = p[1] + (dy / d) * step; p[2] = p[2] + (dz / d) * step; return 1; }
    p[0] = tx; p[1] = ty; p[2] = tz;
    return 0;
}
static int approach1(float* v, float t, float step) {
    float diff = t - *v;
    if (diff * step == 0.0f) return 0;
    /* The sign of the step is ignored and the direction comes from diff: from 0 toward 10 with
       step -3 the value becomes 3, and from 8 it lands on 10. */
    if (fabsf(diff) > fabsf(step)) { float sign = diff < 0.0f ? -1.0f : 1.0f; *v = fabsf(step) * sign + *v; return 1; }
    *v = t;
    return 0;
}
/* Transpose of rot2d's matrix, so it undoes that turn for the same angle. */
static void rot_inverse(unsigned a, float x, float z, float* ox, float* oz) {
    *ox = z * bsin(sa16(a)) + x * bcos(sa16(a));
    *oz = x * -bsin(sa16(a)) + z * bcos(sa16(a));
}
/* The camera: eye and look-at. */
static void cam_angles(const float* eye, const float* look, short* yaw, short* pitch) {
    /* Yaw is 0 along +x and grows toward +z; pitch is measured against the horizontal length h.
       Looking straight up or down leaves dx = dz = 0, where batan2 answers 1024 for the yaw. */
    float dx = look[0] - eye[0], dy = look[1] - eye[1], dz = look[2] - eye[2], h = sqrtf(dx * dx + dz * dz);
    unsigned p;
    *yaw = (short)(batan2(dz, dx) & 0x1FFF);
    /* h is not negative, so pitch stays within a quarter turn; downward angles arrive near the top
       of the range and are made signed, 6144 becoming -2048. */
    p = batan2(dy, h);
    *pitch = (short)((p & 0x1000) ? (int)(p & 0x1FFF) - 8192 : (int)(p & 0x1FFF));
}
/* Undoes yaw and then pitch, the reverse of the order in up_from, which leaves the up vector in
   the y, z plane where its angle is the roll. */
static short roll_of(short yaw, short pitch, float x, float y, float z) {
    rot2d((unsigned)-yaw, &x, &z);
    rot2d((unsigned)-pitch, &x, &y);
    return (short)batan2(z, y);
}
/* Builds the up vector for a view along +x, then applies pitch and yaw. The order matters: roll_of
   relies on it to read the roll back. */
static void up_from(short yaw, short pitch, short roll, float* v) {
    v[0] = 0.0f; v[1] = bcos((unsigned)roll); v[2] = bsin((unsigned)roll);
    rot2d((unsigned)pitch, &v[0], &v[1]);
    rot2d((unsigned)yaw, &v[0], &v[2]);
}
static int roll_step(const float* eye, const float* look, float* v, short target, short step) {
    short yaw, pitch, c, nr;
    int d, dist, res;
    cam_angles(eye, look, &yaw, &pitch);
    c = roll_of(yaw, pitch, v[0], v[1], v[2]);
    d = (short)(target - c);
    /* Wraps the difference to the short way round, -4096..4095. From 8100 to 50 the difference
       -8050 becomes 142. */
    d = (d & 0x1000) ? (int)((unsigned)d | 0xFFFFE000u) : d & 0x0FFF;
    dist = d;
    /* A step against the short way goes the long way: from 100 to 8000 d is -292, and with step 64
       the distance left is 8192 - 292 = 7900. */
    if (step * d < 0) dist = -abs(d) & 0x1FFF;
    if (step == 0) return 0;
    /* nr may pass 8191 here; the table functions mask it. The last step lands exactly on the
       target and returns 0. */
    if (abs(step) < abs(dist)) { nr = (short)(c + step); res = 1; } else { nr = target & 0x1FFF; res = 0; }
    up_from(yaw, pitch, nr, v);
    return res;
}

int main(void) {
    /* Pairs on the axes, the diagonals and in each quadrant, plus lengths below SHORT_LENGTH and
       negative zeros. */
    static const float XY[][2] = {{0, 0}, {1, 0}, {0, 1}, {0, -1}, {-1, 0}, {1, 1}, {-1, -1}, {3, 4}, {-3, 4}, {3, -4},
                                  {-3, -4}, {1e-9f, 2e-9f}, {0.001f, -1000}, {-1000, 0.001f}, {-1e-3f, -0.0f}, {5, -0.0f}};
    /* Quadrant borders with their neighbours; 1024 and 0xFFFF check the wrap to 10 bits. */
    static const unsigned ANG[] = {0, 1, 255, 256, 257, 511, 512, 513, 767, 768, 1023, 1024, 0xFFFF};
    static const float ASIN[] = {-1.0f, -0.5f, 0.0f, 0.25f, 0.7071f, 0.999f, 1.0f, 1.5f};
    static const unsigned R16[] = {0, 1, 0x3000, 0x4000, 0x8000, 0xC000, 0xFFFF};
    unsigned i;
    printf("// atan2_16, atan2_1024 of (X, Y)\n");
    for (i = 0; i < sizeof XY / sizeof XY[0]; ++i) printf("{0x%04X, %u},\n", atan2_16(XY[i][0], XY[i][1]), atan2_1024(XY[i][0], XY[i][1]));
    printf("// ratio16 of 0, 1, 100, 3393, 3394, 5000, 8191, 8192\n");
    { static const int R[] = {0, 1, 100, 3393, 3394, 5000, 8191, 8192}; for (i = 0; i < 8; ++i) printf("0x%04X, ", ratio16(R[i])); printf("\n"); }
    printf("// sin, cos, tan 1024\n");
    for (i = 0; i < sizeof ANG / sizeof ANG[0]; ++i) printf("{0x%08X, 0x%08X, 0x%08X},\n", fb(sin1024(ANG[i])), fb(cos1024(ANG[i])), fb(tan1024(ANG[i])));
    printf("// angle16_sin argument\n");
    /* Prints the argument in radians, not a sine: the product is formed in double and rounded once
       to float. */
    for (i = 0; i < sizeof R16 / sizeof R16[0]; ++i) printf("0x%08X, ", fb((float)(AT_PI * (double)(R16[i] & 0xFFFF) / 32768.0)));
    printf("\n// float_asin\n");
    for (i = 0; i < sizeof ASIN / sizeof ASIN[0]; ++i) printf("0x%08X, ", fb(fasin(ASIN[i])));
    printf("\n// float_atan2 (y, x) of the XY table as (X, Y)\n");
    for (i = 0; i < sizeof XY / sizeof XY[0]; ++i) printf("0x%08X, ", fb(fatan2(XY[i][1], XY[i][0])));
    printf("\n// rotate_point_2d of (3, -2) by 0, 2048, 8191, 0x7FFF, 0xFFFF1234\n");
    { static const unsigned A[] = {0, 2048, 8191, 0x7FFF, 0xFFFF1234u};
      for (i = 0; i < 5; ++i) { float x = 3, z = -2; rot2d(A[i], &x, &z); printf("{0x%08X, 0x%08X},\n", fb(x), fb(z)); } }
    printf("// rotate_point_euler of (1.5, -2, 0.25)\n");
    { static const unsigned A[][3] = {{0, 0, 0}, {2048, 0, 0}, {0, 2048, 0}, {0, 0, 2048}, {100, 7000, 0xFFFF}, {4096, 4096, 4096}};
      for (i = 0; i < 6; ++i) { float x = 1.5f, y = -2, z = 0.25f; rot_euler(A[i][0], A[i][1], A[i][2], &x, &y, &z); printf("{0x%08X, 0x%08X, 0x%08X},\n", fb(x), fb(y), fb(z)); } }
    printf("// vec3_normalize\n");
    { static const float V[][3] = {{0, 0, 0}, {1, 0, 0}, {3, 0, 4}, {-1e-20f, 0, 0}, {1e20f, 1e20f, 0}, {0.1f, 0.2f, 0.3f}};
      for (i = 0; i < 6; ++i) { float v[3] = {V[i][0], V[i][1], V[i][2]}; int r = normalize(v); printf("{%d, 0x%08X, 0x%08X, 0x%08X},\n", r, fb(v[0]), fb(v[1]), fb(v[2])); } }
    printf("// vec3_to_direction_frame of P = (1, 2, 3)\n");
    { static const float D[][3] = {{0, 0, 1}, {0, 1, 0}, {0, -1, 0}, {0.6f, 0, 0.8f}, {0.3f, 0.5f, -0.8f}, {1e-5f, 1, 0}};
      static const float P[3] = {1, 2, 3};
      for (i = 0; i < 6; ++i) { float o[3]; int r = dframe(P, o, D[i]); printf("{%d, 0x%08X, 0x%08X, 0x%08X},\n", r, fb(o[0]), fb(o[1]), fb(o[2])); } }
    printf("// orientation_to_euler: previous, direction, alpha, beta, gamma\n");
    { static const unsigned short E0[][3] = {{0, 0, 0}, {100, 200, 300}, {512, 0, 512}, {0, 0, 0}, {1000, 900, 10}, {0, 0, 0}};
      static const float D[][3] = {{0.6f, 0, 0.8f}, {0.3f, 0.5f, -0.8f}, {0, 0, 1}, {0, 0, -1}, {0, 1, 0}, {-0.5f, -0.5f, 0.7071f}};
      static const unsigned ABG[][3] = {{0, 0, 0}, {10, 20, 30}, {100, 0, 0}, {0, 256, 0}, {512, 300, 1000}, {1023, 1, 700}};
      for (i = 0; i < 6; ++i) { unsigned short e[3] = {E0[i][0], E0[i][1], E0[i][2]}; orient(e, D[i], ABG[i][0], ABG[i][1], ABG[i][2]); printf("{%u, %u, %u},\n", e[0], e[1], e[2]); } }
    printf("// approach_point_3d from (0, 0, 0) toward (3, 0, 4)\n");
    { static const float S[] = {0.0f, 2.0f, 5.0f, 7.5f, -1.0f, 0.3f};
      for (i = 0; i < 6; ++i) { float p[3] = {0, 0, 0}; int r = approach3(p, 3, 0, 4, S[i]); printf("{%d, 0x%08X, 0x%08X, 0x%08X},\n", r, fb(p[0]), fb(p[1]), fb(p[2])); } }
    printf("// approach_value (value, target, step)\n");
    { static const float V[][3] = {{0, 10, -3}, {8, 10, -3}, {10, 10, 5}, {0.1f, -0.2f, 0.05f}, {5, 5.5f, 0}, {-1, 2, 3}};
      for (i = 0; i < 6; ++i) { float v = V[i][0]; int r = approach1(&v, V[i][1], V[i][2]); printf("{%d, 0x%08X},\n", r, fb(v)); } }
    printf("// rotate_point_2d_inverse of (3, -2)\n");
    { static const unsigned A[] = {0, 2048, 8191, 0xFFFF1234u};
      for (i = 0; i < 4; ++i) { float x, z; rot_inverse(A[i], 3, -2, &x, &z); printf("{0x%08X, 0x%08X},\n", fb(x), fb(z)); } }
    printf("// camera: yaw, pitch, roll of up, up of (yaw, pitch, 0x400)\n");
    { static const float EL[][6] = {{0, 0, 0, 10, 0, 0}, {0, 0, 0, 0, 0, -10}, {0, 10, 0, 0, 0, 0}, {5, 3, -2, -7, 1, 9}, {1, 1, 1, 1, 2, 1}, {0, 0, 0, -1, -1, 0}};
      /* Each row holds the eye and then the look-at point, hence EL[i] + 3. The roll read back
         should come out near the 0x400 put in. */
      for (i = 0; i < 6; ++i) {
        short yaw, pitch; float up[3];
        cam_angles(EL[i], EL[i] + 3, &yaw, &pitch);
        up_from(yaw, pitch, 0x400, up);
        printf("{%d, %d, %d, 0x%08X, 0x%08X, 0x%08X},\n", yaw, pitch, roll_of(yaw, pitch, up[0], up[1], up[2]), fb(up[0]), fb(up[1]), fb(up[2]));
      } }
    printf("// camera_up_roll_step on the camera (5, 3, -2) -> (-7, 1, 9): start roll, target, step\n");
    { static const float EL[6] = {5, 3, -2, -7, 1, 9};
      static const short R[][3] = {{100, 8000, 64}, {100, 120, 64}, {100, 8000, -64}, {8100, 50, 100}, {300, -1, 64}, {0, 4096, 0}};
      /* Rows for the long way round, a landing, the short way backward, a wrap past 8192, a
         negative target and a zero step. */
      for (i = 0; i < 6; ++i) {
        short yaw, pitch; float up[3]; int r;
        cam_angles(EL, EL + 3, &yaw, &pitch);
        up_from(yaw, pitch, R[i][0], up);
        r = roll_step(EL, EL + 3, up, R[i][1], R[i][2]);
        printf("{%d, 0x%08X, 0x%08X, 0x%08X, %d},\n", r, fb(up[0]), fb(up[1]), fb(up[2]), roll_of(yaw, pitch, up[0], up[1], up[2]));
      } }
    return 0;
}
