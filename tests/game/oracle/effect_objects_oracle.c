/* Golden values of the effect objects' and scene 125's formulas, computed on MIPS
 * (mips-oracle), from the inputs the tests plant: flipbook indexes, the camera-facing
 * differences and distance, the snowfall's offsets and a drift, the bubble's rise and
 * alpha, the screen fade's colour, the link strip's vertices, sixteenths and degrees,
 * the matrix decompositions (arc tangents answered by fakes) and the bobbing. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "oracle_bits.h"

static unsigned state = 1;
static float unit(void) {
    state = state * 0x5D588B65u + 1u;
    return (float)(state >> 24) / 255.0f;
}
static int trunc_w(float f) { return (int)f; }

int main(void) {
    volatile float twenty = 20.0f, eight = 8.0f;
    /* flame sprite of 7 frames, sparkle of period 3, ember of life 13 */
    printf("flame");
    for (unsigned c = 0; c < 7; ++c) printf(" %d", trunc_w((float)c / (float)7u * twenty) % 20);
    printf("\nsparkle");
    for (unsigned c = 0; c < 3; ++c) printf(" %d", trunc_w((float)c / (float)3u * eight) & 7);
    printf("\nember");
    for (unsigned c = 0; c <= 13; ++c) printf(" %d", trunc_w((float)c / (float)13u * eight) & 7);
    /* camera eye (1.1, 2.2, 3.3), look-at (-4.7, 9.9, 0.35) */
    volatile float ex = 1.1f, ey = 2.2f, ez = 3.3f, lx = -4.7f, ly = 9.9f, lz = 0.35f;
    float dx = lx - ex, dy = ly - ey, dz = lz - ez;
    printf("\ncamera 0x%08X 0x%08X 0x%08X 0x%08X\n", bits(dx), bits(dz), bits(dy), bits(sqrtf(dx * dx + dz * dz)));
    /* snowfall: width 40, spread 0.7, top 60, factor 1.25, from seed 1 */
    volatile float width = 40.0f, spread = 0.7f, top = 60.0f, factor = 1.25f;
    float A = width * spread, B = top * factor;
    for (int i = 0; i < 30; ++i) {
        float ox = A * (unit() - 0.5f), oz = A * (unit() - 0.5f);
        float oy0 = B * unit(), oy1 = B * unit();
        if (i == 0 || i == 29) printf("snow%d 0x%08X 0x%08X 0x%08X 0x%08X\n", i, bits(ox), bits(oz), bits(oy0), bits(oy1));
    }
    /* a drift from state 0x12345678: maxima 0.35 and 0.2 */
    state = 0x12345678u;
    volatile float mx = 0.35f, mz = 0.2f;
    float u = unit();
    int len = trunc_w(unit() * 100.0f);
    float ax = mx * (unit() - 0.5f), az = mz * (unit() - 0.5f);
    printf("drift 0x%08X %d 0x%08X 0x%08X\n", bits(u), len, bits(ax), bits(az));
    /* bubble: rise 0.3, acceleration 2.5, life 90, from y 1.0 */
    volatile float rise = 0.3f, accel = 2.5f, y = 1.0f;
    for (unsigned c = 0; c <= 90; ++c) {
        float t = (float)c / (float)90u;
        y = y + rise * (accel * t + 1.0f);
        int alpha = trunc_w(255.0f - 255.0f * t);
        if (c == 30 || c == 45 || c == 90) printf("bubble%u 0x%08X %d\n", c, bits(y), alpha & 0xFF);
    }
    /* screen fade (10, 200, 3, 0) to (250, 20, 3, 255) over 30 */
    int c1[4] = {10, 200, 3, 0}, c2[4] = {250, 20, 3, 255};
    unsigned cs[2] = {7, 15};
    for (int k = 0; k < 2; ++k) {
        int v[4];
        for (int j = 0; j < 4; ++j) v[j] = c1[j] + trunc_w((float)(c2[j] - c1[j]) * (float)cs[k] / (float)30u);
        printf("fade%u 0x%08X\n", cs[k], ((unsigned)v[0] << 24) | ((v[1] & 0xFF) << 16) | ((v[2] & 0xFF) << 8) | (v[3] & 0xFF));
    }
    /* link strip at x 0.1, z -2.5, height 1.9: points (3.3, 7.77) and (4000, -3300) */
    volatile float rx = 0.1f, rz = -2.5f, h = 1.9f;
    volatile float px[2] = {3.3f, 4000.0f}, pz[2] = {7.77f, -3300.0f};
    for (int k = 0; k < 2; ++k)
        printf("strip%d 0x%04X 0x%04X 0x%04X\n", k, (unsigned short)trunc_w((px[k] - rx) * 10.0f),
               (unsigned short)trunc_w(h), (unsigned short)trunc_w((pz[k] - rz) * 10.0f));
    /* sixteenths and degrees */
    volatile float s[3] = {0.53f, 1.0f, 15.99f};
    for (int k = 0; k < 3; ++k) printf("sixteenths%d %d\n", k, trunc_w(s[k] * 16.0f) & 0xFF);
    volatile unsigned char b8 = 8;
    printf("scale 0x%08X 0x%08X\n", bits((float)b8 * 0.0625f * 1.5f), bits((float)b8 * 0.0625f));
    unsigned short deg[3] = {45, 359, 1000};
    for (int k = 0; k < 3; ++k) printf("degrees%u 0x%04X\n", deg[k], (unsigned short)trunc_w((float)deg[k] * 2048.0f / 90.0f));
    /* matrix: rows (1.2, -0.7, 2.1), (0, 0, 0), (0.3, 0.4, 1.7), translation (5.5, -6.25, 7) */
    volatile float m[12] = {1.2f, -0.7f, 2.1f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.3f, 0.4f, 1.7f, 0.0f};
    for (int r = 0; r < 3; ++r) {
        float a = m[4 * r], b = m[4 * r + 1], c = m[4 * r + 2];
        float sc = sqrtf(a * a + b * b + c * c);
        if (sc != 0.0f) for (int k = 0; k < 3; ++k) m[4 * r + k] = m[4 * r + k] / sc;
        printf("row%d 0x%08X 0x%08X 0x%08X 0x%08X\n", r, bits(sc), bits(m[4 * r]), bits(m[4 * r + 1]), bits(m[4 * r + 2]));
    }
    printf("cosine 0x%08X\n", bits(sqrtf(m[0] * m[0] + m[1] * m[1])));
    volatile float angles[3] = {30.7f, -45.25f, 179.9f};
    for (int k = 0; k < 3; ++k) printf("units%d 0x%04X\n", k, (unsigned short)trunc_w(angles[k] * 2048.0f / 90.0f));
    /* bobbing: base 10, start 0.8 / 0.1, below -0.2 / -0.06, above 0.15 / 0.045 */
    volatile float base = 10.0f, off = 0.0f, vel = 0.8f, dec = 0.1f;
    for (int n = 1; n <= 60; ++n) {
        float old = off;
        off = old + vel;
        vel = vel - dec;
        if (old * off < 0.0f) {
            if (off < 0.0f) vel = -0.2f, dec = -0.06f;
            else vel = 0.15f, dec = 0.045f;
        }
        if (n == 1 || n == 10 || n == 20 || n == 40 || n == 60)
            printf("bob%d 0x%08X 0x%08X 0x%08X 0x%08X\n", n, bits(base + off), bits(off), bits(vel), bits(dec));
    }
    /* debris burst from seed 1: peak 3.0, width 5.0, landing (30.2, -37.7), 30 frames */
    state = 1;
    volatile float peak = 3.0f, wide = 5.0f, lxx = 30.2f, lzz = -37.7f;
    for (int i = 0; i < 30; ++i) {
        float ddx = (unit() - 0.5f) * wide, ddz = (unit() - 0.5f) * wide, hh = unit() * peak;
        if (i == 0 || i == 29)
            printf("debris%d 0x%08X 0x%08X 0x%08X 0x%08X\n", i, bits(lxx + ddx), bits(lzz + ddz),
                   bits((4.0f * hh) / (float)30), bits((8.0f * hh) / (float)(30 * 30)));
    }
    /* arc_params_set 30 over 60 */
    volatile float ah = 30.0f;
    volatile int an = 60;
    printf("arc 0x%08X 0x%08X\n", bits((4.0f * ah) / (float)an), bits((8.0f * ah) / (float)(an * an)));
    /* bubble burst from seed 1: width 15, centre (0, 0), rise scale 0.4 */
    state = 1;
    volatile float bw = 15.0f, rs = 0.4f, cx = 0.0f;
    float bx = cx + bw * (unit() - 0.5f), bz = cx + bw * (unit() - 0.5f);
    float s0 = rs * unit(), s1 = rs * unit();
    printf("bubbles 0x%08X 0x%08X 0x%08X 0x%08X\n", bits(bx), bits(bz), bits(s0), bits(s1));
    return 0;
}
