// Layout: block flow with inline text, flex boxes and absolute positioning.
#pragma once

#include <cstdint>

#include "frontend/engine/types.h"

namespace docengine {

class ElementDocument;
class Element;

// Lays out a whole document in a viewport of the given size. What did not change since its
// last layout (a subtree whose elements kept their styles and content, given the same room)
// keeps the boxes it had without being laid out again.
void LayoutDocument(ElementDocument& document, Vector2f viewport);
// How many boxes layout has laid out (not kept) so far, over all documents.
uint64_t LaidOutBoxCount();
// Width of the scroll bars the engine reserves, in pixels at a dp ratio.
float ScrollbarWidth(float dp_ratio);
// Whether an element shows a vertical / horizontal scroll bar after layout.
bool HasVerticalScrollbar(const Element& e);
bool HasHorizontalScrollbar(const Element& e);

}  // namespace docengine
