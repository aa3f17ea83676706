/* Matrix inversion in doubles: Gauss-Jordan elimination with partial pivoting
   of 16 x 16 matrices made from a generator, the inverse multiplied back; the
   result folds the bits of both. */
// cv-call: prog_matrix_inverse 1
// cv-bench: prog_matrix_inverse 4
typedef unsigned int u32;
typedef unsigned long long u64;

#define N 16

// Left half is the matrix being reduced, right half starts as the identity and ends as the
// inverse.
static double a[N][2 * N];
static double m[N][N], product[N][N];

static u32 fold(u32 h, double d) {
    union {
        double d;
        u64 u;
    } v;
    v.d = d;
    return (h * 33u) ^ (u32)v.u ^ (u32)(v.u >> 32);
}

// Works on a copy in a and leaves m unchanged for the product check. Returns 0 when a column has
// no nonzero pivot, with a only partly reduced.
static int invert(void) {
    for (int i = 0; i < N; ++i)
        for (int j = 0; j < N; ++j) {
            a[i][j] = m[i][j];
            a[i][N + j] = i == j ? 1.0 : 0.0;
        }
    for (int col = 0; col < N; ++col) {
        int pivot = col;
        double best = a[col][col] < 0 ? -a[col][col] : a[col][col];
        for (int r = col + 1; r < N; ++r) {
            const double v = a[r][col] < 0 ? -a[r][col] : a[r][col];
            if (v > best) {
                best = v;
                pivot = r;
            }
        }
        if (best == 0.0) return 0;
        // Both halves of the row are swapped, so the right half keeps track of the exchange.
        if (pivot != col)
            for (int j = 0; j < 2 * N; ++j) {
                const double t = a[col][j];
                a[col][j] = a[pivot][j];
                a[pivot][j] = t;
            }
        // Taken before the loop, which overwrites a[col][col] with the scaled value.
        const double inv = 1.0 / a[col][col];
        for (int j = 0; j < 2 * N; ++j) a[col][j] *= inv;
        for (int r = 0; r < N; ++r) {
            if (r == col) continue;
            // Copied first because the loop clears a[r][col] on the way; the pivot row is already
            // scaled, so f is the exact multiple to subtract.
            const double f = a[r][col];
            if (f == 0.0) continue;
            for (int j = 0; j < 2 * N; ++j) a[r][j] -= f * a[col][j];
        }
    }
    return 1;
}

u32 prog_matrix_inverse(u32 scale) {
    u32 s = 99, h = 5381;
    for (u32 round = 0; round < scale * 4u; ++round) {
        for (int i = 0; i < N; ++i)
            for (int j = 0; j < N; ++j) {
                s = s * 1664525u + 1013904223u;
                // s >> 22 is 0 to 1023, so entries run from -8 to just under 8 in steps of 1/64,
                // and diagonal ones sit 4 higher.
                m[i][j] = (double)(int)(s >> 22) / 64.0 - 8.0 + (i == j ? 4.0 : 0.0);
            }
        if (!invert()) {
            // A singular matrix still changes the hash, so skipping it stays visible in the
            // result.
            h = h * 33u + 1;
            continue;
        }
        /* The product with the inverse, folded once it is made. */
        for (int i = 0; i < N; ++i)
            for (int j = 0; j < N; ++j) {
                double sum = 0;
                for (int k = 0; k < N; ++k) sum += m[i][k] * a[k][N + j];
                product[i][j] = sum;
            }
        for (int i = 0; i < N; ++i) {
            for (int j = 0; j < N; ++j) h = fold(h, product[i][j]);
            h = fold(h, a[i][N + i]);
        }
    }
    return h;
}
