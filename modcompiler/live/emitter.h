#pragma once
// A thin layer over asmjit's x86-64 assembler with the register plan of
// generated mod code:
//
//   rbx  RDRAM base - 0x80000000: [rbx + zero-extended 32-bit N64 address] is the byte
//        (KSEG0 from the base on; the addresses below 0x80000000 lie below the base,
//        where the runtime's reservation faults them)
//   rbp  the vuderu_context (general register n at +8n, float register n at +256 + 8n)
//   r12  the FPU condition flag      r13  HI      r14  LO
//   r15  the captured jump-table index of the function
//   rax, rcx, rdx, r11 scratch (rcx holds shift counts), xmm0/xmm1 float scratch;
//   rsi, rdi, r8-r10 hold general registers (and r12-r15 too in a function that
//   has no use for them, and r11 in one that makes no unaligned load or store);
//   xmm2-xmm15 hold float registers.
//
// The entry of a generated function saves rbx, rbp and those of r12-r15 that its
// body (or a body it calls) may change; bodies change r12-r15 freely and keep the stack 16-byte aligned for their calls (a body
// that keeps HI, LO, the condition flag or the jump index there saves it around its
// calls of other bodies). Code, read-only tables and call-target
// slots are laid out in one buffer, each part on pages of its own.

#include "modcompiler/live/unwind_frames.h"

#include <asmjit/x86.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace N64Vuderu {

namespace reg {
inline const asmjit::x86::Gp ram = asmjit::x86::rbx;
inline const asmjit::x86::Gp ctx = asmjit::x86::rbp;
inline const asmjit::x86::Gp cond = asmjit::x86::r12;
inline const asmjit::x86::Gp hi = asmjit::x86::r13;
inline const asmjit::x86::Gp lo = asmjit::x86::r14;
inline const asmjit::x86::Gp jump_index = asmjit::x86::r15;
}  // namespace reg

constexpr int32_t kGprOffset = 0;
constexpr int32_t kFprOffset = 256;
constexpr int32_t kFOddOffset = 528;
// Where a loop head is placed in the code (bytes from a page start).
constexpr uint32_t kLoopHeadAlignment = 64;

class Emitter {
public:
    Emitter();
    Emitter(const Emitter&) = delete;
    Emitter& operator=(const Emitter&) = delete;

    asmjit::x86::Assembler& a() { return assembler_; }
    asmjit::CodeHolder& code() { return code_; }
    // An assembler error happened (an unbound label, an invalid operand).
    bool failed() const { return error_handler_.failed; }

    // Context slots.
    static asmjit::x86::Mem gpr(int n) { return asmjit::x86::qword_ptr(reg::ctx, kGprOffset + 8 * n); }
    static asmjit::x86::Mem gpr32(int n) { return asmjit::x86::dword_ptr(reg::ctx, kGprOffset + 8 * n); }
    static asmjit::x86::Mem fpr64(int n) { return asmjit::x86::qword_ptr(reg::ctx, kFprOffset + 8 * n); }
    static asmjit::x86::Mem fpr32(int n) { return asmjit::x86::dword_ptr(reg::ctx, kFprOffset + 8 * n); }
    // The RDRAM byte of the zero-extended 32-bit address in `address`.
    static asmjit::x86::Mem ram(const asmjit::x86::Gp& address, uint32_t size) {
        return asmjit::x86::ptr(reg::ram, address.r64(), 0, 0, size);
    }

