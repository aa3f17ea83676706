// The slider: rounding, range, value texts, pointer and keys; and Clickable.
#include "frontend/widgets/slider.h"
#include "tests/frontend/widgets/widget_fixture.h"

namespace {

using namespace vuderuui;
using namespace widgettest;
namespace ki = docengine::input;

// Fixture for the slider tests. Its helpers read the label's inner text and the handle's local
// left property, so most tests check what the widget shows as well as the value it holds.
class Sliders : public WidgetTest {
protected:
    // A slider on a track of known place and width (300 px from x = 100).
    Slider* Placed(SliderType type = SliderType::Double) {
        // The box spans x = 20 to 400. The label takes 60 px plus a 20 px margin, so the track
        // starts at 20 + 80 = 100 and keeps 380 - 80 = 300 px.
        Element* box = Make<Element>(root, 0u, "div", false);
        box->set_position(Position::Absolute);
        box->set_left(20, Unit::Px);
        box->set_width(380, Unit::Px);
        Slider* s = Make<Slider>(box, type);
        // Minimum and maximum are equal, so the label stays 60 px wide whatever its text and the
        // track cannot shift when the value changes.
        s->get_value_label()->set_min_width(60, Unit::Px);
        s->get_value_label()->set_max_width(60, Unit::Px);
        s->get_value_label()->set_margin_right(20, Unit::Px);
        Layout();
        return s;
    }
    std::string Text(Slider* s) {
        // The label's text reaches its element on an update pass, so one has to run before the
        // text is read.
        context.process_updates();
        return s->get_value_label()->get_rml_element()->GetInnerText();
    }
    float HandleLeft(Slider* s) { return Length(s->get_handle(), P::Left); }
};

TEST_F(Sliders, ANewSliderShowsFiftyInTheMiddle) {
    Slider* s = Make<Slider>(root, SliderType::Double);
    EXPECT_EQ(s->get_value(), 50.0);
    EXPECT_EQ(Text(s), "50");
    EXPECT_EQ(HandleLeft(s), 50.0f);
    // The 50 above is therefore a share of the track, not a distance in pixels.
    EXPECT_EQ(Local(s->get_handle(), P::Left)->unit, docengine::Unit::Percent);
    EXPECT_EQ(s->get_input_value_double(), 50.0);
}

TEST_F(Sliders, ValueTextsFollowTheType) {
    struct Case {
        SliderType type;
        int precision;
        double value;
        const char* text;
    };
    // Percent and Integer cut the fraction off (42.9 gives 42), while Double rounds to its
    // precision (43 with no decimals). A type outside the enum is written like Integer and ignores
    // the precision of 3.
    const Case cases[] = {{SliderType::Percent, 0, 42.9, "42%"},
                          {SliderType::Integer, 0, 42.9, "42"},
                          {SliderType::Double, 2, 42.9, "42.90"},
                          {SliderType::Double, 0, 42.9, "43"},
                          {static_cast<SliderType>(7), 3, 42.9, "42"}};
    for (const Case& c : cases) {
        Slider* s = Make<Slider>(root, c.type);
        s->set_precision(c.precision);
        s->set_value(c.value);
        EXPECT_EQ(Text(s), c.text);
        // The free function must give the same text as the label for the same type, value and
        // precision.
        EXPECT_EQ(format_slider_value(c.type, c.value, c.precision), c.text);
    }
}

// Rounding used to count whole steps from 0 and left the result unclamped, so
// a slider from 1 by 2 reported even numbers and one by 40 up to 100 reported
// 120. It now counts from the minimum and stays in the range.
TEST_F(Sliders, ValuesRoundFromTheMinimumAndStayInRange) {
    struct Case {
        double min, max, step, value, expected;
    };
    // Steps are counted from the minimum, rounded, then clamped. 33 by 5 is 6.6 steps, so 7 and
    // 35. 4 from 1 by 2 is 1.5 steps, so 2 and 1 + 4 = 5. 100 by 40 is 2.5 steps, so 3 and 120,
    // cut to 100.
    const Case cases[] = {
        {0, 100, 5, 33, 35},          // nearest multiple
        {0, 10, 0.5, 1.25, 1.5},      // halves away from zero
        {-10, 10, 0.5, -1.25, -1.0},  // counted from -10: 17.5 steps -> 18
        {1, 9, 2, 4, 5},              // 1, 3, 5, ...: not even numbers
        {0, 100, 40, 100, 100},       // 120 would pass the maximum
        {0, 100, 0, 150, 100},        // no step: only the range
        {10, 20, 0, 3, 10},
    };
    for (const Case& c : cases) {
        Slider* s = Make<Slider>(root, SliderType::Double);
        // Range and step come before the value, because set_value is what applies them.
        s->set_min_value(c.min);
        s->set_max_value(c.max);
        s->set_step_value(c.step);
        s->set_precision(2);
        s->set_value(c.value);
        EXPECT_DOUBLE_EQ(s->get_value(), c.expected) << c.min << ".." << c.max << " by " << c.step << ": " << c.value;
    }
}

TEST_F(Sliders, RangeSettersWaitForTheNextValue) {
    Slider* s = Make<Slider>(root, SliderType::Integer);
    // Recomputed at once, 50 in 10..100 would put the handle at 40 / 90, about 44%. It stays at 50
    // until a value is set.
    s->set_min_value(10);
    EXPECT_EQ(HandleLeft(s), 50.0f);
    EXPECT_EQ(Text(s), "50");
    // Now the new minimum counts: (55 - 10) / (100 - 10) = 45 / 90, which is 50% again.
    s->set_value(55);
    EXPECT_FLOAT_EQ(HandleLeft(s), 50.0f);
    // With both limits at 10 the span is 0, so the handle's share cannot come from a division by
    // it.
    s->set_max_value(10);  // an empty range: the handle sits at the start
    s->set_value(10);
    EXPECT_EQ(HandleLeft(s), 0.0f);
}

TEST_F(Sliders, PointerPressesAndDragsSetTheValue) {
    Slider* s = Placed();
    s->set_step_value(5);
    std::vector<double> calls;
    s->add_value_changed_callback([&](double v) { calls.push_back(v); });
    const float left = s->get_track()->get_absolute_left();
    const float width = s->get_track()->get_client_width();
    // On a track without width the positions below would all fall on one point and prove nothing,
    // so the test stops here.
    ASSERT_GT(width, 0.0f);
    // 33% of the way along the default range is 33, which the step of 5 rounds to 35.
    Press(s->get_track(), left + 0.33f * width);
    EXPECT_EQ(calls, std::vector<double>{35});
    EXPECT_EQ(context.get_focused_element(), s) << "the slider takes the focus";
    Press(s->get_track(), left + 0.33f * width, 1);
    EXPECT_EQ(calls.size(), 1u) << "a right button changes nothing";
    // The press reaches the rail and track under the handle too, at the
    // handle's own place: the value stays.
    Layout();
    Press(s->get_handle(), s->get_handle()->get_absolute_left() + 8);
    EXPECT_EQ(calls.size(), 1u) << "pressing the handle itself does not move it";
    // Twice the width would mean 200. The value stops at the maximum of 100 and is reported once.
    Drag(s->get_handle(), left + width * 2);
    EXPECT_EQ(calls, (std::vector<double>{35, 100})) << "dragging does, limited to the track";
    // The rail takes drags too; 50 px before the track's start is cut to the minimum, 0.
    Drag(s->get_rail(), left - 50);
    EXPECT_EQ(calls.back(), 0.0);
    s->set_enabled(false);
    // Half way would give 50, a new value, so an unchanged count shows that the disabled slider
    // ignored the press.
    Press(s->get_track(), left + width / 2);
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(Sliders, ArrowKeysStepWithinTheRange) {
    Slider* s = Placed(SliderType::Integer);
    s->set_step_value(5);
    s->set_value(3);  // rounds to 5
    std::vector<double> calls;
    s->add_value_changed_callback([&](double v) { calls.push_back(v); });
    Focus(s);
    // The first press goes from 5 to 0 and is reported. The second is already at the minimum, so
    // nothing changes and no callback runs.
    Key(s, ki::KI_LEFT);
    Key(s, ki::KI_LEFT);
    EXPECT_EQ(calls, std::vector<double>{0});
    // Setting the value from code runs no callback: the count below is still 1 after this line and
    // the key press.
    s->set_value(100);
    Key(s, ki::KI_RIGHT);
    EXPECT_EQ(calls.size(), 1u) << "at the maximum";
    Key(s, ki::KI_LEFT);
    EXPECT_EQ(calls.back(), 95.0);
    EXPECT_EQ(context.get_focused_element(), s) << "left and right stay on the slider";
    // With a step of 0 the key has no distance to move by, so the value stays at 95.
    s->set_step_value(0);
    Key(s, ki::KI_LEFT);
    EXPECT_EQ(calls.size(), 2u) << "no step, no stepping";
}

TEST_F(Sliders, TheHandlePulsesWhileFocusedAndEnabled) {
    Slider* s = Placed();
    std::vector<bool> focus;
    s->set_focus_callback([&](bool f) { focus.push_back(f); });
    Focus(s);
    // The pulse takes its colour from the clock, and the colour is written on an update pass, so
    // the time is set first and then a pass is run.
    clock.set_ns(375'000'000);
    context.process_updates();
    EXPECT_EQ(Colour(s->get_handle(), P::BackgroundColor), Theme(ThemeColor::Secondary));
    s->blur();
    Frame();
    EXPECT_EQ(Colour(s->get_handle(), P::BackgroundColor), Theme(ThemeColor::TextDim));
    // No update pass follows: disabling recolours the handle at once.
    s->set_enabled(false);
    EXPECT_EQ(Colour(s->get_handle(), P::BackgroundColor), Theme(ThemeColor::BW25));
    // One call for gaining the focus and one for losing it; disabling the slider afterwards adds
    // none.
    EXPECT_EQ(focus, (std::vector<bool>{true, false}));
}

class Clickables : public WidgetTest {};

TEST_F(Clickables, ReportPressesClicksAndDragsWhileEnabled) {
    // The last argument decides whether the element can be dragged. Only the first gets a drag
    // property, and only it reports drags.
    Clickable* c = Make<Clickable>(root, true);
    Clickable* fixed = Make<Clickable>(root, false);
    std::vector<std::string> seen;
    // Each callback writes its kind and x into one shared list, so a single comparison checks
    // kinds, positions and order together.
    c->add_click_callback([&](float x, float) { seen.push_back("click" + std::to_string(int(x))); });
    c->add_pressed_callback([&](float x, float) { seen.push_back("press" + std::to_string(int(x))); });
    c->add_dragged_callback([&](float x, float, DragPhase p) {
        seen.push_back("drag" + std::to_string(int(x)) + "/" + std::to_string(int(p)));
    });
    fixed->add_dragged_callback([&](float, float, DragPhase) { seen.push_back("fixed"); });
    Press(c, 3);
    // Button 2 adds no entry: presses are reported for the primary button only.
    Press(c, 3, 2);
    Click(c, 4);
    Drag(c, 5);
    // Releasing the button after the drag adds no entry of its own.
    c->get_rml_element()->DispatchEvent(docengine::EventId::Mouseup, {{"button", 0}});
    Drag(fixed, 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"press3", "click4", "drag5/2"}));
    EXPECT_EQ(Local(c, P::Drag)->keyword(), docengine::kw::DragDrag);
    EXPECT_EQ(Local(fixed, P::Drag), nullptr);
    c->set_enabled(false);
    Press(c, 3);
    Click(c, 4);
    Drag(c, 5);
    // The three entries are those from before; a disabled element reports neither press, click nor
    // drag.
    EXPECT_EQ(seen.size(), 3u);
}

}  // namespace
