// Finding an element by id: the element a walk of the tree in its order finds
// first, after ids change, elements leave and join documents and several share
// an id; a search from an element looks only inside it.
#include "engine_fixture.h"

#include <string>

#include "frontend/engine/document.h"

using namespace docengine;
using enginetest::EngineTest;

namespace {

class ElementIdTest : public EngineTest {};

TEST_F(ElementIdTest, TheElementFoundIsTheFirstInTreeOrderWithTheIdAfterEachChange) {
    ElementDocument* doc = MakeDocument("");
    Element* a = Add(doc, "div", "", "a");
    Element* inner = Add(a, "div", "", "inner");
    Element* b = Add(doc, "div", "", "b");
    EXPECT_EQ(doc->GetElementById("a"), a);
    EXPECT_EQ(doc->GetElementById("inner"), inner);
    EXPECT_EQ(doc->GetElementById("b"), b);
    EXPECT_EQ(doc->GetElementById("none"), nullptr);

    // A search from an element looks inside it (itself included), not beside it.
    EXPECT_EQ(a->GetElementById("inner"), inner);
    EXPECT_EQ(a->GetElementById("a"), a);
    EXPECT_EQ(a->GetElementById("b"), nullptr);

    // A new id: found by it, not by the old one.
    inner->SetId("renamed");
    EXPECT_EQ(doc->GetElementById("inner"), nullptr);
    EXPECT_EQ(doc->GetElementById("renamed"), inner);
    inner->RemoveAttribute("id");
    EXPECT_EQ(doc->GetElementById("renamed"), nullptr);
    inner->SetId("inner");

    // Two with one id: the one first in tree order, whichever got it first.
    b->SetId("twin");
    Element* later = Add(inner, "div", "", "twin");
    EXPECT_EQ(doc->GetElementById("twin"), later) << "the one inside a comes before b";
    EXPECT_EQ(a->GetElementById("twin"), later);
    EXPECT_EQ(b->GetElementById("twin"), b);

    // Taken out of the tree: not found from the document, found from the subtree.
    ElementPtr taken = doc->RemoveChild(a);
    EXPECT_EQ(doc->GetElementById("inner"), nullptr);
    EXPECT_EQ(doc->GetElementById("twin"), b);
    EXPECT_EQ(taken->GetElementById("inner"), inner);
    EXPECT_EQ(taken->GetElementById("twin"), later);

    // Put into another document: found there, with the ids it took along.
    ElementDocument* other = MakeDocument("");
    other->AppendChild(std::move(taken));
    EXPECT_EQ(other->GetElementById("inner"), inner);
    EXPECT_EQ(other->GetElementById("twin"), later);
    EXPECT_EQ(doc->GetElementById("inner"), nullptr);
    // A child with an id given before it joined.
    ElementPtr fresh = CreateElement("div");
    fresh->SetId("fresh");
    Element* fresh_raw = inner->AppendChild(std::move(fresh));
    EXPECT_EQ(other->GetElementById("fresh"), fresh_raw);
    EXPECT_EQ(doc->GetElementById("fresh"), nullptr);

    // Destroyed with its subtree: gone.
    inner->RemoveChild(fresh_raw);
    EXPECT_EQ(other->GetElementById("fresh"), nullptr);
}

}  // namespace
