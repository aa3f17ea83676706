/* An open-addressing hash table of 4,096 slots (multiplicative hash, linear
   probing): keys from a generator inserted with counts, then looked up, half of
   them absent. */
// cv-call: prog_hash_table 1
// cv-bench: prog_hash_table 2
typedef unsigned int u32;

#define SLOTS 4096

static u32 slot_keys[SLOTS];
static u32 slot_counts[SLOTS];

static u32 slot_of(u32 key) { return (key * 2654435761u) >> 20; }

static void insert(u32 key) {
    u32 at = slot_of(key);
    for (;;) {
        if (slot_keys[at] == key) {
            ++slot_counts[at];
            return;
        }
        if (slot_keys[at] == 0) {
            slot_keys[at] = key;
            slot_counts[at] = 1;
            return;
        }
        at = (at + 1) & (SLOTS - 1);
    }
}

static u32 find(u32 key) {
    for (u32 at = slot_of(key);; at = (at + 1) & (SLOTS - 1)) {
        if (slot_keys[at] == key) return slot_counts[at];
        if (slot_keys[at] == 0) return 0;
    }
}

u32 prog_hash_table(u32 scale) {
    u32 h = 5381;
    for (u32 round = 0; round < scale; ++round) {
        for (int i = 0; i < SLOTS; ++i) slot_keys[i] = slot_counts[i] = 0;
        u32 s = 1 + round;
        for (int i = 0; i < 3000; ++i) {
            s = s * 1664525u + 1013904223u;
            insert((s >> 19) * 2 + 2);
        }
        u32 found = 0;
        for (u32 k = 1; k < 8192; ++k) found += find(k) * k;
        h = (h * 33u) ^ found;
    }
    return h;
}
