#include "frontend/ui_actions.h"

#include <exception>
#include <mutex>
#include <utility>
#include <vector>

#include "common/log.h"

namespace vuderuui {
namespace {

struct UiActions {
    std::mutex lock;
    std::vector<std::function<void()>> queued;
};

// Never destroyed: a thread may queue while the process's static objects go.
UiActions& actions() {
    static UiActions* a = new UiActions;
    return *a;
}

std::vector<std::function<void()>> take_queued() {
    std::vector<std::function<void()>> taken;
    std::lock_guard lock(actions().lock);
    taken.swap(actions().queued);
    return taken;
}

}  // namespace

void queue_ui_action(std::function<void()> action) {
    if (!action) return;
    std::lock_guard lock(actions().lock);
    actions().queued.push_back(std::move(action));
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

size_t drop_ui_actions() { return take_queued().size(); }

}  // namespace vuderuui
