/*
 * Keeps the element tree and merges style sheets, inline properties and inherited values into one
 * computed style per element. Changes to ids, classes and properties mark an element dirty and
 * queue it with its ancestors; the next style update walks down those queues, parents before
 * children. Where the new style differs from the old one, layout or paint is marked out of date on
 * the owning document, which also indexes the elements by id. Parents own their children, while
 * listeners are plain pointers that are told when they are attached and detached. Positions and
 * scrolling work from the boxes stored in the elements.
 */
#include "frontend/engine/element.h"
#include "frontend/engine/float_to_int.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "frontend/engine/context.h"
#include "frontend/engine/document.h"
#include "frontend/engine/input.h"
#include "frontend/engine/style_sheet.h"
#include "frontend/engine/system_interface.h"

namespace docengine {

namespace {

// The map is made at the first call, so a tag can be registered from another file's static
// initialiser, whatever order those run in.
std::unordered_map<std::string, ElementInstancer>& instancers() {
    static std::unordered_map<std::string, ElementInstancer> m;
    return m;
}

// Holds a plain pointer that is not deleted here: the instancer has to outlive its use or be
// replaced with null.
EventListenerInstancer*& listener_instancer() {
    static EventListenerInstancer* i = nullptr;
    return i;
}

// Rules every document starts from, below its own style sheet.
const StyleSheet& user_agent_sheet() {
    // Parsed once, at the first style update, and shared by all documents. UpdateStyle keeps
    // pointers into its rules while it works, so the sheet must not change afterwards.
    static const StyleSheet sheet = [] {
        StyleSheet s;
        s.Parse("body, div, p, h1, selectbox, option { display: block; }\n"
                "b, strong { font-weight: bold; }\n"
                "i, em { font-style: italic; }\n"
                "input, select, img, svg, button { display: inline-block; }\n"
                "input, select, button, option { focus: auto; tab-index: auto; }\n"
                "select { position: relative; }\n"
                "selectbox { position: absolute; top: 100%; left: 0; width: 100%; }\n"
                "input { overflow: hidden; }\n",
                "engine defaults");
        return s;
    }();
    return sheet;
}

// Turns a parsed value into pixels where that is possible already: 10dp at a ratio of 1.5 gives
// 15, and 2em at a font size of 16 gives 32. A percentage stays one, because its base is known
// only in layout. A unit without a case of its own gives zero pixels.
Length to_length(const Property& p, float dp, float em, bool allow_none = true) {
    Length l;
    switch (p.unit) {
        case Unit::Px: case Unit::Number: l.kind = Length::Kind::Px; l.value = p.number; break;
        case Unit::Dp: l.kind = Length::Kind::Px; l.value = p.number * dp; break;
        case Unit::Em: l.kind = Length::Kind::Px; l.value = p.number * em; break;
        case Unit::Percent: l.kind = Length::Kind::Percent; l.value = p.number; break;
        case Unit::Keyword:
            l.kind = (allow_none && p.keyword() == kw::LengthNone) ? Length::Kind::None : Length::Kind::Auto;
            break;
        default: l.kind = Length::Kind::Px; l.value = 0; break;
    }
    return l;
}

float to_px(const Property& p, float dp, float em, float percent_base = 0) {
    return to_length(p, dp, em).Resolve(percent_base, 0.0f);
}

}  // namespace

void RegisterBuiltinElements();

// A second registration of the same tag replaces the first. Elements that exist already are not
// affected.
void RegisterElementInstancer(const std::string& tag, ElementInstancer instancer) {
    instancers()[tag] = std::move(instancer);
}

bool IsRegisteredTag(const std::string& tag) {
    // The initialiser runs once, at the first call, so that the registration comes before the
    // first lookup.
    static const bool builtins = (RegisterBuiltinElements(), true);
    (void)builtins;
    return instancers().count(tag) != 0; }

void RegisterBuiltinElements();

// Does not return null: an unregistered tag, an empty instancer and an instancer that returns null
// all end in a plain Element with that tag.
ElementPtr CreateElement(const std::string& tag) {
    static const bool builtins = (RegisterBuiltinElements(), true);
    (void)builtins;
    auto it = instancers().find(tag);
    if (it != instancers().end() && it->second) {
        ElementPtr e = it->second(tag);
        if (e) return e;
    }
    return std::make_unique<Element>(tag);
}

ElementPtr CreateTextNode(const std::string& text) {
    auto e = std::make_unique<Element>("#text");
    // The node has no parent or document yet, so the dirty marks set here stay within it.
    // InsertBefore marks the tree it joins.
    e->SetText(text);
    return e;
}

void SetEventListenerInstancer(EventListenerInstancer* instancer) { listener_instancer() = instancer; }
EventListenerInstancer* GetEventListenerInstancer() { return listener_instancer(); }

// The test reads the member, since the parameter has been moved from by then. This needs tag_ to
// be declared before text_node_ in the class.
Element::Element(std::string tag) : tag_(std::move(tag)), text_node_(tag_ == "#text") {}

// The alive flag goes down before the listeners hear of it, so code that checks the flag inside
// OnDetach already sees the element as gone. The children are destroyed here without the
// OnChildRemove and context calls that RemoveChild makes.
Element::~Element() {
    *alive_ = false;
    for (auto& l : listeners_) l.listener->OnDetach(this);
    listeners_.clear();
    children_.clear();
}

Element* Element::GetChild(int index) const {
    if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
    return children_[index].get();
}

// Returns -1 for null or for an element that is not a direct child.
int Element::GetChildIndex(const Element* child) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return static_cast<int>(i);
    return -1;
}

