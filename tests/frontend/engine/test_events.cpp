#include "engine_fixture.h"

#include <climits>
#include <functional>

#include "frontend/engine/input.h"

using namespace docengine;
using enginetest::EngineTest;

namespace {

struct Recorder : EventListener {
    std::vector<std::string>* log;
    std::string name;
    std::function<void(Event&)> action;
    Recorder(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
    void ProcessEvent(Event& e) override {
        static const char* phases[] = {"none", "capture", "target", "", "bubble"};
        log->push_back(name + ":" + e.GetType() + ":" + phases[static_cast<int>(e.GetPhase())]);
        if (action) action(e);
    }
};

}  // namespace

class EventTest : public EngineTest {
protected:
    ElementDocument* doc = nullptr;
    std::vector<std::string> seen;
    std::vector<std::unique_ptr<Recorder>> recorders;
    void SetUp() override {
        EngineTest::SetUp();
        doc = MakeDocument("button { display: block; width: 100px; height: 40px; tab-index: auto; }");
    }
    Recorder* Listen(Element* e, const std::string& name, EventId id, bool capture) {
        recorders.push_back(std::make_unique<Recorder>(&seen, name));
        e->AddEventListener(id, recorders.back().get(), capture);
        return recorders.back().get();
    }
};

TEST_F(EventTest, CaptureTargetBubbleOrder) {
    Element* a = Add(doc, "div");
    Element* b = Add(a, "div");
    Listen(doc, "doc", EventId::Click, true);
    Listen(doc, "doc", EventId::Click, false);
    Listen(a, "a", EventId::Click, true);
    Listen(a, "a", EventId::Click, false);
    Listen(b, "b", EventId::Click, false);
    Listen(b, "b-cap", EventId::Click, true);
    EXPECT_TRUE(b->DispatchEvent(EventId::Click, {{"mouse_x", 1.0f}}));
    std::vector<std::string> want = {"doc:click:capture", "a:click:capture", "b:click:target",
                                     "b-cap:click:target", "a:click:bubble", "doc:click:bubble"};
    EXPECT_EQ(seen, want);
}

// A parameter given as text is read as an int by its leading digits, held to
// the int range however many there are.
TEST_F(EventTest, ATextParameterReadsAsAnIntInsideTheIntRange) {
    Element* a = Add(doc, "div");
    const struct {
        const char* text;
        int want;
    } rows[] = {{"12abc", 12}, {"-7", -7}, {"99999999999", INT_MAX}, {"-99999999999", INT_MIN},
                {"1000000000000000000000000000000", INT_MAX}, {"none", 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        int read = 1;
        Listen(a, "a", EventId::Click, false)->action = [&](Event& e) { read = e.GetParameter("n", 1); };
        a->DispatchEvent(EventId::Click, {{"n", std::string(row.text)}});
        EXPECT_EQ(read, row.want);
    }
}

TEST_F(EventTest, StopPropagationEndsTheDispatch) {
    Element* a = Add(doc, "div");
    Element* b = Add(a, "div");
    Listen(doc, "doc", EventId::Keydown, false);
    Listen(a, "a", EventId::Keydown, true)->action = [](Event& e) { e.StopPropagation(); };
    Listen(b, "b", EventId::Keydown, false);
    EXPECT_FALSE(b->DispatchEvent(EventId::Keydown));
    EXPECT_EQ(seen, (std::vector<std::string>{"a:keydown:capture"}));
    seen.clear();
    // Focus does not bubble.
    Listen(a, "a", EventId::Focus, false);
    Listen(b, "b", EventId::Focus, false);
    b->DispatchEvent(EventId::Focus);
    EXPECT_EQ(seen, (std::vector<std::string>{"b:focus:target"}));
}

TEST_F(EventTest, MouseInputMakesHoverClickAndActive) {
    Element* btn = Add(doc, "button", "margin-left: 50px; margin-top: 50px;");
    Element* label = Add(btn, "div", "height: 20px;");
    Listen(btn, "btn", EventId::Mouseover, false);
    Listen(btn, "btn", EventId::Mouseout, false);
    Listen(btn, "btn", EventId::Click, false);
    Listen(btn, "btn", EventId::Mousedown, false);
    Recorder* r = Listen(btn, "btn", EventId::Mouseup, false);
    r->action = [&](Event& e) {
        EXPECT_EQ(e.GetParameter("button", -1), 0);
        EXPECT_EQ(e.GetParameter("mouse_x", 0.0f), 60.0f);
    };
    context->Update();
    context->ProcessMouseMove(60, 60, 0);  // onto the label inside the button
    EXPECT_TRUE(label->IsPseudoClassSet("hover"));
    EXPECT_TRUE(btn->IsPseudoClassSet("hover"));
    context->ProcessMouseButtonDown(0, 0);
    EXPECT_TRUE(btn->IsPseudoClassSet("active"));
    EXPECT_EQ(context->GetFocusElement(), btn);  // the nearest element with tab-index auto
    context->ProcessMouseButtonUp(0, 0);
    EXPECT_FALSE(btn->IsPseudoClassSet("active"));
    context->ProcessMouseMove(5, 5, 0);
    EXPECT_FALSE(btn->IsPseudoClassSet("hover"));
    std::vector<std::string> want = {"btn:mouseover:target", "btn:mouseover:bubble", "btn:mousedown:bubble",
                                     "btn:mouseup:bubble",   "btn:click:bubble",     "btn:mouseout:bubble",
                                     "btn:mouseout:target"};
    EXPECT_EQ(seen, want);
}

TEST_F(EventTest, ALayoutChangeHoversWhatComesUnderThePointerOnlyWhileItIsInTheWindow) {
    Element* under = Add(doc, "div", "width: 100px; height: 100px;");
    context->Update();
    context->ProcessMouseMove(50, 50, 0);
    EXPECT_TRUE(under->IsPseudoClassSet("hover"));
    // The pointer leaves the window; a box then laid out where it was is not hovered.
    context->ProcessMouseLeave();
    EXPECT_FALSE(under->IsPseudoClassSet("hover"));
    Element* over = Add(doc, "div", "position: absolute; left: 0; top: 0; width: 100px; height: 100px;");
    context->Update();
    EXPECT_FALSE(over->IsPseudoClassSet("hover"));
    EXPECT_FALSE(under->IsPseudoClassSet("hover"));
    // Back in the window, and then the box moves away: what lies under the pointer now is hovered.
    context->ProcessMouseMove(50, 50, 0);
    EXPECT_TRUE(over->IsPseudoClassSet("hover"));
    over->SetProperty("left", "200px");
    context->Update();
    EXPECT_FALSE(over->IsPseudoClassSet("hover"));
    EXPECT_TRUE(under->IsPseudoClassSet("hover"));
}

TEST_F(EventTest, PointerEventsNoneIsTransparentToTheMouse) {
    Element* under = Add(doc, "div", "width: 100px; height: 100px;");
    Element* over = Add(doc, "div", "position: absolute; left: 0; top: 0; width: 100px; height: 100px; pointer-events: none;");
    context->Update();
    EXPECT_EQ(context->GetElementAtPoint({10, 10}), under);
    over->SetProperty("pointer-events", "auto");
    context->Update();
    EXPECT_EQ(context->GetElementAtPoint({10, 10}), over);
}

TEST_F(EventTest, DragSendsStartMovesAndEnd) {
    Element* handle = Add(doc, "div", "width: 50px; height: 50px; drag: drag;");
    Listen(handle, "h", EventId::Dragstart, false);
    Listen(handle, "h", EventId::Drag, false);
    Listen(handle, "h", EventId::Dragend, false);
    context->Update();
    context->ProcessMouseMove(10, 10, 0);
    context->ProcessMouseButtonDown(0, 0);
    context->ProcessMouseMove(30, 10, 0);
    context->ProcessMouseMove(200, 10, 0);  // outside: the drag goes on
    context->ProcessMouseButtonUp(0, 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"h:dragstart:target", "h:drag:target", "h:drag:target",
                                              "h:dragend:target"}));
}

