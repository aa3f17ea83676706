#pragma once
// The root element of every UI context: moves the focus on each arrow key
// through the navigation containers of its elements, and remembers the element
// that last had focus and the focusable element last hovered, so focus can be
// restored when the context is shown again or input switches to the controller.

#include <utility>

#include "frontend/element.h"

namespace vuderuui {

// One arrow key: the step along the list (-1 or +1), the axis it moves on, its
// direction, and the element that has focus.
struct NavMove {
    int delta = 0;
    NavigationType axis = NavigationType::Vertical;
    NavDirection direction = NavDirection::Down;
    Element* from = nullptr;
};

class Document : public Element {
public:
    Document(ResourceId id, docengine::ElementDocument* document);
    ~Document() override;

    bool handle_navigation(docengine::Event& event) override;
    void process_event(const Event& event) override;
    std::string get_type_name() const override { return "Document"; }

    void note_focus_change();
    void note_hover(Element* element);
    void forget_element(Element* element);
    Element* get_last_focused() const { return last_focused_; }
    Element* get_last_hovered() const { return last_hovered_; }
    // The element that takes the focus when the context is shown next, in place
    // of its autofocus element, whatever the input mode: the entry that opened
    // a menu gets the focus back when the menu closes. Taken once.
    void set_return_focus(Element* element) { return_focus_ = element; }
    Element* take_return_focus() { return std::exchange(return_focus_, nullptr); }

    // The navigation of one key, without the event: rebuilds the lists and moves
    // the focus. False when nothing was focused (the key is not handled).
    bool navigate(NavMove move);

    // A key the document itself receives was pressed while nothing has the
    // focus. A menu's key (Escape, Return, ...) is meant for the menu all the
    // same: it goes on to the innermost shown element that takes the menu's
    // actions, and from there out through the elements around it, as it does
    // from a focused element inside them.
    void pass_menu_key(docengine::Event& event);
    Element* menu_action_receiver();

private:
    Element* last_focused_ = nullptr;
    Element* last_hovered_ = nullptr;
    Element* return_focus_ = nullptr;
    bool focus_note_pending_ = false;
};

// Navigation steps, exposed for tests and benchmarks.
NavigationType nav_axis(NavigationType type);
void rebuild_nav_children(Element* node, Element* container, Element* focused);
Element* find_nav_target(const NavMove& move, Element* from, int column);
Element* enter_nav_target(const NavMove& move, Element* target);
Element* find_nearest_in_direction(const NavMove& move, Element* from, const std::vector<Element*>& candidates);
Element* find_nearest(Element* from, const std::vector<Element*>& candidates);

}  // namespace vuderuui
