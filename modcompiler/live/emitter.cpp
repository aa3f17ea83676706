/*
 * Emits the entries, prologues, epilogues and calls that frame generated bodies. Each push, pop
 * and padding adjustment is followed by a FrameStep with the code offset just after it and the
 * distance from the stack pointer to the CFA, so the unwind description stays in step with the
 * code. prologue() or entry_prologue() records the open body's frame in members that
 * call_keeping(), epilogue() and return_inline() read, so one of them must come first for each
 * body.
 */
#include "modcompiler/live/emitter.h"

#include "modcompiler/live/executable_memory.h"

#include <array>

namespace N64Vuderu {

using namespace asmjit;

Emitter::Emitter() {
    code_.init(Environment::host());
    // An assembler error just sets a flag and emission goes on, so failed() must be checked before
    // the code is used.
    code_.setErrorHandler(&error_handler_);
    code_.attach(&assembler_);
    // Padding in front of a loop head runs each time the loop is entered: long nops,
    // not runs of one-byte ones.
    assembler_.addEncodingOptions(EncodingOptions::kOptimizedAlign);
}

void Emitter::load_rdram_argument(const x86::Gp& dst) {
    // + 0x80000000, which no displacement holds
    assembler_.mov(dst.r32(), 0x80000000u);
    // The 32-bit move clears the upper half of dst; adding rbx, which holds base - 0x80000000,
    // leaves the base itself.
    assembler_.add(dst.r64(), reg::ram);
}

void Emitter::call_host(const void* function) {
    assembler_.mov(x86::r11, reinterpret_cast<uint64_t>(function));
    assembler_.call(x86::r11);
}

namespace {
// The index here is the bit number of the kSaved masks, and the next array must keep the same
// order.
const std::array<x86::Gp, 4> kSaved = {reg::cond, reg::hi, reg::lo, reg::jump_index};
const std::array<int, 4> kSavedDwarf = {dwarf_reg::r12, dwarf_reg::r13, dwarf_reg::r14, dwarf_reg::r15};
}  // namespace

// An entry's own pushes: the RDRAM base register (when it sets one) and the
// context register; returns the frame size after them.
uint32_t Emitter::push_entry_registers(std::vector<FrameStep>& steps, uint32_t function_offset, bool ram) {
    // At entry the return address alone lies between the stack pointer and the CFA.
    uint32_t cfa = 8;
    if (ram) {
        assembler_.push(reg::ram);
        cfa += 8;
        steps.push_back({offset() - function_offset, cfa, dwarf_reg::rbx});
    }
    assembler_.push(reg::ctx);
    cfa += 8;
    steps.push_back({offset() - function_offset, cfa, dwarf_reg::rbp});
    return cfa;
}

void Emitter::entry_stub(std::vector<FrameStep>& steps, uint32_t function_offset, const Label& body,
                         const Stores& stores, uint32_t changed, bool aligned, bool ram) {
    uint32_t cfa = push_entry_registers(steps, function_offset, ram);
    // The other callee-saved registers that the body changes: saved here, once.
    for (size_t i = 0; i < kSaved.size(); ++i) {
        if (!((changed >> i) & 1)) continue;
        assembler_.push(kSaved[i]);
        cfa += 8;
        steps.push_back({offset() - function_offset, cfa, kSavedDwarf[i]});
    }
    // With rbx and rbp pushed and nothing else, cfa is 24, so 8 more bytes make 32.
    const bool pad = aligned && cfa % 16 != 0;  // 16-byte alignment at the call
    if (pad) {
        assembler_.sub(x86::rsp, 8);
        steps.push_back({offset() - function_offset, cfa + 8, -1});
    }
    if (ram) assembler_.lea(reg::ram, x86::ptr(x86::rdi, -0x7FFFFFFF - 1));
    assembler_.mov(reg::ctx, x86::rsi);
    assembler_.call(body);
    // These must come before the pops, while rbp still holds the context and r12-r15 the body's
    // results.
    for (const auto& [host, offset] : stores) assembler_.mov(x86::qword_ptr(reg::ctx, offset), host);
    if (pad) {
        assembler_.add(x86::rsp, 8);
        steps.push_back({offset() - function_offset, cfa, -1});
    }
    for (size_t i = kSaved.size(); i-- > 0;) {
        if (!((changed >> i) & 1)) continue;
        assembler_.pop(kSaved[i]);
        cfa -= 8;
        steps.push_back({offset() - function_offset, cfa, -1});
    }
    assembler_.pop(reg::ctx);
    cfa -= 8;
    steps.push_back({offset() - function_offset, cfa, -1});
    if (ram) {
        assembler_.pop(reg::ram);
        steps.push_back({offset() - function_offset, 8, -1});
    }
    assembler_.ret();
}

uint32_t Emitter::push_saved(std::vector<FrameStep>& steps, uint32_t function_offset, uint32_t saved, uint32_t cfa,
                             bool described, bool& pad) {
    for (size_t i = 0; i < kSaved.size(); ++i) {
        if (!((saved >> i) & 1)) continue;
        assembler_.push(kSaved[i]);
        cfa += 8;
        steps.push_back({offset() - function_offset, cfa, described ? kSavedDwarf[i] : -1});
    }
    // 16-byte alignment at calls: the CFA (the caller's stack pointer) is aligned.
    pad = aligned_ && cfa % 16 != 0;
    if (pad) {
        assembler_.sub(x86::rsp, 8);
        cfa += 8;
        steps.push_back({offset() - function_offset, cfa, -1});
    }
    return cfa;
}

void Emitter::pop_saved(std::vector<FrameStep>& steps, uint32_t function_offset, uint32_t saved, uint32_t cfa,
                        bool pad) {
    if (pad) {
        assembler_.add(x86::rsp, 8);
        cfa -= 8;
        steps.push_back({offset() - function_offset, cfa, -1});
    }
    for (size_t i = kSaved.size(); i-- > 0;) {
        if (!((saved >> i) & 1)) continue;
        assembler_.pop(kSaved[i]);
        cfa -= 8;
        steps.push_back({offset() - function_offset, cfa, -1});
    }
}

void Emitter::call_keeping(std::vector<FrameStep>& steps, uint32_t function_offset, uint32_t kept, const Label& body,
                           const Stores& stores) {
    bool pad = false;
    // Not described as saved registers: the slots hold the open body's own values, which an
    // unwinder must not restore as the caller's.
    const uint32_t cfa = push_saved(steps, function_offset, kept, frame_size_, false, pad);
    assembler_.call(body);
    // Done before pop_saved(), which would overwrite results left in r12-r15.
    for (const auto& [host, offset] : stores) assembler_.mov(x86::qword_ptr(reg::ctx, offset), host);
    pop_saved(steps, function_offset, kept, cfa, pad);
}

void Emitter::prologue(std::vector<FrameStep>& steps, uint32_t function_offset, uint32_t saved, bool aligned) {
    own_entry_ = false;
    saved_ = saved;
    aligned_ = aligned;
    // With all four registers saved, the size goes from 8 to 40, and alignment pads it to 48.
    frame_size_ = push_saved(steps, function_offset, saved_, 8, true, padded_);
}

void Emitter::entry_prologue(std::vector<FrameStep>& steps, uint32_t function_offset, bool ram) {
    own_entry_ = true;
    entry_ram_ = ram;
    saved_ = 0;
    aligned_ = false;
    padded_ = false;
    uint32_t cfa = push_entry_registers(steps, function_offset, ram);
    if (ram) assembler_.lea(reg::ram, x86::ptr(x86::rdi, -0x7FFFFFFF - 1));
    assembler_.mov(reg::ctx, x86::rsi);
    frame_size_ = cfa;
}

void Emitter::epilogue(std::vector<FrameStep>& steps, uint32_t function_offset) {
    // For a body that is its own entry this emits nothing, so rbp is on top of the stack.
    pop_saved(steps, function_offset, saved_, frame_size_, padded_);
    if (own_entry_) {
        assembler_.pop(reg::ctx);
        steps.push_back({offset() - function_offset, frame_size_ - 8, -1});
        if (entry_ram_) {
            assembler_.pop(reg::ram);
            steps.push_back({offset() - function_offset, 8, -1});
        }
    }
    assembler_.ret();
}

void Emitter::return_inline(std::vector<FrameStep>& steps, uint32_t function_offset) {
    // The frame members stay unchanged, so a later epilogue can still close the same frame.
    epilogue(steps, function_offset);
    // The code after the return runs in the whole frame again.
    steps.push_back({offset() - function_offset, frame_size_, -1});
}

void Emitter::pad_to_page() {
    static const std::array<uint8_t, 4096> zeros{};
    const size_t page = ExecutableMemory::page_size();
    // The outer remainder gives 0 on a boundary. With 4096-byte pages, offset 5000 needs 3192
    // bytes.
    size_t missing = (page - assembler_.offset() % page) % page;
    while (missing > 0) {
        const size_t n = missing < zeros.size() ? missing : zeros.size();
        assembler_.embed(zeros.data(), n);
        missing -= n;
    }
}

}  // namespace N64Vuderu
