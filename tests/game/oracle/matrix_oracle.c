/* The matrix and angle formulas compiled for MIPS (tools: mips-oracle): prints
   the expected results, bit for bit, that test_matrices.cpp holds in
   matrix_oracle_golden.h. The angle tables are built by the same rules as the
   test's (trig_tables.h).
   Run: ../shared/tools/mips-oracle tests/game/oracle/matrix_oracle.c > tests/game/matrix_oracle_golden.h */
#include <math.h>
#include <stdio.h>
#include <string.h>

/* Eight chosen cases, then generated ones (the same generator as the test's). */
#define N 64
/* Angles count 8192 units to a full turn. The initialisers fill the first eight rows; the other
   rows stay zero until generate() runs. Row i of ANG, POS and SCL together forms case i. Negative
   values are there on purpose, to exercise the masking in sin_u and cos_u. */
static int ANG[N][3] = {{0, 0, 0},        {1024, 2048, 3000}, {-500, 7000, 123}, {4096, 8191, 2047},
                              {5000, -3000, 6000}, {333, 1777, 6543}, {8000, 100, 4100}, {-8187, 2, -2}};
static float POS[N][3] = {{0.0f, 0.0f, 0.0f},    {1.5f, -2.25f, 100.0f}, {-37.125f, 0.001f, 12.5f},
                                {1234.567f, -8.75f, 3.0f}, {0.3f, 0.7f, -0.9f},  {-1.0f, 2.0f, -3.0f},
                                {250.0f, 125.5f, -62.75f}, {7.0e-3f, -9.5f, 30000.0f}};
static float SCL[N][3] = {{1.0f, 1.0f, 1.0f}, {2.0f, 1.0f, 0.5f},  {0.0f, -2.5f, 1.0f}, {1.1f, 0.9f, 3.3f},
                                {1.0f, 0.25f, 7.0f}, {-1.0f, -1.0f, 1.0f}, {0.01f, 100.0f, 1.0f}, {1.0f, 1.5f, 1.0f}};

static unsigned seed = 12345u;
/* A linear congruential generator that relies on unsigned wrap-around. The low eight bits, which
   repeat with short periods, are dropped. One extra or missing call shifts every later case. */
static unsigned next(void) {
    seed = seed * 1103515245u + 12345u;
    return seed >> 8;
}
/* Draws are taken per component in the order angle, position, scale, and a scale uses one draw
   when it comes out as 1.0 but two otherwise. Reordering these statements changes the generated
   inputs. */
static void generate(void) {
    int i, k;
    for (i = 8; i < N; i++)
        for (k = 0; k < 3; k++) {
            ANG[i][k] = (int)(next() % 16384u) - 8192;
            /* Gives -390.625 to 390.625 in steps of 1/256, all exact in single precision. */
            POS[i][k] = (float)((int)(next() % 200001u) - 100000) / 256.0f;
            /* About a quarter of the scales are exactly 1.0, which takes the skipping path in
               pos_rot_scale. The rest lie between -3.90625 and 3.90625, and zero is possible. */
            SCL[i][k] = next() % 4u == 0 ? 1.0f : (float)((int)(next() % 4001u) - 2000) / 512.0f;
        }
}

/* Sine over the first quarter turn. The extra entry holds the end point, so S[2048] is 1 and the
   mirrored lookups can reach it. main fills it before any lookup. */
static float S[2049];
/* Arctangent of i / 2048 in angle units, from 0 up to 1024 (an eighth of a turn). */
static short A[2049];
static unsigned fb(float f) { unsigned u; memcpy(&u, &f, 4); return u; }

/* The mask brings any angle, negative ones too, into 0..8191, and each quarter is then mirrored or
   negated onto S. For example -500 becomes 7692 and yields -S[500]. At 4096 the result is -S[0], a
   negative zero, and its sign bit shows in the printed rows. */
static float sin_u(int a) {
    int b = a & 0x1FFF;
    if (b < 2048) return S[b];
    if (b < 4096) return S[4096 - b];
    if (b < 6144) return -S[b - 4096];
    return -S[8192 - b];
}
static float cos_u(int a) {
    int b = a & 0x1FFF;
    if (b < 2048) return S[2048 - b];
    if (b < 4096) return -S[b - 2048];
    if (b < 6144) return -S[6144 - b];
    return S[b - 6144];
}
/* The angle is measured from the positive y axis toward positive x: (0, 1) gives 0 and (1, 0)
   gives 2048. The smaller magnitude is divided by the larger, so the table index stays within
   0..2048 and the divisor is never zero. */
