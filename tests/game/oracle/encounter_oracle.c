/* The encounter cameras' formulas compiled for MIPS (tools: mips-oracle): the
   combatants' separation, the smoothed midpoint look-at, the camera distance of
   each camera, the eye height, the distance label's two numbers, and the turn
   of the azimuth or orbit angle by a sixteenth (or an eighth) of the wrapped
   difference. Prints the rows that test_encounter_cameras.cpp holds as its
   golden tables, bit for bit.
   Run: ../shared/tools/mips-oracle tests/game/oracle/encounter_oracle.c */
#include <math.h>
#include <stdio.h>
#include <string.h>

static unsigned fb(float f) { unsigned u; memcpy(&u, &f, 4); return u; }

/* The data constants the test plants: C1, C2 (encounter camera), K4, K5 (orbit camera). */
static const double C1 = 61.3, C2 = 23.7, K4 = 57.9, K5 = 19.1;

typedef struct { float a[3], b[3], px, pz; } Case;
static const Case kCases[] = {
    {{0, 0, 0}, {10, 0, 0}, 0, 0},                          /* 10 apart */
    {{0, 0, 0}, {0, 0, 40}, 0, 0},                          /* 40 apart */
    {{1.5f, 2.25f, -3.1f}, {-18.7f, 5.3f, 12.9f}, 0.4f, 1.7f},
    {{100.3f, -7.9f, 55.55f}, {133.1f, -2.2f, 91.03f}, 98.2f, 60.1f},
    {{-12.0f, 0.1f, 7.0f}, {-12.0f, 0.3f, 27.0f}, -11.9f, 17.3f}, /* exactly 20 apart */
};

static int wrap(int d) { int low = d & 0x1FFF; return (low & 0x1000) ? low - 0x2000 : low; }

int main(void) {
    unsigned i;
    for (i = 0; i < sizeof kCases / sizeof kCases[0]; ++i) {
        const Case* c = &kCases[i];
        float dx = c->b[0] - c->a[0], dz = c->b[2] - c->a[2];
        float dist = sqrtf(dx * dx + dz * dz);
        float sx = c->a[0] + c->b[0], sy = c->a[1] + c->b[1], sz = c->a[2] + c->b[2];
        float lx = (float)(c->px + (sx * 0.5 - c->px) * 0.25);
        float ly = (float)(sy * 0.5 + 8.0);
        float lz = (float)(c->pz + (sz * 0.5 - c->pz) * 0.25);
        float r1 = dist <= 20.0f ? 55.0f : (float)(C1 * ((dist - 20.0) / 20.0 * 0.5 + 1.0));
        float r2 = dist <= 20.0f ? 55.0f : (float)(K4 * (1.0 + 0.25 * (dist - 20.0) / 20.0));
        float y1 = (float)(C2 + sy * 0.5);
        float y2 = (float)(sy * 0.5 + K5);
        int whole = (int)dist, tenth = ((int)(dist * 10.0)) % 10;
        printf("    {0x%08X, 0x%08X, 0x%08X, 0x%08X, 0x%08X, 0x%08X, 0x%08X, 0x%08X, %d, %d},\n", fb(dist), fb(lx),
               fb(ly), fb(lz), fb(r1), fb(r2), fb(y1), fb(y2), whole, tenth);
    }
    {
        static const int turns[][3] = {{0x0100, 0x1F00, 16}, {0x0000, 0x0008, 16}, {0x0000, 0x1FF8, 16},
                                       {0x0000, 0x0010, 16}, {0x1FF0, 0x0010, 16}, {0x0100, 0x0000, 16},
                                       {0x0000, 0x000A, 16}, {0x0000, 0x1F00, 8},  {0x0000, 0x0008, 8},
                                       {0x0FF0, 0x1FF0, 16}};
        for (i = 0; i < sizeof turns / sizeof turns[0]; ++i) {
            int prev = turns[i][0], target = turns[i][1], div = turns[i][2];
            int d = wrap(target - prev);
            printf("    {0x%04X, 0x%04X, %d, 0x%04X},\n", prev, target, div, (prev + d / div) & 0x1FFF);
        }
    }
    return 0;
}