void Element::set_document(ElementDocument* d) {
    // The id index changes only when the document does. Without this test, setting the same
    // document twice would list the element twice under its id.
    if (document_ != d && !id_.empty()) {
        if (document_) document_->ForgetId(this, id_);
        if (d) d->KeepId(this, id_);
    }
    document_ = d;
    // The whole subtree moves along, so that the ids of descendants leave the old index and enter
    // the new one as well.
    for (auto& c : children_) c->set_document(d);
}

ElementDocument* Element::GetOwnerDocument() const { return document_; }

Context* Element::GetContext() const { return document_ ? document_->GetDocumentContext() : nullptr; }

Element* Element::AppendChild(ElementPtr child) { return InsertBefore(std::move(child), nullptr); }

// A null before, or one that is not a child of this element, appends at the end. The caller gives
// up ownership, and the returned pointer is only borrowed.
Element* Element::InsertBefore(ElementPtr child, Element* before) {
    if (!child) return nullptr;
    Element* raw = child.get();
    // The parent has to be set before DirtyStyle below, which climbs through it to queue the child
    // with its ancestors.
    raw->parent_ = this;
    auto pos = children_.end();
    if (before)
        for (auto it = children_.begin(); it != children_.end(); ++it)
            if (it->get() == before) pos = it;
    children_.insert(pos, std::move(child));
    raw->set_document(document_);
    raw->DirtyStyle();
    DirtyLayout();
    OnChildAdd(raw);
    return raw;
}

ElementPtr Element::RemoveChild(Element* child) {
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        if (it->get() != child) continue;
        // Taken out of the slot first, since erasing a slot that still owns the child would
        // destroy it.
        ElementPtr owned = std::move(*it);
        children_.erase(it);
        if (child->style_queued_) {
            // The queue holds plain pointers, so one left behind would dangle once the child is
            // destroyed. The flag goes down too: with it up, DirtyStyle would not queue the child
            // under its next parent.
            std::erase(dirty_style_children_, child);
            child->style_queued_ = false;
        }
        // These two calls run while the child still has its parent and document but is out of the
        // child list, so they can look up the tree from it. The links are cut only afterwards.
        OnChildRemove(child);
        if (Context* ctx = GetContext()) ctx->OnElementDetach(child);
        DirtyLayout();
        child->parent_ = nullptr;
        // Also takes the ids of the child and its descendants out of the document's index. The
        // caller now owns the child; if it drops the result, the child is destroyed.
        child->set_document(nullptr);
        return owned;
    }
    return nullptr;
}

void Element::RemoveAllChildren() {
    while (!children_.empty()) RemoveChild(children_.back().get());
}

// An element is not its own ancestor, and null gives false.
bool Element::IsAncestorOf(const Element* other) const {
    for (const Element* p = other ? other->parent_ : nullptr; p; p = p->parent_)
        if (p == this) return true;
    return false;
}

Element* Element::GetElementById(const std::string& id) {
    // The document knows its elements by id: a search of a subtree of it looks only at those
    // with the id, and walks the subtree only where several lie in it (the first in tree
    // order is the one found).
    if (document_ && !id.empty()) {
        const std::vector<Element*>* with = document_->ElementsWithId(id);
        if (!with) return nullptr;
        Element* found = nullptr;
        for (Element* e : *with) {
            // The index covers the whole document, so elements outside this subtree are passed
            // over.
            if (e != this && !IsAncestorOf(e)) continue;
            // The list is in the order the elements took the id, not in tree order. With a second
            // match below this element, only a walk can tell which one comes first.
            if (found) return FindInTree(id);
            found = e;
        }
        return found;
    }
    return FindInTree(id);
}

Element* Element::FindInTree(const std::string& id) {
    if (id_ == id) return this;
    for (auto& c : children_)
        if (Element* e = c->FindInTree(id)) return e;
    return nullptr;
}

// Collects descendants in tree order, without this element itself, and appends to what out already
// holds.
void Element::GetElementsByTagName(std::vector<Element*>& out, const std::string& tag) {
    for (auto& c : children_) {
        if (c->tag_ == tag) out.push_back(c.get());
        c->GetElementsByTagName(out, tag);
    }
}

// --- Attributes ------------------------------------------------------------------------------

void Element::SetAttributeQuiet(const std::string& name, const std::string& value) { attributes_[name] = value; }

// Makes a listener from an attribute such as "onclick", whose event name is "click". A name that
// FindEventId does not know is ignored.
void Element::attach_attribute_listener(const std::string& name, const std::string& value) {
    if (name.size() < 3 || name.compare(0, 2, "on") != 0) return;
    EventId id = FindEventId(name.substr(2));
    if (id == EventId::Invalid) return;
    // The listener from the attribute's previous value goes first, so that setting "onclick" again
    // replaces the handler and does not add a second one.
    for (auto it = attribute_listeners_.begin(); it != attribute_listeners_.end(); ++it)
        if (it->first == name) {
            RemoveEventListener(id, it->second);
            attribute_listeners_.erase(it);
            break;
        }
    // With no instancer, or when it returns null, the attribute keeps its text but has no
    // listener. The name is stored with the listener so that a later change can find it.
    if (EventListenerInstancer* inst = listener_instancer())
        if (EventListener* l = inst->InstanceEventListener(value, this)) {
            AddEventListener(id, l);
            attribute_listeners_.emplace_back(name, l);
        }
}

void Element::SetAttribute(const std::string& name, const std::string& value) {
    auto it = attributes_.find(name);
    // An equal value stops here, so nothing is restyled and an "on" attribute does not get a new
    // listener.
    if (it != attributes_.end() && it->second == value) return;
    attributes_[name] = value;
    OnAttributeChange({name});
}

void Element::RemoveAttribute(const std::string& name) {
    if (attributes_.erase(name) == 0) return;
    OnAttributeChange({name});
}

