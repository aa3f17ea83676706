/* Golden values of scene 125's camera bob and cast moves, computed on MIPS
 * (mips-oracle). The bob: base 13.7, started with velocity 0.3 and
 * acceleration 0.07, the pair (-0.2, -0.045) taken when the offset turns
 * negative and (0.25, 0.06) when it turns positive; each call adds the old
 * velocity to the offset, takes the acceleration from the velocity, reloads
 * on a product of offset and old offset below 0.0, and writes base + offset:
 * the eye y's bits after each of 40 calls, and the calls that reloaded. The
 * moves (f = (float)e / N, v = f * span + start, e = 0 ... N): the kind-45
 * actor's x = 2.5 + 1.75 f and z = 3.25 - 97 f over 55 frames, and the
 * kind-285 actor's z = 95 - 11.5 f over 60 and 69 - 20 f over 75. The
 * pulses at t = c / 30.0 for c = 0 ... 30, each value truncated toward zero,
 * its low byte: the alpha rising t x 255.0 and falling t x -255.0 + 255.0; the
 * ambient rising red t x 215.0 + 40.0, green and blue t x -40.0 + 40.0, and
 * falling red t x -215.0 + 255.0, green and blue t x 40.0; as C rows.
 * Run: ../shared/tools/mips-oracle tests/game/oracle/scene_125_oracle.c */
#include <stdio.h>

union bits { float f; unsigned u; };

static void bob(void) {
    volatile float base = 13.7f, offset = 0.0f, velocity = 0.3f, acceleration = 0.07f;
    int call, reloads[8], n = 0;
    printf("inline constexpr uint32_t kBobEyeY[40] = {");
    for (call = 0; call < 40; ++call) {
        volatile float old = offset;
        union bits b;
        offset = old + velocity;
        velocity = velocity - acceleration;
        if (offset * old < 0.0f) {
            if (offset < 0.0f) velocity = -0.2f, acceleration = -0.045f;
            else velocity = 0.25f, acceleration = 0.06f;
            if (n < 8) reloads[n++] = call;
        }
        b.f = base + offset;
        printf("0x%08X%s", b.u, call < 39 ? ", " : "};\n");
    }
    printf("inline constexpr int kBobReloads[%d] = {", n);
    for (call = 0; call < n; ++call) printf("%d%s", reloads[call], call + 1 < n ? ", " : "};\n");
}

static void move(const char* name, unsigned n, float start, float span) {
    unsigned e;
    printf("inline constexpr uint32_t %s[%u] = {", name, n + 1);
    for (e = 0; e <= n; ++e) {
        volatile float f = (float)e / (float)n;
        union bits b;
        b.f = f * span + start;
        printf("0x%08X%s", b.u, e < n ? ", " : "};\n");
    }
}

static void pulse(const char* name, float span, float start) {
    int c;
    printf("inline constexpr uint8_t %s[31] = {", name);
    for (c = 0; c <= 30; ++c) {
        volatile float t = (float)c / 30.0f;
        volatile float v = t * span + start;
        printf("%u%s", (unsigned)(int)v & 0xFFu, c < 30 ? ", " : "};\n");
    }
}

int main(void) {
    bob();
    move("kKind45X", 55, 2.5f, 1.75f);
    move("kKind45Z", 55, 3.25f, -97.0f);
    move("kKind285First", 60, 95.0f, -11.5f);
    move("kKind285Last", 75, 69.0f, -20.0f);
    pulse("kAlphaUp", 255.0f, 0.0f);
    pulse("kAlphaDown", -255.0f, 255.0f);
    pulse("kRedUp", 215.0f, 40.0f);
    pulse("kGreyDown", -40.0f, 40.0f);
    pulse("kRedDown", -215.0f, 255.0f);
    pulse("kGreyUp", 40.0f, 0.0f);
    return 0;
}
