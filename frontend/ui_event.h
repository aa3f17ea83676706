#pragma once
// The frontend's own events, which elements hand to their widgets and to the
// callbacks mod code registered on them.

#include <cstdint>
#include <string>
#include <variant>

#include "frontend/style.h"
#include "frontend/ui_ids.h"

namespace vuderuui {

enum class EventType : uint32_t {
    None = 0,
    Click = 1,
    Focus = 2,
    Hover = 3,
    Enable = 4,
    Drag = 5,
    Text = 6,
    Update = 7,
    Navigate = 8,
    MouseButton = 9,
    MenuAction = 10,
    Count
};

// The bit of an event type in an element's events mask.
constexpr uint32_t event_bit(EventType type) { return 1u << static_cast<uint32_t>(type); }
template <typename... Types>
constexpr uint32_t events(Types... types) {
    return (event_bit(types) | ... | 0u);
}

enum class DragPhase : uint32_t { None = 0, Start = 1, Move = 2, End = 3 };
enum class MouseButton : uint32_t { Left = 0, Right = 1, Middle = 2, Count = 3 };

struct EventClick {
    float x, y;
};
struct EventFocus {
    bool active;
};
struct EventHover {
    bool active;
};
struct EventEnable {
    bool active;
};
struct EventDrag {
    float x, y;
    DragPhase phase;
};
struct EventText {
    std::string text;
};
struct EventNavigate {
    NavDirection direction;
};
struct EventMouseButton {
    float x, y;
    MouseButton button;
    bool pressed;
};
struct EventMenuAction {
    int action;
};
struct EventNone {};

struct Event {
    EventType type = EventType::None;
    std::variant<EventClick, EventFocus, EventHover, EventEnable, EventDrag, EventText, EventNavigate,
                 EventMouseButton, EventMenuAction, EventNone>
        variant = EventNone{};

    static Event click_event(float x, float y) { return {EventType::Click, EventClick{x, y}}; }
    static Event focus_event(bool active) { return {EventType::Focus, EventFocus{active}}; }
    static Event hover_event(bool active) { return {EventType::Hover, EventHover{active}}; }
    static Event enable_event(bool active) { return {EventType::Enable, EventEnable{active}}; }
    static Event drag_event(float x, float y, DragPhase phase) { return {EventType::Drag, EventDrag{x, y, phase}}; }
    static Event text_event(std::string text) { return {EventType::Text, EventText{std::move(text)}}; }
    static Event navigate_event(NavDirection direction) { return {EventType::Navigate, EventNavigate{direction}}; }
    static Event mouse_button_event(float x, float y, MouseButton button, bool pressed) {
        return {EventType::MouseButton, EventMouseButton{x, y, button, pressed}};
    }
    static Event menu_action_event(int action) { return {EventType::MenuAction, EventMenuAction{action}}; }
    static Event update_event() { return {EventType::Update, EventNone{}}; }
};

// One mod callback registered on an element: the context to open, the N64
// address of the mod's function and the user data handed to it.
struct ElementCallback {
    ContextId context;
    uint32_t callback;
    uint32_t userdata;
};

}  // namespace vuderuui
