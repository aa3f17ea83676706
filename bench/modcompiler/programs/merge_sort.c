/* A merge sort of 4,096 words made by a generator: top-down, recursive, with a
   buffer of the same size; the result folds the sorted order. */
// cv-call: prog_merge_sort 1
// cv-bench: prog_merge_sort 1
typedef unsigned int u32;

#define COUNT 4096

static int values[COUNT];
static int scratch[COUNT];

static void sort(int* v, int* tmp, int n) {
    if (n < 2) return;
    const int half = n / 2;
    sort(v, tmp, half);
    sort(v + half, tmp, n - half);
    int i = 0, j = half, k = 0;
    while (i < half && j < n) tmp[k++] = v[i] <= v[j] ? v[i++] : v[j++];
    while (i < half) tmp[k++] = v[i++];
    while (j < n) tmp[k++] = v[j++];
    for (k = 0; k < n; ++k) v[k] = tmp[k];
}

u32 prog_merge_sort(u32 scale) {
    u32 s = 2024, h = 5381;
    for (u32 round = 0; round < scale; ++round) {
        for (int i = 0; i < COUNT; ++i) {
            s = s * 1103515245u + 12345u;
            values[i] = (int)(s ^ (s >> 15)) >> 4;
        }
        sort(values, scratch, COUNT);
        for (int i = 0; i < COUNT; i += 7) h = (h * 33u) ^ (u32)values[i];
        u32 ordered = 0;
        for (int i = 1; i < COUNT; ++i) ordered += values[i - 1] <= values[i];
        h += ordered;
    }
    return h;
}
