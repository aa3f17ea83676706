/* Golden values of the encounter camera's step: an offset (x, y, z) turned by
 * the anchor heading's sine S and cosine C about the anchor P, x negated for a
 * mirrored combatant, in single precision on MIPS (mips-oracle).
 * Run: ../shared/tools/mips-oracle tests/game/oracle/encounter_camera_oracle.c */
#include <stdio.h>

#include "oracle_bits.h"

static void turned(float px, float py, float pz, float s, float c, float ex, float ey, float ez, int mirrored) {
    volatile float x = mirrored ? -ex : ex;
    volatile float a = (px + x * c) + ez * s;
    volatile float b = py + ey;
    volatile float d = (pz - x * s) + ez * c;
    printf("{0x%08Xu, 0x%08Xu, 0x%08Xu},\n", bits(a), bits(b), bits(d));
}

int main(void) {
    turned(10.0f, 20.0f, 30.0f, 0.6f, 0.8f, 3.3f, 4.5f, -7.1f, 0);
    turned(10.0f, 20.0f, 30.0f, 0.6f, 0.8f, 3.3f, 4.5f, -7.1f, 1);
    turned(10.0f, 20.0f, 30.0f, 0.6f, 0.8f, -1.25f, 0.1f, 12.7f, 0);
    turned(10.0f, 20.0f, 30.0f, 0.6f, 0.8f, -1.25f, 0.1f, 12.7f, 1);
    return 0;
}
