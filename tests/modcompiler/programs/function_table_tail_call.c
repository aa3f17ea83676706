/* A tail call through a table of functions: `return table[i & 3](a, b);` with a
   static const table of four functions gives lw t9, 0(v0); jr t9 through the
   table, whose words are the functions' addresses (32-bit relocations). It is no
   switch: the jr is an indirect tail call. */
// cv-call: dispatch 0 7 3
// cv-call: dispatch 1 7 3
// cv-call: dispatch 2 7 3
// cv-call: dispatch 3 7 3
// cv-call: dispatch 6 100 9
// cv-call: dispatch 0xffffffff 0x80000000 5
typedef unsigned u32;
__attribute__((noinline)) u32 f0(u32 a, u32 b) { return a + b; }
__attribute__((noinline)) u32 f1(u32 a, u32 b) { return a - b; }
__attribute__((noinline)) u32 f2(u32 a, u32 b) { return a * b + 1; }
__attribute__((noinline)) u32 f3(u32 a, u32 b) { return a ^ (b << 3); }
static u32 (*const table[4])(u32, u32) = {f0, f1, f2, f3};
u32 dispatch(u32 i, u32 a, u32 b) { return table[i & 3](a, b); }
