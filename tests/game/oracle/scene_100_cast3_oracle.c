/* The three-member cast's cut's arithmetic compiled for MIPS (tools: mips-oracle):
   prints the rows of tests/game/scene_100/scene_100_cast3_golden.h, bit for bit.
   Run: ../shared/tools/mips-oracle tests/game/oracle/scene_100_cast3_oracle.c */
#include <stdio.h>
#include <string.h>

#include "oracle_bits.h"


/* The colour byte: truncated toward zero, a negative result 0xFFFFFFFF, the low 8 bits. */
static unsigned colour_byte(float v) {
    int t = (int)v;
    return (t < 0 ? 0xFFFFFFFFu : (unsigned)t) & 0xFF;
}

/* A segment of the camera: s = e / D - B to single, u = s / L kept in double,
   value = A + R u in double, to single (and, for comparison, u rounded to single). */
static float segment(unsigned long long us, double d, double b, double l, double a, double r) {
    float s = (float)((double)us / d - b);
    double u = (double)s / l;
    return (float)(a + r * u);
}
static float segment_u_single(unsigned long long us, double d, double b, double l, double a, double r) {
    float s = (float)((double)us / d - b);
    float u = (float)((double)s / l);
    return (float)(a + r * (double)u);
}

/* Ramp R3: s to single, u = s / 0.5 in single, 153.0 x u in single. */
static unsigned ramp_single(unsigned long long us, double d, double b) {
    float s = (float)((double)us / d - b);
    float u = s / 0.5f;
    volatile float v = 0.0f + 153.0f * u;
    return colour_byte(v);
}
/* Ramps R2 and R4: u in double, A + R u in double, to single, its colour byte. */
static unsigned ramp_double(unsigned long long us, double d, double b, double l, double a, double r) {
    return colour_byte(segment(us, d, b, l, a, r));
}

/* The lowering: y = Y0 + (0.0 - Y0) u in double, u = s / 5.0. */
static float lowering(unsigned long long us, double d, double b, float y0) {
    float s = (float)((double)us / d - b);
    double u = (double)s / 5.0;
    return (float)((double)y0 + (0.0 - (double)y0) * u);
}

/* The key light's drift: c + v x k, the product in single; shown as its colour byte. */
static float drift(float c, float v, float k) {
    volatile float p = v * k;
    return c + p;
}

int main(void) {
    static const struct { unsigned long long us; double d, b, l, a, r; } SEGMENTS[] = {
        {6100000ull, 1000000.0, 6.1, 3.0, 7.0, 3.0},
        {7654321ull, 1000000.0, 6.1, 3.0, 7.0, 3.0},
        {9099999ull, 1000000.0, 6.1, 3.0, 7.0, -12.25},
        {8000001ull, 999999.5, 6.1, 3.0, 0.5, 100.0},
        /* rows where u rounded to single changes the value */
        {7654321ull, 1000000.0, 6.1, 3.0, -518107017.0, 1.0e9},
        {8765433ull, 1000000.0, 6.1, 3.0, -888477643.0, 1.0e9},
    };
    static const struct { unsigned long long us; double d, b; } R3[] = {
        {77033333ull, 1000000.0, 77.033333}, {77200000ull, 1000000.0, 77.033333}, {77533332ull, 1000000.0, 77.033333},
        {77400000ull, 1000000.0, 76.5},
    };
    static const struct { unsigned long long us; double d, b, l, a, r; } RAMPS[] = {
        {21000000ull, 1000000.0, 20.099999, 3.0, 255.0, -255.0},
        {22500000ull, 1000000.0, 20.099999, 3.0, 0.0, 300.0},
        {85000000ull, 1000000.0, 82.633333, 5.0, 153.0, 102.0},
        {87633332ull, 1000000.0, 82.633333, 5.0, 153.0, 102.0},
        {86000000ull, 1000000.0, 82.633333, 5.0, 255.0, -300.0},
    };
    static const struct { unsigned long long us; double d, b; float y0; } LOWERINGS[] = {
        {82633333ull, 1000000.0, 82.633333, 19.0f}, {85133333ull, 1000000.0, 82.633333, 19.0f},
        {87633332ull, 1000000.0, 82.633333, 19.0f}, {84000000ull, 1000000.0, 82.633333, -3.3f},
    };
    static const struct { float c, v, k; } DRIFTS[] = {
        {100.0f, 1.7f, 0.5f}, {255.0f, -2.125f, 0.5f}, {0.3f, -1.3f, 1.0f}, {255.9f, 0.2f, 0.5f}, {76.5f, 3.3f, 0.1f},
    };
    unsigned i;
    printf("inline constexpr Segment kSegments[] = {\n");
    for (i = 0; i < sizeof SEGMENTS / sizeof SEGMENTS[0]; ++i)
        printf("    {%lluull, %a, %a, %a, %a, %a, 0x%08xu, 0x%08xu},\n", SEGMENTS[i].us, SEGMENTS[i].d, SEGMENTS[i].b,
               SEGMENTS[i].l, SEGMENTS[i].a, SEGMENTS[i].r,
               bits(segment(SEGMENTS[i].us, SEGMENTS[i].d, SEGMENTS[i].b, SEGMENTS[i].l, SEGMENTS[i].a, SEGMENTS[i].r)),
               bits(segment_u_single(SEGMENTS[i].us, SEGMENTS[i].d, SEGMENTS[i].b, SEGMENTS[i].l, SEGMENTS[i].a,
                                      SEGMENTS[i].r)));
    printf("};\ninline constexpr SingleRamp kSingleRamps[] = {\n");
    for (i = 0; i < sizeof R3 / sizeof R3[0]; ++i)
        printf("    {%lluull, %a, %a, %uu},\n", R3[i].us, R3[i].d, R3[i].b, ramp_single(R3[i].us, R3[i].d, R3[i].b));
    printf("};\ninline constexpr Ramp kRamps[] = {\n");
    for (i = 0; i < sizeof RAMPS / sizeof RAMPS[0]; ++i)
        printf("    {%lluull, %a, %a, %a, %a, %a, %uu},\n", RAMPS[i].us, RAMPS[i].d, RAMPS[i].b, RAMPS[i].l, RAMPS[i].a,
               RAMPS[i].r, ramp_double(RAMPS[i].us, RAMPS[i].d, RAMPS[i].b, RAMPS[i].l, RAMPS[i].a, RAMPS[i].r));
    printf("};\ninline constexpr Lowering kLowerings[] = {\n");
    for (i = 0; i < sizeof LOWERINGS / sizeof LOWERINGS[0]; ++i)
        printf("    {%lluull, %a, %a, %af, 0x%08xu},\n", LOWERINGS[i].us, LOWERINGS[i].d, LOWERINGS[i].b, LOWERINGS[i].y0,
               bits(lowering(LOWERINGS[i].us, LOWERINGS[i].d, LOWERINGS[i].b, LOWERINGS[i].y0)));
    printf("};\ninline constexpr Drift kDrifts[] = {\n");
    for (i = 0; i < sizeof DRIFTS / sizeof DRIFTS[0]; ++i) {
        float v = drift(DRIFTS[i].c, DRIFTS[i].v, DRIFTS[i].k);
        printf("    {%af, %af, %af, 0x%08xu, %uu},\n", DRIFTS[i].c, DRIFTS[i].v, DRIFTS[i].k, bits(v), colour_byte(v));
    }
    printf("};\n");
    return 0;
}
