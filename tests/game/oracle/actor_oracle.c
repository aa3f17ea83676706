/* The actor formulas compiled for MIPS (tools: mips-oracle): the gravity step,
   the carry sums, the velocity requests by code, the platform carry and the
   probe point rotation. Prints the rows that test_actor_objects.cpp holds as
   golden tables (actor_golden.h).
   Run: ../shared/tools/mips-oracle tests/game/oracle/actor_oracle.c */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "boot_sine.h"

/* Gives the float's bit pattern, so the tables hold exact words and no decimal rounding hides a
   last-bit difference. */
static unsigned fb(float f) { unsigned u; memcpy(&u, &f, 4); return u; }

/* Prints 88 rows: four strengths by eleven speeds, each with the settle flag off and on. */
static void gravity(void) {
    static const unsigned char g[] = {0, 3, 25, 200};
    static const float v[] = {-10.5f, -9.95f, -9.9f, -0.7f, -0.5f, -0.49f, -0.2f, 0.0f, 0.1f, 0.3f, 7.77f};
    printf("// gravity: strength, vy, settle -> vy\n");
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < (int)(sizeof v / sizeof v[0]); ++j)
            for (int s = 0; s < 2; ++s) {
                /* The division and subtraction run in double and round once on the store; the
                   tests below see the rounded value. For -9.95 and strength 3, 3 / 25 = 0.12 gives
                   -10.07, which the floor turns into -10. */
                float vy = (float)((double)v[j] - (double)(float)g[i] / 25.0);
                /* The floor holds with either flag and takes precedence over settling. Settling
                   snaps only speeds strictly between -0.5 and 0: 0.1 less 0.12 is -0.02 and
                   becomes -0.5, while exactly 0 stays 0. */
                if (vy < -10.0) vy = -10.0f;
                else if (s && -0.5 < vy && vy < 0.0) vy = -0.5f;
                printf("{%u, 0x%08Xu, %d, 0x%08Xu},\n", g[i], fb(v[j]), s, fb(vy));
            }
}

/* Each pair is added in both precisions. 16777216 + 1 shows the rounding: 16777217 has no float,
   so the tie goes to the even 16777216. */
static void carry(void) {
    static const float p[] = {0.1f, 1e7f, -3.3333333f, 16777216.0f, 123.456f};
    static const float c[] = {0.2f, 0.7f, 1e-3f, 1.0f, -0.3f};
    printf("// carry: p, c -> single sum (double), single sum (float)\n");
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j)
            printf("{0x%08Xu, 0x%08Xu, 0x%08Xu, 0x%08Xu},\n", fb(p[i]), fb(c[j]), fb((float)((double)p[i] + (double)c[j])),
                   fb(p[i] + c[j]));
}

/* The constants the test plants at 0x8018D564.. */
static const float kF[3] = {4.5f, 3.5f, 1.75f};
/* Used in pairs, x scale then z scale: codes 5, 8 and 10 take one pair each. */
static const double kD[6] = {1.1, 1.3, 0.7, 0.9, 1.7, 2.3};

static void velocity(void) {
    static const int h[] = {0, 100, 1000, 2048, 3333, 5000, 8191, -700};
    static const float vy0 = 0.3f;
    printf("// velocity: code, heading, sub-mode -> vx, vy, vz (old velocity 9, 0.3, 9)\n");
    for (int code = 1; code <= 11; ++code)
        for (unsigned i = 0; i < sizeof h / sizeof h[0]; ++i)
            for (int sub = 0; sub < 2; ++sub) {
                unsigned a = (unsigned)h[i];
                /* Only code 9 depends on the sub-mode; other codes print two equal results.
                   Heading -700 wraps as unsigned, and adding 2048 brings it to 1348. */
                if (code == 9) a += (unsigned)sub * 2048;
                /* Held in double so that the scaled products round only once, at the cast to
                   float. */
                double s = tsin(a), c = tcos(a);
                /* Reset for each row, so a component that a code leaves alone shows up as 9 or
                   0.3. */
                float x = 9.0f, y = vy0, z = 9.0f;
                switch (code) {
                    case 1: x = (float)s; y = kF[0]; z = (float)c; break;
                    case 2: x = 0.0f; y = kF[1]; z = 0.0f; break;
                    case 3: x = 0.0f; y = 3.0f; z = 0.0f; break;
                    case 4: x = (float)(2.5 * s); y = 2.5f; z = (float)(2.5 * c); break;
                    case 5: x = (float)(kD[0] * s); z = (float)(kD[1] * c); break;
                    case 6: x = (float)s; z = (float)c; break;
                    /* The one code that builds on the old velocity: 0.3 becomes 2.3, and x and z
                       stay 9. */
                    case 7: y = (float)((double)y + 2.0); break;
                    case 8: x = (float)(kD[2] * s); z = (float)(kD[3] * c); break;
                    case 9: x = (float)(2.0 * s); y = 2.0f; z = (float)(2.0 * c); break;
                    case 10: x = (float)(kD[4] * s); y = kF[2]; z = (float)(kD[5] * c); break;
                    case 11: x = (float)(0.5 * s); y = 2.5f; z = (float)(0.5 * c); break;
                }
                printf("{%d, %d, %d, 0x%08Xu, 0x%08Xu, 0x%08Xu},\n", code, h[i], sub, fb(x), fb(y), fb(z));
            }
}

/* A probe's local offset turned by -heading and placed at the root. */
static void probe(void) {
    static const int heading[] = {0, 2048, 4096, 1000, -3000, 7777};
    static const float lo[][2] = {{0, 12}, {-7, 3}, {7, -3}, {0, -9}, {5.5f, 2.5f}};
    static const float pos[3] = {100.25f, -20.5f, 33.3f};
    printf("// probe: heading, lx, lz -> x, z (root at 100.25, -20.5, 33.3)\n");
    for (unsigned i = 0; i < sizeof heading / sizeof heading[0]; ++i)
        for (unsigned j = 0; j < sizeof lo / sizeof lo[0]; ++j) {
            unsigned a = (unsigned)(-heading[i]) & 0xFFFF;
            /* Sign-extends the 16-bit angle: heading 1000 gives 0xFC18, then 0xFFFFFC18. */
            if (a & 0x8000) a |= 0xFFFF0000u;
            float s = tsin(a), c = tcos(a);
            float x = lo[j][0], z = lo[j][1];
            /* Both results need the unturned x and z, hence the new names. Offset (0, 12) becomes
               (-12 s, 12 c). */
            float x2 = c * x - s * z, z2 = s * x + c * z;
            printf("{%d, 0x%08Xu, 0x%08Xu, 0x%08Xu, 0x%08Xu},\n", heading[i], fb(x), fb(z), fb(pos[0] + x2),
                   fb(pos[2] + z2));
        }
}

int main(void) {
    gravity();
    carry();
    velocity();
    probe();
    return 0;
}
