/* The flag-116 event of areas 20-29.
   The slide: each frame part 3's x -= speed in single, part 4's x = -x3, then
   speed = (float)((double)speed * k); the slide ends on the first frame that
   limit > (double)speed. Start x3 = -300.0, speed 4.0, k = 0.9, limit 0.5.
   The growth of part 5: y = (float)((double)base + 9.5 + dy * (double)t),
   scale y = (float)(ds * (double)t), then t = (double)t + step, stored as 1.0
   when greater than 1.0, else as (float). base -125.0, dy 3.3, ds 1.7, step
   0.1, t from 0.25.
   The first figure's turn: heading h (s16) from 4096, each frame h -= 182
   while h >= 1821. */
#include <stdio.h>
#include "oracle_bits.h"
int main(void) {
    volatile double k = 0.9, limit = 0.5;
    float x3 = -300.0f, speed = 4.0f;
    int frames = 0;
    for (;;) {
        ++frames;
        x3 = x3 - speed;
        speed = (float)((double)speed * k);
        if (limit > (double)speed) break;
    }
    printf("slide frames %d x3 0x%08Xu x4 0x%08Xu speed 0x%08Xu\n", frames, bits(x3), bits(-x3), bits(speed));
    volatile double dy = 3.3, ds = 1.7, step = 0.1;
    float base = -125.0f, t = 0.25f;
    for (int i = 0; i < 10; ++i) {
        float y = (float)((double)base + 9.5 + dy * (double)t);
        float s = (float)(ds * (double)t);
        double nt = (double)t + step;
        t = nt > 1.0 ? 1.0f : (float)nt;
        printf("growth %d y 0x%08Xu scale 0x%08Xu t 0x%08Xu\n", i, bits(y), bits(s), bits(t));
    }
    short h = 4096;
    for (int i = 0; i < 16; ++i) {
        if (h >= 1821) h = (short)(h - 182);
        printf("turn %d %d\n", i + 1, h);
    }
    return 0;
}
