/* The plug-in host's arithmetic compiled for MIPS (tools: mips-oracle): the
   intro timer's 64-bit units, a move's damage, its spread over the parts, and
   a contest's defence and attack. Prints the rows that test_plugin_host_golden.cpp
   holds as golden tables (plugin_host_golden.h).
   Run: ../shared/tools/mips-oracle tests/game/oracle/plugin_host_oracle.c */
#include <stdint.h>
#include <stdio.h>

static void intro(void) {
    static const uint64_t elapsed[] = {0, 1453078, 1453125, 1453126, 46875000, 0x123456789ull, 0xFFFFFFFFFFFFull};
    static const double divisor[] = {1000.0, 16666.0, 0.5};
    printf("// intro: elapsed ticks, divisor -> units (hi, lo)\n");
    for (int i = 0; i < 7; ++i)
        for (int j = 0; j < 3; ++j) {
            /* Multiplying before dividing keeps the fraction until the one truncation: 1453125
               ticks give exactly 31000, 1453078 give 30998, so divisor 1000.0 yields 31 and 30.
               The largest input times 64 stays below 2^54, so the product cannot overflow. */
            const uint64_t us = elapsed[i] * 64 / 3000;
            const uint64_t v = (uint64_t)((double)us / divisor[j]);
            printf("{0x%llXull, %.1f, 0x%llXull},\n", (unsigned long long)elapsed[i], divisor[j], (unsigned long long)v);
        }
}

static void damage(void) {
    static const unsigned char power[] = {1, 6, 37, 200, 255};
    static const short pv[] = {0, 3, -7, 41, 600};
    static const double div[] = {1.0, 3.0, 7.5};
    printf("// damage: power, per-move value, divisor -> u16 damage, halved\n");
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j)
            for (int k = 0; k < 3; ++k) {
                /* The sign of the per-move value is dropped, so -7 counts as 7: power 6 with
                   divisor 7.5 gives 6 * 11.5 / 7.5 = 9.2, stored as 9 and halved to 4. */
                const double v = pv[j] < 0 ? -pv[j] : pv[j];
                /* Going through int makes large results wrap modulo 65536 instead of saturating:
                   power 255, value 600, divisor 1.0 gives 229755, kept as 33147. */
                const uint16_t d = (uint16_t)(int)((double)power[i] * (v * 1.5 + 1.0) / div[k]);
                const uint16_t h = (uint16_t)(int)((double)(d >> 1) + 0.5);
                printf("{%u, %d, %.1f, %u, %u},\n", power[i], pv[j], div[k], d, h);
            }
}

/* Splits an amount over the masked parts in inverse proportion to their weights. Row 0, mask 0x03,
   amount 99: weights 1 and 3 become shares 3 and 1, q is 24.75, and the losses are 74 and 24. Each
   loss truncates separately, so the total may fall short of the amount. */
static void spread(void) {
    static const short w[][6] = {{1, 3, 9, 9, 9, 9}, {7, 2, 5, 11, 0, -4}, {100, 30, 17, 3, 1, 64}};
    static const unsigned char masks[] = {0x01, 0x03, 0x15, 0x3F, 0x2A};
    static const uint16_t amounts[] = {1, 99, 1000, 65535};
    printf("// spread: weights row, mask, amount -> six losses\n");
    for (int r = 0; r < 3; ++r)
        for (int m = 0; m < 5; ++m)
            for (int a = 0; a < 4; ++a) {
                float f[6], top = 0.0f, sum = 0.0f;
                for (int i = 0; i < 6; ++i) {
                    f[i] = (float)w[r][i];
                    /* Raising weights to at least 1 keeps the 0 and -4 of row 1 from dividing by
                       zero or turning a share negative. */
                    if (f[i] < 1.0f) f[i] = 1.0f;
                    if (((masks[m] >> i) & 1) && f[i] > top) top = f[i];
                }
                for (int i = 0; i < 6; ++i) {
                    f[i] = top / f[i];
                    if ((masks[m] >> i) & 1) sum += f[i];
                }
                /* An empty mask would leave the sum at 0; 1 keeps the next division defined. */
                if (sum == 0.0f) sum = 1.0f;
                const float q = (float)amounts[a] / sum;
                printf("{%d, 0x%02X, %u, {", r, masks[m], amounts[a]);
                for (int i = 0; i < 6; ++i) printf("%d%s", ((masks[m] >> i) & 1) ? (int)(f[i] * q) : 0, i < 5 ? ", " : "}},\n");
            }
}

/* The sections share no state, so this order only sets the order of the printed tables. */
int main(void) {
    intro();
    damage();
    spread();
    return 0;
}
