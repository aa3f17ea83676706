/* The spinner's Conv of K x d in double for K = 2.5 and d = 65535, and of
   1.5 x 65535: truncated toward zero, a negative result -1, the low byte. */
#include <stdio.h>
static unsigned char conv(double v) {
    int t = (int)v;
    return (unsigned char)(t < 0 ? -1 : t);
}
int main(void) {
    volatile double k = 2.5, k15 = 1.5;
    volatile unsigned short d = 65535;
    printf("kd %u\n", conv(k * d));
    printf("1.5d %u\n", conv(k15 * d));
    return 0;
}
