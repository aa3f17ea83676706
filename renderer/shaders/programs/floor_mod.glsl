// p modulo m (m > 0) towards minus infinity, for every int p and every m below 2^30.
// CPU drivers run an integer division lane by lane, so this takes two float
// quotients instead: the first leaves a remainder within a few hundred periods of
// the range, the second's quotient is exact or one off, which the two corrections
// take back. A period of 1 leaves nothing.
int floorMod(int p, int m) {
    if (m == 1) return 0;
    int r = p - m * int(floor(float(p) / float(m)));
    r -= m * int(floor(float(r) / float(m)));
    if (r < 0) r += m;
    if (r >= m) r -= m;
    return r;
}