// The pointer leads into the attribute map, so it is good only until that attribute is removed.
// The overload with a fallback returns a copy.
const std::string* Element::GetAttribute(const std::string& name) const {
    auto it = attributes_.find(name);
    return it == attributes_.end() ? nullptr : &it->second;
}

std::string Element::GetAttribute(const std::string& name, const std::string& fallback) const {
    const std::string* v = GetAttribute(name);
    return v ? *v : fallback;
}

// Runs after the attribute map has changed, so a null v means that the attribute was removed.
void Element::OnAttributeChange(const std::vector<std::string>& changed) {
    for (const auto& name : changed) {
        const std::string* v = GetAttribute(name);
        if (name == "id") {
            // The index is keyed by id, so the old id has to be forgotten before id_ is
            // overwritten; afterwards the entry could not be found.
            if (document_ && !id_.empty()) document_->ForgetId(this, id_);
            id_ = v ? *v : std::string();
            if (document_ && !id_.empty()) document_->KeepId(this, id_);
            DirtyStyle();
        } else if (name == "class") {
            classes_.clear();
            if (v) {
                size_t i = 0;
                while (i < v->size()) {
                    // Only spaces separate names, and runs of them leave no empty names: in "a  b"
                    // the second space is found at its own start, e equals i, and nothing is
                    // added.
                    size_t e = v->find(' ', i);
                    if (e == std::string::npos) e = v->size();
                    if (e > i) classes_.push_back(v->substr(i, e - i));
                    i = e + 1;
                }
            }
            DirtyStyle();
        } else if (name == "disabled") {
            // The attribute's presence decides, not its value, so disabled="false" disables as
            // well.
            SetPseudoClassBits(kPseudoDisabled, v != nullptr);
        } else if (name == "style" && v) {
            size_t i = 0;
            while (i < v->size()) {
                size_t semi = v->find(';', i);
                if (semi == std::string::npos) semi = v->size();
                std::string decl = v->substr(i, semi - i);
                i = semi + 1;
                // The first colon splits the declaration, so the value may hold more of them. A
                // part without a colon, such as the one after a last semicolon, is skipped.
                // Splitting at semicolons pays no heed to quotes.
                size_t colon = decl.find(':');
                if (colon == std::string::npos) continue;
                SetProperty(std::string(Trim(decl.substr(0, colon))), std::string(Trim(decl.substr(colon + 1))));
            }
        } else if (name.size() > 2 && name.compare(0, 2, "on") == 0 && v) {
            attach_attribute_listener(name, *v);
        }
    }
}

void Element::SetClass(const std::string& name, bool on) {
    auto it = std::find(classes_.begin(), classes_.end(), name);
    // Returns when the class is already in the wanted state, so after this test the iterator is
    // valid whenever a class is to be erased.
    if (on == (it != classes_.end())) return;
    if (on) classes_.push_back(name);
    else classes_.erase(it);
    // The attribute is written straight into the map. SetAttribute would split the text into
    // classes_ again, and that list is already right.
    attributes_["class"] = GetClassNames_();
    DirtyStyle();
}

bool Element::IsClassSet(const std::string& name) const {
    return std::find(classes_.begin(), classes_.end(), name) != classes_.end();
}

std::string Element::GetClassNames_() const {
    std::string s;
    for (const auto& c : classes_) {
        if (!s.empty()) s += ' ';
        s += c;
    }
    return s;
}

void Element::SetPseudoClassBits(uint32_t bits, bool on) {
    // The mask may hold several bits at once. The style is marked dirty only if at least one of
    // them changes.
    uint32_t n = on ? (pseudo_ | bits) : (pseudo_ & ~bits);
    if (n == pseudo_) return;
    pseudo_ = n;
    DirtyStyle();
}

void Element::SetPseudoClass(std::string_view name, bool on) {
    uint32_t bit = PseudoClassBit(name);
    if (bit == 0) {
        Log(LogType::Warning, "unknown pseudo-class '%.*s' ignored", static_cast<int>(name.size()), name.data());
        return;
    }
    SetPseudoClassBits(bit, on);
}

// An unknown name gives false without the warning that SetPseudoClass logs.
bool Element::IsPseudoClassSet(std::string_view name) const {
    uint32_t bit = PseudoClassBit(name);
    return bit != 0 && (pseudo_ & bit) != 0;
}

// --- Style -------------------------------------------------------------------------------------

void Element::SetProperty(PropertyId id, const Property& value) {
    for (auto& [k, v] : inline_)
        if (k == id) {
            if (v == value) return;
            v = value;
            DirtyStyle();
            return;
        }
    inline_.emplace_back(id, value);
    DirtyStyle();
}

// One declaration can give several properties. If it does not parse, none of them is set and the
// inline style stays as it was.
bool Element::SetProperty(const std::string& name, const std::string& value) {
    std::vector<std::pair<PropertyId, Property>> decls;
    bool unknown = false;
    if (!ParseDeclaration(name, value, decls, &unknown)) {
        if (unknown) Log(LogType::Warning, "unknown property '%s' ignored", name.c_str());
        else Log(LogType::Warning, "invalid value '%s' for '%s' ignored", value.c_str(), name.c_str());
        return false;
    }
    for (auto& [id, p] : decls) SetProperty(id, p);
    return true;
}

void Element::RemoveProperty(PropertyId id) {
    for (auto it = inline_.begin(); it != inline_.end(); ++it)
        if (it->first == id) {
            inline_.erase(it);
            DirtyStyle();
            return;
        }
}

// Looks only at inline properties. The pointer leads into their vector, so adding or removing one
// can invalidate it.
const Property* Element::GetLocalProperty(PropertyId id) const {
    for (auto& [k, v] : inline_)
        if (k == id) return &v;
    return nullptr;
}

