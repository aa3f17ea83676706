/*
 * Keeps a tree of Elements beside the document tree and passes changes on to both. A property
 * write goes to the document element at once and is also recorded in the Style base, from which
 * apply_styles later merges own values with the active state styles. The enabled state runs down
 * the children through recompute_enabled, while text is handed to the current context's queue.
 * Teardown starts with the children, which the context destroys, and then takes the document
 * element out. The document can destroy its elements first, so the destructor asks rml_alive
 * before it touches one.
 */
#include "frontend/element.h"

#include <algorithm>
#include <stdexcept>

#include "frontend/document.h"
#include "frontend/engine/context.h"
#include "frontend/ui_context.h"

namespace vuderuui {

// Looks at each input character once, so the ampersands that the replacements bring in are not
// escaped again: "a&b" grows from 3 characters to 7. The output is at least as long as the input,
// which makes the reserved size a lower bound.
std::string escape_element_text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\n': out += "<br/>"; break;
            case '"': out += "&quot;"; break;
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c; break;
        }
    }
    return out;
}

Element::Element(ResourceId id, Element* parent, uint32_t events_mask, std::string tag, bool can_set_text)
    : Style(id), can_set_text_(can_set_text) {
    // The new document element is made by the document of the current context, so that context
    // must be the one the parent belongs to.
    docengine::ElementDocument* document = get_current_context().get_document();
    docengine::ElementPtr created = document->CreateElement(tag);
    if (parent) {
        rml_element_ = parent->rml_element_->AppendChild(std::move(created));
        // A text element keeps no children: one made under it has no parent to
        // outlive (its document element goes with the text's), and is destroyed
        // with the context's loose elements.
        if (parent->add_child(this))
            parent_ = parent;
        else
            get_current_context().add_loose_element(this);
    } else {
        // Without a parent the document element is held here and goes away with this Element;
        // rml_element_ is set in both branches, so later code need not ask who owns it.
        owned_rml_element_ = std::move(created);
        rml_element_ = owned_rml_element_.get();
    }
    // Held weakly, so this handle does not keep the token alive and can tell when the document
    // element is gone.
    rml_alive_ = rml_element_->alive_token();
    set_display(Display::Block);
    // Set after rml_element_, because set_property skips the document element while that is null.
    // With the border box, a width of 100 includes padding and border.
    set_property(PropertyId::BoxSizing, Property::Keyword(docengine::kw::BorderBox));
    register_event_listeners(events_mask);
}

// A wrap registers no listeners and sets no default properties, so the existing element keeps its
// look. A null element is accepted and leaves the alive token empty, which rml_alive reports as
// not alive.
Element::Element(ResourceId id, docengine::Element* existing, bool wraps_existing)
    : Style(id), wraps_existing_(wraps_existing) {
    rml_element_ = existing;
    if (existing) rml_alive_ = existing->alive_token();
}

Element::~Element() {
    if (!wraps_existing_) {
        // Children go first, while their document elements still hang under this one. A wrap
        // leaves its children alone: add_child gave them to the context's loose elements.
        clear_children();
        // An owned document element needs no removal here, since the member destroys it after this
        // body. One that the document has already destroyed fails rml_alive and is not touched.
        if (!owned_rml_element_ && rml_alive()) {
            docengine::Element* rml_parent = rml_element_->GetParentNode();
            if (rml_parent) rml_parent->RemoveChild(rml_element_);  // destroys it with its subtree
        }
    }
    // A document element that outlives this Element forgets it as a listener.
    if (rml_alive()) {
        for (docengine::EventId id : listened_) rml_element_->RemoveEventListener(id, this);
        // These two were registered for the capture phase and are not in listened_, so they are
        // removed separately with the same flag.
        if (focus_within_) {
            rml_element_->RemoveEventListener(docengine::EventId::Focus, this, true);
            rml_element_->RemoveEventListener(docengine::EventId::Blur, this, true);
        }
    }
    // Skipped when remove_child or clear_children started the destruction: both set parent_ to
    // null first, so the list they work on is not changed from here.
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
}

