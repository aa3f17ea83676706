/* A Feistel block cipher of rotates and table lookups: four 256-word S-boxes
   and an 18-word key array made from a key by an xorshift generator, sixteen
   rounds a block, a buffer encrypted in CBC mode and decrypted again. */
// cv-call: prog_block_cipher 1
// cv-bench: prog_block_cipher 1
typedef unsigned int u32;

static u32 sbox[4][256];
static u32 keys[18];
static u32 buffer[2048];

static u32 rotl(u32 x, int n) { return (x << n) | (x >> (32 - n)); }

static u32 mix(u32 x) {
    return rotl(((sbox[0][x >> 24] + sbox[1][(x >> 16) & 255]) ^ sbox[2][(x >> 8) & 255]) + sbox[3][x & 255], 3);
}

static void schedule(u32 key) {
    u32 s = key | 1;
    for (int b = 0; b < 4; ++b)
        for (int i = 0; i < 256; ++i) {
            s ^= s << 13;
            s ^= s >> 17;
            s ^= s << 5;
            sbox[b][i] = s;
        }
    for (int i = 0; i < 18; ++i) keys[i] = rotl(key, i + 1) ^ sbox[i & 3][i * 13];
}

static void encrypt(u32* l, u32* r) {
    u32 a = *l, b = *r;
    for (int i = 0; i < 16; i += 2) {
        a ^= keys[i];
        b ^= mix(a);
        b ^= keys[i + 1];
        a ^= mix(b);
    }
    *l = b ^ keys[17];
    *r = a ^ keys[16];
}

static void decrypt(u32* l, u32* r) {
    u32 a = *l, b = *r;
    for (int i = 17; i > 1; i -= 2) {
        a ^= keys[i];
        b ^= mix(a);
        b ^= keys[i - 1];
        a ^= mix(b);
    }
    *l = b ^ keys[0];
    *r = a ^ keys[1];
}

u32 prog_block_cipher(u32 scale) {
    u32 h = 5381;
    for (u32 round = 0; round < scale; ++round) {
        schedule(0x1234567u + round * 0x9E3779B9u);
        for (int i = 0; i < 2048; ++i) buffer[i] = (u32)i * 2654435761u;
        u32 cl = 0x01234567u, cr = 0x89ABCDEFu;
        for (int i = 0; i < 2048; i += 2) {
            u32 l = buffer[i] ^ cl, r = buffer[i + 1] ^ cr;
            encrypt(&l, &r);
            buffer[i] = cl = l;
            buffer[i + 1] = cr = r;
        }
        for (int i = 0; i < 2048; ++i) h = (h * 33u) ^ buffer[i];
        u32 pl = 0x01234567u, pr = 0x89ABCDEFu;
        for (int i = 0; i < 2048; i += 2) {
            u32 l = buffer[i], r = buffer[i + 1];
            decrypt(&l, &r);
            l ^= pl;
            r ^= pr;
            pl = buffer[i];
            pr = buffer[i + 1];
            h += (l != (u32)i * 2654435761u) + (r != (u32)(i + 1) * 2654435761u);
        }
    }
    return h;
}
