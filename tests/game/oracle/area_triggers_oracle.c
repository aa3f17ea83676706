/* File 18's trigger A: (s32)(f * 1000.0) for the floats 1.9999, -1.9999 and
   0.0004, the float widened to double and the product truncated toward zero. */
#include <stdio.h>
int main(void) {
    volatile float f[3] = {1.9999f, -1.9999f, 0.0004f};
    for (int i = 0; i < 3; ++i) printf("%d\n", (int)((double)f[i] * 1000.0));
    return 0;
}
