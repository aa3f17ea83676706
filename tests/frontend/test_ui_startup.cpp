// The UI's start inside the renderer: the primary font check, the style sheets
// every document inherits, the named event callbacks, and a whole start and end.
#include <SDL2/SDL.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "frontend/color_parser.h"
#include "frontend/config_modal.h"
#include "frontend/engine/context.h"
#include "frontend/engine/document.h"
#include "frontend/font_registry.h"
#include "frontend/launcher_menu.h"
#include "frontend/prompt.h"
#include "frontend/ui_context.h"
#include "frontend/ui_documents.h"
#include "frontend/ui_startup.h"
#include "frontend/ui_state.h"
#include "runtime/config_path.h"
#include "frontend/general_config.h"
#include "tests/frontend/ui_fixture.h"
#include "tests/support/fresh_process.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace vuderuui;

class UiStartup : public uitest::UiTest {};

TEST_F(UiStartup, WithoutAPrimaryFontTheStartFails) {
    cvtest::run_in_fresh_process([] {
        std::string error;
        try {
            init_ui(nullptr);
        } catch (const std::runtime_error& e) {
            error = e.what();
        }
        EXPECT_EQ(error, "No primary font was registered with vuderuui::register_primary_font");
        destroy_ui_state();
    });
}

TEST_F(UiStartup, NamedCallbacksWithTheirParameter) {
    UiEventListenerInstancer instancer;
    std::vector<std::string> calls;
    EXPECT_EQ(instancer.InstanceEventListener("open:settings", nullptr), nullptr) << "no callback of that name";
    EXPECT_TRUE(instancer.listeners.empty()) << "and nothing kept for it";
    register_event_callback(instancer, "open", [&](const std::string& p, docengine::Event&) { calls.push_back("open" + p); });
    register_event_callback(instancer, "open", [&](const std::string& p, docengine::Event&) { calls.push_back("second" + p); });
    register_event_callback(instancer, "close", [&](const std::string& p, docengine::Event&) { calls.push_back("close[" + p + "]"); });

    docengine::EventListener* open = instancer.InstanceEventListener("open:settings", nullptr);
    ASSERT_NE(open, nullptr) << "a later registration takes effect";
    EXPECT_EQ(instancer.InstanceEventListener("open:settings", nullptr), open) << "one listener per value";
    docengine::EventListener* close = instancer.InstanceEventListener("close", nullptr);
    ASSERT_NE(close, nullptr);
    docengine::EventListener* two_colons = instancer.InstanceEventListener("open:a:b", nullptr);
    ASSERT_NE(two_colons, nullptr);
    docengine::Event event(docengine::EventId::Click, "click", nullptr, {});
    open->ProcessEvent(event);
    close->ProcessEvent(event);
    two_colons->ProcessEvent(event);
    EXPECT_EQ(calls, (std::vector<std::string>{"open:settings", "close[]", "open:a:b"}));
}

TEST_F(UiStartup, EveryDocumentCarriesTheBaseRulesAndTheSheetFile) {
    cvtest::TempDir dir;
    std::ofstream(dir.path() / "vuderu.rcss") << ".probe { width: 37px; height: 5px; }";
    install_color_parser();  // the base sheet names theme colours
    load_style_sheets(dir.path() / "vuderu.rcss");
    ASSERT_NE(get_base_style_sheets(), nullptr);

    // A document made without any sheet of its own.
    ContextId plain = create_context();
    docengine::ElementDocument* document = plain.get_document();
    document->SetInnerRML("<div class=\"probe\" id=\"p\"></div>");
    document->Show(docengine::FocusFlag::None);
    Layout();
    EXPECT_FLOAT_EQ(document->GetElementById("p")->GetOffsetWidth(), 37.0f);

    // A loaded document with rules of its own: the shared rules come after them.
    std::ofstream(dir.path() / "page.rml") << "<rml><head><style>.probe { width: 10px; } .own { width: 12px; }</style>"
                                              "</head><body><div class=\"probe\" id=\"p\"></div>"
                                              "<div class=\"own\" id=\"o\"></div></body></rml>";
    ContextId loaded = create_context(dir.path() / "page.rml");
    docengine::ElementDocument* page = loaded.get_document();
    page->Show(docengine::FocusFlag::None);
    Layout();
    EXPECT_FLOAT_EQ(page->GetElementById("p")->GetOffsetWidth(), 37.0f);
    EXPECT_FLOAT_EQ(page->GetElementById("o")->GetOffsetWidth(), 12.0f);

    // A missing file leaves the base sheet alone, with a log line.
    testing::internal::CaptureStderr();
    load_style_sheets(dir.path() / "missing.rcss");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("missing.rcss"), std::string::npos);
    ContextId after = create_context();
    after.get_document()->SetInnerRML("<div class=\"probe\" id=\"p\"></div>");
    after.get_document()->Show(docengine::FocusFlag::None);
    Layout();
    EXPECT_NE(after.get_document()->GetElementById("p")->GetOffsetWidth(), 37.0f);
    EXPECT_FALSE(get_base_style_sheets()->empty()) << "the theme's base rules";

    for (ContextId c : {plain, loaded, after}) destroy_context(c);
    ui_document_context().SetDefaultStyleSheet(nullptr);
}

TEST_F(UiStartup, AWholeStartAndEnd) {
    cvtest::run_in_fresh_process([] {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        cvtest::TempDir dir;
        vuderu::register_config_path(dir.path());
        config::connect_config_hooks();
        config::create_general_tab({false, false, false}, "General");
        config::finalize();
        register_primary_font("LatoLatin-Regular.ttf", "LatoLatin");
        init_ui(nullptr);
        EXPECT_TRUE(has_ui_state());
        EXPECT_TRUE(is_ui_running());
        const ContextId launcher = get_launcher_context_id();
        EXPECT_FALSE(launcher.is_null());
        EXPECT_FALSE(get_prompt_context().is_null());
        EXPECT_FALSE(config::get_modal_context().is_null());
        draw_ui(nullptr);
        EXPECT_TRUE(is_context_shown(launcher)) << "the first frame shows the launcher";
        EXPECT_TRUE(is_context_capturing_input());
        EXPECT_NE(get_event_listener_instancer(), nullptr);

        deinit_ui();
        EXPECT_FALSE(has_ui_state());
        EXPECT_FALSE(context_exists(launcher));
        EXPECT_TRUE(get_shown_contexts().empty());
        EXPECT_FALSE(is_context_capturing_input());
    });
}

}  // namespace
