/* The vector routines' formulas compiled for MIPS (tools: mips-oracle): the
   checked normalisation (single precision, inverse of the square root) and the
   distance. Prints the rows that test_light_sets.cpp holds as its golden table,
   bit for bit.
   Run: ../shared/tools/mips-oracle tests/game/oracle/light_vector_oracle.c */
#include <math.h>
#include <stdio.h>
#include <string.h>

static unsigned fb(float f) { unsigned u; memcpy(&u, &f, 4); return u; }

static const float kVectors[][3] = {
    {3.0f, 4.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, {-0.3f, 17.25f, 1e-3f}, {123.456f, -78.9f, 0.5f}, {1e-20f, 0.0f, 0.0f},
};

int main(void) {
    for (unsigned i = 0; i < sizeof kVectors / sizeof kVectors[0]; ++i) {
        float x = kVectors[i][0], y = kVectors[i][1], z = kVectors[i][2];
        float m = (x * x + y * y) + z * z;
        int result = 1;
        if (m == 0.0f) result = 0;
        else if (m != 1.0f) {
            float inv = 1.0f / sqrtf(m);
            x = x * inv, y = y * inv, z = z * inv;
            result = inv != 0.0f;
        }
        printf("{0x%08X, 0x%08X, 0x%08X, %d, 0x%08X, 0x%08X, 0x%08X},\n", fb(kVectors[i][0]), fb(kVectors[i][1]),
               fb(kVectors[i][2]), result, fb(x), fb(y), fb(z));
    }
    /* The distance of the first two vectors, then of the third and fourth. */
    for (unsigned i = 0; i < 4; i += 2) {
        const float* a = kVectors[i];
        const float* b = kVectors[i + 1];
        float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
        printf("distance 0x%08X\n", fb(sqrtf((dy * dy + dx * dx) + dz * dz)));
    }
    return 0;
}
