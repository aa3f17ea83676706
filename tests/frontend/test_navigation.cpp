// Arrow-key navigation through navigation containers, on fixed geometry: every
// element is placed absolutely, so the nearest-element searches see known boxes.
#include "frontend/engine/input.h"
#include "tests/frontend/ui_fixture.h"

namespace {

using namespace vuderuui;
namespace ki = docengine::input;

// Builds small trees of navigation containers and focusable boxes, sends arrow keys through the
// document context and checks which element has the focus afterwards. Elements are created while
// the context is open; Press closes it around the key and opens it again, so a test can add boxes
// or change settings between presses. Three tests also call handle_navigation, enter_nav_target or
// find_nav_target directly, to read a result or set up a state that a press alone would not give
// them.
class Navigation : public uitest::ContextTest {
protected:
    Element* Box(Element* parent, float x, float y, float w, float h, bool focusable = true) {
        Element* e = context.create_element<Element>(parent, 0u, "div");
        e->set_position(Position::Absolute);
        e->set_left(x, Unit::Px);
        e->set_top(y, Unit::Px);
        e->set_width(w, Unit::Px);
        e->set_height(h, Unit::Px);
        if (focusable) e->enable_focus();
        return e;
    }
    Element* Container(Element* parent, NavigationType type) {
        Element* e = context.create_element<Element>(parent, 0u, "div");
        e->set_as_navigation_container(type);
        return e;
    }
    // Focuses `from`, presses the key as the UI does, and returns what has focus.
    Element* Press(Element* from, int key) {
        // Boxes added since the last press have no geometry until this layout, and the
        // nearest-element searches read it.
        Layout();
        context.close();
        // A null `from` leaves the focus where the previous step put it.
        if (from) from->focus();
        ui_document_context().ProcessKeyDown(key, 0);
        context.open();
        return context.get_focused_element();
    }
};

TEST_F(Navigation, AColumnClimbsOutAtItsEndOrWraps) {
    Element* column = Container(root, NavigationType::Vertical);
    Element* a = Box(column, 0, 0, 100, 20);
    Element* b = Box(column, 0, 30, 100, 20);
    Element* c = Box(column, 0, 60, 100, 20);
    Element* below = Box(root, 0, 200, 100, 20);
    EXPECT_EQ(Press(a, ki::KI_DOWN), b);
    EXPECT_EQ(Press(c, ki::KI_DOWN), below) << "climbs to the enclosing container";
    EXPECT_EQ(Press(below, ki::KI_UP), c) << "entering a column from below takes its last";
    // From here the column keeps the move to itself: Down on c returns to a, although `below`
    // still follows the column in root.
    column->set_nav_wrapping(true);
    EXPECT_EQ(Press(c, ki::KI_DOWN), a);
    EXPECT_EQ(Press(a, ki::KI_UP), c);
}

TEST_F(Navigation, TheOuterEdgeConsumesTheKeyAndKeepsTheFocus) {
    Element* a = Box(root, 0, 0, 100, 20);
    Element* b = Box(root, 0, 30, 100, 20);
    EXPECT_EQ(Press(b, ki::KI_DOWN), b);
    EXPECT_EQ(Press(a, ki::KI_UP), a);
    // With nothing focused the key is not handled.
    context.close();
    ui_document_context().SetFocus(nullptr, false);
    context.open();
    Layout();
    // The event is built by hand and put in the bubble phase so that root's handler can be called
    // directly: its return value tells "not handled" apart from "handled, focus kept", which Press
    // cannot.
    docengine::Event dummy(docengine::EventId::Keydown, "keydown", nullptr, {{"key_identifier", int(ki::KI_DOWN)}});
    dummy.SetPhase(docengine::EventPhase::Bubble);
    EXPECT_FALSE(root->handle_navigation(dummy));
}

TEST_F(Navigation, GridLinesKeepThePositionInsideTheLine) {
    // The outer container steps between lines and each inner one steps along its own line, so Down
    // leaves a row while Left and Right stay in it.
    Element* grid = Container(root, NavigationType::GridVertical);
    Element* row1 = Container(grid, NavigationType::GridHorizontal);
    Element* row2 = Container(grid, NavigationType::GridHorizontal);
    Element* row3 = Container(grid, NavigationType::GridHorizontal);
    std::vector<Element*> r1, r2, r3;
    for (int i = 0; i < 4; ++i) r1.push_back(Box(row1, i * 50.0f, 0, 40, 20));
    for (int i = 0; i < 2; ++i) r2.push_back(Box(row2, i * 50.0f, 30, 40, 20));
    for (int i = 0; i < 4; ++i) r3.push_back(Box(row3, i * 50.0f, 60, 40, 20));
    // Index 2 has no counterpart in row2, which holds only indexes 0 and 1, so the move ends on
    // index 1.
    EXPECT_EQ(Press(r1[2], ki::KI_DOWN), r2[1]) << "the shorter row's last item";
    EXPECT_EQ(Press(r1[1], ki::KI_DOWN), r2[1]);
    EXPECT_EQ(Press(r2[1], ki::KI_DOWN), r3[1]);
    EXPECT_EQ(Press(r1[2], ki::KI_RIGHT), r1[3]) << "left and right move inside the row";
    EXPECT_EQ(Press(r1[2], ki::KI_LEFT), r1[1]);
}

TEST_F(Navigation, EnteringARowTakesItsPrimaryFocusOrTheNearestChild) {
    Element* top = Box(root, 160, 0, 40, 20);
    Element* row = Container(root, NavigationType::Horizontal);
    Element* left = Box(row, 0, 100, 40, 20);
    Element* middle = Box(row, 150, 100, 40, 20);
    Element* right = Box(row, 300, 100, 40, 20);
    (void)left;
    (void)right;
    // `top` spans x 160 to 200 and overlaps `middle` (150 to 190); `left` ends 120 px before it
    // and `right` starts 100 px after it.
    EXPECT_EQ(Press(top, ki::KI_DOWN), middle) << "nearest to the element that had focus";
    // Primary focus is stronger than distance: the same press now passes over the overlapping
    // `middle`.
    right->set_as_primary_focus(true);
    EXPECT_EQ(Press(top, ki::KI_DOWN), right);
}

TEST_F(Navigation, NearestContainersPickTheSmallestGapOnThePressedSide) {
    Element* free = Container(root, NavigationType::Nearest);
    Element* from = Box(free, 100, 100, 50, 50);
    Element* far = Box(free, 300, 100, 50, 50);
    Element* near_low = Box(free, 200, 300, 50, 50);
    Element* near_level = Box(free, 200, 120, 50, 50);
    Element* overlapping = Box(free, 140, 0, 50, 50);  // overlaps horizontally: not on the right
    (void)far;
    (void)near_low;
    (void)overlapping;
    // `from` ends at x 150, so both boxes at x 200 have a gap of 50. `near_level` spans y 120 to
    // 170 and overlaps `from` vertically, while `near_low` starts 150 px below it.
    EXPECT_EQ(Press(from, ki::KI_RIGHT), near_level) << "equal horizontal gaps: the smaller vertical one";
    // Its horizontal gap is 160 - 150 = 10 against 50, which decides the move despite 250 px of
    // vertical distance.
    Element* nearer = Box(free, 160, 400, 50, 50);
    EXPECT_EQ(Press(from, ki::KI_RIGHT), nearer) << "the smallest horizontal gap wins first";
}

TEST_F(Navigation, DisabledAndUnfocusableElementsAreNeverTargets) {
    Element* column = Container(root, NavigationType::Vertical);
    Element* a = Box(column, 0, 0, 100, 20);
    Element* off = Box(column, 0, 30, 100, 20);
    Element* none = Box(column, 0, 60, 100, 20);
    Element* d = Box(column, 0, 90, 100, 20);
    // Being disabled and being unfocusable are separate states, so the column holds one box of
    // each between a and d.
    off->set_enabled(false);
    none->set_focusable(false);
    EXPECT_EQ(Press(a, ki::KI_DOWN), d);
    // A container whose subtree yields no target drops out of its parent's list.
    Element* empty_row = Container(column, NavigationType::Horizontal);
    Box(empty_row, 0, 120, 10, 10, false);
    Element* e = Box(column, 0, 150, 100, 20);
    EXPECT_EQ(Press(d, ki::KI_DOWN), e);
}

// Entering a row whose only child is the element that had focus (a wrap back into
// its own subtree) found no nearest child and followed a null pointer.
TEST_F(Navigation, EnteringASubtreeThatHoldsOnlyTheFocusedElementIsSafe) {
    Element* column = Container(root, NavigationType::Vertical);
    column->set_nav_wrapping(true);
    Element* row = Container(column, NavigationType::Horizontal);
    Element* only = Box(row, 0, 0, 40, 20);
    // The column wraps and the row is its one child, so Down leads back into the row it started
    // from.
    EXPECT_EQ(Press(only, ki::KI_DOWN), only);
    NavMove move{1, NavigationType::Vertical, NavDirection::Down, only};
    // The navigation lists are emptied and rebuilt from root, so that enter_nav_target can be
    // called without a key press, with `only` as both the focused element and the row's single
    // child.
    root->nav_children_mutable().clear();
    rebuild_nav_children(root, root, only);
    EXPECT_EQ(enter_nav_target(move, row), only);
}

TEST_F(Navigation, NoFocusedElementInItsContainerIsReported) {
    Element* column = Container(root, NavigationType::Vertical);
    Element* a = Box(column, 0, 0, 100, 20);
    NavMove move{1, NavigationType::Vertical, NavDirection::Down, a};
    // With its list emptied, the column no longer knows a, so the search has no starting place and
    // must throw instead of returning a target.
    column->nav_children_mutable().clear();
    EXPECT_THROW(find_nav_target(move, a, -1), std::runtime_error);
}

}  // namespace
