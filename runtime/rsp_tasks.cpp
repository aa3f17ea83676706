/*
 * Runs an RSP task as a host function: the chooser picks the microcode, DMEM is filled, then the
 * microcode runs to its exit. Until a chooser is set, each task is reported and refused.
 */
#include "runtime/rsp_tasks.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/log.h"
#include "rsp/ucode_data_loader.h"
#include "rsp/rsp_dmem.h"
#include "runtime/rdram.h"
#include "runtime/runtime_system.h"

namespace vuderu {
namespace {

// DMEM is 0x1000 bytes, so the record has the last 0x40 of them.
constexpr uint32_t kTaskDmemOffset = 0xFC0;

}  // namespace

void set_rsp_microcode_chooser(RspMicrocodeChooser chooser) { runtime_system().rsp_microcode_chooser = chooser; }

void init_rsp_constants() { rsp_fill_constant_tables(); }

bool run_rsp_task(uint8_t* rdram, const OSTask* task) {
    if (task == nullptr) {
        cvlog::log(cvlog::Rsp, "ERROR: RSP task without a task record; not run");
        return false;
    }
    RuntimeSystem& runtime = runtime_system();
    RspMicrocodeChooser chooser = runtime.rsp_microcode_chooser;
    RspUcodeFunc* ucode = chooser != nullptr ? chooser(task) : nullptr;
    if (ucode == nullptr) {
        cvlog::verbatim(cvlog::Stream::Err, "No registered RSP ucode for %u (returned `nullptr`)\n", task->type);
        return false;
    }

    // Both the record and the data must be in DMEM before the microcode starts, since it may read
    // them from its first instruction.
    std::memcpy(rsp::dmem + kTaskDmemOffset, task, sizeof(OSTask));

    runtime.ucode_data.load(rdram, task->ucode_data);

    const MicrocodeExit reason = ucode(rdram, task->ucode);
    if (reason == MicrocodeExit::BreakReached) return true;
    cvlog::verbatim(cvlog::Stream::Err, "RSP ucode %u exited unexpectedly. exit_reason: %i\n", task->type,
                    static_cast<int>(reason));
    return false;
}

}  // namespace vuderu
