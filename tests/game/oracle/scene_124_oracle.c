/* Golden values of scene 124's ambient throb and sprite frames, computed on
 * MIPS (mips-oracle). The throb from its first call (counter 0, direction 0)
 * over 62 calls: t = (float)c / 30.0 in single precision; direction 0, part
 * 6's alpha 255 - 255 t and the ambient (140 - 100 t, 40 t, 40 t); direction
 * 1, 255 t and (40 + 215 t, 40 - 40 t, 40 - 40 t); each truncated toward zero,
 * its low byte; then c + 1, at 30 or more the direction toggled and c = 0.
 * Per call: alpha, red, green (blue = green). The sprite frames: the frame
 * shown on each of 12 calls from frame 0, frame = (frame + 1) % N signed, for
 * N = 1, 5 and -3.
 * Run: ../shared/tools/mips-oracle tests/game/oracle/scene_124_oracle.c */
#include <stdio.h>

static unsigned byte_of(float v) { return (unsigned)(int)v & 0xFFu; }

static void throb(void) {
    volatile int c = 0, d = 0, call;
    printf("inline constexpr uint8_t kThrob[62][3] = {");
    for (call = 0; call < 62; ++call) {
        volatile float t = (float)c / 30.0f;
        unsigned a, r, g;
        if (d == 0) {
            a = byte_of(255.0f - 255.0f * t);
            r = byte_of(140.0f - 100.0f * t);
            g = byte_of(40.0f * t);
        } else {
            a = byte_of(255.0f * t);
            r = byte_of(40.0f + 215.0f * t);
            g = byte_of(40.0f - 40.0f * t);
        }
        printf("{%u, %u, %u}%s", a, r, g, call + 1 < 62 ? ", " : "};\n");
        if (c + 1 >= 30) {
            d = d == 0 ? 1 : 0;
            c = 0;
        } else {
            c = c + 1;
        }
    }
}

static void frames(const char* name, volatile int n) {
    volatile int f = 0, k;
    printf("inline constexpr int32_t %s[12] = {", name);
    for (k = 0; k < 12; ++k) {
        printf("%d%s", f, k + 1 < 12 ? ", " : "};\n");
        f = (f + 1) % n;
    }
}

int main(void) {
    throb();
    frames("kFramesOf1", 1);
    frames("kFramesOf5", 5);
    frames("kFramesOfMinus3", -3);
    return 0;
}
