/* SHA-256 of a message made in memory: the compression function's rotates,
   its table of 64 round constants and the message schedule, over `scale`
   messages of 2 KiB; the result folds the digests. */
// cv-call: prog_sha256 1
// cv-bench: prog_sha256 16
typedef unsigned int u32;
typedef unsigned char u8;

static const u32 kRound[64] = {
    0x428a2f98u, 0x71374491u, 0xb5c0fbcfu, 0xe9b5dba5u, 0x3956c25bu, 0x59f111f1u, 0x923f82a4u, 0xab1c5ed5u,
    0xd807aa98u, 0x12835b01u, 0x243185beu, 0x550c7dc3u, 0x72be5d74u, 0x80deb1feu, 0x9bdc06a7u, 0xc19bf174u,
    0xe49b69c1u, 0xefbe4786u, 0x0fc19dc6u, 0x240ca1ccu, 0x2de92c6fu, 0x4a7484aau, 0x5cb0a9dcu, 0x76f988dau,
    0x983e5152u, 0xa831c66du, 0xb00327c8u, 0xbf597fc7u, 0xc6e00bf3u, 0xd5a79147u, 0x06ca6351u, 0x14292967u,
    0x27b70a85u, 0x2e1b2138u, 0x4d2c6dfcu, 0x53380d13u, 0x650a7354u, 0x766a0abbu, 0x81c2c92eu, 0x92722c85u,
    0xa2bfe8a1u, 0xa81a664bu, 0xc24b8b70u, 0xc76c51a3u, 0xd192e819u, 0xd6990624u, 0xf40e3585u, 0x106aa070u,
    0x19a4c116u, 0x1e376c08u, 0x2748774cu, 0x34b0bcb5u, 0x391c0cb3u, 0x4ed8aa4au, 0x5b9cca4fu, 0x682e6ff3u,
    0x748f82eeu, 0x78a5636fu, 0x84c87814u, 0x8cc70208u, 0x90befffau, 0xa4506cebu, 0xbef9a3f7u, 0xc67178f2u,
};

static u8 message[2048 + 64];

// n must be 1 to 31: with 0 the left shift would be by 32, which is undefined for a 32-bit value.
static u32 ror(u32 x, int n) { return (x >> n) | (x << (32 - n)); }

// Mixes one 64-byte block into state, which carries the result from block to block, so blocks must
// be passed in message order.
static void compress(u32 state[8], const u8* block) {
    u32 w[64];
    // Words are read big-endian whatever the host's byte order. The casts come before the shifts
    // because a u8 promotes to int, where a high byte shifted by 24 would reach the sign bit.
    for (int i = 0; i < 16; ++i)
        w[i] = (u32)block[4 * i] << 24 | (u32)block[4 * i + 1] << 16 | (u32)block[4 * i + 2] << 8 | block[4 * i + 3];
    for (int i = 16; i < 64; ++i) {
        const u32 s0 = ror(w[i - 15], 7) ^ ror(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const u32 s1 = ror(w[i - 2], 17) ^ ror(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    u32 a = state[0], b = state[1], c = state[2], d = state[3], e = state[4], f = state[5], g = state[6], h = state[7];
    for (int i = 0; i < 64; ++i) {
        const u32 t1 = h + (ror(e, 6) ^ ror(e, 11) ^ ror(e, 25)) + ((e & f) ^ (~e & g)) + kRound[i] + w[i];
        const u32 t2 = (ror(a, 2) ^ ror(a, 13) ^ ror(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        // The order matters: each variable takes its neighbour's old value before that neighbour
        // is overwritten. e must be set from d before d takes c, and a comes last since t1 and t2
        // already hold what it needs.
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    // The working variables are added to the previous state, not stored over it.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
    state[5] += f;
    state[6] += g;
    state[7] += h;
}

// Writes the eight result words to state, whose earlier content is ignored. n must be below 2^29,
// since the length in bits is kept in 32 bits.
static void digest(const u8* data, u32 n, u32 state[8]) {
    static const u32 kStart[8] = {0x6a09e667u, 0xbb67ae85u, 0x3c6ef372u, 0xa54ff53au,
                                  0x510e527fu, 0x9b05688cu, 0x1f83d9abu, 0x5be0cd19u};
    for (int i = 0; i < 8; ++i) state[i] = kStart[i];
    u32 at = 0;
    for (; at + 64 <= n; at += 64) compress(state, data + at);
    // Room for the tail with its padding, which takes one or two blocks. For n = 2079 the tail is
    // 31 bytes: the marker goes to index 31, zeros fill 32 to 55, and the length 16632 (0x40F8)
    // puts 0x40 at 62 and 0xF8 at 63.
    u8 last[128];
    u32 rest = n - at, i = 0;
    for (; i < rest; ++i) last[i] = data[at + i];
    last[i++] = 0x80;
    // The marker byte and the 8 length bytes must fit after the tail. With 55 bytes left the
    // marker lands at 55 and the length at 56 to 63, exactly one block; with 56 a second block is
    // needed.
    const u32 end = rest < 56 ? 64 : 128;
    for (; i < end - 8; ++i) last[i] = 0;
    const u32 bits = n * 8;
    last[end - 8] = last[end - 7] = last[end - 6] = last[end - 5] = 0;
    last[end - 4] = (u8)(bits >> 24);
    last[end - 3] = (u8)(bits >> 16);
    last[end - 2] = (u8)(bits >> 8);
    last[end - 1] = (u8)bits;
    compress(state, last);
    if (end == 128) compress(state, last + 64);
}

u32 prog_sha256(u32 scale) {
    u32 h = 5381;
    for (u32 m = 0; m < scale; ++m) {
        // The seed depends on m, so each message has its own content whatever the scale.
        u32 s = 0x2545F491u + m;
        for (int i = 0; i < 2048 + 64; ++i) {
            s = s * 1103515245u + 12345u;
            message[i] = (u8)(s >> 16);
        }
        u32 state[8];
        // Lengths cycle through 2048 to 2079, so the tail is 0 to 31 bytes and the padding here
        // always fits one block. At m = 0 the tail is empty and the last block is padding alone.
        digest(message, 2048 + (m & 31), state);
        for (int i = 0; i < 8; ++i) h = (h * 33u) ^ state[i];
    }
    return h;
}
