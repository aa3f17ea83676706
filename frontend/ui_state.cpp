/*
 * Keeps the stack of shown contexts, bottom first, with one pending focus request and a queue of
 * visibility changes, all guarded by one mutex. A show or hide edits the stack first, then changes
 * the document at once if the UI lock is free, or queues the change if another thread holds it.
 * The UI loop later drains that queue and carries out the focus request. Where both locks are
 * held, the UI lock is taken before the mutex. The mode flags are atomics read without the mutex.
 */
#include "frontend/ui_state.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "common/log.h"
#include "frontend/document.h"
#include "frontend/element.h"
#include "frontend/engine/document.h"
#include "frontend/frontend_system.h"
#include "frontend/ui_context.h"
#include "frontend/ui_documents.h"

namespace vuderuui {
namespace {

using detail::FocusRequest;
using detail::VisibilityChange;


// The caller must hold the contexts mutex. Searches from the top down and skips contexts that
// don't take the mouse: with A (takes it) below B (does not), the result is A.
ContextId top_mouse_context_locked() {
    for (auto it = detail::contexts_state().shown.rbegin(); it != detail::contexts_state().shown.rend(); ++it)
        if (it->captures_mouse()) return *it;
    // A default id stands for "none"; `apply_pending_focus` tests for it with `is_null`.
    return ContextId();
}

// Needs the UI lock, since it works on the document itself. An id that no longer exists, or a
// context without a document, is passed over silently.
void set_visible(ContextId context, bool show) {
    if (!context_exists(context)) return;
    docengine::ElementDocument* document = context.get_document();
    if (!document) return;
    if (show) {
        document->PullToFront();
        // Showing moves no focus here; that is left to `apply_pending_focus`.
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
        // Earlier queued changes go first to keep the order of calls. With a hide of the same
        // context still queued, showing it now and draining later would leave it hidden. The call
        // takes the UI lock a second time on this thread, which the lock has to allow.
        apply_pending_visibility();
        set_visible(context, show);
        return;
    }
    std::lock_guard lock(detail::contexts_state().mutex);
    detail::contexts_state().visibility.push_back({context, show});
}

}  // namespace

void show_context(ContextId context) {
    {
        std::lock_guard lock(detail::contexts_state().mutex);
        // Reported in the log, not in a message box: a box would stop the
        // thread that shows, which may be the one presenting the frames.
        if (std::find(detail::contexts_state().shown.begin(), detail::contexts_state().shown.end(), context) != detail::contexts_state().shown.end())
            cvlog::log(cvlog::Frontend, "Attemped to show the same context twice");
        // A context already in the stack is still pushed, so it also becomes the topmost entry.
        detail::contexts_state().shown.push_back(context);
        detail::contexts_state().focus_request = FocusRequest::Shown;
        detail::contexts_state().focus_context = context;
    }
    // Called after the mutex is released, because both paths of `change_visibility` lock it again.
    change_visibility(context, true);
}

void hide_context(ContextId context) {
    bool found;
    {
        std::lock_guard lock(detail::contexts_state().mutex);
        // Must be read before the removal below, which would make another context the top one.
        const bool was_top = top_mouse_context_locked() == context;
        auto end = std::remove(detail::contexts_state().shown.begin(), detail::contexts_state().shown.end(), context);
        found = end != detail::contexts_state().shown.end();
        detail::contexts_state().shown.erase(end, detail::contexts_state().shown.end());
        if (!found) cvlog::log(cvlog::Frontend, "Attemped to hide a context that isn't shown");
        // Hiding the top of A, B (both taking the mouse) asks for a refocus, which finds A at the
        // next pass. Hiding any other context only cancels a focus request still waiting for that
        // same context.
        if (was_top && found) detail::contexts_state().focus_request = FocusRequest::Refocus;
        else if (detail::contexts_state().focus_request == FocusRequest::Shown && detail::contexts_state().focus_context == context)
            detail::contexts_state().focus_request = FocusRequest::None;
    }
    change_visibility(context, false);
}

void hide_all_contexts() {
    std::vector<ContextId> shown;
    {
        std::lock_guard lock(detail::contexts_state().mutex);
        // Emptying the stack by swap leaves a private list to walk without the mutex, which
        // `change_visibility` needs for itself.
        shown.swap(detail::contexts_state().shown);
        detail::contexts_state().focus_request = FocusRequest::None;
    }
    for (ContextId context : shown) change_visibility(context, false);
}

bool is_context_shown(ContextId context) {
    std::lock_guard lock(detail::contexts_state().mutex);
    return std::find(detail::contexts_state().shown.begin(), detail::contexts_state().shown.end(), context) != detail::contexts_state().shown.end();
}

bool is_any_context_shown() {
    std::lock_guard lock(detail::contexts_state().mutex);
    return !detail::contexts_state().shown.empty();
}

bool is_context_capturing_input() {
    if (!detail::contexts_state().ui_running.load()) return false;
    std::lock_guard lock(detail::contexts_state().mutex);
    // A context at any depth of the stack counts, not just the topmost one.
    return std::any_of(detail::contexts_state().shown.begin(), detail::contexts_state().shown.end(), [](ContextId c) { return c.captures_input(); });
}

bool is_context_capturing_mouse() {
    if (!detail::contexts_state().ui_running.load()) return false;
    std::lock_guard lock(detail::contexts_state().mutex);
    return std::any_of(detail::contexts_state().shown.begin(), detail::contexts_state().shown.end(), [](ContextId c) { return c.captures_mouse(); });
}

ContextId get_top_mouse_context() {
    std::lock_guard lock(detail::contexts_state().mutex);
    return top_mouse_context_locked();
}

bool apply_pending_visibility() {
    std::lock_guard ui(ui_lock());
    std::vector<VisibilityChange> changes;
    {
        std::lock_guard lock(detail::contexts_state().mutex);
        // The queue is taken whole and the mutex released before any document is touched, so
        // changes queued meanwhile wait for the next drain.
        changes.swap(detail::contexts_state().visibility);
    }
    for (const VisibilityChange& change : changes) set_visible(change.context, change.show);
    return !changes.empty();
}

bool apply_pending_focus() {
    FocusRequest request;
    ContextId context;
    {
        std::lock_guard lock(detail::contexts_state().mutex);
        request = detail::contexts_state().focus_request;
        // Cleared as it is read, so each request is served once and one made during the focus
        // change below survives for the next pass.
        detail::contexts_state().focus_request = FocusRequest::None;
        if (request == FocusRequest::Shown) {
            // Shown and still shown (a hide since then cancelled the request).
            context = detail::contexts_state().focus_context;
        } else if (request == FocusRequest::Refocus) {
            context = top_mouse_context_locked();
        }
    }
    if (request == FocusRequest::None) return false;
    // A refocus finds no context when none of those left takes the mouse. The result is still
    // true, as a show or hide did happen.
    if (context.is_null() || !context_exists(context)) return true;
    Element* focus = nullptr;
    if (request == FocusRequest::Shown) {
        // Back from a menu it opened: the entry that opened it, drawn as
        // focused whatever the input mode, so that the next key acts on it.
        if (Element* back = context.get_root_element()->take_return_focus();
            back != nullptr && back->get_nav_state() == NavState::Target) {
            back->focus();
            return true;
        }
        focus = context.get_autofocus_element();
        // In mouse mode nothing takes the focus until a key is used, except a
        // text field: it takes the keys typed into it from the first one.
        if (detail::contexts_state().mouse_mode.load() && !(focus && focus->get_type_name() == "TextInput")) return true;
    } else {
        focus = context.get_last_focused_element();
        // The last focused element may no longer be a navigation target, in which case the
        // autofocus element replaces it. Unlike a show, this path does not look at mouse mode.
        if (!focus || focus->get_nav_state() != NavState::Target) focus = context.get_autofocus_element();
    }
    if (focus) focus->focus();
    return true;
}

std::vector<ContextId> get_shown_contexts() {
    std::lock_guard lock(detail::contexts_state().mutex);
    return detail::contexts_state().shown;
}

// Queued visibility changes go even when the context is not shown, so none is applied to a
// destroyed context.
void forget_destroyed_context(ContextId context) {
    std::lock_guard lock(detail::contexts_state().mutex);
    const bool was_top = top_mouse_context_locked() == context;
    detail::contexts_state().visibility.erase(std::remove_if(detail::contexts_state().visibility.begin(), detail::contexts_state().visibility.end(),
                                      [&](const VisibilityChange& c) { return c.context == context; }),
                       detail::contexts_state().visibility.end());
    auto end = std::remove(detail::contexts_state().shown.begin(), detail::contexts_state().shown.end(), context);
    if (end == detail::contexts_state().shown.end()) return;
    detail::contexts_state().shown.erase(end, detail::contexts_state().shown.end());
    if (detail::contexts_state().focus_request == FocusRequest::Shown && detail::contexts_state().focus_context == context) detail::contexts_state().focus_request = FocusRequest::None;
    // Set after the cancellation above so that it wins: a top context destroyed with its own focus
    // request pending ends in a refocus of the next one, not in no request.
    if (was_top) detail::contexts_state().focus_request = FocusRequest::Refocus;
}

void set_ui_running(bool running) { detail::contexts_state().ui_running.store(running); }
bool is_ui_running() { return detail::contexts_state().ui_running.load(); }
bool is_mouse_mode() { return detail::contexts_state().mouse_mode.load(); }
void set_mouse_mode(bool mouse_mode) { detail::contexts_state().mouse_mode.store(mouse_mode); }
bool is_controller_input_active() { return detail::contexts_state().controller_active.load(); }
void set_controller_input_active(bool active) { detail::contexts_state().controller_active.store(active); }

}  // namespace vuderuui
