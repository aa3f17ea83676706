/* Multi-word arithmetic: numbers of 32 words multiplied schoolbook style with
   64-bit products and carries, added and shifted, as a modular exponent or a
   checksum over big numbers works. */
// cv-call: prog_bigint 1
// cv-bench: prog_bigint 8
typedef unsigned int u32;
typedef unsigned long long u64;

#define WORDS 32

static u32 x[WORDS], y[WORDS], product[2 * WORDS];

static void multiply(const u32* a, const u32* b, u32* out) {
    for (int i = 0; i < 2 * WORDS; ++i) out[i] = 0;
    for (int i = 0; i < WORDS; ++i) {
        u64 carry = 0;
        const u64 ai = a[i];
        for (int j = 0; j < WORDS; ++j) {
            const u64 t = ai * b[j] + out[i + j] + carry;
            out[i + j] = (u32)t;
            carry = t >> 32;
        }
        out[i + WORDS] = (u32)carry;
    }
}

static u32 add(u32* a, const u32* b) {
    u64 carry = 0;
    for (int i = 0; i < WORDS; ++i) {
        const u64 t = (u64)a[i] + b[i] + carry;
        a[i] = (u32)t;
        carry = t >> 32;
    }
    return (u32)carry;
}

u32 prog_bigint(u32 scale) {
    u32 s = 17, h = 5381;
    for (int i = 0; i < WORDS; ++i) {
        s = s * 1664525u + 1013904223u;
        x[i] = s;
        s = s * 1664525u + 1013904223u;
        y[i] = s;
    }
    for (u32 round = 0; round < scale * 24u; ++round) {
        multiply(x, y, product);
        /* The high half becomes the next x, the low half is added to y. */
        for (int i = 0; i < WORDS; ++i) x[i] = product[WORDS + i] | 1;
        h += add(y, product);
        for (int i = WORDS - 1; i > 0; --i) y[i] = y[i] << 1 | y[i - 1] >> 31;
        y[0] = y[0] << 1 | 1;
        h = (h * 33u) ^ product[round & (2 * WORDS - 1)];
    }
    return h;
}
