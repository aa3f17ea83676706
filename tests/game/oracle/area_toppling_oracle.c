/* The toppling structure's bounce and shake: at each bounce vy = -vy * 0.5f in
   single, vx and vz times the double damping 0.37 stored as single; the shake
   amplitude negated in double each frame and, on odd frames, times the double
   0.83. Prints the bits of vx, vy, vz after two bounces and of the amplitude
   after frames 0 to 5. */
#include <stdio.h>
#include <string.h>

#include "oracle_bits.h"
int main(void) {
    float vx = 0.9453f, vy = -0.7f, vz = 2.9f;
    for (int i = 0; i < 2; ++i) {
        vy = -vy * 0.5f;
        vx = (float)((double)vx * 0.37);
        vz = (float)((double)vz * 0.37);
        printf("{0x%08Xu, 0x%08Xu, 0x%08Xu},\n", bits(vx), bits(vy), bits(vz));
    }
    float a = 1.7f;
    for (int c = 0; c < 6; ++c) {
        a = (float)(-(double)a);
        if (c & 1) a = (float)((double)a * 0.83);
        printf("0x%08Xu, ", bits(a));
    }
    printf("\n");
    return 0;
}
