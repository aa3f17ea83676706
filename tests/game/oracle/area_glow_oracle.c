/* File 18's glow: the first environment colour's bytes after n brightening
   frames (red += 1 and green = green + 1 while green is not 255; green
   written only while blue is not 255, as the low byte of 256 once green is
   255), as unsigned char arithmetic on MIPS. Then the kind-9 layer's rise:
   height + 0.125 in double stored as single, wrapped when >= 7.5 (double). */
#include <stdio.h>
#include "oracle_bits.h"
static void run(unsigned char r, unsigned char g, unsigned char b, int n) {
    for (int i = 0; i < n; ++i) {
        unsigned next = 256;
        if (g != 255) { r = (unsigned char)(r + 1); next = g + 1u; }
        if (b != 255) g = (unsigned char)next;
    }
    printf("from n %d: %u %u %u\n", n, r, g, b);
}
int main(void) {
    run(10, 200, 30, 81);
    run(10, 200, 255, 81);
    run(250, 250, 0, 81);
    volatile double step = 0.125, wrap = 7.5;
    float y = 7.0f;
    int wraps = 0;
    for (int i = 0; i < 9; ++i) {
        y = (float)((double)y + step);
        if ((double)y >= wrap) { y = 1.0f; ++wraps; }
    }
    printf("layer 0x%08Xu wraps %d\n", bits(y), wraps);
    return 0;
}
