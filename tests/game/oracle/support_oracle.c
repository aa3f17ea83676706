/* The event-script support module's camera arithmetic compiled for MIPS
   (tools: mips-oracle): prints the rows of
   tests/game/event_support/support_oracle_golden.h, bit for bit.
   Run: ../shared/tools/mips-oracle tests/game/oracle/support_oracle.c */
#include <stdio.h>
#include <string.h>

#include "oracle_bits.h"


/* A timed path's fraction: the elapsed microseconds (u64) to double, divided by
   the double scale, less t0 in double, to single, over t1 - t0 in single. */
static float path_fraction(unsigned long long us, double scale, float t0, float t1) {
    double u = (double)us / scale;
    return (float)(u - (double)t0) / (t1 - t0);
}

/* A frame path's fraction: both differences as unsigned 32-bit values. */
static float frame_fraction(unsigned n, unsigned f0, unsigned f1) { return (float)(n - f0) / (float)(f1 - f0); }

static float lerp(float start, float end, float s) { return (end - start) * s + start; }

/* The shake's scale: the squared eye-to-look-at distance over 400, y first. */
static float shake_scale(const float e[3], const float l[3]) {
    float dy = l[1] - e[1], dx = l[0] - e[0], dz = l[2] - e[2];
    return (dy * dy + dx * dx + dz * dz) / 400.0f;
}

int main(void) {
    static const struct { unsigned long long us; double scale; float t0, t1, start, end; } PATHS[] = {
        {1500000ull, 1000000.0, 1.0f, 3.0f, 10.0f, 30.0f},
        {1234567ull, 1000000.0, 0.3f, 2.7f, -5.7f, 48.25f},
        {2999999ull, 1000000.0, 0.0f, 3.0f, 0.1f, -106.0f},
        {700001ull, 1000000.0, 0.7f, 1.9f, 6.7f, 6.8f},
        {1100000ull, 999999.9, 1.1f, 1.3f, 1000.5f, -3.25f},
    };
    static const struct { unsigned n, f0, f1; float start, end; } FRAMES[] = {
        {5, 5, 15, 2.0f, 3.0f}, {8, 5, 15, 2.0f, 3.0f}, {15, 5, 15, 2.0f, 3.0f}, {16, 5, 15, 2.0f, 3.0f},
        {9, 2, 9, -1.5f, 7.3f},
    };
    static const struct { float e[3], l[3], d; } SHAKES[] = {
        {{0, 0, 0}, {20, 0, 0}, 0.5f},   {{0, 0, 0}, {40, 0, 0}, 0.5f},    {{1.5f, 2.25f, -3}, {7.1f, -4.4f, 9.9f}, 0.3f},
        {{100, 50, -20}, {101, 49, -21}, -2.0f}, {{-3.3f, 0.7f, 12}, {18.9f, 33.3f, -4.4f}, 1.75f},
        {{0, -30.3f, 25.6f}, {43.0f, 44.2f, -15.6f}, 1.0f},
    };
    unsigned i;
    printf("inline constexpr Path kPaths[] = {\n");
    for (i = 0; i < sizeof PATHS / sizeof PATHS[0]; ++i) {
        float s = path_fraction(PATHS[i].us, PATHS[i].scale, PATHS[i].t0, PATHS[i].t1);
        printf("    {%lluull, %a, %af, %af, %af, %af, 0x%08xu, 0x%08xu},\n", PATHS[i].us, PATHS[i].scale,
               PATHS[i].t0, PATHS[i].t1, PATHS[i].start, PATHS[i].end, bits(s), bits(lerp(PATHS[i].start, PATHS[i].end, s)));
    }
    printf("};\ninline constexpr Frames kFrames[] = {\n");
    for (i = 0; i < sizeof FRAMES / sizeof FRAMES[0]; ++i) {
        float s = frame_fraction(FRAMES[i].n, FRAMES[i].f0, FRAMES[i].f1);
        printf("    {%uu, %uu, %uu, %af, %af, 0x%08xu, 0x%08xu},\n", FRAMES[i].n, FRAMES[i].f0, FRAMES[i].f1,
               FRAMES[i].start, FRAMES[i].end, bits(s), bits(lerp(FRAMES[i].start, FRAMES[i].end, s)));
    }
    printf("};\ninline constexpr Shake kShakes[] = {\n");
    for (i = 0; i < sizeof SHAKES / sizeof SHAKES[0]; ++i) {
        float k = shake_scale(SHAKES[i].e, SHAKES[i].l);
        printf("    {{%af, %af, %af}, {%af, %af, %af}, %af, 0x%08xu, 0x%08xu},\n", SHAKES[i].e[0],
               SHAKES[i].e[1], SHAKES[i].e[2], SHAKES[i].l[0], SHAKES[i].l[1], SHAKES[i].l[2], SHAKES[i].d, bits(k),
               bits(SHAKES[i].e[0] + k * SHAKES[i].d));
    }
    printf("};\n");
    return 0;
}
