/* Scene 101's later cuts compiled for MIPS (tools: mips-oracle): prints the
   rows of tests/game/scene_101/scene_101_walks_golden.h, bit for bit.
   Run: ../shared/tools/mips-oracle tests/game/oracle/scene_101_walks_oracle.c */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "oracle_bits.h"

/* A float to a direction byte: truncated toward zero, the low byte signed. */
static int direction(float f) { return (signed char)(int)f; }
/* A double to a colour byte: truncated toward zero, a negative result taken as 0xFFFFFFFF, the low byte. */
static unsigned colour(double d) { int t = (int)d; return (t < 0 ? 0xFFFFFFFFu : (unsigned)t) & 0xFF; }

int main(void) {
    int i;
    /* The frames of a time at 30 a second: the product to unsigned and back. */
    volatile float half = 0.5f, two = 2.0f, one_half = 1.5f, thirty = 30.0f;
    float n_turn = (float)(unsigned)(half * thirty), n_walk = (float)(unsigned)(two * thirty),
          n_half = (float)(unsigned)(one_half * thirty);
    /* The float turn: trunc(-86.0 / n + heading) in single, the low 16 bits. */
    static const short headings[] = {2958, 2952, 3, -100, -32768, 0};
    printf("// float turn from heading h\n");
    for (i = 0; i < 6; ++i) {
        volatile float by = -86.0f;
        short h = (short)(int)(by / n_turn + (float)headings[i]);
        printf("    {%d, %d},\n", headings[i], h);
    }
    /* walk_plan: (target - field) / n in single. */
    static const float targets[] = {31.5f, -30.0f, 31.5f, 0.1f, 5.0f, 0.0f};
    static const float fields[] = {1.5f, -11.0f, 5120.0f, -0.2f, 1.0f, 0.0f};
    static const float ns[] = {0, 0, 0, 0, 0.0f, 0.0f};
    printf("// walk_plan (target, field, n bits, word bits)\n");
    for (i = 0; i < 6; ++i) {
        volatile float n = i < 4 ? n_walk : ns[i];
        volatile float t = targets[i], f = fields[i];
        printf("    {0x%08Xu, 0x%08Xu, 0x%08Xu, 0x%08Xu},\n", bits(t), bits(f), bits(n), bits((t - f) / n));
    }
    /* The half turn: (180.0 / n) x 2048.0 / 90.0 truncated, added with 16-bit wrap. */
    {
        volatile float a = 180.0f, b = 2048.0f, c = 90.0f;
        int step = (int)(a / n_half * b / c);
        static const short from[] = {4915, 32700, 32676, -91};
        printf("// half turn step %d (n %u)\n", step, bits(n_half));
        for (i = 0; i < 4; ++i) printf("    {%d, %d},\n", from[i], (short)(from[i] + step));
    }
    /* The turning lights' direction bytes: cos and sin x 80.0 of 0 and pi/2, and a sine of -0.51. */
    {
        volatile float z = 0.0f, q = 1.5707963705062866f, r = 80.0f, s = -0.51f;
        printf("// directions: cos 0, sin 0, cos pi/2, sin pi/2, -0.51\n    {%d, %d, %d, %d, %d},\n", direction(cosf(z) * r),
               direction(sinf(z) * r), direction(cosf(q) * r), direction(sinf(q) * r), direction(s * r));
    }
    /* Cut 4's colour bytes: D x 100.0 in double. */
    {
        static const double d[] = {-0.5, 0.999, 2.55, 2.56, 0.25};
        printf("// colours\n   ");
        for (i = 0; i < 5; ++i) printf(" %u,", colour(d[i] * 100.0));
        printf("\n");
    }
    return 0;
}
