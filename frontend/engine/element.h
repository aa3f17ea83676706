// The element tree: tags, attributes, classes, pseudo-classes, local style and geometry.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frontend/engine/computed_style.h"
#include "frontend/engine/event.h"
#include "frontend/engine/property.h"
#include "frontend/engine/types.h"

namespace docengine {

class Context;
class ElementDocument;
class FontFaceHandle;
class RenderInterface;
class Element;

using ElementPtr = std::unique_ptr<Element>;

// One batch of cached geometry, in coordinates relative to the element's border box.
struct GeometryBatch {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    TextureHandle texture = 0;
    FontFaceHandle* font = nullptr;  // when set, the texture is this font's glyph atlas
    int atlas_w = 0, atlas_h = 0;    // atlas size the uvs were computed for
    // Drawn only inside the element's content box across and its padding box up and
    // down, as a text field's line scrolled past its edges is.
    bool clip_to_content = false;
};

// The box an element was given by layout. Positions are of the border box, relative to
// the parent's border box, before scrolling and relative offsets were applied.
struct LayoutBox {
    float x = 0, y = 0;
    float width = 0, height = 0;  // border box
    float margin[4] = {0, 0, 0, 0};
    float border[4] = {0, 0, 0, 0};
    float padding[4] = {0, 0, 0, 0};
    float content_width = 0, content_height = 0;  // extent of the children (scrollable size)
    float relative_x = 0, relative_y = 0;         // position: relative offsets
    float baseline = -1;  // of the last line box inside, from the border box's top; negative: none
};

// A piece of laid-out text: one line's part of a text node.
struct TextFragment {
    float x = 0, y = 0;  // top-left of the line box part, relative to the text node's origin
    float width = 0;
    float baseline = 0;  // from y
    std::string text;
};

class Element {
public:
    explicit Element(std::string tag);
    virtual ~Element();
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    // --- Tree -----------------------------------------------------------------------------
    const std::string& GetTagName() const { return tag_; }
    Element* GetParentNode() const { return parent_; }
    int GetNumChildren() const { return static_cast<int>(children_.size()); }
    Element* GetChild(int index) const;
    Element* GetFirstChild() const { return children_.empty() ? nullptr : children_.front().get(); }
    // Appends a child (or inserts it before `before`, one of this element's children).
    virtual Element* AppendChild(ElementPtr child);
    Element* InsertBefore(ElementPtr child, Element* before);
    // Takes a child out of the tree; the caller owns it (drop it to destroy the subtree).
    ElementPtr RemoveChild(Element* child);
    // Destroys every child.
    void RemoveAllChildren();
    ElementDocument* GetOwnerDocument() const;
    Context* GetContext() const;
    bool IsAncestorOf(const Element* other) const;
    Element* GetElementById(const std::string& id);
    void GetElementsByTagName(std::vector<Element*>& out, const std::string& tag);
    int GetChildIndex(const Element* child) const;

    // --- Attributes, classes, pseudo-classes ---------------------------------------------------
    void SetAttribute(const std::string& name, const std::string& value);
    void RemoveAttribute(const std::string& name);
    bool HasAttribute(const std::string& name) const { return attributes_.count(name) != 0; }
    const std::string* GetAttribute(const std::string& name) const;
    std::string GetAttribute(const std::string& name, const std::string& fallback) const;
    const std::map<std::string, std::string>& GetAttributes() const { return attributes_; }
    const std::string& GetId() const { return id_; }
    void SetId(const std::string& id) { SetAttribute("id", id); }

    void SetClass(const std::string& name, bool on);
    bool IsClassSet(const std::string& name) const;
    std::string GetClassNames_() const;
    const std::vector<std::string>& GetClassNames() const { return classes_; }

    void SetPseudoClass(std::string_view name, bool on);
    bool IsPseudoClassSet(std::string_view name) const;
    uint32_t GetPseudoClasses() const { return pseudo_; }
    void SetPseudoClassBits(uint32_t bits, bool on);

    // --- Style ---------------------------------------------------------------------------
    // Local (inline) properties; they win over every style sheet rule.
    void SetProperty(PropertyId id, const Property& value);
    // Parses and sets a declaration (shorthands expand); false and one log line when invalid.
    bool SetProperty(const std::string& name, const std::string& value);
    void RemoveProperty(PropertyId id);
    const Property* GetLocalProperty(PropertyId id) const;   // inline value only
    // The value that applies to this element from its own rules: inline, else the matched
    // sheet rules; null when neither sets it (the value is then inherited or the default).
    const Property* GetLocalStyleValue(PropertyId id);
    const ComputedStyle& GetComputedStyle();  // brings the style up to date first
    const ComputedStyle& computed() const { return computed_; }

    // --- Content ---------------------------------------------------------------------------
    // Replaces the children with parsed markup: text with &lt; &gt; &amp; &quot; &nbsp;
    // entities, <br/>, and elements such as <b>, <span> or registered custom tags.
    void SetInnerRML(const std::string& rml);
    std::string GetInnerRML() const;
    // Text of the element and its descendants, without markup.
    std::string GetInnerText() const;
    bool IsTextNode() const { return text_node_; }
    const std::string& GetText() const { return text_; }
    void SetText(const std::string& text);  // text nodes

