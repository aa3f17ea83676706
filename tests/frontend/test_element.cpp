// The element tree: state styles, the enabled state parents pass down, text,
// and the translation of document events into the frontend's own.
#include "frontend/engine/input.h"
#include "frontend/mod_callbacks.h"
#include "tests/frontend/ui_fixture.h"

namespace {

using namespace vuderuui;
using docengine::Colourb;
using P = docengine::PropertyId;

// Builds small element trees in a live context and checks what reaches the document and what comes
// back from it. The fixture supplies the context and its root; the tests make probe elements
// there, change them through the frontend's methods, and read the result from the document element
// behind each. In the other direction they dispatch document events, and the probe records the
// translated ones in order, before it throws if told to. Some effects wait for a later step, so
// several tests call process_updates or Layout before they look.
class ElementProbe : public Element {
public:
    using Element::Element;
    std::string get_type_name() const override { return "Probe"; }
    void process_event(const Event& event) override {
        // Update events are dropped, so the exact counts the tests expect of seen do not depend on
        // how many update passes ran.
        if (event.type == EventType::Update) return;
        seen.push_back(event);
        if (throw_on != EventType::None && event.type == throw_on) throw std::runtime_error("widget failed");
    }
    std::vector<Event> seen;
    EventType throw_on = EventType::None;
};

class ElementTest : public uitest::ContextTest {
protected:
    // The context creates the element and the raw pointer does not own it. The mask holds the
    // event types the element is to receive, none by default; text makes it a text element, which
    // takes text but records no children.
    ElementProbe* Make(Element* parent, uint32_t mask = 0, const char* tag = "div", bool text = false) {
        return context.create_element<ElementProbe>(parent, mask, tag, text);
    }
    const Property* Local(Element* e, P id) { return e->get_rml_element()->GetLocalProperty(id); }
};

TEST_F(ElementTest, TextIsEscapedAndOnlyForTextElements) {
    // The escaping goes over the source text once. An ampersand that it puts in itself for the
    // less-than sign is not escaped again, and a newline turns into a line break tag.
    EXPECT_EQ(escape_element_text("a<b&\"c\"\nd"), "a&lt;b&amp;&quot;c&quot;<br/>d");
    ElementProbe* box = Make(root);
    ElementProbe* label = Make(root, 0, "div", true);
    box->set_text("ignored");
    label->set_text("x > y");
    context.process_updates();
    EXPECT_EQ(box->get_rml_element()->GetNumChildren(), 0);
    EXPECT_EQ(label->get_rml_element()->GetInnerText(), "x > y");
    Make(label);  // a text element does not record children
    EXPECT_TRUE(label->get_children().empty());
}

// A text element records no children: one made or moved under it has no parent
// (it would outlive the text element, and its own end would then edit the freed
// element's list of children) and goes with the context's loose elements.
TEST_F(ElementTest, AnElementUnderATextElementHasNoParentToOutlive) {
    ElementProbe* label = Make(root, 0, "div", true);
    ElementProbe* made = Make(label);
    EXPECT_EQ(made->get_parent(), nullptr);
    ElementProbe* box = Make(root);
    ElementProbe* moved = Make(box);
    // A refused parent still ends the old tie: moved leaves the list of box, as checked below, and
    // does not stay in two places.
    moved->set_parent(label);
    EXPECT_EQ(moved->get_parent(), nullptr);
    EXPECT_TRUE(box->get_children().empty());
    EXPECT_TRUE(label->get_children().empty());
    // The text element goes first, while made and moved live on. Neither may hold a pointer to it,
    // since made is destroyed afterwards and moved later still.
    context.destroy_element(label);
    // Both are still the context's, and are destroyed with it: one now, one at its end.
    context.destroy_element(made);
    ElementProbe* after = Make(root);
    EXPECT_EQ(after->get_parent(), root);
}

TEST_F(ElementTest, AStyleAppliesWhileAllItsStatesAreEnabled) {
    ElementProbe* e = Make(root);
    Style* both = context.create_style();
    both->set_color(Color{1, 1, 1, 255});
    e->add_style(both, std::vector<std::string>{"hover", "checked"});
    e->set_style_enabled("hover", true);
    EXPECT_EQ(Local(e, P::Color), nullptr);
    e->set_style_enabled("checked", true);
    ASSERT_NE(Local(e, P::Color), nullptr);
    EXPECT_EQ(Local(e, P::Color)->colour, (Colourb{1, 1, 1, 255}));
    e->set_style_enabled("hover", true);  // twice: no further effect
    e->set_style_enabled("hover", false);
    // States are on or off and not counted: two enables of hover are undone by one disable, and
    // checked is untouched by it.
    EXPECT_FALSE(e->is_style_enabled("hover"));
    EXPECT_TRUE(e->is_style_enabled("checked"));
}

// A colour that only an inactive style set is taken off the element again (it
// used to stay: a hover colour remained after the pointer left). State names are
// kept as strings of their own, not views of the caller's temporaries.
TEST_F(ElementTest, AStyleThatBecomesInactiveTakesItsPropertiesAlong) {
    ElementProbe* e = Make(root);
    // The element's own background is set before the style, so there is a value to fall back to:
    // 10,10,10 gives way to 0,200,0 while hover is on and returns after it. The text colour has no
    // own value and goes back to null.
    e->set_background_color(Color{10, 10, 10, 255});
    Style* hover = context.create_style();
    hover->set_color(Color{200, 0, 0, 255});
    hover->set_background_color(Color{0, 200, 0, 255});
    // The sum is a temporary that dies at the end of the statement, so a stored view of it would
    // dangle by the time hover is enabled.
    e->add_style(hover, std::string("hov") + "er");
    e->set_style_enabled(std::string("hov") + "er", true);
    EXPECT_EQ(Local(e, P::Color)->colour, (Colourb{200, 0, 0, 255}));
    EXPECT_EQ(Local(e, P::BackgroundColor)->colour, (Colourb{0, 200, 0, 255}));
    e->set_style_enabled("hover", false);
    EXPECT_EQ(Local(e, P::Color), nullptr) << "only the style had set it";
    EXPECT_EQ(Local(e, P::BackgroundColor)->colour, (Colourb{10, 10, 10, 255})) << "the element's own value again";
}

TEST_F(ElementTest, AStyleWithoutNamesWaitsForTheNextApply) {
    ElementProbe* e = Make(root);
    Style* always = context.create_style();
    always->set_opacity(0.5f);
    e->add_style(always, std::vector<std::string>{});
    // With an empty list there is no state left to wait for, yet adding the style does not touch
    // the element; apply_styles does.
    EXPECT_EQ(Local(e, P::Opacity), nullptr);
    e->apply_styles();
    EXPECT_EQ(Local(e, P::Opacity)->number, 0.5f);
}

TEST_F(ElementTest, DisablingAParentReachesEveryDescendant) {
    uint32_t mask = event_bit(EventType::Enable);
    ElementProbe* parent = Make(root, mask);
    ElementProbe* child = Make(parent, mask);
    ElementProbe* off_child = Make(parent, mask);
    ElementProbe* grandchild = Make(child, mask);
    off_child->set_enabled(false);
    off_child->seen.clear();
    parent->set_enabled(false);
    for (ElementProbe* p : {parent, child, grandchild}) {
        EXPECT_TRUE(p->get_rml_element()->HasAttribute("disabled"));
        ASSERT_EQ(p->seen.size(), 1u);
        EXPECT_FALSE(std::get<EventEnable>(p->seen[0].variant).active);
    }
    EXPECT_TRUE(off_child->seen.empty()) << "already disabled";
    // An element is enabled when its own flag and its parent's state both allow it. The child
    // comes back with the parent, while off_child, switched off by its own call, does not.
    parent->set_enabled(true);
    EXPECT_FALSE(child->get_rml_element()->HasAttribute("disabled"));
    EXPECT_TRUE(off_child->get_rml_element()->HasAttribute("disabled")) << "its own flag stays off";
    EXPECT_FALSE(off_child->is_enabled());
    child->seen.clear();
    child->set_enabled(true);
    EXPECT_TRUE(child->seen.empty()) << "no event without a change";
}

TEST_F(ElementTest, DestroyingAWrappingElementLeavesItsDocumentElement) {
    ElementProbe* parent = Make(root);
    Make(parent, 0, "span");
    auto wrapper = parent->get_child_by_tag("span");
    docengine::Element* span = wrapper->get_rml_element();
    // The wrapper stands for a document element that already existed and does not own it, so span
    // must still be the first child after the reset. The pointer was taken before, as the wrapper
    // is gone by then.
    wrapper.reset();
    EXPECT_EQ(parent->get_rml_element()->GetChild(0), span);
    EXPECT_THROW(parent->get_child_by_tag("table"), std::runtime_error);
    ElementProbe* select = Make(root, 0, "select");
    Element* option = select->add_option("One", "1");
    ASSERT_NE(option, nullptr);
    EXPECT_EQ(option->get_rml_element()->GetAttribute("value", ""), "1");
    EXPECT_EQ(parent->add_option("x", "y"), nullptr);
}

TEST_F(ElementTest, MovingAnElementCarriesItsDocumentElement) {
    ElementProbe* a = Make(root);
    ElementProbe* b = Make(root);
    ElementProbe* moving = Make(a);
    moving->set_parent(b);
    EXPECT_TRUE(a->get_children().empty());
    EXPECT_EQ(b->get_children(), std::vector<Element*>{moving});
    EXPECT_EQ(moving->get_rml_element()->GetParentNode(), b->get_rml_element());
    EXPECT_EQ(a->get_rml_element()->GetNumChildren(), 0);
}

TEST_F(ElementTest, MouseButtonsClicksAndBubbling) {
    Layout();
    // The parent asks for clicks, buttons and hover, the child for hover alone. Events sent to the
    // child's document element therefore show which kinds climb to the parent and which stop at
    // the target.
    ElementProbe* parent = Make(root, events(EventType::Click, EventType::MouseButton, EventType::Hover));
    parent->set_width(100, Unit::Px);
    parent->set_height(100, Unit::Px);
    ElementProbe* child = Make(parent, events(EventType::Hover));
    child->set_width(50, Unit::Px);
    child->set_height(50, Unit::Px);
    Layout();
    docengine::Element* rml_child = child->get_rml_element();
    rml_child->DispatchEvent(docengine::EventId::Mousedown, {{"button", 1}, {"mouse_x", 5.0f}, {"mouse_y", 6.0f}});
    rml_child->DispatchEvent(docengine::EventId::Mouseup, {{"button", 4}});
    rml_child->DispatchEvent(docengine::EventId::Click, {{"mouse_x", 7.0f}, {"mouse_y", 8.0f}});
    rml_child->DispatchEvent(docengine::EventId::Mouseover, {});
    ASSERT_EQ(parent->seen.size(), 2u) << "button 4 sends nothing; hover stays with the target";
    // The press comes first and the click second, as they were dispatched. Document button 1 is
    // the right one; the release of button 4 leaves no entry between them.
    const auto& press = std::get<EventMouseButton>(parent->seen[0].variant);
    EXPECT_EQ(press.button, MouseButton::Right);
    EXPECT_TRUE(press.pressed);
    EXPECT_EQ(press.x, 5.0f);
    const auto& click = std::get<EventClick>(parent->seen[1].variant);
    EXPECT_EQ(click.x, 7.0f);
    EXPECT_EQ(click.y, 8.0f);
    ASSERT_EQ(child->seen.size(), 1u);
    EXPECT_EQ(child->seen[0].type, EventType::Hover);
}

TEST_F(ElementTest, KeysBecomeNavigateAndMenuActions) {
    ElementProbe* e = Make(root, events(EventType::Navigate, EventType::MenuAction));
    e->get_rml_element()->DispatchEvent(docengine::EventId::Keydown,
                                        {{"key_identifier", static_cast<int>(docengine::input::KI_DOWN)}});
    e->get_rml_element()->DispatchEvent(docengine::EventId::Keydown,
                                        {{"key_identifier", static_cast<int>(docengine::input::KI_RETURN)}});
    ASSERT_EQ(e->seen.size(), 2u);
    EXPECT_EQ(std::get<EventNavigate>(e->seen[0].variant).direction, NavDirection::Down);
    EXPECT_EQ(std::get<EventMenuAction>(e->seen[1].variant).action, 1);
}

TEST_F(ElementTest, ChangeDeliversTheValueAsText) {
    ElementProbe* e = Make(root, events(EventType::Text), "input");
    e->set_input_text("typed");
    // The event carries no value of its own, so the text delivered has to be read from the
    // element, where set_input_text put it.
    e->get_rml_element()->DispatchEvent(docengine::EventId::Change, {});
    ASSERT_EQ(e->seen.size(), 1u);
    EXPECT_EQ(std::get<EventText>(e->seen[0].variant).text, "typed");
}

TEST_F(ElementTest, CallbacksAreQueuedInOrderBeforeTheWidgetReacts) {
    ElementProbe* e = Make(root, events(EventType::Click));
    e->register_callback(context, 0x80400000, 7);
    e->register_callback(context, 0x80400100, 8);
    // One click queues an entry for each registered callback, in the order of registration. The
    // third take then fails, which shows that nothing is queued twice.
    e->get_rml_element()->DispatchEvent(docengine::EventId::Click, {});
    QueuedCallback first, second, none;
    ASSERT_TRUE(take_ui_callback(first));
    ASSERT_TRUE(take_ui_callback(second));
    EXPECT_FALSE(take_ui_callback(none));
    EXPECT_EQ(first.callback.callback, 0x80400000u);
    EXPECT_EQ(second.callback.userdata, 8u);
    EXPECT_EQ(first.resource, e->get_resource_id());
    EXPECT_EQ(first.event.type, EventType::Click);
    EXPECT_EQ(e->seen.size(), 1u);
}

// A widget that throws while reacting no longer leaves the event's context open
// on the thread (nor the caller's context closed).
TEST_F(ElementTest, AThrowingWidgetLeavesTheContextsAsTheyWere) {
    ElementProbe* e = Make(root, events(EventType::Click));
    e->throw_on = EventType::Click;
    // The fixture's context is closed and another opened, so the dispatch has to switch to the
    // element's context by itself and then return to other, even with an exception on the way.
    context.close();
    ContextId other = create_context();
    other.open();
    e->get_rml_element()->DispatchEvent(docengine::EventId::Click, {});
    EXPECT_EQ(get_current_context(), other);
    EXPECT_EQ(e->seen.size(), 1u);
    other.close();
    context.open();  // not left locked by the dispatch
}

TEST_F(ElementTest, FocusIsRememberedOneUpdateLater) {
    ElementProbe* a = Make(root, events(EventType::Focus));
    a->enable_focus();
    Layout();
    context.close();
    a->get_rml_element()->Focus();
    context.open();
    ASSERT_EQ(a->seen.size(), 1u);
    EXPECT_TRUE(std::get<EventFocus>(a->seen[0].variant).active);
    // The event arrives at once, but the root's memory of the focused element is filled in by
    // process_updates.
    EXPECT_EQ(root->get_last_focused(), nullptr);
    context.process_updates();
    EXPECT_EQ(root->get_last_focused(), a);
    context.destroy_element(a);
    // A destroyed element must also leave this memory, or the root would hand out a pointer to
    // freed storage.
    EXPECT_EQ(root->get_last_focused(), nullptr);
}

}  // namespace
