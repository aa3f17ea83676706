// Element events: document events turned into the frontend's own and handed to
// the element's widget and to the mod callbacks registered on it.
#include <exception>

#include "common/log.h"
#include "frontend/document.h"
#include "frontend/engine/input.h"
#include "frontend/menu_keys.h"
#include "frontend/modal.h"
#include "frontend/engine/controls.h"
#include "frontend/mod_callbacks.h"
#include "frontend/ui_context.h"

namespace vuderuui {
namespace {

using docengine::EventId;
using docengine::EventPhase;

// Makes the context of the event's document the thread's open context for the
// dispatch and restores the caller's afterwards, also when a handler throws.
class DispatchContext {
public:
    explicit DispatchContext(docengine::Element* target) {
        // The caller's context is closed before the lookup, so handlers do not run in it even when
        // the target has no context of its own.
        previous_ = try_close_current_context();
        docengine::ElementDocument* document = target ? target->GetOwnerDocument() : nullptr;
        ContextId owner = document ? get_context_from_document(document) : kNoContext;
        // A target without a document, or whose context no longer exists, leaves opened_ null; the
        // dispatch then runs with no context open, and ProcessEvent checks for that before it asks
        // for the root element.
        if (!owner.is_null() && context_exists(owner)) {
            owner.open();
            opened_ = owner;
        }
    }
    ~DispatchContext() {
        // Closes in the reverse order of opening: the dispatch's context first, then the caller's
        // is opened again. Either can be null and is then skipped.
        if (!opened_.is_null()) opened_.close();
        if (!previous_.is_null()) previous_.open();
    }
    DispatchContext(const DispatchContext&) = delete;
    DispatchContext& operator=(const DispatchContext&) = delete;
    ContextId opened() const { return opened_; }

private:
    ContextId previous_;
    ContextId opened_;
};

// A parameter the event lacks reads as 0.
float param(const docengine::Event& e, const char* name) { return e.GetParameter(name, 0.0f); }

}  // namespace

void Element::register_event_listeners(uint32_t events_mask) {
    // Kept beyond registration, because ProcessEvent and recompute_enabled check it to decide
    // which events to raise. Enable has no listener below: recompute_enabled raises it directly.
    events_ = events_mask;
    auto listen = [&](EventId id) {
        rml_element_->AddEventListener(id, this, false);
        // Recorded so that the destructor can remove the listener from a document element that
        // outlives this Element.
        listened_.push_back(id);
    };
    if (events_mask & event_bit(EventType::Click)) listen(EventId::Click);
    if (events_mask & event_bit(EventType::MouseButton)) {
        listen(EventId::Mousedown);
        listen(EventId::Mouseup);
    }
    if (events_mask & event_bit(EventType::Focus)) {
        listen(EventId::Focus);
        listen(EventId::Blur);
    }
    if (events_mask & event_bit(EventType::Hover)) {
        listen(EventId::Mouseover);
        listen(EventId::Mouseout);
    }
    if (events_mask & event_bit(EventType::Drag)) {
        listen(EventId::Drag);
        listen(EventId::Dragstart);
        listen(EventId::Dragend);
    }
    if (events_mask & event_bit(EventType::Text)) listen(EventId::Change);
    // Both kinds share one Keydown listener, so an element that takes both hears a key once, and
    // ProcessEvent splits it by events_.
    if (events_mask & (event_bit(EventType::Navigate) | event_bit(EventType::MenuAction))) listen(EventId::Keydown);
}

void Element::listen_for_focus_within() {
    // A second call adds nothing, so a focus change is not heard twice; the flag also tells the
    // destructor to remove the capture listeners.
    if (focus_within_) return;
    focus_within_ = true;
    // The focus and blur of a descendant pass this element in the capture phase.
    rml_element_->AddEventListener(EventId::Focus, this, true);
    rml_element_->AddEventListener(EventId::Blur, this, true);
}

void Element::handle_event(const Event& event) {
    // Callbacks are queued in the order of their registration before the widget reacts, so they
    // stay queued even if process_event throws.
    for (const ElementCallback& callback : callbacks_) queue_ui_callback(get_resource_id(), event, callback);
    process_event(event);
}

void Element::deliver_mouse_button(docengine::Event& e, bool pressed) {
    // Buttons 0 to 2 pass. A missing button reads as 3 and a higher one such as 5 is cut to 3, so
    // both are dropped below, as is a negative number.
    int button = std::min(e.GetParameter("button", 3), 3);
    if (button < 0 || button >= 3) return;
    handle_event(Event::mouse_button_event(param(e, "mouse_x"), param(e, "mouse_y"), static_cast<MouseButton>(button),
                                           pressed));
}

// Works in three steps: events taken in whatever phase they arrive, then focus changes inside this
// element, then events aimed at this element itself. A click on a label inside a button therefore
// reaches the button, while hovering the label does not count as hovering the button.
void Element::ProcessEvent(docengine::Event& e) {
    // The context is that of the event's target and stays open until this returns, by whichever
    // path.
    DispatchContext context(e.GetTargetElement());
    try {
        // Every phase.
        switch (e.GetId()) {
            case EventId::Mousedown: deliver_mouse_button(e, true); break;
            case EventId::Mouseup: deliver_mouse_button(e, false); break;
            case EventId::Click: handle_event(Event::click_event(param(e, "mouse_x"), param(e, "mouse_y"))); break;
            case EventId::Drag:
                handle_event(Event::drag_event(param(e, "mouse_x"), param(e, "mouse_y"), DragPhase::Move));
                break;
            case EventId::Keydown: {
                int key = e.GetParameter("key_identifier", 0);
                if (events_ & event_bit(EventType::Navigate)) {
                    // A handled key ends here: it raises neither a navigate event nor a menu
                    // action on this element.
                    if (handle_navigation(e)) return;
                    switch (key) {
                        case docengine::input::KI_LEFT: handle_event(Event::navigate_event(NavDirection::Left)); break;
                        case docengine::input::KI_UP: handle_event(Event::navigate_event(NavDirection::Up)); break;
                        case docengine::input::KI_RIGHT: handle_event(Event::navigate_event(NavDirection::Right)); break;
                        case docengine::input::KI_DOWN: handle_event(Event::navigate_event(NavDirection::Down)); break;
                        default: break;
                    }
                }
                // Pressed while nothing has the focus: the document is the target.
                if (e.GetTargetElement() == rml_element_ && e.GetPhase() == EventPhase::Target) {
                    // For a Document the key is handed on and the step below is skipped, so the
                    // document does not also raise the menu action itself.
                    if (auto* document = dynamic_cast<Document*>(this)) {
                        document->pass_menu_key(e);
                        break;
                    }
                }
                if (events_ & event_bit(EventType::MenuAction)) {
                    // Zero means the key has no menu action, and nothing is raised for it.
                    int action = get_menu_action(key);
                    // Going back closes the innermost open thing: an open drop-down
                    // list closes, and the menus around it stay as they are.
                    auto* select = dynamic_cast<docengine::ElementSelect*>(e.GetTargetElement());
                    if (select != nullptr && select->IsOpen() &&
                        (action == static_cast<int>(MenuAction::Back) || action == static_cast<int>(MenuAction::Toggle))) {
                        // Stopping the event keeps elements further out from hearing the same key
                        // and going back as well. Other actions pass on to the menu even while the
                        // list is open.
                        select->SetOpen(false);
                        e.StopPropagation();
                        break;
                    }
                    if (action != 0) handle_event(Event::menu_action_event(action));
                }
                break;
            }
            default: break;
        }
        // The focus entering or leaving an element inside this one.
        if (focus_within_ && e.GetPhase() == EventPhase::Capture &&
            (e.GetId() == EventId::Focus || e.GetId() == EventId::Blur)) {
            // When the focus moves between two cells of a row, the row gets one event for the cell
            // that lost it and one for the cell that gained it. The row's own focus arrives in the
            // target phase and is handled below.
            handle_event(Event::focus_event(e.GetId() == EventId::Focus));
            return;
        }
        // The target phase only.
        if (e.GetPhase() != EventPhase::Target) return;
        // What is heard here in passing from a descendant has been dropped, so a parent does not
        // take a child's hover or focus for its own.
        switch (e.GetId()) {
            case EventId::Mouseover:
                handle_event(Event::hover_event(true));
                // The element reacts first; the root then notes it as hovered, if a context is
                // open.
                if (!context.opened().is_null()) context.opened().get_root_element()->note_hover(this);
                break;
            case EventId::Mouseout: handle_event(Event::hover_event(false)); break;
            case EventId::Focus:
                handle_event(Event::focus_event(true));
                if (!context.opened().is_null()) {
                    Document* root = context.opened().get_root_element();
                    // The root's own focus is not noted, since the document being the target means
                    // that no element inside it has the focus.
                    if (root != this) root->note_focus_change();
                }
                break;
            case EventId::Blur: handle_event(Event::focus_event(false)); break;
            // Start and end count when this element itself is the target, unlike the moves, which
            // are taken in any phase above.
            case EventId::Dragstart:
                handle_event(Event::drag_event(param(e, "mouse_x"), param(e, "mouse_y"), DragPhase::Start));
                break;
            case EventId::Dragend:
                handle_event(Event::drag_event(param(e, "mouse_x"), param(e, "mouse_y"), DragPhase::End));
                break;
            case EventId::Change:
                if (events_ & event_bit(EventType::Text)) {
                    // The text comes from the element's value attribute, not from the event;
                    // without that attribute no text event is raised.
                    if (const std::string* value = rml_element_->GetAttribute("value"))
                        handle_event(Event::text_event(*value));
                }
                break;
            default: break;
        }
    } catch (const std::exception& error) {
        // A widget's failure stays inside its own reaction: the document's
        // dispatch goes on and the caller's context is restored.
        static cvlog::Limiter limiter(8);
        // The limiter is static, so all elements share it and one that fails repeatedly also uses
        // up the allowance of the others. Exceptions not derived from std::exception are not
        // caught here, though the context is restored for them too.
        if (limiter.allow())
            cvlog::log(cvlog::El, "%s: reacting to '%s' failed: %s", id_.c_str(), e.GetType().c_str(), error.what());
    }
}

}  // namespace vuderuui
