/* A lift block at (-182.0, 95.0, 0.0) knocked by the lift point (-150.0, 80.0,
   10.0): d = sqrtf((dx*dx + dy*dy) + dz*dz) in single; velocity (dx * 8.0 / d,
   dy * 12.0 / d, dz * 8.0 / d) in double, stored as single; after its first
   flight frame (position + velocity in single, vy - 0.35 in double) the angle
   +0x10 = trunc(vx * 10.0f + 0) & 0x1FFF and +0x14 likewise with vz. */
#include <math.h>
#include <stdio.h>
#include "oracle_bits.h"
int main(void) {
    const float dx = -182.0f - -150.0f, dy = 95.0f - 80.0f, dz = 0.0f - 10.0f;
    const float d = sqrtf(dx * dx + dy * dy + dz * dz);
    const float vx = (float)(dx * 8.0 / d), vy = (float)(dy * 12.0 / d), vz = (float)(dz * 8.0 / d);
    printf("v 0x%08Xu 0x%08Xu 0x%08Xu\n", bits(vx), bits(vy), bits(vz));
    const float vy1 = (float)(vy - 0.35);
    printf("vy after 0x%08Xu y 0x%08Xu\n", bits(vy1), bits(95.0f + vy));
    printf("angles %d %d\n", ((short)(int)(vx * 10.0f + 0.0f)) & 0x1FFF, ((short)(int)(vz * 10.0f + 0.0f)) & 0x1FFF);
    return 0;
}
