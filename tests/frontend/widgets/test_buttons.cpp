// Labels, images, buttons and icon buttons; the pulse colour and the colour
// blend under it.
#include "frontend/widgets/button.h"
#include "frontend/widgets/container.h"
#include "tests/frontend/widgets/widget_fixture.h"

namespace {

using namespace vuderuui;
using namespace widgettest;

TEST(ColorLerp, EndPointsAreExactAndTheMiddleTruncates) {
    const Color from{10, 0, 255, 128}, to{250, 40, 0, 255};
    EXPECT_EQ(color_lerp(from, to, 0.0f), rgba_from_color(from));
    EXPECT_EQ(color_lerp(from, to, 1.0f), rgba_from_color(to));
    // 10 + 0.5 x 240 = 130; 0 -> 40: 20; 255 -> 0: 127.5 -> 127; 128 + 63.5 = 191.5 -> 191.
    EXPECT_EQ(color_lerp(from, to, 0.5f), rgba_from_color(Color{130, 20, 127, 191}));
    // Past the end the blend goes on and saturates at the byte's range.
    EXPECT_EQ(color_from_rgba(color_lerp(Color{0, 0, 0, 0}, Color{200, 200, 200, 200}, 2.0f)).r, 255);
}

class Pulse : public WidgetTest {};

TEST_F(Pulse, BreathesFromSecondaryLToSecondaryAndBack) {
    const uint32_t light = rgba_from_color(get_theme_color(ThemeColor::SecondaryL));
    const uint32_t dark = rgba_from_color(get_theme_color(ThemeColor::Secondary));
    struct Case {
        int64_t ms;
        uint32_t expected;
    };
    const Case cases[] = {{0, light}, {375, dark}, {750, light}, {1500 + 375, dark}, {3000, light}};
    for (const Case& c : cases) {
        clock.set_ns(c.ms * 1'000'000);
        EXPECT_EQ(get_pulse_color(750), c.expected) << c.ms << " ms";
    }
    clock.set_ns(3000 * 1'000'000LL + 187'500'000);  // a quarter period: half way
    Color mid = color_from_rgba(get_pulse_color(750));
    EXPECT_GT(mid.g, get_theme_color(ThemeColor::Secondary).g);
    EXPECT_LT(mid.g, get_theme_color(ThemeColor::SecondaryL).g);
}

class Buttons : public WidgetTest {};

TEST_F(Buttons, LabelStylesPickTheirTypography) {
    struct Case {
        LabelStyle style;
        float size;
        float weight;
    };
    const Case cases[] = {{LabelStyle::Small, 18, 400},
                          {LabelStyle::Normal, 20, 400},
                          {LabelStyle::Large, 28, 700},
                          {LabelStyle::Title, 36, 700}};
    for (const Case& c : cases) {
        Label* label = Make<Label>(root, "Text", c.style);
        EXPECT_EQ(Length(label, P::FontSize), c.size);
        EXPECT_EQ(Local(label, P::FontWeight)->keyword(), c.weight);
        EXPECT_EQ(label->get_type_name(), "Label");
    }
    Label* plain = Make<Label>(root, "Text", static_cast<LabelStyle>(4));
    EXPECT_EQ(Local(plain, P::FontSize), nullptr) << "no typography of its own";
    context.process_updates();
    EXPECT_EQ(plain->get_rml_element()->GetInnerText(), "Text");
    Svg* svg = Make<Svg>(root, "icons/Caret.svg");
    Image* image = Make<Image>(root, "?/game/thumb");
    EXPECT_EQ(svg->get_rml_element()->GetTagName(), "svg");
    EXPECT_EQ(svg->get_rml_element()->GetAttribute("src", ""), "icons/Caret.svg");
    EXPECT_EQ(image->get_rml_element()->GetAttribute("src", ""), "?/game/thumb");
    EXPECT_EQ(image->get_type_name(), "ImageView");
    EXPECT_EQ(image->get_id(), "ImageView-" + std::to_string(image->get_resource_id().slot_id));
}

TEST_F(Buttons, SizesSetPaddingHeightAndLabel) {
    struct Case {
        int size;
        float padding;
        float height;
        float label_size;
    };
    const Case cases[] = {{32, 12 - 2.2f, 32 - 2.2f, 18},
                          {48, 12 - 2.2f, 48 - 2.2f, 20},
                          {40, 24 - 2.2f, 40 - 2.2f, 28},
                          {72, 24 - 2.2f, 72 - 2.2f, 28}};
    for (const Case& c : cases) {
        Button* b = Make<Button>(root, "Go", ButtonStyle::Primary, c.size);
        EXPECT_FLOAT_EQ(Length(b, P::PaddingLeft), c.padding) << c.size;
        EXPECT_FLOAT_EQ(Length(b, P::PaddingRight), c.padding);
        EXPECT_FLOAT_EQ(Length(b, P::Height), c.height);
        EXPECT_FLOAT_EQ(Length(b, P::MaxHeight), c.height);
        EXPECT_EQ(Length(b->get_label(), P::FontSize), c.label_size);
    }
}

// Base, hover and disabled looks for every style: the colour and its alphas.
TEST_F(Buttons, StylesColourEveryState) {
    struct Case {
        ButtonStyle style;
        ThemeColor color;
        int base_border, base_bg, hover_border, hover_bg, disabled_border, disabled_bg, hd_border, hd_bg;
    };
    const Case cases[] = {
        {ButtonStyle::Primary, ThemeColor::Primary, 204, 13, 255, 77, 51, 3, 63, 19},
        {ButtonStyle::Danger, ThemeColor::Danger, 204, 13, 255, 77, 51, 3, 63, 19},
        {ButtonStyle::Tertiary, ThemeColor::Elevated, 204, 13, 255, 26, 51, 3, 63, 6},
        {ButtonStyle::Basic, ThemeColor::Elevated, 0, 0, 26, 26, 0, 0, 6, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.style));
        Button* b = Make<Button>(root, "Go", c.style);
        EXPECT_EQ(Colour(b, P::BorderTopColor), Theme(c.color, c.base_border));
        EXPECT_EQ(Colour(b, P::BackgroundColor), Theme(c.color, c.base_bg));
        Hover(b, true);
        EXPECT_TRUE(b->is_style_enabled("hover"));
        EXPECT_EQ(Colour(b, P::BorderTopColor), Theme(c.color, c.hover_border));
        EXPECT_EQ(Colour(b, P::BackgroundColor), Theme(c.color, c.hover_bg));
        b->set_enabled(false);
        EXPECT_EQ(Colour(b, P::BorderTopColor), Theme(c.color, c.hd_border)) << "hover and disabled";
        EXPECT_EQ(Colour(b, P::BackgroundColor), Theme(c.color, c.hd_bg));
        EXPECT_EQ(Colour(b, P::Color), Theme(ThemeColor::Text, 128));
        Hover(b, false);
        EXPECT_EQ(Colour(b, P::BorderTopColor), Theme(c.color, c.disabled_border));
        EXPECT_EQ(Colour(b, P::BackgroundColor), Theme(c.color, c.disabled_bg));
        EXPECT_EQ(Colour(b, P::Color), Theme(ThemeColor::TextDim, 128));
        Hover(b, true);
        EXPECT_FALSE(b->is_style_enabled("hover")) << "a disabled button never shows the hover look";
    }
}

