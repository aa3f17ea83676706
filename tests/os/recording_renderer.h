/*
 * Every recording override edits one program-wide record through change(), which holds the mutex
 * for the edit and then wakes the tests blocked in wait_until(). The record belongs to the class
 * and not to an instance, because the runtime owns the renderer it was given while the test has
 * only the static methods. It therefore outlives each renderer, and a test calls reset() before
 * its threads start or it sees the entries of the test before.
 */
#pragma once
// A renderer context that records what the Gfx thread asks of it.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "os/events.h"
#include "os/host_thread.h"
#include "os/renderer_context.h"
#include "tests/os/os_threads_ended.h"

namespace cvtest {

class RecordingRenderer : public n64os::renderer::RendererContext {
public:
    struct Record {
        std::vector<n64os::OSTask> tasks;
        // Entry i names the thread that sent tasks[i]; both are pushed under one lock, so the two
        // lists stay in step.
        std::vector<std::string> task_threads;
        std::vector<uint32_t> placeholders;
        std::vector<n64os::ViRegisters> screens;
        std::vector<std::pair<int, int>> config_changes;  // (old res_option, new res_option)
        int config_calls = 0;
        bool stopped = false;
    };

    explicit RecordingRenderer(int setup_status = n64os::renderer::kSetupSuccess, int api = 2) {
        // Both members are inherited from RendererContext, so they are assigned here and cannot
        // stand in an initialiser list.
        setup_status_ = setup_status;
        chosen_api_ = api;
    }
    bool is_ready() const override { return setup_status_ == n64os::renderer::kSetupSuccess; }
    bool apply_graphics_config(const n64os::renderer::GraphicsConfig& old_config,
                               const n64os::renderer::GraphicsConfig& new_config) override {
        return change([&](Record& r) {
            r.config_changes.emplace_back(old_config.res_option, new_config.res_option);
            // The pair is recorded even when the change is refused: call 1 gives 1 != 1, so false,
            // and every later call gives true.
            return ++r.config_calls != 1;  // the first change is refused
        });
    }
    void request_immediate_present() override {}
    void send_dl(const n64os::OSTask* task) override {
        change([&](Record& r) {
            r.tasks.push_back(*task);
            r.task_threads.push_back(n64os::host_thread_name());
            return true;
        });
    }
    void submit_placeholder_frame(uint32_t framebuffer) override {
        // The sleep comes before the lock, so a slow frame does not block the tests' waits, and
        // the frame is recorded only once it is done.
        std::this_thread::sleep_for(std::chrono::milliseconds(placeholder_ms()));
        change([&](Record& r) {
            r.placeholders.push_back(framebuffer);
            return true;
        });
    }
    void update_screen() override {
        std::this_thread::sleep_for(std::chrono::milliseconds(screen_ms()));
        n64os::ViRegisters regs;
        std::copy_n(n64os::get_vi_registers(), regs.size(), regs.begin());
        change([&](Record& r) {
            r.screens.push_back(regs);
            return true;
        });
    }
    void stop() override {
        change([](Record& r) { return r.stopped = true; });
    }
    int display_refresh_rate() const override { return 60; }
    float render_scale() const override { return 1.0f; }

    // Waits until `pred` holds for the record (up to a hang); returns a copy.
    template <class Pred>
    static Record wait_until(Pred pred) {
        std::unique_lock lock(mutex());
        // A timeout is not reported: the record comes back as it stands, so callers check its
        // contents. The predicate runs with the mutex held and must not call wait_until() or
        // reset().
        cv().wait_for(lock, kHangLimit, [&] { return pred(record()); });
        return record();
    }
    static void reset() {
        std::lock_guard lock(mutex());
        record() = Record{};
        placeholder_ms() = 0;
        screen_ms() = 0;
    }
    // How long a screen update takes.
    static std::atomic<int>& screen_ms() {
        static std::atomic<int> ms{0};
        return ms;
    }
    // How long a placeholder frame takes: a GPU slower than the retraces.
    static std::atomic<int>& placeholder_ms() {
        static std::atomic<int> ms{0};
        return ms;
    }

private:
    template <class F>
    static bool change(F f) {
        std::lock_guard lock(mutex());
        bool result = f(record());
        cv().notify_all();
        return result;
    }
    static std::mutex& mutex() {
        static std::mutex m;
        return m;
    }
    static std::condition_variable& cv() {
        static std::condition_variable c;
        return c;
    }
    static Record& record() {
        static Record r;
        return r;
    }
};

}  // namespace cvtest