TEST_F(EventTest, FocusBlurAndTabOrderWrap) {
    Element* a = Add(doc, "button", "", "a");
    Element* hidden = Add(doc, "button", "display: none;", "hidden");
    Element* group = Add(doc, "div", "focus: none;");
    Element* inside = Add(group, "button", "", "inside");
    Element* b = Add(doc, "button", "", "b");
    (void)hidden;
    (void)inside;
    Listen(a, "a", EventId::Focus, false);
    Listen(a, "a", EventId::Blur, false);
    context->Update();
    EXPECT_TRUE(a->Focus());
    EXPECT_TRUE(a->IsPseudoClassSet("focus"));
    context->ProcessKeyDown(input::KI_TAB, 0);
    EXPECT_EQ(context->GetFocusElement(), b);  // skips the hidden one and the focus:none subtree
    EXPECT_FALSE(a->IsPseudoClassSet("focus"));
    context->ProcessKeyDown(input::KI_TAB, 0);
    EXPECT_EQ(context->GetFocusElement(), a);  // wraps
    context->ProcessKeyDown(input::KI_TAB, input::KM_SHIFT);
    EXPECT_EQ(context->GetFocusElement(), b);
    EXPECT_EQ(seen, (std::vector<std::string>{"a:focus:target", "a:blur:target", "a:focus:target", "a:blur:target"}));
    Element* nofocus = Add(doc, "div", "focus: none;");
    EXPECT_FALSE(nofocus->Focus());
}

