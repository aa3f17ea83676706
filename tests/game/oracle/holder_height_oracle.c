/* Golden values of the holder below a model point: its height, the point's
 * y minus 10.0 in double precision rounded back to single, computed on MIPS
 * (mips-oracle).
 * Run: ../shared/tools/mips-oracle tests/game/oracle/holder_height_oracle.c */
#include <stdio.h>
#include <string.h>

#include "oracle_bits.h"

static float from_bits(unsigned u) {
    float f;
    memcpy(&f, &u, 4);
    return f;
}

int main(void) {
    static const unsigned ys[] = {0x42C83333u, 0x3F800000u, 0x4B7FFFFFu, 0xC1200001u, 0x33D6BF95u};
    for (unsigned i = 0; i < sizeof ys / sizeof ys[0]; ++i) {
        volatile double d = (double)from_bits(ys[i]) - 10.0;
        volatile float f = (float)d;
        printf("{0x%08Xu, 0x%08Xu},\n", ys[i], bits(f));
    }
    return 0;
}