// The focus is outlined in the pulse's orange; a button of that colour at rest
// must not look focused: its outline is faint until it has the focus.
TEST_F(Buttons, ASecondaryButtonAtRestDoesNotWearTheFocusOutline) {
    Button* b = Make<Button>(root, "Edit Profile", ButtonStyle::Secondary, 48);
    EXPECT_LT(Colour(b, P::BorderTopColor).alpha, 128) << "a bright orange outline at rest";
    Focus(b);
    EXPECT_TRUE(b->is_style_enabled("focus"));
    EXPECT_EQ(Colour(b, P::BorderTopColor), Theme(ThemeColor::Secondary, 255)) << "focused";
}

TEST_F(Buttons, RestylingMovesEveryLookToTheNewColour) {
    Button* b = Make<Button>(root, "Go", ButtonStyle::Primary);
    b->set_style(ButtonStyle::Danger);
    EXPECT_EQ(Colour(b, P::BorderTopColor), Theme(ThemeColor::Danger, 204));
    Hover(b, true);
    EXPECT_EQ(Colour(b, P::BackgroundColor), Theme(ThemeColor::Danger, 77));
    b->set_enabled(false);
    EXPECT_EQ(Colour(b, P::BackgroundColor), Theme(ThemeColor::Danger, 19));
    b->set_style(static_cast<ButtonStyle>(9));  // stored, colours untouched
    EXPECT_EQ(b->get_style(), static_cast<ButtonStyle>(9));
    EXPECT_EQ(Colour(b, P::BackgroundColor), Theme(ThemeColor::Danger, 19));
}

