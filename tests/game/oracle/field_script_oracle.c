/* The field script's arithmetic on MIPS: a scaled operand (s32 converted to
 * single and divided by 1000.0 in single), the camera eye's snapshot (the eye
 * times 1000.0 in single, truncated to s32) and the cast turn step (a signed
 * 32-bit division of the turn by the animation's last frame), for the golden
 * words of tests/game/field_objects/test_field_script.cpp. */
#include <stdint.h>
#include <stdio.h>
#include <string.h>

static uint32_t bits(float f) {
    uint32_t u;
    memcpy(&u, &f, 4);
    return u;
}

int main(void) {
    static const int32_t scaled[] = {1, -1, 999, 70000, 33333, -2500, 123456789, 2147483647, -2147483647 - 1};
    for (unsigned i = 0; i < sizeof scaled / sizeof scaled[0]; ++i) {
        volatile int32_t v = scaled[i];
        volatile float d = 1000.0f;
        printf("{%d, 0x%08X},\n", (int)scaled[i], (unsigned)bits((float)v / d));
    }
    static const float eyes[] = {1.5f, 100.25f, -300.0f, 0.0015f, -0.0009f, 12345.678f, 2147483.5f};
    for (unsigned i = 0; i < sizeof eyes / sizeof eyes[0]; ++i) {
        volatile float e = eyes[i], k = 1000.0f;
        printf("{0x%08X, %d},\n", (unsigned)bits(eyes[i]), (int)(e * k));
    }
    static const int32_t turns[][2] = {{0x1000, 9}, {-0x1000, 9}, {7, 2}, {-7, 2}, {0x7FFFFFFF, 65535}, {100, 1}};
    for (unsigned i = 0; i < sizeof turns / sizeof turns[0]; ++i) {
        volatile int32_t a = turns[i][0], b = turns[i][1];
        printf("{%d, %d, %d},\n", (int)turns[i][0], (int)turns[i][1], (int)(a / b));
    }
    return 0;
}
