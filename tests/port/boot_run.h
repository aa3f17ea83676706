#pragma once
// A tiny synthetic game booted through the real entry at 0x80000400: the boot
// segment's routines, the runtime's SDK replacements, the OS emulation's VI,
// SP task and Gfx threads with a recording renderer, all on a manual clock.
//
// What the boot needs of code that is not part of this build stands in here:
// the pad and pak services (pads_init, pad_read, rumble_update), the resident
// file loads (the files come from the user's dump), the main segment's routines
// the frame calls, and the first object (its template is dump data).
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "os/callbacks.h"
#include "os/clock.h"
#include "os/events.h"
#include "os/message_queue.h"
#include "os/runtime_state.h"
#include "os/threads.h"
#include "runtime/rdram.h"
#include "runtime/vuderu_context.h"
#include "tests/os/fresh_os_system.h"
#include "tests/os/recording_renderer.h"
#include "tests/port/fresh_port_system.h"
#include "tests/support/rdram_fixture.h"

namespace cvtest {

struct BootRunLog {
    std::atomic<int> retraces{0};
    std::atomic<int> retrace_broadcasts{0};
    std::atomic<int> pad_reads{0};
    std::atomic<int> rumble_updates{0};
    std::atomic<int> objects_created{0};
    std::vector<uint32_t> files_loaded;  // written by the game thread during boot
};
BootRunLog& boot_run_log();

// The first object the boot creates: none by default (its template is dump
// data); a test may make one of its own, on the game thread, and return it.
using FirstObject = std::function<uint32_t(uint8_t* rdram, vuderu_context* ctx)>;
void set_first_object(FirstObject make);

class BootRun {
public:
    BootRun();
    ~BootRun();

    uint8_t* rdram() { return ram_.rdram(); }
    // Starts the event threads and runs the entry on a "Game Start Thread".
    void boot();
    // Moves the clock to retrace k and waits until the VI thread has done it.
    void retrace(int64_t k);
    // Waits (generously) until the renderer has received n display lists.
    RecordingRenderer::Record wait_for_display_lists(std::size_t n);
    // Gives the frame's task the host time it would have had before the next
    // retrace on a real clock: waits (generously) until no swap is pending and
    // the swap thread has asked the VI for `framebuffer`; false when that never
    // came. In these runs no swap waits for a retrace (frames are more than a
    // retrace apart and the first swap goes at once), so the state is always
    // reached however slowly the host runs the threads.
    bool settle_after_frame(uint32_t framebuffer);
    // Moves the clock on the way time runs past a frame: every retrace due
    // before the frame's pacing wait ends, then the end of that wait, where
    // the game thread takes its next queued retrace message and runs the next
    // frame. Fails when the wait would end on a retrace (the order of the two
    // would be left to the host).
    void run_to_end_of_pacing();
    // Its two steps: the retraces due before the wait ends, then the end of the wait.
    void retraces_before_pacing_end();
    void end_pacing_wait();
    // The clock time at which the pacing wait of the frame in progress ends:
    // the first count at which whole pacing units since the frame's time
    // mark reach the pacing count.
    int64_t pacing_end_ns();
    int64_t now_ns() { return clock_.now_ns(); }
    int64_t next_retrace() const { return next_retrace_; }

    // Ends the run: exit flag, event threads and game threads joined.
    void shutdown();

    static int64_t retrace_ns(int64_t k) { return (k * 1'000'000'000 + 59) / 60; }

private:
    // The port's state for this run alone (the HUD pass's frames and buffers
    // among it): a run after another in the same test program starts as the
    // first did. Made first, so it goes after every thread of the run.
    FreshPortSystem port_;
    RdramFixture ram_;
    n64os::ManualClock clock_;
    FreshOsSystem fresh_os_;  // after the clock it follows, so it goes first
    int64_t next_retrace_ = 1;
    int64_t first_broadcast_retrace_ = 1;  // retrace 0 comes before the game asks
    bool booted_ = false;
    bool down_ = false;
};

}  // namespace cvtest
