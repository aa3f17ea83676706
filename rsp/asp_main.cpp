/*
 * Runs an audio command list by following the microcode's control flow with native functions in
 * place of its command bodies. aspMain copies the list into DMEM a block at a time, fetches
 * eight-byte commands, and finds each one's entry address in a jump table held in DMEM. That
 * address, once checked against kTargets, selects a function from kCommands. The list position
 * lives in the registers of one AspTask, which is shared by the commands of a run. The run ends
 * when the list is used up or a jump names no known entry.
 */
#include "rsp/asp_main.h"

#include <atomic>
#include <cstdio>
#include <iterator>

#include "common/log.h"
#include "rsp/asp_isa.h"
#include "rsp/asp_task.h"

namespace rsp {
namespace {

// Entry points of the microcode's instruction memory.
constexpr uint32_t kFirstFetch = 0x10C0;
// Lies past the segment reset at kFirstFetch, so later fetches keep the segments set by the list.
constexpr uint32_t kNextFetch = 0x1130;
constexpr uint32_t kCommandEnd = 0x1118;  // SPNOOP's entry: the loop's check

using Command = void (*)(AspTask&, uint32_t, uint32_t);

struct CommandEntry {
    uint32_t entry;
    Command run;
};

// Present so that 0x1118 counts as a known target; the loop's switch handles that address itself
// before any command would run.
void cmd_spnoop(AspTask&, uint32_t, uint32_t) {}

// Entries must equal the addresses in the DMEM jump table. Their order is free, because
// TargetTable records each one's index.
constexpr CommandEntry kCommands[] = {
    {0x1118, cmd_spnoop},    {0x1470, cmd_adpcm},      {0x11DC, cmd_clearbuff}, {0x1B38, cmd_envmixer},
    {0x1214, cmd_loadbuff},  {0x187C, cmd_resample},   {0x1254, cmd_savebuff},  {0x12D0, cmd_segment},
    {0x12EC, cmd_setbuff},   {0x1328, cmd_setvol},     {0x140C, cmd_dmemmove},  {0x1294, cmd_loadadpcm},
    {0x1E24, cmd_mixer},     {0x138C, cmd_interleave}, {0x170C, cmd_polef},     {0x144C, cmd_setloop},
};

constexpr uint32_t kReturnPoints[] = {kRetBlockLoad,   kRetLoadBuff,    kRetSaveBuff,   kRetLoadAdpcm,
                                      kRetAdpcmIn,     kRetAdpcmOut,    kRetPolefIn,    kRetPolefOut,
                                      kRetResampleIn,  kRetResampleOut, kRetEnvmixerIn, kRetEnvmixerOut};

constexpr const char* kSourceName = "VuderuiledFuncs/aspMain_rsp";

void print_register_dump(const uint32_t* r) {
    // Each register takes 15 characters, 480 in all; four headings or indents of 14 and four
    // newlines add 60. The 540 and the terminator fit, so the remaining size stays positive.
    char text[640];  // 4 lines of 8 registers
    int n = std::snprintf(text, sizeof text, "Register dump:");
    for (int i = 0; i < 32; ++i) {
        if (i % 8 == 0 && i != 0) n += std::snprintf(text + n, sizeof text - n, "              ");
        n += std::snprintf(text + n, sizeof text - n, " r%-2d = %08X", i, r[i]);
        if (i % 8 == 7) n += std::snprintf(text + n, sizeof text - n, "\n");
    }
    cvlog::verbatim(cvlog::Stream::Out, "%s", text);
}

// Instruction-memory words (0x1000-0x1FFC) by what starts there: 0 nothing the
// loop knows, 1 a fetch or return point, 2 + k the entry of command k.
struct TargetTable {
    uint8_t kind[1024] = {};
    constexpr TargetTable() {
        kind[(kFirstFetch & 0xFFF) >> 2] = kind[(kNextFetch & 0xFFF) >> 2] = 1;
        for (uint32_t p : kReturnPoints) kind[(p & 0xFFF) >> 2] = 1;
        // For cmd_adpcm, index 1 at 0x1470, this sets kind[0x470 >> 2], that is kind[284], to 3.
        for (uint8_t k = 0; k < std::size(kCommands); ++k) kind[(kCommands[k].entry & 0xFFF) >> 2] = static_cast<uint8_t>(2 + k);
    }
};
constexpr TargetTable kTargets;

inline uint8_t target_kind(uint32_t target) { return kTargets.kind[(target & 0xFFF) >> 2]; }

bool known_target(uint32_t target) { return target_kind(target) != 0; }

// An indirect jump: the target is an instruction-memory address. Returns false
// (after the report) when it names no entry point.
[[gnu::cold, gnu::noinline]] bool unhandled_jump(AspTask& t, uint32_t value, int line) {
    cvlog::verbatim(cvlog::Stream::Out, "Unhandled jump target 0x%04X in microcode aspMain_run, coming from [%s:%d]\n",
                    value, kSourceName, line);
    print_register_dump(t.r);
    return false;
}
inline bool indirect_jump(AspTask& t, uint32_t value, int line, uint32_t& pc) {
    // Keeps the word offset and forces the instruction-memory bit, so 0x0118 and 0x111A both
    // become 0x1118. This also drops the sign extension of jump table entries.
    const uint32_t target = (value & 0xFFC) | 0x1000;
    if (known_target(target)) [[likely]] {
        pc = target;
        return true;
    }
    return unhandled_jump(t, value, line);
}

// Loads the next block of the list into the command buffer and continues at r5.
void block_load(AspTask& t) {
    // Takes the smaller of what is left and the buffer size. r27 and r28 are not moved here: the
    // fetch advances them command by command, so r28 already points at the first unread one.
    const int32_t left = static_cast<int32_t>(t.r[27]);
    const uint32_t n = left <= static_cast<int32_t>(kCommandBufferSize) ? static_cast<uint32_t>(left)
                                                                         : kCommandBufferSize;
    t.dma_in(kCommandBuffer, t.r[28], n - 1, kRetBlockLoad);
    t.r[29] = kCommandBuffer;
    t.r[30] = n;
}

// Relaxed order is enough, as the flag guards no other data.
std::atomic<bool> g_ssse3_allowed{true};

bool processor_has_ssse3() {
#if defined(__x86_64__)
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
#else
    return false;
#endif
}

}  // namespace

void asp_allow_ssse3(bool allowed) { g_ssse3_allowed.store(allowed, std::memory_order_relaxed); }
bool asp_ssse3() { return processor_has_ssse3() && g_ssse3_allowed.load(std::memory_order_relaxed); }

}  // namespace rsp

