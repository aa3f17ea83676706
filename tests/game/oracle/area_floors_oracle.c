/* File 21's floors with sample module constants. The lowering surface from
   y -10.0 at speed 0.75: y = y - speed (single); while speed > 0.2 and y <
   -20.0, speed = (float)(speed - 0.05); until y <= -32.0. The dropping floor
   from y -10.0 with start speed 0.5: speed = (float)(speed + 0.15), y = y -
   speed until y <= -35.0 (then -35.0); rebound y = (float)(y + 0.35) until y >=
   -34.3; settle y = (float)(y - 0.12) until y <= -34.0. Prints each frame's y. */
#include <stdio.h>
int main(void) {
    float y = -10.0f, speed = 0.75f;
    int n = 0;
    for (;;) {
        y = y - speed;
        if ((double)speed > 0.2 && y < -20.0f) speed = (float)((double)speed - 0.05);
        ++n;
        printf("surface %d %a\n", n, y);
        if (!(y > -32.0f)) break;
    }
    y = -10.0f;
    speed = 0.5f;
    n = 0;
    for (;;) {
        speed = (float)((double)speed + 0.15);
        y = y - speed;
        ++n;
        if (!(y > -35.0f)) y = -35.0f;
        printf("fall %d %a\n", n, y);
        if (y == -35.0f) break;
    }
    n = 0;
    for (;;) {
        y = (float)((double)y + 0.35);
        ++n;
        printf("rebound %d %a\n", n, y);
        if ((double)y >= -34.3) break;
    }
    n = 0;
    for (;;) {
        y = (float)((double)y - 0.12);
        ++n;
        printf("settle %d %a\n", n, y);
        if (!((double)y > -34.0)) break;
    }
    return 0;
}
