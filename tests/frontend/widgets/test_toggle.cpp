// Toggles and icon toggles: states, colours and the knob's animation.
#include "frontend/widgets/toggle.h"
#include "tests/frontend/widgets/widget_fixture.h"

namespace {

using namespace vuderuui;
using namespace widgettest;

// Fixture for the toggles. The knob's local left property shows both the state and how far an
// animation has come.
class Toggles : public WidgetTest {
protected:
    float KnobLeft(Toggle* t) { return Length(t->get_knob(), P::Left); }
};

TEST_F(Toggles, ANewToggleIsOffWithItsKnobAtTheInset) {
    struct Case {
        int size;
        float width, height, off, on;
    };
    // Size 0 moves its knob by 28 (6 to 34) and size 1 by 72 (8 to 80). The unknown size 5 gets
    // the same measures as size 1.
    const Case cases[] = {{0, 64, 36, 6, 34}, {1, 144, 72, 8, 80}, {5, 144, 72, 8, 80}};
    for (const Case& c : cases) {
        Toggle* t = Make<Toggle>(root, c.size);
        EXPECT_FALSE(t->is_checked());
        EXPECT_EQ(Length(t, P::Width), c.width);
        // Half the height makes the ends full half circles: 18 for a height of 36, 36 for 72.
        EXPECT_EQ(Length(t, P::BorderTopLeftRadius), c.height / 2);
        EXPECT_EQ(KnobLeft(t), c.off);
        EXPECT_EQ(Colour(t, P::BorderTopColor), Theme(ThemeColor::BW50));
        EXPECT_EQ(Colour(t->get_knob(), P::BackgroundColor), Theme(ThemeColor::TextDim));
        t->set_checked(true);
        EXPECT_EQ(KnobLeft(t), c.on);
    }
}

TEST_F(Toggles, SetCheckedMovesAtOnceAndCallsNothing) {
    Toggle* t = Make<Toggle>(root);
    int calls = 0;
    t->add_checked_callback([&](bool) { ++calls; });
    // Covers both a call that changes nothing and, on the next line, one that does; neither may
    // run the callback.
    t->set_checked(false);
    t->set_checked(true);
    EXPECT_TRUE(t->is_checked());
    // No frame has run since the call, so the knob jumped here without an animation.
    EXPECT_EQ(KnobLeft(t), 34.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Colour(t, P::BorderTopColor), Theme(ThemeColor::Primary));
    EXPECT_EQ(Colour(t->get_knob(), P::BackgroundColor), Theme(ThemeColor::Primary));
    EXPECT_EQ(Colour(t->get_inner_border(), P::BorderTopColor), Theme(ThemeColor::Primary));
}

// A click calls back at once; the knob then travels at 740 dp/s on the
// context's update passes (28 dp in about 38 ms).
TEST_F(Toggles, AClickAnimatesTheKnobFromTheClock) {
    Toggle* t = Make<Toggle>(root);
    std::vector<bool> calls;
    t->add_checked_callback([&](bool on) { calls.push_back(on); });
    // Reports the opposite value, so that the list {true, false} proves both callbacks ran once
    // and in the order they were added.
    t->add_checked_callback([&](bool on) { calls.push_back(!on); });
    Frame();
    Click(t);
    EXPECT_EQ(calls, (std::vector<bool>{true, false}));
    EXPECT_EQ(KnobLeft(t), 6.0f) << "the callbacks ran before the knob moved";
    // 10 ms at 740 dp/s is 7.4 dp. The next 20 ms bring the total to 30 ms and 22.2 dp.
    Frame(10);
    EXPECT_NEAR(KnobLeft(t), 6.0f + 7.4f, 1e-3);
    Frame(20);
    EXPECT_NEAR(KnobLeft(t), 6.0f + 22.2f, 1e-3);
    // After 40 ms the distance would be 29.6 dp, more than the 28 there are, so the knob has to
    // stop at 34.
    Frame(10);
    EXPECT_EQ(KnobLeft(t), 34.0f) << "arrives exactly, never past";
    Frame(10);
    EXPECT_EQ(KnobLeft(t), 34.0f);
    // Clicking back during a run retargets from where the knob is.
    Click(t);
    // The way back starts at 34 and runs at the same speed, so after 10 ms the knob is at 26.6.
    Frame(10);
    EXPECT_NEAR(KnobLeft(t), 34.0f - 7.4f, 1e-3);
    Click(t);
    // The second click turns the knob round at 26.6; 5 ms add 3.7 dp and give 30.3. A restart from
    // either end would give 9.7 or 30.3 only by chance of the start, never a jump.
    Frame(5);
    EXPECT_NEAR(KnobLeft(t), 34.0f - 7.4f + 3.7f, 1e-3);
}

TEST_F(Toggles, DisabledTogglesIgnoreClicksAndHover) {
    Toggle* t = Make<Toggle>(root);
    int calls = 0;
    t->add_checked_callback([&](bool) { ++calls; });
    t->set_enabled(false);
    Click(t);
    Hover(t, true);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(t->is_checked());
    EXPECT_FALSE(t->is_style_enabled("hover"));
    EXPECT_EQ(Colour(t, P::BorderTopColor), Theme(ThemeColor::BW50, 128));
    EXPECT_EQ(Colour(t->get_knob(), P::BackgroundColor), Theme(ThemeColor::TextDim, 128));
    // Being disabled blocks the user's input only; code can still change the state, and the knob
    // takes the checked colour for disabled toggles.
    t->set_checked(true);
    EXPECT_EQ(Colour(t->get_knob(), P::BackgroundColor), Theme(ThemeColor::PrimaryD, 128));
    // The state set while disabled is kept, so the hover colour is that of a checked toggle.
    t->set_enabled(true);
    Hover(t, true);
    EXPECT_EQ(Colour(t, P::BackgroundColor), Theme(ThemeColor::PrimaryA30));
    Hover(t, false);
    EXPECT_EQ(Colour(t, P::BackgroundColor), Theme(ThemeColor::Transparent));
}

TEST_F(Toggles, IconTogglesSwapTheirIconsOpacities) {
    IconToggle* t = Make<IconToggle>(root, "icons/Cont.svg", "icons/Keyboard.svg", 0);
    EXPECT_EQ(t->get_type_name(), "IconToggle");
    EXPECT_EQ(Local(t->get_first_icon(), P::Opacity)->number, 1.0f);
    EXPECT_EQ(Local(t->get_second_icon(), P::Opacity)->number, 0.5f);
    EXPECT_EQ(Length(t->get_first_icon(), P::Width), 12.0f);
    EXPECT_EQ(Length(t->get_first_icon(), P::Left), 12.0f);
    EXPECT_EQ(Length(t->get_second_icon(), P::Right), 12.0f);
    EXPECT_EQ(Colour(t, P::BorderTopColor), Theme(ThemeColor::Secondary)) << "its own off colours";
    // Setting the state it already has must not swap the icons.
    t->set_checked(false);
    EXPECT_EQ(Local(t->get_first_icon(), P::Opacity)->number, 1.0f);
    // The opacities change with the click itself; no frame is needed as for the knob's travel.
    Click(t);
    EXPECT_EQ(Local(t->get_first_icon(), P::Opacity)->number, 0.5f);
    EXPECT_EQ(Local(t->get_second_icon(), P::Opacity)->number, 1.0f);
    EXPECT_EQ(Colour(t, P::BorderTopColor), Theme(ThemeColor::Primary));
    IconToggle* large = Make<IconToggle>(root, "icons/Cont.svg", "icons/Keyboard.svg", 1);
    EXPECT_EQ(Length(large->get_first_icon(), P::Height), 40.0f);
}

}  // namespace