// The pointer alone proves nothing, as it keeps its value after the document destroys the element.
// The token must still exist and hold true.
bool Element::rml_alive() const {
    auto token = rml_alive_.lock();
    return rml_element_ && token && *token;
}

// Writes the value at once, even over an active state style that sets the same property; the next
// apply_styles puts the style's value back. The record in Style is what brings the own value back
// when that style turns inactive.
void Element::set_property(PropertyId id, const Property& property) {
    if (rml_element_) rml_element_->SetProperty(id, property);
    Style::set_property(id, property);
}

void Element::remove_property(PropertyId id) {
    if (rml_element_) rml_element_->RemoveProperty(id);
    Style::remove_property(id);
}

// False means the key was not handled, so ProcessEvent goes on to make a navigate event of it.
bool Element::handle_navigation(docengine::Event&) { return false; }
void Element::process_event(const Event&) {}
ElementValue Element::get_input_value() { return ElementValueNone{}; }
void Element::set_input_value(const ElementValue&) {}

void Element::set_text(std::string_view text) {
    if (!can_set_text_) return;
    // The text is queued in the current context, not written here, so the document element still
    // has its old text when this returns.
    peek_current_context().queue_set_text(this, escape_element_text(text));
}

// The text goes in as markup, so the caller must escape what should show literally.
void Element::set_text_unescaped(std::string_view text) {
    if (!can_set_text_) return;
    peek_current_context().queue_set_text(this, std::string(text));
}

namespace {
// Converts whichever type the variant holds: a float of 2.75 read as uint32_t gives 2, and an
// empty value gives 0. A number read as uint32_t must lie within that type's range.
template <typename T>
T value_as(const ElementValue& value) {
    return std::visit(
        [](const auto& v) -> T {
            // Has to be decided at compile time, because ElementValueNone has no conversion to a
            // number and the cast below would not compile for it.
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, ElementValueNone>) {
                return T{};
            } else {
                return static_cast<T>(v);
            }
        },
        value);
}
}  // namespace

uint32_t Element::get_input_value_u32() { return value_as<uint32_t>(get_input_value()); }
float Element::get_input_value_float() { return value_as<float>(get_input_value()); }
double Element::get_input_value_double() { return value_as<double>(get_input_value()); }

// --- Tree ------------------------------------------------------------------------------------------

bool Element::add_child(Element* child) {
    if (can_set_text_) return false;
    // Sets no parent_ on the child; the constructor and set_parent do that when this returns true.
    children_.push_back(child);
    // The destructor of a wrap does not clear its children, so the context is given them as well.
    if (wraps_existing_) peek_current_context().add_loose_element(child);
    return true;
}

// Searches direct children and takes the first match. With destroy false the child lives on
// without a parent here, while its document element stays where it is in the document.
bool Element::remove_child(ResourceId id, bool destroy) {
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        if ((*it)->get_resource_id() != id) continue;
        Element* child = *it;
        children_.erase(it);
        // Cleared before the destruction, so the child's destructor does not search this list
        // again.
        child->parent_ = nullptr;
        if (destroy) peek_current_context().destroy_element(child);
        return true;
    }
    return false;
}

void Element::clear_children() {
    if (children_.empty()) return;
    ContextId context = peek_current_context();
    // The list is moved to a local first, so whatever the destructions do to children_ cannot
    // disturb the loop.
    std::vector<Element*> children = std::move(children_);
    children_.clear();
    for (Element* child : children) {
        child->parent_ = nullptr;
        context.destroy_element(child);
    }
}

// Moves the document element along with the Element. An Element without a recorded parent, or a
// null new parent, changes nothing.
void Element::set_parent(Element* new_parent) {
    if (!parent_ || !new_parent) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    if (docengine::Element* rml_parent = rml_element_->GetParentNode())
        owned_rml_element_ = rml_parent->RemoveChild(rml_element_);
    // Ownership passes from the old document parent through owned_rml_element_ to the new one. The
    // member must end up empty, because the destructor takes a filled one to mean that the element
    // is outside the document tree.
    rml_element_ = new_parent->rml_element_->AppendChild(std::move(owned_rml_element_));
    owned_rml_element_.reset();
    if (new_parent->add_child(this)) {
        parent_ = new_parent;
    } else {
        parent_ = nullptr;  // under a text element, as one made there
        peek_current_context().add_loose_element(this);
    }
}

