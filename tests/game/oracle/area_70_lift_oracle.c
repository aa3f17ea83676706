/* File 20's lift ride: the shaft's speed stepped in double and stored as a
   float (frames 30-89 minus a, 240-300 plus b), its height y + speed in
   single, 20.0 added when it reaches 0.0 or below. From y 20.0, speed 0. */
#include <stdio.h>
#include "oracle_bits.h"
int main(void) {
    volatile double a = 0.033333333333333333, b = 0.05;
    volatile float speed = 0.0f, y = 20.0f;
    int c;
    for (c = 0; c <= 300; ++c) {
        if (c >= 30 && c < 90) speed = (float)((double)speed - a);
        if (c >= 240 && c <= 300) speed = (float)((double)speed + b);
        if (c != 300) {
            y = y + speed;
            if (y <= 0.0f) y = y + 20.0f;
        }
        if (c == 29 || c == 30 || c == 89 || c == 90 || c == 150 || c == 239 || c == 240 || c == 299 || c == 300)
            printf("{%d, 0x%08Xu, 0x%08Xu},\n", c, bits(speed), bits(y));
    }
    return 0;
}
