/* A likely branch into a tail jump: a beq whose delay slot copies a1 to v1, then
   a beql whose delay slot sets a1 and whose target is a tail j to another
   function (a 26-bit relocation) whose delay slot reads v1. */
// cv-call: call_likely_tail 0 1 0
// cv-call: call_likely_tail 0 10 0
// cv-call: call_likely_tail 0 15 0
// cv-call: call_likely_tail 1 0 0
// cv-call: call_likely_tail 1 1 2
// cv-call: call_likely_tail 1 2 3
// cv-call: call_likely_tail 1 3 3
// cv-call: call_likely_tail 1 3 1
// cv-call: call_likely_tail 1 2 0
// cv-call: call_likely_tail 2 1 0
// cv-call: call_likely_tail 2 19 0
typedef unsigned char u8;
typedef unsigned int u32;
#define NOINLINE __attribute__((noinline))
NOINLINE u32 plus(u32 m, u32 n) { return m * 10 + n + 1; }
NOINLINE u32 minus(u32 m, u32 n) { return m * 7 - n; }
NOINLINE u32 times(const u8 *p, u32 i, u32 d) { return p[i & 15] + d; }
NOINLINE u32 likely_tail(u32 which, u32 a, u32 b, u8 *buf)
{
    switch (which) {
    case 0: return minus(a & 15, 3);
    case 1: return plus(a & 3, b & 3);
    default: return times(buf, a, 0);
    }
}
static u8 buf[64];
u32 call_likely_tail(u32 which, u32 a, u32 b) {
    for (u32 i = 0; i < 64; ++i) buf[i] = (u8)(i * 29 + 7);
    return likely_tail(which, a, b, buf);
}
