#pragma once
// Running the game's audio tasks: the microcode picked for audio tasks runs the
// command list from a copy of its own under the hang watchdog, reports late and
// failed tasks, and for the first failures re-runs growing prefixes of the list
// to find the command that broke it. Every task is reported to the runtime as
// ended normally, so one bad audio frame never stops the game.
#include <cstdint>
#include <vector>

#include "rsp/microcode_exit.h"
#include "runtime/os_task.h"

namespace cv {

// Where the command list is copied: the top 64 KiB of the 8 MiB of RDRAM.
inline constexpr uint32_t kAudioListCopyOffset = 0x7F0000;
inline constexpr uint32_t kAudioListCopyBytes = 0x10000;
// Low 24 bits of the game's audio microcode address.
inline constexpr uint32_t kGameAudioMicrocode = 0x036530;

// The task being run (filled by the microcode choice just before the run).
struct AudioTaskRecord {
    uint32_t list_address = 0;         // as the game gave it
    uint32_t list_address_in_use = 0;  // after the runner's redirection
    uint32_t list_length = 0;          // bytes, 8 per command
    OSTask saved_task{};
    std::vector<uint8_t> list_snapshot;
    uint64_t tasks_run = 0;
    uint64_t lists_rewritten = 0;
    uint64_t frames_dropped = 0;
    bool unknown_microcode_reported = false;
};

AudioTaskRecord& audio_task_record();

// Records an audio task before its run (the list pointer, length and the task).
void record_audio_task(const OSTask& task);

// The microcode for audio tasks; always returns BreakReached.
MicrocodeExit run_audio_task(uint8_t* rdram, uint32_t ucode_addr);

// The microcode for every other task: reported once, never run; returns BreakReached.
MicrocodeExit skip_unknown_microcode(uint8_t* rdram, uint32_t ucode_addr);

// Re-runs growing prefixes of the recorded list and reports the first that
// damages the microcode's tables or fails.
void diagnose_audio_task(uint8_t* rdram, uint32_t ucode_addr);

// Loads a task's microcode data into DMEM as the runtime's task runner does,
// with report and page-trace counts of its own.
void load_ucode_data(uint8_t* rdram, uint32_t address);

// The printed name of an exit reason ("?" for the normal end and unknown values).
const char* microcode_exit_name(uint32_t reason);

}  // namespace cv
