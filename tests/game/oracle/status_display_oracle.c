/* The status display's meters and round gauges compiled for MIPS (tools:
   mips-oracle): the meters of the current hundred (signed division, single
   floats, truncation toward zero, the second meter less the first) and the
   round gauge's angle (the fraction of strength left times 8192.0 in single
   floats). Prints the rows of tests/game/encounter/status_display_golden.h.
   Run: ../shared/tools/mips-oracle tests/game/oracle/status_display_oracle.c */
#include <stdio.h>

static int trunc_w(float f) { return (int)f; }

int main(void) {
    static const short marks[][2] = {/* mark value +0x4C, first meter's value +0x06 */
                                     {0, 0},     {0, 50},    {1, 1},     {100, 100}, {101, 150}, {150, 120},
                                     {199, 250}, {200, 200}, {201, 199}, {333, 301}, {450, 429}, {-5, 7},
                                     {-150, -120}, {999, 1000}, {57, 29}, {1234, 1288}};
    printf("// meters: mark value, first value -> first width, second width\n");
    for (unsigned i = 0; i < sizeof marks / sizeof marks[0]; ++i) {
        const int v = marks[i][0], w = marks[i][1];
        const int base = v == 0 ? 0 : 100 * ((v - 1) / 100);
        int u = w - base;
        if (u < 0) u = 0;
        const int t = (short)(v - base);
        const short w1 = (short)trunc_w((float)u / 100.0f * 119.0f);
        const short w2 = (short)trunc_w((float)t / 100.0f * 119.0f);
        printf("    {%d, %d, %d, %d},\n", v, w, w1, (short)(w2 - w1));
    }
    static const short strengths[][2] = {{100, 100}, {50, 100}, {1, 3}, {2, 3}, {0, 100}, {-10, 100},
                                         {999, 1000}, {7, 13}, {300, 200}, {1, 9999}};
    printf("// round gauge: current, maximum -> angle\n");
    for (unsigned i = 0; i < sizeof strengths / sizeof strengths[0]; ++i) {
        const int c = strengths[i][0], m = strengths[i][1];
        printf("    {%d, %d, %d},\n", c, m, trunc_w((float)c / (float)m * 8192.0f));
    }
    return 0;
}