// Shift+Tab goes back through the document order: from after a box into its
// last element that takes the focus, through a box inside it to that box's last
// one, past text and a child with focus: none; from the first element it wraps
// round to the document's last, inside the boxes that end the document.
TEST_F(EventTest, ShiftTabGoesBackIntoBoxesToTheirLastFocusableElement) {
    // a, box [b, inner [c, d], e, text, f (focus: none)], z, end [g, deep [h, text]]
    Add(doc, "button", "", "a");
    Element* box = Add(doc, "div", "", "box");
    Add(box, "button", "", "b");
    Element* inner = Add(box, "div", "", "inner");
    Add(inner, "button", "", "c");
    Add(inner, "button", "", "d");
    Add(box, "button", "", "e");
    box->AppendChild(CreateTextNode("text"));
    Add(box, "button", "focus: none;", "f");
    Add(doc, "button", "", "z");
    Element* end = Add(doc, "div", "", "end");
    Add(end, "button", "", "g");
    Element* deep = Add(end, "div", "", "deep");
    Add(deep, "button", "", "h");
    deep->AppendChild(CreateTextNode("text"));
    context->Update();
    const struct {
        const char* from;
        std::vector<std::string> back;  // the focus after each Shift+Tab
    } cases[] = {
        {"z", {"e", "d", "c", "b", "a", "h", "g", "z"}},
        {"a", {"h", "g", "z", "e"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("from ") + c.from);
        ASSERT_TRUE(doc->GetElementById(c.from)->Focus());
        std::vector<std::string> seen_ids;
        for (size_t i = 0; i < c.back.size(); ++i) {
            context->ProcessKeyDown(input::KI_TAB, input::KM_SHIFT);
            Element* focus = context->GetFocusElement();
            seen_ids.push_back(focus != nullptr ? focus->GetId() : "(none)");
        }
        EXPECT_EQ(seen_ids, c.back);
    }
}

TEST_F(EventTest, NavPropertiesMoveFocus) {
    Element* a = Add(doc, "button", "nav-down: #c; nav-right: auto;", "a");
    Element* b = Add(doc, "button", "position: absolute; left: 200px; top: 0;", "b");
    Element* c = Add(doc, "button", "nav-up: none;", "c");
    context->Update();
    a->Focus();
    context->ProcessKeyDown(input::KI_DOWN, 0);
    EXPECT_EQ(context->GetFocusElement(), c);
    context->ProcessKeyDown(input::KI_UP, 0);
    EXPECT_EQ(context->GetFocusElement(), c);  // none: stays
    a->Focus();
    context->ProcessKeyDown(input::KI_RIGHT, 0);
    EXPECT_EQ(context->GetFocusElement(), b);  // spatial: the one to the right
    // A listener that stops the key keeps the engine's navigation out of it.
    a->Focus();
    Listen(doc, "doc", EventId::Keydown, false)->action = [](Event& e) { e.StopPropagation(); };
    context->ProcessKeyDown(input::KI_DOWN, 0);
    EXPECT_EQ(context->GetFocusElement(), a);
}

// Tab from an element that holds others that take the focus goes to the first
// of them, then on through the document order.
TEST_F(EventTest, TabFromAnElementGoesToTheFirstElementInsideIt) {
    Element* outer = Add(doc, "button", "height: auto;", "outer");
    Add(outer, "button", "", "first");
    Add(outer, "button", "", "second");
    Add(doc, "button", "", "after");
    context->Update();
    ASSERT_TRUE(outer->Focus());
    std::vector<std::string> ids;
    for (int i = 0; i < 3; ++i) {
        context->ProcessKeyDown(input::KI_TAB, 0);
        Element* focus = context->GetFocusElement();
        ids.push_back(focus != nullptr ? focus->GetId() : "(none)");
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"first", "second", "after"}));
}

