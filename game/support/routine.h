#pragma once
// What every game routine includes, and nothing more: RDRAM loads and stores at
// game addresses, arguments and results in the MIPS registers, calls of other
// routines by their game address, and frames on the emulated stack.
//
// A game routine is `void name(uint8_t* rdram, vuderu_context* ctx)`, registered
// at its game address in its section's table and reached only through the lookup.

#include <bit>
#include <cstdint>
#include <span>
#include <initializer_list>

#include "common/log.h"
#include "runtime/rdram.h"
#include "runtime/vuderu_context.h"

// The runtime's lookup (runtime/overlays.h): the routine registered at `vram`.
extern "C" vuderu_func* get_function(int32_t vram);

namespace game {

// ---- RDRAM at game addresses ------------------------------------------------
// With CV_GAME_RDRAM_CHECKS (debug and test builds) every access outside the
// 8 MB of RDRAM is a crash of the game: reported with its address and the
// routine (the crash report, exit status 3: runtime/fatal_exits.h).
[[noreturn, gnu::cold]] void rdram_fault(uint32_t addr, unsigned width);

#ifdef CV_GAME_RDRAM_CHECKS
inline void check_rdram(uint32_t addr, unsigned width) {
    if (static_cast<uint32_t>(addr - vuderu::kRdramVramBase) > vuderu::kRdramSize - width) [[unlikely]]
        rdram_fault(addr, width);
}
#else
inline void check_rdram(uint32_t, unsigned) {}
#endif

inline uint32_t load_u32(uint8_t* rdram, uint32_t a) { check_rdram(a, 4); return vuderu::load_u32(rdram, a); }
inline int32_t load_s32(uint8_t* rdram, uint32_t a) { check_rdram(a, 4); return vuderu::load_s32(rdram, a); }
inline uint16_t load_u16(uint8_t* rdram, uint32_t a) { check_rdram(a, 2); return vuderu::load_u16(rdram, a); }
inline int16_t load_s16(uint8_t* rdram, uint32_t a) { check_rdram(a, 2); return vuderu::load_s16(rdram, a); }
inline uint8_t load_u8(uint8_t* rdram, uint32_t a) { check_rdram(a, 1); return vuderu::load_u8(rdram, a); }
inline int8_t load_s8(uint8_t* rdram, uint32_t a) { check_rdram(a, 1); return vuderu::load_s8(rdram, a); }
inline uint64_t load_u64(uint8_t* rdram, uint32_t a) { check_rdram(a, 8); return vuderu::load_u64(rdram, a); }
inline float load_f32(uint8_t* rdram, uint32_t a) { check_rdram(a, 4); return vuderu::load_f32(rdram, a); }
inline double load_f64(uint8_t* rdram, uint32_t a) { return std::bit_cast<double>(load_u64(rdram, a)); }

inline void store_u32(uint8_t* rdram, uint32_t a, uint32_t v) { check_rdram(a, 4); vuderu::store_u32(rdram, a, v); }
inline void store_u16(uint8_t* rdram, uint32_t a, uint16_t v) { check_rdram(a, 2); vuderu::store_u16(rdram, a, v); }
inline void store_u8(uint8_t* rdram, uint32_t a, uint8_t v) { check_rdram(a, 1); vuderu::store_u8(rdram, a, v); }
inline void store_u64(uint8_t* rdram, uint32_t a, uint64_t v) { check_rdram(a, 8); vuderu::store_u64(rdram, a, v); }
inline void store_f32(uint8_t* rdram, uint32_t a, float v) { check_rdram(a, 4); vuderu::store_f32(rdram, a, v); }
inline void store_f64(uint8_t* rdram, uint32_t a, double v) { store_u64(rdram, a, std::bit_cast<uint64_t>(v)); }

// ---- Registers --------------------------------------------------------------
// 32-bit values live sign-extended in the 64-bit registers, as on the VR4300.
inline uint64_t sext(uint32_t v) { return static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(v))); }

