/* Golden values of code file 56's moving objects and item use, computed on MIPS
 * (mips-oracle): an emitter's particle coordinate from a single base and a draw
 * (x + (a - 800)/100, (y + 1.0) + (a - 400)/100, (y + (a - 600)/100) + 12.0,
 * x + (a - 600)/10), the item restore max(minimum, pct x maximum / 100) as 16
 * bits, a size D(b) + s/D(q) with D(b) = 0.35, D(q) = 80.0, and the beam's
 * width 1.5 / (6.0 c). Printed as the rows of scene_module_golden.h. */
#include <stdio.h>
#include <string.h>

#include "oracle_bits.h"


int main(void) {
    volatile float xs[] = {12.5f, -300.25f, 0.1f, 1234.567f};
    volatile int as[] = {0, 799, 800, 1599, 1234};
    printf("// {base, draw, x + (a - 800)/100, (y + 1.0) + (a - 400)/100, (y + (a - 600)/100) + 12.0, x + (a - 600)/10}\n");
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 5; j++) {
            float x = xs[i];
            int a = as[j];
            float p = (float)((double)x + (double)(a - 800) / 100.0);
            float q = (float)((double)(x + 1.0f) + (double)(a - 400) / 100.0);
            float r = (float)(((double)x + (double)(a - 600) / 100.0) + 12.0);
            float t = (float)((double)x + (double)(a - 600) / 10.0);
            printf("    {0x%08Xu, %d, 0x%08Xu, 0x%08Xu, 0x%08Xu, 0x%08Xu},\n", bits(x), a, bits(p), bits(q), bits(r), bits(t));
        }
    printf("// {pct, minimum, maximum health, restore}\n");
    volatile unsigned rows[][3] = {{25, 100, 300}, {50, 500, 300}, {75, 1000, 3000}, {25, 100, 999}, {75, 1000, 65535},
                                   {50, 500, 1001}, {25, 100, 0}};
    for (int i = 0; i < 7; i++) {
        unsigned p = rows[i][0] & 0xFF, m = rows[i][1] & 0xFFFF, max = rows[i][2] & 0xFFFF;
        unsigned v = p * max / 100;
        printf("    {%u, %u, %u, %u},\n", p, m, max, (v >= m ? v : m) & 0xFFFF);
    }
    printf("// {s, D(b) + s/D(q)}\n");
    volatile double db = 0.35, dq = 80.0;
    for (int s = 0; s < 40; s += 13) printf("    {%d, 0x%08Xu},\n", s, bits((float)(db + s / dq)));
    printf("// {c, 1.5 / (6.0 c)}\n");
    for (int c = 1; c < 50; c += 12) printf("    {%d, 0x%08Xu},\n", c, bits((float)(1.5 / (6.0 * (double)c))));
    return 0;
}
