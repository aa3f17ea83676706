/* The flag barrier's pulse on MIPS: the table colour's blend toward white,
 * trunc(((double)s × K + K) × (255 − b) + b), and the rainbow,
 * trunc(s × 127.0f + 128.0f) in single, a negative conversion stored as 255,
 * with the sine stand-in of tests/game/field_objects/test_flag_barrier.cpp:
 * s(a) = ((a & 0x1FFF) − 4096) / 4096.0f. */
#include <stdio.h>

static float s_of(unsigned a) { return (float)((int)(a & 0x1FFF) - 4096) / 4096.0f; }
static unsigned char low(double v) {
    volatile int t = (int)v;
    return (unsigned char)(t < 0 ? -1 : t);
}
static unsigned char lowf(float v) {
    volatile int t = (int)v;
    return (unsigned char)(t < 0 ? -1 : t);
}

int main(void) {
    static const double k[3] = {0.25, 0.4, 0.5};
    static const unsigned b[3] = {10, 200, 77};
    static const unsigned ns[] = {0, 1, 50, 102, 205, 65535};
    for (unsigned i = 0; i < sizeof ns / sizeof ns[0]; ++i) {
        unsigned char c[3];
        for (int j = 0; j < 3; ++j) {
            volatile double s = s_of(40u * ns[i]);
            c[j] = low((s * k[j] + k[j]) * (255.0 - b[j]) + b[j]);
        }
        unsigned char r[3];
        static const unsigned sp[3] = {100, 120, 140};
        for (int j = 0; j < 3; ++j) {
            volatile float s = s_of(sp[j] * ns[i]);
            r[j] = lowf(s * 127.0f + 128.0f);
        }
        printf("{%u, {%u, %u, %u}, {%u, %u, %u}},\n", ns[i], c[0], c[1], c[2], r[0], r[1], r[2]);
    }
    return 0;
}
