/*
 * Works out where a box's scroll bars and handles lie, turns handle positions back into scroll
 * positions, and lets the pointer hover, press and drag them. GetScrollbarGeometry is the common
 * base: hit testing and dragging compute it afresh from the current layout instead of storing it.
 * A press on the handle stores the part that was hit, and drag_scrollbar later reads it; a press
 * on the track starts a smooth scroll by one page instead. Hover and hold are kept in the context,
 * and GetScrollbarState reports them with hold taking precedence.
 */
#include "frontend/engine/scrollbar.h"

#include <algorithm>
#include <vector>

#include "frontend/engine/context.h"
#include "frontend/engine/document.h"
#include "frontend/engine/element.h"
#include "frontend/engine/layout.h"

namespace docengine {

namespace {

constexpr float kHandleMinimumDp = 32.0f;
// A page keeps an eighth of the view in sight, so the reader sees where they were.
constexpr float kPageShare = 0.875f;
constexpr float kLinesPerNotch = 3.0f;

}  // namespace

float ScrollbarHandleMinimum(float dp_ratio) { return kHandleMinimumDp * dp_ratio; }

// Returns a default geometry, with `shown` false, if the box has no such bar or no document;
// callers test `shown` before using the rest.
ScrollbarGeometry GetScrollbarGeometry(Element& box, bool vertical) {
    ScrollbarGeometry g;
    if (vertical ? !HasVerticalScrollbar(box) : !HasHorizontalScrollbar(box)) return g;
    ElementDocument* doc = box.GetOwnerDocument();
    if (!doc) return g;
    const LayoutBox& b = box.GetBox();
    g.shown = true;
    g.thickness = doc->GetScrollbarStyle(vertical).width;
    g.track_length = vertical ? box.GetClientHeight() : box.GetClientWidth();
    g.at = vertical ? Vector2f{b.width - b.border[kRight] - g.thickness, b.border[kTop]}
                    : Vector2f{b.border[kLeft], b.height - b.border[kBottom] - g.thickness};
    // At least 1, so the division below can't be by zero for empty content.
    float total = std::max(vertical ? box.GetScrollHeight() : box.GetScrollWidth(), 1.0f);
    g.range = std::max(0.0f, total - g.track_length);
    float proportional = g.track_length * g.track_length / total;
    float least = std::max(g.thickness, ScrollbarHandleMinimum(box.GetDpRatio()));
    // The handle takes the share of the track that the view takes of the content, but not less
    // than the minimum nor more than the track. Track 200 and content 1000 give 200 * 200 / 1000 =
    // 40, above the minimum of 32 at dp ratio 1. The range is 800, so a scroll of 400 puts the
    // handle at (200 - 40) * 0.5 = 80.
    g.handle_length = std::min(g.track_length, std::max(least, proportional));
    float scroll = vertical ? box.GetScrollTop() : box.GetScrollLeft();
    g.handle_offset = g.range > 0 ? (g.track_length - g.handle_length) * std::clamp(scroll / g.range, 0.0f, 1.0f) : 0;
    return g;
}

float ScrollForHandleOffset(const ScrollbarGeometry& bar, float handle_offset) {
    float travel = bar.track_length - bar.handle_length;
    // A handle that fills the track can't move, and a box without range can't scroll; both give 0
    // and avoid dividing by zero.
    if (travel <= 0 || bar.range <= 0) return 0;
    // The inverse of the handle offset above: offset 80 with travel 160 and range 800 gives 400
    // again.
    return bar.range * std::clamp(handle_offset, 0.0f, travel) / travel;
}

float ScrollPage(const Element& box, bool vertical) {
    return kPageShare * (vertical ? box.GetClientHeight() : box.GetClientWidth());
}

float WheelStep(const Element& box) {
    const LayoutStyle& L = box.computed().layout;
    float line = L.line_height > 0 ? L.line_height : L.font_size * 1.2f;
    float step = kLinesPerNotch * line;
    // The row that holds the middle of the content (thin spacers between rows count
    // for little).
    std::vector<float> rows;
    rows.reserve(box.children().size());
    float total = 0;
    for (const auto& c : box.children())
        if (!c->IsTextNode() && c->IsVisible() && c->GetOffsetHeight() > 0) {
            rows.push_back(c->GetOffsetHeight());
            total += rows.back();
        }
    std::sort(rows.begin(), rows.end());
    float below = 0, row = 0;
    // Walks the heights from small to large until half the total is reached. Heights 4, 4, 80, 80,
    // 80 total 248, and the sum passes 124 at the second 80, so the row is 80. With a line height
    // of 20 the step grows from 60 to 80 if the view is at least 160 high. Without countable
    // children, row stays 0 and the lines decide.
    for (float h : rows) {
        row = h;
        if ((below += h) >= total / 2) break;
    }
    // A child taller than half the view is a section, not a row.
    if (row > step && row <= box.GetClientHeight() / 2) step = row;
    return std::max(1.0f, std::min(step, ScrollPage(box, true)));
}

bool ScrollsVertically(const Element& e) {
    if (e.IsTextNode()) return false;
    uint8_t oy = e.computed().layout.overflow_y;
    // The half pixel of slack keeps rounding differences from making a box count as scrollable.
    return (oy == kw::OverflowAuto || oy == kw::OverflowScroll) && e.GetScrollHeight() > e.GetClientHeight() + 0.5f;
}

// --- The context's side: the pointer on a bar ------------------------------------------------------

bool Context::scrollbar_at(Vector2i point, ScrollbarPart& part) const {
    // Goes from the hovered element outwards, so the innermost box with a bar under the point
    // wins. `part` is written only when true is returned.
    for (Element* e = hover_; e; e = e->GetParentNode()) {
        if (e->IsTextNode() || !(e->scrollbar_x || e->scrollbar_y)) continue;
        for (bool vertical : {true, false}) {
            ScrollbarGeometry g = GetScrollbarGeometry(*e, vertical);
            if (!g.shown) continue;
            float x = static_cast<float>(point.x) - e->GetAbsoluteLeft() - g.at.x;
            float y = static_cast<float>(point.y) - e->GetAbsoluteTop() - g.at.y;
            float along = vertical ? y : x, across = vertical ? x : y;
            if (across < 0 || across >= g.thickness || !g.on_track(along)) continue;
            // The last value is the distance from the handle's start, negative for a point on the
            // track before the handle. Presses and drags both depend on it.
            part = {e, vertical, g.on_handle(along), along - g.handle_offset};
            return true;
        }
    }
    return false;
}

void Context::update_scrollbar_hover() {
    ScrollbarPart part;
    scrollbar_hovered_ = scrollbar_at(mouse_, part) ? part : ScrollbarPart{};
}

bool Context::scroll_smoothly_by(Element* box, bool vertical, float delta) {
    Vector2f from{box->GetScrollLeft(), box->GetScrollTop()};
    GetSmoothScrollTarget(box, from);
    // The delta is added to what `from` holds after GetSmoothScrollTarget, not directly to the
    // current position. The result is held within the scroll range, and if that leaves nothing to
    // move, no scroll is started.
    Vector2f to = from;
    (vertical ? to.y : to.x) += delta;
    to.x = std::clamp(to.x, 0.0f, std::max(0.0f, box->GetScrollWidth() - box->GetClientWidth()));
    to.y = std::clamp(to.y, 0.0f, std::max(0.0f, box->GetScrollHeight() - box->GetClientHeight()));
    if (to.x == from.x && to.y == from.y) return false;
    StartSmoothScroll(box, to.x, to.y);
    return true;
}

void Context::StopSmoothScroll(const Element* box) {
    smooth_.erase(std::remove_if(smooth_.begin(), smooth_.end(), [&](const SmoothScroll& s) { return s.element == box; }),
                  smooth_.end());
}

bool Context::press_scrollbar() {
    ScrollbarPart part;
    if (!scrollbar_at(mouse_, part)) return false;
    // A smooth scroll still running would pull against the drag, so it is stopped before the
    // handle is held.
    if (part.on_handle) {
        // The handle follows the pointer from where it was taken.
        StopSmoothScroll(part.element);
        scrollbar_held_ = part;
        return true;
    }
    // A press on the track moves a page towards the pointer.
    float page = ScrollPage(*part.element, part.vertical);
    scroll_smoothly_by(part.element, part.vertical, part.grab < 0 ? -page : page);
    return true;
}

// Must only be called while a bar is held, since the element is used without a null check.
// Subtracting the grab distance keeps the same point of the handle under the pointer: taken 10
// pixels in and dragged to 90 along the track, the handle starts at 80.
void Context::drag_scrollbar() {
    Element* e = scrollbar_held_.element;
    ScrollbarGeometry g = GetScrollbarGeometry(*e, scrollbar_held_.vertical);
    if (!g.shown) return;
    float along = scrollbar_held_.vertical ? static_cast<float>(mouse_.y) - e->GetAbsoluteTop() - g.at.y
                                           : static_cast<float>(mouse_.x) - e->GetAbsoluteLeft() - g.at.x;
    float scroll = ScrollForHandleOffset(g, along - scrollbar_held_.grab);
    if (scrollbar_held_.vertical) e->SetScrollTop(scroll);
    else e->SetScrollLeft(scroll);
}

int Context::GetScrollbarState(const Element* box, bool vertical) const {
    if (scrollbar_held_.element == box && scrollbar_held_.vertical == vertical) return 2;
    if (scrollbar_hovered_.element == box && scrollbar_hovered_.vertical == vertical) return 1;
    return 0;
}

}  // namespace docengine