static int atan2_u(float x, float y) {
    float ax = fabsf(x), ay = fabsf(y);
    int h, m, r;
    if (ay > ax) {
        m = (int)((ax * 2048.0f) / ay);
        if (m > 2048) m = 2048;
        h = A[m];
        /* The index was truncated, so where the angle falls as h grows, one unit is added to h;
           the branch below subtracts one where the angle rises with h. Either way the answer drops
           by one. For (-1, 2), m is 1024, A[m] is 605, h becomes 606 and the result is 7586. */
        if (m != 0 && x * y < 0.0f) h += 1;
    } else if (ax > ay) {
        m = (int)((ay * 2048.0f) / ax);
        if (m > 2048) m = 2048;
        h = 2048 - A[m];
        if (m != 0 && x * y > 0.0f) h -= 1;
    } else {
        /* Equal magnitudes land here, including two zeros, so (0, 0) answers 1024. */
        h = 1024;
    }
    if (!(y < 0.0f)) r = x < 0.0f ? 8192 - h : h;
    else r = x < 0.0f ? 4096 + h : 4096 - h;
    /* Needed when x is negative but h is 0: 8192 - 0 must wrap to 0. */
    return r & 0x1FFF;
}

/* Vectors are rows: the translation sits in row 3, and column 3 is 0, 0, 0, 1. As a parameter this
   type is a pointer, so functions write into the caller's matrix. */
typedef float M[4][4];
static void outer(M m) {
    m[0][3] = m[1][3] = m[2][3] = 0.0f;
    m[3][0] = m[3][1] = m[3][2] = 0.0f;
    m[3][3] = 1.0f;
}
/* The same rotation as rot_xyz, but the products are grouped differently. Single-precision
   rounding depends on the grouping, so sharing one formula could change the last bits. */
static void pos_rot_scale(M m, const float* p, const int* an, const float* s) {
    float sa = sin_u(an[0]), ca = cos_u(an[0]), sb = sin_u(an[1]), cb = cos_u(an[1]), sc = sin_u(an[2]), cc = cos_u(an[2]);
    int r, c;
    m[0][0] = cc * cb; m[0][1] = sc * cb; m[0][2] = -sb;
    m[1][0] = (sa * sb) * cc - ca * sc; m[1][1] = (sa * sb) * sc + cc * ca; m[1][2] = sa * cb;
    m[2][0] = sa * sc + (ca * sb) * cc; m[2][1] = (ca * sb) * sc - cc * sa; m[2][2] = ca * cb;
    /* Has to come before the translation is stored, because it clears row 3. */
    outer(m);
    m[3][0] = p[0]; m[3][1] = p[1]; m[3][2] = p[2];
    for (r = 0; r < 3; r++)
        if (s[r] != 1.0f)
            for (c = 0; c < 3; c++) m[r][c] *= s[r];
}
static void rot_xyz(M m, const int* an) {
    float sa = sin_u(an[0]), ca = cos_u(an[0]), sb = sin_u(an[1]), cb = cos_u(an[1]), sc = sin_u(an[2]), cc = cos_u(an[2]);
    m[0][0] = cc * cb; m[0][1] = sc * cb; m[0][2] = -sb;
    m[1][0] = (sa * cc) * sb - ca * sc; m[1][1] = (sa * sc) * sb + ca * cc; m[1][2] = sa * cb;
    m[2][0] = (ca * cc) * sb + sa * sc; m[2][1] = (ca * sc) * sb - sa * cc; m[2][2] = ca * cb;
    outer(m);
}
/* Multiplies the axis rotations in the opposite order to rot_xyz: a row vector is turned about z
   first, then y, then x. */
static void rot_zyx(M m, const int* an) {
    float sa = sin_u(an[0]), ca = cos_u(an[0]), sb = sin_u(an[1]), cb = cos_u(an[1]), sc = sin_u(an[2]), cc = cos_u(an[2]);
    m[0][0] = cb * cc; m[0][1] = (sa * cc) * sb + sc * ca; m[0][2] = (-(ca * cc)) * sb + sa * sc;
    m[1][0] = (-cb) * sc; m[1][1] = (-(sa * sc)) * sb + ca * cc; m[1][2] = sb * (sc * ca) + sa * cc;
    m[2][0] = sb; m[2][1] = (-sa) * cb; m[2][2] = ca * cb;
    outer(m);
}
/* Has the rotation of rot_zyx in another grouping. Row 3 reads the finished rotation entries, so
   it must be computed last; x and z are rotated, while y keeps t[1]. */
