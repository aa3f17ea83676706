/* Golden values of the effect classes' placements, computed on MIPS
 * (mips-oracle) from the inputs the tests plant: the rings' part positions
 * (sines and cosines from the synthetic angle tables of angle_tables.h, looked
 * up by quadrant as the boot segment's angle routines do), the cycle cloud's
 * phase curve and the spray's normalised direction and first positions.
 * Centre (1.5, -2.0, 30.0) throughout. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "oracle_bits.h"

#include "angle_tables.h"


static float sin_a(unsigned a) {
    unsigned b = a & 0x1FFF;
    if (b < 2048) return at_boot_sine(b);
    if (b < 4096) return at_boot_sine(4096 - b);
    if (b < 6144) return -at_boot_sine(b - 4096);
    return -at_boot_sine(8192 - b);
}
static float cos_a(unsigned a) {
    unsigned b = a & 0x1FFF;
    if (b < 2048) return at_boot_sine(2048 - b);
    if (b < 4096) return -at_boot_sine(b - 2048);
    if (b < 6144) return -at_boot_sine(6144 - b);
    return at_boot_sine(b - 6144);
}

static volatile float cx = 1.5f, cy = -2.0f, cz = 30.0f;

/* An upright ring part: R cos(angle) along (cb, sb), R sin(angle) up, single precision. */
static void upright(const char* name, int i, float r, short angle, float cb, float sb) {
    volatile float c = cos_a((unsigned short)angle), s = sin_a((unsigned short)angle);
    volatile float x = cx + r * c * cb, z = cz + r * c * sb, y = cy + r * s;
    printf("%s %d 0x%08X 0x%08X 0x%08X\n", name, i, bits(x), bits(y), bits(z));
}

int main(void) {
    /* Sprite ring: 4 parts, start angle 1000, radius 6.5 in double precision. */
    for (int i = 0; i < 4; ++i) {
        unsigned angle = ((unsigned)(i * 8192 / 4) + 1000) & 0x1FFF;
        volatile double x = (double)cx + (double)cos_a(angle) * 6.5;
        volatile double z = (double)cz + (double)sin_a(angle) * 6.5;
        printf("sprite_ring %d 0x%08X 0x%08X\n", i, bits((float)x), bits((float)z));
    }
    /* View ring: 3 parts, view yaw 300 (b = 6444), radius 5.0, jitters 100, 1364, 7. */
    {
        unsigned b = (300 + 6144) & 0x1FFF;
        float cb = cos_a(b), sb = sin_a(b);
        int jitter[3] = {100, 1364, 7};
        for (int i = 0; i < 3; ++i) upright("view_ring", i, 5.0f, (short)(i * 8192 / 3 + jitter[i]), cb, sb);
    }
    /* Heading ring: 3 parts, heading 0x0500, start angle 7000, radius 2.25. */
    {
        float ch = cos_a(0x0500), sh = sin_a(0x0500);
        for (int i = 0; i < 3; ++i) upright("heading_ring", i, 2.25f, (short)(7000 + i * 8192 / 3), ch, sh);
    }
    /* Animated view ring: 2 parts, view yaw 300 (b = 1748), start angle 4000, radius 1.0. */
    {
        unsigned b = (2048 - 300) & 0x1FFF;
        float cb = cos_a(b), sb = sin_a(b);
        for (int i = 0; i < 2; ++i) upright("animated_ring", i, 1.0f, (short)(i * 8192 / 2 + 4000), cb, sb);
    }
    /* Cycle cloud: the weight u = |m - 10| / 10 as a float and the scale (1 - u) * 1.3 at each phase m. */
    {
        volatile float size = 1.3f;
        for (int m = 0; m < 20; ++m) {
            volatile double p = fabs((double)m - 10.0);
            volatile float u = (float)(p / 10.0);
            printf("cloud %d 0x%08X 0x%08X\n", m, bits(u), bits((float)((1.0 - u) * (double)size)));
        }
    }
    /* Spray: direction (0.3, -1.7, 2.9), base speed 0.5, spread divisor 400.0; part 0 draws 37, 150, 20, 199. */
    {
        volatile float dx = 0.3f, dy = -1.7f, dz = 2.9f;
        volatile float len = sqrtf(dz * dz + (dy * dy + dx * dx));
        volatile float u[3] = {dx / len, dy / len, dz / len};
        printf("spray_unit 0x%08X 0x%08X 0x%08X 0x%08X\n", bits(len), bits(u[0]), bits(u[1]), bits(u[2]));
        volatile double base = 0.5, q = 400.0;
        int draws[3] = {150, 20, 199};
        volatile double v = 37 / 100.0 + base;
        volatile float c[3] = {cx, cy, cz};
        printf("spray_part");
        for (int k = 0; k < 3; ++k) printf(" 0x%08X", bits((float)(c[k] + ((draws[k] - 100) / q + u[k]) * v)));
        printf("\n");
    }
    return 0;
}
