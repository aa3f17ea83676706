/* A state machine of thousands of compares and branches: 64 states, each a
   chain of 32 tests of the input byte (equal to a constant, or below one)
   choosing the next state and what to add, over a text made in memory, as a
   lexer or a protocol parser made by a generator reads its input. */
// cv-call: prog_state_machine 1
// cv-bench: prog_state_machine 8
typedef unsigned int u32;
typedef unsigned char u8;

static u8 text[4096];

#define RULE(s, k)                                                                          \
    else if ((k) & 1 ? c < (u32)((((s) * 37 + (k) * 11) & 127) + 8)                        \
                     : c == (u32)((((s) * 53 + (k) * 29) & 63) + 32)) {                      \
        next = (((s) * 7 + (k) * 13) & 63);                                                 \
        acc += (k) + 1;                                                                     \
    }
#define RULES4(s, k) RULE(s, k) RULE(s, k + 1) RULE(s, k + 2) RULE(s, k + 3)
#define RULES32(s) RULES4(s, 0) RULES4(s, 4) RULES4(s, 8) RULES4(s, 12) RULES4(s, 16) RULES4(s, 20) RULES4(s, 24) RULES4(s, 28)
#define STATE(s)                      \
    case s:                           \
        if (c == 0) next = 0;         \
        RULES32(s)                    \
        else next = ((s) + 1) & 63;   \
        break;
#define STATES8(s) STATE(s) STATE(s + 1) STATE(s + 2) STATE(s + 3) STATE(s + 4) STATE(s + 5) STATE(s + 6) STATE(s + 7)

static u32 run(const u8* p, u32 n) {
    u32 st = 0, acc = 0;
    for (u32 i = 0; i < n; ++i) {
        const u32 c = p[i];
        u32 next = 0;
        switch (st) {
            STATES8(0) STATES8(8) STATES8(16) STATES8(24) STATES8(32) STATES8(40) STATES8(48) STATES8(56)
        }
        acc = acc * 3 + next;
        st = next;
    }
    return acc ^ st;
}

u32 prog_state_machine(u32 scale) {
    u32 h = 5381, s = 12345;
    for (u32 round = 0; round < scale; ++round) {
        for (int i = 0; i < 4096; ++i) {
            s = s * 1664525u + 1013904223u;
            text[i] = (u8)(32 + ((s >> 24) % 96));
        }
        h = (h * 33u) ^ run(text, 4096);
    }
    return h;
}
