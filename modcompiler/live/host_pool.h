#pragma once
// The live generator's pool of host registers for general registers, shared by
// its register plan and its code.

#include <array>

#include <asmjit/x86.h>

namespace N64Vuderu {

// Host registers that hold general registers; none of them is a scratch register
// of the operations. The first five are the caller's (a host call clobbers them);
// jump_index, HI, LO and the condition flag join the pool in a function that
// does not use them.
inline const std::array<asmjit::x86::Gp, 5> kPoolRegisters = {asmjit::x86::rsi, asmjit::x86::rdi, asmjit::x86::r8,
                                                             asmjit::x86::r9, asmjit::x86::r10};

inline bool callee_saved(const asmjit::x86::Gp& r) { return r.id() >= asmjit::x86::Gp::kIdR12; }

}  // namespace N64Vuderu
