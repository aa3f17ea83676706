// UI contexts: the per-thread open/close protocol with its fatal reports, the
// registry, and the resources and queued work inside a context.
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "frontend/ui_state.h"
#include "tests/frontend/ui_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace vuderuui;

// An element that records the events it handles.
class Probe : public Element {
public:
    using Element::Element;
    std::string get_type_name() const override { return "Probe"; }
    // Logs the event and then, if asked, queues one more update from inside the running pass. The
    // flag is cleared first, so the follow-up pass doesn't queue again and the chain ends after
    // one repeat.
    void process_event(const Event& event) override {
        seen.push_back(event.type);
        if (event.type == EventType::Update && requeue_on_update) {
            requeue_on_update = false;
            queue_update();
        }
    }
    std::vector<EventType> seen;
    bool requeue_on_update = false;
};

// The alias below gives this fixture a second suite name ending in DeathTest. GoogleTest runs
// suites with such names before the others, ahead of tests that start threads.
class UiContext : public uitest::UiTest {};
using UiContextDeathTest = UiContext;

struct Misuse {
    const char* name;
    std::function<void()> act;
    int code;
};

// Each sequence runs in a child process, so it may leave contexts open or die halfway without
// affecting the next case or the test process itself.
TEST_F(UiContextDeathTest, EachMisuseEndsTheProcessWithItsMessage) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Misuse cases[] = {
        {"open twice", [] { ContextId id = create_context(); id.open(); id.open(); }, 0},
        {"open a destroyed context", [] { ContextId id = create_context(); destroy_context(id); id.open(); }, 1},
        {"close with none open", [] { create_context().close(); }, 2},
        {"close another", [] { ContextId a = create_context(); ContextId b = create_context(); a.open(); b.close(); }, 3},
        {"destroy twice", [] { ContextId id = create_context(); destroy_context(id); destroy_context(id); }, 4},
        {"current with none open", [] { get_current_context(); }, 5},
        {"create with none open", [] { create_context().create_style(); }, 6},
        {"create in another", [] { ContextId a = create_context(); ContextId b = create_context(); a.open(); b.create_style(); }, 7},
        {"update with none open", [] { create_context().queue_element_update(ResourceId(0x00100000)); }, 8},
        {"update an unknown element", [] { ContextId a = create_context(); a.open(); a.queue_element_update(ResourceId(0x40100005)); }, 9},
        {"text with none open", [] { create_context().queue_set_text(nullptr, "x"); }, 10},
        {"get with none open", [] { ContextId::get_resource(ResourceId(0x00100000)); }, 12},
        {"get an unknown id", [] { ContextId a = create_context(); a.open(); ContextId::get_resource(ResourceId(0x00100009)); }, 13},
        {"destroy with none open", [] { create_context().destroy_resource(ResourceId(0x00100000)); }, 14},
        {"destroy a resource twice",
         [] {
             ContextId a = create_context();
             a.open();
             Style* s = a.create_style();
             // The id is taken before the first destroy, as the style must not be read after it.
             // The second destroy then names a resource that is already gone.
             ResourceId id = s->get_resource_id();
             a.destroy_resource(id);
             a.destroy_resource(id);
         },
         16},
        {"document of a destroyed context", [] { ContextId id = create_context(); destroy_context(id); id.get_document(); }, 17},
        {"autofocus of a destroyed context", [] { ContextId id = create_context(); destroy_context(id); id.get_autofocus_element(); }, 18},
        {"process another context's work", [] { create_context().process_updates(); }, 20},
    };
    for (const Misuse& m : cases) {
        SCOPED_TRACE(m.name);
        std::string expected = context_error_message(m.code);
        std::string pattern;
        // Escapes the signs that have a meaning in a regular expression, so the message is matched
        // literally; its closing full stop, for example, gets a backslash.
        for (char c : expected) {
            if (std::string("().[]*+?\\|^${}").find(c) != std::string::npos) pattern += '\\';
            pattern += c;
        }
        // The process has to exit with code 1 and print the exact message, followed, after any
        // text or line breaks, by the words "Function context_error".
        EXPECT_EXIT(m.act(), ::testing::ExitedWithCode(1), pattern + "(.|\n)*Function context_error");
    }
}

