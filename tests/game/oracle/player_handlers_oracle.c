/* The player handlers' arithmetic compiled for MIPS (tools: mips-oracle): the
   gait speed laws, the fall's air control, the jump's run-on, bounce and drag,
   the ledge probes ahead, the caught wall's facing and the let-go point, for the
   golden words of tests/game/field_player/test_player_gaits.cpp,
   test_player_fall.cpp, test_player_jump.cpp and test_player_ledge_hang.cpp.
   The angle tables are those the tests plant (angle_tables.h).
   Run: ../shared/tools/mips-oracle tests/game/oracle/player_handlers_oracle.c */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "angle_tables.h"
#include "boot_angles.h"

static unsigned fb(float f) { unsigned u; memcpy(&u, &f, 4); return u; }
/* Motion along the heading at speed v. */
static void along(unsigned h, double v, float* x, float* z) {
    *x = (float)(bsin(h) * v);
    *z = (float)(bcos(h) * v);
}

/* The constants the tests plant. */
static const double K1 = 0.25, K2 = 0.5, DRAG = 0.75;

int main(void) {
    float x, z;
    /* Gaits: {strength, heading} -> slow (s-1)/9, mid (s-1)*0.125, mid from standing (s-3)/20. */
    static const float gs[] = {1.0000001f, 3.7f, 6.0f, 9.25f, 13.99f};
    static const unsigned gh[] = {0x0000, 0x0321, 0x0F9C, 0x1A07, 0x1FFF};
    printf("gaits:\n");
    for (unsigned i = 0; i < 5; ++i) {
        float sx, sz, mx, mz, wx, wz;
        along(gh[i], ((double)gs[i] - 1.0) / 9.0, &sx, &sz);
        along(gh[i], ((double)gs[i] - 1.0) * 0.125, &mx, &mz);
        along(gh[i], ((double)gs[i] - 3.0) / 20.0, &wx, &wz);
        printf("{0x%08X, 0x%04X, 0x%08X, 0x%08X, 0x%08X, 0x%08X, 0x%08X, 0x%08X},\n", fb(gs[i]), gh[i], fb(sx), fb(sz),
               fb(mx), fb(mz), fb(wx), fb(wz));
    }
    /* Fast gait from rest, six frames, at full stick and at 14.5, heading 0x0765. */
    static const float fs[] = {16.0f, 14.5f};
    printf("fast:\n");
    for (unsigned k = 0; k < 2; ++k) {
        x = 0.0f, z = 0.0f;
        for (int f = 0; f < 6; ++f) {
            float c = sqrtf(x * x + z * z);
            float t = (float)(((double)fs[k] - 1.0) / 6.0);
            double v = (double)c + (double)(t - c) * 0.0625;
            along(0x0765, v, &x, &z);
            printf("{0x%08X, 0x%08X}, ", fb(x), fb(z));
        }
        printf("\n");
    }
    /* Fall: air control over five frames from (3.0, 14.0) with the stick (sx, sy),
       view heading vh, root heading h. */
    static const int fall[][4] = {{-60, 70, 0x0700, 0x0200}, {0, 80, 0x0800, 0x0000}, {75, -20, 0x1C40, 0x0F10},
                                  {10, 15, 0x0000, 0x0000}};
    printf("fall:\n");
    for (unsigned k = 0; k < 4; ++k) {
        float px = 3.0f, pz = 14.0f;
        float u = (float)(-(double)fall[k][0] / 20.0), w = (float)((double)fall[k][1] / 20.0);
        float m2 = u * u + w * w;
        if (m2 < 1.0f) m2 = 0.0f;
        unsigned dir = ((0x800u - (unsigned)fall[k][2]) & 0x1FFF) + batan2(u, w);
        unsigned h = (unsigned)fall[k][3];
        float c = bcos((dir - h) & 0x1FFF);
        if (c < 0.0f) c = 0.0f;
        float s = c * m2;
        for (int f = 0; f < 5; ++f) {
            px = (float)((double)px + K1 * (double)(s * bsin(h)));
            pz = (float)((double)pz + K2 * (double)(s * bcos(h)));
        }
        printf("{0x%08X, 0x%08X},\n", fb(px), fb(pz));
    }
    /* Jump: run-on at 2.5 along 0x0E21, the bounce of motion (0.7, -1.3) and the drag of it. */
    along(0x0E21, 2.5, &x, &z);
    printf("jump: {0x%08X, 0x%08X}, {0x%08X, 0x%08X}, {0x%08X, 0x%08X}\n", fb(x), fb(z),
           fb((float)(0.7f / -8.0)), fb((float)(-1.3f / -8.0)), fb((float)(0.7f * DRAG)), fb((float)(-1.3f * DRAG)));
    /* Ledge: from (1.25, 9.5, 16.0) at heading 0x0321: the ledge-top probe 5 ahead,
       the facing of a wall of normal (-0.6, 0, -0.8) and the let-go point 3.5 back. */
    {
        const float px = 1.25f, py = 9.5f, pz = 16.0f;
        const unsigned h = 0x0321;
        printf("ledge: {0x%08X, 0x%08X, 0x%08X}, 0x%04X, {0x%08X, 0x%08X}\n",
               fb((float)((double)px + 5.0 * bsin(h))), fb((float)((double)py + 22.0)), fb((float)((double)pz + 5.0 * bcos(h))),
               (batan2(-(-0.8f), -0.6f) + 0x1800) & 0x1FFF, fb((float)((double)px - 3.5 * bsin(h))),
               fb((float)((double)pz - 3.5 * bcos(h))));
    }
    return 0;
}
