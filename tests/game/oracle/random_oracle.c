/* The random-number formula compiled for MIPS (tools: mips-oracle): prints the
   rows of test_random_kind_assets.cpp's table, bit for bit, and the seed's cycle
   from seed 0 (steps before the cycle, cycle length).
   Run: ../shared/tools/mips-oracle tests/game/oracle/random_oracle.c */
#include <stdio.h>

static const double SCALES[2] = {1.0 / 4535.0, 0.7};
static const int RANGES[10] = {0, 1, 10, 100, 360, 4535, -50, 1000000, 0x7FFFFFFF, (int)0x80000000};
static const unsigned SEEDS[6] = {0, 1, 2345, 4534, 100, 65535};

static int random_number(unsigned short* seed, int range, double scale) {
    *seed = (unsigned short)(((unsigned)*seed * 23u + 2345u) % 4535u);
    {
        int p = (int)((unsigned)range * (unsigned)*seed);
        float f = (float)(scale * (double)p);
        return (int)f;
    }
}

int main(void) {
    int s, r, k;
    static int first[65536];
    unsigned short seed;
    for (k = 0; k < 2; k++)
        for (s = 0; s < 6; s++)
            for (r = 0; r < 10; r++) {
                seed = (unsigned short)SEEDS[s];
                int v = random_number(&seed, RANGES[r], SCALES[k]);
                printf("    {%d, 0x%xu, %d, 0x%08xu, %uu},\n", k, SEEDS[s], RANGES[r], (unsigned)v, seed);
            }
    for (k = 0; k < 65536; k++) first[k] = -1;
    seed = 0;
    for (k = 0;; k++) {
        if (first[seed] >= 0) {
            printf("// tail %d cycle %d\n", first[seed], k - first[seed]);
            break;
        }
        first[seed] = k;
        random_number(&seed, 1, 1.0);
    }
    return 0;
}
