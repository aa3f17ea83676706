#pragma once
// RSP state shared by the runtime's task runner and the microcode: the constant
// tables of the reciprocal instructions and the signature of a microcode. The data
// memory itself is rsp::dmem (rsp/rsp_dmem.h).

#include <cstdint>

#include "rsp/microcode_exit.h"

// Read by the reciprocal (VRCP) and inverse-square-root (VRSQ) instructions.
extern uint16_t rsp_reciprocal_table[512];
extern uint16_t rsp_inverse_sqrt_table[512];

// A microcode: runs over the task that was set up in DMEM.
using RspUcodeFunc = MicrocodeExit(uint8_t* rdram, uint32_t ucode_addr);

// Fills both tables.
void rsp_fill_constant_tables();
