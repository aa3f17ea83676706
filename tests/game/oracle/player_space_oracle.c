/* The player's room test segments and lying body points as code file 9 computes
 * them, for the golden words of tests/game/field_control/test_player_space.cpp.
 * Inputs: S = (10.3, 2.7, -5.1), box w 3, h 18, base 1; heading 0x123 with
 * sin 0.2171 and cos 0.9761 planted in the table (its quarter turn: sin 0.9761,
 * cos -0.2171). */
#include <stdio.h>
#include <string.h>

#include "oracle_bits.h"

static void point(const char* name, float x, float y, float z) {
    printf("%s {0x%08X, 0x%08X, 0x%08X}\n", name, bits(x), bits(y), bits(z));
}

int main(void) {
    volatile float sx0 = 10.3f, sy = 2.7f, sz0 = -5.1f, s = 0.2171f, c = 0.9761f;
    volatile float h = 18.0f, w = 3.0f;
    volatile signed char base = 1;
    float above = sy + 2.0, below = sy - 5.0;
    float yh = sy + h * 0.0625 + base;
    float fx = h * s, fz = h * c;
    float qs = 0.9761f, qc = -0.2171f;
    float sx = w * qs * 1.5, sz = w * qc * 1.5;
    point("floor from", sx0, above, sz0);
    point("floor to", sx0, below, sz0);
    point("ahead", sx0 + fx, yh, sz0 + fz);
    point("behind", sx0 - fx, yh, sz0 - fz);
    point("left", sx0 + sx, yh, sz0 + sz);
    point("right", sx0 - sx, yh, sz0 - sz);
    /* Lying body points with h 18: d = 18 * 0.25. */
    float d = (double)18 * 0.25;
    float ly = sy + d * 0.5;
    for (int i = 0; i < 3; ++i) point("body", sx0 + (i - 1) * d * s, ly, sz0 + (i - 1) * d * c);
    return 0;
}
