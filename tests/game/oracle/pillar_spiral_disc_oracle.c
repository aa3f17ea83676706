/* Golden values of code file 9's pillar, spiral and disc, computed on MIPS
 * (mips-oracle pillar_spiral_disc_oracle.c): the pillar's ambient tint (byte_lerp
 * from grey 128 toward (48, 128, 160)) at the fade's weights 1 - age / 20 and
 * the appearance's weights (age / 10) / 3; the spiral's init and step
 * placements for 4 parts around (1.5, -2, 30) of size 2 with K1 = 0.5,
 * K2 = 0.25, K3 = 200, K4 = 0.75, K5 = 180 and duration 9, its sines from the
 * synthetic boot table of angle_tables.h; and the disc's ring count, by the
 * game's recursion, for radius, K1 and K2 triples. */
#include <stdio.h>
#include <string.h>

#include "oracle_bits.h"

#include "angle_tables.h"


static unsigned lerp(unsigned from, unsigned to, float t) {
    volatile float a = (float)from, b = (float)to;
    float v = a + (b - a) * t;
    return v < 0.0f ? 255 : (unsigned)(int)v & 0xFF;
}

static float sine(int a) {
    unsigned b = (unsigned)a & 0x1FFF;
    if (b < 2048) return at_boot_sine(b);
    if (b < 4096) return at_boot_sine(4096 - b);
    if (b < 6144) return -at_boot_sine(b - 4096);
    return -at_boot_sine(8192 - b);
}
static float cosine(int a) { return sine(a + 2048); }

static unsigned char ring_count(float r, double k1, double k2) {
    unsigned char c = (unsigned char)(int)(r / k1);
    double next = r - k2;
    if (next > 7.00649232162408535e-46) c = (unsigned char)(c + ring_count((float)next, k1, k2));
    return c;
}

int main(void) {
    for (int age = 0; age <= 21; ++age) {
        volatile int a = age;
        float w = (float)(1.0 - a / 20.0);
        printf("fade %d %u %u %u\n", age, lerp(128, 48, w), lerp(128, 128, w), lerp(128, 160, w));
    }
    for (int age = 0; age <= 30; age += 5) {
        volatile int a = age, n = 3;
        float w = (float)((a / 10.0) / n);
        if (!(w <= 1.0f)) w = 1.0f;
        printf("appear %d %u %u %u\n", age, lerp(128, 48, w), lerp(128, 128, w), lerp(128, 160, w));
    }
    volatile double k1 = 0.5, k2 = 0.25, k3 = 200.0, k4 = 0.75, k5 = 180.0;
    volatile float cx = 1.5f, cy = -2.0f, cz = 30.0f, size = 2.0f;
    volatile int n = 4;
    for (int i = 0; i < n; ++i) {
        float t = (float)((i + 1.0) / (n + 1.0));
        float y = (float)(cy + 18.0 * t);
        short a = (short)(int)(t * 4096.0);
        double w = 5.0 * t - 2.0;
        if (w < 0.0) w = -w;
        float r = (float)(k1 * w + 1.0);
        float x = (float)(cx + (double)r * sine(a)), z = (float)(cz + (double)r * cosine(a));
        float s = (float)(size * r * k2);
        unsigned alpha = (unsigned)(int)(k3 * (1.0 - t)) & 0xFF;
        printf("spiral init %d x 0x%08X y 0x%08X z 0x%08X scale 0x%08X alpha %u\n", i, bits(x), bits(y), bits(z), bits(s), alpha);
    }
    for (int age = 0; age <= 9; age += 9) {
        volatile int duration = 9;
        float l = (float)((age + 1.0) / (duration + 1.0));
        for (int i = 0; i < n; ++i) {
            float t = (float)((i + 1.0) / (n + 1.0));
            short a = (short)((int)(4096.0 * t) + age * 48);
            double w = 5.0 * t - 2.0;
            if (w < 0.0) w = -w;
            float r = (float)(k4 * w + 1.0);
            float x = (float)(cx + (double)r * sine(a)), z = (float)(cz + (double)r * cosine(a));
            unsigned alpha = lerp((unsigned)(int)(k5 * (1.0 - t)) & 0xFF, 0, l);
            printf("spiral step %d %d x 0x%08X z 0x%08X alpha %u\n", age, i, bits(x), bits(z), alpha);
        }
    }
    static const struct { float r; double k1, k2; } discs[] = {
        {20.0f, 2.0, 5.0}, {10.3f, 0.7, 1.1}, {100.0f, 0.3, 0.9}, {6.0f, 1.5, 2.0}, {1.0f, 2.0, 5.0}, {0.0f, 1.0, 1.0},
    };
    for (unsigned i = 0; i < sizeof discs / sizeof discs[0]; ++i)
        printf("disc %u count %u\n", i, ring_count(discs[i].r, discs[i].k1, discs[i].k2));
    return 0;
}
