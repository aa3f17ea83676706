/*
 * Finds the element that takes focus next by a depth-first walk of the document tree, forwards or
 * backwards. One recursive search tests an element before its children and stops at the first hit.
 * The step function tries the start's own descendants when going forward, then the siblings beyond
 * it at each ancestor level, and last wraps round from the root. The autofocus search repeats the
 * forward step until it meets a marked element or is back at the first one found.
 */
#include "frontend/tab_order.h"

namespace vuderuui {
namespace {

enum class TabState { TakesFocus, Descend, Excluded };

TabState tab_state(docengine::Element* e) {
    if (e->IsTextNode()) return TabState::Excluded;
    const docengine::ComputedStyle& style = e->GetComputedStyle();
    if (!e->IsVisible() || style.paint.focus == docengine::kw::None) return TabState::Excluded;
    return style.paint.tab_index == docengine::kw::Auto ? TabState::TakesFocus : TabState::Descend;
}

docengine::Element* search_subtree(docengine::Element* e, bool forward) {
    switch (tab_state(e)) {
        case TabState::TakesFocus: return e;
        case TabState::Excluded: return nullptr;
        case TabState::Descend: break;
    }
    int n = e->GetNumChildren();
    // Backwards the children are taken from the last: with n = 3, k = 0 visits child 2.
    for (int k = 0; k < n; ++k)
        if (docengine::Element* found = search_subtree(e->GetChild(forward ? k : n - 1 - k), forward)) return found;
    return nullptr;
}

}  // namespace

docengine::Element* get_label_target(docengine::Element* element) { return docengine::GetLabelTarget(element); }

docengine::Element* find_next_tab_element(docengine::Element* element, bool forward) {
    if (!element) return nullptr;
    if (forward)
        for (int k = 0; k < element->GetNumChildren(); ++k)
            if (docengine::Element* found = search_subtree(element->GetChild(k), true)) return found;
    docengine::Element* root = element;
    for (docengine::Element* p = element; p->GetParentNode(); p = p->GetParentNode()) {
        docengine::Element* q = p->GetParentNode();
        int index = q->GetChildIndex(p);
        if (forward) {
            for (int k = index + 1; k < q->GetNumChildren(); ++k)
                if (docengine::Element* found = search_subtree(q->GetChild(k), true)) return found;
        } else {
            for (int k = index - 1; k >= 0; --k)
                if (docengine::Element* found = search_subtree(q->GetChild(k), false)) return found;
        }
        root = q;
    }
    // The climb tests siblings, and the root has none, so it gets its own test here. A search that
    // began at the root does not return it.
    if (element != root && tab_state(root) == TabState::TakesFocus) return root;
    int n = root->GetNumChildren();
    // The wrapped search covers the start as well, so a lone focusable element below the root
    // comes back as its own successor.
    for (int k = 0; k < n; ++k)
        if (docengine::Element* found = search_subtree(root->GetChild(forward ? k : n - 1 - k), forward)) return found;
    return nullptr;
}

docengine::Element* find_autofocus_element(docengine::Element* document) {
    docengine::Element* first = nullptr;
    for (docengine::Element* current = document; current;) {
        if (current->HasAttribute("autofocus")) return current;
        current = find_next_tab_element(current, true);
        if (!current) return nullptr;
        if (!first) {
            first = current;
        } else if (current == first) {
            return first;
        }
    }
    return nullptr;
}

}  // namespace vuderuui