// Tells whether this element itself was given a value, inline or by a sheet; an inherited or
// default value gives null. GetScrollbarStyle relies on this to keep its own colours where the
// sheet sets none.
const Property* Element::GetLocalStyleValue(PropertyId id) {
    // Brings sheet_values_ up to date, as UpdateStyle fills it anew whenever it recomputes the
    // element.
    GetComputedStyle();
    if (const Property* p = GetLocalProperty(id)) return p;
    for (auto& [k, v] : sheet_values_)
        if (k == id) return &v;
    return nullptr;
}

const ComputedStyle& Element::GetComputedStyle() {
    bool dirty = subtree_style_dirty_;  // asked of the root: every style of the document up to date
    // A dirty ancestor counts too, since the values this element inherits may change with it.
    for (Element* e = this; e; e = e->parent_) dirty = dirty || e->style_dirty_;
    if (dirty) {
        // The update starts at the root and not here, because an element's style is built from its
        // parent's computed one, which has to be finished first.
        Element* root = this;
        while (root->parent_) root = root->parent_;
        bool changed = false;
        // A tree outside a document gets the engine's rules and its inline properties only.
        const StyleSheet* sheet = document_ ? document_->GetStyleSheet() : nullptr;
        root->UpdateStyle(sheet, false, changed);
        if (changed && document_) document_->set_layout_dirty(true);
    }
    return computed_;
}

void Element::DirtyStyle() {
    style_dirty_ = true;
    subtree_style_dirty_ = true;
    // Each ancestor learns which of its children hold a style to update, so that the update
    // visits those alone, not every child of a long list.
    for (Element* c = this; c->parent_ && !c->style_queued_; c = c->parent_) {
        // A queued element means that its ancestors are queued as well, so the climb can stop at
        // the first one it meets. If C in B in A is dirty, B lists C and A lists B; dirtying D in
        // B then adds D to B's list and ends there.
        c->style_queued_ = true;
        c->parent_->dirty_style_children_.push_back(c);
        c->parent_->subtree_style_dirty_ = true;
    }
}

void Element::DirtyLayout() {
    if (document_) document_->set_layout_dirty(true);
    // Works without a document too, so a detached subtree does not carry old measurements into the
    // tree it joins later.
    ForgetLayout();
}

void Element::ForgetLayout() {
    // The climb goes up to the root because what layout kept for an ancestor may rest on the
    // content below it. Descendants keep theirs.
    for (Element* e = this; e; e = e->parent_) {
        e->layout_memo.valid = false;
        e->layout_memo.bounded = e->layout_memo.ordered_children = false;
        e->layout_memo.max_valid = e->layout_memo.min_valid = false;
        e->layout_memo.other.valid = false;
    }
}

void Element::DirtyPaint() {
    paint_dirty_ = true;
    if (document_) document_->set_paint_dirty_any(true);
}

void Element::DirtyPaintSubtree() {
    DirtyPaint();
    for (auto& c : children_) c->DirtyPaintSubtree();
}