    // --- Geometry (valid after the context's Update) ------------------------------------------
    float GetAbsoluteLeft() const;
    float GetAbsoluteTop() const;
    float GetOffsetLeft() const;
    float GetOffsetTop() const;
    float GetOffsetWidth() const { return box_.width; }
    float GetOffsetHeight() const { return box_.height; }
    Element* GetOffsetParent() const;
    float GetClientLeft() const { return box_.border[kLeft]; }
    float GetClientTop() const { return box_.border[kTop]; }
    float GetClientWidth() const;
    float GetClientHeight() const;
    float GetScrollLeft() const { return scroll_x_; }
    float GetScrollTop() const { return scroll_y_; }
    void SetScrollLeft(float v);
    void SetScrollTop(float v);
    float GetScrollWidth() const;
    float GetScrollHeight() const;
    const LayoutBox& GetBox() const { return box_; }
    LayoutBox& box() { return box_; }
    // Absolute position of the content box's top-left corner and its size.
    Vector2f GetAbsoluteContentOffset() const;
    void ScrollIntoView(bool smooth);
    bool IsVisible() const;  // display not none and visibility visible (own value)
    float GetDpRatio() const;

    // --- Focus and events ----------------------------------------------------------------------
    bool Focus(bool focus_visible = false);
    void Blur();
    void Click();
    void AddEventListener(EventId id, EventListener* listener, bool in_capture_phase = false);
    void AddEventListener(const std::string& type, EventListener* listener, bool in_capture_phase = false);
    void RemoveEventListener(EventId id, EventListener* listener, bool in_capture_phase = false);
    void RemoveEventListener(const std::string& type, EventListener* listener, bool in_capture_phase = false);
    // Dispatches an event with this element as target; false when a listener stopped it.
    bool DispatchEvent(EventId id, const EventParameters& params = {});
    bool DispatchEvent(const std::string& type, const EventParameters& params = {});

    // --- Hooks of element types ----------------------------------------------------------------
    virtual void OnAttributeChange(const std::vector<std::string>& changed_attributes);
    virtual void OnChildAdd(Element* /*child*/) {}
    virtual void OnChildRemove(Element* /*child*/) {}
    // Default behaviour after an event's dispatch (unless the event was stopped).
    virtual void ProcessDefaultAction(Event& event);
    // Replaced elements (images, icons) report their natural size.
    virtual bool GetIntrinsicDimensions(Vector2f& /*dimensions*/) { return false; }
    // Whether an auto height follows the intrinsic aspect ratio (images) or the intrinsic height (controls).
    virtual bool IntrinsicKeepsRatio() const { return true; }
    // Adds geometry of its own after background and border (content box relative to the border box).
    virtual void GenerateContentGeometry(std::vector<GeometryBatch>& /*out*/, RenderInterface& /*ri*/) {}
    // Whether the element reacts to text input and editing keys.
    virtual bool IsTextEditable() const { return false; }

