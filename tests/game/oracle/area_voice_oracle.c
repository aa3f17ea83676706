/* The positional voice's distance value for sources seen from an eye at the
   origin: d = sqrtf((x*x + y*y) + z*z) in single, then ((d - 200.0) / 250.0) *
   -64.0 in double, truncated toward zero; and the direction value sin * 127.0
   truncated for sines 0, 1, -1 and 0.70710677f. */
#include <math.h>
#include <stdio.h>
int main(void) {
    const float src[][3] = {{0, 0, 200}, {0, 0, 450}, {0, 0, 0}, {0, 0, 1000}, {300, 0, -50}, {-300, 0, -50}, {0, 120, 160}, {0, 0, 199.9f}};
    for (int i = 0; i < 8; ++i) {
        const float x = src[i][0], y = src[i][1], z = src[i][2];
        const float d = sqrtf(x * x + y * y + z * z);
        printf("row %d volume %d\n", i, (int)((d - 200.0) / 250.0 * -64.0));
    }
    const float s[] = {0.0f, 1.0f, -1.0f, 0.70710677f};
    for (int i = 0; i < 4; ++i) printf("pan %d\n", (int)(s[i] * 127.0));
    return 0;
}
