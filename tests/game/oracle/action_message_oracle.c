/* Golden values of the action message's lower banner drop, computed on MIPS
 * (mips-oracle): x = trunc(h t t 0.5 + (x0 - 14 t)) and y = trunc(g t t / 2 +
 * y0) in single precision, for the tests' h 1.5, g 3.25 (other scenes) and
 * start (60, 198), frames 0 to 17.
 * Run: ../shared/tools/mips-oracle tests/game/oracle/action_message_oracle.c */
#include <stdio.h>

int main(void) {
    volatile float h = 1.5f, g = 3.25f;
    const int x0 = 60, y0 = 198;
    for (int t = 0; t <= 17; ++t) {
        volatile float ft = (float)t;
        int x = (int)(h * ft * ft * 0.5f + (float)(x0 - 14 * t));
        int y = (int)(g * ft * ft / 2.0f + (float)y0);
        printf("{%d, %d},\n", x, y);
    }
    return 0;
}
