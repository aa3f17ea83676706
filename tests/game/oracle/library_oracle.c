/* The script library's clock and timer arithmetic and its float blend compiled
   for MIPS (tools: mips-oracle): prints the rows of
   tests/game/script_library/library_oracle_golden.h, bit for bit.
   Run: ../shared/tools/mips-oracle tests/game/oracle/library_oracle.c */
#include <stdio.h>
#include <string.h>

#include "oracle_bits.h"

static float bitsf(unsigned u) { float f; memcpy(&f, &u, 4); return f; }

/* Microseconds of a tick count: a 64-bit product, then an unsigned 64-bit division. */
static unsigned long long ticks_to_us(unsigned long long t) { return t * 64ull / 3000ull; }

/* The threshold of a timer test: the f32 duration times the f64 scale, to u64. */
static unsigned long long threshold(unsigned duration_bits, double scale) {
    return (unsigned long long)((double)bitsf(duration_bits) * scale);
}

/* The scene clock's elapsed microseconds: OS ticks less the paused total less
   the scene start (u64, wrapping), then the conversion. */
static unsigned long long scene_elapsed_us(unsigned long long os, unsigned long long paused,
                                           unsigned long long start) {
    return ticks_to_us(os - paused - start);
}

/* a + (b - a) * t in single precision. */
static unsigned lerp(unsigned a, unsigned b, unsigned t) {
    float fa = bitsf(a), fb = bitsf(b), ft = bitsf(t);
    return bits(fa + (fb - fa) * ft);
}

int main(void) {
    static const unsigned long long TICKS[] = {0ull, 46ull, 47ull, 46875ull, 93749ull, 234375000ull,
                                               0x123456789ull, 0x03FFFFFFFFFFFFFFull, 0x0400000000000000ull,
                                               0xFFFFFFFFFFFFFFFFull};
    static const float DURATIONS[] = {0.0f, 0.1f, 1.0f, 2.5f, 3.0f, 1e-7f, 123456.78f, -1.0f};
    static const double SCALES[] = {1000000.0, 999999.9};
    static const float LERPS[][3] = {{0.0f, 255.0f, 0.5f}, {0.0f, 200.0f, 0.3333333f}, {-100.0f, 100.0f, 0.1f},
                                     {1.0f, 1.0f, 0.7f},   {16.0f, -3.5f, 1.25f},      {255.0f, 0.0f, 0.999f},
                                     {0.1f, 0.2f, 0.3f}};
    static const unsigned long long SCENES[][3] = {
        {234375000ull, 0ull, 0ull},                   {469218750ull, 234375000ull, 46875ull},
        {0x100000000ull, 0x80000000ull, 0x7FFFFFFFull}, {0x123456789ABull, 0x1000000ull, 0x23456789ull},
        {1000ull, 0ull, 2000ull},                      {0ull, 1ull, 0ull},
        {0x0400000000000000ull, 0x0000000000001000ull, 0x1000ull}};
    unsigned i, j;
    printf("// ticks -> microseconds\n");
    for (i = 0; i < sizeof TICKS / sizeof TICKS[0]; i++)
        printf("    {0x%016llxull, 0x%016llxull},\n", TICKS[i], ticks_to_us(TICKS[i]));
    printf("// duration bits, scale bits, threshold\n");
    for (j = 0; j < 2; j++)
        for (i = 0; i < sizeof DURATIONS / sizeof DURATIONS[0]; i++)
            if (DURATIONS[i] >= 0.0f)
                printf("    {0x%08xu, 0x%016llxull, 0x%016llxull},\n", bits(DURATIONS[i]), dbits(SCALES[j]),
                       threshold(bits(DURATIONS[i]), SCALES[j]));
    printf("// os ticks, paused total, scene start, elapsed microseconds\n");
    for (i = 0; i < sizeof SCENES / sizeof SCENES[0]; i++)
        printf("    {0x%016llxull, 0x%016llxull, 0x%016llxull, 0x%016llxull},\n", SCENES[i][0], SCENES[i][1],
               SCENES[i][2], scene_elapsed_us(SCENES[i][0], SCENES[i][1], SCENES[i][2]));
    printf("// a, b, t, lerp\n");
    for (i = 0; i < sizeof LERPS / sizeof LERPS[0]; i++)
        printf("    {0x%08xu, 0x%08xu, 0x%08xu, 0x%08xu},\n", bits(LERPS[i][0]), bits(LERPS[i][1]),
               bits(LERPS[i][2]), lerp(bits(LERPS[i][0]), bits(LERPS[i][1]), bits(LERPS[i][2])));
    return 0;
}
