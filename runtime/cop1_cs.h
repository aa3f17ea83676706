#pragma once
// The MIPS FPU control/status register (FCSR, COP1 control register 31) as
// generated code reads and writes it. Only the rounding-mode field (bits 0-1) is
// kept, and it is the calling host thread's own floating-point rounding mode:
// each game thread runs on its own host thread and so keeps its own mode.
//   0 nearest, 1 toward zero, 2 toward +infinity, 3 toward -infinity.

#include <cstdint>

// The rounding-mode field from the host's current mode; every other bit reads 0.
// C linkage, as generated C text calls both.
extern "C" uint32_t get_cop1_cs();

// Sets the host rounding mode from the low two bits; flags, causes, enables,
// flush-to-zero and the condition bit are ignored.
extern "C" void set_cop1_cs(uint32_t value);
