/* Golden values of a shatter piece's frames, computed on MIPS (mips-oracle):
 * gravity in double, the floor test and the move in single, the bounce
 * factor in double, the spin clamp, the burn-out level and its red. The
 * module's constants as the tests plant them: bounce 0.6, red ramp 0.75;
 * each bounce draws 100. Start: y 6.0, vy 1.5, bounce 1.5, spin 300,
 * life 40, fade 36.0, floor 0.0, gravity 1.
 * Run: ../shared/tools/mips-oracle tests/game/oracle/shatter_pieces_oracle.c */
#include <stdio.h>

#include "oracle_bits.h"

static const double bounce_factor = 0.6, red_ramp = 0.75;

int main(void) {
    volatile float y = 6.0f, vy = 1.5f, bounce = 1.5f, fade = 36.0f, floor_y = 0.0f;
    int spin = 300;
    unsigned short angle = 0, life = 40;
    unsigned char gravity = 1;
    for (int frame = 0; frame < 40; ++frame) {
        vy = (float)((double)vy - (double)gravity / 25.0);
        int bounced = 0;
        if (y + vy < floor_y) {
            spin = 100 - spin + 256;
            bounce = (float)(bounce_factor * (double)bounce);
            vy = bounce;
            bounced = 1;
        }
        y = y + vy;
        spin = (short)(spin - 8);
        if (spin < 0) spin = 0;
        angle = (unsigned short)(angle + spin);
        int level = -1, red = -1;
        if ((float)life <= fade) {
            volatile float q = (fade - (float)life) * 255.0f / fade;
            level = (unsigned char)(int)q;
            red = (unsigned char)(int)(red_ramp * (double)level);
        }
        life = (unsigned short)(life - 1);
        printf("{%d, 0x%08Xu, 0x%08Xu, 0x%08Xu, %d, %u, %d, %d},\n", bounced, bits(y), bits(vy), bits(bounce), spin, angle, level, red);
    }
    return 0;
}
