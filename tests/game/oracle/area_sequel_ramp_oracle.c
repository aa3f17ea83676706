/* The sequel's lighting ramp of areas 20-29 for t = 0, 1, 37 and 74 with
   K 73.5 and B 250.0: each byte from a double, truncated toward zero, the
   products of t integers converted to double before the division; bytes 6
   and 7 signed, the others unsigned with a result below zero stored as 0xFF.
   Printed: the twelve bytes of 0x801BCB10..0x801BCB1B per t; then bytes 4 and 5
   for t 74 with B 100.0 (below zero: 0xFF). */
#include <stdio.h>
static unsigned u8(double d) { return d < 0.0 ? 0xFFu : ((unsigned)(int)d) & 0xFFu; }
static unsigned s8(double d) { return ((unsigned)(int)d) & 0xFFu; }
int main(void) {
    volatile double k = 73.5, b = 250.0;
    int ts[] = {0, 1, 37, 74};
    for (int i = 0; i < 4; ++i) {
        int t = ts[i];
        unsigned v[12] = {u8(16 + (101 * t) / k), u8(16 + (92 * t) / k), u8(16 + (48 * t) / k), 255,
                          u8(b - (79 * t) / k),   u8(b - (127 * t) / k), s8(-64 + (64 * t) / k), s8((64 * t) / k),
                          0,                      u8((200 * t) / k),     u8((139 * t) / k),      u8((100 * t) / k)};
        printf("t %d:", t);
        for (int j = 0; j < 12; ++j) printf(" %u", v[j]);
        printf("\n");
    }
    volatile double low = 100.0;
    printf("low: %u %u\n", u8(low - (79 * 74) / k), u8(low - (127 * 74) / k));
    return 0;
}
