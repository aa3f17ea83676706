// Whether a frame would draw another picture than the last drawn one: after a
// Render nothing has changed until something is drawn anew, laid out,
// scrolled, shown, hidden or resized, or an input comes; a change in a hidden
// document changes nothing shown.
#include "engine_fixture.h"

#include <functional>
#include <string>

#include "frontend/engine/document.h"

using namespace docengine;

namespace {

class PictureChangeTest : public enginetest::WindowTest {};

TEST_F(PictureChangeTest, APictureChangesWithWhatItShowsAndOnlyThen) {
    Element* box = Add(doc, "div", "width: 100px; height: 100px; overflow-y: auto; background-color: #203040;");
    Element* inner = Add(box, "div", "height: 400px; color: white;");
    inner->SetInnerRML("some text");
    ElementDocument* hidden = MakeDocument(kTextSheet);
    Element* hidden_box = Add(hidden, "div", "width: 10px; height: 10px;");
    hidden->Hide();
    Frame();
    EXPECT_FALSE(context->PictureChanged()) << "a drawn picture is still new";
    context->Update();
    EXPECT_FALSE(context->PictureChanged()) << "an update with nothing to do changed the picture";

    const struct {
        const char* name;
        std::function<void()> change;
        bool changes;
    } cases[] = {
        {"a colour", [&] { inner->SetProperty("color", "red"); }, true},
        {"a background", [&] { box->SetProperty("background-color", "#405060"); }, true},
        {"a text", [&] { inner->SetInnerRML("other text"); }, true},
        {"a size", [&] { box->SetProperty("width", "120px"); }, true},
        {"a scroll", [&] { box->SetScrollTop(50); }, true},
        {"the window's size", [&] { context->SetDimensions({201, 150}); }, true},
        {"a pointer move", [&] { context->ProcessMouseMove(20, 20, 0); }, true},
        {"a key", [&] { context->ProcessKeyDown(0, 0); }, true},
        {"a hidden document's box", [&] { hidden_box->SetProperty("background-color", "red"); }, false},
        {"the hidden document shown", [&] { hidden->Show(FocusFlag::None); }, true},
        {"it hidden again", [&] { hidden->Hide(); }, true},
        {"the same colour again", [&] { box->SetProperty("background-color", "#405060"); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        context->Update();
        EXPECT_EQ(context->PictureChanged(), c.changes);
        Frame();
        EXPECT_FALSE(context->PictureChanged()) << "the drawn picture is not the last one";
    }
}

}  // namespace
