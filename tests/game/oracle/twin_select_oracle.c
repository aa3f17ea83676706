/* Golden values of the two-player select screen's float steps, computed on MIPS
 * (mips-oracle): the card texts' alpha by the card's turn angle (the low byte of
 * -cos x 255 in single, cvt.w.s), the glow's colour byte by phase (the product
 * in single, the halving in double, cvt.w.d) and a sweeping light's factor
 * 140 / distance and colour bytes (base x k in single, cvt.w.s, low byte) over
 * its first frames. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "oracle_bits.h"

#include "boot_sine.h"


static unsigned card_alpha(short a) {
    unsigned angle, v;
    if (a & 0x1000) {
        angle = (unsigned)(int)a | 0xFFFFE000u;
        v = 0u - angle;
    } else {
        angle = v = (unsigned)a & 0xFFF;
    }
    if (v < 0x800) return 0;
    volatile float k = 255.0f;
    return (unsigned)(int)lrintf(-tcos(angle) * k) & 0xFF;
}

static unsigned glow(unsigned short phase) {
    volatile float one = 1.0f, k = 255.0f;
    volatile double half = 0.5;
    float product = (tsin(phase) + one) * k;
    return (unsigned)(int)lrint((double)product * half) & 0xFF;
}

int main(void) {
    const short angles[] = {0, 0x400, 0x7FF, 0x800, 0x801, 0xC00, 0x1000, 0x1555, 0x1800, 0x1FFC, 0x2000,
                            -0x155, -0x800, -0xC00, -0xFFC, -0x1000};
    printf("alpha");
    for (unsigned i = 0; i < sizeof angles / sizeof angles[0]; ++i) printf(" %u", card_alpha(angles[i]));
    printf("\n");
    const unsigned short phases[] = {0, 100, 150, 200, 0x800, 0x1000, 0x1800, 6000, 65500};
    printf("glow");
    for (unsigned i = 0; i < sizeof phases / sizeof phases[0]; ++i) printf(" %u", glow(phases[i]));
    printf("\n");
    /* Light slot 2, speed 37, bases (200, 17, 254), model point (100, 16, 0):
     * frames 1, 10, 20 of its sweep (position += (-1, 0, 1) x 37). */
    volatile float speed = 37.0f, c140 = 140.0f;
    float p[3] = {1000.0f, 20.0f, -700.0f};
    const float d[3] = {-1.0f, 0.0f, 1.0f}, m[3] = {100.0f, 16.0f, 0.0f};
    const short base[3] = {200, 17, 254};
    for (int n = 1; n <= 20; ++n) {
        for (int j = 0; j < 3; ++j) {
            float s = d[j] * speed;
            p[j] = p[j] + s;
        }
        float dx = m[0] - p[0], dy = m[1] - p[1], dz = m[2] - p[2];
        float k = c140 / sqrtf((dy * dy + dx * dx) + dz * dz);
        if (n == 1 || n == 10 || n == 20)
            printf("light %d 0x%08X %u %u %u\n", n, bits(k), (unsigned)(int)lrintf((float)base[0] * k) & 0xFF,
                   (unsigned)(int)lrintf((float)base[1] * k) & 0xFF, (unsigned)(int)lrintf((float)base[2] * k) & 0xFF);
    }
    return 0;
}
