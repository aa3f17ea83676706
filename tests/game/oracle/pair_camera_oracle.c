/* The pair cameras' radius compiled for MIPS (tools: mips-oracle): 55.0 up to
   20.0 apart, else base x (1.0 + factor x (dist - 20.0) / 20.0) in double
   precision, stored as a float; the pair camera (factor 0.25, base 57.9) and the
   second pair camera (factor 0.5, base 61.3). Prints the rows that
   test_pair_cameras.cpp holds as its golden table, bit for bit.
   Run: ../shared/tools/mips-oracle tests/game/oracle/pair_camera_oracle.c */
#include <math.h>
#include <stdio.h>
#include <string.h>

static unsigned fb(float f) { unsigned u; memcpy(&u, &f, 4); return u; }

static float radius(float dist, double base, double factor) {
    if (dist <= 20.0f) return 55.0f;
    return (float)(base * (1.0 + factor * ((double)dist - 20.0) / 20.0));
}

int main(void) {
    /* The figures' offsets (dx, dz) of the test's cases. */
    static const float kCases[][2] = {{20.0f, 0.0f}, {0.0f, 40.0f}, {12.5f, -17.25f}, {-33.3f, 71.9f}, {0.1f, 20.0f}};
    unsigned i;
    for (i = 0; i < sizeof kCases / sizeof kCases[0]; ++i) {
        float dx = kCases[i][0], dz = kCases[i][1];
        float dist = sqrtf(dx * dx + dz * dz);
        printf("{0x%08X, 0x%08X, 0x%08X},\n", fb(dist), fb(radius(dist, 57.9, 0.25)), fb(radius(dist, 61.3, 0.5)));
    }
    return 0;
}
