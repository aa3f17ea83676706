#include "game/support/routine.h"

#include <cstdarg>
#include <cstdio>

#include "common/log.h"
#include "game/support/mips_math.h"
#include "runtime/fatal_exits.h"

namespace game {

// The faults below are crashes of the game caught before they reach the host:
// the crash report names the routine from the stack.
void rdram_fault(uint32_t addr, unsigned width) {
    char what[96];
    std::snprintf(what, sizeof what, "game code: %u-byte access at 0x%08X lies outside RDRAM", width, addr);
    vuderu::game_code_fault(what);
}

namespace {
void print_line(const char* format, va_list args) {
    char line[512];
    std::vsnprintf(line, sizeof line, format, args);
    cvlog::log(cvlog::Game, "%s", line);
    std::fflush(stderr);
}
}  // namespace

// Game data that would take the host out of bounds is a crash of the game as
// well: the same report, box and exit status.
void game_fatal(const char* format, ...) {
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    vuderu::game_code_fault(line);
}

void game_report(const char* format, ...) {
    va_list args;
    va_start(args, format);
    print_line(format, args);
    va_end(args);
}

void table_overflow(const char* routine, uint32_t table, uint32_t entries) {
    char what[192];
    std::snprintf(what, sizeof what, "game code: %s: table at 0x%08X holds only %u entries", routine, table, entries);
    vuderu::game_code_fault(what);
}

uint32_t call_args(uint8_t* rdram, vuderu_context* ctx, uint32_t vram,
                   std::initializer_list<uint32_t> args) {
    return call_args(rdram, ctx, vram, std::span<const uint32_t>(args.begin(), args.size()));
}

uint32_t call_args(uint8_t* rdram, vuderu_context* ctx, uint32_t vram, std::span<const uint32_t> args) {
    const uint32_t extra = args.size() > 4 ? static_cast<uint32_t>(args.size() - 4) : 0;
    StackFrame frame(ctx, 4 * extra);  // the words from sp + 0x10 are the callee's arguments 5..
    uint64_t* a = &ctx->r4;
    unsigned i = 0;
    for (uint32_t w : args) {
        if (i < 4)
            a[i] = sext(w);
        else
            store_u32(rdram, frame.addr(4 * (i - 4)), w);
        ++i;
    }
    call(rdram, ctx, vram);
    return v0(ctx);
}

namespace mips {
void division_trap(uint32_t vram) { do_break(vram); }
}  // namespace mips

}  // namespace game
