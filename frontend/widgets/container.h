#pragma once
// Boxes that lay out and decorate other widgets: a flex container, a box that
// scrolls its content, a border drawn over its parent without changing its
// layout, and the focus border that pulses while its parent has focus.

#include "frontend/element.h"

namespace vuderuui {

enum class ScrollDirection : uint32_t { Horizontal = 0, Vertical = 1 };

class Container : public Element {
public:
    Container(ResourceId id, Element* parent, FlexDirection direction, JustifyContent justify,
              uint32_t events_mask = 0);
    std::string get_type_name() const override { return "Container"; }
};

class ScrollContainer : public Element {
public:
    ScrollContainer(ResourceId id, Element* parent, ScrollDirection direction);
    std::string get_type_name() const override { return "ScrollContainer"; }
};

// An absolutely placed, click-through box with a border: `inside` its parent's
// box by `width`, or around it by `width` + `offset`. A width of 0 or less takes
// the theme's border width.
class PseudoBorder : public Element {
public:
    PseudoBorder(ResourceId id, Element* parent, bool inside, float width, float offset);
    std::string get_type_name() const override { return "PseudoBorder"; }
};

// Invisible until its parent has the "focus" state; then its colour follows the
// focus pulse, re-computed on every update pass of its context.
class FocusBorder : public PseudoBorder {
public:
    FocusBorder(ResourceId id, Element* parent, bool wide = false);
    void process_event(const Event& event) override;
    std::string get_type_name() const override { return "FocusBorder"; }
};

}  // namespace vuderuui