void Element::set_id(const std::string& id) {
    id_ = id;
    if (rml_element_) rml_element_->SetId(id);
}

// --- State styles ----------------------------------------------------------------------------------

void Element::add_style(Style* style, const std::vector<std::string>& state_names) {
    // The index ties the style to its entry in pending_names_, the count of its names not yet
    // enabled. Two names with one enabled give 1; an empty list gives 0, so that style is active
    // from the start. The style is not owned and must outlive its use here. Nothing is applied
    // until the next apply_styles.
    size_t index = styles_.size();
    uint32_t pending = 0;
    for (const std::string& name : state_names) {
        style_names_.emplace(name, index);
        if (!enabled_names_.contains(name)) ++pending;
    }
    styles_.push_back(style);
    pending_names_.push_back(pending);
}

void Element::add_style(Style* style, const std::string& state_name) {
    add_style(style, std::vector<std::string>{state_name});
}

void Element::set_style_enabled(std::string_view name, bool enabled) {
    auto found = enabled_names_.find(name);
    // A repeated call must stop here: enabling the same name twice would lower the counts twice
    // and wrap a count of 0 around to the largest uint32_t.
    if (enabled == (found != enabled_names_.end())) return;
    if (enabled) {
        enabled_names_.emplace(name);
    } else {
        enabled_names_.erase(found);
    }
    // A name listed twice by one style has two entries here and was counted twice, so the count
    // still comes out right.
    auto [first, last] = style_names_.equal_range(name);
    for (auto it = first; it != last; ++it) {
        if (enabled) {
            --pending_names_[it->second];
        } else {
            ++pending_names_[it->second];
        }
    }
    apply_styles();
}

bool Element::is_style_enabled(std::string_view name) const { return enabled_names_.contains(name); }

void Element::apply_property_set(const std::map<PropertyId, Property>& properties) {
    for (const auto& [id, property] : properties) {
        const Property* current = rml_element_->GetLocalProperty(id);
        // Values the document element already has are not set again.
        if (!current || !(*current == property)) rml_element_->SetProperty(id, property);
    }
}

void Element::apply_styles() {
    if (!rml_element_) return;
    // What applies now: the element's own values, then each active style in
    // order of addition (a later one wins).
    std::map<PropertyId, Property> merged = get_properties();
    // Collects what the active styles set, also where they override an own value. Say a style sets
    // the opacity to 0.5 and turns inactive: with an own opacity of 1, merged holds 1 and it is
    // written back; without one, the property is removed.
    std::set<PropertyId> from_styles;
    for (size_t i = 0; i < styles_.size(); ++i) {
        if (pending_names_[i] != 0) continue;
        for (const auto& [id, property] : styles_[i]->get_properties()) {
            merged[id] = property;
            from_styles.insert(id);
        }
    }
    // A property only a now inactive style had set goes away again.
    for (PropertyId id : style_applied_)
        if (!merged.contains(id)) rml_element_->RemoveProperty(id);
    // Replaced only after the removal loop, which needs the set from the previous run.
    style_applied_ = std::move(from_styles);
    apply_property_set(merged);
}

// --- Enabled state ---------------------------------------------------------------------------------

void Element::set_enabled(bool enabled) {
    enabled_ = enabled;
    // The parent's part is passed on unchanged, so enabling an element under a disabled parent
    // leaves it disabled.
    recompute_enabled(parent_disabled_);
}

bool Element::is_enabled() const { return enabled_ && !parent_disabled_; }

void Element::recompute_enabled(bool parent_disabled) {
    // Stored before the early return, so is_enabled stays right even when the combined state does
    // not change.
    parent_disabled_ = parent_disabled;
    bool disabled = parent_disabled || !enabled_;
    // An unchanged state ends the walk. When a parent is enabled again, a child disabled by its
    // own flag stops here and its descendants stay disabled.
    if (disabled == disabled_) return;
    disabled_ = disabled;
    if (rml_element_) {
        if (disabled) {
            rml_element_->SetAttribute("disabled", "");
        } else {
            rml_element_->RemoveAttribute("disabled");
        }
    }
    // The element reacts before its children are told.
    if (events_ & event_bit(EventType::Enable)) handle_event(Event::enable_event(!disabled));
    for (Element* child : children_) child->recompute_enabled(disabled);
}

