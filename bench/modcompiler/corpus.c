/* Varied gcc output for the decoder benchmark: arithmetic, loops, float code,
 * switches and calls, repeated with different constants. */
extern int ext_call(int a, int b);
extern float ext_float(float a);

#define CV_CORPUS_FUNCTION(n)                                                   \
    int corpus_int_##n(int a, int b, const int* p) {                           \
        int r = a * (n + 3) - b;                                               \
        for (int i = 0; i < (b & 31); ++i) r += p[i] ^ (i << (n % 5));         \
        switch (a & 7) {                                                       \
        case 0: r += ext_call(r, n); break;                                    \
        case 1: r -= b >> 2; break;                                            \
        case 2: r ^= 0x5a5a + n; break;                                        \
        case 3: r = (r << 3) | (b & 7); break;                                 \
        case 4: r = r / (b | 1); break;                                        \
        case 5: r = (unsigned)r % (unsigned)(n + 7); break;                    \
        case 6: r += p[n & 15]; break;                                         \
        default: r = -r; break;                                                \
        }                                                                      \
        return r;                                                              \
    }                                                                          \
    float corpus_float_##n(float x, double y, int k) {                         \
        float acc = 0.0f;                                                      \
        for (int i = 0; i < k; ++i) acc += x * (float)i + (float)(y * n);      \
        if (acc > 100.0f) acc = ext_float(acc) / (float)(n + 1);               \
        return acc + (float)(int)y;                                      \
    }

#define CV_CORPUS_TEN(t) CV_CORPUS_FUNCTION(t##0) CV_CORPUS_FUNCTION(t##1) CV_CORPUS_FUNCTION(t##2) \
    CV_CORPUS_FUNCTION(t##3) CV_CORPUS_FUNCTION(t##4) CV_CORPUS_FUNCTION(t##5) CV_CORPUS_FUNCTION(t##6) \
    CV_CORPUS_FUNCTION(t##7) CV_CORPUS_FUNCTION(t##8) CV_CORPUS_FUNCTION(t##9)

CV_CORPUS_TEN(1) CV_CORPUS_TEN(2) CV_CORPUS_TEN(3) CV_CORPUS_TEN(4) CV_CORPUS_TEN(5)
