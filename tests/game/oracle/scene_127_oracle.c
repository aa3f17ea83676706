/* Golden values of scene 127's ramps and pulses, computed on MIPS
 * (mips-oracle), every value in single precision with the product rounded
 * before the sum, truncated toward zero where a byte is stored (its low
 * byte): set part 8's alpha, trunc(e / 240 x 255) for e = 0 ... 240; the
 * float bits of the slides 15 t, -15 t and 20 t (t = e / 10, e = 0 ... 10)
 * and of the kind-41 actor's first move, z = -73.5 t + -39.5 (t = e / 80);
 * the kind-286 actor's alphas, trunc(t x -128 + 255) over 90 frames and
 * trunc(t x -127 + 127) over 180 with y = -5 t (float bits), e = 0 ... N;
 * the pulses at counters 0 ... 31 (x = counter / 30; 31, one past the
 * last the pulse stores, as a damaged word would enter): the alpha rising
 * trunc(255 x) and falling trunc(-255 x + 255), the ambient's red rising
 * trunc(215 x + 40) and falling trunc(-215 x + 255), its green and blue
 * rising trunc(-40 x + 40) and falling trunc(40 x); the float bits of the
 * tremble's x about a captured 3.25 for its first 20 frames, the effect
 * random state from 1 (state = state x 0x5D588B65 + 1, u = (state >> 24) /
 * 255.0, x = 3.25 + (u - 0.5)); as C rows.
 * Run: ../shared/tools/mips-oracle tests/game/oracle/scene_127_oracle.c */
#include <stdio.h>

static unsigned byte_of(float v) { return (unsigned)(int)v & 0xFFu; }
static unsigned bits_of(float v) {
    union { float f; unsigned u; } b;
    b.f = v;
    return b.u;
}

/* Bytes of span x f + start, f = e / n, for e = 0 ... n. */
static void bytes(const char* name, unsigned n, float span, float start) {
    unsigned e;
    printf("inline constexpr uint8_t %s[%u] = {", name, n + 1);
    for (e = 0; e <= n; ++e) {
        volatile float f = (float)e / (float)n;
        volatile float p = f * span;
        volatile float v = p + start;
        printf("%u%s", byte_of(v), e < n ? ", " : "};\n");
    }
}

/* Float bits of span x f (+ start), f = e / n, for e = 0 ... n. */
static void floats(const char* name, unsigned n, float span, float start, int with_start) {
    unsigned e;
    printf("inline constexpr uint32_t %s[%u] = {", name, n + 1);
    for (e = 0; e <= n; ++e) {
        volatile float f = (float)e / (float)n;
        volatile float p = f * span;
        volatile float v = with_start ? p + start : p;
        printf("0x%08X%s", bits_of(v), e < n ? ", " : "};\n");
    }
}

/* A pulse's bytes at counters 0 ... 31: trunc(x x span + start), x = counter / 30. */
static void pulse(const char* name, float span, float start) {
    int c;
    printf("inline constexpr uint8_t %s[32] = {", name);
    for (c = 0; c <= 31; ++c) {
        volatile float x = (float)c / 30.0f;
        volatile float p = x * span;
        volatile float v = p + start;
        printf("%u%s", byte_of(v), c < 31 ? ", " : "};\n");
    }
}

static void tremble(const char* name, unsigned n, float saved) {
    unsigned state = 1, k;
    printf("inline constexpr uint32_t %s[%u] = {", name, n);
    for (k = 0; k < n; ++k) {
        volatile float u, d, x;
        state = state * 0x5D588B65u + 1u;
        u = (float)(state >> 24) / 255.0f;
        d = u - 0.5f;
        x = saved + d;
        printf("0x%08X%s", bits_of(x), k + 1 < n ? ", " : "};\n");
    }
}

int main(void) {
    bytes("kPart8Alpha", 240, 255.0f, 0.0f);
    floats("kSlide15", 10, 15.0f, 0.0f, 0);
    floats("kSlideMinus15", 10, -15.0f, 0.0f, 0);
    floats("kSlide20", 10, 20.0f, 0.0f, 0);
    floats("kFirstMoveZ", 80, -73.5f, -39.5f, 1);
    bytes("kFadeHalf", 90, -128.0f, 255.0f);
    bytes("kFadeOut", 180, -127.0f, 127.0f);
    floats("kSinkY", 180, -5.0f, 0.0f, 0);
    pulse("kAlphaRising", 255.0f, 0.0f);
    pulse("kAlphaFalling", -255.0f, 255.0f);
    pulse("kRedRising", 215.0f, 40.0f);
    pulse("kRedFalling", -215.0f, 255.0f);
    pulse("kGreyRising", -40.0f, 40.0f);
    pulse("kGreyFalling", 40.0f, 0.0f);
    tremble("kTrembleX", 20, 3.25f);
    return 0;
}
