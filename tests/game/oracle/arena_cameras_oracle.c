/* File 18's arena: the beast's rage camera eye x - 100 x / d, z - 100 z / d
   with d = sqrt(x * x + z * z), all in single precision (the square root a
   single sqrt.s as float_sqrt does it); the second actor's arena camera eye
   with 120 in place of 100; then the contact check's sum
   |px - bx| + |pz - bz| in single and whether it is below 10.0. */
#include <math.h>
#include <stdio.h>
#include "oracle_bits.h"
static void eye(float x, float z) {
    volatile float vx = x, vz = z;
    float d = sqrtf(vx * vx + vz * vz);
    float ex = vx - 100.0f * vx / d, ez = vz - 100.0f * vz / d;
    printf("{%.9gf, %.9gf, 0x%08Xu, 0x%08Xu, 0x%08Xu},\n", x, z, bits(d), bits(ex), bits(ez));
}
static void arena(float x, float z) {
    volatile float vx = x, vz = z;
    float d = sqrtf(vx * vx + vz * vz);
    float ex = vx - 120.0f * vx / d, ez = vz - 120.0f * vz / d;
    printf("arena {%.9gf, %.9gf, 0x%08Xu, 0x%08Xu, 0x%08Xu},\n", x, z, bits(d), bits(ex), bits(ez));
}
static void sum(float px, float pz, float bx, float bz) {
    volatile float a = px, b = pz, c = bx, e = bz;
    float s = fabsf(a - c) + fabsf(b - e);
    printf("sum 0x%08Xu below %d\n", bits(s), s < 10.0f);
}
int main(void) {
    eye(30.0f, 40.0f);
    eye(-123.25f, 310.5f);
    eye(0.1f, 0.0f);
    eye(7.0f, -0.3f);
    eye(0.0f, 0.0f);
    arena(30.0f, 40.0f);
    arena(-201.5f, 33.25f);
    arena(25.0f, -15.5f);
    sum(27.0f, 57.0f, 20.0f, 50.0f);
    sum(10.1f, 50.0f, 20.0f, 50.0f);
    sum(24.0f, 55.5f, 20.0f, 50.0f);
    return 0;
}
