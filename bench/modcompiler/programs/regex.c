/* A regular-expression matcher (literals, '.', '*', '+', '?', '^' and '$',
   backtracking by recursion) run over lines of text made in memory for a set
   of patterns; the result counts and places the matches. */
// cv-call: prog_regex 1
// cv-bench: prog_regex 1
typedef unsigned int u32;
typedef unsigned char u8;

// 47 letters and a terminator each; the matcher finds the end of a line by its '\0' alone.
static char lines[64][48];

static int match_here(const char* re, const char* text);

// Takes `least` mandatory copies of c, then tries the rest of the pattern after each further copy,
// shortest run first. For "ab*c" on "abbc" it starts at "bbc" with the rest "c", fails at both b's
// and succeeds at the c.
static int match_repeat(int least, int c, const char* re, const char* text) {
    int n = 0;
    while (n < least) {
        if (*text == '\0' || (*text != c && c != '.')) return 0;
        ++text;
        ++n;
    }
    // The rest is tried before another character is taken, so a run of no extra copies can match.
    // The condition steps text forward even on a mismatch, but then the loop ends, unless c is
    // '.', and text is not read again.
    do {
        if (match_here(re, text)) return 1;
    } while (*text != '\0' && (*text++ == c || c == '.'));
    return 0;
}

static int match_here(const char* re, const char* text) {
    for (;;) {
        // The end of the pattern is a match wherever the text stands. This test also comes first
        // so that re[1] is read only when re[0] is not the terminator.
        if (re[0] == '\0') return 1;
        if (re[1] == '*') return match_repeat(0, re[0], re + 2, text);
        if (re[1] == '+') return match_repeat(1, re[0], re + 2, text);
        if (re[1] == '?') {
            // Tries with the optional character first; if the rest then fails, the loop goes on
            // without it from the same place in the text.
            if (*text != '\0' && (re[0] == '.' || re[0] == *text) && match_here(re + 2, text + 1)) return 1;
            re += 2;
            continue;
        }
        // '$' is an anchor only as the last character of the pattern; anywhere else it falls
        // through and is compared as a literal.
        if (re[0] == '$' && re[1] == '\0') return *text == '\0';
        if (*text != '\0' && (re[0] == '.' || re[0] == *text)) {
            ++re;
            ++text;
            continue;
        }
        return 0;
    }
}

/* The place of the first match, or -1. */
static int match(const char* re, const char* text) {
    if (re[0] == '^') return match_here(re + 1, text) ? 0 : -1;
    const char* start = text;
    // The test comes after the attempt, so the empty tail at the terminator is tried too; a
    // pattern that can match nothing needs that on an empty line.
    do {
        if (match_here(re, text)) return (int)(text - start);
    } while (*text++ != '\0');
    return -1;
}

static const char* const kPatterns[] = {
    "ab*c", "^a.c", "x.*y$", "q+r?s", "e.e.e", "b.*b.*b", "^c*d", "z$", "a?b?c?d", "..k.", "m+n+o+", "w.*",
};

u32 prog_regex(u32 scale) {
    u32 s = 777, h = 5381;
    for (u32 round = 0; round < scale; ++round) {
        for (int l = 0; l < 64; ++l) {
            for (int i = 0; i < 47; ++i) {
                s = s * 1103515245u + 12345u;
                lines[l][i] = (char)('a' + (s >> 16) % 26);
            }
            lines[l][47] = '\0';
        }
        // Adding 1 to the place folds a miss as 0 and a match at column 0 as 1, so the two stay
        // distinct.
        for (int l = 0; l < 64; ++l)
            for (u32 p = 0; p < sizeof kPatterns / sizeof kPatterns[0]; ++p)
                h = (h * 33u) ^ (u32)(match(kPatterns[p], lines[l]) + 1);
    }
    return h;
}
