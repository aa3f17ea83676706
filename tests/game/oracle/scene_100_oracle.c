/* Scene 100's arithmetic compiled for MIPS (tools: mips-oracle): prints the rows
   of tests/game/scene_100/scene_100_golden.h, bit for bit.
   Run: ../shared/tools/mips-oracle tests/game/oracle/scene_100_oracle.c */
#include <stdio.h>
#include <string.h>

#include "oracle_bits.h"


/* The clock interpolation of the sweep's legs: s = e / D - B to single,
   u = s / L to single, value = A + R u in double, to single. */
static float leg_value(unsigned long long us, double d, double b, double l, double a, double r) {
    float s = (float)((double)us / d - b);
    float u = (float)((double)s / l);
    return (float)(a + r * (double)u);
}

/* The drift: n single additions of the delta. */
static float drift(float start, float delta, int n) {
    volatile float v = start;
    int i;
    for (i = 0; i < n; ++i) v = v + delta;
    return v;
}

/* The gauge's tick count: trunc(T / D + 5.0) in double. */
static int ticks(unsigned long long us, double d) { return (int)((double)us / d + 5.0); }

int main(void) {
    static const struct { unsigned long long us; double d, b, l, a, r; } LEGS[] = {
        {120270000ull, 1000000.0, 120.27, 7.5, 24.5, -3.25},
        {123456789ull, 1000000.0, 120.27, 7.5, 24.5, -3.25},
        {127769999ull, 1000000.0, 120.27, 7.5, 11.1, 40.04},
        {131111111ull, 1000000.0, 127.77, 13.35, -7.7, 0.0},
        {141119999ull, 999999.5, 127.77, 13.35, 20.0, 6.125},
        {148569999ull, 1000000.0, 141.12, 7.45, 90.0, -18.3},
        /* rows where s rounded to single changes the value */
        {120776817ull, 1000000.0, 120.27, 7.5, 24.5, -3.25},
        {127975895ull, 1000000.0, 127.77, 13.35, -7.7, 40.04},
        {142711720ull, 1000000.0, 141.12, 7.45, 90.0, -18.3},
    };
    static const struct { float start, delta; int n; } DRIFTS[] = {
        {12.5f, 0.25f, 1199}, {30.0f, -0.125f, 1199}, {540.0f, 0.1f, 1199}, {-3.0f, 0.3f, 1199},
        {90.5f, 0.01f, 377}, {-49.8f, -0.2f, 650},
    };
    static const struct { unsigned long long us; double d; } TICKS[] = {
        {0ull, 1000000.0}, {1499999ull, 1000000.0}, {3399999ull, 1000000.0}, {3399999ull, 350000.0},
        {1000000ull, 0.0}, {2000000ull, 3.0e6},
    };
    unsigned i;
    printf("inline constexpr Leg kLegs[] = {\n");
    for (i = 0; i < sizeof LEGS / sizeof LEGS[0]; ++i)
        printf("    {%lluull, %a, %a, %a, %a, %a, 0x%08xu},\n", LEGS[i].us, LEGS[i].d, LEGS[i].b, LEGS[i].l, LEGS[i].a,
               LEGS[i].r, bits(leg_value(LEGS[i].us, LEGS[i].d, LEGS[i].b, LEGS[i].l, LEGS[i].a, LEGS[i].r)));
    printf("};\ninline constexpr Drift kDrifts[] = {\n");
    for (i = 0; i < sizeof DRIFTS / sizeof DRIFTS[0]; ++i)
        printf("    {%af, %af, %d, 0x%08xu},\n", DRIFTS[i].start, DRIFTS[i].delta, DRIFTS[i].n,
               bits(drift(DRIFTS[i].start, DRIFTS[i].delta, DRIFTS[i].n)));
    printf("};\ninline constexpr Ticks kTicks[] = {\n");
    for (i = 0; i < sizeof TICKS / sizeof TICKS[0]; ++i)
        printf("    {%lluull, %a, %d},\n", TICKS[i].us, TICKS[i].d, ticks(TICKS[i].us, TICKS[i].d));
    printf("};\ninline constexpr Corner kCorners[] = {\n");
    for (i = 0; i < 2; ++i) {
        float cx = i ? 320.0f : 160.0f, cy = i ? 240.0f : 120.0f, s = i ? 2.0f : 1.0f;
        int k;
        int y0 = (int)(cy + 75.0f * s), h = (int)(16.0f * s) - 1;
        int lx = (int)(cx - 105.0f * s);
        printf("    {%u, -1, %d, %d, %d, %d},\n", i, lx, y0, lx + (int)(32.0f * s) - 1, y0 + h);
        for (k = 0; k < 14; k += 13) {
            int x0 = (int)(cx + (float)(7 * k - 68) * s);
            printf("    {%u, %d, %d, %d, %d, %d},\n", i, k, x0, y0, x0 + (int)(4.0f * s) - 1, y0 + h);
        }
    }
    printf("};\n");
    return 0;
}
