/* asm seed 34054: reference 0x7273aeff, C text 0x7273aeff, live 0xf646c334 */
/* Random assembly program, seed 34054 (tests/modcompiler/asm_program.h). */
// cv-call: cv_run 0x7fffffff 0x2db80fea 0x92af594c 0xe092e4b6
// cv-call: cv_run 0x8c3e6d4a 0x80000000 0x8b082b36 0x415a0b1c
// cv-call: cv_run 0xf 0x6eddb715 0x80000000 0xf
// cv-call: cv_run 0xdaea3c25 0xc2a881e1 0x7d66713d 0xffffdd5b
// cv-call: cv_run 0x351c653b 0x27 0xf49aa309 0x6
unsigned char cv_data[512] __attribute__((aligned(16)));
// The body is in the assembly block below, so the compiler knows only this prototype. The
// arguments arrive in $4 to $7 and the result goes back in $2. Because cv_run may keep live values
// in $16 to $23 and $30, cv_entry stores those and $31 in its 48-byte frame and reloads them
// before returning. f0 to f4 overwrite the registers $16 to $23 without saving them, so that one
// save covers them all. A function added to the block can do the same, as long as it is reached
// through cv_entry and leaves $30 alone.
unsigned cv_entry(unsigned a, unsigned b, unsigned c, unsigned d);
// Handles one cv-call line: it fills cv_data, runs the assembly on it, and returns a checksum of
// both the registers and the memory left behind. The refill at the start makes the calls
// independent of one another, although they share the array; without it the second call would
// begin with whatever the first had stored, and removing or reordering a cv-call line would change
// the results of the others. The four arguments include edge values such as 0x7fffffff and
// 0x80000000, which reach the assembly unchanged.
unsigned cv_run(unsigned a, unsigned b, unsigned c, unsigned d) {
    // The multiplication is done first, modulo 2^32, and `d` is then mixed in. For the first
    // cv-call line, a = 0x7fffffff gives 0xe1c8864f, and the exclusive or with d = 0xe092e4b6
    // leaves x = 0x015a62f9. Only `a` and `d` choose the starting memory; `b` and `c` act through
    // the registers alone, so two calls that differ just in those begin with identical bytes.
    // Unsigned arithmetic matters here, since wrapping is defined for it and the reference and
    // both translations have to arrive at the same bytes.
    unsigned x = a * 2654435761u ^ d;
    // All 512 bytes are written, also those that no instruction touches, because the checksum loop
    // reads them all. The assembly keeps $30 at cv_data + 128 and forms most addresses as $30 plus
    // an index masked with 0xfc, thus 0 to 252 in steps of 4, plus a small constant. The 128 bytes
    // below $30 leave room for negative offsets: -116($30) is byte 12 of the array, and at the
    // other end 320($30) is byte 448. Making the array smaller would let such accesses run into
    // other data.
    for (unsigned i = 0; i < sizeof cv_data; ++i) {
        // One step of a linear congruential generator, with the reduction modulo 2^32 left to
        // unsigned wrapping. The state passes from one byte to the next, so the loop must run
        // upward from index 0 to give the same contents on each run. From x = 0x015a62f9, the seed
        // of the first cv-call line, this step gives 0xe33a323e. Changing either constant changes
        // the starting memory, and with it the path the assembly takes, since loaded values go
        // into branches, table indexes and later addresses.
        x = x * 1103515245u + 12345u;
        // The byte comes from bits 23 to 30. In a generator modulo a power of two the low bits
        // repeat quickly, bit 0 every second step, so taking them would fill the array with a
        // short pattern. The shift leaves nine bits and the cast drops the top one: 0xe33a323e >>
        // 23 is 0x1c6, stored as 0xc6. Storing single bytes also makes the contents independent of
        // byte order, while the word and halfword loads in the assembly then read them in the
        // order of the target.
        cv_data[i] = (unsigned char)(x >> 23);
    }
    // cv_entry gives $2 to $23 known values, partly mixed from the arguments, and sets $8 to 1,
    // which lets f0 call itself one level deep. After f0 returns, it folds $2 to $23 into one
    // value, each by h * 33 ^ register. For each register it also compares the full value with its
    // sign-extended low word and, if they differ, flips the bit with that register's number. A
    // wrong upper half therefore shows too, although a plain 32-bit result would hide it. $24,
    // $25, hi and lo are not folded.
    unsigned h = cv_entry(a, b, c, d);
    // Folding in the memory catches a wrong store even when the registers come out equal. The
    // order matters, since each step multiplies what came before, so two swapped bytes normally
    // change the result. Multiplying by the odd number 33 and applying an exclusive or can both be
    // undone modulo 2^32; a difference in the register value from cv_entry hence survives this
    // loop whenever the memory is the same. The array is read again after the call, because an
    // external function may have changed a global.
    for (unsigned i = 0; i < sizeof cv_data; ++i) h = h * 33u ^ cv_data[i];
    // The harness folds this value once more with those of the other cv-call lines, so the
    // recorded checksums cover five calls together and do not tell which of them differs. As each
    // call fills the array anew, a single cv-call line can be kept to look at one call by itself.
    return h;
}
// With noreorder the instruction after each branch or jump stays in its delay slot as written; for
// the likely forms, such as bnel, it runs only if the branch is taken. noat frees $1 for
// addresses. f0 ends in a jump to f2 or f4, a jump through .Lfunctions4, or its own return; it
// reloads $31 first, because its calls overwrite it. Table indexes are masked or compared to stay
// within their tables, and the divisor before divu is ($19 | 1) << 2, which cannot be zero. The
// closing .text returns to the code section after the tables in .rodata.
__asm__(R"(
    .set noreorder
    .set noat
    .set nomacro
    .text
    .globl cv_entry
    .type cv_entry, @function
    .ent cv_entry
cv_entry:
    addiu $sp, $sp, -48
    sw $31, 44($sp)
    sw $30, 40($sp)
    sw $16, 8($sp)
    sw $17, 12($sp)
    sw $18, 16($sp)
    sw $19, 20($sp)
    sw $20, 24($sp)
    sw $21, 28($sp)
    sw $22, 32($sp)
    sw $23, 36($sp)
    lui $30, %hi(cv_data + 128)
    addiu $30, $30, %lo(cv_data + 128)
    or $1, $30, $0
    or $24, $30, $0
    or $25, $30, $0
    addiu $2, $0, -2
    lui $3, 0xf004
    subu $3, $3, $5
    lui $8, 0x7339
    xor $8, $8, $5
    addiu $9, $0, 12
    lui $10, 0x36ff
    ori $10, $10, 0xabac
    lui $11, 0x2f12
    subu $11, $11, $7
    lui $12, 0xb8c0
    ori $12, $12, 0x6f9d
    lui $13, 0x358c
    addu $13, $13, $6
    addiu $14, $0, 27
    addiu $15, $0, -38
    lui $16, 0x887e
    addu $16, $16, $5
    lui $17, 0x470f
    addu $17, $17, $5
    lui $18, 0x7420
    subu $18, $18, $6
    addiu $19, $0, -10
    addiu $20, $0, 18
    lui $21, 0x2f77
    addu $21, $21, $5
    addiu $22, $0, 29
    lui $23, 0x8bf2
    ori $23, $23, 0x2479
    addiu $8, $0, 1
    jal f0
    nop
    or $1, $0, $0
    sll $24, $1, 5
    addu $1, $24, $1
    xor $1, $1, $2
    sll $24, $2, 0
    xor $24, $24, $2
    sltu $24, $0, $24
    sll $24, $24, 2
    xor $1, $1, $24
    sll $24, $1, 5
    addu $1, $24, $1
    xor $1, $1, $3
    sll $24, $3, 0
    xor $24, $24, $3
    sltu $24, $0, $24
    sll $24, $24, 3
    xor $1, $1, $24
    sll $24, $1, 5
    addu $1, $24, $1
    xor $1, $1, $4
    sll $24, $4, 0
    xor $24, $24, $4
    sltu $24, $0, $24
    sll $24, $24, 4
    xor $1, $1, $24
    sll $24, $1, 5
    addu $1, $24, $1
    xor $1, $1, $5
    sll $24, $5, 0
    xor $24, $24, $5
    sltu $24, $0, $24
    sll $24, $24, 5
    xor $1, $1, $24
    sll $24, $1, 5
    addu $1, $24, $1
    xor $1, $1, $6
    sll $24, $6, 0
    xor $24, $24, $6
    sltu $24, $0, $24
    sll $24, $24, 6
    xor $1, $1, $24
    sll $24, $1, 5
    addu $1, $24, $1
    xor $1, $1, $7
    sll $24, $7, 0
    xor $24, $24, $7
    sltu $24, $0, $24
    sll $24, $24, 7
    xor $1, $1, $24
    sll $24, $1, 5
    addu $1, $24, $1
    xor $1, $1, $8
    sll $24, $8, 0
    xor $24, $24, $8
    sltu $24, $0, $24
    sll $24, $24, 8
    xor $1, $1, $24
    sll $24, $1, 5
    addu $1, $24, $1
    xor $1, $1, $9
    sll $24, $9, 0
    xor $24, $24, $9
    sltu $24, $0, $24
    sll $24, $24, 9
    xor $1, $1, $24
    sll $24, $1, 5
    addu $1, $24, $1
    xor $1, $1, $10
    sll $24, $10, 0
    xor $24, $24, $10
    sltu $24, $0, $24
    sll $24, $24, 10
    xor $1, $1, $24
    sll $24, $1, 5
    addu $1, $24, $1
    xor $1, $1, $11
    sll $24, $11, 0
    xor $24, $24, $11
    sltu $24, $0, $24
    sll $24, $24, 11
    xor $1, $1, $24
    sll $24, $1, 5
    addu $1, $24, $1
    xor $1, $1, $12
    sll $24, $12, 0
    xor $24, $24, $12
    sltu $24, $0, $24
    sll $24, $24, 12
    xor $1, $1, $24
    sll $24, $1, 5
    addu $1, $24, $1
    xor $1, $1, $13
    sll $24, $13, 0
    xor $24, $24, $13
    sltu $24, $0, $24
    sll $24, $24, 13
    xor $1, $1, $24
    sll $24, $1, 5
    addu $1, $24, $1
    xor $1, $1, $14
    sll $24, $14, 0
    xor $24, $24, $14
    sltu $24, $0, $24
    sll $24, $24, 14
    xor $1, $1, $24
    sll $24, $1, 5
    addu $1, $24, $1
    xor $1, $1, $15
    sll $24, $15, 0
    xor $24, $24, $15
    sltu $24, $0, $24
    sll $24, $24, 15
    xor $1, $1, $24
    sll $24, $1, 5
    addu $1, $24, $1
    xor $1, $1, $16
    sll $24, $16, 0
    xor $24, $24, $16
    sltu $24, $0, $24
    sll $24, $24, 16
    xor $1, $1, $24
    sll $24, $1, 5
    addu $1, $24, $1
    xor $1, $1, $17
    sll $24, $17, 0
    xor $24, $24, $17
    sltu $24, $0, $24
    sll $24, $24, 17
    xor $1, $1, $24
    sll $24, $1, 5
    addu $1, $24, $1
    xor $1, $1, $18
    sll $24, $18, 0
    xor $24, $24, $18
    sltu $24, $0, $24
    sll $24, $24, 18
    xor $1, $1, $24
    sll $24, $1, 5
    addu $1, $24, $1
    xor $1, $1, $19
    sll $24, $19, 0
    xor $24, $24, $19
    sltu $24, $0, $24
    sll $24, $24, 19
    xor $1, $1, $24
    sll $24, $1, 5
    addu $1, $24, $1
    xor $1, $1, $20
    sll $24, $20, 0
    xor $24, $24, $20
    sltu $24, $0, $24
    sll $24, $24, 20
    xor $1, $1, $24
    sll $24, $1, 5
    addu $1, $24, $1
    xor $1, $1, $21
    sll $24, $21, 0
    xor $24, $24, $21
    sltu $24, $0, $24
    sll $24, $24, 21
    xor $1, $1, $24
    sll $24, $1, 5
    addu $1, $24, $1
    xor $1, $1, $22
    sll $24, $22, 0
    xor $24, $24, $22
    sltu $24, $0, $24
    sll $24, $24, 22
    xor $1, $1, $24
    sll $24, $1, 5
    addu $1, $24, $1
    xor $1, $1, $23
    sll $24, $23, 0
    xor $24, $24, $23
    sltu $24, $0, $24
    sll $24, $24, 23
    xor $1, $1, $24
    or $2, $1, $0
    lw $16, 8($sp)
    lw $17, 12($sp)
    lw $18, 16($sp)
    lw $19, 20($sp)
    lw $20, 24($sp)
    lw $21, 28($sp)
    lw $22, 32($sp)
    lw $23, 36($sp)
    lw $30, 40($sp)
    lw $31, 44($sp)
    jr $31
    addiu $sp, $sp, 48
    .end cv_entry
    .size cv_entry, .-cv_entry
    .globl f3
    .type f3, @function
    .ent f3
f3:
.L3_entry:
    mthi $15
    mtlo $3
    andi $21, $15, 0xfc
    addu $1, $30, $21
    lw $21, 12($1)
    lui $21, 0xd2fd
    beq $3, $15, .L3_0
    slt $20, $16, $22
    xor $3, $18, $15
    sw $0, 56($30)
    mult $3, $15
    mflo $15
.L3_0:
    addiu $21, $0, 3
    addiu $3, $0, 67
.L3_1:
    ori $22, $0, 0xf096
    addiu $22, $3, 8
    addu $15, $12, $3
    lw $15, 320($30)
    sw $4, 92($30)
    sltu $20, $22, $3
    andi $15, $22, 0xfc
    addu $1, $30, $15
    sw $20, 56($1)
    sh $3, -14($1)
    subu $15, $0, $3
    andi $22, $15, 0xfc
    addu $22, $30, $22
    lbu $22, 7($22)
    addiu $21, $21, 8
    bne $21, $3, .L3_1
    lui $15, 0xf177
    ori $3, $21, 0x15
    and $22, $22, $22
    andi $22, $3, 0x5045
    nor $22, $22, $15
    addiu $3, $0, 0
    addiu $22, $0, 6
.L3_2:
    addu $4, $19, $19
    srlv $15, $22, $15
    addiu $24, $30, -100
    addiu $25, $24, 72
.L3_3:
    lw $12, 8($24)
    lh $21, -8($24)
    addiu $24, $24, 8
    bne $24, $25, .L3_3
    lh $15, 48($30)
    addiu $19, $19, 15334
    bnel $3, $22, .L3_2
    addiu $3, $3, 3
    addiu $25, $30, 194
    addiu $24, $30, 100
    addiu $1, $25, 12
.L3_4:
    lb $7, 3($24)
    addiu $24, $24, 1
    sb $7, -2($25)
    addiu $25, $25, 1
    bne $25, $1, .L3_4
    nop
    andi $19, $22, 0xfc
    addu $1, $30, $19
    sh $3, 32($1)
    sra $22, $15, 7
    jr $31
    xori $4, $15, 0xc9ae
    .end f3
    .size f3, .-f3
    .globl f0
    .type f0, @function
    .ent f0
f0:
.L0_entry:
    addiu $sp, $sp, -48
    sw $31, 44($sp)
    sw $2, 0($sp)
    sw $15, 4($sp)
    sw $3, 8($sp)
    sw $11, 12($sp)
    sw $2, 16($sp)
    sw $12, 20($sp)
    sw $15, 24($sp)
    mthi $23
    mtlo $13
    sltiu $20, $20, -226
    xor $18, $11, $15
    bgezl $2, .L0_0
    lbu $3, 162($30)
    srl $23, $15, 24
    or $11, $11, $23
    bgtzl $11, .L0_1
    lw $11, 104($30)
    sll $2, $15, 21
    beql $15, $2, .L0_2
    and $23, $15, $2
    beql $3, $3, .L0_3
    addiu $17, $9, -15752
    lui $21, 0x20be
    addiu $21, $21, 2671
    or $21, $21, $15
    multu $23, $23
    addiu $15, $0, -32273
    sb $11, 59($30)
    mflo $7
    beq $2, $11, .L0_4
    or $11, $15, $11
    bnel $11, $11, .L0_5
    addu $15, $8, $2
    addiu $11, $0, 134
    b .L0_6
    subu $11, $8, $23
.L0_5:
    lw $15, 24($sp)
    andi $11, $4, 0xfc
    addu $11, $30, $11
    lw $11, 52($11)
.L0_6:
    slt $11, $11, $12
.L0_4:
.L0_3:
    subu $2, $0, $15
    blez $8, .L0_7
    addiu $23, $0, -69
    addiu $8, $8, -1
    sw $8, 28($sp)
    jal f0
    sltiu $2, $11, 32767
    mthi $8
    mtlo $13
    lw $8, 28($sp)
    addiu $8, $8, 1
.L0_7:
    slti $23, $11, -1
    andi $15, $11, 0xfc
    addu $1, $30, $15
    lbu $23, -11($1)
    lw $15, 44($1)
    addiu $16, $0, 2
    addiu $13, $0, 5
.L0_8:
    srlv $22, $10, $10
    andi $22, $2, 0xfc
    addu $1, $30, $22
    sw $11, -12($1)
    andi $23, $2, 0xfc
    addu $1, $23, $30
    lbu $11, 14($1)
    lw $2, -24($1)
    bnel $15, $4, .L0_9
    addu $4, $11, $11
    andi $11, $23, 4
    lui $1, %hi(.Ltable5)
    addiu $1, $1, %lo(.Ltable5)
    addu $1, $11, $1
    lw $1, 0($1)
    jr $1
    sb $11, 84($30)
.L0_11:
    mult $11, $2
    addu $2, $16, $19
    lw $23, 84($30)
    mflo $23
    or $18, $15, $11
    b .L0_10
    or $2, $2, $2
.L0_12:
    addiu $23, $11, -18097
    or $2, $15, $0
    sw $23, 256($30)
    sltu $11, $23, $11
    andi $14, $2, 0xfc
    addu $1, $30, $14
    sh $7, -8($1)
    multu $2, $7
.L0_10:
.L0_9:
    multu $5, $11
    slti $23, $8, 38
    mflo $15
    mfhi $15
    subu $10, $11, $23
    bne $16, $13, .L0_8
    addiu $16, $16, 3
    mtlo $20
    addiu $24, $30, -108
    addiu $4, $0, 0
    addiu $11, $0, 5
.L0_13:
    subu $7, $18, $23
    lhu $15, -2($24)
    lw $15, 12($sp)
    srlv $7, $2, $23
    addiu $24, $24, 4
    addiu $4, $4, 1
    bne $4, $11, .L0_13
    sltiu $22, $2, 22735
    sra $23, $15, 28
    addiu $25, $30, 221
    addiu $24, $30, -76
    addiu $1, $25, 31
.L0_14:
    lbu $6, -1($24)
    addiu $24, $24, 1
    sb $6, -2($25)
    addiu $25, $25, 1
    bne $25, $1, .L0_14
    nop
    andi $15, $23, 0xfc
    addu $1, $15, $30
    lh $11, -16($1)
    sh $5, -12($1)
    sw $8, 28($sp)
    bgezall $2, .L3_entry
    ori $15, $11, 0xdcfc
    mthi $11
    mtlo $2
    lw $8, 28($sp)
    ori $11, $15, 0xfdd8
    andi $11, $23, 12
    lui $1, %hi(.Ltable6)
    addiu $1, $1, %lo(.Ltable6)
    addu $1, $1, $11
    lw $1, 0($1)
    jr $1
    or $15, $21, $0
.L0_16:
    andi $4, $23, 0xfc
    addu $1, $4, $30
    sh $15, -18($1)
    lbu $23, 8($1)
    mthi $11
    mtlo $15
    addiu $15, $23, -9817
    mflo $3
    addiu $25, $30, 92
    addiu $24, $30, 306
    addiu $1, $25, 33
.L0_20:
    lbu $15, -1($24)
    addiu $24, $24, 1
    sb $15, 2($25)
    addiu $25, $25, 1
    bne $25, $1, .L0_20
    nop
    b .L0_15
    sllv $2, $15, $11
.L0_17:
    subu $2, $9, $11
    b .L0_15
    xor $15, $15, $23
.L0_18:
    addiu $15, $0, -13
    addiu $14, $0, -16
.L0_21:
    sltu $23, $5, $5
    subu $11, $17, $17
    sltiu $21, $14, -1
    addiu $5, $5, -1
    bnel $15, $14, .L0_21
    addiu $15, $15, -1
    slt $11, $11, $11
    bne $15, $11, .L0_22
    lui $15, 0xc4de
    b .L0_15
    slt $11, $11, $11
.L0_19:
    blez $2, .L0_23
    lh $15, -116($30)
    andi $15, $11, 0xfc
    addu $1, $15, $30
    lw $23, 28($1)
    sh $2, 24($1)
    b .L0_24
    subu $11, $11, $11
.L0_23:
    addiu $25, $30, 99
    addiu $24, $30, -8
    addiu $1, $24, -5
.L0_25:
    lbu $23, -1($24)
    addiu $24, $24, -1
    sb $23, 1($25)
    addiu $25, $25, -1
    bne $24, $1, .L0_25
    nop
.L0_24:
    nor $2, $6, $6
    lw $11, 20($sp)
.L0_15:
    srlv $23, $9, $15
    lw $31, 44($sp)
    j f2
    addiu $sp, $sp, 48
.L0_0:
    lui $1, %hi(.Lfunctions4)
    addiu $1, $1, %lo(.Lfunctions4)
    andi $19, $23, 12
    addu $1, $19, $1
    lw $25, 0($1)
    lw $31, 44($sp)
    jr $25
    addiu $sp, $sp, 48
.L0_1:
    lw $31, 44($sp)
    j f2
    addiu $sp, $sp, 48
.L0_2:
    lw $31, 44($sp)
    j f4
    addiu $sp, $sp, 48
.L0_22:
    subu $2, $23, $11
    lw $31, 44($sp)
    jr $31
    addiu $sp, $sp, 48
    .end f0
    .size f0, .-f0
    .globl f4
    .type f4, @function
    .ent f4
f4:
.L4_entry:
    mthi $6
    mtlo $19
    or $9, $5, $0
    srlv $6, $8, $15
    bltz $19, .L4_0
    sltiu $2, $19, 8216
    andi $18, $17, 0xfc
    addu $1, $30, $18
    lwr $2, -50($1)
    andi $2, $6, 12
    lui $1, %hi(.Ltable0)
    addiu $1, $1, %lo(.Ltable0)
    addu $1, $2, $1
    lw $1, 0($1)
    jr $1
    xor $6, $5, $19
.L4_2:
    sll $11, $6, 8
    addu $22, $11, $6
    xori $6, $3, 0x4d11
.L4_3:
    andi $9, $8, 0xfc
    addu $1, $9, $30
    sw $8, -20($1)
    andi $6, $13, 0xfc
    addu $1, $6, $30
    sh $2, -12($1)
    b .L4_1
    addiu $9, $0, 32
.L4_4:
    andi $19, $6, 0x9e90
    andi $6, $2, 4
    lui $1, %hi(.Ltable1)
    addiu $1, $1, %lo(.Ltable1)
    addu $1, $6, $1
    lw $1, 0($1)
    jr $1
    sltu $8, $6, $21
.L4_7:
    or $11, $6, $8
    sltiu $6, $17, 4
    beq $6, $0, .L4_14
    sll $4, $17, 2
    lui $1, %hi(.Ltable2)
    addiu $1, $1, %lo(.Ltable2)
    addu $1, $4, $1
    lw $1, 0($1)
    jr $1
    sll $6, $6, 11
.L4_10:
    lw $2, 112($30)
    sllv $2, $19, $19
    b .L4_9
    lui $5, 0x8000
.L4_11:
    multu $18, $17
    addiu $15, $18, 23332
    andi $2, $8, 0xfc
    addu $1, $30, $2
    sw $6, 28($1)
    b .L4_9
    sltu $6, $19, $19
.L4_12:
    andi $15, $15, 0xfc
    addu $1, $15, $30
    sh $16, -2($1)
.L4_13:
    slt $2, $2, $2
    b .L4_9
    srlv $8, $15, $15
.L4_14:
    sra $2, $2, 14
.L4_9:
    addiu $24, $30, 80
    addiu $2, $0, 0
    addiu $8, $0, 7
.L4_15:
    lw $7, 4($24)
    sh $8, 4($24)
    addu $15, $0, $19
    addiu $24, $24, -4
    addiu $2, $2, 1
    bne $2, $8, .L4_15
    slt $15, $12, $23
    b .L4_6
    nor $19, $8, $15
.L4_8:
    xor $19, $8, $7
    sll $6, $6, 1
    addu $6, $6, $6
    ori $22, $19, 1
    sll $22, $22, 2
    divu $0, $15, $22
    addu $8, $8, $12
    mflo $19
    mfhi $8
.L4_6:
    andi $13, $8, 0xfc
    addu $1, $30, $13
    lb $15, -16($1)
    sw $18, 52($1)
.L4_5:
    lui $1, %hi(cv_data + 52)
    addiu $1, $1, %lo(cv_data + 52)
    lw $20, 0($1)
.L4_1:
    sll $8, $2, 15
    srl $8, $2, 17
    or $19, $8, $8
    addu $16, $8, $2
    addiu $19, $8, 123
    subu $10, $0, $19
    andi $19, $6, 0xfc
    addu $1, $30, $19
    sb $15, -13($1)
    lw $8, 4($1)
    addiu $19, $0, 18
    addiu $2, $0, 42
.L4_16:
    ori $8, $8, 0x8000
    lui $6, 0x14
    addiu $6, $6, -288
    and $4, $7, $6
    and $6, $6, $2
    sltiu $3, $19, -1
    bne $19, $2, .L4_16
    addiu $19, $19, 8
    bne $8, $22, .L4_17
    sll $8, $15, 27
    addiu $6, $0, -12
    addiu $15, $0, 0
.L4_18:
    srlv $18, $21, $21
    slt $7, $16, $16
    sltiu $11, $8, 3
    beq $11, $0, .L4_23
    sll $2, $8, 2
    lui $1, %hi(.Ltable3)
    addiu $1, $1, %lo(.Ltable3)
    addu $1, $1, $2
    lw $1, 0($1)
    jr $1
    xor $8, $19, $2
.L4_20:
    andi $19, $2, 0xfc
    addu $1, $30, $19
    lw $19, 36($1)
    lbu $8, 2($1)
.L4_21:
    andi $23, $3, 0xfc
    addu $1, $23, $30
    sb $19, 15($1)
    lhu $18, -14($1)
    andi $8, $23, 0xfc
    addu $1, $8, $30
    sw $8, -36($1)
    or $2, $15, $0
    b .L4_19
    multu $15, $6
.L4_22:
    sll $8, $7, 8
    addu $8, $8, $7
    bgtzl $9, .L4_24
    sllv $7, $8, $6
    andi $8, $8, 0xfc
    addu $1, $8, $30
    lb $8, 3($1)
    b .L4_19
    or $8, $18, $18
.L4_23:
    andi $8, $8, 0xfc
    addu $21, $30, $8
    lw $21, -40($21)
.L4_19:
    addiu $21, $21, 194
    bnel $6, $15, .L4_18
    addiu $6, $6, 2
    andi $19, $8, 0xfc
    addu $14, $19, $30
    lh $14, -8($14)
    or $14, $15, $19
.L4_17:
    sltiu $10, $19, 41
    andi $8, $2, 0xfc
    addu $1, $8, $30
    sb $19, 3($1)
    sb $3, 4($1)
    jr $31
    xori $2, $6, 0x7fff
.L4_0:
    jr $31
    slt $8, $19, $6
.L4_24:
    jr $31
    xor $18, $15, $3
    .end f4
    .size f4, .-f4
    .globl f2
    .type f2, @function
    .ent f2
f2:
.L2_entry:
    addiu $sp, $sp, -48
    sw $31, 44($sp)
    sw $23, 0($sp)
    sw $23, 4($sp)
    sw $19, 8($sp)
    sw $9, 12($sp)
    sw $9, 16($sp)
    sw $9, 20($sp)
    sw $9, 24($sp)
    ori $23, $9, 0x9275
    sh $19, -94($30)
    bne $19, $23, .L2_0
    addu $9, $19, $23
    lui $23, 0x1b
    addiu $23, $23, -119
    addu $9, $9, $23
    or $19, $9, $23
    slt $3, $11, $23
    bnel $9, $9, .L2_1
    lui $9, 0x1
.L2_0:
    subu $19, $0, $23
    sllv $23, $9, $9
    bnel $23, $23, .L2_2
    addiu $14, $0, -111
    andi $9, $19, 0xfc
    addu $1, $30, $9
    sw $9, -52($1)
    lb $22, -15($1)
    lw $19, 20($sp)
.L2_2:
    andi $9, $9, 0xfc
    addu $9, $30, $9
    lbu $9, -8($9)
    lw $31, 44($sp)
    jr $31
    addiu $sp, $sp, 48
.L2_1:
    and $19, $9, $12
    lw $31, 44($sp)
    jr $31
    addiu $sp, $sp, 48
    .end f2
    .size f2, .-f2
    .globl f1
    .type f1, @function
    .ent f1
f1:
.L1_entry:
    addiu $7, $0, 1
.L1_0:
    addiu $19, $0, -16
    addiu $6, $0, 4
.L1_1:
    srlv $12, $4, $4
    sltiu $5, $8, -7
    addu $4, $5, $2
    bne $19, $6, .L1_1
    addiu $19, $19, 2
    andi $19, $19, 0xfc
    addu $6, $30, $19
    lbu $6, 15($6)
    slti $19, $8, 11053
    beq $19, $0, .L1_2
    sw $8, 216($30)
    andi $19, $19, 0xfc
    addu $1, $30, $19
    beql $6, $6, .L1_3
    lwr $5, -15($1)
.L1_3:
    srav $19, $5, $5
.L1_2:
    addiu $7, $7, -1
    bgez $7, .L1_0
    lb $6, 219($30)
    sltiu $8, $8, 256
    andi $6, $8, 0xfc
    addu $1, $30, $6
    lb $19, -8($1)
    andi $19, $19, 0xfc
    addu $1, $30, $19
    lwl $8, -16($1)
    lwr $8, -13($1)
    andi $19, $5, 0xfc
    addu $19, $30, $19
    lw $19, 0($19)
    andi $19, $19, 0xfc
    addu $19, $19, $30
    lb $19, 10($19)
    bgtz $8, .L1_4
    ori $19, $0, 0x49be
    or $5, $11, $11
    ori $19, $8, 0x7fff
    jr $31
    andi $5, $8, 0x93ea
.L1_4:
    j f3
    lui $19, 0x14
    .end f1
    .size f1, .-f1
    .section .rodata
    .align 2
.Ltable0:
    .word .L4_2
    .word .L4_3
    .word .L4_4
    .word .L4_5
    .align 2
.Ltable1:
    .word .L4_7
    .word .L4_8
    .align 2
.Ltable2:
    .word .L4_10
    .word .L4_11
    .word .L4_12
    .word .L4_12
    .align 2
.Ltable3:
    .word .L4_20
    .word .L4_21
    .word .L4_22
    .align 2
.Lfunctions4:
    .word f1
    .word f4
    .word f4
    .word f3
    .align 2
.Ltable5:
    .word .L0_11
    .word .L0_12
    .align 2
.Ltable6:
    .word .L0_16
    .word .L0_17
    .word .L0_16
    .word .L0_19
    .text
)");
