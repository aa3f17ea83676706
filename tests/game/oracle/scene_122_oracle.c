/* Golden values of scene 122's light and set-part ramps, computed on MIPS
 * (mips-oracle): f = (float)e / N in single precision, then each colour
 * start + span x f truncated toward zero, its low byte. Printed for every e
 * the ramps write: light 0's grey over 30 frames (0 + 150 f), light 0's grey
 * over 60 frames (150 + 50 f), light 1's green over 30 frames (100 f; its blue
 * is part 4's grey, 255 f over 30); set part 2's grey (255 f over 60) and part 4's (255 f over 30); the
 * alpha of parts 5 and 22 up (127 f) and down (127 - 127 f) over 30; and the
 * float bits of set part 3's written-first strokes at e = 0 ... N: x = -19 +
 * 19 f over 12 and z = 62 + 3 f over 10; as C rows.
 * Run: ../shared/tools/mips-oracle tests/game/oracle/scene_122_oracle.c */
#include <stdio.h>

static unsigned byte_of(float v) { return (unsigned)(int)v & 0xFFu; }

static void bytes(const char* name, unsigned n, float span, float start) {
    unsigned e;
    printf("inline constexpr uint8_t %s[%u] = {", name, n);
    for (e = 0; e < n; ++e) {
        volatile float f = (float)e / (float)n;
        printf("%u%s", byte_of(f * span + start), e + 1 < n ? ", " : "};\n");
    }
}

/* Write-first: e = 0 ... n, the passing frame's value included. */
static void floats(const char* name, unsigned n, float span, float start) {
    unsigned e;
    printf("inline constexpr uint32_t %s[%u] = {", name, n + 1);
    for (e = 0; e <= n; ++e) {
        volatile float f = (float)e / (float)n;
        volatile float v = f * span + start;
        union { float f; unsigned u; } b;
        b.f = v;
        printf("0x%08X%s", b.u, e < n ? ", " : "};\n");
    }
}

int main(void) {
    unsigned e;
    printf("inline constexpr uint8_t kGrey30[30] = {");
    for (e = 0; e < 30; ++e) {
        volatile float f = (float)e / 30.0f;
        printf("%u%s", byte_of(f * 150.0f + 0.0f), e + 1 < 30 ? ", " : "};\n");
    }
    printf("inline constexpr uint8_t kGrey60[60] = {");
    for (e = 0; e < 60; ++e) {
        volatile float f = (float)e / 60.0f;
        printf("%u%s", byte_of(f * 50.0f + 150.0f), e + 1 < 60 ? ", " : "};\n");
    }
    printf("inline constexpr uint8_t kGreen30[30] = {");
    for (e = 0; e < 30; ++e) {
        volatile float f = (float)e / 30.0f;
        printf("%u%s", byte_of(f * 100.0f + 0.0f), e + 1 < 30 ? ", " : "};\n");
    }
    bytes("kWhite60", 60, 255.0f, 0.0f);
    bytes("kWhite30", 30, 255.0f, 0.0f);
    bytes("kAlphaUp", 30, 127.0f, 0.0f);
    bytes("kAlphaDown", 30, -127.0f, 127.0f);
    floats("kStrokeX", 12, 19.0f, -19.0f);
    floats("kStrokeZ", 10, 3.0f, 62.0f);
    return 0;
}
