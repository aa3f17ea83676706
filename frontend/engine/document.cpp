/*
 * Ties the root of an element tree to its context, its style sheet and its base folder. Showing
 * and hiding change the shown flag first, then tell the context, and dispatch the event last, so
 * listeners see the new state. The looks of the two scroll bars are found by styling small
 * throwaway trees against the sheet, and are kept until the sheet or the pixel ratio changes.
 */
#include "frontend/engine/document.h"
#include "frontend/engine/float_to_int.h"

#include "frontend/engine/context.h"

namespace docengine {

ElementDocument::ElementDocument(Context* context, const std::string& tag) : Element(tag), context_(context) {
    set_document(this);
}

// Removing a child uses the context pointer and the id index. Both are members of this class and
// are gone by the time the base destructor runs, so this can't be left to it.
ElementDocument::~ElementDocument() {
    // Children go first, while the document is still whole.
    RemoveAllChildren();
}

void ElementDocument::SetStyleSheet(std::shared_ptr<const StyleSheet> sheet) {
    sheet_ = std::move(sheet);
    // The kept scroll bar looks came from the old sheet; the next GetScrollbarStyle works them out
    // again.
    scrollbar_valid_ = false;
    DirtyStyle();
    set_layout_dirty(true);
}

void ElementDocument::ForgetId(Element* e, const std::string& id) {
    auto it = ids_.find(id);
    if (it == ids_.end()) return;
    std::erase(it->second, e);
    // Without an entry, ElementsWithId returns null for an id that nobody holds, not an empty
    // list.
    if (it->second.empty()) ids_.erase(it);
}

// With the source URL "ui/main.doc", "img/a.png" becomes "ui/img/a.png". A source URL without a
// separator adds nothing.
std::string ElementDocument::ResolveSource(const std::string& src) const {
    if (src.empty() || src[0] == '/' || src[0] == '?' || source_url_.empty()) return src;
    if (src.find("://") != std::string::npos) return src;
    std::string base = source_url_;
    size_t slash = base.find_last_of("/\\");
    base = slash == std::string::npos ? std::string() : base.substr(0, slash + 1);
    return base + src;
}

const ScrollbarStyle& ElementDocument::GetScrollbarStyle(bool vertical) {
    float dp = context_ ? context_->GetDensityIndependentPixelRatio() : 1.0f;
    if (!scrollbar_valid_ || scrollbar_dp_ != dp) {
        for (int v = 0; v < 2; ++v) {
            auto bar = std::make_unique<Element>(v == 0 ? "scrollbarvertical" : "scrollbarhorizontal");
            Element* track = bar->AppendChild(std::make_unique<Element>("slidertrack"));
            Element* slider = bar->AppendChild(std::make_unique<Element>("sliderbar"));
            bar->set_document(this);
            bool changed = false;
            // The bar has no parent, so its style is forced from here. What lands in changed is
            // dropped: these elements are not part of the document's layout.
            bar->UpdateStyle(sheet_.get(), true, changed);
            ScrollbarStyle& s = scrollbar_[v];
            s = ScrollbarStyle{};
            const Length& thickness = v == 0 ? bar->computed().layout.width : bar->computed().layout.height;
            // An auto or percent thickness gives 12 dp, which is 18 pixels at a ratio of 1.5.
            s.width = thickness.kind == Length::Kind::Px ? thickness.value : 12.0f * dp;
            auto paint = [](const Element* e) {
                Colourb c = e->computed().paint.background_color;
                c.alpha = channel_round(c.alpha * e->computed().paint.opacity);
                return c;
            };
            if (track->GetLocalStyleValue(PropertyId::BackgroundColor)) s.track = paint(track);
            if (slider->GetLocalStyleValue(PropertyId::BackgroundColor)) s.bar = paint(slider);
            // The handle's look under the pointer and held.
            s.bar_hover = s.bar_active = s.bar;
            for (Colourb* state : {&s.bar_hover, &s.bar_active}) {
                slider->SetPseudoClassBits(state == &s.bar_hover ? kPseudoHover : kPseudoHover | kPseudoActive, true);
                bar->UpdateStyle(sheet_.get(), true, changed);
                if (slider->GetLocalStyleValue(PropertyId::BackgroundColor)) *state = paint(slider);
            }
            s.radius = slider->computed().paint.radius[0];
            bar->set_document(nullptr);
        }
        scrollbar_valid_ = true;
        scrollbar_dp_ = dp;
    }
    return scrollbar_[vertical ? 0 : 1];
}

void ElementDocument::Show(FocusFlag focus) {
    shown_ = true;
    set_layout_dirty(true);
    if (context_) {
        context_->OnDocumentShown(this);
        PullToFront();
        if (focus == FocusFlag::Auto) {
            Element* target = nullptr;
            std::vector<Element*> stack{this};
            while (!stack.empty() && !target) {
                Element* e = stack.back();
                stack.pop_back();
                if (e->HasAttribute("autofocus")) target = e;
                for (int i = e->GetNumChildren() - 1; i >= 0; --i) stack.push_back(e->GetChild(i));
            }
            // Focus can be refused, for instance by the element's focus style; the document takes
            // it then.
            if (!target || !target->Focus()) Focus();
        } else if (focus == FocusFlag::Document) {
            Focus();
        }
    }
    DispatchEvent(EventId::Show);
}

void ElementDocument::Hide() {
    if (!shown_) return;
    shown_ = false;
    if (context_) context_->OnDocumentHidden(this);
    DispatchEvent(EventId::Hide);
}

void ElementDocument::PullToFront() {
    if (context_) context_->PullToFront(this);
}

void ElementDocument::PushToBack() {
    if (context_) context_->PushToBack(this);
}

}  // namespace docengine
