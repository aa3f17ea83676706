/* Scene 102's cut 1 motions compiled for MIPS (tools: mips-oracle): prints the
   rows of tests/game/scene_102/scene_102_golden.h, bit for bit.
   Run: ../shared/tools/mips-oracle tests/game/oracle/scene_102_oracle.c */
#include <stdio.h>
#include <string.h>

#include "oracle_bits.h"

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
        printf("    {%llu, 0x%08Xu, 0x%08Xu},\n", us[i], bits(z), bits(x));
    }
    /* Cut 2: the drop (t / 0.5 single, the product and sum double), the swing
       (t / 3.0 x 180.0 x 2048.0 / 90.0 in single, truncated), the sink (t / 1.5 x -23.0). */
    {
        static const unsigned long long drop_us[] = {0, 123457, 333333, 499999};
        static const unsigned long long swing_us[] = {0, 1234567, 2999999, 1500000};
        static const unsigned long long sink_us[] = {0, 777777, 1499999, 750000};
        printf("// {us, drop y, us, swing heading, us, sink y}\n");
        for (i = 0; i < 4; ++i) {
            float td = (float)((double)drop_us[i] / d), ts = (float)((double)swing_us[i] / d), tk = (float)((double)sink_us[i] / d);
            volatile float u = td / 0.5f;
            volatile float drop = (float)(21.0 + -21.0 * (double)u);
            volatile float deg = ts / 3.0f * 180.0f * 2048.0f / 90.0f;
            short heading = (short)(int)deg;
            volatile float sink = tk / 1.5f * -23.0f;
            printf("    {%llu, 0x%08Xu, %llu, %d, %llu, 0x%08Xu},\n", drop_us[i], bits(drop), swing_us[i], heading, sink_us[i],
                   bits(sink));
        }
    }
    return 0;
}