MicrocodeExit aspMain(uint8_t* rdram, uint32_t /*ucode_addr*/) {
    using namespace rsp;
    AspTask t;
    t.rdram = rdram;
    uint32_t* r = t.r;
    r[23] = kStateScratch;
    r[24] = kBufferState;
    r[28] = dmem_u32(kTaskDataPtr);
    r[27] = dmem_u32(kTaskDataSize);

    // The continuation must be set before the load. Only this first one passes through the segment
    // reset.
    r[5] = kFirstFetch;
    block_load(t);
    uint32_t pc = 0;
    if (!indirect_jump(t, r[5], __LINE__, pc)) return MicrocodeExit::UnhandledJumpTarget;

    for (;;) {
        switch (pc) {
            case kFirstFetch:
                dmem_set_u32(kSegmentTable, 0);
                [[fallthrough]];
            case kNextFetch: {
                const uint32_t w0 = dmem_u32(r[29]);
                const uint32_t w1 = dmem_u32(r[29] + 4);
                r[26] = w0;
                r[25] = w1;
                r[29] += 8;
                r[28] += 8;
                r[27] -= 8;
                r[30] -= 8;
                // Command number times two, as table entries are halfwords: a w0 of 0x08000000
                // gives offset 0x10. The mask drops the top bit.
                r[1] = (w0 >> 23) & 0xFE;
                r[2] = static_cast<uint32_t>(static_cast<int32_t>(dmem_s16(kJumpTable + r[1])));
                if (!indirect_jump(t, r[2], __LINE__, pc)) return MicrocodeExit::UnhandledJumpTarget;
                continue;
            }
            case kCommandEnd:
                // The buffer is drained before the list is checked. Both counts are compared as
                // signed because a length that is no multiple of eight takes them below zero: 12
                // goes to 4, then -4.
                if (static_cast<int32_t>(r[30]) > 0) {
                    pc = kNextFetch;
                } else if (static_cast<int32_t>(r[27]) <= 0) {
                    return MicrocodeExit::BreakReached;
                } else {
                    r[5] = kNextFetch;
                    block_load(t);
                    if (!indirect_jump(t, r[5], __LINE__, pc)) return MicrocodeExit::UnhandledJumpTarget;
                }
                continue;
            case kRetBlockLoad:
                // The block loader's return: on to its continuation.
                if (!indirect_jump(t, r[5], __LINE__, pc)) return MicrocodeExit::UnhandledJumpTarget;
                continue;
            default:
                break;
        }
        const uint8_t kind = target_kind(pc);
        // Kind 1 is a return point with nothing to run; higher kinds carry the command's index
        // plus two. r26 and r25 still hold the words saved at the fetch.
        if (kind >= 2) kCommands[kind - 2].run(t, r[26], r[25]);
        // A command's end, or the return point after one of its transfers: both
        // lead back to the loop's check.
        pc = kCommandEnd;
    }
}