static void rot_zyx_translate(M m, const float* t, const int* an) {
    float sa = sin_u(an[0]), ca = cos_u(an[0]), sb = sin_u(an[1]), cb = cos_u(an[1]), sc = sin_u(an[2]), cc = cos_u(an[2]);
    m[0][0] = cb * cc; m[0][1] = ca * sc + (sb * sa) * cc; m[0][2] = sa * sc + ((-ca) * sb) * cc;
    m[1][0] = (-cb) * sc; m[1][1] = cc * ca + ((-sa) * sb) * sc; m[1][2] = sa * cc + (ca * sb) * sc;
    m[2][0] = sb; m[2][1] = (-sa) * cb; m[2][2] = cb * ca;
    m[0][3] = m[1][3] = m[2][3] = 0.0f; m[3][3] = 1.0f;
    m[3][0] = (t[0] * m[0][0] + t[1] * m[1][0]) + t[2] * m[2][0];
    m[3][1] = t[1];
    m[3][2] = (t[0] * m[0][2] + t[1] * m[1][2]) + t[2] * m[2][2];
}
/* Replaces a with a times b. The product is built in t because the entries of a are still being
   read. Column 3 of b is not read; it is taken to be 0, 0, 0, 1. */
static void mul_affine(M a, M b) {
    M t;
    int i, j;
    for (i = 0; i < 3; i++)
        for (j = 0; j < 3; j++) t[i][j] = (a[i][0] * b[0][j] + a[i][1] * b[1][j]) + a[i][2] * b[2][j];
    for (j = 0; j < 3; j++) t[3][j] = ((a[3][0] * b[0][j] + a[3][1] * b[1][j]) + a[3][2] * b[2][j]) + a[3][3] * b[3][j];
    for (i = 0; i < 4; i++)
        for (j = 0; j < 3; j++) a[i][j] = t[i][j];
    a[0][3] = a[1][3] = a[2][3] = 0.0f;
    a[3][3] = 1.0f;
}
/* Leaves the translation row alone, whereas scale_cols scales it too. */
static void scale_rows(M m, const float* s) {
    int r, c;
    for (r = 0; r < 3; r++)
        for (c = 0; c < 4; c++) m[r][c] *= s[r];
}
static void scale_cols(M m, const float* s) {
    int r, c;
    for (r = 0; r < 4; r++)
        for (c = 0; c < 3; c++) m[r][c] *= s[c];
}
/* Converts to 16.16 fixed point, truncating toward zero. Words 0..7 hold the upper halves of two
   elements each, words 8..15 the lower halves. The pair 1.5, -2.25 is 0x00018000, 0xFFFDC000 and
   is stored as 0x0001FFFD and 0x8000C000. Elements must lie within -32768 to just under 32768 for
   the int conversion to be defined. */
static void store_fixed(M m, unsigned* out) {
    const float* e = &m[0][0];
    int k;
    for (k = 0; k < 8; k++) {
        int h = (int)(e[2 * k] * 65536.0f), l = (int)(e[2 * k + 1] * 65536.0f);
        out[k] = ((unsigned)h & 0xFFFF0000u) | (((unsigned)l >> 16) & 0xFFFFu);
        out[8 + k] = ((unsigned)h << 16) | ((unsigned)l & 0xFFFFu);
    }
}
/* Rejoins the halves and scales by an exact power of two. Fractions below 1/65536 were already
   lost in store_fixed, and a negative zero comes back positive. */
static void load_fixed(const unsigned* in, M m) {
    float* e = &m[0][0];
    int k;
    for (k = 0; k < 8; k++) {
        int e0 = (int)((in[k] & 0xFFFF0000u) | (in[8 + k] >> 16)), e1 = (int)((in[k] << 16) | (in[8 + k] & 0xFFFFu));
        e[2 * k] = (float)e0 * (1.0f / 65536.0f);
        e[2 * k + 1] = (float)e1 * (1.0f / 65536.0f);
    }
}

