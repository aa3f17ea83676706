#pragma once
// Call-frame information for generated code, so that an exception thrown by a
// host function that generated code called (a game thread ended while it waits)
// unwinds through the generated frames. Each function is described by the CFA
// offset after each instruction of its prologue and epilogue and the registers
// its prologue saved; the table is registered with the unwinder while the code
// lives.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace N64Vuderu {

struct FrameStep {
    uint32_t offset = 0;      // code offset from the function start after the instruction
    uint32_t cfa_offset = 0;  // CFA = rsp + cfa_offset from here on
    int saved_register = -1;  // DWARF number of a register saved at CFA - cfa_offset, or -1
};

struct FunctionFrame {
    uint64_t start = 0;  // absolute address
    uint32_t size = 0;
    std::vector<FrameStep> steps;
};

// An .eh_frame table (one CIE, one FDE per function, a terminator) registered
// with the unwinder for its lifetime.
class UnwindRegistration {
public:
    UnwindRegistration() = default;
    UnwindRegistration(const UnwindRegistration&) = delete;
    UnwindRegistration& operator=(const UnwindRegistration&) = delete;
    ~UnwindRegistration();

    void register_frames(const std::vector<FunctionFrame>& frames);
    const std::vector<uint8_t>& table() const { return table_; }

private:
    std::vector<uint8_t> table_;
    bool registered_ = false;
};

// DWARF register numbers of x86-64.
namespace dwarf_reg {
constexpr int rbx = 3, rbp = 6, rsp = 7, r12 = 12, r13 = 13, r14 = 14, r15 = 15, return_address = 16;
}

}  // namespace N64Vuderu
