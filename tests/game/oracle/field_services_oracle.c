/* Golden values of the field service library, computed on MIPS (mips-oracle):
 * the three distance laws of the placed sounds (the scale C / range in double
 * taken to single, the volume 255 - d k or the fade -(k d) in single, truncated
 * toward zero: the raw conversion word is printed with the float, so the tests
 * see where it is the invalid 0x7FFFFFFF), the pan from a sine, `angle_lerp`
 * in single precision, and a lift ride's speed and braking distance frame by
 * frame (speeds in single from the speed parameter P, the braking distance in
 * double from the exact ends, the position moved by the speed each frame until
 * the step would pass the end). */
#include <stdio.h>
#include <string.h>

#include "oracle_bits.h"


static void law(double c, float range, float dist) {
    volatile double cc = c;
    float r = range < 0.0f ? -range : range;
    float k = (float)(cc / (double)r);
    float v = 255.0f - dist * k;
    int t = (int)v;
    float k2 = (float)(cc / (double)range);
    float u = 255.0f - k2 * dist;
    int tu = (int)u;
    float f = -(k2 * dist);
    int tf = (int)f;
    printf("    {%.17g, 0x%08Xu, 0x%08Xu, 0x%08Xu, %d, 0x%08Xu, %d, 0x%08Xu, %d},\n", c, bits(range), bits(dist), bits(v), t,
           bits(u), tu, bits(f), tf);
}

static unsigned angle_lerp(unsigned from, unsigned to, float t) {
    int a = from & 0x1FFF, b = to & 0x1FFF, d;
    float r;
    if (a < b) { d = b - a; r = d < 4096 ? (float)a + t * (float)d : (float)a - t * (float)(8192 - d); }
    else { d = a - b; r = d < 4096 ? (float)a - t * (float)d : (float)a + t * (float)(8192 - d); }
    return (unsigned)(int)r & 0x1FFF;
}

/* A ride up from the bottom (y10 tenths) to the top (top units) at speed
 * parameter p: per frame the speed, the braking distance and the height. */
static void ride(short y10, short top, unsigned short p, int up) {
    volatile float pf = (float)p;
    double bottom = (double)(float)y10 / 10.0 + 0.5, topd = (double)top + 0.5;
    float y = (float)(up ? bottom : topd), speed = 0.0f, braking = 0.0f;
    float end = (float)(up ? topd : bottom);
    printf("    {%d, %d, %u, %d, {", y10, top, p, up);
    for (int frame = 0; frame < 400; ++frame) {
        float cruise = pf / 20.0f, step = pf / 1000.0f, slowest = pf / 100.0f;
        double done = up ? (double)y - bottom : topd - (double)y;
        double left = up ? topd - (double)y : (double)y - bottom;
        if (braking == 0.0f) {
            if (speed < cruise) speed += step;
            else { speed = cruise; braking = (float)(done - (double)cruise); }
        } else if (left < (double)braking && speed > slowest) {
            speed -= step;
        }
        float d = end - y;
        float dist = d < 0 ? -d : d;
        if (speed * dist == 0.0f) { printf("{0x%08Xu, 0x%08Xu, 0x%08Xu}}},\n", bits(speed), bits(braking), bits(end)); return; }
        float v = d / dist * speed;
        if (((double)end - ((double)y + (double)v)) * ((double)end - (double)y) < 0.0) {
            printf("{0x%08Xu, 0x%08Xu, 0x%08Xu}}},\n", bits(speed), bits(braking), bits(end));
            return;
        }
        y = y + v;
        printf("{0x%08Xu, 0x%08Xu, 0x%08Xu}, ", bits(speed), bits(braking), bits(y));
    }
    printf("}},\n");
}

int main(void) {
    printf("// Laws: {C, range, distance, ranged v, ranged trunc, unpanned v, trunc, fade v, trunc}\n");
    law(2550.0, 100.0f, 50.0f);
    law(2550.0, -100.0f, 50.0f);
    law(2550.0, 100.0f, 100.0f);
    law(2550.0, 100.0f, 99.9f);
    law(2550.0, 100.0f, 0.0f);
    law(1000.0, 37.5f, 3.3f);
    law(1000.0, 37.5f, 500.0f);
    law(2550.0, 0.0f, 20.0f);
    law(2550.0, 0.0f, 0.0f);
    law(2550.0, 1e-30f, 20.0f);
    law(2550.0, -1e-30f, 20.0f);
    law(100.0, 3.0f, 1e6f);
    printf("// angle_lerp: {from, to, fraction bits, result}\n");
    struct { unsigned a, b; float t; } l[] = {{100, 8000, 0.5f}, {0, 4096, 0.5f}, {4096, 0, 0.5f}, {5, 0, 0.3f},
                                              {8191, 1, 0.75f}, {3000, 7000, 0.333f}, {7000, 3000, 0.9f}, {0x2400, 0x800, 1.0f}};
    for (int i = 0; i < 8; ++i) printf("    {%u, %u, 0x%08Xu, %u},\n", l[i].a, l[i].b, bits(l[i].t), angle_lerp(l[i].a, l[i].b, l[i].t));
    printf("// rides: {y10, top, P, up, {speed, braking, y} per frame}\n");
    ride(0, 40, 20, 1);
    ride(0, 40, 20, 0);
    ride(105, 30, 33, 1);
    return 0;
}
