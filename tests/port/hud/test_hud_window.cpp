// The HUD inspector's window with the GUI library alone: where outlines go for
// each class, holding a frame, the filter, a selection cleared by a shorter
// frame, a class chosen in a row's combo, and "Save to hud.json".
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <imgui_internal.h>

#include "port/hud/hud_classes.h"
#include "port/hud/hud_pass.h"
#include "port/hud_inspector.h"
#include "port/hud_window.h"
#include "renderer/presets/game_editor.h"
#include "runtime/config_path.h"
#include "tests/port/fresh_port_system.h"
#include "tests/renderer/support/headless_gui.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(HudWindowPlacement, OutlinesFollowTheClassOnAWideViewport) {
    struct Case {
        int32_t hud_class;
        float x0, x1;
    } const cases[] = {{2, 1830, 1920}, {1, 1350, 1440}, {3, 1800, 1920}, {0, 1590, 1680}, {4, 1590, 1680}};
    for (const Case& c : cases) {
        const auto [x0, x1] = cv::hud::map_class_x_range(300, 320, c.hud_class, 0, 1920, 1080);
        EXPECT_FLOAT_EQ(x0, c.x0) << c.hud_class;
        EXPECT_FLOAT_EQ(x1, c.x1) << c.hud_class;
    }
    const auto [x0, x1] = cv::hud::map_class_x_range(0, 320, 1, 100, 1920, 1080);
    EXPECT_FLOAT_EQ(x0, 100);
    EXPECT_FLOAT_EQ(x1, 1540);
}

class HudWindow : public testing::Test {
protected:
    void SetUp() override {
        unsetenv("CV_INSPECTOR");
        vuderu::register_config_path(dir_.path());
        cv::hud::clear_overrides();
        cv::hud::hud_window_state() = cv::hud::HudWindowState{};
        cv::hud::set_inspector_enabled(true);  // frames are published only while it is on
    }
    void TearDown() override {
        cv::hud::hud_window_state() = cv::hud::HudWindowState{};
        cv::hud::set_inspector_enabled(false);
    }

    // A published frame of `count` elements: tex, dl, tex, fill, ... keyed by index.
    static void publish(size_t count) {
        cv::hud::begin_hud_frame(0x2A);
        for (size_t i = 0; i < count; ++i) {
            static const char* kinds[] = {"tex:0x%08x#0000000%zu", "dl:0x%08x#0000000%zu", "tex:0x%08x#1000000%zu",
                                          "fill:0x%08x@%zu,0,0,0"};
            char key[64];
            std::snprintf(key, sizeof key, kinds[i % 4], 0x80200000u + unsigned(i) * 16, i);
            cv::hud::add_hud_frame_element(key, "", 10.0f * float(i), 10.0f * float(i) + 20, 24, 48, false, 0, true);
        }
        cv::hud::publish_hud_frame();
    }
    static std::string key(size_t i) { return cv::hud::published_hud_frame().elements.at(i).key; }

    void draw() { cv::hud::HudInspector::draw(); }
    // The outlines drawn in the last frame: the foreground list's x extent.
    static std::pair<float, float> outlineX() {
        const ImDrawList* list = ImGui::GetForegroundDrawList();
        float lo = 1e9f, hi = -1e9f;
        for (const ImDrawVert& v : list->VtxBuffer) {
            lo = std::min(lo, v.pos.x);
            hi = std::max(hi, v.pos.x);
        }
        return {lo, hi};
    }
    static bool outlined() { return ImGui::GetForegroundDrawList()->VtxBuffer.Size > 0; }
    // Whether every outline vertex has the colour's red, green and blue (the
    // edges' fringe fades to alpha 0) and some have its alpha too.
    static bool outlinedIn(ImU32 colour) {
        const ImDrawList* list = ImGui::GetForegroundDrawList();
        bool full = false;
        for (const ImDrawVert& v : list->VtxBuffer) {
            if ((v.col & 0x00FFFFFFu) != (colour & 0x00FFFFFFu)) return false;
            full |= v.col == colour;
        }
        return full;
    }

    cvtest::FreshPortSystem port_;  // the published frame and its number, the window's state
    cvtest::TempDir dir_;
    cvtest::HeadlessGui gui_;
    std::function<void()> drawFn_ = [this] {
        ImGui::SetNextWindowPos(ImVec2(0, 0), ImGuiCond_Always);
        ImGui::SetNextWindowSize(ImVec2(900, 700), ImGuiCond_Always);
        draw();
    };
};

