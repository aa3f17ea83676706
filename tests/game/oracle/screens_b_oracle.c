/* Golden values of the staff roll's and the model scene's float steps, computed
 * on MIPS (mips-oracle): a line's y (start + 120 as a float minus the roll time,
 * truncated toward zero, taken as s16) with its style byte, and the actor's
 * jump (y += speed; speed = (float)((double)speed - fall)) until the speed is
 * spent. */
#include <stdio.h>
#include <string.h>

#include "oracle_bits.h"


static short line_y(short start, float t) { return (short)(int)((float)(start + 120) - t); }

static int style(short y) { return y < 8 ? (y - 8) & 0xFF : y >= 226 ? (y - 225) & 0xFF : 0; }

int main(void) {
    const short starts[] = {0, 100, -50, 119};
    const float times[] = {112.5f, 119.75f, 0.25f, 340.99f, 120.5f, 239.0f};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 6; ++j) {
            short y = line_y(starts[i], times[j]);
            printf("line %d %08X %d %d\n", starts[i], bits(times[j]), y, style(y));
        }
    volatile double fall = 0.15;
    float y = 10.0f, speed = 3.0f;
    int n = 0;
    do {
        y = y + speed;
        speed = (float)((double)speed - fall);
        ++n;
    } while (!(speed <= 0.0f) && n < 1000);
    printf("rise %d %08X %08X\n", n, bits(y), bits(speed));
    return 0;
}
