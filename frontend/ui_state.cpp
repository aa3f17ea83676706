#include "frontend/ui_state.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "common/log.h"
#include "frontend/element.h"
#include "frontend/engine/document.h"
#include "frontend/ui_context.h"
#include "frontend/ui_documents.h"

namespace vuderuui {
namespace {

enum class FocusRequest { None, Shown, Refocus };

struct VisibilityChange {
    ContextId context;
    bool show;
};

// Held only for the list and never while calling out, so the input library's
// queries and any thread's show or hide never wait for a UI frame.
std::mutex g_state_mutex;
std::vector<ContextId> g_shown;
std::vector<VisibilityChange> g_visibility;  // waiting for the UI lock
FocusRequest g_focus_request = FocusRequest::None;
ContextId g_focus_context;  // the context shown, for FocusRequest::Shown
std::atomic<bool> g_ui_running{false};
std::atomic<bool> g_mouse_mode{false};
std::atomic<bool> g_controller_active{false};

ContextId top_mouse_context_locked() {
    for (auto it = g_shown.rbegin(); it != g_shown.rend(); ++it)
        if (it->captures_mouse()) return *it;
    return ContextId();
}

void set_visible(ContextId context, bool show) {
    if (!context_exists(context)) return;
    docengine::ElementDocument* document = context.get_document();
    if (!document) return;
    if (show) {
        document->PullToFront();
        document->Show(docengine::FocusFlag::None);
    } else {
        document->Hide();
    }
}

// Shows or hides the document now when the UI lock is free (or already held by
// this thread), else leaves it to the UI loop's next pass.
void change_visibility(ContextId context, bool show) {
    std::unique_lock ui(ui_lock(), std::try_to_lock);
    if (ui.owns_lock()) {
        apply_pending_visibility();
        set_visible(context, show);
        return;
    }
    std::lock_guard lock(g_state_mutex);
    g_visibility.push_back({context, show});
}

}  // namespace

void show_context(ContextId context) {
    {
        std::lock_guard lock(g_state_mutex);
        // Reported in the log, not in a message box: a box would stop the
        // thread that shows, which may be the one presenting the frames.
        if (std::find(g_shown.begin(), g_shown.end(), context) != g_shown.end())
            cvlog::log(cvlog::Frontend, "Attemped to show the same context twice");
        g_shown.push_back(context);
        g_focus_request = FocusRequest::Shown;
        g_focus_context = context;
    }
    change_visibility(context, true);
}

void hide_context(ContextId context) {
    bool found;
    {
        std::lock_guard lock(g_state_mutex);
        const bool was_top = top_mouse_context_locked() == context;
        auto end = std::remove(g_shown.begin(), g_shown.end(), context);
        found = end != g_shown.end();
        g_shown.erase(end, g_shown.end());
        if (!found) cvlog::log(cvlog::Frontend, "Attemped to hide a context that isn't shown");
        if (was_top && found) g_focus_request = FocusRequest::Refocus;
        else if (g_focus_request == FocusRequest::Shown && g_focus_context == context)
            g_focus_request = FocusRequest::None;
    }
    change_visibility(context, false);
}

void hide_all_contexts() {
    std::vector<ContextId> shown;
    {
        std::lock_guard lock(g_state_mutex);
        shown.swap(g_shown);
        g_focus_request = FocusRequest::None;
    }
    for (ContextId context : shown) change_visibility(context, false);
}

bool is_context_shown(ContextId context) {
    std::lock_guard lock(g_state_mutex);
    return std::find(g_shown.begin(), g_shown.end(), context) != g_shown.end();
}

bool is_any_context_shown() {
    std::lock_guard lock(g_state_mutex);
    return !g_shown.empty();
}

bool is_context_capturing_input() {
    if (!g_ui_running.load()) return false;
    std::lock_guard lock(g_state_mutex);
    return std::any_of(g_shown.begin(), g_shown.end(), [](ContextId c) { return c.captures_input(); });
}

bool is_context_capturing_mouse() {
    if (!g_ui_running.load()) return false;
    std::lock_guard lock(g_state_mutex);
    return std::any_of(g_shown.begin(), g_shown.end(), [](ContextId c) { return c.captures_mouse(); });
}

ContextId get_top_mouse_context() {
    std::lock_guard lock(g_state_mutex);
    return top_mouse_context_locked();
}

void apply_pending_visibility() {
    std::lock_guard ui(ui_lock());
    std::vector<VisibilityChange> changes;
    {
        std::lock_guard lock(g_state_mutex);
        changes.swap(g_visibility);
    }
    for (const VisibilityChange& change : changes) set_visible(change.context, change.show);
}

void apply_pending_focus() {
    FocusRequest request;
    ContextId context;
    {
        std::lock_guard lock(g_state_mutex);
        request = g_focus_request;
        g_focus_request = FocusRequest::None;
        if (request == FocusRequest::Shown) {
            // Shown and still shown (a hide since then cancelled the request).
            context = g_focus_context;
        } else if (request == FocusRequest::Refocus) {
            context = top_mouse_context_locked();
        }
    }
    if (request == FocusRequest::None || context.is_null() || !context_exists(context)) return;
    Element* focus = nullptr;
    if (request == FocusRequest::Shown) {
        if (g_mouse_mode.load()) return;
        focus = context.get_autofocus_element();
    } else {
        focus = context.get_last_focused_element();
        if (!focus || focus->get_nav_state() != NavState::Target) focus = context.get_autofocus_element();
    }
    if (focus) focus->focus();
}

std::vector<ContextId> get_shown_contexts() {
    std::lock_guard lock(g_state_mutex);
    return g_shown;
}

void forget_destroyed_context(ContextId context) {
    std::lock_guard lock(g_state_mutex);
    const bool was_top = top_mouse_context_locked() == context;
    g_visibility.erase(std::remove_if(g_visibility.begin(), g_visibility.end(),
                                      [&](const VisibilityChange& c) { return c.context == context; }),
                       g_visibility.end());
    auto end = std::remove(g_shown.begin(), g_shown.end(), context);
    if (end == g_shown.end()) return;
    g_shown.erase(end, g_shown.end());
    if (g_focus_request == FocusRequest::Shown && g_focus_context == context) g_focus_request = FocusRequest::None;
    if (was_top) g_focus_request = FocusRequest::Refocus;
}

void set_ui_running(bool running) { g_ui_running.store(running); }
bool is_ui_running() { return g_ui_running.load(); }
bool is_mouse_mode() { return g_mouse_mode.load(); }
void set_mouse_mode(bool mouse_mode) { g_mouse_mode.store(mouse_mode); }
bool is_controller_input_active() { return g_controller_active.load(); }
void set_controller_input_active(bool active) { g_controller_active.store(active); }

}  // namespace vuderuui
