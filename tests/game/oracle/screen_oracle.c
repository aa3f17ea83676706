/* The screens' formulas compiled for MIPS (tools: mips-oracle): the colour
   pulse's blend factor t = (sin + 1) / 2 (double, rounded once to single), the
   blended channels (B - A) * t + A and the pulsed alpha t * 255, truncated
   (the rows of test_part_colors.cpp); the diamond gauge's moving vertex of a
   quadrant for an angle and the eased gauge value (test_diamond_gauge.cpp).
   Run: ../shared/tools/mips-oracle tests/game/oracle/screen_oracle.c */
#include <stdio.h>
#include <string.h>

static float fl(unsigned u) { float f; memcpy(&f, &u, 4); return f; }

/* The sines the test's table gives at its phases (bit patterns). */
static const unsigned kSines[][2] = {
    {0x0000, 0x00000000}, {0x0100, 0x3E47C5C2}, {0x0555, 0x3F5DAB76}, {0x0800, 0x3F800000},
    {0x0A00, 0x3F6C835E}, {0x1234, 0xBED6A399}, {0x1800, 0xBF800000}, {0x1F00, 0xBE47C5C2},
    {0x0C00, 0x3F3504F3}, {0x0333, 0x3F1670F6},
};
/* Colour entries 3 and 9 (R, G, B) blended. */
static const int kFrom[3] = {10, 200, 255}, kTo[3] = {250, 7, 128};

/* Angles with the sine and cosine the test's table gives (bit patterns). */
static const int kTheta[][3] = {
    {0, 0x00000000, 0x3F800000},  {-1, 0xBA490FD9, 0x3F7FFFFB}, {1144, 0x3F44E3F5, 0x3F239DA9},
    {1192, 0x3F4AC77F, 0x3F1C420C}, {1596, 0x3F70C501, 0x3EADF73C}, {2047, 0x3F7FFFFB, 0x3A490FD9},
    {1, 0x3A490FD9, 0x3F7FFFFB},  {682, 0x3EFFC5F3, 0x3F5DC497},
};

static void gauge(void) {
    for (unsigned i = 0; i < sizeof kTheta / sizeof kTheta[0]; ++i) {
        volatile float s = fl((unsigned)kTheta[i][1]), c = fl((unsigned)kTheta[i][2]);
        float tn = s / c, v = 42.0f / (1.0f + tn), u = tn * v;
        int tu = (int)u, tv = (int)v;
        int wv = (int)(v * 32.0f / 42.0f * 64.0f), wu = (int)(u * 32.0f / 42.0f * 64.0f);
        /* q0..q3: (x, y, s = t) */
        printf("    {%d, {{%d, %d, %d}, {%d, %d, %d}, {%d, %d, %d}, {%d, %d, %d}}},\n", kTheta[i][0], tu, tv, wv, tv,
               tv - 42, wu, tv - 42, tu - 42, wv, tu - 42, tu, wu);
    }
    /* Eased values: g + (real - g) / 8 twice from (g, real). */
    static const float kEase[][2] = {{0.0f, 80}, {3.3f, -77}, {-250.125f, 499}, {1e-3f, 1}};
    for (unsigned i = 0; i < 4; ++i) {
        volatile float g = kEase[i][0];
        const float real = kEase[i][1];
        g = g + (real - g) / 8.0f;
        float g1 = g;
        g = g + (real - g) / 8.0f;
        unsigned a, b;
        memcpy(&a, &g1, 4);
        memcpy(&b, (const void*)&g, 4);
        printf("    {0x%08X, %d, 0x%08X, 0x%08X},\n", *(const unsigned*)&kEase[i][0], (int)real, a, b);
    }
}

/* Projection with the eye at (0, 0, 10) looking at the origin (view = point -
   eye): fov (its h), the sine and cosine at h, the point; k, the view x, y and
   the screen x, y in low and high resolution (viewport 640, 480, 640, 480). */
static const struct {
    float fov;
    unsigned s, c;
    float p[3];
} kProject[] = {
    {60.0f, 0x3EFFC5F3, 0x3F5DC497, {3.0f, -2.0f, 0.0f}},
    {60.0f, 0x3EFFC5F3, 0x3F5DC497, {-7.25f, 4.5f, -30.0f}},
    {45.5f, 0x3EC5BF1B, 0x3F6C22BF, {0.1f, 0.3f, 9.5f}},
    {45.5f, 0x3EC5BF1B, 0x3F6C22BF, {1000.0f, -333.3f, -5.0f}},
};

static unsigned ub(float f) { unsigned u; memcpy(&u, &f, 4); return u; }

static void project(void) {
    for (unsigned i = 0; i < sizeof kProject / sizeof kProject[0]; ++i) {
        volatile float s = fl(kProject[i].s), c = fl(kProject[i].c);
        float vx = kProject[i].p[0] - 0.0f, vy = kProject[i].p[1] - 0.0f, vz = kProject[i].p[2] - 10.0f;
        float k = (-vz * s) / c;
        float ox = vx / k, oy = vy / k;
        volatile float sx = 640.0f, sy = 480.0f, tx = 640.0f, ty = 480.0f;
        float x = (float)((double)(sx * ox * 0.75f + tx) * 0.25);
        float y = (float)((double)(sy * -oy + ty) * 0.25);
        float hx = (float)((double)x * 0.5), hy = (float)((double)y * 0.5);
        printf("    {%d, 0x%08X, 0x%08X, 0x%08X, 0x%08X, 0x%08X, 0x%08X, 0x%08X},\n", i, ub(k), ub(ox), ub(oy), ub(x),
               ub(y), ub(hx), ub(hy));
    }
}

int main(void) {
    project();
    gauge();
    for (unsigned i = 0; i < sizeof kSines / sizeof kSines[0]; ++i) {
        volatile float s = fl(kSines[i][1]);
        float t = (float)(((double)s + 1.0) * 0.5);
        int c[3];
        for (int k = 0; k < 3; ++k) c[k] = (int)((float)(kTo[k] - kFrom[k]) * t + (float)kFrom[k]);
        int alpha = (int)(t * 255.0f);
        printf("    {0x%04X, {%d, %d, %d}, %d},\n", kSines[i][0], c[0] & 0xFF, c[1] & 0xFF, c[2] & 0xFF, alpha & 0xFF);
    }
    return 0;
}
