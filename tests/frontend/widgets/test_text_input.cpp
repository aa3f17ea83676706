// The text field, and mark-up text in theme colours.
#include "frontend/engine/system_interface.h"
#include "frontend/widgets/element_color.h"
#include "frontend/widgets/text_input.h"
#include "tests/frontend/widgets/widget_fixture.h"

namespace {

using namespace vuderuui;
using namespace widgettest;
namespace ki = docengine::input;

// Fixture for the text field. Its helpers dispatch events straight to the element, so they do not
// depend on how the document routes keys to the focused one.
class TextInputs : public WidgetTest {
protected:
    void Type(TextInput* t, const std::string& text) {
        t->get_rml_element()->DispatchEvent(docengine::EventId::Textinput, {{"text", text}});
    }
    // Sends a key press with the control key marked as held, as the copy and paste shortcuts need.
    void Ctrl(TextInput* t, int key) {
        t->get_rml_element()->DispatchEvent(docengine::EventId::Keydown, {{"key_identifier", key}, {"ctrl_key", 1}});
    }
};

TEST_F(TextInputs, PasswordFieldsCarryTheirType) {
    TextInput* visible = Make<TextInput>(root, true);
    TextInput* password = Make<TextInput>(root, false);
    // A plain field has no type attribute at all; only the password field sets one.
    EXPECT_FALSE(visible->get_rml_element()->HasAttribute("type"));
    EXPECT_EQ(password->get_rml_element()->GetAttribute("type", ""), "password");
    EXPECT_EQ(visible->get_type_name(), "TextInput");
    EXPECT_EQ(Local(visible, P::NavUp)->keyword(), docengine::kw::Auto);
    EXPECT_EQ(Local(visible, P::NavLeft), nullptr) << "left and right stay the engine's";
}

TEST_F(TextInputs, SetTextShowsTheTextWithoutCallbacks) {
    TextInput* t = Make<TextInput>(root);
    int calls = 0;
    t->add_text_changed_callback([&](const std::string&) { ++calls; });
    t->set_text("abc");
    EXPECT_EQ(t->get_text(), "abc");
    // The stored text and the text inside the input element are separate, and set_text has to
    // bring both in line.
    EXPECT_EQ(t->get_input_text(), "abc");
    EXPECT_EQ(calls, 0);
}

TEST_F(TextInputs, EditsStoreTheTextAndCallEachCallbackOnceInOrder) {
    TextInput* t = Make<TextInput>(root);
    std::vector<std::string> calls;
    // The prefixes tell the two callbacks apart, so the list shows the order within each edit as
    // well as the number of calls.
    t->add_text_changed_callback([&](const std::string& s) { calls.push_back("a:" + s); });
    t->add_text_changed_callback([&](const std::string& s) { calls.push_back("b:" + s); });
    Focus(t);
    // Both letters arrive in one event, so this is one edit and one call per callback. The
    // backspace is the second edit and leaves "h".
    Type(t, "hi");
    Key(t, ki::KI_BACK);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:hi", "b:hi", "a:h", "b:h"}));
    EXPECT_EQ(t->get_text(), "h");
}

// Left and right move the caret inside the field; they used to move the focus
// to the neighbouring widget instead.
TEST_F(TextInputs, LeftAndRightStayInTheField) {
    // A focusable neighbour with a height, so that the focus would have somewhere to go if the
    // arrow key left the field.
    Element* before = Make<Element>(root, 0u, "div", false);
    before->enable_focus();
    before->set_height(10, Unit::Px);
    TextInput* t = Make<TextInput>(root);
    Focus(t);
    Type(t, "ac");
    context.close();
    // The caret moves from behind "ac" to between the letters, so the "b" that follows gives
    // "abc". With an unmoved caret the text would be "acb".
    ui_document_context().ProcessKeyDown(ki::KI_LEFT, 0);
    ui_document_context().ProcessTextInput("b");
    context.open();
    EXPECT_EQ(context.get_focused_element(), t);
    EXPECT_EQ(t->get_text(), "abc");
}

TEST_F(TextInputs, TheClipboardCopiesFromTextFieldsButNotFromPasswords) {
    TextInput* text = Make<TextInput>(root, true);
    TextInput* password = Make<TextInput>(root, false);
    // A known text is put on the clipboard first, so that a refused copy can be recognised by it
    // still being there.
    docengine::GetSystemInterface().SetClipboardText("start");
    Focus(password);
    Type(password, "secret");
    Ctrl(password, ki::KI_C);
    std::string clip;
    docengine::GetSystemInterface().GetClipboardText(clip);
    EXPECT_EQ(clip, "start") << "a password never reaches the clipboard";
    // The caret stands at the end after typing, so the pasted text is appended to "secret".
    Ctrl(password, ki::KI_V);
    EXPECT_EQ(password->get_text(), "secretstart") << "pasting into one works";
    Focus(text);
    Type(text, "copy me");
    // Nothing was selected, and the whole text is copied.
    Ctrl(text, ki::KI_C);
    docengine::GetSystemInterface().GetClipboardText(clip);
    EXPECT_EQ(clip, "copy me");
}

TEST_F(TextInputs, FocusCallsBackBeforeTheLookTurnsOn) {
    TextInput* t = Make<TextInput>(root);
    std::vector<std::string> seen;
    t->set_focus_callback([&](bool active) {
        // Notes whether the focus look is on at the moment of the call, which is the only way to
        // see the order of the two.
        seen.push_back(std::string(active ? "in" : "out") + (t->is_style_enabled("focus") ? "+look" : ""));
    });
    Focus(t);
    EXPECT_EQ(Colour(t, P::BorderTopColor), Theme(ThemeColor::Primary));
    t->blur();
    // On gaining the focus the callback runs before the look is switched on, and on losing it
    // before the look is switched off, hence "out+look".
    EXPECT_EQ(seen, (std::vector<std::string>{"in", "out+look"}));
    EXPECT_EQ(Colour(t, P::BorderTopColor), Theme(ThemeColor::TextA50));
}

class ColourElement : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // The tag must be known before any mark-up that uses it is parsed, so it is registered
        // before the test body runs.
        register_color_element();
    }
};

