/* The gate platform's travel to (-400.0, -141.0, -290.0) at 0.5 from (-390.0,
   -135.0, -281.0): each frame the velocity toward the point (single, the square
   root in single), the overshoot test in double, then the position plus the
   velocity in double stored as single. Prints the frame's velocity and position
   bits on frame 10 and the frame of arrival. Then the flag-71 lift: y plus the
   double 0.3 for 301 frames from 12.0, and the record of a player at
   (1.2345, 0.0, -3.75): trunc(x * 1000.0f), trunc(10.75f + y), trunc(z * 1000.0f). */
#include <stdio.h>
#include <string.h>
#include <math.h>

#include "oracle_bits.h"
int main(void) {
    float p[3] = {-390.0f, -135.0f, -281.0f};
    const float t[3] = {-400.0f, -141.0f, -290.0f};
    const float speed = 0.5f;
    for (int frame = 1; frame < 100; ++frame) {
        float d[3], v[3];
        for (int i = 0; i < 3; ++i) d[i] = t[i] - p[i];
        float dist = sqrtf((d[0] * d[0] + d[1] * d[1]) + d[2] * d[2]);
        for (int i = 0; i < 3; ++i) v[i] = d[i] / dist * speed;
        int over = 0;
        for (int i = 0; i < 3; ++i) {
            double td = t[i], pd = p[i], vd = v[i];
            if ((td - (pd + vd)) * (td - pd) < 0.0) over = 1;
        }
        if (over) { printf("arrives on frame %d\n", frame); break; }
        if (frame == 10) printf("frame 10 v: 0x%08Xu, 0x%08Xu, 0x%08Xu\n", bits(v[0]), bits(v[1]), bits(v[2]));
        for (int i = 0; i < 3; ++i) p[i] = (float)((double)p[i] + (double)v[i]);
        if (frame == 10) printf("frame 10 p: 0x%08Xu, 0x%08Xu, 0x%08Xu\n", bits(p[0]), bits(p[1]), bits(p[2]));
    }
    float y = 12.0f;
    for (int i = 0; i < 301; ++i) y = (float)((double)y + 0.3);
    const float px = 1.2345f, py = 0.0f, pz = -3.75f;
    printf("lift y 0x%08Xu record %d %d %d\n", bits(y), (int)(px * 1000.0f), (int)(10.75f + py), (int)(pz * 1000.0f));
    return 0;
}
