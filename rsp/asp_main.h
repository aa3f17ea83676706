#pragma once
// The game's RSP audio microcode as one host routine.
#include <cstdint>

#include "rsp/microcode_exit.h"

// Runs one audio task. Before the call DMEM (rsp::dmem) holds the microcode's
// data from 0x000 (constants, jump table, tables) and the 64-byte task record at
// 0xFC0, whose data pointer (0xFF0) is the RDRAM address of the command list and
// whose data size (0xFF4) its length in bytes. `rdram` is the host base of RDRAM
// (physical address A is host byte rdram[A ^ 3]); the microcode address is not
// read. Returns BreakReached when the list is done, UnhandledJumpTarget after a
// jump to an address that is no entry point of the microcode.
MicrocodeExit aspMain(uint8_t* rdram, uint32_t ucode_addr);
