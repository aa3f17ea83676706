/* Scene 109's part moves compiled for MIPS (tools: mips-oracle): prints the
   rows of tests/game/scene_109/scene_109_golden.h, bit for bit.
   Run: ../shared/tools/mips-oracle tests/game/oracle/scene_109_oracle.c
   t = float(us / divisor) / D; x = x0 + 0.0 t, y = y0 + dy t, z = z0 + dz t;
   alpha 255 - 255t (mode 0), 510t (mode 1), 510 - 510t (mode 2), truncated,
   a negative value 0xFF, the low byte. */
#include <stdio.h>

#include "oracle_bits.h"

static unsigned alpha_byte(float a) {
    int v = (int)a;
    return (v < 0 ? 0xFFFFFFFFu : (unsigned)v) & 0xFF;
}

int main(void) {
    volatile float x0 = 3.25f, y0 = -1.5f, dy = 7.3f, z0 = 40.1f, dz = 16.5f;
    volatile double million = 1000000.0, zero = 0.0;
    struct Row {
        int mode;
        unsigned long long us;
        int nan_divisor;
        float length;
    };
    static const struct Row rows[] = {
        {0, 0ull, 0, 4.5f},        {0, 2250000ull, 0, 4.5f}, {0, 4500000ull, 0, 4.5f}, {0, 4517647ull, 0, 4.5f},
        {0, 4517648ull, 0, 4.5f},  {0, 9000000ull, 0, 4.5f}, {0, 2250000ull, 1, 4.5f}, {1, 1125000ull, 0, 4.5f},
        {1, 2250000ull, 0, 4.5f},  {1, 2240000ull, 0, 4.4f}, {1, 0ull, 0, 0.0f},       {2, 2250002ull, 0, 4.5f},
        {2, 4500000ull, 0, 4.5f},  {2, 4508823ull, 0, 4.5f}, {2, 4517647ull, 0, 4.5f}, {2, 3000000ull, 1, 4.5f},
    };
    unsigned i;
    printf("// mode, us, divisor NaN, D bits, x, y, z bits, alpha\n");
    for (i = 0; i < sizeof rows / sizeof rows[0]; ++i) {
        const struct Row* r = &rows[i];
        double divisor = r->nan_divisor ? zero / zero : million;
        volatile float length = r->length;
        float t = (float)((double)r->us / divisor) / length;
        float x = x0 + 0.0f * t, y = y0 + dy * t, z = z0 + dz * t;
        float a = r->mode == 0 ? 255.0f - 255.0f * t : r->mode == 1 ? 510.0f * t : 510.0f - 510.0f * t;
        printf("    {%d, %lluull, %d, 0x%08Xu, 0x%08Xu, 0x%08Xu, 0x%08Xu, 0x%02Xu},\n", r->mode, r->us, r->nan_divisor, bits(length),
               bits(x), bits(y), bits(z), alpha_byte(a));
    }
    return 0;
}