    // rdi = the RDRAM base as passed to the function.
    void load_rdram_argument(const asmjit::x86::Gp& dst);
    // A call of a host function at a fixed address (through r11).
    void call_host(const void* function);
    // A generated function is an entry and a body. The entry, which callers from
    // outside reach, saves the caller's callee-saved registers, sets the RDRAM base
    // and the context registers from the host arguments and calls the body; calls
    // between functions of one output reach the body directly, with both registers
    // already set.
    // `stores`: host registers written to context offsets after the body returns.
    // `changed`: the registers of r12-r15 (kSaved* bits) that the body may change,
    // saved and restored around it. `aligned`: false for a body whose frame keeps no
    // 16-byte alignment (see prologue). `ram`: false for a body that never touches
    // RDRAM nor calls out (the RDRAM base register is then neither saved nor set).
    using Stores = std::vector<std::pair<asmjit::x86::Gp, int32_t>>;
    void entry_stub(std::vector<FrameStep>& steps, uint32_t function_offset, const asmjit::Label& body,
                    const Stores& stores, uint32_t changed, bool aligned, bool ram = true);
    // A call of another body from the open body, saving around it the registers of
    // `kept` (the kSaved* bits) that the open body holds its own values in; `stores`
    // are made right after the call.
    void call_keeping(std::vector<FrameStep>& steps, uint32_t function_offset, uint32_t kept,
                      const asmjit::Label& body, const Stores& stores = {});
    // The body's prologue and epilogue; the steps describe the frame. `saved` selects,
    // by bit, callee-saved registers the body saves (cond, hi, lo, jump_index).
    static constexpr uint32_t kSavedCond = 1u << 0, kSavedHi = 1u << 1, kSavedLo = 1u << 2, kSavedJumpIndex = 1u << 3;
    static constexpr uint32_t kAllSaved = 0xF;
    // `aligned`: false for a body that calls no host function (nor a body that may):
    // its frame and its calls then keep no 16-byte alignment.
    void prologue(std::vector<FrameStep>& steps, uint32_t function_offset, uint32_t saved = kAllSaved,
                  bool aligned = true);
    void epilogue(std::vector<FrameStep>& steps, uint32_t function_offset);
    // The prologue of a body that is its own entry (nothing of the output calls it,
    // it calls nothing and changes none of r12-r15): it saves rbx (with `ram`) and
    // rbp and sets them as the entry does; its epilogue restores them.
    void entry_prologue(std::vector<FrameStep>& steps, uint32_t function_offset, bool ram);
    // The epilogue in place (a frame that saves no register): the code after it is
    // described as inside the frame again.
    void return_inline(std::vector<FrameStep>& steps, uint32_t function_offset);
    bool saves_registers() const { return saved_ != 0; }
    // Zero bytes up to the next page boundary of the buffer.
    void pad_to_page();
    uint32_t offset() { return static_cast<uint32_t>(assembler_.offset()); }

private:
    uint32_t push_entry_registers(std::vector<FrameStep>& steps, uint32_t function_offset, bool ram);
    // Pushes the registers of `saved` (kSaved* bits) from CFA offset `cfa` and pads the
    // stack to 16 bytes (`pad`); the CFA offset after. `described`: the unwind steps
    // name the saved registers.
    uint32_t push_saved(std::vector<FrameStep>& steps, uint32_t function_offset, uint32_t saved, uint32_t cfa,
                        bool described, bool& pad);
    void pop_saved(std::vector<FrameStep>& steps, uint32_t function_offset, uint32_t saved, uint32_t cfa, bool pad);
    struct ErrorHandler : asmjit::ErrorHandler {
        bool failed = false;
        void handleError(asmjit::Error, const char*, asmjit::BaseEmitter*) override { failed = true; }
    };
    ErrorHandler error_handler_;
    uint32_t saved_ = kAllSaved;  // the open function's pushed registers
    bool aligned_ = true;         // the open function keeps calls 16-byte aligned
    uint32_t frame_size_ = 0;
    bool padded_ = false;
    // The open body is its own entry (entry_prologue), which saved rbp and, with
    // `entry_ram_`, rbx.
    bool own_entry_ = false;
    bool entry_ram_ = false;
    asmjit::CodeHolder code_;
    asmjit::x86::Assembler assembler_;
};

}  // namespace N64Vuderu