// Brings this element and then its subtree up to date. With force set, the element is recomputed
// even if it is not dirty. layout_changed is only ever raised here, so one flag collects the
// result of the whole walk, and the caller sets it to false first.
void Element::UpdateStyle(const StyleSheet* sheet, bool force, bool& layout_changed) {
    if (!force && !style_dirty_ && !subtree_style_dirty_) return;
    bool recompute = force || style_dirty_;
    if (recompute) {
        // Kept for the comparison at the end, which decides what has to be laid out or drawn
        // again.
        const ComputedStyle old = computed_;
        // One slot per property, where a later write wins: engine rules, then the document's
        // sheet, then inline values. Within a sheet, the later of the matched rules wins. The
        // slots point into the rules and the inline list, so neither may change before the style
        // is finished.
        const Property* vals[kPropertyCount] = {};
        // Shared by the whole recursion to save allocations. This works because an element is done
        // with the list before its children are visited.
        thread_local std::vector<const StyleRule*> matched;
        sheet_values_.clear();
        // Text nodes match no rules and take no inline values; they live on inherited values and
        // defaults.
        if (!IsTextNode()) {
            user_agent_sheet().Match(*this, matched);
            for (const StyleRule* r : matched)
                for (const auto& [id, p] : r->declarations) vals[static_cast<int>(id)] = &p;
            if (sheet) {
                sheet->Match(*this, matched);
                for (const StyleRule* r : matched)
                    for (const auto& [id, p] : r->declarations) vals[static_cast<int>(id)] = &p;
            }
            // Copied before the inline values cover the slots, so that it holds what the sheets
            // alone say.
            for (int i = 0; i < kPropertyCount; ++i)
                if (vals[i]) sheet_values_.emplace_back(static_cast<PropertyId>(i), *vals[i]);
            for (const auto& [id, p] : inline_) vals[static_cast<int>(id)] = &p;
        }
        // The parent's style has to be final by now, which holds because children are visited only
        // after it is stored.
        const ComputedStyle* pc = parent_ ? &parent_->computed_ : nullptr;
        float dp = 1.0f;
        if (Context* ctx = GetContext()) dp = ctx->GetDensityIndependentPixelRatio();
        auto get = [&](PropertyId id) -> const Property& {
            int i = static_cast<int>(id);
            if (vals[i]) return *vals[i];
            return GetDefaultProperty(id);
        };
        auto has = [&](PropertyId id) { return vals[static_cast<int>(id)] != nullptr; };
        ComputedStyle c;
        LayoutStyle& L = c.layout;
        PaintStyle& P = c.paint;
        // Inherited values first.
        if (pc) {
            L.font_family = pc->layout.font_family;
            L.font_size = pc->layout.font_size;
            L.font_weight = pc->layout.font_weight;
            L.font_style = pc->layout.font_style;
            L.letter_spacing = pc->layout.letter_spacing;
            L.line_height = pc->layout.line_height;
            L.text_align = pc->layout.text_align;
            L.white_space = pc->layout.white_space;
            L.text_transform = pc->layout.text_transform;
            L.overflow_wrap = pc->layout.overflow_wrap;
            P.color = pc->paint.color;
            P.visibility = pc->paint.visibility;
            P.cursor = pc->paint.cursor;
            P.pointer_events = pc->paint.pointer_events;
            P.focus = pc->paint.focus;
        } else {
            // With no parent, the font size comes from the default, scaled by the pixel ratio; the
            // line height is 1.2 times that.
            L.font_size = GetDefaultProperty(PropertyId::FontSize).number * dp;
            L.line_height = L.font_size * 1.2f;
        }
        // In the font size itself, em and percent refer to the parent's size; later lengths use
        // the element's own. With a parent at 16, a font size of 2em gives 32, and a padding of
        // 1em next to it is then 32 as well.
        float parent_font = pc ? pc->layout.font_size : L.font_size;
        using P_ = PropertyId;
        if (has(P_::FontSize)) {
            const Property& fs = get(P_::FontSize);
            // A percentage is worked out here because to_px is given no base for one.
            L.font_size = fs.unit == Unit::Percent ? parent_font * fs.number / 100.0f
                                                   : to_px(fs, dp, parent_font);
        }
        float em = L.font_size;
        if (has(P_::FontFamily)) L.font_family = get(P_::FontFamily).text;
        if (has(P_::FontWeight)) {
            int w = get(P_::FontWeight).keyword();
            // The keyword value 0 stands for no set weight and becomes 400; other values are used
            // as the weight itself.
            L.font_weight = w == 0 ? 400 : w;
        }
        if (has(P_::FontStyle)) L.font_style = static_cast<uint8_t>(get(P_::FontStyle).keyword());
        if (has(P_::LetterSpacing)) L.letter_spacing = to_px(get(P_::LetterSpacing), dp, em);
        // Has to follow the font size, as em is the final one here. The height is stored in
        // pixels: a number of 1.5 at size 20 gives 30. If only the font size is set, say 20 under
        // a parent of 16 with line height 19.2, the height becomes 24; had the parent 30, it would
        // stay 30.
        if (has(P_::LineHeight)) {
            const Property& lh = get(P_::LineHeight);
            if (lh.unit == Unit::Keyword) L.line_height = em * 1.2f;
            else if (lh.unit == Unit::Number) L.line_height = em * lh.number;
            else if (lh.unit == Unit::Percent) L.line_height = em * lh.number / 100.0f;
            else L.line_height = to_px(lh, dp, em);
        } else if (!pc || has(P_::FontSize)) {
            // An inherited line-height of "normal" follows the new font size.
            if (!pc || pc->layout.line_height == pc->layout.font_size * 1.2f) L.line_height = em * 1.2f;
        }
        if (has(P_::TextAlign)) L.text_align = static_cast<uint8_t>(get(P_::TextAlign).keyword());
        if (has(P_::WhiteSpace)) L.white_space = static_cast<uint8_t>(get(P_::WhiteSpace).keyword());
        if (has(P_::TextTransform)) L.text_transform = static_cast<uint8_t>(get(P_::TextTransform).keyword());
        if (has(P_::OverflowWrap)) L.overflow_wrap = static_cast<uint8_t>(get(P_::OverflowWrap).keyword());
        if (has(P_::Color)) P.color = get(P_::Color).colour;
        if (has(P_::Visibility)) P.visibility = static_cast<uint8_t>(get(P_::Visibility).keyword());
        if (has(P_::Cursor)) P.cursor = get(P_::Cursor).text;
        if (has(P_::PointerEvents)) P.pointer_events = static_cast<uint8_t>(get(P_::PointerEvents).keyword());
        if (has(P_::Focus)) P.focus = static_cast<uint8_t>(get(P_::Focus).keyword());
        // Non-inherited values.
        L.position = static_cast<uint8_t>(get(P_::Position).keyword());
        L.display = IsTextNode() ? static_cast<uint8_t>(kw::DisplayInline) : static_cast<uint8_t>(get(P_::Display).keyword());
        // Only an element without a parent gets here. Inline-flex becomes flex, while none and
        // flex stay as they are; anything else becomes block.
        if (!parent_ && !IsTextNode()) {
            // The root box is block-level: inline displays become their block forms.
            if (L.display == kw::DisplayInlineFlex) L.display = kw::DisplayFlex;
            else if (L.display != kw::DisplayNone && L.display != kw::DisplayFlex) L.display = kw::DisplayBlock;
        }
        L.box_sizing = static_cast<uint8_t>(get(P_::BoxSizing).keyword());
        L.flex_direction = static_cast<uint8_t>(get(P_::FlexDirection).keyword());
        L.flex_wrap = static_cast<uint8_t>(get(P_::FlexWrap).keyword());
        L.justify_content = static_cast<uint8_t>(get(P_::JustifyContent).keyword());
        L.align_items = static_cast<uint8_t>(get(P_::AlignItems).keyword());
        L.overflow_x = static_cast<uint8_t>(get(P_::OverflowX).keyword());
        L.overflow_y = static_cast<uint8_t>(get(P_::OverflowY).keyword());
        // The tables share one index, so side s means left, top, right and bottom in that order.
        // In the radii the same index runs clockwise from the top left corner.
        const P_ insets[4] = {P_::Left, P_::Top, P_::Right, P_::Bottom};
        const P_ pads[4] = {P_::PaddingLeft, P_::PaddingTop, P_::PaddingRight, P_::PaddingBottom};
        const P_ margins[4] = {P_::MarginLeft, P_::MarginTop, P_::MarginRight, P_::MarginBottom};
        const P_ borders[4] = {P_::BorderLeftWidth, P_::BorderTopWidth, P_::BorderRightWidth, P_::BorderBottomWidth};
        const P_ bcolours[4] = {P_::BorderLeftColor, P_::BorderTopColor, P_::BorderRightColor, P_::BorderBottomColor};
        const P_ radii[4] = {P_::BorderTopLeftRadius, P_::BorderTopRightRadius, P_::BorderBottomRightRadius,
                             P_::BorderBottomLeftRadius};
        for (int s = 0; s < 4; ++s) {
            L.inset[s] = to_length(get(insets[s]), dp, em);
            L.padding[s] = to_length(get(pads[s]), dp, em);
            L.margin[s] = to_length(get(margins[s]), dp, em);
            // A border thinner than a pixel (a thin one at a small scale) is one
            // pixel wide: narrower, it would drop out between the pixel centres.
            const float border = std::max(0.0f, to_px(get(borders[s]), dp, em));
            // So 0.4 becomes 1, 1.5 stays 1.5, and 0 still means no border.
            L.border[s] = border > 0.0f && border < 1.0f ? 1.0f : border;
            // Without a colour of its own, the border takes the text colour, so P.color must be
            // settled before this loop.
            P.border_color[s] = has(bcolours[s]) ? get(bcolours[s]).colour : P.color;
            P.radius[s] = std::max(0.0f, to_px(get(radii[s]), dp, em));
        }
        L.width = to_length(get(P_::Width), dp, em);
        L.height = to_length(get(P_::Height), dp, em);
        L.min_width = to_length(get(P_::MinWidth), dp, em);
        L.min_height = to_length(get(P_::MinHeight), dp, em);
        L.max_width = to_length(get(P_::MaxWidth), dp, em);
        L.max_height = to_length(get(P_::MaxHeight), dp, em);
        L.flex_grow = std::max(0.0f, get(P_::FlexGrow).number);
        L.flex_shrink = std::max(0.0f, get(P_::FlexShrink).number);
        L.flex_basis = to_length(get(P_::FlexBasis), dp, em);
        L.row_gap = to_px(get(P_::RowGap), dp, em);
        L.column_gap = to_px(get(P_::ColumnGap), dp, em);
        P.background_color = get(P_::BackgroundColor).colour;
        P.image_color = get(P_::ImageColor).colour;
        P.opacity = std::clamp(get(P_::Opacity).number, 0.0f, 1.0f);
        P.drag = static_cast<uint8_t>(get(P_::Drag).keyword());
        P.tab_index = static_cast<uint8_t>(get(P_::TabIndex).keyword());
        // Counts up from NavUp, so the four navigation properties have to stay next to each other
        // in PropertyId, in the order that nav uses.
        for (int d = 0; d < 4; ++d) P.nav[d] = get(static_cast<P_>(static_cast<int>(P_::NavUp) + d));
        const Property& t = get(P_::Transform);
        // An empty list of primitives counts as no transform, so a null test is enough to tell
        // whether there is one.
        P.transform = (t.transform && !t.transform->primitives.empty()) ? t.transform : nullptr;
        // A keyword gives 0, the same as a written z-index of 0.
        P.z_index = get(P_::ZIndex).unit == Unit::Keyword ? 0 : whole_int(get(P_::ZIndex).number);
        computed_ = std::move(c);
        style_dirty_ = false;
        // An element that has not been laid out yet asks for layout even if its style came out the
        // same, as it has no box so far.
        if (!(computed_.layout == old.layout) || !laid_out_) {
            layout_changed = true;
            ForgetLayout();
        }
        // A transform moves what the subtree draws out of the bounds layout found for it
        // (a paint change: no new layout, the bounds are unknown until the next one).
        if (computed_.paint.transform != old.paint.transform)
            for (Element* e = this; e; e = e->parent_) e->layout_memo.bounded = e->layout_memo.ordered_children = false;
        // Nor are the parent's children drawn in their order any more.
        if (computed_.paint.z_index != old.paint.z_index && parent_) parent_->layout_memo.ordered_children = false;
        bool changed = !(computed_.layout == old.layout) || !(computed_.paint == old.paint);
        if (changed) {
            // Paint is marked for layout changes as well as for paint changes.
            DirtyPaint();
            force = true;  // inherited values may have changed
            // Opacity is not inherited, so the children's own styles would compare as equal and
            // they would not be marked by their own update.
            if (computed_.paint.opacity != old.paint.opacity) DirtyPaintSubtree();
        }
    }
    std::vector<Element*> dirty;
    // The queue is emptied and the flags are lowered before the children are visited, so that a
    // DirtyStyle call during the walk can queue an element afresh.
    dirty.swap(dirty_style_children_);
    for (Element* ch : dirty) ch->style_queued_ = false;
    // A forced pass visits all children, which covers the queued ones. Otherwise only those are
    // visited, and a long list with one changed row costs one visit.
    if (force) {
        for (auto& ch : children_) ch->UpdateStyle(sheet, force, layout_changed);
    } else {
        for (Element* ch : dirty) ch->UpdateStyle(sheet, force, layout_changed);
    }
    // Stays set if something was queued again during the walk, so that the next update comes back
    // for it.
    subtree_style_dirty_ = !dirty_style_children_.empty();
}

