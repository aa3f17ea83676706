/* Golden values of the screen module's float steps, computed on MIPS (mips-oracle):
 * the scrolling tiles' y (0.625 a frame, 170.0 or more restarting at -310.0) and
 * their turn (the s16 angle through a float plus 16.0, truncated, stored as s16). */
#include <stdio.h>
#include <string.h>

#include "oracle_bits.h"


static float scroll(float y) {
    volatile float step = 0.625f, top = 170.0f;
    y = y + step;
    return y >= top ? -310.0f : y;
}

static short turn(short a) {
    volatile float step = 16.0f;
    return (short)(int)((float)a + step);
}

int main(void) {
    printf("scroll 0x%08X 0x%08X 0x%08X\n", bits(scroll(169.375f)), bits(scroll(168.75f)), bits(scroll(-320.0f)));
    /* From -310.0: the frames until the restart. */
    float y = -310.0f;
    int n = 0;
    do {
        y = scroll(y);
        ++n;
    } while (y != -310.0f && n < 10000);
    printf("scroll_cycle %d\n", n);
    printf("turn %d %d %d\n", turn(32760), turn(-16), turn(100));
    return 0;
}
