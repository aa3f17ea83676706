/* The player's stick strength as the field code computes it (u = -x / 20.0 and
 * w = y / 20.0 in double precision stored as floats, u*u + w*w in single
 * precision, at most 16.0), and the start-of-movement motion sin * (s - 1.0) /
 * 40.0 in double precision, for the golden words of
 * tests/game/field_player/test_player_main_state.cpp. */
#include <stdio.h>
#include <string.h>

#include "oracle_bits.h"


int main(void) {
    static const short sticks[][2] = {{0, 0}, {20, 0}, {0, -20}, {80, 0}, {-80, 80}, {13, 7}, {-37, 61}, {57, -57}, {74, 29}, {1, 1}};
    for (unsigned i = 0; i < sizeof sticks / sizeof sticks[0]; ++i) {
        float u = (float)((double)(-sticks[i][0]) / 20.0);
        float w = (float)((double)sticks[i][1] / 20.0);
        float s = u * u + w * w;
        if (s > 16.0f) s = 16.0f;
        printf("{%d, %d, 0x%08X, 0x%08X, 0x%08X},\n", sticks[i][0], sticks[i][1], bits(u), bits(w), bits(s));
    }
    static const float sines[] = {0.70710677f, -0.38268343f, 1.0f};
    static const float strengths[] = {1.5f, 4.9f, 16.0f};
    for (unsigned i = 0; i < 3; ++i)
        printf("{0x%08X, 0x%08X, 0x%08X},\n", bits(sines[i]), bits(strengths[i]),
               bits((float)((double)sines[i] * (strengths[i] - 1.0) / 40.0)));
    return 0;
}
