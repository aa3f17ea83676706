/*
 * Builds 32-bit MIPS instruction words at compile time, so a test can write a function as a list
 * of calls. Apart from nop and jal, the helpers reduce to the I-type or R-type packer, and srl
 * adds its shift amount afterwards. Arguments come in assembly order and are rearranged into field
 * order here.
 */
#pragma once
// A few R4300 encodings for hand-assembled test functions.

#include <cstdint>

namespace cvtest::mips {

enum Reg : uint32_t { zero = 0, at = 1, v0 = 2, a0 = 4, a1 = 5, t6 = 14, t7 = 15, t8 = 24, t9 = 25, gp = 28, sp = 29, ra = 31 };

// Fields are not masked, so a register above 31 would spill into its neighbour. Signed immediates
// are cast to 16 bits first: addiu(sp, sp, -8) gives 0x27BDFFF8.
constexpr uint32_t itype(uint32_t op, uint32_t rs, uint32_t rt, uint16_t imm) {
    return (op << 26) | (rs << 21) | (rt << 16) | imm;
}
constexpr uint32_t rtype(uint32_t rs, uint32_t rt, uint32_t rd, uint32_t fn) {
    return (rs << 21) | (rt << 16) | (rd << 11) | fn;
}
constexpr uint32_t nop() { return 0; }
constexpr uint32_t lui(uint32_t rt, uint16_t imm) { return itype(15, 0, rt, imm); }
constexpr uint32_t addiu(uint32_t rt, uint32_t rs, int16_t imm) { return itype(9, rs, rt, uint16_t(imm)); }
constexpr uint32_t lw(uint32_t rt, int16_t off, uint32_t base) { return itype(35, base, rt, uint16_t(off)); }
constexpr uint32_t sw(uint32_t rt, int16_t off, uint32_t base) { return itype(43, base, rt, uint16_t(off)); }
constexpr uint32_t addu(uint32_t rd, uint32_t rs, uint32_t rt) { return rtype(rs, rt, rd, 33); }
constexpr uint32_t or_(uint32_t rd, uint32_t rs, uint32_t rt) { return rtype(rs, rt, rd, 37); }
constexpr uint32_t daddu(uint32_t rd, uint32_t rs, uint32_t rt) { return rtype(rs, rt, rd, 45); }
// `offset`: instructions from the delay slot.
constexpr uint32_t bne(uint32_t rs, uint32_t rt, int16_t offset) { return itype(5, rs, rt, uint16_t(offset)); }
constexpr uint32_t jr(uint32_t rs) { return rtype(rs, 0, 0, 8); }
// Only bits 2 to 27 of the target fit; the jump takes the upper four from its own region.
// jal(0x80001000) gives 0x0C000400.
constexpr uint32_t jal(uint32_t target) { return (3u << 26) | ((target >> 2) & 0x3FFFFFF); }
constexpr uint32_t srl(uint32_t rd, uint32_t rt, uint32_t sa) { return rtype(0, rt, rd, 2) | (sa << 6); }
constexpr uint32_t and_(uint32_t rd, uint32_t rs, uint32_t rt) { return rtype(rs, rt, rd, 36); }
constexpr uint32_t ori(uint32_t rt, uint32_t rs, uint16_t imm) { return itype(13, rs, rt, imm); }
constexpr uint32_t andi(uint32_t rt, uint32_t rs, uint16_t imm) { return itype(12, rs, rt, imm); }
constexpr uint32_t lwl(uint32_t rt, int16_t off, uint32_t base) { return itype(34, base, rt, uint16_t(off)); }
constexpr uint32_t lwr(uint32_t rt, int16_t off, uint32_t base) { return itype(38, base, rt, uint16_t(off)); }

}  // namespace cvtest::mips