    // --- Engine internals ----------------------------------------------------------------------
    void DirtyStyle();          // this element and its descendants need their style recomputed
    void DirtyLayout();         // the document needs a new layout, and this element's part of it
    void ForgetLayout();        // what layout kept of this element and its ancestors is out of date
    void DirtyPaint();          // this element's geometry must be regenerated
    void DirtyPaintSubtree();
    void UpdateStyle(const class StyleSheet* sheet, bool force, bool& layout_changed);
    std::vector<TextFragment>& fragments() { return fragments_; }
    const std::vector<TextFragment>& fragments() const { return fragments_; }
    std::vector<GeometryBatch>& geometry() { return geometry_; }
    // The part of a text node, in its own coordinates, whose glyphs its geometry holds when it
    // holds only some of them (a text far larger than where it is shown: render.cpp).
    struct TextWindow {
        bool partial = false;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    } text_window;
    bool paint_dirty() const { return paint_dirty_; }
    void set_paint_dirty(bool d) { paint_dirty_ = d; }
    float& cumulative_opacity() { return cumulative_opacity_; }
    void set_document(ElementDocument* d);
    const std::vector<ElementPtr>& children() const { return children_; }
    void ProcessEventListeners(Event& event, EventPhase phase);
    std::weak_ptr<bool> alive_token() const { return alive_; }
    bool laid_out() const { return laid_out_; }
    void set_laid_out(bool v) { laid_out_ = v; }
    void ClampScroll();
    // Layout keeps the used hit box of inline elements here.
    float hit_x0 = 0, hit_y0 = 0, hit_x1 = 0, hit_y1 = 0;
    bool has_hit_box = false;
    // Painted and hit-tested above the rest of its document, unclipped (an open
    // select's list, which must cover the elements after the select).
    bool on_top = false;
    bool scrollbar_x = false, scrollbar_y = false;
    bool static_set = false;
    // What the last layout made of this element: the containing block and sizes it was laid
    // out with and its content widths, kept until something in its subtree changes, so that a
    // new layout leaves an unchanged subtree as it is (layout.cpp).
    struct LayoutMemo {
        bool valid = false;
        uint64_t pass = 0;        // the layout pass that made it
        uint32_t generation = 0;  // the document's layout generation it holds for
        float cb_w = 0, cb_h = 0;
        bool shrink = false;
        float forced_w = 0, forced_h = 0, edge_w = 0;
        bool escapes = false;  // holds absolute boxes laid out by an ancestor
        // Where the subtree draws, from the element's border box origin: known (bounded)
        // while nothing in it is transformed, painted on top or placed by an ancestor.
        bool bounded = false;
        float ink_x0 = 0, ink_y0 = 0, ink_x1 = 0, ink_y1 = 0;
        // Its children, each bounded, in flow and drawn in their order, reach further down the
        // further on they are (the tops and the bottoms of where they draw never go up): the
        // drawing finds those inside a clip without visiting the rest (the rows of a long list).
        bool ordered_children = false;
        uint32_t content_generation = 0;  // the generation its content widths hold for
        bool max_valid = false, min_valid = false;
        float max_content = 0, min_content = 0;
        // What the layout that the subtree holds made of this element's own box, and what the
        // one before it made with other values (a measuring layout and the final one of the
        // same pass, as a flex container makes them): given those values again, the element
        // takes that box without laying its subtree out, which a later call with the values
        // the subtree holds, or the end of the pass, sets right (layout.cpp).
        struct Result {
            LayoutBox box;
            bool scrollbar_x = false, scrollbar_y = false;
            bool bounded = false;
            float ink_x0 = 0, ink_y0 = 0, ink_x1 = 0, ink_y1 = 0;
        } result;
        struct Other {
            bool valid = false;
            uint32_t generation = 0;
            float cb_w = 0, cb_h = 0;
            bool shrink = false;
            float forced_w = 0, forced_h = 0, edge_w = 0;
            Result result;
        } other;
        bool served_other = false;  // its box is the other one's; its subtree is not laid out so
    } layout_memo;
    // An absolutely positioned child of a flex container takes its static position as the
    // container's sole item would: the container's content box size and where in it such an
    // item sits (0 at the start, 0.5 centred, 1 at the end).
    struct StaticFlexArea {
        bool set = false;
        float width = 0, height = 0, align_x = 0, align_y = 0;
    } static_flex;

protected:
    void SetAttributeQuiet(const std::string& name, const std::string& value);

private:
    struct ListenerEntry {
        EventId id;
        std::string type;
        EventListener* listener;
        bool capture;
    };
    void attach_attribute_listener(const std::string& name, const std::string& value);
    Element* FindInTree(const std::string& id);  // the first element of the subtree with the id, in tree order

    std::string tag_;
    bool text_node_ = false;  // tag "#text", asked of every element of every frame
    std::string id_;
    std::string text_;
    std::map<std::string, std::string> attributes_;
    std::vector<std::string> classes_;
    uint32_t pseudo_ = 0;
    std::vector<std::pair<PropertyId, Property>> inline_;
    std::vector<std::pair<PropertyId, Property>> sheet_values_;  // resolved rule values, by cascade
    Element* parent_ = nullptr;
    std::vector<ElementPtr> children_;
    ElementDocument* document_ = nullptr;
    std::vector<ListenerEntry> listeners_;
    std::vector<std::pair<std::string, EventListener*>> attribute_listeners_;

    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    ComputedStyle computed_;
    bool style_dirty_ = true;
    bool subtree_style_dirty_ = true;
    bool style_queued_ = false;                   // listed in its parent's dirty_style_children_
    std::vector<Element*> dirty_style_children_;  // children whose subtree holds a style to update
    bool paint_dirty_ = true;
    bool laid_out_ = false;
    float cumulative_opacity_ = 1.0f;

    LayoutBox box_;
    float scroll_x_ = 0, scroll_y_ = 0;
    // Where the box was last scrolled to. A layout that measures the box at
    // another size (a flex item's content size) clamps scroll_x_ and scroll_y_
    // to it; the next layout clamps again from these, so that measuring never
    // loses the player's place in a list.
    float wanted_scroll_x_ = 0, wanted_scroll_y_ = 0;
    std::vector<TextFragment> fragments_;
    std::vector<GeometryBatch> geometry_;

    friend class ElementDocument;
    friend class Context;
};

// Creates an element of a tag: registered element types first, a plain element otherwise.
using ElementInstancer = std::function<ElementPtr(const std::string& tag)>;
void RegisterElementInstancer(const std::string& tag, ElementInstancer instancer);
ElementPtr CreateElement(const std::string& tag);
ElementPtr CreateTextNode(const std::string& text);
// The control a label stands for: its "for" element, else its first descendant control
// (button, input, textarea, progress, progressbar, select); the element itself when it is not a label.
Element* GetLabelTarget(Element* label);

}  // namespace docengine
