/* An LZ77 compressor and decompressor: a table of the last place of each hash
   of three bytes finds matches in 4 KiB of text made from a small vocabulary,
   written as literal runs and (length, distance) pairs; the text is then
   rebuilt and compared. */
// cv-call: prog_lz77 1
// cv-bench: prog_lz77 8
typedef unsigned int u32;
typedef unsigned char u8;

#define SIZE 4096

// packed cannot overflow: the costliest mix is one literal before a three-byte match, 5 bytes
// written for 4 read.
static u8 text[SIZE], packed[SIZE * 2], unpacked[SIZE];
static int last[4096];

static const char* const kWords[] = {"the ", "mod ", "code ", "runs ", "at ", "native ", "speed ", "in ", "a ", "game ",
                                     "loop ", "every ", "frame ", "of ", "it ", "and "};

static u32 compress(void) {
    for (int i = 0; i < 4096; ++i) last[i] = -1;
    u32 out = 0, at = 0, run_start = 0;
    while (at < SIZE) {
        int best = 0, dist = 0;
        if (at + 3 <= SIZE) {
            // The top 12 bits of the product index last, giving 0 to 4095.
            const u32 key = ((u32)text[at] << 16 | (u32)text[at + 1] << 8 | text[at + 2]) * 2654435761u >> 20;
            const int prev = last[key];
            last[key] = (int)at;
            if (prev >= 0 && at - (u32)prev < 4096) {
                // Different triples can share a slot, so the bytes are compared and fewer than
                // three equal ones count as no match. The cap of 130 makes the stored length at
                // most 127, which fits beside the 0x80 flag. prev + n may run past at, giving an
                // overlapping match.
                int n = 0;
                while (at + n < SIZE && n < 130 && text[prev + n] == text[at + n]) ++n;
                if (n >= 3) {
                    best = n;
                    dist = (int)at - prev;
                }
            }
        }
        if (best == 0) {
            ++at;
            // A run is flushed at 127 so that its tag stays below 0x80, and at the end of the text
            // so that no literals are lost.
            if (at - run_start == 127 || at == SIZE) {
                packed[out++] = (u8)(at - run_start);
                for (u32 i = run_start; i < at; ++i) packed[out++] = text[i];
                run_start = at;
            }
            continue;
        }
        if (at > run_start) {
            packed[out++] = (u8)(at - run_start);
            for (u32 i = run_start; i < at; ++i) packed[out++] = text[i];
        }
        packed[out++] = (u8)(0x80 | (best - 3));
        packed[out++] = (u8)(dist >> 8);
        packed[out++] = (u8)dist;
        at += (u32)best;
        // Literals up to here are written, so the next run starts after the match.
        run_start = at;
    }
    return out;
}

static u32 decompress(u32 size) {
    u32 in = 0, out = 0;
    while (in < size) {
        const u32 tag = packed[in++];
        if (tag & 0x80) {
            const u32 n = (tag & 0x7F) + 3, dist = (u32)packed[in] << 8 | packed[in + 1];
            in += 2;
            // Copies one byte at a time because source and target may overlap: distance 1 and
            // length 5 repeat the previous byte five times.
            for (u32 i = 0; i < n; ++i, ++out) unpacked[out] = unpacked[out - dist];
        } else {
            for (u32 i = 0; i < tag; ++i) unpacked[out++] = packed[in++];
        }
    }
    return out;
}

u32 prog_lz77(u32 scale) {
    u32 s = 8, h = 5381;
    for (u32 round = 0; round < scale; ++round) {
        for (u32 at = 0; at < SIZE;) {
            s = s * 1103515245u + 12345u;
            const char* w = kWords[(s >> 16) & 15];
            for (; *w && at < SIZE; ++w) text[at++] = (u8)(((s >> 28) == 0 && *w == ' ') ? '.' : *w);
        }
        const u32 size = compress();
        const u32 back = decompress(size);
        u32 same = back == SIZE;
        for (u32 i = 0; i < SIZE && same; ++i) same = unpacked[i] == text[i];
        for (u32 i = 0; i < size; i += 3) h = (h * 33u) ^ packed[i];
        // size stays well below bit 31, so the comparison result lands in a bit of its own.
        h = (h * 33u) ^ size ^ (same << 31);
    }
    return h;
}
