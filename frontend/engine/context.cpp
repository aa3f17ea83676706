/*
 * Owns the open documents, turns key, text, pointer and wheel input into element events with their
 * default actions, and brings style and layout up to date in Update. Focus, hover, press, drag and
 * scroll state are raw pointers into the document trees, so OnElementDetach has to run before an
 * element goes away. Hit tests and focus searches read the boxes of the last layout, so new or
 * changed elements are found after the next Update. Event handlers may change the trees in the
 * middle of a call, which is why member pointers are often read again after a dispatch and why an
 * unload during one waits.
 */
#include "frontend/engine/context.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "frontend/engine/controls.h"
#include "frontend/engine/input.h"
#include "frontend/engine/layout.h"
#include "frontend/engine/scrollbar.h"
#include "frontend/engine/system_interface.h"

namespace docengine {

Context::Context(std::string name, Vector2i dimensions, RenderInterface* render_interface)
    : name_(std::move(name)), dimensions_(dimensions), render_interface_(render_interface) {}

// The raw pointers go first and the documents last, so nothing that runs while a document is
// destroyed can find a pointer into its half-gone tree.
Context::~Context() {
    focus_ = hover_ = nullptr;
    hover_chain_.clear();
    active_chain_.clear();
    mouse_down_element_ = drag_element_ = nullptr;
    scrollbar_held_ = scrollbar_hovered_ = {};
    smooth_.clear();
    documents_.clear();
}

double Context::Now() const { return GetSystemInterface().GetElapsedTime(); }

// An unchanged size returns before anything is marked, so calling this each frame costs no layout.
// Hidden documents are marked too, since Update skips them and they would otherwise come back with
// boxes for the old size.
void Context::SetDimensions(Vector2i dimensions) {
    if (dimensions.x == dimensions_.x && dimensions.y == dimensions_.y) return;
    dimensions_ = dimensions;
    picture_changed_ = true;
    for (auto& d : documents_) {
        d->set_layout_dirty(true);
        d->DirtyStyle();  // percentages of the viewport
    }
}

// Written as `!(ratio > 0)` so that NaN is turned away along with zero and negative ratios.
void Context::SetDensityIndependentPixelRatio(float ratio) {
    if (!(ratio > 0) || ratio == dp_ratio_) return;
    dp_ratio_ = ratio;
    picture_changed_ = true;
    for (auto& d : documents_) {
        // Computed lengths hold dp already resolved to pixels, and any element may have some, so
        // the whole tree is marked and not just its root. The explicit stack keeps deep trees from
        // recursing.
        std::vector<Element*> stack{d.get()};
        while (!stack.empty()) {
            Element* e = stack.back();
            stack.pop_back();
            e->DirtyStyle();
            for (auto& c : e->children()) stack.push_back(c.get());
        }
        d->set_layout_dirty(true);
    }
}

// The context keeps ownership; the returned pointer lasts until the document is unloaded. Taking
// the next z-order puts a new document in front of those created or pulled forward before it.
ElementDocument* Context::CreateDocument(const std::string& tag) {
    auto doc = std::make_unique<ElementDocument>(this, tag);
    doc->SetStyleSheet(default_sheet_);
    doc->z_order = next_z_++;
    ElementDocument* raw = doc.get();
    documents_.push_back(std::move(doc));
    return raw;
}

// Outside a dispatch the document is destroyed at once. Inside one, elements of it may still be on
// the call stack, so it is hidden and queued, and Update destroys it.
void Context::UnloadDocument(ElementDocument* document) {
    if (!document) return;
    picture_changed_ = true;
    // Comes first so that focus, hover, drag and glides let go of the tree while it is still
    // whole. Focus inside the document is dropped here without a Blur event.
    OnElementDetach(document);
    if (dispatch_depth_ > 0) {
        document->Hide();
        unload_queue_.push_back(document);
        return;
    }
    for (auto it = documents_.begin(); it != documents_.end(); ++it)
        if (it->get() == document) {
            documents_.erase(it);
            return;
        }
}

void Context::OnDocumentShown(ElementDocument* document) {
    document->set_layout_dirty(true);
    picture_changed_ = true;
}

// Clears `focus_` before Blur is sent, so a handler that focuses something else keeps its choice.
// Hover is worked out again because the pointer may now lie over another document.
void Context::OnDocumentHidden(ElementDocument* document) {
    picture_changed_ = true;
    if (focus_ && (focus_ == document || document->IsAncestorOf(focus_))) {
        Element* old = focus_;
        focus_ = nullptr;
        old->SetPseudoClassBits(kPseudoFocus | kPseudoFocusVisible, false);
        old->DispatchEvent(EventId::Blur);
    }
    update_hover(true);
}

void Context::PullToFront(ElementDocument* document) {
    document->z_order = next_z_++;
    picture_changed_ = true;
}

void Context::PushToBack(ElementDocument* document) {
    picture_changed_ = true;
    // Starting from 0 keeps the result at -1 or lower. With z-orders 3 and 5 the pushed document
    // gets -1; the next one pushed back gets -2 and lies below it.
    int lowest = 0;
    for (auto& d : documents_) lowest = std::min(lowest, d->z_order);
    document->z_order = lowest - 1;
}

// Back to front, shown documents only, so `back()` is the topmost one, which key input and hit
// tests rely on. The stable sort leaves documents of equal z-order in the order they were created.
std::vector<ElementDocument*> Context::paint_order() const {
    std::vector<ElementDocument*> docs;
    for (auto& d : documents_)
        if (d->IsShown()) docs.push_back(d.get());
    std::stable_sort(docs.begin(), docs.end(),
                     [](ElementDocument* a, ElementDocument* b) { return a->z_order < b->z_order; });
    return docs;
}

// Forgets each pointer to `element` or to something below it, sending no events and changing no
// pseudo-classes. It has to be called while the parent links still stand, since IsAncestorOf
// decides what lies inside.
void Context::OnElementDetach(Element* element) {
    auto inside = [&](Element* e) { return e && (e == element || element->IsAncestorOf(e)); };
    if (inside(focus_)) focus_ = nullptr;
    if (inside(hover_)) hover_ = nullptr;
    hover_chain_.erase(std::remove_if(hover_chain_.begin(), hover_chain_.end(), inside), hover_chain_.end());
    active_chain_.erase(std::remove_if(active_chain_.begin(), active_chain_.end(), inside), active_chain_.end());
    if (inside(mouse_down_element_)) mouse_down_element_ = nullptr;
    // `drag_started_` goes with the element; left set, it would let the next drag skip its
    // distance test and its Dragstart.
    if (inside(drag_element_)) {
        drag_element_ = nullptr;
        drag_started_ = false;
    }
    if (inside(scrollbar_held_.element)) scrollbar_held_ = {};
    if (inside(scrollbar_hovered_.element)) scrollbar_hovered_ = {};
    smooth_.erase(std::remove_if(smooth_.begin(), smooth_.end(),
                                 [&](const SmoothScroll& s) { return inside(s.element); }),
                  smooth_.end());
}

// --- Update ----------------------------------------------------------------------------------------

bool Context::Update() {
    // Destroys the documents that were unloaded during a dispatch. They are matched by address
    // alone, so a document queued twice simply finds no match the second time.
    for (ElementDocument* d : unload_queue_) {
        for (auto it = documents_.begin(); it != documents_.end(); ++it)
            if (it->get() == d) {
                documents_.erase(it);
                break;
            }
    }
    unload_queue_.clear();
    // Smooth scrolling.
    bool scrolled = !smooth_.empty();
    if (!smooth_.empty()) {
        double now = Now();
        for (auto it = smooth_.begin(); it != smooth_.end();) {
            // The glide lasts 0.25 on the Now() clock and slows towards its end. Halfway, at
            // 0.125, t is 0.5 and k is 1 - 0.125 = 0.875, so a glide from 0 to 200 stands at 175.
            // The clamp makes t exactly 1 at the end, which is what removes the entry.
            float t = static_cast<float>(std::clamp((now - it->start) / 0.25, 0.0, 1.0));
            float k = 1 - (1 - t) * (1 - t) * (1 - t);
            it->element->SetScrollLeft(it->from_x + (it->to_x - it->from_x) * k);
            it->element->SetScrollTop(it->from_y + (it->to_y - it->from_y) * k);
            it = t >= 1.0f ? smooth_.erase(it) : it + 1;
        }
    }
    bool relaid = false;
    for (auto& d : documents_) {
        // A hidden document keeps its dirty marks and pays for style and layout once it is shown
        // again.
        if (!d->IsShown()) continue;
        bool changed = false;
        // Style comes before layout because layout reads the computed values. A reported change
        // marks the layout dirty, so the test below sees both this and marks set since the last
        // update.
        d->UpdateStyle(d->GetStyleSheet(), false, changed);
        if (changed) d->set_layout_dirty(true);
        if (d->layout_dirty()) {
            LayoutDocument(*d, {static_cast<float>(dimensions_.x), static_cast<float>(dimensions_.y)});
            d->set_layout_dirty(false);
            ++layout_count_;
            relaid = true;
        }
    }
    // Boxes may have moved under a resting pointer, so hover is found again without a mouse move.
    // This waits until each shown document is laid out, and is left out while a scroll bar is
    // held, since the drag owns the pointer then.
    if ((relaid || scrolled) && mouse_inside_ && !scrollbar_held_.element) update_hover(true);
    if (relaid || scrolled) picture_changed_ = true;
    return true;
}

// Only asks: the flag is not cleared here. Paint changes in hidden documents do not count, as they
// cannot be seen.
bool Context::PictureChanged() const {
    if (picture_changed_) return true;
    for (const auto& d : documents_)
        if (d->IsShown() && d->paint_dirty_any()) return true;
    return false;
}

// --- Focus -------------------------------------------------------------------------------------------

bool Context::SetFocus(Element* element, bool focus_visible) {
    // Focusing the element that already has the focus sends no events and leaves its focus-visible
    // state as it was. A null `element` takes the focus away, with a Blur for the old holder.
    if (element == focus_) return true;
    Element* old = focus_;
    focus_ = element;
    if (old) {
        old->SetPseudoClassBits(kPseudoFocus | kPseudoFocusVisible, false);
        old->DispatchEvent(EventId::Blur);
    }
    // The Blur handler may have focused something else, or removed `element`, in which case
    // OnElementDetach has cleared `focus_`. The comparison catches both, and `element` is not
    // touched unless it still holds the focus.
    if (element && focus_ == element) {
        element->SetPseudoClassBits(kPseudoFocus, true);
        if (focus_visible) element->SetPseudoClassBits(kPseudoFocusVisible, true);
        element->DispatchEvent(EventId::Focus);
    }
    return true;
}

namespace {

// Decides for arrow and page keys as well as Tab. Both properties have to agree: `focus` must not
// be none and `tab-index` must be auto.
bool takes_tab_focus(Element* e) {
    if (e->IsTextNode() || !e->IsVisible()) return false;
    const PaintStyle& p = e->computed().paint;
    return p.focus != kw::None && p.tab_index == kw::Auto && !e->IsPseudoClassSet("disabled");
}

// Rules out an element together with its whole subtree in the searches below. One that merely
// fails takes_tab_focus, such as a disabled one, still has its children searched.
bool excluded(Element* e) { return e->IsTextNode() || !e->IsVisible() || e->computed().paint.focus == kw::None; }

// The elements under `root` that take the focus, `except` left out.
std::vector<Element*> focus_targets(Element* root, const Element* except) {
    std::vector<Element*> found;
    // The stack yields children last to first, so the result is not in document order. The callers
    // choose by position on screen and do not depend on it.
    std::vector<Element*> stack{root};
    while (!stack.empty()) {
        Element* e = stack.back();
        stack.pop_back();
        if (excluded(e)) continue;
        for (auto& c : e->children()) stack.push_back(c.get());
        if (e != except && takes_tab_focus(e)) found.push_back(e);
    }
    return found;
}

// Depth first, with the element itself tested before its children in both directions; `forward`
// only sets whether the children are taken from the first or from the last.
Element* search_subtree(Element* e, bool forward) {
    if (excluded(e)) return nullptr;
    if (takes_tab_focus(e)) return e;
    int n = e->GetNumChildren();
    for (int k = 0; k < n; ++k)
        if (Element* r = search_subtree(e->GetChild(forward ? k : n - 1 - k), forward)) return r;
    return nullptr;
}

}  // namespace

// Starts from the focus, or from the topmost document when nothing has it, and stays within that
// one tree.
void Context::focus_next(bool forward) {
    auto docs = paint_order();
    if (docs.empty()) return;
    Element* from = focus_ ? focus_ : docs.back();
    Element* root = from;
    while (root->GetParentNode()) root = root->GetParentNode();
    Element* found = nullptr;
    if (forward && from != root) {
        for (int k = 0; k < from->GetNumChildren() && !found; ++k) found = search_subtree(from->GetChild(k), true);
    } else if (forward) {
        for (int k = 0; k < from->GetNumChildren() && !found; ++k) found = search_subtree(from->GetChild(k), true);
    }
    // Climbs one level at a time and searches the siblings beyond the branch just left. With A(a1,
    // a2) and B(b1) under the root, where just the inner ones take focus, going forward from a2
    // finds no later sibling, climbs to A, and finds b1 in B.
    for (Element* p = from; !found && p->GetParentNode(); p = p->GetParentNode()) {
        Element* q = p->GetParentNode();
        int idx = q->GetChildIndex(p);
        if (forward)
            for (int k = idx + 1; k < q->GetNumChildren() && !found; ++k) found = search_subtree(q->GetChild(k), true);
        else
            for (int k = idx - 1; k >= 0 && !found; --k) found = search_subtree(q->GetChild(k), false);
    }
    // Nothing lies further that way, so the search wraps to the other end of the document: in the
    // example above, forward from b1 gives a1. This may come back to the starting element if it is
    // the only one.
    if (!found) {
        int n = root->GetNumChildren();
        for (int k = 0; k < n && !found; ++k) found = search_subtree(root->GetChild(forward ? k : n - 1 - k), forward);
    }
    if (found) found->Focus(true);
}

// --- Input -------------------------------------------------------------------------------------------

namespace {

EventParameters key_params(int key, int mods) {
    return {{"key_identifier", key},
            {"ctrl_key", (mods & input::KM_CTRL) ? 1 : 0},
            {"shift_key", (mods & input::KM_SHIFT) ? 1 : 0},
            {"alt_key", (mods & input::KM_ALT) ? 1 : 0},
            {"meta_key", (mods & input::KM_META) ? 1 : 0}};
}

}  // namespace

// True means the key is left for the caller: no handler stopped it and nothing has the focus.
// `focus_` is read after the default action, so a Tab that brings the focus into a document
// returns false.
bool Context::ProcessKeyDown(int key, int mods) {
    picture_changed_ = true;  // what the pointer is over, a scroll bar's state, what the key does
    auto docs = paint_order();
    Element* target = focus_ ? focus_ : (docs.empty() ? nullptr : docs.back());
    if (!target) return true;
    bool propagated = target->DispatchEvent(EventId::Keydown, key_params(key, mods));
    // A handler that stops the event also suppresses the built-in action of the key.
    if (propagated) process_default_key(target, key, mods);
    return propagated && !focus_;
}

bool Context::ProcessKeyUp(int key, int mods) {
    picture_changed_ = true;  // what the pointer is over, a scroll bar's state, what the key does
    auto docs = paint_order();
    Element* target = focus_ ? focus_ : (docs.empty() ? nullptr : docs.back());
    if (!target) return true;
    // The dispatch stands left of `&&` so that the event is sent whether or not something has the
    // focus.
    return target->DispatchEvent(EventId::Keyup, key_params(key, mods)) && !focus_;
}

bool Context::ProcessTextInput(const std::string& text) {
    picture_changed_ = true;  // what the pointer is over, a scroll bar's state, what the key does
    // Unlike keys, text has no fallback to the topmost document: without a focus no event is sent.
    if (!focus_) return true;
    focus_->DispatchEvent(EventId::Textinput, {{"text", text}});
    return !focus_->IsTextEditable();
}

void Context::process_default_key(Element* target, int key, int mods) {
    if (key == input::KI_TAB) {
        focus_next((mods & input::KM_SHIFT) == 0);
        return;
    }
    if (key == input::KI_PRIOR || key == input::KI_NEXT || key == input::KI_HOME || key == input::KI_END) {
        // A text field keeps Home and End for its caret, an open list every key.
        bool caret = target->IsTextEditable() && (key == input::KI_HOME || key == input::KI_END);
        if (!caret && !ElementSelect::AnyOpen()) process_page_key(target, key);
        return;
    }
    // Indexes PaintStyle::nav, whose order is up, right, down, left. The Side enum starts at left,
    // so its values cannot be used here.
    int dir = -1;
    if (key == input::KI_UP) dir = 0;
    if (key == input::KI_RIGHT) dir = 1;
    if (key == input::KI_DOWN) dir = 2;
    if (key == input::KI_LEFT) dir = 3;
    // If the Keydown handler moved the focus, `target` no longer matches and the arrow does
    // nothing more; otherwise one press could move the focus twice.
    if (dir < 0 || !focus_ || target != focus_) return;
    const Property& nav = focus_->computed().paint.nav[dir];
    ElementDocument* doc = focus_->GetOwnerDocument();
    if (!doc) return;
    // A named target drops its first character, so "#ok" looks up the id "ok". If no such element
    // exists the key does nothing; there is no fall back to the search by position.
    if (nav.unit == Unit::String) {
        if (Element* t = doc->GetElementById(nav.text.substr(1))) t->Focus(true);
        return;
    }
    // Any keyword other than auto turns the arrow off for this element.
    if (nav.unit != Unit::Keyword || nav.keyword() != kw::Auto) return;
    // Spatial navigation: the nearest focusable element wholly on the pressed side.
    float fx0 = focus_->GetAbsoluteLeft(), fy0 = focus_->GetAbsoluteTop();
    float fx1 = fx0 + focus_->GetOffsetWidth(), fy1 = fy0 + focus_->GetOffsetHeight();
    Element* best = nullptr;
    float best_p = 1e30f, best_s = 1e30f;
    for (Element* e : focus_targets(doc, focus_)) {
        float x0 = e->GetAbsoluteLeft(), y0 = e->GetAbsoluteTop();
        float x1 = x0 + e->GetOffsetWidth(), y1 = y0 + e->GetOffsetHeight();
        // The half pixel lets boxes that touch, or overlap by a rounding error, still count as
        // lying on that side.
        bool ok = (dir == 0 && y1 <= fy0 + 0.5f) || (dir == 2 && y0 >= fy1 - 0.5f) || (dir == 3 && x1 <= fx0 + 0.5f) ||
                  (dir == 1 && x0 >= fx1 - 0.5f);
        if (!ok) continue;
        bool vertical = dir == 0 || dir == 2;
        float dy = std::min(std::abs(fy1 - y0), std::abs(fy0 - y1));
        float dx = std::min(std::abs(fx1 - x0), std::abs(fx0 - x1));
        bool overlap_x = x0 < fx1 && x1 > fx0, overlap_y = y0 < fy1 && y1 > fy0;
        // `p` is the gap along the pressed direction, `s` the gap across it, which is 0 as soon as
        // the two boxes overlap on that axis.
        float p = vertical ? dy : dx;
        float s = vertical ? (overlap_x ? 0 : dx) : (overlap_y ? 0 : dy);
        // The gap across decides first and the distance only breaks ties. Pressing Down from a box
        // at x 0-100, y 0-20: a box at x 0-100, y 200-220 has s 0 and p 180, one at x 120-220, y
        // 30-50 has s 20 and p 10. The first wins although it is farther away.
        if (s < best_s || (s == best_s && p < best_p)) {
            best = e;
            best_p = p;
            best_s = s;
        }
    }
    if (best) best->Focus(true);
}

namespace {

// The nearest box around `e` that scrolls, else the first one in the subtrees around it,
// nearest first (a prompt's text beside its buttons), else null.
Element* page_scroller(Element* e) {
    // Ancestors come first, because a box that holds `e` can carry the focus along as it scrolls.
    // The search starts at the parent, so `e` itself is not a candidate.
    for (Element* p = e->GetParentNode(); p; p = p->GetParentNode())
        if (ScrollsVertically(*p)) return p;
    // The subtree finished in the previous round, skipped when the search widens to its parent so
    // that no part is walked twice.
    const Element* searched = nullptr;
    for (Element* p = e; p; searched = p, p = p->GetParentNode()) {
        std::vector<Element*> stack{p};
        while (!stack.empty()) {
            Element* q = stack.back();
            stack.pop_back();
            if (q == searched || excluded(q)) continue;
            if (q != p && ScrollsVertically(*q)) return q;
            // Pushed last to first, so they are popped in document order and the first scrolling
            // box in that order is returned.
            for (int k = q->GetNumChildren() - 1; k >= 0; --k) stack.push_back(q->GetChild(k));
        }
    }
    return nullptr;
}

}  // namespace

// Moves the focus by a page where it can and scrolls the box alone where it cannot. A box that
// holds `from` picks the new element by its distance from `from`; one that lies beside it picks by
// what the moved view will show.
bool Context::process_page_key(Element* from, int key) {
    Element* box = page_scroller(from);
    if (!box) return false;
    bool forward = key == input::KI_NEXT || key == input::KI_END;
    bool to_end = key == input::KI_HOME || key == input::KI_END;
    float page = ScrollPage(*box, true);
    if (box->IsAncestorOf(from)) {
        // The element a page on (or at the first or last row), nearest the focus across.
        float top = from->GetAbsoluteTop(), centre = from->GetAbsoluteLeft() + from->GetOffsetWidth() / 2;
        // The farthest top that still counts as within the page. For Home and End it lies beyond
        // any real position, so each candidate is within and the farthest one wins.
        float want = to_end ? (forward ? 1e30f : -1e30f) : top + (forward ? page : -page);
        Element* best = nullptr;
        float best_top = 0, best_across = 0;
        bool best_within = false;
        for (Element* e : focus_targets(box, from)) {
            float t = e->GetAbsoluteTop();
            // Leaves out the row of `from` itself and what lies behind it; the half pixel keeps
            // neighbours in the same row from passing as another row.
            if (forward ? t <= top + 0.5f : t >= top - 0.5f) continue;
            // Within the page the farthest row, else (rows taller than a page) the next one.
            bool within = forward ? t <= want : t >= want;
            float across = std::abs(e->GetAbsoluteLeft() + e->GetOffsetWidth() / 2 - centre);
            // A row within the page beats one beyond it. From top 300 with a page of 400 the limit
            // is 700: of rows at 500, 690 and 900 the one at 690 wins, and if there are just 900
            // and 1300, the nearer 900 does. `within == forward` folds the four cases into one
            // test, since farthest means a larger top going down and a smaller one going up.
            bool better;
            if (!best || within != best_within) better = !best || within;
            else if (std::abs(t - best_top) > 0.5f) better = (within == forward) ? t > best_top : t < best_top;
            else better = across < best_across;
            if (better) {
                best = e;
                best_top = t;
                best_across = across;
                best_within = within;
            }
        }
        if (best) {
            best->Focus(true);
            // Comes before scroll_to_edge, so that for Home and End the jump to the edge has the
            // last word on the position.
            best->ScrollIntoView(false);
            // Home and End show the box's very start or end, whatever lies
            // above the first row or below the last (a spacer, a heading).
            if (to_end) scroll_to_edge(box, forward);
            return true;
        }
    } else if (move_focus_with_view(box, forward, to_end, page)) {
        return true;
    }
    // Nothing to move the focus to: the box itself moves.
    float delta = to_end ? box->GetScrollHeight() : page;
    return scroll_smoothly_by(box, true, forward ? delta : -delta);
}

bool Context::move_focus_with_view(Element* box, bool forward, bool to_end, float page) {
    // The focus lies outside the box (a dialog's button below its list): the
    // box moves a page or to its end, and the focus comes into it with the
    // view, on the last row the new view shows going down and the first going
    // up (the last and the first row for End and Home).
    const float most = std::max(0.0f, box->GetScrollHeight() - box->GetClientHeight());
    // GetSmoothScrollTarget overwrites `at` if the box is gliding and leaves it alone if not. A
    // second Page Down during a glide thus counts from where the glide is going, not from where it
    // happens to be.
    Vector2f at{box->GetScrollLeft(), box->GetScrollTop()};
    GetSmoothScrollTarget(box, at);
    const float to = std::clamp(to_end ? (forward ? most : 0.0f) : at.y + (forward ? page : -page), 0.0f, most);
    // Where the rows lie in the box's content, and the view once moved.
    const float content_top = box->GetAbsoluteTop() + box->GetBox().border[kTop] - box->GetScrollTop();
    // Rows are measured from the start of the content, so they can be compared with a view that is
    // not applied yet. A box at 100 with a border of 1, scrolled by 50, has its content start at
    // 51; an element at 151 on screen then lies at 100 in the content.
    const float view_top = to, view_bottom = to + box->GetClientHeight();
    Element* best = nullptr;
    float best_top = 0, best_left = 0;
    for (Element* e : focus_targets(box, nullptr)) {
        if (e == box) continue;
        const float t = e->GetAbsoluteTop() - content_top, b = t + e->GetOffsetHeight();
        // Only rows wholly inside the new view count, give or take half a pixel, so the focus does
        // not land on a cut-off row. A row taller than the view never qualifies.
        if (t < view_top - 0.5f || b > view_bottom + 0.5f) continue;
        // Of a row's elements, the first across.
        const float left = e->GetAbsoluteLeft();
        const bool better = !best || (std::abs(t - best_top) > 0.5f ? (forward ? t > best_top : t < best_top)
                                                                    : left < best_left);
        if (better) {
            best = e;
            best_top = t;
            best_left = left;
        }
    }
    // Nothing has been moved up to here, so the caller can still fall back to scrolling the box.
    if (!best) return false;
    best->Focus(true);
    // The position is set after the focus has moved and any glide has been stopped; a glide left
    // running would overwrite it in the next Update.
    StopSmoothScroll(box);
    box->SetScrollTop(to);
    return true;
}

// Jumps without a glide. The running one is dropped first, as Update would otherwise pull the box
// back onto its path. Returns whether the position changed.
bool Context::scroll_to_edge(Element* box, bool end) {
    StopSmoothScroll(box);
    const float before = box->GetScrollTop();
    box->SetScrollTop(end ? std::max(0.0f, box->GetScrollHeight() - box->GetClientHeight()) : 0.0f);
    return box->GetScrollTop() != before;
}

// Walks the shown documents front to back and returns the first element hit, in the reverse of the
// paint order, so what is seen on top is what gets the pointer. `ignore` is passed over together
// with its subtree.
Element* Context::GetElementAtPoint(Vector2f point, const Element* ignore) const {
    auto docs = paint_order();
    struct Hit {
        // `Walk::Rest` skips the lifted elements (an open select's list); `Walk::Lifted`
        // looks only inside them, through every clip, as they are painted.
        enum class Walk { Rest, Lifted, InsideLifted };
        static Element* at(Element* e, Vector2f pt, Vector2f origin, const Element* ignore, Walk walk) {
            // Text nodes are never returned; a point on text goes to the element around it.
            if (!e->laid_out() || e->IsTextNode() || e == ignore) return nullptr;
            const ComputedStyle& cs = e->computed();
            if (cs.layout.display == kw::DisplayNone) return nullptr;
            if (e->on_top) {
                if (walk == Walk::Rest) return nullptr;
                // From here down the subtree is tested as usual, with its own clips in force
                // again.
                walk = Walk::InsideLifted;
            }
            const LayoutBox& b = e->box();
            Vector2f pos{origin.x + b.x + b.relative_x, origin.y + b.y + b.relative_y};
            Vector2f local = pt;
            if (cs.paint.transform) {
                // Undo the element's transform around its centre.
                Vector2f c{pos.x + b.width / 2, pos.y + b.height / 2};
                // The primitives are multiplied in list order. Translations in percent refer to
                // the element's own size.
                Matrix4f m;
                for (const auto& prim : cs.paint.transform->primitives) {
                    if (prim.kind == TransformPrimitive::Kind::Translate2D) {
                        float dp = e->GetDpRatio();
                        auto len = [&](int i, float size) {
                            if (prim.units[i] == Unit::Percent) return prim.values[i] * size / 100;
                            if (prim.units[i] == Unit::Dp) return prim.values[i] * dp;
                            return prim.values[i];
                        };
                        float tx = len(0, b.width), ty = len(1, b.height);
                        m = m * Matrix4f::Translate(tx, ty);
                    } else if (prim.kind == TransformPrimitive::Kind::Scale2D) {
                        m = m * Matrix4f::Scale(prim.values[0], prim.values[1]);
                    } else {
                        float r = prim.units[0] == Unit::Rad ? prim.values[0] : prim.values[0] * 3.14159265f / 180;
                        m = m * Matrix4f::Rotate(r);
                    }
                }
                float a = m.m[0], bb = m.m[1], cc = m.m[4], d = m.m[5], tx = m.m[12], ty = m.m[13];
                float det = a * d - bb * cc;
                // A transform that flattens the element, such as a scale of 0, has no inverse, and
                // the element covers no area that could be hit.
                if (std::abs(det) < 1e-6f) return nullptr;
                float px = pt.x - c.x - tx, py = pt.y - c.y - ty;
                // Brings the point into untransformed space through the inverse matrix. With a
                // scale of 2 around a centre at 100,100, the point 140,100 gives px = 40 and det =
                // 4, so x becomes 100 + 2 * 40 / 4 = 120. Children get this point too, so nested
                // transforms add up.
                local = {c.x + (d * px - cc * py) / det, c.y + (-bb * px + a * py) / det};
            }
            bool inside_box = local.x >= pos.x && local.y >= pos.y && local.x < pos.x + b.width && local.y < pos.y + b.height;
            // An inline element may have an empty box of its own; its hit box, relative to the
            // same position, stands in for it.
            bool inline_el = b.width == 0 && b.height == 0 && e->has_hit_box;
            if (inline_el)
                inside_box = local.x >= pos.x + e->hit_x0 && local.x < pos.x + e->hit_x1 && local.y >= pos.y + e->hit_y0 &&
                             local.y < pos.y + e->hit_y1;
            bool clips = cs.layout.overflow_x != kw::OverflowVisible || cs.layout.overflow_y != kw::OverflowVisible;
            // A clipping element hides what sticks out of it, so a point outside ends the search
            // of this subtree. The Lifted walk goes on, since a lifted list is painted past the
            // clips of its ancestors.
            if (clips && !inside_box && walk != Walk::Lifted) return nullptr;
            Vector2f child_origin{pos.x - e->GetScrollLeft(), pos.y - e->GetScrollTop()};
            // Children in reverse paint order: positioned ones (by z-index) on top.
            std::vector<Element*> kids;
            for (auto& c : e->children()) kids.push_back(c.get());
            std::stable_sort(kids.begin(), kids.end(), [](Element* x, Element* y) {
                // Sorts by z-index, then positioned after static; the stable sort keeps document
                // order among equals. The loop below runs backwards, so of two overlapping static
                // siblings the later one is hit.
                auto key = [](Element* k) {
                    if (k->IsTextNode()) return std::make_pair(0, 0);
                    bool pos = k->computed().layout.position != kw::PositionStatic;
                    return std::make_pair(k->computed().paint.z_index, pos ? 1 : 0);
                };
                return key(x) < key(y);
            });
            for (auto it = kids.rbegin(); it != kids.rend(); ++it)
                if (Element* r = at(*it, local, child_origin, ignore, walk)) return r;
            if (walk == Walk::Lifted) return nullptr;
            // Tested after the children, so an element that is hidden or ignores the pointer can
            // still have a child that is hit.
            if (inside_box && cs.paint.pointer_events != kw::None && cs.paint.visibility == kw::Visible) return e;
            return nullptr;
        }
    };
    // Within a document the lifted elements are tried before the rest, and that walk is skipped
    // when no select is open. A document in front still covers the lifted list of one behind it.
    for (auto it = docs.rbegin(); it != docs.rend(); ++it)
        for (Hit::Walk walk : {Hit::Walk::Lifted, Hit::Walk::Rest})
            if (walk == Hit::Walk::Rest || ElementSelect::AnyOpen())
                if (Element* r = Hit::at(*it, point, {0, 0}, ignore, walk)) return r;
    return nullptr;
}

// Compares the old and new chains from the hovered element up to its root, and touches only the
// difference. Going from one item of a list to the next, the old item leaves and the new one
// enters, while the list keeps its hover state.
void Context::update_hover(bool send_events) {
    Element* now = mouse_inside_ ? GetElementAtPoint({static_cast<float>(mouse_.x), static_cast<float>(mouse_.y)})
                                 : nullptr;
    std::vector<Element*> chain;
    for (Element* e = now; e; e = e->GetParentNode()) chain.push_back(e);
    std::vector<Element*> leaving, entering;
    for (Element* e : hover_chain_)
        if (std::find(chain.begin(), chain.end(), e) == chain.end()) leaving.push_back(e);
    for (Element* e : chain)
        if (std::find(hover_chain_.begin(), hover_chain_.end(), e) == hover_chain_.end()) entering.push_back(e);
    // Updated before any event is sent, so handlers see the new state. The loops below run over
    // local lists, as a handler may change `hover_chain_` by removing elements.
    hover_chain_ = chain;
    hover_ = now;
    EventParameters params{{"mouse_x", static_cast<float>(mouse_.x)}, {"mouse_y", static_cast<float>(mouse_.y)}};
    // A handler may destroy elements that are still waiting in these lists. The tokens are taken
    // before the first event, and an element whose token has expired or reads false is skipped.
    std::vector<std::weak_ptr<bool>> leave_tokens, enter_tokens;
    for (Element* e : leaving) leave_tokens.push_back(e->alive_token());
    for (Element* e : entering) enter_tokens.push_back(e->alive_token());
    for (size_t i = 0; i < leaving.size(); ++i) {
        auto t = leave_tokens[i].lock();
        if (!t || !*t) continue;
        leaving[i]->SetPseudoClassBits(kPseudoHover, false);
        if (send_events) leaving[i]->DispatchEvent(EventId::Mouseout, params);
    }
    // The chain runs from the innermost element outwards, so going backwards enters parents before
    // their children; the loop above leaves children before their parents.
    for (size_t i = entering.size(); i-- > 0;) {
        auto t = enter_tokens[i].lock();
        if (!t || !*t) continue;
        entering[i]->SetPseudoClassBits(kPseudoHover, true);
        if (send_events) entering[i]->DispatchEvent(EventId::Mouseover, params);
    }
    // `hover_` is read again because the handlers above may have led to its removal.
    if (hover_) GetSystemInterface().SetMouseCursor(hover_->computed().paint.cursor);
}

bool Context::ProcessMouseMove(int x, int y, int /*mods*/) {
    picture_changed_ = true;  // what the pointer is over, a scroll bar's state, what the key does
    mouse_ = {x, y};
    mouse_inside_ = true;
    // While a scroll bar is held the move belongs to it: hover stays frozen and no element gets a
    // Mousemove.
    if (scrollbar_held_.element) {
        drag_scrollbar();
        return false;
    }
    update_hover(true);
    update_scrollbar_hover();
    EventParameters params{{"mouse_x", static_cast<float>(x)}, {"mouse_y", static_cast<float>(y)}};
    if (drag_element_) {
        // A drag starts once the pointer is more than 2 pixels from the press on either axis, so 2
        // pixels is still a click with a shaky hand and 3 is a drag. The move that starts it sends
        // Dragstart and then Drag.
        if (!drag_started_ && (std::abs(x - drag_start_.x) > 2 || std::abs(y - drag_start_.y) > 2)) {
            drag_started_ = true;
            drag_element_->DispatchEvent(EventId::Dragstart, params);
        }
        // The Dragstart handler may have removed the element, which sets `drag_element_` to null.
        if (drag_started_ && drag_element_) drag_element_->DispatchEvent(EventId::Drag, params);
    }
    if (hover_) hover_->DispatchEvent(EventId::Mousemove, params);
    // True means the pointer is over nothing, or over nothing but a document's root, so the caller
    // may use the input itself. The button and wheel handlers end with the same test.
    return !hover_ || !hover_->GetParentNode();
}

bool Context::ProcessMouseButtonDown(int button, int /*mods*/) {
    picture_changed_ = true;  // what the pointer is over, a scroll bar's state, what the key does
    EventParameters params{{"mouse_x", static_cast<float>(mouse_.x)},
                           {"mouse_y", static_cast<float>(mouse_.y)},
                           {"button", button}};
    if (!hover_) return true;
    if (button == 0) scrollbar_held_ = {};  // a release that never came ends the drag
    if (button == 0 && press_scrollbar()) return false;
    Element* target = hover_;
    if (button == 0) {
        // Focus the nearest element that takes focus, else the document.
        Element* f = nullptr;
        for (Element* e = target; e && !f; e = e->GetParentNode())
            if (!e->IsTextNode() && e->computed().paint.focus != kw::None && e->computed().paint.tab_index == kw::Auto)
                f = e;
        if (!f) f = target->GetOwnerDocument();
        if (f && f != focus_) f->Focus(false);
        // The old chain is cleared first in case its release never arrived; its elements would
        // otherwise stay active.
        for (Element* e : active_chain_) e->SetPseudoClassBits(kPseudoActive, false);
        active_chain_ = hover_chain_;
        for (Element* e : active_chain_) e->SetPseudoClassBits(kPseudoActive, true);
        mouse_down_element_ = target;
        drag_element_ = nullptr;
        drag_started_ = false;
        for (Element* e = target; e; e = e->GetParentNode())
            if (!e->IsTextNode() && e->computed().paint.drag != kw::DragNone) {
                // The nearest ancestor with a drag value other than none decides. If that value is
                // block, there is no drag, even when an element further out could be dragged.
                drag_element_ = e->computed().paint.drag == kw::DragBlock ? nullptr : e;
                break;
            }
        drag_start_ = mouse_;
        if (ElementDocument* d = target->GetOwnerDocument()) {
            auto docs = paint_order();
            // Raised only if it is not in front already, so presses in the topmost document leave
            // the z-order alone.
            if (!docs.empty() && docs.back() != d) d->PullToFront();
        }
    }
    // Read again, since the focus change above sends events whose handlers may have changed what
    // is hovered.
    if (hover_) hover_->DispatchEvent(EventId::Mousedown, params);
    return !hover_ || !hover_->GetParentNode();
}

bool Context::ProcessMouseButtonUp(int button, int /*mods*/) {
    picture_changed_ = true;  // what the pointer is over, a scroll bar's state, what the key does
    // Letting go of a scroll bar sends neither Mouseup nor Click. Hover was frozen during the drag
    // and has to catch up with where the pointer is now.
    if (button == 0 && scrollbar_held_.element) {
        scrollbar_held_ = {};
        update_hover(true);
        update_scrollbar_hover();
        return false;
    }
    EventParameters params{{"mouse_x", static_cast<float>(mouse_.x)},
                           {"mouse_y", static_cast<float>(mouse_.y)},
                           {"button", button}};
    Element* target = hover_;
    if (target) target->DispatchEvent(EventId::Mouseup, params);
    if (button == 0) {
        // A click needs press and release on the same element. `hover_` is read after Mouseup, so
        // an element removed by that handler gets no Click.
        if (hover_ && mouse_down_element_ && hover_ == mouse_down_element_) hover_->DispatchEvent(EventId::Click, params);
        if (drag_element_ && drag_started_) drag_element_->DispatchEvent(EventId::Dragend, params);
        // Runs even when the pointer is over nothing, so a drag released outside the documents
        // ends as well.
        drag_element_ = nullptr;
        drag_started_ = false;
        mouse_down_element_ = nullptr;
        for (Element* e : active_chain_) e->SetPseudoClassBits(kPseudoActive, false);
        active_chain_.clear();
    }
    return !hover_ || !hover_->GetParentNode();
}

bool Context::ProcessMouseWheel(float delta, int /*mods*/) {
    picture_changed_ = true;  // what the pointer is over, a scroll bar's state, what the key does
    if (!hover_) return true;
    EventParameters params{{"wheel_delta", delta}, {"mouse_x", static_cast<float>(mouse_.x)},
                           {"mouse_y", static_cast<float>(mouse_.y)}};
    // A handler that stops the event takes the wheel over, and no box scrolls.
    if (!hover_->DispatchEvent(EventId::Mousescroll, params)) return false;
    // The nearest box that can still move that way glides there; notches that come
    // while it glides add to where it goes.
    for (Element* e = hover_; e; e = e->GetParentNode())
        if (ScrollsVertically(*e) && scroll_smoothly_by(e, true, delta * WheelStep(*e))) return false;
    return !hover_ || !hover_->GetParentNode();
}

void Context::ProcessMouseLeave() {
    picture_changed_ = true;  // what the pointer is over, a scroll bar's state, what the key does
    // Has to be cleared before update_hover, which then skips the hit test and lets the whole
    // hover chain leave. A held scroll bar is kept, so its drag goes on when the pointer comes
    // back.
    mouse_inside_ = false;
    scrollbar_hovered_ = {};
    update_hover(true);
}

// A scroller has one glide at most: a new one replaces the old and starts with a fresh clock from
// the present position, so the content does not jump.
void Context::StartSmoothScroll(Element* scroller, float tx, float ty) {
    for (auto it = smooth_.begin(); it != smooth_.end(); ++it)
        if (it->element == scroller) {
            smooth_.erase(it);
            break;
        }
    smooth_.push_back({scroller, scroller->GetScrollLeft(), scroller->GetScrollTop(), tx, ty, Now()});
}

// Leaves `target` untouched when the scroller is not gliding, so a caller can fill in the current
// position beforehand.
bool Context::GetSmoothScrollTarget(const Element* scroller, Vector2f& target) const {
    for (const SmoothScroll& s : smooth_)
        if (s.element == scroller) {
            target = {s.to_x, s.to_y};
            return true;
        }
    return false;
}

// --- Debug dump ------------------------------------------------------------------------------------

void Context::DumpTree() const {
    Log(LogType::Info, "context '%s' %dx%d dp %.3f, %d documents", name_.c_str(), dimensions_.x, dimensions_.y,
        dp_ratio_, static_cast<int>(documents_.size()));
    struct Dump {
        static void run(const Element* e, int depth) {
            std::string indent(static_cast<size_t>(depth) * 2, ' ');
            if (e->IsTextNode()) {
                std::string t = e->GetText().substr(0, 40);
                Log(LogType::Info, "%s\"%s\"", indent.c_str(), t.c_str());
                return;
            }
            const LayoutBox& b = e->GetBox();
            const ComputedStyle& c = e->computed();
            std::string classes;
            for (auto& cl : e->GetClassNames()) classes += "." + cl;
            // The order has to match the bits of the pseudo-class mask, as bit i is printed with
            // name i: a mask of 5 gives ":hover:focus".
            static const char* pseudo_names[] = {"hover", "active", "focus", "checked", "disabled", "focus-visible"};
            std::string pseudo;
            for (int i = 0; i < 6; ++i)
                if (e->GetPseudoClasses() & (1u << i)) pseudo += std::string(":") + pseudo_names[i];
            Log(LogType::Info,
                "%s<%s%s%s%s%s> box %.1f,%.1f %.1fx%.1f abs %.1f,%.1f display %s position %s color %s background %s "
                "opacity %.2f font %.1fpx %d%s",
                indent.c_str(), e->GetTagName().c_str(), e->GetId().empty() ? "" : " #", e->GetId().c_str(),
                classes.c_str(), pseudo.c_str(), b.x, b.y, b.width, b.height, e->GetAbsoluteLeft(),
                e->GetAbsoluteTop(), GetPropertyKeywords(PropertyId::Display)[c.layout.display].c_str(),
                GetPropertyKeywords(PropertyId::Position)[c.layout.position].c_str(),
                PropertyToString(PropertyId::Color, Property::Colour(c.paint.color)).c_str(),
                PropertyToString(PropertyId::BackgroundColor, Property::Colour(c.paint.background_color)).c_str(),
                c.paint.opacity, c.layout.font_size, c.layout.font_weight, e->laid_out() ? "" : " (not laid out)");
            for (int i = 0; i < e->GetNumChildren(); ++i) run(e->GetChild(i), depth + 1);
        }
    };
    // Hidden documents are listed as well, in the order they are stored and not by z-order.
    for (auto& d : documents_) {
        Log(LogType::Info, "document%s z %d", d->IsShown() ? " (shown)" : " (hidden)", d->z_order);
        Dump::run(d.get(), 1);
    }
}

}  // namespace docengine
