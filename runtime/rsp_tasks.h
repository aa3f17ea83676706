#pragma once
// Running the RSP tasks that are not graphics tasks (the audio microcode's) on the host.

#include <cstdint>

#include "rsp/rsp_state.h"
#include "runtime/os_task.h"

namespace vuderu {

// Picks the microcode that runs a task, or null when none does (the port's choice).
using RspMicrocodeChooser = RspUcodeFunc* (*)(const OSTask* task);

void set_rsp_microcode_chooser(RspMicrocodeChooser chooser);

// Fills the RSP's constant tables.
void init_rsp_constants();

// Sets up DMEM as the boot microcode would (the task record at 0xFC0, up to
// 0xF80 bytes of microcode data from its start, clamped to the 8 MB of RDRAM)
// and runs the chosen microcode. True when it ended normally; a null task, a
// task no microcode runs and an abnormal end are reported and give false.
bool run_rsp_task(uint8_t* rdram, const OSTask* task);

}  // namespace vuderu
