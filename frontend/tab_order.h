#pragma once
// Tab order over the document tree: which element a label stands for, the next
// element that takes focus, and the element a document focuses first.
//
// An element takes focus when it is visible, its focus property is not none and
// its tab-index is auto; with a tab-index of none it is skipped but its children
// are searched; an invisible element or one whose focus is none hides its whole
// subtree.

#include "frontend/engine/element.h"

namespace vuderuui {

docengine::Element* get_label_target(docengine::Element* element);
docengine::Element* find_next_tab_element(docengine::Element* element, bool forward);
// The first element in tab order with the "autofocus" attribute, else the first
// element that takes focus, else null.
docengine::Element* find_autofocus_element(docengine::Element* document);

}  // namespace vuderuui
