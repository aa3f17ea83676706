/* Golden values of scene 113's column and pulse, computed on MIPS
 * (mips-oracle): the column of twelve props laid out from a start by 195.0
 * (each y the one before plus 195.0, single precision); the rising mover on a
 * y: (int)y >= 1170 takes the wrap first, then + 1.0; the pulse level
 * (int)(127.0 + 128.0 (c / 30.0)) rising and (int)(255.0 - 128.0 (c / 30.0))
 * falling for c = 0..30, c taken unsigned.
 * Run: ../shared/tools/mips-oracle tests/game/oracle/scene_113_oracle.c */
#include <stdio.h>
#include <string.h>

#include "oracle_bits.h"

static float from_bits(unsigned u) { float f; memcpy(&f, &u, 4); return f; }

int main(void) {
    static const unsigned starts[] = {0xC4923666u /* -1169.7 */, 0x3DCCCCCDu /* 0.1 */, 0xC51244CDu /* -2340.3 */};
    for (unsigned i = 0; i < 3; ++i) {
        volatile float y = from_bits(starts[i]);
        printf("layout 0x%08X", starts[i]);
        for (int k = 0; k < 12; ++k) {
            printf(" 0x%08X", bits(y));
            y = y + 195.0f;
        }
        printf("\n");
    }
    static const unsigned ys[] = {0x44923CCDu /* 1169.9 */, 0x44924000u /* 1170.0 */, 0x44923FFFu, 0xC4924000u /* -1170.0 */, 0x4492599Au};
    static const unsigned wraps[] = {0xC4923666u, 0x3DCCCCCDu};
    for (unsigned w = 0; w < 2; ++w)
        for (unsigned i = 0; i < 5; ++i) {
            volatile float y = from_bits(ys[i]);
            if ((int)y >= 1170) y = from_bits(wraps[w]);
            volatile float r = y + 1.0f;
            printf("rise 0x%08X 0x%08X 0x%08X\n", wraps[w], ys[i], bits(r));
        }
    for (unsigned phase = 0; phase < 2; ++phase)
        for (unsigned c = 0; c <= 30; ++c) {
            volatile float t = (float)c / 30.0f;
            volatile float v = phase == 0 ? 128.0f * t + 127.0f : 255.0f - 128.0f * t;
            printf("pulse %u %u %d\n", phase, c, (int)v);
        }
    return 0;
}
