/*
 * Carries an event through the element tree, and looks up event names and typed parameters.
 * Dispatch by name first searches the built-in names: a hit goes on to dispatch by id, which runs
 * capture, target and bubble and then the default actions, while an unknown name is offered to the
 * element alone. One Event object serves the whole dispatch, so a stop made by one listener is
 * seen by the steps after it. Listeners may destroy elements, so a liveness token is tested before
 * an element is used again.
 */
#include "frontend/engine/event.h"
#include "frontend/engine/float_to_int.h"

#include <memory>

#include "frontend/engine/context.h"
#include "frontend/engine/element.h"

namespace docengine {

namespace {
// Indexed by the numeric value of EventId, so the order here must match the enum entry for entry.
const char* const kNames[] = {"",        "click",  "mousedown", "mouseup",   "mouseover", "mouseout",
                              "mousemove", "mousescroll", "focus", "blur", "keydown", "keyup",
                              "textinput", "change", "dragstart", "drag", "dragend", "scroll",
                              "show", "hide", ""};
}

const char* GetEventName(EventId id) { return kNames[static_cast<int>(id)]; }

EventId FindEventId(const std::string& name) {
    // Starts at 1 and ends before Custom, so the placeholder names at both ends of the table are
    // not matched.
    for (int i = 1; i < static_cast<int>(EventId::Custom); ++i)
        if (name == kNames[i]) return static_cast<EventId>(i);
    return EventId::Invalid;
}

bool EventBubbles(EventId id) {
    switch (id) {
        case EventId::Focus: case EventId::Blur: case EventId::Scroll: case EventId::Show: case EventId::Hide:
            return false;
        default: return true;
    }
}

// The fallback stands in only for a missing name. A value that is present is converted: 2.9 gives
// 2, the text "12px" gives 12, and text without leading digits gives 0.
int Event::GetParameter(const std::string& name, int fallback) const {
    auto it = params_.find(name);
    if (it == params_.end()) return fallback;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    if (auto* f = std::get_if<float>(&it->second)) return whole_int(*f);
    // The leading digits, held to the int range however many there are.
    const long long whole = std::strtoll(std::get<std::string>(it->second).c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(whole, INT_MIN, INT_MAX));
}

float Event::GetParameter(const std::string& name, float fallback) const {
    auto it = params_.find(name);
    if (it == params_.end()) return fallback;
    if (auto* i = std::get_if<int>(&it->second)) return static_cast<float>(*i);
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    return static_cast<float>(std::atof(std::get<std::string>(it->second).c_str()));
}

std::string Event::GetParameter(const std::string& name, const std::string& fallback) const {
    auto it = params_.find(name);
    if (it == params_.end()) return fallback;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    if (auto* i = std::get_if<int>(&it->second)) return std::to_string(*i);
    // std::to_string writes six decimals, so 0.5 comes back as "0.500000".
    return std::to_string(std::get<float>(it->second));
}

void Element::ProcessEventListeners(Event& event, EventPhase phase) {
    event.SetPhase(phase);
    event.SetCurrentElement(this);
    auto token = alive_token();
    // A copy: listeners may add or remove listeners while they run.
    auto snapshot = listeners_;
    for (const auto& l : snapshot) {
        // The previous listener may have destroyed this element; the test comes before any member
        // is read again.
        if (token.expired() || !*token.lock()) return;
        if (!event.IsImmediatePropagating()) return;
        bool id_match = event.GetId() == EventId::Custom ? l.type == event.GetType() : l.id == event.GetId();
        if (!id_match) continue;
        // Neither phase test applies at the target, so capturing and plain listeners both run
        // there, in list order.
        if (phase == EventPhase::Capture && !l.capture) continue;
        if (phase == EventPhase::Bubble && l.capture) continue;
        // Skip listeners removed by an earlier listener of this dispatch.
        bool still = false;
        for (const auto& cur : listeners_)
            if (cur.listener == l.listener && cur.id == l.id && cur.capture == l.capture) still = true;
        if (!still) continue;
        l.listener->ProcessEvent(event);
    }
}

bool Element::DispatchEvent(const std::string& type, const EventParameters& params) {
    EventId id = FindEventId(type);
    if (id != EventId::Invalid) return DispatchEvent(id, params);
    // An unknown name has no capture or bubble pass and no default action: only this element's own
    // listeners see it.
    Event event(EventId::Custom, type, this, params);
    ProcessEventListeners(event, EventPhase::Target);
    return event.IsPropagating();
}

bool Element::DispatchEvent(EventId id, const EventParameters& params) {
    Event event(id, GetEventName(id), this, params);
    Context* ctx = GetContext();
    if (ctx) ++ctx->dispatch_depth_;
    // Ancestors are recorded nearest first before any listener runs, so changes to the tree during
    // the dispatch do not alter the route. Capture walks the list backwards, from the root down,
    // and bubbling walks it forwards.
    std::vector<std::pair<Element*, std::weak_ptr<bool>>> path;
    for (Element* p = parent_; p; p = p->parent_) path.emplace_back(p, p->alive_token());
    auto alive = [](const std::weak_ptr<bool>& w) {
        auto s = w.lock();
        return s && *s;
    };
    auto self = alive_token();
    // The stop flag is tested between elements, so the remaining listeners of the element that
    // stopped the event still run.
    for (auto it = path.rbegin(); it != path.rend() && event.IsPropagating(); ++it)
        if (alive(it->second)) it->first->ProcessEventListeners(event, EventPhase::Capture);
    if (event.IsPropagating() && alive(self)) ProcessEventListeners(event, EventPhase::Target);
    if (EventBubbles(id))
        for (auto it = path.begin(); it != path.end() && event.IsPropagating(); ++it)
            if (alive(it->second)) it->first->ProcessEventListeners(event, EventPhase::Bubble);
    bool propagated = event.IsPropagating();
    // A listener that stops the event also cancels the default actions, and so does the loss of
    // the target.
    if (propagated && alive(self)) {
        // Default behaviour: the target first, then (for bubbling events) its ancestors.
        event.SetPhase(EventPhase::None);
        event.SetCurrentElement(this);
        ProcessDefaultAction(event);
        if (EventBubbles(id))
            for (auto it = path.begin(); it != path.end() && event.IsPropagating(); ++it)
                if (alive(it->second)) {
                    event.SetCurrentElement(it->first);
                    it->first->ProcessDefaultAction(event);
                }
    }
    if (ctx) --ctx->dispatch_depth_;
    // A default action can stop the event too, which also makes the result false.
    return propagated && event.IsPropagating();
}

}  // namespace docengine
