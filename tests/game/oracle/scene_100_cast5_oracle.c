/* The five-member cast's cut's arithmetic compiled for MIPS (tools: mips-oracle):
   prints the rows of tests/game/scene_100/scene_100_cast5_golden.h, bit for bit.
   Run: ../shared/tools/mips-oracle tests/game/oracle/scene_100_cast5_oracle.c */
#include <stdio.h>
#include <string.h>

#include "oracle_bits.h"


/* A timed segment: s = e / D - B to single, u = s / L kept in double,
   value = A + R u in double, to single. */
static float segment(unsigned long long us, double d, double b, double l, double a, double r) {
    float s = (float)((double)us / d - b);
    double u = (double)s / l;
    return (float)(a + r * u);
}

/* The orbit: angle += step, past the limit 0.0; light 1's angles with the
   phases; directions: the single product 80 x the trig value, truncated, low byte. */
static int dir(float trig) { return (signed char)(int)(80.0f * trig); }

/* The flicker: t = e / D - B to single; the level byte of level x 100.0 in single
   (truncated, a negative result 0xFFFFFFFF, the low 8 bits). */
static float flicker_t(unsigned long long us, double d, double b) { return (float)((double)us / d - b); }
static unsigned level_byte(float level) {
    float v = level * 100.0f;
    int t = (int)v;
    return (t < 0 ? 0xFFFFFFFFu : (unsigned)t) & 0xFF;
}

int main(void) {
    static const struct { unsigned long long us; double d, b, l, a, r; } SEGMENTS[] = {
        {27900000ull, 1000000.0, 27.9, 2.0, 12.5, -7.0},
        {28345679ull, 1000000.0, 27.9, 2.0, 12.5, -7.0},
        {29899999ull, 1000000.0, 27.9, 2.0, -36.6, 41.25},
        {93916665ull, 1000000.0, 91.916666, 2.0, -100.0, 10.0},
        {101000000ull, 1000000.0, 97.916666, 2.0, 0.5, -0.5},
        {110111111ull, 1000000.0, 108.916666, 7.0, -144.0, 0.0},
        {122345678ull, 999999.5, 121.216666, 3.0, 14.5, 3.75},
        /* rows where u rounded to single would change the value */
        {3700002ull, 1000000.0, 2.5, 3.0, -4.0e8, 1.0e9},
        {43650001ull, 1000000.0, 42.9, 1.5, -1.0e7, 3.3e7},
        /* a time scale of 0: s and u infinite */
        {50000000ull, 0.0, 46.4, 1.0, 15.0, 2.0},
    };
    static const struct { float angle, step, limit, pc, ps, c0, s0, c1, s1; } ORBITS[] = {
        {0.25f, 0.5f, 1.0f, 1.5f, 0.0f, 0.731688869f, 0.681638777f, -0.628173828f, 0.681638777f},
        {0.75f, 0.5f, 1.0f, 1.5f, 0.0f, 1.0f, 0.0f, 0.0707372f, 0.0f},
        {6.1f, 0.2f, 6.2831855f, 3.14159274f, -1.5707964f, 0.9999f, -0.0159f, -0.9999f, -0.99987f},
        {1.0f, 0.5f, 1.5f, 0.1f, 0.2f, 0.0707372f, 0.997495f, -0.1f, 1.6f},
        {2.0f, 0.35f, 10.0f, 0.0f, 0.0f, -0.7f, 0.7140f, -0.7f, 0.7140f},
    };
    static const struct { unsigned long long us; double d, b; } TIMES[] = {
        {0ull, 1000000.0, 0.0}, {16667ull, 1000000.0, 0.0}, {1234567ull, 1000000.0, 0.0},
        {8000000ull, 1000000.0, 1.0}, {5999999ull, 999999.5, 1.0}, {1000ull, 3.0, 0.0},
    };
    static const float LEVELS[] = {0.5f, 0.0f, 1.0f, 0.355f, 2.559f, 2.56f, 3.0f, -0.005f, -0.01f, -0.3f, 0.999999f};
    unsigned i;
    printf("inline constexpr Segment kSegments[] = {\n");
    for (i = 0; i < sizeof SEGMENTS / sizeof SEGMENTS[0]; ++i)
        printf("    {%lluull, %a, %a, %a, %a, %a, 0x%08xu},\n", SEGMENTS[i].us, SEGMENTS[i].d, SEGMENTS[i].b, SEGMENTS[i].l,
               SEGMENTS[i].a, SEGMENTS[i].r,
               bits(segment(SEGMENTS[i].us, SEGMENTS[i].d, SEGMENTS[i].b, SEGMENTS[i].l, SEGMENTS[i].a, SEGMENTS[i].r)));
    printf("};\ninline constexpr Orbit kOrbits[] = {\n");
    for (i = 0; i < sizeof ORBITS / sizeof ORBITS[0]; ++i) {
        volatile float a = ORBITS[i].angle + ORBITS[i].step;
        if (a > ORBITS[i].limit) a = 0.0f;
        {
            float a1 = a + ORBITS[i].pc, a2 = a + ORBITS[i].ps;
            printf("    {%af, %af, %af, %af, %af, %af, %af, %af, %af, 0x%08xu, 0x%08xu, 0x%08xu, %d, %d, %d, %d},\n",
                   ORBITS[i].angle, ORBITS[i].step, ORBITS[i].limit, ORBITS[i].pc, ORBITS[i].ps, ORBITS[i].c0, ORBITS[i].s0,
                   ORBITS[i].c1, ORBITS[i].s1, bits(a), bits(a1), bits(a2), dir(ORBITS[i].c0), dir(ORBITS[i].s0),
                   dir(ORBITS[i].c1), dir(ORBITS[i].s1));
        }
    }
    printf("};\ninline constexpr FlickerTime kFlickerTimes[] = {\n");
    for (i = 0; i < sizeof TIMES / sizeof TIMES[0]; ++i)
        printf("    {%lluull, %a, %a, 0x%08xu},\n", TIMES[i].us, TIMES[i].d, TIMES[i].b,
               bits(flicker_t(TIMES[i].us, TIMES[i].d, TIMES[i].b)));
    printf("};\ninline constexpr Level kLevels[] = {\n");
    for (i = 0; i < sizeof LEVELS / sizeof LEVELS[0]; ++i) printf("    {%af, %uu},\n", LEVELS[i], level_byte(LEVELS[i]));
    printf("};\n");
    return 0;
}