// --- Attributes ------------------------------------------------------------------------------------

void Element::set_attribute(const std::string& name, const std::string& value) {
    if (rml_element_) rml_element_->SetAttribute(name, value);
}

std::string Element::get_input_text() const { return rml_element_ ? rml_element_->GetAttribute("value", "") : ""; }

bool Element::is_pseudo_class_set(std::string_view name) const {
    return rml_element_ && rml_element_->IsPseudoClassSet(name);
}

Element* Element::add_option(std::string_view text, std::string_view value) {
    if (!rml_element_ || rml_element_->GetTagName() != "select") return nullptr;
    // Made as a text element, since set_text would otherwise ignore the label. The label is
    // queued, while the value is set at once.
    Element* option = get_current_context().create_element<Element>(this, 0u, "option", true);
    option->set_text(text);
    option->set_attribute("value", std::string(value));
    return option;
}

void Element::set_select_value(const std::string& value) {
    if (!rml_element_ || rml_element_->GetTagName() != "select") return;
    rml_element_->SetAttribute("value", value);
}

std::unique_ptr<Element> Element::get_child_by_tag(const std::string& tag) {
    for (int i = 0; rml_element_ && i < rml_element_->GetNumChildren(); ++i) {
        docengine::Element* child = rml_element_->GetChild(i);
        // The caller owns the returned wrap, and destroying it leaves the document element in
        // place. Only direct children are searched; no match, or no document element at all, ends
        // in the exception.
        if (child->GetTagName() == tag) return std::make_unique<Element>(ResourceId(0), child);
    }
    throw std::runtime_error("Select element has no child with the specified tag name");
}

// --- Geometry and focus ----------------------------------------------------------------------------

float Element::get_absolute_left() const { return rml_element_->GetAbsoluteLeft(); }
// The geometry getters read the document element without a null check, so they need an Element
// that has one.
float Element::get_absolute_top() const { return rml_element_->GetAbsoluteTop(); }
float Element::get_offset_left() const { return rml_element_->GetOffsetLeft(); }
float Element::get_offset_top() const { return rml_element_->GetOffsetTop(); }
float Element::get_scroll_left() const { return rml_element_->GetScrollLeft(); }
float Element::get_scroll_top() const { return rml_element_->GetScrollTop(); }
float Element::get_client_left() const { return rml_element_->GetClientLeft(); }
float Element::get_client_top() const { return rml_element_->GetClientTop(); }
float Element::get_client_width() const { return rml_element_->GetClientWidth(); }
float Element::get_client_height() const { return rml_element_->GetClientHeight(); }
float Element::get_dp_ratio() const { return rml_element_->GetDpRatio(); }
void Element::focus() {
    if (rml_element_) rml_element_->Focus(false);
}
void Element::blur() {
    if (rml_element_) rml_element_->Blur();
}
void Element::scroll_into_view(bool smooth) {
    if (rml_element_) rml_element_->ScrollIntoView(smooth);
}
void Element::scroll_to_start() {
    if (!rml_element_) return;
    // Ended before the offsets are set, as a glide still running could move the box away from the
    // start again.
    if (docengine::Context* context = rml_element_->GetContext()) context->StopSmoothScroll(rml_element_);
    rml_element_->SetScrollLeft(0);
    rml_element_->SetScrollTop(0);
}

void Element::queue_update() { peek_current_context().queue_element_update(get_resource_id()); }

void Element::enable_focus() {
    set_tab_index_auto();
    set_focusable(true);
    set_nav_auto(NavDirection::Up);
    set_nav_auto(NavDirection::Down);
    set_nav_auto(NavDirection::Left);
    set_nav_auto(NavDirection::Right);
}

void Element::register_callback(ContextId context, uint32_t callback, uint32_t userdata) {
    // Nothing is filtered out: a callback registered twice is queued twice for each event.
    callbacks_.push_back({context, callback, userdata});
}

}  // namespace vuderuui