TEST(UiContextMessages, PrefixTextAndFullStop) {
    EXPECT_EQ(context_error_message(7),
              "Fatal error in mod - Attempted to create a UI resource in a different UI context than the one that's "
              "open.");
    // 21 has no message of its own and gets the fallback text, with the same prefix and full stop
    // as the others.
    EXPECT_EQ(context_error_message(21), "Fatal error in mod - Unknown UI context error.");
    EXPECT_EQ(context_error_message(0),
              "Fatal error in mod - Attempted to open a UI context without closing another UI context.");
}

// open_if_not_already returns true when the call opened the context and false when it was open
// already; try_close_current_context returns the context it closed, or null. In the same
// situations, a plain open() on an open context or close() with none open ends the process.
TEST_F(UiContext, OpenIfNotAlreadyAndTryCloseAnswerInsteadOfFailing) {
    ContextId id = create_context();
    EXPECT_TRUE(try_close_current_context().is_null());
    EXPECT_TRUE(id.open_if_not_already());
    EXPECT_FALSE(id.open_if_not_already());
    EXPECT_EQ(get_current_context(), id);
    EXPECT_EQ(try_close_current_context(), id);
    EXPECT_TRUE(try_close_current_context().is_null());
}

// open() blocks while another thread has the context open, whereas a second open() on the same
// thread is fatal.
TEST_F(UiContext, ASecondThreadWaitsUntilTheFirstCloses) {
    ContextId id = create_context();
    id.open();
    std::atomic<bool> opened{false};
    std::thread other([&] {
        id.open();
        opened = true;
        id.close();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(opened);
    // The close has to come before the join: the other thread can't finish until the context is
    // free, so joining first would hang.
    id.close();
    other.join();
    EXPECT_TRUE(opened);
}

// The context isn't opened here: its document, its capture flags and the lookup by document can
// all be used through the handle alone.
TEST_F(UiContext, ANewContextStartsHiddenAndCapturing) {
    ContextId id = create_context();
    EXPECT_FALSE(id.get_document()->IsShown());
    EXPECT_TRUE(id.captures_input());
    EXPECT_TRUE(id.captures_mouse());
    id.set_captures_mouse(false);
    EXPECT_FALSE(id.captures_mouse());
    EXPECT_EQ(get_context_from_document(id.get_document()), id);
    EXPECT_EQ(id.get_document()->GetSourceURL(), "assets/");
}

// Destroying a context closes the document made for it and forgets the document
// (the document stayed open for ever and still named the erased context).
TEST_F(UiContext, DestroyingClosesTheDocumentAndForgetsIt) {
    int before = ui_document_context().GetNumDocuments();
    ContextId id = create_context();
    docengine::ElementDocument* document = id.get_document();
    EXPECT_EQ(ui_document_context().GetNumDocuments(), before + 1);
    id.open();
    id.create_element<Probe>(id.get_root_element(), 0u, "div");
    id.close();
    destroy_context(id);
    EXPECT_EQ(ui_document_context().GetNumDocuments(), before);
    // The old pointer serves as a lookup key; the test itself doesn't read the closed document
    // through it.
    EXPECT_TRUE(get_context_from_document(document).is_null());
    EXPECT_FALSE(id.captures_input()) << "a destroyed context reads false without an error";
    EXPECT_FALSE(context_exists(id));
}

// A context made from a file is registered and starts hidden like one made empty. The paragraph's
// colour shows that the file's own style block was applied: #102030 gives 0x10, 0x20, 0x30 with
// full alpha.
TEST_F(UiContext, AContextCanBeLoadedFromAnRmlFile) {
    cvtest::TempDir dir;
    cvtest::write_file(dir / "menu.rml",
                       "<rml><head><style>p { color: #102030; }</style></head>"
                       "<body><p id=\"greeting\">Hello</p></body></rml>");
    ContextId id = create_context(dir / "menu.rml");
    docengine::ElementDocument* document = id.get_document();
    EXPECT_EQ(get_context_from_document(document), id);
    EXPECT_FALSE(document->IsShown());
    docengine::Element* p = document->GetElementById("greeting");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetInnerText(), "Hello");
    EXPECT_EQ(p->GetComputedStyle().paint.color, (docengine::Colourb{0x10, 0x20, 0x30, 255}));
    // The root stands for the loaded document.
    EXPECT_EQ(id.get_root_element()->get_rml_element(), document);
    destroy_context(id);
    EXPECT_TRUE(get_context_from_document(document).is_null());
}

TEST_F(UiContext, ElementIdsCarryTheElementBitAndTypeName) {
    ContextId id = create_context();
    id.open();
    // Passing true asks for an element id, which has bit 30 (0x40000000) set. Reserving hands out
    // the id before the object exists; add_resource then attaches the object to it.
    ResourceId a = id.reserve_resource(true);
    ResourceId b = id.reserve_resource(true);
    EXPECT_TRUE(a.is_element());
    EXPECT_EQ(a.slot_id, 0x40100001u) << "slot 0 is the root's";
    EXPECT_EQ(b.slot_id, 0x40100002u);
    Probe* probe = static_cast<Probe*>(id.add_resource(a, new Probe(a, nullptr, 0u, "div")));
    // The number is the slot id in decimal, bit 30 included: 0x40100001 = 1073741824 + 1048576 + 1
    // = 1074790401.
    EXPECT_EQ(probe->get_id(), "Probe-1074790401");
    EXPECT_EQ(probe->get_rml_element()->GetId(), "Probe-1074790401");
    Style* style = id.create_style();
    EXPECT_FALSE(style->get_resource_id().is_element());
    EXPECT_EQ(ContextId::get_resource(a), probe);
    EXPECT_EQ(ContextId::get_resource(ResourceId(a.slot_id & ~kElementBit)), probe) << "the slot, with or without bit 30";
    // A reserved id reads as null, unlike one that was never handed out, which ends the process
    // with the message of code 13.
    EXPECT_EQ(ContextId::get_resource(b), nullptr) << "reserved, no object yet";
    id.close();
}

TEST_F(UiContext, QueuedWorkIsAppliedOncePerPass) {
    ContextId id = OpenShownContext();
    Probe* probe = id.create_element<Probe>(id.get_root_element(), 0u, "div", true);
    probe->queue_update();  // already queued by the creation: still one Update
    id.process_updates();
    EXPECT_EQ(probe->seen, (std::vector<EventType>{EventType::Update}));

    // An update asked for during a pass comes in the next one.
    probe->seen.clear();
    // A pass handles what was queued when it began. The request made during the first pass
    // therefore brings the second Update in the next one, and as nothing asks again, the third
    // pass adds none.
    probe->requeue_on_update = true;
    probe->queue_update();
    id.process_updates();
    EXPECT_EQ(probe->seen.size(), 1u);
    id.process_updates();
    EXPECT_EQ(probe->seen.size(), 2u);
    id.process_updates();
    EXPECT_EQ(probe->seen.size(), 2u);

    // Text reaches the document only in the pass, escaped.
    probe->set_text("a < b & \"c\"\nd");
    EXPECT_EQ(probe->get_rml_element()->GetNumChildren(), 0);
    id.process_updates();
    EXPECT_EQ(probe->get_rml_element()->GetInnerText(), "a < b & \"c\"\nd");

    // Text for an element destroyed before the pass is dropped.
    probe->set_text("gone");
    // The queued text still names this element when it is destroyed, so the pass has to notice
    // that its target is gone rather than fail on it.
    id.destroy_element(probe);
    id.process_updates();
    id.close();
}

TEST_F(UiContext, RootUpdatesReachTheDocumentAndStylesAreNotUpdated) {
    ContextId id = OpenShownContext();
    Style* style = id.create_style();
    // A style's id lacks the element bit, yet queuing it is accepted, and the pass skips it.
    id.queue_element_update(style->get_resource_id());
    id.queue_element_update(id.get_root_element()->get_resource_id());
    id.process_updates();  // neither fails; the bare style gets nothing
    id.close();
}

TEST_F(UiContext, ClearingTheContextDestroysChildrenAndLooseElements) {
    ContextId id = OpenShownContext();
    // Looked up by id, the root comes back as an Element that wraps what already exists. Elements
    // created with it as parent are this test's loose ones, as opposed to those created under
    // get_root_element().
    Element* wrapper = static_cast<Element*>(ContextId::get_resource(id.get_root_element()->get_resource_id()));
    ASSERT_TRUE(wrapper->wraps_existing());
    Probe* loose = id.create_element<Probe>(wrapper, 0u, "div");
    Probe* child = id.create_element<Probe>(id.get_root_element(), 0u, "div");
    Probe* grandchild = id.create_element<Probe>(child, 0u, "div");
    (void)loose;
    (void)grandchild;
    // A loose element destroyed on its own is not destroyed again.
    Probe* early = id.create_element<Probe>(wrapper, 0u, "div");
    // Destroying a resource twice is fatal, so this element must be forgotten by the time
    // clear_resources goes through the loose ones.
    id.destroy_element(early);
    id.clear_resources();
    EXPECT_EQ(id.get_root_element()->get_children().size(), 0u);
    EXPECT_EQ(id.get_document()->GetNumChildren(), 0);
    id.close();
}

TEST_F(UiContext, NoFocusedElementGivesNull) {
    ContextId id = OpenShownContext();
    id.create_element<Probe>(id.get_root_element(), 0u, "div");
    EXPECT_EQ(id.get_focused_element(), nullptr);
    id.close();
}

TEST_F(UiContext, DestroyAllClearsEveryContext) {
    ContextId a = create_context();
    ContextId b = create_context();
    a.open();
    a.create_element<Probe>(a.get_root_element(), 0u, "div");
    a.close();
    show_context(b);
    destroy_all_contexts();
    EXPECT_FALSE(context_exists(a));
    EXPECT_FALSE(context_exists(b));
    EXPECT_TRUE(try_close_current_context().is_null());
    EXPECT_TRUE(get_shown_contexts().empty()) << "destroyed contexts are no longer shown";
    // Handles kept from before never name a context made afterwards.
    ContextId c = create_context();
    // Two are created because two were destroyed: if places are used again, both new handles still
    // have to differ from both old ones.
    ContextId d = create_context();
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    EXPECT_NE(d, a);
    EXPECT_NE(d, b);
    EXPECT_FALSE(context_exists(a));
    EXPECT_FALSE(context_exists(b));
    destroy_context(c);
    destroy_context(d);
}

// A destroyed context leaves the shown ones; the one below it is on top again.
TEST_F(UiContext, DestroyingAShownContextTakesItOutOfTheShownOnes) {
    // Contexts left on show by earlier tests are hidden, because the check below compares the
    // whole list of shown ones.
    for (ContextId c : get_shown_contexts()) hide_context(c);
    ContextId below = create_context();
    ContextId top = create_context();
    show_context(below);
    show_context(top);
    // Destroyed while still shown, without a hide_context first, so the destroy itself has to take
    // it off the list.
    destroy_context(top);
    EXPECT_FALSE(is_context_shown(top));
    EXPECT_EQ(get_shown_contexts(), std::vector<ContextId>{below});
    apply_pending_focus();  // no error: the focus goes to the context still shown
    hide_context(below);
    destroy_context(below);
    EXPECT_TRUE(get_shown_contexts().empty());
}

}  // namespace
