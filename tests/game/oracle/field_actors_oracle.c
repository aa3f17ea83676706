/* Golden values of the field actors' services, computed on MIPS (mips-oracle):
 * the camera eased toward targets frame by frame (each step the fraction of the
 * remaining distance in single precision, the camera following the request at
 * once, arrival when all seven steps lie below the tolerance), the heading
 * vector of length 20 from the boot segment's sine table, and the falling speed
 * (gravity / 25 taken in double, held at -10, a slow fall at least 0.5). */
#include <stdio.h>
#include <string.h>

#include "oracle_bits.h"

#include "boot_sine.h"

static float fabsf_(float f) { return f < 0.0f ? -f : f; }

static void ease(float tol, float ef, float lf, float ff, const float e0[3], const float l0[3], float f0,
                 const float et[3], const float lt[3], float ft) {
    float e[3] = {e0[0], e0[1], e0[2]}, l[3] = {l0[0], l0[1], l0[2]}, f = f0;
    unsigned ex[60], fs[60];
    int frames = 0;
    for (; frames < 60; ++frames) {
        float s[7];
        for (int k = 0; k < 3; ++k) { s[k] = ef * (et[k] - e[k]); s[3 + k] = lf * (lt[k] - l[k]); }
        s[6] = ff * (ft - f);
        for (int k = 0; k < 3; ++k) { e[k] = e[k] + s[k]; l[k] = l[k] + s[3 + k]; }
        f = f + s[6];
        ex[frames] = bits(e[0]);
        fs[frames] = bits(f);
        int arrived = 1;
        for (int k = 0; k < 7; ++k) arrived = arrived && fabsf_(s[k]) < tol;
        if (arrived) { ++frames; break; }
    }
    printf("    {%#.9gf, %#.9gf, %#.9gf, %#.9gf, {%#.9gf, %#.9gf, %#.9gf}, {%#.9gf, %#.9gf, %#.9gf}, %#.9gf,\n", tol, ef, lf, ff,
           e0[0], e0[1], e0[2], l0[0], l0[1], l0[2], f0);
    printf("     {%#.9gf, %#.9gf, %#.9gf}, {%#.9gf, %#.9gf, %#.9gf}, %#.9gf, %d,\n     {", et[0], et[1], et[2], lt[0], lt[1],
           lt[2], ft, frames);
    for (int i = 0; i < frames; ++i) printf("0x%08Xu%s", ex[i], i + 1 < frames ? ", " : "");
    printf("},\n     {");
    for (int i = 0; i < frames; ++i) printf("0x%08Xu%s", fs[i], i + 1 < frames ? ", " : "");
    printf("}},\n");
}

static void heading(short a) {
    float s = tsin((unsigned)(int)a), c = tcos((unsigned)(int)a);
    printf("    {%d, 0x%08Xu, 0x%08Xu},\n", a, bits(20.0f * s), bits(20.0f * c));
}

static void fall(unsigned char g, unsigned flags, float v0) {
    float v = v0;
    printf("    {%u, %u, %#.9gf, {", g, flags, v0);
    for (int i = 0; i < 12; ++i) {
        v = (float)((double)v - (double)g / 25.0);
        if (-10.0f > v) v = -10.0f;
        else if ((flags & 4) && v < 0.0f && v > -0.5f) v = -0.5f;
        printf("0x%08Xu%s", bits(v), i < 11 ? ", " : "");
    }
    printf("}},\n");
}

int main(void) {
    printf("inline constexpr Ease kEases[] = {\n");
    {
        const float e0[3] = {0.0f, 100.0f, -300.0f}, l0[3] = {0.0f, 50.0f, 0.0f};
        const float et[3] = {35.5f, 60.25f, -120.0f}, lt[3] = {12.0f, 20.0f, 7.5f};
        ease(1.0f, 0.3f, 0.25f, 0.1f, e0, l0, 45.0f, et, lt, 30.0f);
        ease(0.5f, 0.5f, 0.5f, 0.0f, e0, l0, 45.0f, et, lt, 90.0f);
        ease(2.0f, 0.1f, 0.7f, 0.2f, e0, l0, 45.0f, et, lt, 60.0f);
        ease(100.0f, 1.0f, 1.0f, 1.0f, e0, l0, 45.0f, et, lt, 30.0f);
    }
    printf("};\n\ninline constexpr Heading kHeadings[] = {\n");
    const short hs[] = {0, 1, 1000, 2048, 2049, 3000, 4096, 5000, 6144, 8191, -1, -3000};
    for (unsigned i = 0; i < sizeof hs / sizeof hs[0]; ++i) heading(hs[i]);
    printf("};\n\ninline constexpr Fall kFalls[] = {\n");
    fall(25, 0, 0.0f);
    fall(3, 4, 0.0f);
    fall(7, 4, 0.3f);
    fall(1, 4, 0.05f);
    fall(0, 4, -0.2f);
    fall(255, 0, 5.0f);
    printf("};\n");
    return 0;
}
