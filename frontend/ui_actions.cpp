#include "frontend/ui_actions.h"

#include <exception>
#include <utility>
#include <vector>

#include "common/log.h"
#include "frontend/ui_context.h"
#include "frontend/ui_documents.h"

namespace vuderuui {
namespace {

struct UiActions {
    std::mutex lock;
    std::vector<std::function<void()>> queued;
    bool ui_runs = false;
};

// Never destroyed: a thread may queue while the process's static objects go.
UiActions& actions() {
    static UiActions* a = new UiActions;
    return *a;
}

// How many UiThreadScopes the thread is inside.
thread_local int t_ui_scopes = 0;

std::vector<std::function<void()>> take_queued() {
    std::vector<std::function<void()>> taken;
    std::lock_guard lock(actions().lock);
    taken.swap(actions().queued);
    return taken;
}

// Queues `change` when a UI runs to take it; false (and `change` left alone) when none does.
bool queue_if_ui_runs(std::function<void()>& change) {
    std::lock_guard lock(actions().lock);
    if (!actions().ui_runs) return false;
    actions().queued.push_back(std::move(change));
    return true;
}

// Sets the thread's open context aside for the scope's life and opens it again
// afterwards, also when the work in between throws (unless it went meanwhile).
class ContextSetAside {
public:
    ContextSetAside() : open_(try_close_current_context()) {}
    ~ContextSetAside() {
        if (!open_.is_null() && peek_current_context().is_null() && context_exists(open_)) open_.open();
    }
    ContextSetAside(const ContextSetAside&) = delete;
    ContextSetAside& operator=(const ContextSetAside&) = delete;

private:
    ContextId open_;
};

}  // namespace

UiThreadScope::UiThreadScope() : lock_(ui_lock()) { ++t_ui_scopes; }
UiThreadScope::~UiThreadScope() { --t_ui_scopes; }

bool on_ui_thread() { return t_ui_scopes > 0; }

void queue_ui_action(std::function<void()> action) {
    if (!action) return;
    std::lock_guard lock(actions().lock);
    actions().queued.push_back(std::move(action));
}

bool run_on_ui_thread(std::function<void()> change) {
    if (!change) return false;
    if (on_ui_thread()) {
        change();
        return true;
    }
    if (queue_if_ui_runs(change)) return false;
    // No UI runs: this thread changes the menus itself, as the UI's thread for
    // the while. The UI lock is taken before any context's lock, so the caller's
    // open context is closed first.
    ContextSetAside aside;
    UiThreadScope scope;
    // A UI that started while this thread waited for the lock takes the change.
    if (queue_if_ui_runs(change)) return false;
    change();
    return true;
}

size_t run_ui_actions() {
    std::vector<std::function<void()>> taken = take_queued();
    for (std::function<void()>& action : taken) {
        // One failed action leaves the pass and the others running.
        try {
            action();
        } catch (const std::exception& e) {
            cvlog::log(cvlog::Frontend, "a queued menu action failed: %s", e.what());
        }
    }
    return taken.size();
}

void start_ui_actions() {
    std::lock_guard lock(actions().lock);
    actions().ui_runs = true;
}

size_t end_ui_actions() {
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(actions().lock);
        actions().ui_runs = false;
        dropped.swap(actions().queued);
    }
    return dropped.size();  // what the work held goes here, outside the lock
}

}  // namespace vuderuui
