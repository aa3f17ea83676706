/* Golden values of the player's sequences in code file 56, for
 * tests/game/scene_module/test_player_knockback.cpp, test_walk_to_target.cpp
 * and test_sparks_and_glow.cpp: the knockback flight's launch vector for a horizontal
 * speed of 3.3 at sin 0.38268343, cos 0.9238795; the slide's friction 0.95 on
 * the velocity (0.9, 0.3, 1.1) twice; the walk to a target from (1.25, 0, -2.5)
 * to (8.0, 0, 4.75) at sin 0.6, cos 0.8 (its 30-frame velocity) and the walk on
 * of 10 units at sin -0.5, cos 0.8660254; the glow part's sizes (0.75, 1.5,
 * 2.25) scaled by D 1.3 and 2.5; the burst spark's point from (4.5, 2.0, -7.25)
 * at D 12.5, sin 0.7071068, cos -0.7071068. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "oracle_bits.h"


int main(void) {
    volatile float h = 3.3f, s = 0.38268343f, c = 0.9238795f;
    printf("launch 0x%08X 0x%08X\n", bits(h * s), bits(h * c));

    volatile double friction = 0.95;
    float v[3] = {0.9f, 0.3f, 1.1f};
    for (int k = 0; k < 2; ++k) {
        for (int i = 0; i < 3; ++i) v[i] = (float)(v[i] * friction);
        printf("friction %d 0x%08X 0x%08X 0x%08X\n", k + 1, bits(v[0]), bits(v[1]), bits(v[2]));
    }

    volatile float px = 1.25f, pz = -2.5f, tx = 8.0f, tz = 4.75f, ws = 0.6f, wc = 0.8f;
    float dx = tx - px, dz = tz - pz;
    float dist = sqrtf(dx * dx + dz * dz);
    printf("walk distance 0x%08X velocity 0x%08X 0x%08X\n", bits(dist), bits((float)((double)(ws * dist) / 30.0)),
           bits((float)((double)(wc * dist) / 30.0)));
    volatile float os = -0.5f, oc = 0.8660254f, ten = 10.0f;
    printf("walk on 0x%08X 0x%08X\n", bits((float)((double)(os * ten) / 30.0)), bits((float)((double)(oc * ten) / 30.0)));

    volatile double d = 1.3;
    volatile float sz[3] = {0.75f, 1.5f, 2.25f};
    printf("glow sizes 0x%08X 0x%08X 0x%08X\n", bits((float)(sz[0] * d)), bits((float)(sz[1] * 2.5)), bits((float)(sz[2] * d)));

    volatile double bd = 12.5;
    volatile float bx = 4.5f, by = 2.0f, bz = -7.25f, bs = 0.7071068f, bc = -0.7071068f;
    printf("burst 0x%08X 0x%08X 0x%08X\n", bits((float)(bx + bd * bs)), bits(by + 1.0f), bits((float)(bz + bd * bc)));
    return 0;
}