inline uint32_t arg0(const vuderu_context* ctx) { return static_cast<uint32_t>(ctx->r4); }
inline uint32_t arg1(const vuderu_context* ctx) { return static_cast<uint32_t>(ctx->r5); }
inline uint32_t arg2(const vuderu_context* ctx) { return static_cast<uint32_t>(ctx->r6); }
inline uint32_t arg3(const vuderu_context* ctx) { return static_cast<uint32_t>(ctx->r7); }
inline uint32_t sp(const vuderu_context* ctx) { return static_cast<uint32_t>(ctx->r29); }
// Argument n (4 and on) of the running routine: the word at sp + 0x10 + 4 (n - 4).
inline uint32_t stack_arg(uint8_t* rdram, const vuderu_context* ctx, unsigned n) {
    return load_u32(rdram, sp(ctx) + 0x10 + 4 * (n - 4));
}

inline void set_v0(vuderu_context* ctx, uint32_t v) { ctx->r2 = sext(v); }
inline uint32_t v0(const vuderu_context* ctx) { return static_cast<uint32_t>(ctx->r2); }
inline void set_f0(vuderu_context* ctx, float f) { ctx->f0.fl = f; }
// A float travelling in an integer register (after a pointer argument).
inline uint32_t f32_bits(float f) { return std::bit_cast<uint32_t>(f); }

// ---- Emulated stack ---------------------------------------------------------
// Local records whose address goes to game code live on the emulated stack:
//   StackFrame frame(ctx, 0x20);   // sp moves down
//   uint32_t rec = frame.addr();   // an RDRAM address
// and sp moves back when the frame goes out of scope. The 16-byte argument
// area of the routines this one calls lies below the locals, so a callee that
// stores a0..a3 there does not touch them.
class StackFrame {
public:
    StackFrame(vuderu_context* ctx, uint32_t local_bytes)
        : ctx_(ctx), saved_sp_(ctx->r29) {
        ctx->r29 = sext(static_cast<uint32_t>(saved_sp_) - ((0x10 + local_bytes + 7) & ~7u));
    }
    ~StackFrame() { ctx_->r29 = saved_sp_; }
    StackFrame(const StackFrame&) = delete;
    StackFrame& operator=(const StackFrame&) = delete;

    uint32_t addr(uint32_t offset = 0) const { return static_cast<uint32_t>(ctx_->r29) + 0x10 + offset; }

private:
    vuderu_context* ctx_;
    uint64_t saved_sp_;
};

// ---- Calls by game address --------------------------------------------------
// The callee sees the registers as they are; set what it reads first. Returns v0.
inline uint32_t call(uint8_t* rdram, vuderu_context* ctx, uint32_t vram) {
    get_function(static_cast<int32_t>(vram))(rdram, ctx);
    return v0(ctx);
}

// Arguments 1 to 4 in a0..a3; returns v0.
template <typename... Args>
    requires(sizeof...(Args) >= 1 && sizeof...(Args) <= 4)
inline uint32_t call(uint8_t* rdram, vuderu_context* ctx, uint32_t vram, Args... args) {
    const uint32_t words[] = {static_cast<uint32_t>(args)...};
    uint64_t* a = &ctx->r4;
    for (unsigned i = 0; i < sizeof...(Args); ++i) a[i] = sext(words[i]);
    return call(rdram, ctx, vram);
}

// Any number of word arguments: the first four in a0..a3, the fifth and later
// ones as words at sp + 0x10 of a frame made for the call. Returns v0.
uint32_t call_args(uint8_t* rdram, vuderu_context* ctx, uint32_t vram,
                   std::initializer_list<uint32_t> args);
// The same with a count of arguments known only at run time.
uint32_t call_args(uint8_t* rdram, vuderu_context* ctx, uint32_t vram, std::span<const uint32_t> args);

// Game data that would take the host out of bounds: a crash of the game
// (vuderu::game_code_fault) whose report says what went wrong, naming the
// routine (the formatted text); the player is told in a box, the saves are
// written and the process ends with the crash's status, 3.
[[noreturn, gnu::cold]] void game_fatal(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same line without ending the process.
[[gnu::cold]] void game_report(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Traversal stacks and tables of fixed size in RDRAM: an index past their end
// is a crash of the game: reported with the routine's name (exit status 3).
[[noreturn, gnu::cold]] void table_overflow(const char* routine, uint32_t table, uint32_t entries);

}  // namespace game
