/* The common effect states' steps: a float field plus (or minus) a double of
   module data each frame, float(double(x) + d). Prints the bits after 200 grow
   steps of 0.0123 from 0.0 (part 0's scale x and y), after 10 shrink steps of
   0.37 from 0.0 (part 0's scale x and z), and after 20 steps of 0.0123456789
   from 0.0 (part 5's scale); the last two differ from sums formed in single. */
#include <stdio.h>
#include "oracle_bits.h"
int main(void) {
    volatile double grow = 0.0123, shrink = 0.37, rise = 0.0123456789;
    float x = 0.0f, z = 0.0f, y = 0.0f;
    for (int i = 0; i < 200; ++i) x = (float)((double)x + grow);
    printf("grown 0x%08Xu\n", bits(x));
    for (int i = 0; i < 10; ++i) z = (float)((double)z - shrink);
    printf("shrunk 0x%08Xu\n", bits(z));
    for (int i = 0; i < 20; ++i) y = (float)((double)y + rise);
    printf("risen 0x%08Xu\n", bits(y));
    return 0;
}