// A window narrower than its lines: its notes and buttons wrap inside it, and
// the table keeps its columns and scrolls sideways.
TEST_F(HudWindow, InANarrowWindowTheNotesAndButtonsWrapAndTheTableScrolls) {
    gui_.io().DisplaySize = ImVec2(352, 480);  // the window's first place: 320 wide
    for (int frame = 0; frame < 3; ++frame) gui_.frame([this] { draw(); });
    ImGuiWindow* window = ImGui::FindWindowByName("Corvanthellis HUD");
    ASSERT_NE(window, nullptr);
    ASSERT_LE(window->Size.x, 320.0f);
    EXPECT_LE(window->ContentSize.x, window->ContentRegionRect.GetWidth() + 1.0f) << "something is cut at the edge";
    EXPECT_EQ(window->ScrollMax.x, 0.0f);
    float table_scroll = 0.0f;
    for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows)
        if (w->ParentWindow == window) table_scroll = std::max(table_scroll, w->ScrollMax.x);
    EXPECT_GT(table_scroll, 0.0f) << "the table's columns are squeezed instead of scrolled";
}

TEST_F(HudWindow, TheHookIsInstalledOnlyWhileTheInspectorIsOn) {
    VE64::inspectorFrameHook = nullptr;
    cv::hud::set_inspector_enabled(false);
    cv::hud::install_hud_window_hook();
    EXPECT_EQ(VE64::inspectorFrameHook, nullptr);
    publish(1);
    EXPECT_EQ(cv::hud::published_hud_frame().number, 0u) << "no frame while it is off";
    EXPECT_EQ(VE64::inspectorFrameHook, nullptr);
    cv::hud::set_inspector_enabled(true);
    cv::hud::install_hud_window_hook();
    EXPECT_EQ(VE64::inspectorFrameHook, &cv::hud::HudInspector::draw);
    VE64::inspectorFrameHook = nullptr;
}

TEST_F(HudWindow, HoldKeepsTheFrameAndAShorterFrameClearsTheSelection) {
    publish(3);
    cv::hud::hud_window_state().selected_row = 2;
    const std::optional<ImVec2> hold = gui_.find("Corvanthellis HUD", "Hold this frame", drawFn_);
    ASSERT_TRUE(hold.has_value());
    gui_.click(*hold, drawFn_);
    EXPECT_TRUE(cv::hud::hud_window_state().hold);
    publish(2);
    gui_.frame(drawFn_);
    EXPECT_EQ(cv::hud::hud_window_state().selected_row, 2) << "the held frame still has row 2";
    EXPECT_EQ(cv::hud::hud_window_state().held_frame.elements.size(), 3u);
    gui_.click(*hold, drawFn_);
    EXPECT_FALSE(cv::hud::hud_window_state().hold);
    gui_.frame(drawFn_);
    EXPECT_EQ(cv::hud::hud_window_state().selected_row, -1) << "the latest frame has two rows";
}

