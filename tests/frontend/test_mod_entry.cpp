// The mod list's rows and gaps: the looks of a row's states, the focus pulse,
// the callbacks of focus and drag, and the gap's motion on the runtime clock.
#include "frontend/mod_entry.h"
#include "tests/frontend/widgets/widget_fixture.h"

namespace {

using namespace vuderuui;
using namespace widgettest;

// A clock the test sets to any time, backwards too.
class SettableClock final : public n64os::ClockSource {
public:
    // Time stands still until the test writes now, so the step between two updates is exactly the
    // difference the test sets.
    int64_t now_ns() override { return now; }
    // Returns at once, since this clock would not advance during a sleep.
    void sleep_until_ns(int64_t) override {}
    bool wait_until_ns(moodycamel::LightweightSemaphore&, int64_t) override { return false; }
    int64_t now = 0;
};

class ModEntries : public WidgetTest {};

TEST_F(ModEntries, TheViewsStatesChooseItsBorderAndTextColours) {
    struct Case {
        bool checked, hover, focus;
        ThemeColor border, text;
    };
    // Selection alone decides the text colour, while the border depends on the combination:
    // selected and hovered together give a border colour that neither state gives alone.
    const Case cases[] = {
        {false, false, false, ThemeColor::WhiteA5, ThemeColor::Text},
        {true, false, false, ThemeColor::BorderSolid, ThemeColor::White},
        {false, true, false, ThemeColor::BorderHard, ThemeColor::Text},
        {true, true, false, ThemeColor::Text, ThemeColor::White},
        {false, false, true, ThemeColor::SecondaryA80, ThemeColor::Text},
    };
    for (const Case& c : cases) {
        // A new view for each row, so no state carries over from the row before.
        ModEntryView* view = Make<ModEntryView>(root);
        view->set_selected(c.checked);
        view->set_style_enabled("hover", c.hover);
        view->set_focused(c.focus);
        SCOPED_TRACE(testing::Message() << c.checked << c.hover << c.focus);
        EXPECT_EQ(Colour(view, P::BorderLeftColor), Theme(c.border));
        EXPECT_EQ(Colour(view, P::Color), Theme(c.text));
        // The width is the same in every state, so a change of state recolours the border without
        // resizing it.
        EXPECT_EQ(Length(view, P::BorderLeftWidth), 2.0f);
    }
}

TEST_F(ModEntries, TheViewShowsTheModAsTextAndDimsADisabledOne) {
    ModEntryView* view = Make<ModEntryView>(root);
    vuderu::mods::ModDetails mod;
    // Tags and the ampersand must be shown literally, so the name may not be parsed as markup.
    mod.display_name = "<b>Bold</b> & co";
    mod.short_description = "short";
    view->set_mod_details(mod);
    view->set_thumbnail("?/mods/m/thumb");
    view->set_mod_enabled(false);
    context.process_updates();
    EXPECT_EQ(view->get_name_label()->get_rml_element()->GetInnerText(), "<b>Bold</b> & co");
    EXPECT_EQ(view->get_description_label()->get_rml_element()->GetInnerText(), "short");
    EXPECT_EQ(view->get_thumbnail()->get_rml_element()->GetAttribute("src", std::string()), "?/mods/m/thumb");
    EXPECT_EQ(Length(view, P::Opacity), 0.5f);
    // Enabling the same view again must bring back full opacity, not merely leave the dimming as
    // it was.
    view->set_mod_enabled(true);
    EXPECT_EQ(Length(view, P::Opacity), 1.0f);
}

TEST_F(ModEntries, HoveringTheRowLightsItsView) {
    ModEntryButton* row = Make<ModEntryButton>(root, 0u);
    // The pointer is over the row, but the look belongs to the view inside it, so the row has to
    // pass the state on.
    Hover(row, true);
    EXPECT_TRUE(row->get_view()->is_style_enabled("hover"));
    EXPECT_EQ(Colour(row->get_view(), P::BorderLeftColor), Theme(ThemeColor::BorderHard));
    // Selected while still hovered, the border takes the combined colour; once the hover ends
    // below, it falls back to the colour of selection alone.
    row->set_selected(true);
    EXPECT_EQ(Colour(row->get_view(), P::BorderLeftColor), Theme(ThemeColor::Text));
    EXPECT_TRUE(row->is_primary_focus());
    Hover(row, false);
    EXPECT_EQ(Colour(row->get_view(), P::BorderLeftColor), Theme(ThemeColor::BorderSolid));
}

// Focus moving from row A to row B: A's loss then B's gain, each selecting first.
TEST_F(ModEntries, FocusSelectsThenPulsesUntilItLeaves) {
    std::vector<uint32_t> selected;
    ModEntryButton* a = Make<ModEntryButton>(root, 0u);
    ModEntryButton* b = Make<ModEntryButton>(root, 1u);
    for (ModEntryButton* row : {a, b}) row->set_selected_callback([&](uint32_t i) { selected.push_back(i); });
    Focus(a);
    EXPECT_EQ(selected, (std::vector<uint32_t>{0}));
    EXPECT_TRUE(a->get_view()->is_style_enabled("focus"));
    // Each frame adds to the clock, so the checks fall 100, 300 and 675 ms after the focus.
    for (int64_t ms : {100, 200, 375}) {
        Frame(ms);
        // The expected colour is computed at the same clock time as the frame, so the check
        // follows the pulse function and needs no fixed colours.
        EXPECT_EQ(Colour(a->get_view(), P::Color), Rgba(get_pulse_color(kFocusPulsePeriodMs)));
    }
    Focus(b);
    // The first 0 is A gaining focus, the second is A losing it, and the 1 is B gaining it: the
    // callback runs on a loss too.
    EXPECT_EQ(selected, (std::vector<uint32_t>{0, 0, 1}));
    EXPECT_FALSE(a->get_view()->is_style_enabled("focus"));
    // A further frame is needed here, because a pulse still running on A would recolour it only at
    // an update.
    Frame(100);
    EXPECT_EQ(Colour(a->get_view(), P::Color), Theme(ThemeColor::Text)) << "the pulse stopped with the focus";
    EXPECT_EQ(Colour(b->get_view(), P::Color), Rgba(get_pulse_color(kFocusPulsePeriodMs)));
}

TEST_F(ModEntries, ARowWithoutCallbacksIgnoresFocusAndDrag) {
    ModEntryButton* row = Make<ModEntryButton>(root, 3u);
    Focus(row);
    // Without a selected callback, the focus event does not even switch on the view's focus style.
    EXPECT_FALSE(row->get_view()->is_style_enabled("focus"));
    std::vector<std::pair<uint32_t, DragPhase>> drags;
    row->set_drag_callback([&](uint32_t i, const EventDrag& d) { drags.emplace_back(i, d.phase); });
    row->handle_event(Event::drag_event(1, 2, DragPhase::Start));
    row->handle_event(Event::drag_event(1, 9, DragPhase::End));
    // The row passes on the index it was made with, together with the phase, so one callback could
    // serve several rows.
    EXPECT_EQ(drags, (std::vector<std::pair<uint32_t, DragPhase>>{{3u, DragPhase::Start}, {3u, DragPhase::End}}));
}

TEST_F(ModEntries, ASpacerMovesAtAThousandDpASecondWithoutOvershoot) {
    struct Case {
        float from, to;
        std::vector<int64_t> steps_ms;
        std::vector<float> heights;
    };
    // A thousand dp a second is one dp per millisecond, so 16 ms adds 16 and 128 is reached in
    // eight frames. Steps past the target are cut short: 28 less 50 gives 0, and 15 plus 100 gives
    // 20. A step of 0 ms leaves the height at 10.
    const Case cases[] = {
        {0, 128, {16, 16, 16, 16, 16, 16, 16, 16, 16}, {16, 32, 48, 64, 80, 96, 112, 128, 128}},
        {128, 0, {50, 50, 50}, {78, 28, 0}},
        {10, 20, {0, 5, 100}, {10, 15, 20}},
        {40, 40.005f, {}, {}},  // within 0.01: snapped at once
    };
    for (const Case& c : cases) {
        ModEntrySpacer* spacer = Make<ModEntrySpacer>(root);
        // Without animation the height applies at once, which gives the motion below a known
        // start.
        spacer->set_target_height(c.from, false);
        EXPECT_EQ(Length(spacer, P::Height), c.from);
        spacer->set_target_height(c.to, true);
        for (size_t i = 0; i < c.steps_ms.size(); ++i) {
            Frame(c.steps_ms[i]);
            // The height is a sum of float steps, so it is compared with a tolerance while moving.
            EXPECT_NEAR(spacer->get_current_height(), c.heights[i], 1e-3) << c.from << "->" << c.to << " step " << i;
            EXPECT_NEAR(Length(spacer, P::Height), c.heights[i], 1e-3);
        }
        // Compared exactly: the motion must end on the target itself, not merely near it.
        EXPECT_EQ(spacer->get_current_height(), c.to);
        EXPECT_EQ(Length(spacer, P::Height), c.to);
        Frame(16);  // the update every new element gets
        spacer->set_height(999);  // a further step would set its height again
        Frame(16);
        EXPECT_EQ(Length(spacer, P::Height), 999.0f) << "the spacer stopped once at its target";
    }
}

TEST_F(ModEntries, ABackwardClockGivesAStepOfZero) {
    SettableClock settable;
    settable.now = 1'000'000'000;
    // The clock source now points at a local object, so the fixture's clock has to be put back
    // before this test returns.
    n64os::set_clock_source(&settable);
    ModEntrySpacer* spacer = Make<ModEntrySpacer>(root);
    spacer->set_target_height(100, true);
    // Half a second back would be a step of -500 dp if the difference were used as it is.
    settable.now -= 500'000'000;
    context.process_updates();
    EXPECT_EQ(spacer->get_current_height(), 0.0f);
    // The step counts from the time that was set back, 0.5 s, and so gives 20 ms and 20 dp.
    // Measured from the earlier 1 s, the clock would still be behind and the spacer would not
    // move.
    settable.now += 20'000'000;
    context.process_updates();
    EXPECT_NEAR(spacer->get_current_height(), 20.0f, 1e-3);
    n64os::set_clock_source(&clock);
}

TEST_F(ModEntries, ANonAnimatedTargetStopsTheMotion) {
    ModEntrySpacer* spacer = Make<ModEntrySpacer>(root);
    EXPECT_EQ(Length(spacer, P::BorderTopWidth), theme_metrics.border_width);
    // A new spacer has no numeric height, which Length reports as NaN, until a target is set.
    EXPECT_TRUE(std::isnan(Length(spacer, P::Height)));
    spacer->set_target_height(64, true);
    Frame(16);
    // The spacer is on its way to 64 when this target arrives. If the old motion still ran, the
    // next frame would carry the height away from 8.
    spacer->set_target_height(8, false);
    Frame(16);
    EXPECT_EQ(spacer->get_current_height(), 8.0f);
    EXPECT_EQ(Length(spacer, P::Height), 8.0f);
}

TEST_F(ModEntries, AHighlightedSpacerIsTintedPrimary) {
    ModEntrySpacer* spacer = Make<ModEntrySpacer>(root);
    // The border has its width from the start and is only transparent, so highlighting changes
    // colours and not the size of the gap.
    EXPECT_EQ(Colour(spacer, P::BorderTopColor), Theme(ThemeColor::Transparent));
    spacer->set_highlighted(true);
    EXPECT_EQ(Colour(spacer, P::BorderTopColor), Theme(ThemeColor::PrimaryL));
    EXPECT_EQ(Colour(spacer, P::BackgroundColor), Theme(ThemeColor::PrimaryL, 63));
    spacer->set_highlighted(false);
    EXPECT_EQ(Colour(spacer, P::BackgroundColor), Theme(ThemeColor::Transparent));
}

}  // namespace
