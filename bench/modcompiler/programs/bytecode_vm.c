/* A stack machine: a switch over sixteen opcodes running a program that
   counts the primes below a bound by trial division, with loads, stores,
   compares and jumps, as a game's script interpreter runs its scripts. */
// cv-call: prog_bytecode_vm 1
// cv-bench: prog_bytecode_vm 2
typedef unsigned int u32;
typedef unsigned char u8;

enum {
    PUSH, LOAD, STORE, ADD, SUB, MUL, MOD, LT, LE, EQ, JMP, JZ, DUP, DROP, INC, HALT
};

/* Variables: 0 n, 1 count, 2 d, 3 prime, 4 bound. */
static const u8 kProgram[] = {
    PUSH, 2, STORE, 0,                  /* 0: n = 2 */
    PUSH, 0, STORE, 1,                  /* 4: count = 0 */
    LOAD, 0, LOAD, 4, LT, JZ, 57,       /* 8: while n < bound */
    PUSH, 1, STORE, 3,                  /* 15: prime = 1 */
    PUSH, 2, STORE, 2,                  /* 19: d = 2 */
    LOAD, 2, DUP, MUL, LOAD, 0, LE, JZ, 47, /* 23: while d * d <= n */
    LOAD, 0, LOAD, 2, MOD, JZ, 43,      /* 32: if n % d == 0 */
    INC, 2, JMP, 23,                    /* 39: d++ */
    PUSH, 0, STORE, 3,                  /* 43: prime = 0 */
    LOAD, 3, JZ, 53,                    /* 47: if prime */
    INC, 1,                             /* 51: count++ */
    INC, 0, JMP, 8,                     /* 53: n++ */
    LOAD, 1, HALT,                      /* 57 */
};

static u32 run(u32 bound) {
    u32 stack[32], vars[8] = {0, 0, 0, 0, bound, 0, 0, 0};
    int sp = 0;
    u32 pc = 0, steps = 0;
    stack[sp++] = 0;
    for (;;) {
        ++steps;
        const u8 op = kProgram[pc++];
        switch (op) {
        case PUSH: stack[sp++] = kProgram[pc++]; break;
        case LOAD: stack[sp++] = vars[kProgram[pc++] & 7]; break;
        case STORE: vars[kProgram[pc++] & 7] = stack[--sp]; break;
        case ADD: --sp; stack[sp - 1] += stack[sp]; break;
        case SUB: --sp; stack[sp - 1] -= stack[sp]; break;
        case MUL: --sp; stack[sp - 1] *= stack[sp]; break;
        case MOD: --sp; stack[sp - 1] = stack[sp] ? stack[sp - 1] % stack[sp] : 0; break;
        case LT: --sp; stack[sp - 1] = stack[sp - 1] < stack[sp]; break;
        case LE: --sp; stack[sp - 1] = stack[sp - 1] <= stack[sp]; break;
        case EQ: --sp; stack[sp - 1] = stack[sp - 1] == stack[sp]; break;
        case JMP: pc = kProgram[pc]; break;
        case JZ: pc = stack[--sp] ? pc + 1 : kProgram[pc]; break;
        case DUP: stack[sp] = stack[sp - 1]; ++sp; break;
        case DROP: if (sp > 1) --sp; break;
        case INC: ++vars[kProgram[pc++] & 7]; break;
        default: return stack[sp - 1] * 65536u + (steps & 0xFFFF);
        }
        sp &= 31;
    }
}

u32 prog_bytecode_vm(u32 scale) {
    u32 h = 5381;
    for (u32 round = 0; round < scale; ++round) h = (h * 33u) ^ run(600 + round);
    return h;
}
