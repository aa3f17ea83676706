/* A recursive function whose tail call gcc turns into a loop entered at its
   head: a bnel whose delay slot sets a0 closes it, a jal of itself lies inside
   and a beq zero, zero jumps back with the move of v0 into a1 in its slot.
   Called from outside, and from a function of the mod. */
// cv-call: entry 1 0 0
// cv-call: entry 1 0 1
// cv-call: entry 1 0 2
// cv-call: entry 1 0 3
// cv-call: entry 1 1 0
// cv-call: entry 1 1 1
// cv-call: entry 1 1 2
// cv-call: entry 1 1 3
// cv-call: entry 1 2 0
// cv-call: entry 1 2 1
// cv-call: entry 1 2 2
// cv-call: entry 1 2 3
// cv-call: entry 1 3 0
// cv-call: entry 1 3 1
// cv-call: entry 1 3 2
// cv-call: entry 1 3 3
// cv-call: entry 0 1 1
// cv-call: ack 0 0
// cv-call: ack 2 3
// cv-call: cv_check
unsigned ack(unsigned m, unsigned n);
/* Placed before ack, which it reaches by a tail jump: generated first. */
unsigned entry(unsigned which, unsigned a, unsigned b) { return which == 1 ? ack(a & 3, b & 3) : 0; }
__attribute__((noinline)) unsigned ack(unsigned m, unsigned n) {
    if (m == 0) return n + 1;
    if (n == 0) return ack(m - 1, 1);
    return ack(m - 1, ack(m, n - 1));
}
unsigned cv_check(void) {
    unsigned h = 0;
    for (unsigned a = 0; a < 4; a++)
        for (unsigned b = 0; b < 4; b++) h = h * 31 + entry(1, a, b);
    return h ^ entry(0, 1, 1) ^ entry(1, 0, 0) << 24;
}
