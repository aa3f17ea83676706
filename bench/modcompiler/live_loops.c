/* The loops whose live-generated forms are timed against the same C built for
 * the host (-O2 -fno-tree-vectorize, not inlined): a dependent chain, two
 * independent accumulators, a table-driven CRC-32, a byte copy, a bytecode
 * interpreter, binary searches and recursive calls. */
#ifndef CV_LOOP_NAME
#define CV_LOOP_NAME(name) name
#endif
__attribute__((noinline)) unsigned CV_LOOP_NAME(checksum)(const unsigned* p, int n) {
    unsigned h = 2166136261u;
    for (int i = 0; i < n; ++i) h = (h ^ p[i]) * 16777619u;
    return h;
}
__attribute__((noinline)) int CV_LOOP_NAME(two_sums)(const int* p, int n) {
    int a = 0, b = 0;
    for (int i = 0; i < n; i += 2) {
        a += p[i];
        b += p[i + 1] ^ i;
    }
    return a ^ b;
}

/* The loop shapes of mod code, each against its host build. */
__attribute__((noinline)) unsigned CV_LOOP_NAME(crc32_bytes)(const unsigned char* p, int n, const unsigned* table) {
    unsigned crc = ~0u;
    for (int i = 0; i < n; ++i) crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}
/* A byte copy (kept a loop: not turned into a call of memcpy). */
#if defined(__clang__)
#define CV_KEPT_LOOP __attribute__((noinline, no_builtin("memcpy")))
#else
#define CV_KEPT_LOOP __attribute__((noinline, optimize("no-tree-loop-distribute-patterns")))
#endif
CV_KEPT_LOOP void CV_LOOP_NAME(copy_bytes)(
    unsigned char* dst, const unsigned char* src, int n) {
    for (int i = 0; i < n; ++i) dst[i] = src[i];
}
/* A small bytecode interpreter: one switch per step. */
__attribute__((noinline)) int CV_LOOP_NAME(interpret)(const unsigned char* code, int steps, int acc) {
    int pc = 0;
    for (int s = 0; s < steps; ++s) {
        const unsigned char op = code[pc & 63];
        ++pc;
        switch (op & 7) {
        case 0: acc += 3; break;
        case 1: acc ^= acc >> 3; break;
        case 2: acc *= 5; break;
        case 3: acc -= pc; break;
        case 4: acc = (int)(((unsigned)acc << 1) | ((unsigned)acc >> 31)); break;
        case 5: if (acc & 1) pc += 2; break;
        case 6: acc += code[(pc + 7) & 63]; break;
        default: acc = ~acc; break;
        }
    }
    return acc;
}
/* Binary searches of `keys` keys in a sorted array. */
__attribute__((noinline)) int CV_LOOP_NAME(search_keys)(const int* sorted, int n, int keys) {
    int found = 0;
    for (int k = 0; k < keys; ++k) {
        const int key = k * 7;
        int lo = 0, hi = n - 1;
        while (lo <= hi) {
            const int mid = (lo + hi) >> 1;
            const int v = sorted[mid];
            if (v == key) {
                ++found;
                break;
            }
            if (v < key)
                lo = mid + 1;
            else
                hi = mid - 1;
        }
    }
    return found;
}
/* Recursive calls. */
__attribute__((noinline)) int CV_LOOP_NAME(fib)(int n) {
    return n < 2 ? n : CV_LOOP_NAME(fib)(n - 1) + CV_LOOP_NAME(fib)(n - 2);
}

/* Short functions (10-30 instructions), timed a call at a time; the first only
 * returns its argument, which leaves the cost of a call alone. */
__attribute__((noinline)) unsigned CV_LOOP_NAME(identity)(unsigned x) { return x; }
/* Bit tricks: population count, lowest set bit, byte swap. */
__attribute__((noinline)) unsigned CV_LOOP_NAME(bit_tricks)(unsigned x) {
    unsigned c = x - ((x >> 1) & 0x55555555u);
    c = (c & 0x33333333u) + ((c >> 2) & 0x33333333u);
    c = (((c + (c >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24;
    const unsigned low = x & (0u - x);
    unsigned r = (x >> 16) | (x << 16);
    r = ((r & 0x00FF00FFu) << 8) | ((r >> 8) & 0x00FF00FFu);
    return c ^ low ^ r;
}
/* An xorshift generator beside an LCG, their states in memory. */
__attribute__((noinline)) unsigned CV_LOOP_NAME(next_random)(unsigned* state) {
    unsigned x = state[0];
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    state[0] = x;
    state[1] = state[1] * 1664525u + 1013904223u;
    return x ^ (state[1] >> 7);
}
/* Decimal and hexadecimal text of a number. */
__attribute__((noinline)) int CV_LOOP_NAME(format_decimal)(char* out, unsigned v) {
    char digits[12];
    int n = 0;
    do {
        digits[n++] = (char)('0' + v % 10);
        v /= 10;
    } while (v != 0);
    for (int i = 0; i < n; ++i) out[i] = digits[n - 1 - i];
    out[n] = 0;
    return n;
}
__attribute__((noinline)) int CV_LOOP_NAME(format_hex)(char* out, unsigned v) {
    for (int i = 0; i < 8; ++i) out[i] = "0123456789abcdef"[(v >> (28 - 4 * i)) & 15];
    out[8] = 0;
    return 8;
}
/* A small copy. */
CV_KEPT_LOOP void CV_LOOP_NAME(copy_small)(unsigned char* dst, const unsigned char* src, int n) {
    for (int i = 0; i < n; ++i) dst[i] = src[i];
}
