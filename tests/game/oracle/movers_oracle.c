/* Golden values of the movers' slides, computed on MIPS (mips-oracle): a door's
 * first part sliding forward at speed 0.7 (x += cos*s, z -= sin*s, counter += s,
 * products and sums in double from the floats, stored single) until the travel
 * 3 is reached, then back at double speed; the lift's three stages rising by
 * s/3, 2s/3 and s. Sine and cosine are the values the tests' fakes answer. */
#include <stdio.h>
#include <string.h>

#include "oracle_bits.h"


int main(void) {
    volatile float sine = 0.70710677f, cosine = -0.38268343f, s = 0.7f;
    volatile unsigned short travel = 3;
    float x = 10.0f, z = -5.0f, counter = 0.0f;
    int step = 0;
    do {
        x = (float)(x + (double)cosine * (double)s);
        z = (float)(z - (double)sine * (double)s);
        counter = (float)(counter + (double)s);
        printf("    {0x%08X, 0x%08X, 0x%08X},  // forward %d\n", bits(x), bits(z), bits(counter), ++step);
    } while (!((float)travel <= counter));
    counter = 0.0f;
    step = 0;
    do {
        x = (float)(x - (double)cosine * (2.0 * (double)s));
        z = (float)(z + (double)sine * (2.0 * (double)s));
        counter = (float)(counter + 2.0 * (double)s);
        printf("    {0x%08X, 0x%08X, 0x%08X},  // back at double speed %d\n", bits(x), bits(z), bits(counter), ++step);
    } while (!((float)travel <= counter));
    float y[3] = {2.0f, 2.0f, 2.0f};
    for (step = 1; step <= 5; ++step) {
        y[0] = (float)(y[0] + (double)s / 3.0);
        y[1] = (float)(y[1] + 2.0 * (double)s / 3.0);
        y[2] = (float)(y[2] + (double)s);
        printf("    {0x%08X, 0x%08X, 0x%08X},  // lift rise %d\n", bits(y[0]), bits(y[1]), bits(y[2]), step);
    }
    return 0;
}
