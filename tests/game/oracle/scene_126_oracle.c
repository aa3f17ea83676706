/* Golden values of scene 126's pulses, part 9's growth, the kind-285 fade-out
 * and the trembling, computed on MIPS (mips-oracle). The pulses: t = (float)c
 * / 30.0 for the counters c = 0 ... 31, set parts 6 and 7's alpha rising
 * (t x 255.0) and falling (t x -255.0 + 255.0), the ambient's red and green
 * rising (t x 215.0 + 40.0, t x -40.0 + 40.0) and falling (t x -215.0 + 255.0,
 * t x 40.0), each truncated toward zero, its low byte. Part 9's scale bits at
 * e = 0 ... 30: (float)e / 30.0 x 30.0. The fade-out at e = 0 ... 160: the
 * alpha byte of (float)e / 160.0 x -255.0 + 255.0 and, from e = 80, the bits
 * of y = (float)(e - 80) / 80.0 x -15.0. The tremble: x = 12.5 + (u - 0.5)
 * for eight calls after the reseed to 1, u = (the top byte of state x
 * 0x5D588B65 + 1) / 255.0; as C rows.
 * Run: ../shared/tools/mips-oracle tests/game/oracle/scene_126_oracle.c */
#include <stdio.h>

static unsigned byte_of(float v) { return (unsigned)(int)v & 0xFFu; }
static unsigned bits_of(float v) {
    union { float f; unsigned u; } b;
    b.f = v;
    return b.u;
}

static void pulse(const char* name, float rate, float base) {
    unsigned c;
    printf("inline constexpr uint8_t %s[32] = {", name);
    for (c = 0; c < 32; ++c) {
        volatile float t = (float)(int)c / 30.0f;
        volatile float v = t * rate + base;
        printf("%u%s", byte_of(v), c < 31 ? ", " : "};\n");
    }
}

int main(void) {
    unsigned e, k, state = 1;
    pulse("kAlphaRise", 255.0f, 0.0f);
    pulse("kAlphaFall", -255.0f, 255.0f);
    pulse("kRedRise", 215.0f, 40.0f);
    pulse("kGreenRise", -40.0f, 40.0f);
    pulse("kRedFall", -215.0f, 255.0f);
    pulse("kGreenFall", 40.0f, 0.0f);
    printf("inline constexpr uint32_t kGrowth[31] = {");
    for (e = 0; e <= 30; ++e) {
        volatile float f = (float)e / 30.0f;
        volatile float v = f * 30.0f;
        printf("0x%08X%s", bits_of(v), e < 30 ? ", " : "};\n");
    }
    printf("inline constexpr uint8_t kFadeAlpha[161] = {");
    for (e = 0; e <= 160; ++e) {
        volatile float v = (float)e / 160.0f * -255.0f + 255.0f;
        printf("%u%s", byte_of(v), e < 160 ? ", " : "};\n");
    }
    printf("inline constexpr uint32_t kSinkY[81] = {");
    for (e = 80; e <= 160; ++e) {
        volatile unsigned d = e - 80u;
        volatile float v = (float)d / 80.0f * -15.0f;
        printf("0x%08X%s", bits_of(v), e < 160 ? ", " : "};\n");
    }
    printf("inline constexpr uint32_t kTrembleX[8] = {");
    for (k = 0; k < 8; ++k) {
        volatile float u, x;
        state = state * 0x5D588B65u + 1u;
        u = (float)(state >> 24) / 255.0f;
        x = 12.5f + (u - 0.5f);
        printf("0x%08X%s", bits_of(x), k < 7 ? ", " : "};\n");
    }
    return 0;
}