// Arrow keys whose nav property is auto go to the nearest element in their direction
// that lines up with the focus across it before any that does not: Down from a
// prefers the one below it, far off, to a nearer one below and to the right;
// Right prefers the one on its row to a nearer one right and below.
TEST_F(EventTest, AnArrowPrefersTheElementInLineWithTheFocus) {
    Add(doc, "button", "position: absolute; left: 0; top: 0; nav-down: auto; nav-right: auto;", "a");
    Add(doc, "button", "position: absolute; left: 0; top: 300px;", "below");
    Add(doc, "button", "position: absolute; left: 150px; top: 60px;", "below-right");
    Add(doc, "button", "position: absolute; left: 500px; top: 0;", "right");
    Add(doc, "button", "position: absolute; left: 120px; top: 100px;", "right-below");
    context->Update();
    const struct {
        int key;
        const char* to;
    } cases[] = {{input::KI_DOWN, "below"}, {input::KI_RIGHT, "right"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        ASSERT_TRUE(doc->GetElementById("a")->Focus());
        context->ProcessKeyDown(c.key, 0);
        ASSERT_NE(context->GetFocusElement(), nullptr);
        EXPECT_EQ(context->GetFocusElement()->GetId(), c.to);
    }
}

// A document unloaded while one of its events is handled leaves the context at
// the next update, and only it: the other document's elements are still found.
TEST_F(EventTest, ADocumentUnloadedDuringItsEventAloneLeavesTheContext) {
    ElementDocument* other = MakeDocument("button { display: block; width: 100px; height: 40px; }");
    Element* kept = Add(other, "button", "position: absolute; left: 300px; top: 300px;", "kept");
    Element* closer = Add(doc, "button", "", "closer");
    context->Update();
    ASSERT_EQ(context->GetNumDocuments(), 2);
    ASSERT_TRUE(closer->Focus());
    Listen(closer, "closer", EventId::Keydown, false)->action = [&](Event&) { context->UnloadDocument(doc); };
    context->ProcessKeyDown(input::KI_RETURN, 0);
    context->Update();
    EXPECT_EQ(context->GetNumDocuments(), 1);
    EXPECT_EQ(context->GetElementAtPoint({350, 320}), kept);
}

TEST_F(EventTest, KeyParametersReachTheFocusedElement) {
    Element* a = Add(doc, "button");
    context->Update();
    a->Focus();
    Listen(a, "a", EventId::Keydown, false)->action = [](Event& e) {
        EXPECT_EQ(e.GetParameter("key_identifier", 0), input::KI_RETURN);
        EXPECT_EQ(e.GetParameter("ctrl_key", 0), 1);
    };
    context->ProcessKeyDown(input::KI_RETURN, input::KM_CTRL);
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(EventTest, EnterClicksTheFocusedElementUnlessItIsDisabledOrStopped) {
    Element* a = Add(doc, "button");
    Element* b = Add(doc, "button");
    context->Update();
    Listen(a, "a", EventId::Click, false);
    Listen(b, "b", EventId::Click, false);
    a->Focus();
    context->ProcessKeyDown(input::KI_RETURN, 0);
    context->ProcessKeyDown(input::KI_NUMPADENTER, 0);
    context->ProcessKeyDown(input::KI_SPACE, 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"a:click:target", "a:click:target"}));
    seen.clear();
    a->SetAttribute("disabled", "");
    context->ProcessKeyDown(input::KI_RETURN, 0);
    b->Focus();
    Listen(b, "stop", EventId::Keydown, false)->action = [](Event& e) { e.StopPropagation(); };
    context->ProcessKeyDown(input::KI_RETURN, 0);
    EXPECT_EQ(seen, std::vector<std::string>{"stop:keydown:target"}) << "no click from a disabled or stopped key";
}

namespace {
struct NamedCallbacks : EventListenerInstancer {
    std::vector<std::unique_ptr<Recorder>> made;
    std::vector<std::string>* log;
    EventListener* InstanceEventListener(const std::string& value, Element*) override {
        if (value.rfind("known:", 0) != 0) return nullptr;
        made.push_back(std::make_unique<Recorder>(log, value));
        return made.back().get();
    }
};
}  // namespace

