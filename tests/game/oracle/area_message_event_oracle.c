/* The message event's growth and colour phase: size = (float)((double)size + 0.1)
   for 64 frames, then size = (float)((double)size - 0.2) for 32; the phase lowered
   by 9.0 in single, its truncation's remainder by 32. Prints the bits of the size
   after every 16th growth frame and every 8th shrink frame, and the phase bytes. */
#include <stdio.h>
#include <string.h>

#include "oracle_bits.h"
int main(void) {
    float size = 0.0f;
    for (int i = 1; i <= 64; ++i) {
        size = (float)((double)size + 0.1);
        if (i % 16 == 0) printf("0x%08Xu, ", bits(size));
    }
    for (int i = 1; i <= 32; ++i) {
        size = (float)((double)size - 0.2);
        if (i % 8 == 0) printf("0x%08Xu, ", bits(size));
    }
    printf("\n");
    float phase = 0.0f;
    for (int i = 0; i < 8; ++i) {
        phase = phase - 9.0f;
        printf("0x%02X, ", (unsigned char)((int)phase % 32));
    }
    printf("\n");
    return 0;
}
