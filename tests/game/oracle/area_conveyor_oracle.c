/* A belt placed at tenths (-1234, 15, 987) with speed word 0x0007xxxx: the
   push record's position (each s16 / 10.0 in double, stored as single) and
   speed (0.7 from 7 / 10.0 in double); then the scroll accumulator of a belt
   with that speed and the double factor 1.3: acc = acc - 1.3 * s in double,
   stored as single, s = -0.7f with flag 191 set, +0.7f clear; 40 frames each
   way from 0, printing the accumulator's bits and trunc(acc) & 0xFF after
   frames 1, 5 and 40 (a single-precision sum differs on frames 4-8). */
#include <stdio.h>
#include "oracle_bits.h"
int main(void) {
    const short p[3] = {-1234, 15, 987};
    for (int i = 0; i < 3; ++i) printf("p%d 0x%08Xu\n", i, bits((float)((double)p[i] / 10.0)));
    const float speed = (float)((double)(unsigned short)7 / 10.0);
    printf("speed 0x%08Xu\n", bits(speed));
    for (int set = 1; set >= 0; --set) {
        const float s = set ? -speed : speed;
        float acc = 0.0f;
        for (int frame = 1; frame <= 40; ++frame) {
            acc = (float)((double)acc - 1.3 * (double)s);
            if (frame == 1 || frame == 5 || frame == 40)
                printf("flag %d frame %d acc 0x%08Xu byte %d\n", set, frame, bits(acc), ((int)acc) & 0xFF);
        }
    }
    return 0;
}
