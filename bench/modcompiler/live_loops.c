/* The two loops whose live-generated forms are timed against the same C built
 * for the host (-O2 -fno-tree-vectorize, not inlined): one dependent chain and
 * one with two independent accumulators. */
#ifndef CV_LOOP_NAME
#define CV_LOOP_NAME(name) name
#endif
__attribute__((noinline)) unsigned CV_LOOP_NAME(checksum)(const unsigned* p, int n) {
    unsigned h = 2166136261u;
    for (int i = 0; i < n; ++i) h = (h ^ p[i]) * 16777619u;
    return h;
}
__attribute__((noinline)) int CV_LOOP_NAME(two_sums)(const int* p, int n) {
    int a = 0, b = 0;
    for (int i = 0; i < n; i += 2) {
        a += p[i];
        b += p[i + 1] ^ i;
    }
    return a ^ b;
}
