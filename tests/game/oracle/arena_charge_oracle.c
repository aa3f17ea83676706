/* File 18's second actor's charge: the probe's end (x + 50 s, y + 20,
   z + 50 c) in single precision from the actor's position and the sine and
   cosine of its heading; the charge camera's eye x - 150 x / d, 230,
   z - 150 z / d with d = sqrt(x * x + z * z) (one sqrt.s); the probe's far
   test (hx - x)^2 + (hz - z)^2 > 1600.0. */
#include <math.h>
#include <stdio.h>
#include "oracle_bits.h"
static void probe(float x, float y, float z, float s, float c) {
    volatile float vx = x, vy = y, vz = z, vs = s, vc = c;
    float ex = vx + 50.0f * vs, ey = vy + 20.0f, ez = vz + 50.0f * vc;
    printf("probe {%.9gf, %.9gf, %.9gf, %.9gf, %.9gf, 0x%08Xu, 0x%08Xu, 0x%08Xu},\n", x, y, z, s, c, bits(ex),
           bits(ey), bits(ez));
}
static void eye(float x, float z) {
    volatile float vx = x, vz = z;
    float d = sqrtf(vx * vx + vz * vz);
    float ex = vx - 150.0f * vx / d, ez = vz - 150.0f * vz / d;
    printf("eye {%.9gf, %.9gf, 0x%08Xu, 0x%08Xu, 0x%08Xu},\n", x, z, bits(d), bits(ex), bits(ez));
}
static void far(float x, float z, float hx, float hz) {
    volatile float a = x, b = z, c = hx, e = hz;
    float dx = c - a, dz = e - b;
    printf("far {%.9gf, %.9gf, %.9gf, %.9gf, %d},\n", x, z, hx, hz, dx * dx + dz * dz > 1600.0f);
}
int main(void) {
    probe(100.0f, 0.0f, 0.0f, 0.0f, 1.0f);
    probe(-123.25f, 201.5f, 310.75f, 0.707106769f, -0.707106769f);
    probe(33.3f, -7.1f, 0.1f, 0.195090324f, 0.980785251f);
    eye(100.0f, 0.0f);
    eye(-123.25f, 310.75f);
    eye(0.3f, -7.7f);
    eye(0.0f, 0.0f);
    far(0.0f, 0.0f, 24.0f, 32.0f);
    far(0.1f, 0.2f, 24.1f, 32.2f);
    far(10.0f, 10.0f, 34.0f, 42.0001f);
    return 0;
}
