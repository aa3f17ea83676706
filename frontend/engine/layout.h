// Layout: block flow with inline text, flex boxes and absolute positioning.
#pragma once

#include "frontend/engine/types.h"

namespace docengine {

class ElementDocument;
class Element;

// Lays out a whole document in a viewport of the given size.
void LayoutDocument(ElementDocument& document, Vector2f viewport);
// Width of the scroll bars the engine reserves, in pixels at a dp ratio.
float ScrollbarWidth(float dp_ratio);
// Whether an element shows a vertical / horizontal scroll bar after layout.
bool HasVerticalScrollbar(const Element& e);
bool HasHorizontalScrollbar(const Element& e);

}  // namespace docengine
