#pragma once
// Which instruction sets the audio commands' vector paths use: SSE2 always,
// SSSE3's rounding multiply when the processor has it. The results are the same
// either way.
namespace rsp {

// Lets the commands use SSSE3 when the processor has it (the default); off, they
// keep to SSE2. For tests and benchmarks comparing the two.
void asp_allow_ssse3(bool allowed);

// True when the commands may use SSSE3 now.
bool asp_ssse3();

}  // namespace rsp
