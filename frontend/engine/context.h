// A context: a surface of a given size holding documents, fed with input, updated and rendered.
//
// Per frame the host feeds input (Process*), then calls Update (styles, layout, smooth
// scrolling) and Render (geometry through the render interface). Styles are recomputed only
// for elements whose classes, pseudo-classes, attributes or properties changed; a change of
// colour, opacity, transform, visibility or other paint-only values regenerates that element's
// geometry without a new layout. The engine is single-threaded: one thread owns a context,
// its documents and the process-wide registries (fonts, element types, listener instancer).
// A render interface must outlive the contexts and elements that drew through it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frontend/engine/document.h"
#include "frontend/engine/render_interface.h"

namespace docengine {

class Context {
public:
    Context(std::string name, Vector2i dimensions, RenderInterface* render_interface);
    ~Context();

    void SetDimensions(Vector2i dimensions);
    Vector2i GetDimensions() const { return dimensions_; }
    void SetDensityIndependentPixelRatio(float ratio);
    float GetDensityIndependentPixelRatio() const { return dp_ratio_; }
    RenderInterface* GetRenderInterface() const { return render_interface_; }
    void SetRenderInterface(RenderInterface* ri) { render_interface_ = ri; }

    // The sheet new documents get (documents may be given their own).
    void SetDefaultStyleSheet(std::shared_ptr<const StyleSheet> sheet) { default_sheet_ = std::move(sheet); }
    ElementDocument* CreateDocument(const std::string& tag = "body");
    // Destroys a document (deferred to the next Update when called during event handling).
    void UnloadDocument(ElementDocument* document);
    int GetNumDocuments() const { return static_cast<int>(documents_.size()); }

    // Recomputes styles and layout where needed and advances smooth scrolling.
    bool Update();
    // Draws every shown document through the render interface.
    bool Render();
    // Whether a Render now would draw another picture than the last one did: something was
    // drawn anew or moved, laid out, scrolled, shown or hidden, the window changed, or an
    // input came (the pointer over another element, a scroll bar's state).
    bool PictureChanged() const;

    // Input. Each returns true when the event was not consumed by the documents.
    bool ProcessKeyDown(int key_identifier, int key_modifier_state);
    bool ProcessKeyUp(int key_identifier, int key_modifier_state);
    bool ProcessTextInput(const std::string& text);
    bool ProcessMouseMove(int x, int y, int key_modifier_state);
    bool ProcessMouseButtonDown(int button_index, int key_modifier_state);
    bool ProcessMouseButtonUp(int button_index, int key_modifier_state);
    bool ProcessMouseWheel(float wheel_delta, int key_modifier_state);
    void ProcessMouseLeave();

    Element* GetFocusElement() const { return focus_; }
    Vector2i GetMousePosition() const { return mouse_; }
    Element* GetElementAtPoint(Vector2f point, const Element* ignore = nullptr) const;

    // Writes the element tree with boxes and main styles to the log (the debugging aid).
    void DumpTree() const;

    // Internal: focus changes, pointer clean-up when elements leave the tree.
    bool SetFocus(Element* element, bool focus_visible);
    void OnElementDetach(Element* element);
    void OnDocumentShown(ElementDocument* document);
    void OnDocumentHidden(ElementDocument* document);
    void PullToFront(ElementDocument* document);
    void PushToBack(ElementDocument* document);
    void StartSmoothScroll(Element* scroller, float target_x, float target_y);
    // Ends the smooth scroll under way on `box` where it is (a scroll that jumps wins).
    void StopSmoothScroll(const Element* box);
    // The target of the smooth scroll under way on `scroller`; false when none is.
    bool GetSmoothScrollTarget(const Element* scroller, Vector2f& target) const;
    double Now() const;
    // How many document layouts have run (a paint-only change must not add one).
    int GetLayoutCount() const { return layout_count_; }
    // How a box's scroll bar is drawn: 0 at rest, 1 under the pointer, 2 held by it.
    int GetScrollbarState(const Element* box, bool vertical) const;

private:
    void update_hover(bool send_events);
    void process_default_key(Element* target, int key, int modifiers);
    std::vector<ElementDocument*> paint_order() const;
    void focus_next(bool forward);
    // The scroll bars (frontend/engine/scrollbar.cpp): a part of a bar under the pointer.
    struct ScrollbarPart {
        Element* element = nullptr;
        bool vertical = true;
        bool on_handle = false;
        float grab = 0;  // the pointer's place along the bar from the handle's start
    };
    bool scrollbar_at(Vector2i point, ScrollbarPart& part) const;
    void update_scrollbar_hover();
    bool press_scrollbar();
    void drag_scrollbar();
    // Glides `box` `delta` pixels on from where it is going; false when it is at that end.
    bool scroll_smoothly_by(Element* box, bool vertical, float delta);
    // For a page key pressed with the focus outside `box`, the box it scrolls:
    // moves the box and the focus into it with the view; false when no row
    // there takes the focus.
    bool move_focus_with_view(Element* box, bool forward, bool to_end, float page);
    // Jumps `box` to its top, or to its bottom when `end`; false when it was there.
    bool scroll_to_edge(Element* box, bool end);
    // Page Up, Page Down, Home and End: the focus a page on in the box it scrolls in, else
    // the nearest box beside it scrolled a page.
    bool process_page_key(Element* target, int key);

    std::string name_;
    Vector2i dimensions_;
    float dp_ratio_ = 1.0f;
    RenderInterface* render_interface_;
    std::shared_ptr<const StyleSheet> default_sheet_;
    std::vector<std::unique_ptr<ElementDocument>> documents_;
    std::vector<ElementDocument*> unload_queue_;
    int next_z_ = 1;
    bool picture_changed_ = true;  // since the last Render, besides the documents' own paint changes

    Element* focus_ = nullptr;
    Element* hover_ = nullptr;
    std::vector<Element*> hover_chain_;
    std::vector<Element*> active_chain_;
    Element* mouse_down_element_ = nullptr;
    Element* drag_element_ = nullptr;
    bool drag_started_ = false;
    Vector2i drag_start_{0, 0};
    Vector2i mouse_{-1, -1};
    bool mouse_inside_ = false;
    ScrollbarPart scrollbar_held_;
    ScrollbarPart scrollbar_hovered_;
    int dispatch_depth_ = 0;
    int layout_count_ = 0;

    struct SmoothScroll {
        Element* element;
        float from_x, from_y, to_x, to_y;
        double start;
    };
    std::vector<SmoothScroll> smooth_;

    friend class Element;
};

}  // namespace docengine
