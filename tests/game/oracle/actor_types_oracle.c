/* Golden values of the field actor types' motions and camera points, computed on
 * MIPS (mips-oracle): vectors turned about the vertical axis as the main
 * segment's point rotation does (sines and cosines from the angle table), the
 * leap's velocity, the leap camera's eye beside the actor and its look-at, the
 * camera cut's eye and look-at over the placement point, the hop's velocity,
 * and one swing of the orbiting camera (eye minus face point, scaled by 1.01,
 * turned by 80, the rise added in double).
 * Run: /work/shared/tools/mips-oracle tests/game/oracle/actor_types_oracle.c */
#include <stdio.h>
#include <string.h>

#include "oracle_bits.h"

#include "boot_sine.h"


/* The point turned about x by a, then y by b, then z by c (angles as s16). */
static void rotate(short a, short b, short c, float* p) {
    float sa = tsin((unsigned short)a), ca = tcos((unsigned short)a);
    float sb = tsin((unsigned short)b), cb = tcos((unsigned short)b);
    float sc = tsin((unsigned short)c), cc = tcos((unsigned short)c);
    float x = p[0], y = p[1], z = p[2];
    float nx = cb * cc * x + (sa * sb * cc - ca * sc) * y + (ca * sb * cc + sa * sc) * z;
    float ny = cb * sc * x + (sa * sb * sc + ca * cc) * y + (ca * sb * sc - sa * cc) * z;
    float nz = -sb * x + sa * cb * y + ca * cb * z;
    p[0] = nx; p[1] = ny; p[2] = nz;
}

static void print3(const char* what, float x, float y, float z) {
    printf("    {0x%08X, 0x%08X, 0x%08X},  // %s\n", bits(x), bits(y), bits(z), what);
}

int main(void) {
    volatile short h = 1000;
    volatile float ax = 30.0f, ay = 40.0f, az = 50.0f;
    float v[3] = {0.0f, 0.0f, 1.5f};
    rotate(0, h, 0, v);
    print3("leap velocity (x, 2.0, z)", v[0], 2.0f, v[2]);
    float e[3] = {0.0f, 0.0f, 17.0f}, w[3] = {0.0f, 0.0f, 15.0f};
    rotate(0, h, 0, e);
    rotate(0, 3413, 0, e);
    rotate(0, h, 0, w);
    print3("leap camera eye", ax + e[0], ay + 14.0f + e[1], az + e[2]);
    print3("leap camera look-at", ax + w[0], ay + w[1], az + w[2]);
    float c[3] = {0.0f, 0.0f, 90.0f};
    volatile float qx = 12.3f, qy = 2.0f /* the player's y */, qz = -78.9f;
    rotate(0, h, 0, c);
    rotate(0, (short)65468, 0, c);
    float ex = qx + c[0], ey = qy + c[1], ez = qz + c[2];
    print3("camera cut eye", ex, ey + 6.0f, ez);
    print3("camera cut look-at", qx, qy - 2.0f, qz);
    print3("hop velocity (x, 2.0, z)", -tsin((unsigned short)h), 2.0f, -tcos((unsigned short)h));
    volatile float px = 106.0f, py = 206.0f, pz = 306.0f; /* point 6 */
    volatile float eyex = 40.0f, eyey = 60.0f, eyez = -20.0f;
    volatile double rise = 0.25;
    float o[3] = {eyex - px, eyey - py, eyez - pz};
    for (int i = 0; i < 3; ++i) o[i] = o[i] * 1.01f;
    rotate(0, 80, 0, o);
    print3("orbit eye", px + o[0], (float)(rise + (double)py + (double)o[1]), pz + o[2]);
    return 0;
}
