// Shared set-up of the frontend core's tests: the program's name, message boxes
// written to standard error (so death tests can read them), a font for text, and
// a UI context whose document is shown and laid out on demand.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "frontend/engine/font.h"
#include "frontend/error_report.h"
#include "frontend/program_config.h"
#include "frontend/ui_context.h"
#include "frontend/ui_documents.h"

namespace uitest {

inline void message_box_to_stderr(const std::string& title, const std::string& message) {
    std::fprintf(stderr, "message box \"%s\": %s\n", title.c_str(), message.c_str());
}

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        vuderuui::programconfig::set_program_name("Corvanthellis: Vuderuiled");
        vuderuui::programconfig::set_program_id("corvanthellis-vuderu");
        vuderuui::set_message_box_hook(&message_box_to_stderr);
        static bool fonts = [] {
            docengine::LoadFontFace("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
            return true;
        }();
        (void)fonts;
    }
    void TearDown() override {
        vuderuui::try_close_current_context();
        vuderuui::set_message_box_hook(nullptr);
    }

    // A new context, opened, with its document shown.
    vuderuui::ContextId OpenShownContext() {
        vuderuui::ContextId id = vuderuui::create_context();
        id.get_document()->Show(docengine::FocusFlag::None);
        id.open();
        return id;
    }
    // Styles and layout of every shown document.
    void Layout() { vuderuui::ui_document_context().Update(); }
};

// A UI test on one shown, open context, closed after each test.
class ContextTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        context = OpenShownContext();
        root = context.get_root_element();
    }
    void TearDown() override {
        vuderuui::try_close_current_context();
        UiTest::TearDown();
    }

    vuderuui::ContextId context;
    vuderuui::Document* root = nullptr;
};

}  // namespace uitest