// --- Content -------------------------------------------------------------------------------------

void Element::SetText(const std::string& text) {
    // Equal text costs nothing, so it can be set repeatedly without a new layout.
    if (text_ == text) return;
    text_ = text;
    DirtyLayout();
    DirtyPaint();
}

std::string Element::GetInnerText() const {
    if (IsTextNode()) return text_;
    // A line break counts as a newline, so "one", br and "two" give "one\ntwo" when their parent
    // is asked.
    if (tag_ == "br") return "\n";
    std::string s;
    for (auto& c : children_) s += c->GetInnerText();
    return s;
}

// --- Geometry ------------------------------------------------------------------------------------

float Element::GetAbsoluteLeft() const {
    float x = box_.x + box_.relative_x;
    // A box is placed relative to its parent, so the offsets add up to the root. Each ancestor's
    // scroll is taken off, but not the element's own: 10 in a parent at 50 that is scrolled by 20
    // gives 40.
    for (const Element* p = parent_; p; p = p->parent_) x += p->box_.x + p->box_.relative_x - p->scroll_x_;
    return x;
}

float Element::GetAbsoluteTop() const {
    float y = box_.y + box_.relative_y;
    for (const Element* p = parent_; p; p = p->parent_) y += p->box_.y + p->box_.relative_y - p->scroll_y_;
    return y;
}

