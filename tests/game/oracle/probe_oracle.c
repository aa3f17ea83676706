/* The collision probes' end points compiled for MIPS (tools: mips-oracle): local
   offsets from the box bytes in double precision stored as floats, the rotation
   by the heading with the boot segment's sine table, the sum with the position.
   Prints the words that test_probe_points.cpp holds as its golden table.
   Run: ../shared/tools/mips-oracle tests/game/oracle/probe_oracle.c */
#include <stdio.h>
#include <string.h>

#include "angle_tables.h"

static unsigned fb(float f) { unsigned u; memcpy(&u, &f, 4); return u; }

static float T(unsigned i) { return at_boot_sine(i); }
static float sin_a(unsigned a) {
    const unsigned b = a & 0x1FFF;
    return b <= 2047 ? T(b) : b <= 4095 ? T(4096 - b) : b <= 6143 ? -T(b - 4096) : -T(8192 - b);
}
static float cos_a(unsigned a) {
    const unsigned b = a & 0x1FFF;
    return b <= 2047 ? T(2048 - b) : b <= 4095 ? -T(b - 2048) : b <= 6143 ? -T(6144 - b) : T(b - 6144);
}

int main(void) {
    const double W = 13, H = 77, D = 9, B = -7, k1 = 1.37, k2 = 0.7071;
    const float px = 123.456f, py = -7.25f, pz = 88.125f;
    const unsigned headings[2] = {0x0123, 0x1A55};
    for (int h = 0; h < 2; ++h) {
        const double s = sin_a(headings[h]), c = cos_a(headings[h]);
        for (int n = 0; n < 16; ++n) {
            const unsigned bit = 1u << n;
            const double mid = H * 3 / 8 + B, low = H / 32 + B;
            double x = 0, y = 0, z = 0;
            switch (bit) {
            case 0x1: y = B; break;
            case 0x2: y = H * 5 / 8 + B, z = D; break;
            case 0x4: x = -W, y = mid; break;
            case 0x8: x = W, y = mid; break;
            case 0x10: y = mid, z = -D; break;
            case 0x20: y = H + B; break;
            case 0x40: y = H / 64 + B, z = D; break;
            case 0x80: y = low, z = H / 2; break;
            case 0x100: y = low, z = -H / 2; break;
            case 0x200: y = H / 4 + B, z = -D; break;
            case 0x400: x = -W, y = mid, z = D * k1; break;
            case 0x800: x = W, y = mid, z = D * k1; break;
            default:
                x = (bit == 0x1000 || bit == 0x4000) ? -W * k2 : W * k2, y = low, z = bit <= 0x2000 ? H / 4 : -H / 4;
            }
            const float fx = (float)x, fy = (float)y, fz = (float)z;
            const float rx = (float)(fx * c + fz * s), rz = (float)(-fx * s + fz * c);
            printf("0x%08X, 0x%08X, 0x%08X,\n", fb((float)((double)px + rx)), fb((float)((double)py + fy)),
                   fb((float)((double)pz + rz)));
        }
    }
    return 0;
}
