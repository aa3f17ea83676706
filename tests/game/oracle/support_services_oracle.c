/* Golden values of the event-script support module's sounds and ramp, computed on
 * MIPS (mips-oracle): a positional sound's volume byte (single precision: the
 * distance through sqrtf in the order dy, dx, dz, the volume K / (w + 178) times
 * the scale, clamped at 255), its pan byte (64 + P * s in double precision), both
 * truncated toward zero with a negative result taken as 0xFFFFFFFF, low 8 bits;
 * and the message-value ramp: frames per value by the processor's division, then
 * the value written on each call (-1: none) until the call that returns 1; the
 * moving sound's points, start + (end - start) * (k / N) in single precision.
 * (The emulator does not model a division by 0, so no such record is here.) */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "oracle_bits.h"

static float from_bits(unsigned u) { float f; memcpy(&f, &u, 4); return f; }
static unsigned byte_of_int(int t) { return (t < 0 ? 0xFFFFFFFFu : (unsigned)t) & 0xFF; }

static unsigned volume(float x, float y, float z, float ex, float ey, float ez, float v, float f, float k) {
    volatile float lim = 21.0f, add = 178.0f, top = 255.0f;
    if (v < 0.0f) v = 0.0f;
    float dx = x - ex, dy = y - ey, dz = z - ez;
    float d = sqrtf(dy * dy + dx * dx + dz * dz);
    float w = f * d;
    if (w < lim) return 200;
    float q = v * (k / (w + add));
    if (q > top) q = top;
    return byte_of_int((int)q);
}

static unsigned pan(unsigned s_bits, double p) {
    volatile double mid = 64.0;
    double r = mid + p * (double)from_bits(s_bits);
    return byte_of_int((int)r);
}

static int hw_div(int a, int b) {
    int q;
    __asm__ volatile("div $zero,%1,%2\n\tmflo %0" : "=r"(q) : "r"(a), "r"(b) : "hi", "lo");
    return q;
}

static void ramp(int first, int last, int frames) {
    int s = hw_div(frames, last - first + 1), value = first, counter = 0, step = 0, calls = 0;
    printf("    {%d, %d, %d, %d, {", first, last, frames, s);
    for (;;) {
        ++calls;
        if (step == 0) { counter = 0; step = 1; printf("-1, "); continue; }
        if (step == 2) { printf("0}, %d},\n", calls); return; }
        if (s < counter) {
            value = value + 1;
            if (value > last) step = 2; else { step = 0; counter = counter + 1; }
            printf("-1, ");
        } else {
            printf("%d, ", value);
            counter = counter + 1;
        }
    }
}

int main(void) {
    struct { float x, y, z, ex, ey, ez, v, f, k; } vc[] = {
        {0, 0, 0, 0, 0, 0, 0.0f, 1.0f, 8000.0f},          /* on the eye */
        {500, 40, -30, 0, 0, 0, 1.0f, 0.0f, 8000.0f},     /* f = 0 */
        {22, 0, 0, 0, 0, 0, 1.0f, 1.0f, 8000.0f},         /* distance 22 */
        {22, 0, 0, 0, 0, 0, 9.0f, 1.0f, 8000.0f},         /* clamped at 255 */
        {3, 4, 12, 1, 1, 1, 0.8f, 1.7f, 9000.0f},
        {-120.5f, 33.25f, 410.0f, 10.0f, 50.0f, -20.0f, 1.3f, 1.0f, 25600.0f},
        {100, 0, 0, 0, 0, 0, -2.0f, 1.0f, 8000.0f},       /* negative scale: 0 */
        {100, 0, 0, 0, 0, 0, 1.0f, 1.0f, -8000.0f},       /* negative quotient: 0xFF */
        {20.9f, 0, 0, 0, 0, 0, 1.0f, 1.0f, 8000.0f},      /* just inside 21 */
        {0, 21, 0, 0, 0, 0, 0.5f, 1.0f, 8000.0f},         /* height only, at 21 */
    };
    printf("volume\n");
    for (unsigned i = 0; i < sizeof vc / sizeof vc[0]; ++i)
        printf("    {0x%08xu, 0x%08xu, 0x%08xu, 0x%08xu, 0x%08xu, 0x%08xu, 0x%08xu, 0x%08xu, 0x%08xu, %u},\n",
               bits(vc[i].x), bits(vc[i].y), bits(vc[i].z), bits(vc[i].ex), bits(vc[i].ey), bits(vc[i].ez),
               bits(vc[i].v), bits(vc[i].f), bits(vc[i].k),
               volume(vc[i].x, vc[i].y, vc[i].z, vc[i].ex, vc[i].ey, vc[i].ez, vc[i].v, vc[i].f, vc[i].k));
    struct { float s; double p; } pc[] = {
        {0.0f, 63.9}, {1.0f, 63.9}, {-1.0f, 63.9}, {-1.0f, 64.5}, {-1.0f, 70.0},
        {0.70710677f, 60.0}, {-0.38268343f, 63.0}, {1.0f, 200.0}, {0.5f, 127.75},
    };
    printf("pan\n");
    for (unsigned i = 0; i < sizeof pc / sizeof pc[0]; ++i) {
        double p = pc[i].p;
        unsigned long long pb;
        memcpy(&pb, &p, 8);
        printf("    {0x%08xu, 0x%016llxull, %u},\n", bits(pc[i].s), pb, pan(bits(pc[i].s), pc[i].p));
    }
    printf("points\n");
    {
        volatile float x0 = -12.3f, y0 = 4.75f, z0 = 100.1f, x1 = 87.6f, y1 = -3.3f, z1 = -250.9f;
        volatile unsigned n = 7;
        for (unsigned k = 0; k <= n; ++k) {
            float t = (float)k / (float)n;
            printf("    {%u, 0x%08xu, 0x%08xu, 0x%08xu},\n", k, bits(x0 + (x1 - x0) * t), bits(y0 + (y1 - y0) * t),
                   bits(z0 + (z1 - z0) * t));
        }
    }
    printf("ramp\n");
    ramp(5, 5, 0);
    ramp(1, 3, 7);
    ramp(0, 9, 5);
    ramp(2, 4, 10);
    ramp(3, 4, -5);
    ramp(0, -2, -2147483647 - 1);
    return 0;
}
