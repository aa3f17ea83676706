/* The collapse scenes' arithmetic on MIPS: the colour approach (c taken
   unsigned, t - c signed, c + (t - c) * 0.25 in double, truncated), the
   wobble base + amplitude * sine in single for given sines, and the shake
   amplitude of T 91..150, (float)((T - 90) / 60.0) in double. */
#include <stdio.h>
#include <string.h>
#include "oracle_bits.h"
static float from_bits(unsigned u) {
    float f;
    memcpy(&f, &u, 4);
    return f;
}
static void approach(unsigned char c, unsigned char t, int n) {
    printf("approach %u->%u:", c, t);
    for (int i = 0; i < n; ++i) {
        volatile double q = 0.25;
        int d = (int)t - (int)c;
        c = (unsigned char)(unsigned)(int)((double)c + (double)d * q);
        printf(" %u", c);
    }
    printf("\n");
}
int main(void) {
    approach(0, 255, 12);
    approach(255, 100, 8);
    approach(150, 255, 6);
    /* The shake of collapse scene B at T 91..150: wobble(-736.0, T, a, s) and
       wobble(look, T, a, s) for the sines of T * s. */
    const int ts[] = {91, 120, 150};
    const unsigned sines[] = {0xbf0e39da, 0x3f800000, 0x3f6c835e};
    for (int i = 0; i < 3; ++i) {
        volatile double sixty = 60.0;
        float a = (float)((double)(ts[i] - 90) / sixty);
        volatile float base = -736.0f, look = -700.5f;
        float s = from_bits(sines[i]);
        printf("T %d a 0x%08X eye 0x%08X look 0x%08X\n", ts[i], bits(a), bits(base + a * s), bits(look + a * s));
    }
    /* Scene A's eye at T 533 with amplitude 3.0 and step 0x900. */
    volatile float e = -652.0f, three = 3.0f;
    printf("A533 0x%08X\n", bits(e + three * from_bits(0xbf0e39da)));
    return 0;
}
