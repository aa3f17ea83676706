// Scroll bars: where a scrolling box's bar and its handle lie, how far a wheel notch and a
// page move the box, and the scroll position a dragged handle stands for.
#pragma once

#include "frontend/engine/types.h"

namespace docengine {

class Element;

// One scroll bar of a laid-out box. Lengths run along the bar, in pixels.
struct ScrollbarGeometry {
    bool shown = false;
    Vector2f at{0, 0};       // the track's top-left corner, from the box's border box
    float thickness = 0;     // across the bar
    float track_length = 0;  // the client box's height (width for a horizontal bar)
    float handle_offset = 0; // the handle's start, from the track's start
    float handle_length = 0;
    float range = 0;         // how far the box scrolls: its scroll size less its client size

    bool on_track(float along) const { return along >= 0 && along < track_length; }
    bool on_handle(float along) const { return along >= handle_offset && along < handle_offset + handle_length; }
};

// The shortest a handle gets however long the content, in pixels at a dp ratio (a
// pointer can take it), unless the track itself is shorter.
float ScrollbarHandleMinimum(float dp_ratio);

// The vertical or horizontal bar of `box` as the box is laid out and scrolled now.
ScrollbarGeometry GetScrollbarGeometry(Element& box, bool vertical);

// The scroll position that puts the handle's start `handle_offset` pixels from the track's
// start (clamped to the track).
float ScrollForHandleOffset(const ScrollbarGeometry& bar, float handle_offset);

// How far a page moves `box`: most of its client box, keeping a little of what was shown.
float ScrollPage(const Element& box, bool vertical);

// How far a wheel notch moves `box` down its content: three of its lines, or one of its
// rows where its rows are taller than that (the child that holds the middle of the
// content, by height), and never more than a page.
float WheelStep(const Element& box);

// Whether `e` scrolls vertically and has content beyond its client box.
bool ScrollsVertically(const Element& e);

}  // namespace docengine