// The top left corner of the content box, inside border and padding. The element's own scroll is
// not applied.
Vector2f Element::GetAbsoluteContentOffset() const {
    return {GetAbsoluteLeft() + box_.border[kLeft] + box_.padding[kLeft],
            GetAbsoluteTop() + box_.border[kTop] + box_.padding[kTop]};
}

Element* Element::GetOffsetParent() const {
    // The nearest positioned ancestor, or else the root. Only the root itself has none.
    for (Element* p = parent_; p; p = p->parent_)
        if (p->computed_.layout.position != kw::PositionStatic || !p->parent_) return p;
    return nullptr;
}

float Element::GetOffsetLeft() const {
    Element* op = GetOffsetParent();
    if (!op) return box_.x + box_.relative_x;
    // Measured from the inside of the offset parent's border, not from its outer edge.
    return GetAbsoluteLeft() - (op->GetAbsoluteLeft() + op->box_.border[kLeft]);
}

float Element::GetOffsetTop() const {
    Element* op = GetOffsetParent();
    if (!op) return box_.y + box_.relative_y;
    return GetAbsoluteTop() - (op->GetAbsoluteTop() + op->box_.border[kTop]);
}

// The space inside the borders, padding included. It stops at zero if the borders are wider than
// the box.
float Element::GetClientWidth() const {
    return std::max(0.0f, box_.width - box_.border[kLeft] - box_.border[kRight]);
}

float Element::GetClientHeight() const {
    return std::max(0.0f, box_.height - box_.border[kTop] - box_.border[kBottom]);
}

// At least the client size, so content smaller than the box leaves a scroll range of zero.
float Element::GetScrollWidth() const { return std::max(GetClientWidth(), box_.content_width); }
float Element::GetScrollHeight() const { return std::max(GetClientHeight(), box_.content_height); }

void Element::ClampScroll() {
    float mx = std::max(0.0f, GetScrollWidth() - GetClientWidth());
    float my = std::max(0.0f, GetScrollHeight() - GetClientHeight());
    // The wanted position is left alone here. If the range shrinks to 100 while 300 is wanted, the
    // scroll becomes 100, and a later call with a range of 400 brings it back to 300.
    scroll_x_ = std::clamp(wanted_scroll_x_, 0.0f, mx);
    scroll_y_ = std::clamp(wanted_scroll_y_, 0.0f, my);
}

void Element::SetScrollLeft(float v) {
    float old = scroll_x_;
    wanted_scroll_x_ = v;
    ClampScroll();
    // A scroll that was asked for keeps only what it reached. Otherwise a request far past the end
    // would move the view later, when the content grows.
    wanted_scroll_x_ = scroll_x_;
    // No event is sent for a call that changes nothing, such as scrolling further at the end of
    // the range.
    if (scroll_x_ != old) {
        DirtyPaint();
        DispatchEvent(EventId::Scroll);
    }
}

void Element::SetScrollTop(float v) {
    float old = scroll_y_;
    wanted_scroll_y_ = v;
    ClampScroll();
    wanted_scroll_y_ = scroll_y_;
    if (scroll_y_ != old) {
        DirtyPaint();
        DispatchEvent(EventId::Scroll);
    }
}

bool Element::IsVisible() const {
    // Reads the style as it stands, without bringing it up to date first, and looks at this
    // element only.
    return laid_out_ && computed_.layout.display != kw::DisplayNone && computed_.paint.visibility == kw::Visible;
}

float Element::GetDpRatio() const {
    Context* c = GetContext();
    return c ? c->GetDensityIndependentPixelRatio() : 1.0f;
}

void Element::ScrollIntoView(bool smooth) {
    Context* ctx = GetContext();
    // Each scrolling ancestor moves just enough to show this element (nearest edge).
    float top = GetAbsoluteTop(), left = GetAbsoluteLeft();
    float bottom = top + box_.height, right = left + box_.width;
    for (Element* p = parent_; p; p = p->parent_) {
        const LayoutStyle& L = p->computed_.layout;
        // Any overflow other than visible counts as scrolling, for each axis by itself.
        bool sx = L.overflow_x != kw::OverflowVisible, sy = L.overflow_y != kw::OverflowVisible;
        if (!sx && !sy) continue;
        float ctop = p->GetAbsoluteTop() + p->box_.border[kTop];
        float cleft = p->GetAbsoluteLeft() + p->box_.border[kLeft];
        float ch = p->GetClientHeight(), cw = p->GetClientWidth();
        float nx = p->scroll_x_, ny = p->scroll_y_;
        // Take a view from 100 to 300. An element from 350 to 390 moves it by 90, so that the
        // bottom edges meet. One from 150 to 450 would need 150, but the limit of 50 stops it with
        // its top at the view's top, so its start stays in sight.
        if (sy) {
            if (top < ctop) ny -= ctop - top;
            else if (bottom > ctop + ch) ny += std::min(bottom - (ctop + ch), top - ctop);
        }
        if (sx) {
            if (left < cleft) nx -= cleft - left;
            else if (right > cleft + cw) nx += std::min(right - (cleft + cw), left - cleft);
        }
        float mx = std::max(0.0f, p->GetScrollWidth() - cw), my = std::max(0.0f, p->GetScrollHeight() - ch);
        nx = std::clamp(nx, 0.0f, mx);
        ny = std::clamp(ny, 0.0f, my);
        // The step has to be taken before the scroll is set, as scroll_x_ and scroll_y_ change
        // with it.
        float dx = nx - p->scroll_x_, dy = ny - p->scroll_y_;
        if (smooth && ctx) {
            ctx->StartSmoothScroll(p, nx, ny);
        } else {
            // A smooth scroll still under way on this ancestor is ended, so that it does not move
            // on from the position set next.
            if (ctx) ctx->StopSmoothScroll(p);
            p->SetScrollLeft(nx);
            p->SetScrollTop(ny);
        }
        // The next ancestor out has to show the element where it will be after this scroll. This
        // holds for a smooth scroll too, which has only been started by now.
        top -= dy;
        bottom -= dy;
        left -= dx;
        right -= dx;
    }
}

