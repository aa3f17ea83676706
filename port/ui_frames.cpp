/*
 * Gives the UI a thread of its own that starts it, runs one draw pass per frame period and shuts
 * it down again. The thread handle and the stop flag live in the port system's frontend state
 * under one mutex. That mutex is released during each pass, so a stop request can set the flag
 * without waiting for the drawing.
 */
#include "port/ui_frames.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

#include "common/log.h"
#include "frontend/ui_loop.h"
#include "frontend/ui_startup.h"
#include "os/host_thread.h"
#include "port/port_system.h"

namespace cv::frontend {
namespace {

constexpr std::chrono::nanoseconds kFramePeriod{16'666'667};

cv::detail::FrontendState& st() { return cv::port_system().frontend; }

void run_frames() {
    n64os::set_host_thread_name("UI Frames");
    try {
        vuderuui::init_ui(nullptr);
    } catch (const std::exception& e) {
        cvlog::log(cvlog::General, "the menus could not start: %s", e.what());
        // What the start made before it failed goes with it, on this thread.
        vuderuui::deinit_ui();
        return;
    }
    auto next = std::chrono::steady_clock::now();
    std::unique_lock lock(st().ui_frames_mutex);
    while (!st().ui_frames_stop) {
        lock.unlock();
        vuderuui::draw_ui(nullptr);
        lock.lock();
        // Counted from the previous deadline, so a 5 ms pass is followed by a wait of about 11.7
        // ms.
        next += kFramePeriod;
        // A pass that overran starts the next at once, without catching up.
        const auto now = std::chrono::steady_clock::now();
        if (next < now) next = now;
        st().ui_frames_wake.wait_until(lock, next, [] { return st().ui_frames_stop; });
    }
    lock.unlock();
    vuderuui::deinit_ui();
}

}  // namespace

void start_ui_frames() {
    std::lock_guard lock(st().ui_frames_mutex);
    if (st().ui_frames_thread.joinable()) return;
    st().ui_frames_stop = false;
    st().ui_frames_thread = std::thread(run_frames);
}

void stop_ui_frames() {
    std::thread thread;
    {
        std::lock_guard lock(st().ui_frames_mutex);
        st().ui_frames_stop = true;
        // Joined only after the lock is released: the frame thread needs the same mutex to see the
        // flag and leave.
        thread = std::move(st().ui_frames_thread);
    }
    st().ui_frames_wake.notify_all();
    if (thread.joinable()) thread.join();
}

}  // namespace cv::frontend
