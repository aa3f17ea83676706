/* 64-bit Montgomery multiplication on 32-bit halves: Fermat tests a^(m-1) mod m
   for odd moduli below 2^63, each product of two 64-bit numbers made from four
   32 x 32 products and reduced without a division. */
// cv-call: prog_montgomery 2
// cv-bench: prog_montgomery 4
typedef unsigned int u32;
typedef unsigned long long u64;

static void mul128(u64 a, u64 b, u64* hi, u64* lo) {
    const u64 a0 = (u32)a, a1 = a >> 32, b0 = (u32)b, b1 = b >> 32;
    const u64 p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const u64 mid = (p00 >> 32) + (u32)p01 + (u32)p10;
    *lo = (mid << 32) | (u32)p00;
    *hi = p11 + (p01 >> 32) + (p10 >> 32) + (mid >> 32);
}

struct mont {
    u64 m, minv, r2;  /* minv = -m^-1 mod 2^64, r2 = 2^128 mod m */
};

static u64 redc(const struct mont* c, u64 hi, u64 lo) {
    const u64 q = lo * c->minv;
    u64 qh, ql;
    mul128(q, c->m, &qh, &ql);
    const u64 sum = lo + ql;
    u64 r = hi + qh + (sum < lo);
    if (r >= c->m) r -= c->m;
    return r;
}

static u64 montmul(const struct mont* c, u64 a, u64 b) {
    u64 hi, lo;
    mul128(a, b, &hi, &lo);
    return redc(c, hi, lo);
}

static void setup(struct mont* c, u64 m) {
    u64 inv = m;
    for (int i = 0; i < 5; ++i) inv *= 2 - m * inv;
    c->m = m;
    c->minv = 0 - inv;
    u64 r = 1;
    for (int i = 0; i < 128; ++i) {
        r <<= 1;
        if (r >= m) r -= m;
    }
    c->r2 = r;
}

static u64 powmod(const struct mont* c, u64 a, u64 e) {
    u64 x = montmul(c, a, c->r2), acc = montmul(c, 1, c->r2);
    while (e) {
        if (e & 1) acc = montmul(c, acc, x);
        x = montmul(c, x, x);
        e >>= 1;
    }
    return redc(c, 0, acc);
}

u32 prog_montgomery(u32 scale) {
    u64 seed = 0x9E3779B97F4A7C15ull;
    u32 h = 5381;
    for (u32 t = 0; t < scale * 16u; ++t) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        const u64 m = (seed >> 2) | 1 | (1ull << 61);
        struct mont c;
        setup(&c, m);
        for (u32 a = 2; a < 6; ++a) {
            const u64 r = powmod(&c, a, m - 1);
            h = (h * 33u) ^ (u32)r ^ (u32)(r >> 32);
        }
    }
    return h;
}
