#pragma once
// The root element of every UI context: moves the focus on each arrow key
// through the navigation containers of its elements, and remembers the element
// that last had focus and the focusable element last hovered, so focus can be
// restored when the context is shown again or input switches to the controller.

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

    // The navigation of one key, without the event: rebuilds the lists and moves
    // the focus. False when nothing was focused (the key is not handled).
    bool navigate(NavMove move);

private:
    Element* last_focused_ = nullptr;
    Element* last_hovered_ = nullptr;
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
