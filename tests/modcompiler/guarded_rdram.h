#pragma once
// RDRAM with one page no access reaches, for the tests of loops that fault: a loop
// running into it stops at its first byte there, with every byte before written
// and none after.

#include "runtime/vuderu_context.h"

#include <sys/mman.h>

#include <csetjmp>
#include <csignal>
#include <cstddef>
#include <cstdint>

namespace cvtest {

constexpr uint32_t kGuardPage = 0x80200000;
constexpr size_t kPage = 4096;

inline sigjmp_buf g_fault_return;
inline volatile uintptr_t g_fault_address = 0;

inline void on_fault(int, siginfo_t* info, void*) {
    g_fault_address = reinterpret_cast<uintptr_t>(info->si_addr);
    siglongjmp(g_fault_return, 1);
}

// The whole reach of generated code's addresses is reserved without access, as the
// runtime's window reserves it (4 GiB from the base and 2 GiB and an offset's reach
// below it), with a page more on each side; only the 16 MiB standing for 0x80000000
// are mapped, less the guard page.
struct GuardedRdram {
    uint8_t* base = nullptr;
    static constexpr size_t kSize = 16u << 20;
    static constexpr size_t kBelow = (size_t{1} << 31) + 0x10000 + kPage;
    static constexpr size_t kReach = kBelow + (size_t{1} << 32) + kPage;
    void* reserved = MAP_FAILED;
    GuardedRdram() {
        reserved = mmap(nullptr, kReach, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (reserved == MAP_FAILED) return;
        base = static_cast<uint8_t*>(reserved) + kBelow;
        mprotect(base, kSize, PROT_READ | PROT_WRITE);
        mprotect(base + (kGuardPage - 0x80000000u), kPage, PROT_NONE);
    }
    ~GuardedRdram() {
        if (reserved != MAP_FAILED) munmap(reserved, kReach);
    }
    GuardedRdram(const GuardedRdram&) = delete;
    GuardedRdram& operator=(const GuardedRdram&) = delete;
    uint8_t& at(uint32_t vram) { return base[(vram - 0x80000000u) ^ 3u]; }
};

// Runs `fn` until it returns or faults; the MIPS address of the faulting byte, or 0.
inline uint32_t run_until_fault(vuderu_func* fn, GuardedRdram& ram, vuderu_context& ctx) {
    struct sigaction action {}, before {};
    action.sa_sigaction = on_fault;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    sigaction(SIGSEGV, &action, &before);
    g_fault_address = 0;
    if (sigsetjmp(g_fault_return, 1) == 0) fn(ram.base, &ctx);
    sigaction(SIGSEGV, &before, nullptr);
    if (g_fault_address == 0) return 0;
    return static_cast<uint32_t>(((g_fault_address - reinterpret_cast<uintptr_t>(ram.base)) ^ 3u) + 0x80000000u);
}

}  // namespace cvtest
