// Shared by the RSP vertex programs. Matrices are stored row after row and a
// point is a row vector multiplied from the left (p * M); M * d applies the
// matrix's rows to d (d times the transpose).

// Divides by the length only when the length is above 0.
vec3 normalizePositive(vec3 v) {
    float len = length(v);
    return len > 0.0 ? v / len : v;
}