static void row(M m) {
    const float* e = &m[0][0];
    int i;
    printf("    {");
    for (i = 0; i < 16; i++) printf("0x%08X%s", fb(e[i]), i < 15 ? ", " : "},\n");
}
static void words(const unsigned* w) {
    int i;
    printf("    {");
    for (i = 0; i < 16; i++) printf("0x%08X%s", w[i], i < 15 ? ", " : "},\n");
}

int main(void) {
    int i;
    M m, t;
    unsigned fx[16];
    generate();
    /* Computed in double and rounded once to single. Both tables must be complete before the first
       row is printed. */
    for (i = 0; i <= 2048; i++) S[i] = (float)sin(i * 2.0 * M_PI / 8192.0);
    for (i = 0; i <= 2048; i++) A[i] = (short)lround(atan(i / 2048.0) * 8192.0 / (2.0 * M_PI));
    printf("// Printed by tests/game/oracle/matrix_oracle.c through mips-oracle.\n#pragma once\n#include <cstdint>\n\n");
    printf("inline constexpr uint32_t kOracleSines[64][6] = {\n");
    for (i = 0; i < N; i++)
        printf("    {0x%08X, 0x%08X, 0x%08X, 0x%08X, 0x%08X, 0x%08X},\n", fb(sin_u(ANG[i][0])), fb(cos_u(ANG[i][0])),
               fb(sin_u(ANG[i][1])), fb(cos_u(ANG[i][1])), fb(sin_u(ANG[i][2])), fb(cos_u(ANG[i][2])));
    printf("};\ninline constexpr uint32_t kOracleAtan2[64][3] = {\n");
    for (i = 0; i < N; i++)
        printf("    {%d, %d, %d},\n", atan2_u(POS[i][0], POS[i][1]), atan2_u(POS[i][1], POS[i][2]), atan2_u(SCL[i][2], POS[i][0]));
    printf("};\ninline constexpr uint32_t kOraclePosRotScale[64][16] = {\n");
    for (i = 0; i < N; i++) pos_rot_scale(m, POS[i], ANG[i], SCL[i]), row(m);
    printf("};\ninline constexpr uint32_t kOracleRotXyz[64][16] = {\n");
    for (i = 0; i < N; i++) rot_xyz(m, ANG[i]), row(m);
    printf("};\ninline constexpr uint32_t kOracleRotZyx[64][16] = {\n");
    for (i = 0; i < N; i++) rot_zyx(m, ANG[i]), row(m);
    printf("};\ninline constexpr uint32_t kOracleRotZyxTranslate[64][16] = {\n");
    for (i = 0; i < N; i++) rot_zyx_translate(m, POS[i], ANG[i]), row(m);
    printf("};\n// pos_rot_scale of case i times rot_zyx_translate of case i + 1.\ninline constexpr uint32_t kOracleMulAffine[64][16] = {\n");
    /* The modulo pairs the last case with case 0. The product overwrites m, so m is rebuilt on
       each pass. */
    for (i = 0; i < N; i++) pos_rot_scale(m, POS[i], ANG[i], SCL[i]), rot_zyx_translate(t, POS[(i + 1) % N], ANG[(i + 1) % N]), mul_affine(m, t), row(m);
    printf("};\n// rot_zyx_translate of case i, rows and then columns scaled by case i's scale.\ninline constexpr uint32_t kOracleScaleRows[64][16] = {\n");
    for (i = 0; i < N; i++) rot_zyx_translate(m, POS[i], ANG[i]), scale_rows(m, SCL[i]), row(m);
    printf("};\ninline constexpr uint32_t kOracleScaleColumns[64][16] = {\n");
    for (i = 0; i < N; i++) rot_zyx_translate(m, POS[i], ANG[i]), scale_cols(m, SCL[i]), row(m);
    printf("};\n// rot_zyx_translate of case i in fixed point, and back.\ninline constexpr uint32_t kOracleFixed[64][16] = {\n");
    for (i = 0; i < N; i++) rot_zyx_translate(m, POS[i], ANG[i]), store_fixed(m, fx), words(fx);
    printf("};\ninline constexpr uint32_t kOracleFixedBack[64][16] = {\n");
    for (i = 0; i < N; i++) rot_zyx_translate(m, POS[i], ANG[i]), store_fixed(m, fx), load_fixed(fx, m), row(m);
    printf("};\n");
    return 0;
}
