/*
 * Runs one audio task at a time on the state that record_audio_task fills, so that call must come
 * before run_audio_task. The run copies the command list, points the task at the copy and calls
 * aspMain. If the microcode stops short of its break, the frame counts as dropped, and
 * diagnose_audio_task replays the same saved task with 1, 2, 3... commands until a prefix does
 * damage. The record lives in port_system() and carries its counters from task to task.
 */
#include "port/audio_task_runner.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/log.h"
#include "game/sdk_audio/audio_command_words.h"
#include "port/port_system.h"
#include "port/watchdog.h"
#include "rsp/asp_main.h"
#include "rsp/rsp_dmem.h"
#include "rsp/ucode_data_loader.h"
#include "runtime/rdram.h"

namespace cv {
namespace {

constexpr uint32_t kTaskArea = 0xFC0;
// The task's data pointer, 0x30 bytes into the 64-byte task that fills DMEM from 0xFC0 to its end.
constexpr uint32_t kTaskDataPtr = 0xFF0;
constexpr uint32_t kListCopyVram = vuderu::kRdramVramBase + kAudioListCopyOffset;
constexpr int kWatchdogSeconds = 5;

detail::AudioTaskState& st() { return port_system().audio_task; }


// The bytes of a list that lie inside RDRAM: an address past the 8 MiB keeps none.
uint32_t bytes_inside_rdram(uint32_t offset, uint32_t len) {
    // This test also keeps the subtraction below from wrapping. With offset 0x7FFFF0 and len 0x40,
    // 0x10 bytes are inside.
    if (offset >= vuderu::kRdramSize) return 0;
    return std::min(len, vuderu::kRdramSize - offset);
}


uint32_t list_word(uint8_t* rdram, uint32_t address) {
    // Keeps the 24-bit physical address, rounded down to a word. That still spans 16 MiB, so words
    // past RDRAM read as 0, as they do in the zero-filled copy.
    const uint32_t offset = address & 0xFFFFFC;
    if (offset >= vuderu::kRdramSize) return 0;
    uint32_t v;
    std::memcpy(&v, rdram + offset, 4);
    return v;
}

void print_context(uint8_t* rdram, uint32_t i, uint32_t n) {
    // Shows up to 40 commands before index i, then i and i + 1 where the list has them. With i =
    // 50 and n = 100 that is 10 to 51, and ">" marks 49, the last command of the failing prefix.
    const uint32_t from = i >= 40 ? i - 40 : 0;
    const uint32_t to = std::min(i + 2, n);
    for (uint32_t x = from; x < to; ++x) {
        const uint32_t at = st().record.list_address_in_use + 8 * x;
        const uint32_t w0 = list_word(rdram, at), w1 = list_word(rdram, at + 4);
        cvlog::log(cvlog::Audio, " %s%3u %-10s f=%02X a=%04X  b=%04X c=%04X   (%08X %08X)", x == i - 1 ? ">" : " ", x,
                   sdk_audio::kAudioOpcodeNames[(w0 >> 24) & 0xF], (w0 >> 16) & 0xFF, w0 & 0xFFFF, w1 >> 16,
                   w1 & 0xFFFF, w0, w1);
    }
}

void report_clean_reruns() {
    cvlog::log(cvlog::Audio,
               "every prefix ran clean on re-run: the failure depends on state the first run changed, "
               "not on the command list alone");
}

}  // namespace

AudioTaskRecord& audio_task_record() { return st().record; }

void record_audio_task(const OSTask& task) {
    st().record.list_address = task.data_ptr;
    // Starts as the game's own address; run_audio_task changes it only when the list fits the copy
    // area.
    st().record.list_address_in_use = task.data_ptr;
    st().record.list_length = task.data_size;
    st().record.saved_task = task;
}

const char* microcode_exit_name(uint32_t reason) {
    switch (reason) {
        case 0: return "Invalid";
        case 2: return "ImemOverrun";
        case 3: return "UnhandledJumpTarget";
        case 4: return "Unsupported";
        case 5: return "SwapOverlay";
        case 6: return "UnhandledResumeTarget";
        default: return "?";
    }
}

void load_ucode_data(uint8_t* rdram, uint32_t address) { st().ucode_data.load(rdram, address); }

MicrocodeExit skip_unknown_microcode(uint8_t*, uint32_t ucode_addr) {
    // One flag serves every unknown microcode: a second one at another address is skipped without
    // a line.
    if (!st().record.unknown_microcode_reported) {
        st().record.unknown_microcode_reported = true;
        cvlog::log(cvlog::General,
                   "unrecognised RSP microcode at 0x%08X; reporting its tasks complete without running them",
                   ucode_addr);
    }
    return MicrocodeExit::BreakReached;
}

MicrocodeExit run_audio_task(uint8_t* rdram, uint32_t ucode_addr) {
    AudioTaskRecord& r = st().record;
    const uint32_t offset = r.list_address & 0xFFFFFF;
    const uint32_t len = r.list_length;
    // Only the part of the list inside RDRAM is read; the rest counts as zeros.
    const uint32_t inside = bytes_inside_rdram(offset, len);
    const uint8_t* src = rdram + offset;

    // A list of up to 64 KiB runs from the copy, out of reach of a game that reuses its buffer
    // early; a longer one runs where it is. The move allows for a list that already overlaps the
    // copy area.
    if (len <= kAudioListCopyBytes) {
        std::memmove(rdram + kAudioListCopyOffset, src, inside);
        std::memset(rdram + kAudioListCopyOffset + inside, 0, len - inside);
        // The microcode takes its list pointer from DMEM, so the redirection has to be made there;
        // the record gets the same address for the diagnosis.
        rsp::dmem_set_u32(kTaskDataPtr, kListCopyVram);
        r.list_address_in_use = kListCopyVram;
        r.saved_task.data_ptr = kListCopyVram;
    }
    // Taken after the copy, so a list overlapping the copy area is not mistaken for one the game
    // rewrote during the run.
    r.list_snapshot.assign(src, src + inside);

    arm_watchdog("the audio microcode", kWatchdogSeconds);
    const MicrocodeExit result = aspMain(rdram, ucode_addr);
    disarm_watchdog();

    ++r.tasks_run;
    // An empty snapshot may have a null data pointer, which memcmp must not be given.
    if (inside != 0 && std::memcmp(src, r.list_snapshot.data(), inside) != 0) {
        ++r.lists_rewritten;
        if (r.lists_rewritten <= 3)
            cvlog::log(cvlog::General,
                       "the game rewrote an audio command list while its task was running (%llu of %llu tasks "
                       "so far). The task ran from its own copy, so nothing was lost, but audio tasks are running "
                       "more than a frame late on this machine.",
                       static_cast<unsigned long long>(r.lists_rewritten),
                       static_cast<unsigned long long>(r.tasks_run));
    }
    if (result == MicrocodeExit::BreakReached) return MicrocodeExit::BreakReached;

    const uint64_t d = ++r.frames_dropped;
    // Drops 1 to 40 are logged, then only every hundredth: 41 to 99 are silent, 100 is not.
    if (d > 40 && d % 100 != 0) return MicrocodeExit::BreakReached;
    cvlog::log(cvlog::General,
               "audio frame dropped: the microcode did not reach its break (%llu so far). See src/callbacks.",
               static_cast<unsigned long long>(d));
    if (d <= 6) {
        cvlog::log(cvlog::Audio, "task failed with %s: %u commands at 0x%08X",
                   microcode_exit_name(static_cast<uint32_t>(result)), len / 8, r.list_address_in_use);
        diagnose_audio_task(rdram, ucode_addr);
    }
    return MicrocodeExit::BreakReached;
}

void diagnose_audio_task(uint8_t* rdram, uint32_t ucode_addr) {
    const AudioTaskRecord& r = st().record;
    const uint32_t n = r.list_length / 8;
    // What the task area should hold after a run; its data_size follows the prefix length below.
    OSTask reference = r.saved_task;
    reference.data_size = 0;

    // A fresh load gives the undamaged first 0x40 bytes that each re-run is compared with.
    load_ucode_data(rdram, r.saved_task.ucode_data);
    uint8_t pool[0x40];
    std::memcpy(pool, rsp::dmem, sizeof pool);

    if (n == 0) {
        report_clean_reruns();
        std::fflush(stderr);
        return;
    }
    bool area_reported = false;
    const char* damage = "";
    uint32_t i = 1;
    for (; i <= n; ++i) {
        // Every prefix starts from a rewritten task area and reloaded data, so DMEM damage from
        // the previous prefix is not blamed on this one. RDRAM is not restored between runs.
        OSTask task = r.saved_task;
        task.data_size = 8 * i;
        std::memcpy(rsp::dmem + kTaskArea, &task, sizeof task);
        load_ucode_data(rdram, r.saved_task.ucode_data);
        const MicrocodeExit result = aspMain(rdram, ucode_addr);
        reference.data_size = 8 * i;

        // Reported for the first prefix that shows it, and no reason to stop: lo and hi are the
        // first and last differing bytes.
        if (!area_reported) {
            const uint8_t* now = rsp::dmem + kTaskArea;
            const uint8_t* ref = reinterpret_cast<const uint8_t*>(&reference);
            int lo = -1, hi = -1;
            for (int k = 0; k < 64; ++k)
                if (now[k] != ref[k]) {
                    if (lo < 0) lo = k;
                    hi = k;
                }
            if (lo >= 0) {
                area_reported = true;
                cvlog::log(cvlog::Audio, "(top of DMEM 0x%03X-0x%03X first written after command %u)", kTaskArea + lo,
                           kTaskArea + hi, i - 1);
            }
        }
        // Bytes 0x10 to 0x2F decide whether the prefix did damage; the listing then covers all
        // 0x40.
        if (std::memcmp(rsp::dmem + 0x10, pool + 0x10, 0x20) != 0) {
            std::string changed;
            for (uint32_t k = 0; k < 0x40; ++k) {
                // DMEM is kept as host-order words, so byte k of the RSP's view is at k ^ 3 in the
                // raw copy: 0x11 is at 0x12.
                if (rsp::dmem_u8(k) != pool[k ^ 3]) {
                    char one[24];
                    std::snprintf(one, sizeof one, " [0x%02X] %02X->%02X", k, pool[k ^ 3], rsp::dmem_u8(k));
                    changed += one;
                }
            }
            cvlog::log(cvlog::Audio, "bytes changed in 0x000-0x040:%s", changed.c_str());
            damage = "the constant pool / jump table at DMEM 0x000-0x040";
            break;
        }
        if (result != MicrocodeExit::BreakReached) {
            damage = "nothing visible, yet the run failed";
            break;
        }
        if (i == n) {
            report_clean_reruns();
            std::fflush(stderr);
            return;
        }
    }
    // Commands count from 0, so a first bad prefix of 3 commands points at command 2.
    cvlog::log(cvlog::Audio, "first prefix to damage %s is %u commands: command %u did it. Context:", damage, i, i - 1);
    print_context(rdram, i, n);
    std::fflush(stderr);
}

}  // namespace cv
