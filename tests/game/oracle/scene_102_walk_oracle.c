/* Scene 102's cut 5 walk plan compiled for MIPS (tools: mips-oracle): prints
   the rows of tests/game/scene_102/scene_102_walk_golden.h, bit for bit.
   n = round([A] x 30.0) taken unsigned, d = (target - z) / n in single.
   Run: ../shared/tools/mips-oracle tests/game/oracle/scene_102_walk_oracle.c */
#include <stdio.h>
#include <string.h>

#include "oracle_bits.h"

int main(void) {
    static const float seconds[] = {3.0f, 2.5f, 0.0166f, 0.0167f, 1.05f, 1.0500001f, 0.0f, 3.0333333f};
    static const float target[] = {-30.0f, 10.0f, 1.0f, 1.0f, 7.3f, 7.3f, 5.0f, -12.25f};
    static const float z[] = {49.0f, 49.0f, 0.0f, 0.0f, -2.2f, -2.2f, 1.0f, 49.0f};
    int i;
    printf("// {seconds, target, z, n, d bits}\n");
    for (i = 0; i < 8; ++i) {
        volatile float p = seconds[i] * 30.0f;
        float rf;
        int r;
        unsigned n;
        volatile float d;
        __asm__ volatile("round.w.s %0, %1" : "=f"(rf) : "f"(p));
        memcpy(&r, &rf, 4);
        n = (unsigned)r;
        d = (target[i] - z[i]) / (float)n;
        printf("    {0x%08Xu, 0x%08Xu, 0x%08Xu, %u, 0x%08Xu},\n", bits(seconds[i]), bits(target[i]), bits(z[i]), n, bits(d));
    }
    return 0;
}