TEST_F(ColourElement, AttributeNamesPickAccentColoursInline) {
    Element* p = Make<Element>(root, 0u, "div", true);
    p->set_color(ThemeColor::Text);
    // Wide enough for the whole text on one line, and with a line height of 20 px a second line
    // would show as a height of 40.
    p->set_width(1200, Unit::Px);
    p->set_font_size(16, Unit::Px);
    p->set_line_height(20, Unit::Px);
    p->set_text_unescaped(
        "Sets <vuderu-color primary>Windowed</vuderu-color> or <vuderu-color warning>4k</vuderu-color>, "
        "<vuderu-color primary=\"no\">a</vuderu-color><vuderu-color>b</vuderu-color>"
        "<vuderu-color bold>c</vuderu-color><vuderu-color success danger>d</vuderu-color>");
    context.process_updates();
    Layout();
    docengine::Element* rml = p->get_rml_element();
    // Children 0, 2 and 4 are the texts "Sets ", " or " and ", ". The coloured runs are 1 and 3,
    // then 5 to 8, which follow each other without text between them.
    ASSERT_EQ(rml->GetNumChildren(), 9);  // text runs between the coloured ones
    struct Case {
        int child;
        Colourb colour;
    };
    const Case cases[] = {{1, Theme(ThemeColor::Primary)},
                          {3, Theme(ThemeColor::Warning)},
                          {5, Theme(ThemeColor::Primary)},  // the value is not read
                          {6, Theme(ThemeColor::Text)},     // no attribute: inherited
                          {7, Theme(ThemeColor::Text)}};    // an attribute outside the table
    for (const Case& c : cases) {
        docengine::Element* run = rml->GetChild(c.child);
        // Checks that the tag created its own element class; a generic element would inherit the
        // text colour and still pass the cases that expect it.
        ASSERT_NE(dynamic_cast<ElementColor*>(run), nullptr) << c.child;
        EXPECT_EQ(run->GetComputedStyle().paint.color, c.colour) << c.child;
    }
    docengine::Element* first = rml->GetChild(1);
    ASSERT_NE(first->GetLocalProperty(P::Display), nullptr);
    EXPECT_EQ(first->GetLocalProperty(P::Display)->keyword(), docengine::kw::DisplayInline);
    EXPECT_EQ(rml->GetClientHeight(), 20.0f) << "one line: the runs stay in the line of the text around them";
    // With two known names on one tag the test only asks that some accent applies, not which of
    // the two wins.
    EXPECT_NE(rml->GetChild(8)->GetComputedStyle().paint.color, Theme(ThemeColor::Text));
}

}  // namespace
