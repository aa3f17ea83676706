/* Integer matrix multiplication: 48 x 48 words, C = A x B then B = C x A
   (wrapping), from matrices made by a generator. */
// cv-call: prog_int_matmul 1
// cv-bench: prog_int_matmul 1
typedef unsigned int u32;

#define N 48

static u32 ma[N][N], mb[N][N], mc[N][N];

static void multiply(u32 (*out)[N], u32 (*x)[N], u32 (*y)[N]) {
    for (int i = 0; i < N; ++i)
        for (int j = 0; j < N; ++j) {
            u32 sum = 0;
            for (int k = 0; k < N; ++k) sum += x[i][k] * y[k][j];
            out[i][j] = sum;
        }
}

u32 prog_int_matmul(u32 scale) {
    u32 s = 4242, h = 5381;
    for (int i = 0; i < N; ++i)
        for (int j = 0; j < N; ++j) {
            s = s * 1103515245u + 12345u;
            ma[i][j] = s >> 20;
            s = s * 1103515245u + 12345u;
            mb[i][j] = s >> 20;
        }
    for (u32 round = 0; round < scale; ++round) {
        multiply(mc, ma, mb);
        multiply(mb, mc, ma);
        for (int i = 0; i < N; ++i) h = (h * 33u) ^ mc[i][i] ^ mb[i][N - 1 - i];
    }
    return h;
}
