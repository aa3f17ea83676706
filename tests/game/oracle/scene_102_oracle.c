/* Scene 102's cut 1 motions compiled for MIPS (tools: mips-oracle): prints the
   rows of tests/game/scene_102/scene_102_golden.h, bit for bit.
   Run: ../shared/tools/mips-oracle tests/game/oracle/scene_102_oracle.c */
#include <stdio.h>
#include <string.h>

static unsigned fbits(float f) { unsigned u; memcpy(&u, &f, 4); return u; }

int main(void) {
    /* The timer's microseconds, divided by the double 1,000,000.0 and made single: t. */
    static const unsigned long long us[] = {0, 333333, 1234567, 1999999};
    volatile double d = 1000000.0;
    volatile float from = 85.0f;
    int i;
    printf("// {us, member 0's walk z = 85.0 + (t x 0.5) x -33.0, member 6's slide x = (t x 0.5) x 18.0 + -9.0}\n");
    for (i = 0; i < 4; ++i) {
        float t = (float)((double)us[i] / d);
        volatile float z = from + (t * 0.5f) * -33.0f;
        volatile float x = (t * 0.5f) * 18.0f + -9.0f;
        printf("    {%llu, 0x%08Xu, 0x%08Xu},\n", us[i], fbits(z), fbits(x));
    }
    return 0;
}
