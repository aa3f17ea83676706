// The context's root element and the arrow-key navigation through navigation
// containers.
#include "frontend/document.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "frontend/engine/controls.h"
#include "frontend/engine/input.h"
#include "frontend/menu_keys.h"
#include "frontend/ui_context.h"

namespace vuderuui {
namespace {

std::atomic<uint32_t> g_document_counter{0};

bool is_grid(NavigationType t) { return t == NavigationType::GridVertical || t == NavigationType::GridHorizontal; }

// GetComputedStyle is called for its effect, not its result: it brings the styles up to date,
// without which IsVisible could answer from old ones.
bool rml_visible(const Element* e) {
    docengine::Element* rml = e->get_rml_element();
    if (!rml) return false;
    rml->GetComputedStyle();
    return rml->IsVisible();
}

// The same, for an element whose document's styles are up to date: no walk up
// its ancestors to find out (the walk over a long list repeated it for each row).
bool shown_now(const Element* e) {
    const docengine::Element* rml = e->get_rml_element();
    return rml != nullptr && rml->IsVisible();
}

// Sorts an element by the rules of get_nav_state, but reads the computed values as they stand, so
// the styles must have been refreshed before. The element's own enabled flag is enough here,
// because rebuild_nav_children does not go below a disabled parent.
NavState nav_state_now(const Element* e) {
    const docengine::Element* rml = e->get_rml_element();
    if (!rml || !e->own_enabled() || !rml->IsVisible() || rml->computed().paint.focus == docengine::kw::None)
        return NavState::Excluded;
    return rml->computed().paint.tab_index == docengine::kw::Auto ? NavState::Target : NavState::Descend;
}

struct Box {
    float left, top, right, bottom;
};

// The rectangle inside border and padding, in absolute coordinates. The box's width counts both:
// 200 wide with a border of 2 and padding of 10 on each side leaves 176. The element must have an
// engine element, as the pointer is not checked.
Box content_box(const Element* e) {
    docengine::Element* rml = e->get_rml_element();
    docengine::Vector2f offset = rml->GetAbsoluteContentOffset();
    const docengine::LayoutBox& b = rml->GetBox();
    float width = b.width - b.border[docengine::kLeft] - b.border[docengine::kRight] - b.padding[docengine::kLeft] -
                  b.padding[docengine::kRight];
    float height = b.height - b.border[docengine::kTop] - b.border[docengine::kBottom] - b.padding[docengine::kTop] -
                   b.padding[docengine::kBottom];
    return {offset.x, offset.y, offset.x + width, offset.y + height};
}

// The fallback for a container whose rebuild found nothing. It puts targets from any depth
// straight into `container`, and does not look below a target or an excluded element.
void collect_nav_targets(Element* node, Element* container) {
    for (Element* c : node->get_children()) {
        switch (c->get_nav_state()) {
            case NavState::Excluded: break;
            case NavState::Target: container->nav_children_mutable().push_back(c); break;
            case NavState::Descend: collect_nav_targets(c, container); break;
        }
    }
}

}  // namespace

// --- Navigation fields of every element ------------------------------------------------------------------

void Element::set_as_navigation_container(NavigationType type) {
    is_navigation_container_ = true;
    navigation_type_ = type;
    // Joins the list of the nearest container above, so the parent must be set by now. The entry
    // lasts until the next Document::navigate, which builds the lists anew.
    if (Element* ancestor = get_nav_container()) ancestor->nav_children_.push_back(this);
}

Element* Element::get_nav_container() const {
    // Starts at the parent, so a container is not its own container; find_nav_target relies on
    // this to climb.
    for (Element* p = parent_; p; p = p->parent_)
        if (p->is_navigation_container_) return p;
    return nullptr;
}

NavState Element::get_nav_state() const {
    if (!rml_element_ || !enabled_) return NavState::Excluded;
    const docengine::ComputedStyle& style = rml_element_->GetComputedStyle();
    if (!rml_element_->IsVisible() || style.paint.focus == docengine::kw::None) return NavState::Excluded;
    return style.paint.tab_index == docengine::kw::Auto ? NavState::Target : NavState::Descend;
}

// The axis along which a container's children follow one another. Nearest comes back unchanged and
// so matches neither arrow axis, which sends it to the search by position.
NavigationType nav_axis(NavigationType type) {
    if (type == NavigationType::GridVertical) return NavigationType::Vertical;
    if (type == NavigationType::GridHorizontal) return NavigationType::Horizontal;
    return type;
}

// Rebuilds the lists with the document's styles up to date (Document::navigate
// brings them up to date first).
void rebuild_nav_children(Element* node, Element* container, Element* focused) {
    if (!shown_now(node)) return;
    for (Element* c : node->get_children()) {
        auto& list = container->nav_children_mutable();
        // The focused element is listed even when it is hidden or disabled by now: find_nav_target
        // starts from its place in the list and throws when it is not there.
        if (c == focused) {
            list.push_back(c);
            continue;
        }
        if (!shown_now(c) || !c->own_enabled()) continue;
        bool container_child = c->is_navigation_container();
        // A container is listed before it is known to hold anything. Its descendants go into its
        // own list, so it is still the last entry here when it proves empty, and pop_back removes
        // just that one.
        if (container_child || nav_state_now(c) == NavState::Target) list.push_back(c);
        if (container_child) {
            c->nav_children_mutable().clear();
            rebuild_nav_children(c, c, focused);
            if (c->get_nav_children().empty()) collect_nav_targets(c, c);
            if (c->get_nav_children().empty()) container->nav_children_mutable().pop_back();
        } else {
            // Not a container: what lies below belongs to the same list, in document order.
            rebuild_nav_children(c, container, focused);
        }
    }
}

// Picks the candidate lying wholly beyond `from` on the side of the move; touching edges count as
// beyond. The gap along the move decides, the other axis breaks ties. Moving down from a box
// spanning 20 to 50, one spanning 60 to 90 has a gap of 10 and beats one spanning 90 to 120 with
// 40. Null when nothing lies that way.
Element* find_nearest_in_direction(const NavMove& move, Element* from, const std::vector<Element*>& candidates) {
    Box f = content_box(from);
    Element* best = nullptr;
    float best_primary = std::numeric_limits<float>::max();
    float best_secondary = std::numeric_limits<float>::max();
    bool horizontal = move.axis == NavigationType::Horizontal;
    for (Element* c : candidates) {
        if (c == from) continue;
        Box b = content_box(c);
        bool kept = false;
        switch (move.direction) {
            case NavDirection::Up: kept = b.bottom <= f.top; break;
            case NavDirection::Down: kept = b.top >= f.bottom; break;
            case NavDirection::Left: kept = b.right <= f.left; break;
            case NavDirection::Right: kept = b.left >= f.right; break;
        }
        if (!kept) continue;
        float dx = std::min(std::abs(f.right - b.left), std::abs(f.left - b.right));
        float dy = std::min(std::abs(f.top - b.bottom), std::abs(f.bottom - b.top));
        float primary = horizontal ? dx : dy;
        float secondary = horizontal ? dy : dx;
        if (primary < best_primary || (primary == best_primary && secondary < best_secondary)) {
            best = c;
            best_primary = primary;
            best_secondary = secondary;
        }
    }
    return best;
}

// Direction plays no part here: the distance is the smaller of the horizontal and vertical edge
// gaps. The comparison is strict, so the earlier candidate wins a tie. Null when the list holds
// nothing but `from`.
Element* find_nearest(Element* from, const std::vector<Element*>& candidates) {
    Box f = content_box(from);
    Element* best = nullptr;
    float best_distance = std::numeric_limits<float>::max();
    for (Element* c : candidates) {
        if (c == from) continue;
        Box b = content_box(c);
        float x = std::min(std::abs(f.left - b.right), std::abs(f.right - b.left));
        float y = std::min(std::abs(f.top - b.bottom), std::abs(f.bottom - b.top));
        float distance = std::min(x, y);
        if (distance < best_distance) {
            best = c;
            best_distance = distance;
        }
    }
    return best;
}

// Tries a step among the siblings of `from`, then climbs container by container until one can take
// the move. When none can, it returns the topmost element, which has no container; navigate reads
// that as staying put. `column` is the place within a grid line just climbed out of, or -1.
Element* find_nav_target(const NavMove& move, Element* from, int column) {
    Element* container = from->get_nav_container();
    if (!container) return from;
    const auto& list = container->get_nav_children();
    auto it = std::find(list.begin(), list.end(), from);
    if (it == list.end())
        throw std::runtime_error(
            "This should never ever ever happen. Element not found in its parent's nav children.");
    int i = static_cast<int>(it - list.begin());
    int count = static_cast<int>(list.size());
    NavigationType t = container->get_navigation_type();
    // Crossing from one grid line to the next keeps the column, held to the length of the new
    // line: from column 3 into a line of two children gives min(3, 1), its last child. The axis
    // needs no test, since a column is passed on only when the move ran across the line. An empty
    // line is returned itself.
    if (column >= 0 && is_grid(t) && is_grid(from->get_navigation_type()) && from->get_navigation_type() != t) {
        int j = i + move.delta;
        if (j >= 0 && j < count) {
            const auto& line = list[j]->get_nav_children();
            if (!line.empty()) return line[std::min(column, static_cast<int>(line.size()) - 1)];
            return list[j];
        }
    }
    if (nav_axis(move.axis) == nav_axis(t)) {
        int j = i + move.delta;
        if (j >= 0 && j < count) return list[j];
        // Compares the type itself, not its axis, so a grid does not wrap. In a wrapping vertical
        // list of four, down from index 3 gives 4, which is out of range, and lands on the first
        // entry.
        if (t == move.axis && container->nav_wrapping()) return move.delta > 0 ? list.front() : list.back();
    } else {
        // The move runs across this grid line, so the index in it goes up as the column for the
        // line above or below, or to either side.
        if (is_grid(t)) return find_nav_target(move, container, i);
        if (t == NavigationType::Nearest) {
            if (Element* nearest = find_nearest_in_direction(move, from, list)) return nearest;
        }
    }
    // No step was possible here, so the container itself becomes the starting point one level up,
    // with no column to keep.
    return find_nav_target(move, container, -1);
}

// Goes down from a chosen container to an element with no navigation children, using the lists
// just rebuilt. Along the move's axis it enters at the near end: down takes the first child, up
// the last. Across it, the primary focus child comes first, then the one nearest to where the move
// began.
Element* enter_nav_target(const NavMove& move, Element* target) {
    while (target && !target->get_nav_children().empty()) {
        const auto& list = target->get_nav_children();
        if (nav_axis(target->get_navigation_type()) == nav_axis(move.axis)) {
            target = move.delta > 0 ? list.front() : list.back();
            continue;
        }
        Element* next = nullptr;
        for (Element* c : list)
            if (c->is_primary_focus()) {
                next = c;
                break;
            }
        if (!next && move.from) next = find_nearest(move.from, list);
        // Nothing nearer than the element that had focus (a wrap back into its
        // own subtree): the first child keeps the move going.
        if (!next) next = list.front();
        target = next;
    }
    return target;
}

// --- Document ------------------------------------------------------------------------------------------

Document::Document(ResourceId id, docengine::ElementDocument* document) : Element(id, document, false) {
    set_width(100, Unit::Percent);
    set_height(100, Unit::Percent);
    // Set directly, without set_as_navigation_container: the document is where the climb ends and
    // has no list above to join.
    is_navigation_container_ = true;
    navigation_type_ = NavigationType::Vertical;
    set_name("Document #" + std::to_string(g_document_counter.fetch_add(1)));
    if (document) register_event_listeners(events(EventType::Focus, EventType::Update, EventType::Navigate));
}

Document::~Document() = default;

bool Document::navigate(NavMove move) {
    // The order matters: the rebuild reads styles without refreshing them, so the refresh must
    // come first. The lists are rebuilt even when nothing has focus, though no move follows then.
    nav_children_.clear();
    rml_visible(this);  // every style of the document up to date
    rebuild_nav_children(this, this, move.from);
    if (!move.from) return false;
    Element* target = find_nav_target(move, move.from, -1);
    // The climb ended at the document: nothing lies that way. Focus stays, and true makes
    // handle_navigation stop the key all the same.
    if (target == this) return true;
    target = enter_nav_target(move, target);
    if (!target) return false;
    target->focus();
    note_focus_change();
    return true;
}

bool Document::handle_navigation(docengine::Event& event) {
    if (event.GetId() != docengine::EventId::Keydown || !event.IsPropagating()) return false;
    // The capture phase is left out, so elements nearer the target get the key first and can stop
    // it.
    if (event.GetPhase() != docengine::EventPhase::Bubble && event.GetPhase() != docengine::EventPhase::Target)
        return false;
    // An open drop-down list keeps the up and down keys for its entries, and a
    // text field the left and right keys for its caret.
    const int key = event.GetParameter("key_identifier", 0);
    docengine::Element* target = event.GetTargetElement();
    if (auto* select = dynamic_cast<docengine::ElementSelect*>(target);
        select && select->IsOpen() && (key == docengine::input::KI_UP || key == docengine::input::KI_DOWN))
        return false;
    if (target && target->IsTextEditable() &&
        (key == docengine::input::KI_LEFT || key == docengine::input::KI_RIGHT))
        return false;
    // The sign of delta and the direction must agree: -1 goes with left and up, 1 with right and
    // down. Lists are stepped by delta, while the search by position uses the direction.
    NavMove move;
    switch (key) {
        case docengine::input::KI_LEFT: move = {-1, NavigationType::Horizontal, NavDirection::Left}; break;
        case docengine::input::KI_UP: move = {-1, NavigationType::Vertical, NavDirection::Up}; break;
        case docengine::input::KI_RIGHT: move = {1, NavigationType::Horizontal, NavDirection::Right}; break;
        case docengine::input::KI_DOWN: move = {1, NavigationType::Vertical, NavDirection::Down}; break;
        default: return false;
    }
    move.from = get_current_context().get_focused_element();
    bool moved = navigate(move);
    if (moved) event.StopPropagation();
    return moved;
}

namespace {

// The innermost shown, enabled element under `node` whose events hold the
// menu's actions, with its depth; a hidden element hides all it holds.
void find_menu_receiver(Element* node, int depth, uint32_t menu_bit, Element*& found, int& found_depth) {
    // Children are searched before the node itself, and a find must be strictly deeper to replace
    // another, so among receivers of equal depth the first in document order stays.
    for (Element* child : node->get_children()) {
        if (!rml_visible(child) || !child->is_enabled()) continue;
        find_menu_receiver(child, depth + 1, menu_bit, found, found_depth);
    }
    if (node->takes_events(menu_bit) && depth > found_depth) {
        found = node;
        found_depth = depth;
    }
}

}  // namespace

// The depth starts at 0 and the document itself is at depth 0, which is not greater, so the
// document is never its own receiver. Null when no element below it qualifies.
Element* Document::menu_action_receiver() {
    Element* found = nullptr;
    int depth = 0;
    find_menu_receiver(this, 0, event_bit(EventType::MenuAction), found, depth);
    return found;
}

void Document::pass_menu_key(docengine::Event& event) {
    const int key = event.GetParameter("key_identifier", 0);
    if (get_menu_action(key) == 0) return;
    Element* receiver = menu_action_receiver();
    if (receiver == nullptr || receiver->get_rml_element() == nullptr) return;
    // The key is stopped only once a receiver is known; without one it goes on its way. A new key
    // press with the same modifiers is then sent to the receiver, so the menu action is handled
    // there.
    event.StopPropagation();
    receiver->get_rml_element()->DispatchEvent(
        docengine::EventId::Keydown,
        {{"key_identifier", key},
         {"ctrl_key", event.GetParameter("ctrl_key", 0)},
         {"shift_key", event.GetParameter("shift_key", 0)},
         {"alt_key", event.GetParameter("alt_key", 0)},
         {"meta_key", event.GetParameter("meta_key", 0)}});
}

void Document::process_event(const Event& event) {
    if (event.type != EventType::Update || !focus_note_pending_) return;
    // Focus is read here, at the update, and not when the change was noted, so several changes
    // before one update leave just the last. With nothing focused, the earlier element is kept.
    if (Element* focused = get_current_context().get_focused_element()) last_focused_ = focused;
    focus_note_pending_ = false;
}

void Document::note_focus_change() {
    // One queued update serves every change noted until it runs.
    if (focus_note_pending_) return;
    focus_note_pending_ = true;
    queue_update();
}

void Document::note_hover(Element* element) {
    // Hovering something that cannot take navigation focus leaves the last usable element in
    // place.
    if (element && element->get_nav_state() == NavState::Target) last_hovered_ = element;
}

// The document holds these pointers without owning the elements, so this must run before an
// element is destroyed, or they would be left dangling.
void Document::forget_element(Element* element) {
    if (last_focused_ == element) last_focused_ = nullptr;
    if (last_hovered_ == element) last_hovered_ = nullptr;
    if (return_focus_ == element) return_focus_ = nullptr;
}

}  // namespace vuderuui
