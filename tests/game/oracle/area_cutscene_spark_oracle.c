/* The kind-48 cutscene's spark offset: (float)((double)x + (double)(r - 70) / 10.0)
   for x 10.0 and z 20.0 with r 3 (single precision gives x 0x40533334). */
#include <stdio.h>
#include "oracle_bits.h"
int main(void) {
    volatile float x = 10.0f, z = 20.0f;
    volatile int r = 3;
    printf("x 0x%08Xu z 0x%08Xu\n", bits((float)((double)x + (double)(r - 70) / 10.0)),
           bits((float)((double)z + (double)(r - 70) / 10.0)));
    printf("single x 0x%08Xu\n", bits(x + (float)(r - 70) / 10.0f));
    return 0;
}
