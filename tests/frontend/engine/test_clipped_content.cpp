// What a box cuts away of what it holds: a box that hides its overflow and is
// moved by a transform cuts its content where it is drawn, and a text field
// shows its line only inside its box, its caret in view.
#include "engine_fixture.h"

#include <string>

#include "frontend/engine/controls.h"
#include "frontend/engine/input.h"

using namespace docengine;

namespace {

struct Ink {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;  // inclusive pixel rows and columns
    int count = 0;
};

// Draws as the CPU interface does and counts the geometry drawn.
struct CountingCpuInterface : CpuRenderInterface {
    using CpuRenderInterface::CpuRenderInterface;
    int draws = 0;
    void RenderGeometry(const Vertex* vertices, int num_vertices, const int* indices, int num_indices,
                        TextureHandle texture, const Vector2f& translation) override {
        ++draws;
        CpuRenderInterface::RenderGeometry(vertices, num_vertices, indices, num_indices, texture, translation);
    }
};

class ClippedContentTest : public enginetest::WindowTest {
protected:
    // The lit pixels of the window: those with more red than `threshold`.
    Ink ink(int threshold = 100) const {
        Ink k;
        for (int y = 0; y < 150; ++y)
            for (int x = 0; x < 200; ++x)
                if (ri->GetPixel(x, y).red > threshold) {
                    ++k.count;
                    k.left = std::min(k.left, x);
                    k.right = std::max(k.right, x);
                    k.top = std::min(k.top, y);
                    k.bottom = std::max(k.bottom, y);
                }
        return k;
    }
};

// A box that hides its overflow, placed at the middle of its parent and moved
// up by half its height (as a select centres its shown value): its content
// is drawn whole where the box is drawn, at every offset a transform gives.
TEST_F(ClippedContentTest, ABoxMovedByATransformCutsItsContentWhereItIsDrawn) {
    const struct {
        const char* transform;
        int top;  // where the 20 px high content is drawn
    } cases[] = {
        {"translate(0px, -50%)", 50},   // the box at 60, moved up by 10
        {"translate(0px, -30px)", 30},  // moved past its own height
        {"translate(0px, 25px)", 85},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.transform);
        doc = MakeDocument("");
        Element* holder = Add(doc, "div", "position: absolute; left: 0px; top: 0px; width: 200px; height: 120px;");
        Element* box = Add(holder, "div",
                           "position: absolute; top: 50%; left: 20px; right: 40px; height: 20px; overflow: hidden;");
        box->SetProperty("transform", c.transform);
        Add(box, "div", "width: 300px; height: 20px; background-color: red;");
        Frame();
        const Ink k = ink();
        EXPECT_EQ(k.top, c.top);
        EXPECT_EQ(k.bottom, c.top + 19) << "the content is cut where the box stood before it was moved";
        EXPECT_EQ(k.left, 20);
        EXPECT_EQ(k.right, 159) << "the content is not cut at the box's right edge";
        context->UnloadDocument(doc);
    }
}

// A list scrolled inside a box that hides its overflow: rows wholly outside
// the box are not drawn, while what a row holds is, where it reaches into the
// box (a row above the box whose child is moved down into it).
TEST_F(ClippedContentTest, BoxesOutsideTheirClipAreNotDrawnWhatTheyHoldIs) {
    Element* list = Add(doc, "div", "position: absolute; left: 10px; top: 10px; width: 100px; height: 40px; overflow: hidden;");
    Element* reaching = Add(list, "div", "height: 20px; background-color: blue;");
    Add(reaching, "div", "position: relative; top: 60px; width: 30px; height: 10px; background-color: red;");
    for (int i = 0; i < 50; ++i)
        Add(Add(list, "div", "margin-left: 40px; height: 20px; background-color: blue;"), "div",
            "width: 4px; height: 4px; background-color: lime;");
    CountingCpuInterface counting(200, 150);
    context->SetRenderInterface(&counting);
    context->Update();
    list->SetScrollTop(60);  // the first three rows above the box, rows 3 and 4 in it
    context->Update();
    counting.Clear({0, 0, 0, 255});
    context->Render();
    int blue = 0;
    for (int y = 10; y < 50; ++y) blue += counting.GetPixel(80, y).blue > 200;
    EXPECT_EQ(blue, 40) << "the rows in the box are not drawn";
    // The first row's child: at 10 + 60 - 60 = 10 in the window, 10 px high.
    EXPECT_GT(counting.GetPixel(20, 15).red, 200) << "the child that reaches into the box is not drawn";
    EXPECT_LT(counting.GetPixel(20, 25).red, 50);
    // Drawn: rows 3 and 4 with their marks (and the row the child's row may
    // touch) and the child, not the 48 rows outside the box.
    EXPECT_LE(counting.draws, 8) << "rows outside the box were drawn";
    // A row below the box whose mark a transform then moves up into it (a
    // change of paint alone, no new layout): the mark is drawn there.
    Element* below = list->GetChild(8);  // at 160 - 60 = 100 in the list, 50 px below the box
    below->GetChild(0)->SetProperty("transform", "translate(0px, -90px)");
    context->Update();
    counting.Clear({0, 0, 0, 255});
    context->Render();
    EXPECT_GT(counting.GetPixel(51, 22).green, 200) << "the moved mark of a row below the box is not drawn";
    context->SetRenderInterface(ri.get());
}

// A text field 100 px wide (8 px of padding and a 1 px border on each side)
// holding a line far longer than it: typed to its end, or set and not yet
// focused, or with the caret taken back to its start, the line's pixels stay
// inside the field's content box, and a focused field shows its caret.
TEST_F(ClippedContentTest, ATextFieldShowsItsLineOnlyInsideItsBoxWithTheCaretInView) {
    const std::string line(120, 'W');
    const struct {
        const char* name;
        bool typed, focused;
        int key;  // pressed after typing, or 0
    } cases[] = {
        {"typed to the end", true, true, 0},
        {"typed, then Home", true, true, input::KI_HOME},
        {"set and not focused", false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        doc = MakeDocument(kTextSheet);
        auto* field = static_cast<ElementTextInput*>(Add(
            doc, "input",
            "position: absolute; left: 50px; top: 40px; width: 100px; padding: 8px; border-width: 1px; "
            "border-color: black; box-sizing: border-box;"));
        if (!c.typed) field->SetValue(line);
        context->Update();
        if (c.focused) field->Focus();
        if (c.typed) context->ProcessTextInput(line);
        if (c.key != 0) context->ProcessKeyDown(c.key, 0);
        Frame();
        ASSERT_EQ(field->GetValue(), line);
        const Ink k = ink();
        EXPECT_GT(k.count, 100) << "nothing of the line is shown";
        EXPECT_GE(k.left, 59) << "the line runs past the field's left edge";
        EXPECT_LE(k.right, 140) << "the line runs past the field's right edge";
        EXPECT_GE(k.top, 41);
        EXPECT_LE(k.bottom, 40 + static_cast<int>(field->GetOffsetHeight()) - 2);
        if (c.focused) {
            // The caret: a column lit from the top of the line to its bottom,
            // where the typed line ends (at the right edge) or at its start.
            const int column = c.key == input::KI_HOME ? 59 : 140;
            int lit = 0;
            for (int y = 49; y < 69; ++y) lit += ri->GetPixel(column, y).red > 200;
            EXPECT_EQ(lit, 20) << "the caret is not drawn whole at x " << column;
        }
        context->UnloadDocument(doc);
    }
}

}  // namespace