// --- Focus and events -------------------------------------------------------------------------

bool Element::Focus(bool focus_visible) {
    Context* ctx = GetContext();
    if (!ctx) return false;
    // Asks for an updated style, since a class or property changed just before may decide whether
    // the element can take the focus.
    const ComputedStyle& cs = GetComputedStyle();
    if (cs.paint.focus == kw::None) return false;
    return ctx->SetFocus(this, focus_visible);
}

void Element::Blur() {
    Context* ctx = GetContext();
    // The focus goes to the document and not to nothing. An element that does not have it changes
    // nothing.
    if (ctx && ctx->GetFocusElement() == this) ctx->SetFocus(document_, false);
}

// The click has no pointer behind it, so listeners get position 0, 0 and button 0.
void Element::Click() { DispatchEvent(EventId::Click, {{"mouse_x", 0.0f}, {"mouse_y", 0.0f}, {"button", 0}}); }

// The listener is not owned and has to live until OnDetach is called on it. Adding it twice makes
// two entries, and each removal takes out one.
void Element::AddEventListener(EventId id, EventListener* listener, bool capture) {
    if (!listener) return;
    listeners_.push_back({id, GetEventName(id), listener, capture});
    listener->OnAttach(this);
}

void Element::AddEventListener(const std::string& type, EventListener* listener, bool capture) {
    if (!listener) return;
    EventId id = FindEventId(type);
    // A name without an id is filed as Custom and is told apart by its type text, so it has to be
    // removed through the overload that takes the name.
    listeners_.push_back({id == EventId::Invalid ? EventId::Custom : id, type, listener, capture});
    listener->OnAttach(this);
}

void Element::RemoveEventListener(EventId id, EventListener* listener, bool capture) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
        if (it->id == id && it->listener == listener && it->capture == capture) {
            // Taken out of the list before OnDetach, so that a listener may delete itself there.
            // The erase also ends the use of the iterator, hence the return.
            listeners_.erase(it);
            listener->OnDetach(this);
            return;
        }
}

void Element::RemoveEventListener(const std::string& type, EventListener* listener, bool capture) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
        if (it->type == type && it->listener == listener && it->capture == capture) {
            listeners_.erase(it);
            listener->OnDetach(this);
            return;
        }
}

// An element that is not a label is its own target. A label goes by its "for" attribute, and
// without one takes the first control inside it. Null means that it names no control.
Element* GetLabelTarget(Element* label) {
    if (!label || label->GetTagName() != "label") return label;
    std::string target_id = label->GetAttribute("for", "");
    if (!target_id.empty()) {
        ElementDocument* doc = label->GetOwnerDocument();
        Element* t = doc ? doc->GetElementById(target_id) : nullptr;
        // A label that names itself has no target; otherwise its click would be passed on to
        // itself.
        return t == label ? nullptr : t;
    }
    static const char* const tags[] = {"button", "input", "textarea", "progress", "progressbar", "select"};
    std::vector<Element*> stack;
    // Children are pushed last to first, so the first one is popped first and the search runs in
    // tree order.
    for (int i = label->GetNumChildren() - 1; i >= 0; --i) stack.push_back(label->GetChild(i));
    while (!stack.empty()) {
        Element* e = stack.back();
        stack.pop_back();
        for (const char* t : tags)
            if (e->GetTagName() == t) return e;
        for (int i = e->GetNumChildren() - 1; i >= 0; --i) stack.push_back(e->GetChild(i));
    }
    return nullptr;
}

void Element::ProcessDefaultAction(Event& event) {
    // Enter on the focused element clicks it, so buttons work from the keyboard
    // and from a controller's accept button (controls with keys of their own
    // handle Enter themselves).
    if (event.GetId() == EventId::Keydown && event.GetTargetElement() == this && IsPseudoClassSet("focus")) {
        int key = event.GetParameter("key_identifier", 0);
        // A disabled element swallows the key without a click.
        if ((key == input::KI_RETURN || key == input::KI_NUMPADENTER) && !HasAttribute("disabled")) Click();
        return;
    }
    // A click on a label (outside its control) clicks and focuses the control it names.
    if (tag_ != "label" || event.GetId() != EventId::Click) return;
    Element* target = GetLabelTarget(this);
    Element* clicked = event.GetTargetElement();
    // A click that began on the control or inside it has reached it already. This also ends the
    // chain when the control lies within the label and the click sent below arrives here.
    if (!target || clicked == target || target->IsAncestorOf(clicked)) return;
    target->Focus();
    // The parameters of the original click are passed on, so the control sees the real pointer
    // position and button.
    target->DispatchEvent(EventId::Click, event.GetParameters());
}

}  // namespace docengine
