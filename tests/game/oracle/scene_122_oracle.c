/* Golden values of scene 122's three light ramps, computed on MIPS
 * (mips-oracle): f = (float)e / N in single precision, then each colour
 * start + span x f truncated toward zero, its low byte. Printed for every e
 * the ramps write: light 0's grey over 30 frames (0 + 150 f), light 0's grey
 * over 60 frames (150 + 50 f), light 1's green and blue over 30 frames (100 f,
 * 255 f), as C rows.
 * Run: ../shared/tools/mips-oracle tests/game/oracle/scene_122_oracle.c */
#include <stdio.h>

static unsigned byte_of(float v) { return (unsigned)(int)v & 0xFFu; }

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
    printf("inline constexpr uint8_t kBlue30[30] = {");
    for (e = 0; e < 30; ++e) {
        volatile float f = (float)e / 30.0f;
        printf("%u%s", byte_of(f * 255.0f + 0.0f), e + 1 < 30 ? ", " : "};\n");
    }
    return 0;
}
