#pragma once
// The frontend's handle on one document element. Widgets and menus derive from
// it; the UI context owns every Element as a resource and destroys it by id.
// An Element keeps its own tree of children beside the document tree, records
// its style properties (it is a Style) and re-applies them with the state styles
// that are active, carries an enabled state that parents pass down, sets text
// through the context's queue, and listens to its document element's events.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "frontend/engine/document.h"
#include "frontend/engine/element.h"
#include "frontend/style.h"
#include "frontend/ui_event.h"

namespace vuderuui {

enum class NavigationType : uint32_t { Nearest = 1, Vertical = 2, Horizontal = 3, GridVertical = 4, GridHorizontal = 5 };
enum class NavState : uint32_t { Descend = 0, Target = 1, Excluded = 2 };

// What a widget's value holds.
struct ElementValueNone {};
using ElementValue = std::variant<uint32_t, float, double, ElementValueNone>;

class Element : public Style, public docengine::EventListener {
public:
    // A new document element of `tag` in the open context's document, under
    // `parent` (or owned by this Element until it gets one).
    Element(ResourceId id, Element* parent, uint32_t events_mask = 0, std::string tag = "div",
            bool can_set_text = false);
    // Wraps an element this Element neither created nor owns (a document root
    // handed to a Document is not a wrap: the Document clears its children).
    Element(ResourceId id, docengine::Element* existing, bool wraps_existing = true);
    ~Element() override;

    void set_property(PropertyId id, const Property& property) override;
    void remove_property(PropertyId id) override;
    bool is_element() const override { return true; }
    virtual bool handle_navigation(docengine::Event& event);
    virtual void process_event(const Event& event);
    virtual ElementValue get_input_value();
    virtual void set_input_value(const ElementValue& value);
    virtual std::string get_type_name() const { return "Element"; }
    virtual void set_text(std::string_view text);

    uint32_t get_input_value_u32();
    float get_input_value_float();
    double get_input_value_double();

    // Tree.
    // Records `child` as one of this element's children; false where it is not
    // recorded (a text element keeps none), and the child then has no parent.
    bool add_child(Element* child);
    bool remove_child(ResourceId id, bool destroy = true);
    void clear_children();
    void set_parent(Element* new_parent);
    Element* get_parent() const { return parent_; }
    const std::vector<Element*>& get_children() const { return children_; }
    void set_id(const std::string& id);
    const std::string& get_id() const { return id_; }
    const std::string& get_name() const { return name_; }

    // State styles: a style applies while every state name it lists is enabled.
    void add_style(Style* style, const std::vector<std::string>& state_names);
    void add_style(Style* style, const std::string& state_name);
    void set_style_enabled(std::string_view name, bool enabled);
    bool is_style_enabled(std::string_view name) const;
    void apply_styles();

    void set_enabled(bool enabled);
    bool is_enabled() const;

    // Text and attributes.
    void set_text_unescaped(std::string_view text);
    void set_attribute(const std::string& name, const std::string& value);
    void set_src(const std::string& src) { set_attribute("src", src); }
    std::string get_input_text() const;
    void set_input_text(const std::string& value) { set_attribute("value", value); }
    bool is_pseudo_class_set(std::string_view name) const;
    Element* add_option(std::string_view text, std::string_view value);
    void set_select_value(const std::string& value);
    std::unique_ptr<Element> get_child_by_tag(const std::string& tag);

    // Geometry and focus.
    float get_absolute_left() const;
    float get_absolute_top() const;
    float get_offset_left() const;
    float get_offset_top() const;
    float get_scroll_left() const;
    float get_scroll_top() const;
    float get_client_left() const;
    float get_client_top() const;
    float get_client_width() const;
    float get_client_height() const;
    float get_dp_ratio() const;
    void focus();
    void blur();
    void scroll_into_view(bool smooth = false);
    // Shows the box's start: scrolled to its top and left, a glide under way ended.
    void scroll_to_start();

    void queue_update();
    void enable_focus();
    void register_callback(ContextId context, uint32_t callback, uint32_t userdata);

    // Events (element_events.cpp).
    void ProcessEvent(docengine::Event& event) override;
    void handle_event(const Event& event);
    // The element's Focus events also come when the focus enters or leaves an
    // element inside it (a row of cells: the row highlights and scrolls into
    // view while any of its cells holds the focus). Needs the Focus events.
    void listen_for_focus_within();

    // Navigation (navigation.cpp).
    void set_as_navigation_container(NavigationType type);
    void set_nav_wrapping(bool wrapping) { nav_wrapping_ = wrapping; }
    void set_as_primary_focus(bool primary = true) { is_primary_focus_ = primary; }
    Element* get_nav_container() const;
    NavState get_nav_state() const;
    bool is_navigation_container() const { return is_navigation_container_; }
    NavigationType get_navigation_type() const { return navigation_type_; }
    const std::vector<Element*>& get_nav_children() const { return nav_children_; }
    std::vector<Element*>& nav_children_mutable() { return nav_children_; }
    bool nav_wrapping() const { return nav_wrapping_; }
    bool is_primary_focus() const { return is_primary_focus_; }
    // The element's own enabled flag, whatever its parents say.
    bool own_enabled() const { return enabled_; }
    // Whether its events hold every kind of `events_mask`.
    bool takes_events(uint32_t events_mask) const { return (events_ & events_mask) == events_mask; }

    docengine::Element* get_rml_element() const { return rml_element_; }
    bool wraps_existing() const { return wraps_existing_; }

protected:
    void register_event_listeners(uint32_t events_mask);
    void set_name(std::string name) { name_ = std::move(name); }

    docengine::Element* rml_element_ = nullptr;
    docengine::ElementPtr owned_rml_element_;

private:
    friend class Document;
    void recompute_enabled(bool parent_disabled);
    void apply_property_set(const std::map<PropertyId, Property>& properties);
    bool rml_alive() const;
    void deliver_mouse_button(docengine::Event& event, bool pressed);

    uint32_t events_ = 0;
    std::vector<docengine::EventId> listened_;
    bool focus_within_ = false;
    std::weak_ptr<bool> rml_alive_;
    std::vector<Style*> styles_;
    // Properties the state styles put on the document element, removed again
    // when no active style and no own value sets them any more.
    std::set<PropertyId> style_applied_;
    std::vector<uint32_t> pending_names_;
    std::set<std::string, std::less<>> enabled_names_;
    std::multimap<std::string, size_t, std::less<>> style_names_;
    std::vector<ElementCallback> callbacks_;
    Element* parent_ = nullptr;
    std::vector<Element*> children_;
    std::string id_;
    std::string name_;
    bool wraps_existing_ = false;
    bool enabled_ = true;
    bool disabled_ = false;
    bool parent_disabled_ = false;
    bool can_set_text_ = false;

    bool is_navigation_container_ = false;
    bool nav_wrapping_ = false;
    NavigationType navigation_type_ = NavigationType::Nearest;
    bool is_primary_focus_ = false;
    std::vector<Element*> nav_children_;
};

// The text with newline, '"', '&', '<' and '>' written as markup.
std::string escape_element_text(std::string_view text);

}  // namespace vuderuui
