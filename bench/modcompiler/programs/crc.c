/* CRC-32 (reflected, table-driven, the table made first) and CRC-16/CCITT
   (bit by bit) over a buffer made in memory. */
// cv-call: prog_crc 1
// cv-bench: prog_crc 4
typedef unsigned int u32;
typedef unsigned char u8;

static u32 table[256];
static u8 data[8192];

static void make_table(void) {
    for (u32 i = 0; i < 256; ++i) {
        u32 c = i;
        for (int k = 0; k < 8; ++k) c = c & 1 ? (c >> 1) ^ 0xEDB88320u : c >> 1;
        table[i] = c;
    }
}

static u32 crc32(const u8* p, u32 n) {
    u32 crc = ~0u;
    for (u32 i = 0; i < n; ++i) crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

static u32 crc16(const u8* p, u32 n) {
    u32 crc = 0xFFFF;
    for (u32 i = 0; i < n; ++i) {
        crc ^= (u32)p[i] << 8;
        for (int k = 0; k < 8; ++k) crc = crc & 0x8000 ? ((crc << 1) ^ 0x1021) & 0xFFFF : (crc << 1) & 0xFFFF;
    }
    return crc;
}

u32 prog_crc(u32 scale) {
    make_table();
    u32 s = 31337, h = 5381;
    for (u32 round = 0; round < scale; ++round) {
        for (int i = 0; i < 8192; ++i) {
            s = s * 1664525u + 1013904223u;
            data[i] = (u8)(s >> 23);
        }
        h = (h * 33u) ^ crc32(data, 8192);
        h = (h * 33u) ^ crc16(data, 1024);
    }
    return h;
}
