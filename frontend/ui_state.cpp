#include "frontend/ui_state.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "frontend/element.h"
#include "frontend/engine/document.h"
#include "frontend/error_report.h"
#include "frontend/ui_context.h"

namespace vuderuui {
namespace {

std::recursive_mutex g_state_mutex;
std::vector<ContextId> g_shown;
std::atomic<bool> g_controller_active{false};
// The context whose element takes the focus at the UI loop's next pass.
ContextId g_pending_focus;
bool g_focus_pending = false;

}  // namespace

void show_context(ContextId context) {
    std::lock_guard lock(g_state_mutex);
    if (std::find(g_shown.begin(), g_shown.end(), context) != g_shown.end()) {
        report_error("Attemped to show the same context twice");
        return;
    }
    g_shown.push_back(context);
    if (docengine::ElementDocument* document = context.get_document()) document->Show(docengine::FocusFlag::None);
    g_pending_focus = context;
    g_focus_pending = true;
}

void hide_context(ContextId context) {
    std::lock_guard lock(g_state_mutex);
    auto it = std::find(g_shown.begin(), g_shown.end(), context);
    if (docengine::ElementDocument* document = context.get_document()) document->Hide();
    if (it == g_shown.end()) {
        report_error("Attemped to hide a context that isn't shown");
        return;
    }
    g_shown.erase(it);
    g_pending_focus = g_shown.empty() ? ContextId() : g_shown.back();
    g_focus_pending = !g_shown.empty();
}

void apply_pending_focus() {
    ContextId context;
    bool restore;
    {
        std::lock_guard lock(g_state_mutex);
        if (!g_focus_pending) return;
        g_focus_pending = false;
        context = g_pending_focus;
        restore = !g_shown.empty() && context == g_shown.back();
    }
    if (!restore || !context_exists(context)) return;
    Element* focus = context.get_autofocus_element();
    if (!focus) focus = context.get_last_focused_element();
    if (focus) focus->focus();
}

void hide_all_contexts() {
    std::lock_guard lock(g_state_mutex);
    std::vector<ContextId> shown = g_shown;
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) hide_context(*it);
}

bool is_context_shown(ContextId context) {
    std::lock_guard lock(g_state_mutex);
    return std::find(g_shown.begin(), g_shown.end(), context) != g_shown.end();
}

std::vector<ContextId> get_shown_contexts() {
    std::lock_guard lock(g_state_mutex);
    return g_shown;
}

void forget_destroyed_context(ContextId context) {
    std::lock_guard lock(g_state_mutex);
    auto it = std::find(g_shown.begin(), g_shown.end(), context);
    if (it == g_shown.end()) return;
    const bool was_top = it + 1 == g_shown.end();
    g_shown.erase(it);
    if (g_pending_focus == context || was_top) {
        g_pending_focus = g_shown.empty() ? ContextId() : g_shown.back();
        g_focus_pending = !g_shown.empty();
    }
}

bool is_controller_input_active() { return g_controller_active.load(); }
void set_controller_input_active(bool active) { g_controller_active.store(active); }

}  // namespace vuderuui
