/* File 21's exit script: the camera snapshot's six words, (s32)(f * 1000.0)
   with the float widened to double and the product truncated toward zero, for
   an eye and a look-at where a product in single precision would round up to
   the next thousandth (2.0999999 gives 2099 here, 2100 in single). */
#include <stdio.h>
int main(void) {
    volatile float f[6] = {-40.0f, 30.0f, 2.0999999f, -2.0999999f, 0.0069999998f, 8388.607f};
    for (int i = 0; i < 6; ++i) printf("%d\n", (int)((double)f[i] * 1000.0));
    return 0;
}
