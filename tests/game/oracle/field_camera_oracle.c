/* The field camera's follow-behind mode as code file 9 computes it, for the
 * golden words of tests/game/field_control/test_field_camera.cpp: the player at
 * P = (10.3, 2.7, -5.1) heading 0x123 (sin 0.2171, cos 0.9761 planted, so the
 * direction h + 0x1000 has sin -0.2171, cos -0.9761), the camera at
 * E = (1.1, 7.3, 2.9), L = (9.0, 3.0, -4.0). Candidate A at distance 30 behind,
 * 8 up, approached by an eighth; the look-at height approached toward py + 4;
 * and the quick reset's eye from distances 12.5 and 14.25. */
#include <stdio.h>
#include <string.h>

#include "oracle_bits.h"

static float approach(float c, double t) { return c + (t - c) * 0.125; }

int main(void) {
    volatile float px = 10.3f, py = 2.7f, pz = -5.1f, s = 0.2171f, c = 0.9761f;
    volatile float ex = 1.1f, ey = 7.3f, ez = 2.9f, ly = 3.0f;
    double bs = -s, bc = -c;
    float ax = px + 30.0 * bs, ay = py + 8.0, az = pz + 30.0 * bc;
    printf("A {0x%08X, 0x%08X, 0x%08X}\n", bits(ax), bits(ay), bits(az));
    printf("eye {0x%08X, 0x%08X, 0x%08X}\n", bits(approach(ex, ax)), bits(approach(ey, ay)), bits(approach(ez, az)));
    printf("look y 0x%08X\n", bits(approach(ly, py + 4.0)));
    double d1 = 12.5, d2 = 14.25;
    float rx = px - d1 * (double)s, ry = py + 25.0, rz = pz - d2 * (double)c;
    printf("reset eye {0x%08X, 0x%08X, 0x%08X}\n", bits(rx), bits(ry), bits(rz));
    return 0;
}
