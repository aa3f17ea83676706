/* A radix-2 complex FFT of 512 points in single precision: twiddles from a
   rotation recurrence, the bit-reversal permutation, the butterflies, forward
   then inverse; the result folds the bits. */
// cv-call: prog_fft_float 1
// cv-bench: prog_fft_float 4
typedef unsigned int u32;

#define POINTS 512

static float re[POINTS], im[POINTS];
static float wr[POINTS / 2], wi[POINTS / 2];

static void twiddles(void) {
    /* cos and sin of 2 pi / POINTS by their series, then rotated on. */
    const double t = 6.283185307179586 / POINTS;
    // term holds t^k / k! and k % 4 picks the series and the sign: k = 1 adds t to s, k = 2 takes
    // t^2 / 2 from c.
    double c = 1, s = 0, term = 1;
    for (int k = 1; k < 12; ++k) {
        term *= t / k;
        if (k % 4 == 1) s += term;
        else if (k % 4 == 2) c -= term;
        else if (k % 4 == 3) s -= term;
        else c += term;
    }
    // The rotation runs in double because rounding errors build up over its 256 steps; only the
    // stored values are narrowed to float.
    double x = 1, y = 0;
    for (int i = 0; i < POINTS / 2; ++i) {
        wr[i] = (float)x;
        wi[i] = (float)-y;
        const double nx = x * c - y * s;
        y = x * s + y * c;
        x = nx;
    }
}

static void fft(int inverse) {
    // j counts in bit-reversed order by carrying from the top bit down: i = 1, 2, 3 gives j = 256,
    // 128, 384.
    for (u32 i = 1, j = 0; i < POINTS; ++i) {
        u32 bit = POINTS >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        // Each pair comes up twice, so swapping only when i < j keeps the second visit from
        // undoing the first.
        if (i < j) {
            float t = re[i];
            re[i] = re[j];
            re[j] = t;
            t = im[i];
            im[i] = im[j];
            im[j] = t;
        }
    }
    for (u32 len = 2; len <= POINTS; len <<= 1) {
        // One table serves all stages: len = 8 gives step 64, so k = 0 to 3 reads entries 0, 64,
        // 128 and 192.
        const u32 step = POINTS / len;
        for (u32 i = 0; i < POINTS; i += len)
            for (u32 k = 0; k < len / 2; ++k) {
                const float cr = wr[k * step], ci = inverse ? -wi[k * step] : wi[k * step];
                const u32 a = i + k, b = i + k + len / 2;
                const float tr = re[b] * cr - im[b] * ci;
                const float ti = re[b] * ci + im[b] * cr;
                // The b half is written first because it needs re[a] and im[a] before they are
                // updated.
                re[b] = re[a] - tr;
                im[b] = im[a] - ti;
                re[a] += tr;
                im[a] += ti;
            }
    }
    if (inverse)
        for (u32 i = 0; i < POINTS; ++i) {
            re[i] *= 1.0f / POINTS;
            im[i] *= 1.0f / POINTS;
        }
}

static u32 fold(u32 h, float f) {
    // Folds the exact bit pattern, so a difference in the last bit of a result changes the hash.
    union {
        float f;
        u32 u;
    } v;
    v.f = f;
    return (h * 33u) ^ v.u;
}

u32 prog_fft_float(u32 scale) {
    twiddles();
    u32 s = 11, h = 5381;
    for (u32 round = 0; round < scale * 2u; ++round) {
        for (int i = 0; i < POINTS; ++i) {
            s = s * 1664525u + 1013904223u;
            re[i] = (float)(int)(s >> 20) * 0.001f;
            im[i] = (float)(int)((s >> 8) & 1023) * -0.002f;
        }
        fft(0);
        for (int i = 0; i < POINTS; i += 5) h = fold(fold(h, re[i]), im[i]);
        fft(1);
        for (int i = 0; i < POINTS; i += 5) h = fold(fold(h, re[i]), im[i]);
    }
    return h;
}
