/* Golden values of the field actors' lights and flash, computed
 * on MIPS (mips-oracle) over the synthetic angle tables of angle_tables.h:
 * the light-show child's pulse (104 frames) and swell (90 frames) colour bytes
 * from cosine curves ((cos a + 1) / 2 x scale + base in double, the low byte of
 * the truncation) with the data doubles the tests plant (K1 80, K2 0.05, K3 60,
 * K4 120, K5 0.1), the swell's light direction x, and the frame on which the
 * swell shows the service panel; the flash child's alpha (D 200 times the
 * sine of the phase from -2048 by 68, plus 1, halved) and fade colours (R 0.9,
 * B 0.35). */
#include <stdio.h>
#include <string.h>

#include "oracle_bits.h"

#include "angle_tables.h"

static float table(unsigned i) { return at_boot_sine(i); }
static float tsin(unsigned a) {
    a &= 0x1FFF;
    if (a < 2048) return table(a);
    if (a < 4096) return table(4096 - a);
    if (a < 6144) return -table(a - 4096);
    return -table(8192 - a);
}
static float tcos(unsigned a) {
    a &= 0x1FFF;
    if (a < 2048) return table(2048 - a);
    if (a < 4096) return -table(a - 2048);
    if (a < 6144) return -table(6144 - a);
    return table(a - 6144);
}

static volatile double K1 = 80.0, K2 = 0.05, K3 = 60.0, K4 = 120.0, K5 = 0.1;

static unsigned curve(short angle, double base, double scale) {
    float s = tcos((unsigned short)angle) + 1.0f;
    double v = (double)s * 0.5 * scale;
    if (base != 0.0) v += base;
    return (unsigned)(int)v & 0xFF;
}

int main(void) {
    short a = -4096;
    printf("// pulse: angle, ambient blue, directional red (frames 1..104)\n");
    for (int n = 0; n < 104; ++n) {
        unsigned b = curve(a, 50.0, 60.0), r = curve((short)(a + 4096), 50.0, 30.0);
        printf("    {%d, %u, %u},\n", a, b, r);
        unsigned short next = (unsigned short)(a < 0 ? a + 512 : a + 96);
        next = (next & 0x1000) ? (unsigned short)(next | 0xE000) : (unsigned short)(next & 0x0FFF);
        a = (short)next;
    }
    short pulse = a, ar = -4096, ag = -4096, dr = 0, dg = -4096, x = 67;
    short l1 = (short)(int)(150.0 / K2), l2 = (short)(int)(70.0 / K5);
    printf("// swell: R, G, B, DR, DG, direction x, panel (frames 1..90); pulse angle %d\n", pulse);
    for (int n = 0; n < 90; ++n) {
        short A = ar;
        unsigned R = curve(A, 20.0, K1);
        if (A < l1) ar = (short)(A < 0 ? A + 576 : A + 96);
        unsigned G = curve(ag, 20.0, K3), B = curve(pulse, 50.0, 200.0), DR = curve(dr, 0.0, 80.0);
        short D = dg;
        unsigned DG = curve(D, 0.0, K4);
        if (ar > l2 && D < 0) dg = (short)(D + 96);
        short nx = (short)(x - 5);
        x = nx < -110 ? -110 : nx;
        int panel = dg >= -2047;
        printf("    {%u, %u, %u, %u, %u, %d, %d},\n", R, G, B, DR, DG, (signed char)(x & 0xFF), panel);
    }
    printf("// flash alphas (frames 1..60)\n");
    volatile double D = 200.0, RF = 0.9, BF = 0.35;
    unsigned short phase = 0xF800;
    for (int n = 0; n < 60; ++n) {
        float s = tsin(phase);
        printf("%d,%s", (int)(D * ((double)(s + 1.0f) * 0.5)), n % 15 == 14 ? "\n" : " ");
        phase = (unsigned short)(phase + 68);
    }
    printf("// fade colours: red, green, blue (counter 20..1)\n");
    for (int c = 20; c >= 1; --c) {
        unsigned short v = (unsigned short)(int)((float)(c * 160) / 20.0f);
        printf("    {%u, %u, %u},\n", (unsigned)(int)(RF * v) & 0xFF, (unsigned)(int)(v * 0.5) & 0xFF, (unsigned)(int)(BF * v) & 0xFF);
    }
    return 0;
}
