/* Moving objects' and gimmicks' float steps on MIPS, for the goldens of
 * tests/game/field_objects/test_hover_spitter.cpp, test_thrown_bomb.cpp and
 * test_field_gimmicks.cpp: the spitter's drift vx + D × sin (double, stored
 * as float), the bomb's gravity vy − g (double), the lid's rise decay
 * (float)((float)(step × D) × D) and its fall's probe start y − 2 × vy. */
#include <stdio.h>
#include <string.h>

#include "oracle_bits.h"

int main(void) {
    volatile float vx = 0.1f, s = 0.70710677f;
    volatile double d = 0.0123;
    printf("drift 0x%08X\n", bits((float)((double)vx + d * (double)s)));
    volatile float vy = 1.3f;
    volatile double g = 0.0981;
    printf("gravity 0x%08X\n", bits((float)((double)vy - g)));
    volatile float step = 0.7f;
    volatile double decay = 0.93;
    volatile float once = (float)((double)step * decay);
    printf("rise 0x%08X\n", bits((float)((double)once * decay)));
    volatile float y = 20.1f, fall = -1.7f;
    printf("probe 0x%08X\n", bits((float)((double)y - 2.0 * (double)fall)));
    return 0;
}
