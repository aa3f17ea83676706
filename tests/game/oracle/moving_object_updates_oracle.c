/* The moving objects' update arithmetic on MIPS, for the goldens of
 * tests/game/field_objects/test_moving_object_goldens.cpp: the gunner's bob
 * y + 0.5 sin (double), the dash a ninth of the way (float) damped by a
 * double, the missile's steering vx + D sin (double), the top's charge and
 * brake, the orb's decay vy x D (double, three frames), the shooter's hop
 * (nine damped frames), the walking mine's glow bytes (float, truncated). */
#include <stdio.h>
#include <string.h>

#include "oracle_bits.h"

int main(void) {
    volatile float y = 20.1f, s = 0.3826834f, c = 0.9238795f;
    printf("bob 0x%08X\n", bits((float)((double)y + 0.5 * (double)s)));
    volatile float px = 1.7f, x = 1.3f, z = 3.5f, pz = 60.25f;
    volatile float tx = px + 40.0f * s, tz = pz + 40.0f * c;
    volatile float vx = (tx - x) / 9.0f, vz = (tz - z) / 9.0f;
    printf("dash 0x%08X 0x%08X\n", bits(vx), bits(vz));
    volatile double damp = 0.93;
    volatile float g = vx;
    for (int n = 6; n < 9; ++n) g = (float)((double)g * damp);
    printf("gunner_damped 0x%08X\n", bits(g));
    volatile double hop = 0.85;
    volatile float h = vx;
    for (int n = 6; n < 15; ++n) h = (float)((double)h * hop);
    printf("shooter_damped 0x%08X\n", bits(h));
    volatile float mvx = 1.3f, mvz = -0.7f;
    volatile double k18 = 0.07, k20 = 0.11;
    printf("steer 0x%08X 0x%08X\n", bits((float)((double)mvx + k18 * (double)s)), bits((float)((double)mvz + k20 * (double)c)));
    volatile float tvx = 0.0f;
    volatile double acc = 0.0123, brake = 0.0071;
    for (int t = 0; t < 20; ++t) tvx = (float)((double)tvx + acc * (double)s);
    printf("charge 0x%08X\n", bits(tvx));
    for (int t = 40; t < 60; ++t) tvx = (float)((double)tvx - brake * (double)s);
    printf("brake 0x%08X\n", bits(tvx));
    volatile float vy = 1.3f;
    volatile double decay = 0.91;
    for (int t = 0; t < 3; ++t) vy = (float)((double)vy * decay);
    printf("orb 0x%08X\n", bits(vy));
    printf("glow %d %d %d\n", (int)(16.0f * s + 48.0f) & 0xFF, (int)(32.0f * s + 96.0f) & 0xFF, (int)(63.0f * s + 192.0f) & 0xFF);
    return 0;
}
