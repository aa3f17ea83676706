/* The two loops whose translated forms are timed against the same C built natively. */
int sum_loop(int* data, int n) {
    int s = 0;
    for (int i = 0; i < n; ++i) s += (data[i] * (i | 1)) ^ (s >> 5);
    return s;
}
float dot_loop(float* a, int n) {
    float s = 0;
    for (int i = 0; i < n; ++i) s += a[i] * a[n - 1 - i];
    return s;
}