TEST_F(EventTest, EventAttributesUseTheListenerInstancer) {
    NamedCallbacks inst;
    inst.log = &seen;
    SetEventListenerInstancer(&inst);
    Element* a = Add(doc, "div");
    a->SetAttribute("onclick", "known:go");
    a->SetAttribute("onmouseover", "unknown:x");
    a->DispatchEvent(EventId::Click);
    a->DispatchEvent(EventId::Mouseover);
    SetEventListenerInstancer(nullptr);
    EXPECT_EQ(seen, (std::vector<std::string>{"known:go:click:target"}));
    context->UnloadDocument(doc);  // the instancer owns the listeners: it must outlive the elements
}

TEST_F(EventTest, ListenerDestroyingItsElementDuringDispatchIsSafe) {
    Element* a = Add(doc, "div");
    Element* b = Add(a, "div");
    Listen(a, "a", EventId::Click, false);
    Listen(b, "b", EventId::Click, false)->action = [&](Event&) { doc->RemoveChild(a); };
    b->DispatchEvent(EventId::Click);
    EXPECT_EQ(seen, (std::vector<std::string>{"b:click:target"}));
    EXPECT_EQ(doc->GetNumChildren(), 0);
}

TEST_F(EventTest, WheelScrollsTheNearestScrollableBox) {
    Element* outer = Add(doc, "div", "width: 100px; height: 100px; overflow-y: auto; line-height: 10px;");
    Element* box = Add(outer, "div", "width: 100px; height: 100px; overflow-y: auto; line-height: 10px;");
    for (int i = 0; i < 10; ++i) Add(box, "div", "height: 50px;");
    Add(outer, "div", "height: 50px;");
    context->Update();
    context->ProcessMouseMove(10, 10, 0);
    // A notch moves a row of the box under the pointer (its rows are taller than three lines).
    EXPECT_FALSE(context->ProcessMouseWheel(1.0f, 0));
    log.now += 1;
    context->Update();
    EXPECT_EQ(box->GetScrollTop(), 50);
    EXPECT_EQ(outer->GetScrollTop(), 0);
    context->ProcessMouseWheel(-5.0f, 0);
    log.now += 1;
    context->Update();
    EXPECT_EQ(box->GetScrollTop(), 0);
    // At its end, the box around it moves instead, by three of its lines; nothing
    // moves up from the top.
    box->SetScrollTop(400);
    EXPECT_FALSE(context->ProcessMouseWheel(1.0f, 0));
    log.now += 1;
    context->Update();
    EXPECT_EQ(box->GetScrollTop(), 400);
    EXPECT_EQ(outer->GetScrollTop(), 30);
    outer->SetScrollTop(0);
    box->SetScrollTop(0);
    context->ProcessMouseWheel(-1.0f, 0);
    log.now += 1;
    context->Update();
    EXPECT_EQ(box->GetScrollTop(), 0);
    EXPECT_EQ(outer->GetScrollTop(), 0);
}

TEST_F(EventTest, ShownDocumentsStackAndHidingBlursTheirFocus) {
    Element* a = Add(doc, "button", "", "a");
    ElementDocument* top = MakeDocument("button { display: block; width: 100px; height: 40px; tab-index: auto; }");
    Element* t = Add(top, "button", "", "t");
    t->SetAttribute("autofocus", "");
    context->Update();
    top->Show();
    EXPECT_EQ(context->GetFocusElement(), t);
    EXPECT_EQ(context->GetElementAtPoint({5, 5}), t);  // the later document is on top
    doc->PullToFront();
    EXPECT_EQ(context->GetElementAtPoint({5, 5}), a);
    top->Hide();
    EXPECT_EQ(context->GetFocusElement(), nullptr);
    EXPECT_FALSE(t->IsPseudoClassSet("focus"));
}

TEST_F(EventTest, HitTestingFollowsTransforms) {
    Element* e = Add(doc, "div", "position: absolute; left: 0; top: 0; width: 20px; height: 20px;");
    e->SetProperty("transform", "translate(50dp, 0px)");
    context->SetDensityIndependentPixelRatio(2.0f);
    context->Update();
    EXPECT_EQ(context->GetElementAtPoint({105, 5}), e);
    EXPECT_NE(context->GetElementAtPoint({5, 5}), e);
    e->SetProperty("transform", "scale(2)");
    context->Update();
    EXPECT_EQ(context->GetElementAtPoint({-5 + 10, 25}), e);  // the box grew around its centre to -10..30
}
