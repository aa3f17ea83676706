// A document: the root element of one independent tree in a context, with its style sheet.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "frontend/engine/element.h"
#include "frontend/engine/style_sheet.h"

namespace docengine {

enum class FocusFlag { None, Document, Auto };

// How the document's scroll bars look: styled by the sheet through the element names
// "scrollbarvertical" / "scrollbarhorizontal" with children "slidertrack" and "sliderbar".
struct ScrollbarStyle {
    float width = 0;  // thickness in pixels
    Colourb track{0, 0, 0, 0};
    Colourb bar{255, 255, 255, 64};
    Colourb bar_hover{255, 255, 255, 64};   // the handle under the pointer
    Colourb bar_active{255, 255, 255, 64};  // held by it
    float radius = 0;
};

class ElementDocument : public Element {
public:
    explicit ElementDocument(Context* context, const std::string& tag = "body");
    ~ElementDocument() override;

    Context* GetDocumentContext() const { return context_; }
    // The style sheet every element of this document is matched against.
    void SetStyleSheet(std::shared_ptr<const StyleSheet> sheet);
    const StyleSheet* GetStyleSheet() const { return sheet_.get(); }
    // Base folder for relative sources (images, icons); a path ending in a separator, or a file in it.
    void SetSourceURL(const std::string& url) { source_url_ = url; }
    const std::string& GetSourceURL() const { return source_url_; }
    std::string ResolveSource(const std::string& src) const;

    // Showing makes the document visible and pulls it to the front. FocusFlag::Auto focuses the
    // first element with the "autofocus" attribute, else the document itself.
    void Show(FocusFlag focus = FocusFlag::Auto);
    void Hide();
    bool IsShown() const { return shown_; }
    void PullToFront();
    void PushToBack();

    ElementPtr CreateElement(const std::string& tag) { return docengine::CreateElement(tag); }
    ElementPtr CreateTextNode(const std::string& text) { return docengine::CreateTextNode(text); }

    const ScrollbarStyle& GetScrollbarStyle(bool vertical);

    bool layout_dirty() const { return layout_dirty_; }
    void set_layout_dirty(bool d) { layout_dirty_ = d; }
    void set_paint_dirty_any(bool d) { paint_dirty_any_ = d; }
    bool paint_dirty_any() const { return paint_dirty_any_; }  // an element was to be drawn anew
    int z_order = 0;
    // What the document's last layout was made with (its scale, viewport, scroll bar width
    // and the fonts there were), and the generation of what its elements kept of it: a
    // layout with other values lays every element out again (layout.cpp).
    struct LayoutKey {
        float dp = 0, width = -1, height = -1, scrollbar = 0;
        size_t fonts = 0;
        bool operator==(const LayoutKey&) const = default;
    } layout_key;
    uint32_t layout_generation = 0;

    // The document's elements by id, kept as elements join and leave it and change their ids,
    // so that a search by id costs what the elements with that id cost, not the whole tree.
    void KeepId(Element* e, const std::string& id) { ids_[id].push_back(e); }
    void ForgetId(Element* e, const std::string& id);
    const std::vector<Element*>* ElementsWithId(const std::string& id) const {
        auto it = ids_.find(id);
        return it == ids_.end() ? nullptr : &it->second;
    }

private:
    std::unordered_map<std::string, std::vector<Element*>> ids_;
    Context* context_;
    std::shared_ptr<const StyleSheet> sheet_;
    std::string source_url_;
    bool shown_ = false;
    bool layout_dirty_ = true;
    bool paint_dirty_any_ = true;
    bool scrollbar_valid_ = false;
    float scrollbar_dp_ = 0;
    ScrollbarStyle scrollbar_[2];
};

}  // namespace docengine
