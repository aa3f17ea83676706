/* Instructions that read one register in two roles, at a loop's head, where the
   register holds the context's value on the first pass and a 32-bit word made by
   an addiu on the passes after: srav, srlv and sllv of a register by itself, and
   a store of a register to an address made from itself. 0xFFFFDD5B shifted right
   arithmetically by its own low five bits (27) is -1. */
// cv-call: shift_of_itself 0xa0 3
// cv-call: shift_of_itself 0x7fffff00 5
// cv-call: shift_of_itself 0x12345 2
// cv-call: shift_of_itself 0x80000001 4
__asm__(
    ".set noreorder\n"
    ".globl shift_of_itself\n"
    ".type shift_of_itself, @function\n"
    ".ent shift_of_itself\n"
    "shift_of_itself:\n"
    "    move $2, $0\n"
    "    move $12, $4\n"
    "1:  srav $8, $12, $12\n"
    "    addu $2, $2, $8\n"
    "    srlv $9, $12, $12\n"
    "    xor $2, $2, $9\n"
    "    sllv $10, $12, $12\n"
    "    addu $2, $2, $10\n"
    "    addiu $12, $12, -0x2345\n"
    "    addiu $5, $5, -1\n"
    "    bnez $5, 1b\n"
    "    sll $2, $2, 1\n"
    "    jr $31\n"
    "    move $12, $0\n"
    ".end shift_of_itself\n"
    ".size shift_of_itself, .-shift_of_itself\n"
    ".set reorder\n");
