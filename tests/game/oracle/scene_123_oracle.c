/* Golden values of scene 123's camera and cast arithmetic, computed on MIPS
 * (mips-oracle), as C rows:
 * - the camera's take-over: eye (-13.7, 21.3, 100.0) and look-at (0.35, 11.9,
 *   100.6) with the kind-41 actor at (-3.3, 0.0, 97.0): each offset value -
 *   position, then the follow's offset + position (float bits, eye x, y, z,
 *   look-at x, y, z);
 * - the move off: z0 = 180.3, k = 0.0137, d = (300.0 - z0) / 360.0, z =
 *   ((k d) e) e + z0 for e = 0 ... 359 (float bits);
 * - the kind-45 actor's turn: trunc((e / 20 x -32.0 + 62.0) x 2048.0 / 90.0)
 *   for e = 0 ... 19, its low 16 bits;
 * - set part 3's slides, written first: x = e / 17 x 19.0 - 19.0 for e = 0
 *   ... 17 and z = e / 10 x 3.0 + 65.0 for e = 0 ... 10 (float bits).
 * Run: ../shared/tools/mips-oracle tests/game/oracle/scene_123_oracle.c */
#include <stdio.h>

typedef union { float f; unsigned u; } bits_t;

static unsigned bits(float v) {
    bits_t b;
    b.f = v;
    return b.u;
}

static void follow(void) {
    volatile float v[6] = {-13.7f, 21.3f, 100.0f, 0.35f, 11.9f, 100.6f};
    volatile float p[3] = {-3.3f, 0.0f, 97.0f};
    unsigned i;
    printf("inline constexpr uint32_t kOffsets[6] = {");
    for (i = 0; i < 6; ++i) {
        volatile float o = v[i] - p[i % 3];
        printf("0x%08X%s", bits(o), i < 5 ? ", " : "};\n");
    }
    printf("inline constexpr uint32_t kFollowed[6] = {");
    for (i = 0; i < 6; ++i) {
        volatile float o = v[i] - p[i % 3];
        volatile float s = o + p[i % 3];
        printf("0x%08X%s", bits(s), i < 5 ? ", " : "};\n");
    }
}

static void move_off(void) {
    volatile float z0 = 180.3f, k = 0.0137f;
    volatile float d = (300.0f - z0) / 360.0f;
    unsigned e;
    printf("inline constexpr uint32_t kMoveOffZ[360] = {");
    for (e = 0; e < 360; ++e) {
        volatile float fe = (float)e;
        volatile float kd = k * d;
        volatile float a = kd * fe;
        volatile float z = a * fe + z0;
        printf("0x%08X%s", bits(z), e < 359 ? ", " : "};\n");
    }
}

static void turn(void) {
    unsigned e;
    printf("inline constexpr uint16_t kTurn[20] = {");
    for (e = 0; e < 20; ++e) {
        volatile float t = (float)e / 20.0f;
        volatile float g = t * -32.0f + 62.0f;
        volatile float h = g * 2048.0f / 90.0f;
        printf("%u%s", (unsigned)(int)h & 0xFFFFu, e < 19 ? ", " : "};\n");
    }
}

static void slide(const char* name, unsigned n, float span, float start) {
    unsigned e;
    printf("inline constexpr uint32_t %s[%u] = {", name, n + 1);
    for (e = 0; e <= n; ++e) {
        volatile float t = (float)e / (float)n;
        volatile float v = t * span + start;
        printf("0x%08X%s", bits(v), e < n ? ", " : "};\n");
    }
}

int main(void) {
    follow();
    move_off();
    turn();
    slide("kSlideX", 17, 19.0f, -19.0f);
    slide("kSlideZ", 10, 3.0f, 65.0f);
    return 0;
}