TEST_F(Buttons, ClicksCallBackInOrderOnlyWhileEnabled) {
    std::vector<int> calls;
    Button* b = Make<Button>(root, "Go", ButtonStyle::Primary);
    IconButton* icon = Make<IconButton>(root, "icons/X.svg", ButtonStyle::Basic, 32);
    b->add_pressed_callback([&] { calls.push_back(1); });
    b->add_pressed_callback([&] { calls.push_back(2); });
    icon->add_pressed_callback([&] { calls.push_back(3); });
    Click(b);
    Click(icon);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
    b->set_enabled(false);
    icon->set_enabled(false);
    Click(b);
    Click(icon);
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_EQ(Local(b, P::Focus)->keyword(), docengine::kw::None) << "a disabled button takes no focus";
    b->set_enabled(true);
    EXPECT_EQ(Local(b, P::Focus)->keyword(), docengine::kw::Auto);
    b->set_text("Again");
    context.process_updates();
    EXPECT_EQ(b->get_label()->get_rml_element()->GetInnerText(), "Again");
}

// Enter (the keyboard's, or a controller's accept button reaching the document
// as that key) presses the focused button.
TEST_F(Buttons, EnterPressesTheFocusedButton) {
    int presses = 0;
    Button* b = Make<Button>(root, "Go", ButtonStyle::Primary);
    b->add_pressed_callback([&] { ++presses; });
    Focus(b);
    context.close();
    ui_document_context().ProcessKeyDown(docengine::input::KI_RETURN, 0);
    context.open();
    EXPECT_EQ(presses, 1);
}

TEST_F(Buttons, IconButtonsAreCirclesWithSizedIcons) {
    struct Case {
        int size;
        float icon;
    };
    const Case cases[] = {{20, 16}, {32, 24}, {56, 32}, {72, 40}};
    for (const Case& c : cases) {
        IconButton* b = Make<IconButton>(root, "icons/X.svg", ButtonStyle::Tertiary, c.size);
        EXPECT_FLOAT_EQ(Length(b, P::Width), c.size - 2.2f);
        EXPECT_FLOAT_EQ(Length(b, P::BorderTopLeftRadius), (c.size - 2.2f) / 2);
        EXPECT_EQ(Length(b->get_icon(), P::Width), c.icon);
    }
    IconButton* b = Make<IconButton>(root, "icons/X.svg", ButtonStyle::Tertiary, 72);
    Hover(b, true);
    EXPECT_EQ(Colour(b->get_icon(), P::Color), Theme(ThemeColor::Text));
    EXPECT_EQ(Colour(b, P::BackgroundColor), Theme(ThemeColor::Elevated, 26));
    b->set_enabled(false);
    EXPECT_EQ(Colour(b->get_icon(), P::Color), Theme(ThemeColor::TextDim));
    EXPECT_EQ(Local(b, P::Opacity)->number, 0.5f);
}

TEST_F(Buttons, FocusShowsTheFocusLookAndPulsesTheBorder) {
    Button* b = Make<Button>(root, "Go", ButtonStyle::Secondary);
    FocusBorder* border = dynamic_cast<FocusBorder*>(b->get_children().front());
    ASSERT_NE(border, nullptr);
    Frame();
    EXPECT_EQ(Colour(border, P::BorderTopColor), Theme(ThemeColor::PrimaryL, 0));
    Focus(b);
    EXPECT_TRUE(b->is_style_enabled("focus"));
    EXPECT_EQ(Colour(b, P::BackgroundColor), Theme(ThemeColor::Secondary, 77));
    clock.set_ns(750'000'000);
    context.process_updates();
    EXPECT_EQ(Colour(border, P::BorderTopColor), Theme(ThemeColor::SecondaryL));
    clock.set_ns(750'000'000 + 375'000'000);
    context.process_updates();
    EXPECT_EQ(Colour(border, P::BorderTopColor), Theme(ThemeColor::Secondary));
    b->blur();
    EXPECT_FALSE(b->is_style_enabled("focus"));
    Frame();
    EXPECT_EQ(Colour(border, P::BorderTopColor), Theme(ThemeColor::PrimaryL, 0)) << "transparent on the next frame";
}

}  // namespace
