// Events: their ids, phases and parameters, and the listener interface.
#pragma once

#include <map>
#include <string>
#include <variant>

namespace docengine {

class Element;

// The values double as indices into the name table in event.cpp, so a new id needs its name at the
// same position there.
enum class EventId : uint8_t {
    Invalid,
    Click,
    Mousedown,
    Mouseup,
    Mouseover,
    Mouseout,
    Mousemove,
    Mousescroll,
    Focus,
    Blur,
    Keydown,
    Keyup,
    Textinput,
    Change,
    Dragstart,
    Drag,
    Dragend,
    Scroll,
    Show,
    Hide,
    // Must stay last: the name search uses it as its upper bound. Events with this id are matched
    // to listeners by their type string instead of by id.
    Custom,
};

const char* GetEventName(EventId id);
// The comparison is exact, so case matters, and an unknown name gives Invalid.
EventId FindEventId(const std::string& name);  // Invalid (or Custom) when unknown
bool EventBubbles(EventId id);

// None is the phase an event has before dispatch and again while default actions run.
enum class EventPhase : uint8_t { None = 0, Capture = 1, Target = 2, Bubble = 4 };

using EventValue = std::variant<int, float, std::string>;
using EventParameters = std::map<std::string, EventValue>;

// Holds its own type string and parameters, but only plain pointers to elements, which it does not
// keep alive.
class Event {
public:
    Event(EventId id, std::string type, Element* target, EventParameters params)
        : id_(id), type_(std::move(type)), target_(target), params_(std::move(params)) {}

    EventId GetId() const { return id_; }
    const std::string& GetType() const { return type_; }
    Element* GetTargetElement() const { return target_; }
    EventPhase GetPhase() const { return phase_; }
    // Nothing sets the flag back, so a stop lasts for the rest of the event's life.
    void StopPropagation() { propagating_ = false; }
    bool IsPropagating() const { return propagating_; }
    bool IsImmediatePropagating() const { return immediate_; }

    const EventParameters& GetParameters() const { return params_; }
    // Tells a missing parameter from one that happens to equal the fallback.
    bool HasParameter(const std::string& name) const { return params_.count(name) != 0; }
    int GetParameter(const std::string& name, int fallback) const;
    float GetParameter(const std::string& name, float fallback) const;
    std::string GetParameter(const std::string& name, const std::string& fallback) const;

    // Used by dispatch.
    void SetPhase(EventPhase p) { phase_ = p; }
    void SetCurrentElement(Element* e) { current_ = e; }

private:
    EventId id_;
    std::string type_;
    Element* target_;
    // The element whose listeners or default action are running, while target_ stays the one the
    // event was dispatched on.
    Element* current_ = nullptr;
    EventPhase phase_ = EventPhase::None;
    bool propagating_ = true;
    bool immediate_ = true;
    EventParameters params_;
};

class EventListener {
public:
    virtual ~EventListener() = default;
    // The event comes by reference, so stopping it here acts on the dispatch in progress.
    virtual void ProcessEvent(Event& event) = 0;
    virtual void OnAttach(Element* /*element*/) {}
    virtual void OnDetach(Element* /*element*/) {}
};

// Turns event attribute values ("onclick" = "name:param") into listeners; the
// instancer owns what it returns. Returning null attaches nothing.
class EventListenerInstancer {
public:
    virtual ~EventListenerInstancer() = default;
    virtual EventListener* InstanceEventListener(const std::string& value, Element* element) = 0;
};

void SetEventListenerInstancer(EventListenerInstancer* instancer);  // not owned
EventListenerInstancer* GetEventListenerInstancer();

}  // namespace docengine
