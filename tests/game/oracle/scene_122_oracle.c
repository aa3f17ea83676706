/* Golden values of scene 122's light and set-part ramps, computed on MIPS
 * (mips-oracle): f = (float)e / N in single precision, then each colour
 * start + span x f truncated toward zero, its low byte. Printed for every e
 * the ramps write: light 0's grey over 30 frames (0 + 150 f), light 0's grey
 * over 60 frames (150 + 50 f), light 1's green over 30 frames (100 f; its blue
 * is part 4's grey, 255 f over 30); set part 2's grey (255 f over 60) and part 4's (255 f over 30); the
 * alpha of parts 5 and 22 up (127 f) and down (127 - 127 f) over 30; and the
 * float bits of set part 3's written-first strokes at e = 0 ... N: x = -19 +
 * 19 f over 12 and z = 62 + 3 f over 10; set part 9's bobbing over 45 calls
 * from frame 0 rising, with K540 = 2.75, K544 = -1.25, K548 = 15.5 (y's bits
 * after each call); its colour cycle from the byte 250 and the angle 65500
 * over three calls; the later parts' colour bytes (255 f over 10) and
 * the float bits of their growth along x (f over 70 and over 60, e = 0 ...
 * N - 1); the kind-41 actor's 3.0 s move (t, x, z at nine elapsed times); as C rows.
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

/* Grow over n: f = e / n written for e = 0 ... n - 1 (the passing frame writes nothing). */
static void grow(const char* name, unsigned n) {
    unsigned e;
    printf("inline constexpr uint32_t %s[%u] = {", name, n);
    for (e = 0; e < n; ++e) {
        volatile float f = (float)e / (float)n;
        volatile float v = f * 1.0f + 0.0f;
        union { float f; unsigned u; } b;
        b.f = v;
        printf("0x%08X%s", b.u, e + 1 < n ? ", " : "};\n");
    }
}

static void bob(void) {
    volatile float k540 = 2.75f, k544 = -1.25f, k548 = 15.5f, y = 0.0f;
    int n = 0, d = 1, call;
    printf("inline constexpr uint32_t kBobY[45] = {");
    for (call = 0; call < 45; ++call) {
        union { float f; unsigned u; } b;
        if (n >= 20) {
            d = d == 1 ? 0 : 1;
            n = 0;
        }
        if (d == 1) y = k540 * ((float)n / 20.0f) + 13.0f;
        else if (d == 0) y = k548 + k544 * ((float)n / 20.0f);
        n = n + 1;
        b.f = y;
        printf("0x%08X%s", b.u, call + 1 < 45 ? ", " : "};\n");
    }
}

static void cycle(void) {
    volatile unsigned char c = 250;
    volatile unsigned short h = 65500;
    int k;
    printf("inline constexpr uint8_t kCycleByte[3] = {");
    for (k = 0; k < 3; ++k) {
        c = (unsigned char)(c + 20);
        printf("%u%s", c, k < 2 ? ", " : "};\n");
    }
    printf("inline constexpr uint16_t kCycleAngle[3] = {");
    for (k = 0; k < 3; ++k) {
        h = (unsigned short)(h + 113);
        printf("%u%s", h, k < 2 ? ", " : "};\n");
    }
}

/* The kind-41 actor's 3.0 s move: t = (float)((double)e / 1e6) / 3.0f for
 * unsigned 64-bit microseconds e (the double made from the unsigned value),
 * x = K5A0 t + 4.5 and z = K5A8 + K5A4 t in single precision, with K5A0 =
 * -12.75, K5A4 = -20.5, K5A8 = 70.25; rows {e high, e low, t, x, z}. */
static void move3(void) {
    static const unsigned long long es[] = {0ull, 1ull, 16667ull, 999999ull, 1500000ull, 2999999ull, 3000000ull, 3016667ull,
                                            4294967301ull};
    volatile double d = 1e6;
    volatile float k5a0 = -12.75f, k5a4 = -20.5f, k5a8 = 70.25f, seconds = 3.0f;
    unsigned i;
    printf("inline constexpr uint32_t kMove3[9][5] = {");
    for (i = 0; i < 9; ++i) {
        volatile unsigned long long e = es[i];
        volatile double q = (double)e / d;
        volatile float t = (float)q / seconds;
        volatile float x = k5a0 * t + 4.5f;
        volatile float z = k5a8 + k5a4 * t;
        union { float f; unsigned u; } bt, bx, bz;
        bt.f = t;
        bx.f = x;
        bz.f = z;
        printf("{0x%08X, 0x%08X, 0x%08X, 0x%08X, 0x%08X}%s", (unsigned)(e >> 32), (unsigned)e, bt.u, bx.u, bz.u, i + 1 < 9 ? ", " : "};\n");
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
    bob();
    cycle();
    bytes("kLit10", 10, 255.0f, 0.0f);
    grow("kGrow70", 70);
    grow("kGrow60", 60);
    move3();
    return 0;
}
