/*
 * Holds the launcher's context and the callback that fills it each frame, both behind one mutex.
 * An id whose context is gone counts as null, so init_launcher_menu makes a new one after a
 * teardown.
 */
#include "frontend/launcher.h"

#include <mutex>
#include <utility>

#include "frontend/ui_context.h"

namespace vuderuui {
namespace {

struct Launcher {
    std::mutex lock;
    ContextId context;
    std::function<void(ContextId)> update;
};

Launcher& launcher() {
    static Launcher* l = new Launcher;
    return *l;
}

}  // namespace

void init_launcher_menu() {
    Launcher& l = launcher();
    {
        std::lock_guard lock(l.lock);
        if (!l.context.is_null() && context_exists(l.context)) return;
    }
    ContextId context = create_context();
    std::lock_guard lock(l.lock);
    l.context = context;
}

ContextId get_launcher_context() {
    Launcher& l = launcher();
    std::lock_guard lock(l.lock);
    return !l.context.is_null() && context_exists(l.context) ? l.context : ContextId();
}

void update_launcher_menu() {
    ContextId context = get_launcher_context();
    if (context.is_null()) return;
    // The callback is copied and then run unlocked, so it may itself call
    // set_launcher_update_callback or get_launcher_context.
    std::function<void(ContextId)> update;
    {
        std::lock_guard lock(launcher().lock);
        update = launcher().update;
    }
    const bool opened = context.open_if_not_already();
    if (update) update(context);
    // A context that was already open is left open for whoever opened it.
    if (opened) context.close();
}

void set_launcher_update_callback(std::function<void(ContextId)> callback) {
    std::lock_guard lock(launcher().lock);
    launcher().update = std::move(callback);
}

}  // namespace vuderuui
