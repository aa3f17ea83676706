/* Code file 56's screen formulas compiled for MIPS (tools: mips-oracle): the
   list menu's cursor glide (half the remaining way, the product in double
   rounded to single, at least one pixel, truncated) from row 0 to the header
   and from the header back to row 3; the gift display's flight (a tenth of the
   remaining way in single, sizes divided or multiplied by a double) toward the
   screen point (225, 80) for 20 frames and toward a player point for 21.
   Run: ../shared/tools/mips-oracle tests/game/oracle/scene_screens_oracle.c */
#include <stdio.h>
#include <string.h>

#include "oracle_bits.h"


static void glide(const char* name, short y, short target) {
    printf("%s:", name);
    for (int i = 0; i < 12; ++i) {
        volatile float diff = (float)target - (float)y;
        volatile float step = (float)((double)diff * 0.5);
        if (step != 0.0f && (step < 0.0f ? -step : step) < 1.0f) step = step > 0.0f ? 1.0f : -1.0f;
        volatile float next = (float)y + step;
        y = (short)(int)next;
        printf(" %d", y);
        if (y == target) break;
    }
    printf("\n");
}

/* The test's flight: source point (12.5, 230.25) on the screen, size 1.5,
   shrink 1.08, grow 1.06, the player at (160.0, 121.75) on the screen. */
static void flight(void) {
    volatile float x = 12.5f, y = 230.25f, size = 1.5f;
    const double shrink = 1.08, grow = 1.06;
    for (int c = 0; c <= 71; ++c) {
        if (c < 20) {
            x = x + (225.0f - x) / 10.0f;
            y = y + (80.0f - y) / 10.0f;
            size = (float)((double)size / shrink);
        } else if (c > 50) {
            x = x + (160.0f - x) / 10.0f;
            y = y + (121.75f - y) / 10.0f;
            size = (float)((double)size * grow);
        }
        if (c == 0 || c == 19 || c == 50 || c == 71)
            printf("flight c=%d: x 0x%08X y 0x%08X size 0x%08X\n", c, bits(x), bits(y), bits(size));
    }
}

int main(void) {
    glide("down", 75, 40);
    glide("back", 40, 165);
    flight();
    return 0;
}
