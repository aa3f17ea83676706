/* Loops with early exits: the first entered through a beq zero, zero into its
   middle, loops closed by bnel/beql whose delay slots load bytes, byte loops of
   one pointer, and a nested loop with a break. */
typedef unsigned char u8;
typedef unsigned u32;
__attribute__((noinline)) u32 search(const u8 *buf, u32 n, u32 key) {
    u32 first = 0xFFFFFFFFu, count = 0, len = 0, pair = 0xFFFFFFFFu;
    for (u32 i = 0; i < n; i++) { if (buf[i] == (u8)key) { first = i; break; } }
    for (u32 i = 0; i < n; i++) { if (buf[i] < 0x40) continue; if (buf[i] == 0xFF) break; count++; }
    while (len < n && buf[len]) len++;
    for (u32 i = 0; i + 1 < n && pair == 0xFFFFFFFFu; i++)
        for (u32 j = i + 1; j < n && j < i + 4; j++)
            if ((u8)(buf[i] + buf[j]) == (u8)(key >> 8)) { pair = i << 8 | j; break; }
    return (first & 0xFF) | (count & 0xFF) << 8 | (len & 0xFF) << 16 | (pair & 0xFF) << 24;
}
static u8 buffer[96];
unsigned cv_check(void) {
    u32 h = 0, seed = 0x1234567u;
    for (u32 round = 0; round < 24; round++) {
        for (u32 i = 0; i < sizeof buffer; i++) {
            seed = seed * 1103515245u + 12345u;
            buffer[i] = (u8)(seed >> 16);
        }
        if (round & 1) buffer[(round * 7) % sizeof buffer] = 0;
        if (round & 2) buffer[(round * 5) % sizeof buffer] = 0xFF;
        for (u32 n = 0; n < 80; n += 1 + round % 9) {
            const u32 key = (u32)buffer[(n * 3) % sizeof buffer] | (seed >> 8 & 0xFF00);
            h = (h << 5 | h >> 27) ^ search(buffer + (round & 7), n, key);
        }
    }
    return h;
}