TEST_F(HudWindow, TheFilterKeepsMatchingRowsAndTheComboSetsAClass) {
    publish(4);
    gui_.io().DisplaySize = ImVec2(1920, 1080);
    gui_.io().MousePos = ImVec2(-100, -100);
    cv::hud::HudWindowState& st = cv::hud::hud_window_state();
    st.selected_row = 1;  // the "dl:" row, outlined while it is listed
    gui_.frame(drawFn_);  // a new window shows from its second frame
    gui_.frame(drawFn_);
    EXPECT_TRUE(outlined());
    // Element 1 is at x 10..30: centred in the 1920 x 1080 viewport, the 4:3
    // picture is 1440 wide from 240, 4.5 pixels a game pixel.
    EXPECT_NEAR(outlineX().first, 285.0f, 3.0f);
    EXPECT_NEAR(outlineX().second, 375.0f, 3.0f);
    std::strcpy(st.filter_text, "tex:");
    gui_.frame(drawFn_);
    EXPECT_FALSE(outlined()) << "the dl row is filtered out";
    std::strcpy(st.filter_text, "dl:");
    gui_.frame(drawFn_);
    EXPECT_TRUE(outlined());
    st.filter_text[0] = '\0';

    // Row 1's combo, then "right" in its list.
    gui_.frame(drawFn_);
    ImGuiWindow* window = cvtest::HeadlessGui::findWindow("Corvanthellis HUD");
    ASSERT_NE(window, nullptr);
    const ImGuiID table = window->GetID("elements");
    const int row = 1;
    const ImGuiID combo = ImHashStr("##class", 0, ImHashData(&row, sizeof row, table));
    const std::optional<ImVec2> at = gui_.findId("elements", combo, drawFn_);
    ASSERT_TRUE(at.has_value());
    gui_.click(*at, drawFn_);
    ImGuiWindow* popup = cvtest::HeadlessGui::findWindow("##Combo_");
    ASSERT_NE(popup, nullptr) << "the combo's list is open";
    const std::optional<ImVec2> right = gui_.findId("##Combo_", popup->GetID("right"), drawFn_);
    ASSERT_TRUE(right.has_value());
    gui_.click(*right, drawFn_);
    int32_t c = -1;
    ASSERT_TRUE(cv::hud::find_override_class(key(1), c));
    EXPECT_EQ(c, 2);
    gui_.io().MousePos = ImVec2(-100, -100);
    gui_.frame(drawFn_);
    gui_.frame(drawFn_);
    // Right-anchored now: the picture's right edge at the viewport's, from 480.
    EXPECT_NEAR(outlineX().first, 525.0f, 3.0f);
    ImGuiWindow* list = cvtest::HeadlessGui::findWindow("Corvanthellis HUD");
    ASSERT_NE(list, nullptr);

    // Saved on request, on the saving thread: while its saves are held the frame
    // ends with nothing written and says it is saving; then the file is written.
    const std::optional<ImVec2> save = gui_.find("Corvanthellis HUD", "Save to hud.json", drawFn_);
    ASSERT_TRUE(save.has_value());
    cv::hud::hold_hud_saves(true);
    gui_.click(*save, drawFn_);
    EXPECT_FALSE(std::filesystem::exists(dir_.path() / "hud.json")) << "written inside the frame";
    EXPECT_EQ(cv::hud::hud_status(), "saving hud.json");
    cv::hud::hold_hud_saves(false);
    cv::hud::wait_for_hud_saves();
    EXPECT_EQ(cv::hud::hud_status(), "saved 1 override(s) to hud.json");
    const std::string saved = cvtest::read_file(dir_.path() / "hud.json");
    EXPECT_NE(saved.find(key(1)), std::string::npos) << saved;
    EXPECT_NE(saved.find("right"), std::string::npos) << saved;
}

// A row's label counts for the filter as its key does; a click on the "#"
// selectable selects its row, a second click on it clears the selection.
TEST_F(HudWindow, TheFilterReadsLabelsAndAClickOnTheSelectedRowClearsIt) {
    cv::hud::begin_hud_frame(0x2A);
    cv::hud::add_hud_frame_element("dl:0x80200000#00000000", "tex:0x80201000#00000001", 10, 30, 24, 48, false, 0, true);
    cv::hud::add_hud_frame_element("dl:0x80200010#00000001", "", 40, 60, 24, 48, false, 0, true);
    cv::hud::publish_hud_frame();
    gui_.io().DisplaySize = ImVec2(1920, 1080);
    gui_.io().MousePos = ImVec2(-100, -100);
    cv::hud::HudWindowState& st = cv::hud::hud_window_state();
    std::strcpy(st.filter_text, "tex:");
    st.selected_row = 0;
    gui_.frame(drawFn_);
    gui_.frame(drawFn_);
    EXPECT_TRUE(outlined()) << "row 0 stays listed by its label";
    EXPECT_TRUE(outlinedIn(0xDCFFC850u)) << "selected: red 80, green 200, blue 255, alpha 220";
    st.selected_row = 1;
    gui_.frame(drawFn_);
    EXPECT_FALSE(outlined()) << "row 1 has neither key nor label with tex:";
    st.filter_text[0] = '\0';
    st.selected_row = -1;

    ImGuiWindow* window = cvtest::HeadlessGui::findWindow("Corvanthellis HUD");
    ASSERT_NE(window, nullptr);
    const ImGuiID table = window->GetID("elements");
    const int row = 1;
    const ImGuiID number = ImHashStr("1", 0, ImHashData(&row, sizeof row, table));
    const std::optional<ImVec2> at = gui_.findId("elements", number, drawFn_, 20);
    ASSERT_TRUE(at.has_value());
    gui_.click(*at, drawFn_);
    EXPECT_EQ(st.selected_row, 1);
    gui_.click(*at, drawFn_);
    EXPECT_EQ(st.selected_row, -1) << "a click on the selected row clears it";
    gui_.click(*at, drawFn_);
    EXPECT_EQ(st.selected_row, 1);
    EXPECT_TRUE(outlinedIn(0xFF3CE6FFu)) << "hovered: opaque yellow, red 255, green 230, blue 60";
}

}  // namespace
