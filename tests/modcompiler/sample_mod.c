/* A small mod built by cv_add_mod at build time; Pack.ModBuiltByCMake reads it back. */
extern int sample_import(int value);

int sample_sum(const int* values, int count) {
    int sum = 0;
    for (int i = 0; i < count; ++i) sum += sample_import(values[i]);
    return sum;
}
