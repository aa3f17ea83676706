// The overlay's windows on a screen smaller than the place they were given are
// brought inside it, shrunk to it when larger; a window inside stays as it is.
#include <gtest/gtest.h>

#include <imgui.h>
#include <imgui_internal.h>

#include "renderer/presets/overlay_windows.h"
#include "tests/renderer/support/headless_gui.h"

namespace {

TEST(OverlayWindows, EachWindowIsBroughtInsideTheScreen) {
    struct Case {
        const char* what;
        ImVec2 pos, size;      // the place given (a saved layout)
        bool keeps_place;      // already inside: nothing moves, nothing to save
    };
    const Case cases[] = {
        {"saved at 1280 x 720, past the right edge", {648, 16}, {616, 520}, false},
        {"larger than the screen", {0, 0}, {1000, 700}, false},
        {"above and left of the screen", {-50, -30}, {300, 200}, false},
        {"past the bottom edge alone", {100, 500}, {300, 200}, false},
        {"taller than the screen alone", {100, 0}, {300, 700}, false},
        {"inside", {100, 100}, {300, 200}, true},
    };
    for (const Case& c : cases) {
        cvtest::HeadlessGui gui;
        gui.io().DisplaySize = ImVec2(800, 600);
        const auto draw = [&] {
            ImGui::SetNextWindowPos(c.pos, ImGuiCond_Once);
            ImGui::SetNextWindowSize(c.size, ImGuiCond_Once);
            ImGui::Begin("overlay window");
            ImGui::Text("text");
            ImGui::End();
            VE64::keepOverlayWindowsOnScreen();
        };
        ImVec2 pos, size;
        bool marked = false;  // the layout is to be saved again
        for (int frame = 0; frame < 3; ++frame) {
            gui.frame([&] {
                draw();
                ImGuiWindow* window = ImGui::FindWindowByName("overlay window");
                pos = window->Pos;
                size = window->Size;
                marked = marked || ImGui::GetCurrentContext()->SettingsDirtyTimer > 0.0f;
            });
        }
        EXPECT_EQ(marked, !c.keeps_place) << c.what;
        EXPECT_GE(pos.x, 0.0f) << c.what;
        EXPECT_GE(pos.y, 0.0f) << c.what;
        EXPECT_LE(pos.x + size.x, 800.0f) << c.what;
        EXPECT_LE(pos.y + size.y, 600.0f) << c.what;
        // Along an axis where it lies inside, it stays where it was.
        if (c.pos.x >= 0 && c.pos.x + c.size.x <= 800) { EXPECT_EQ(pos.x, c.pos.x) << c.what; }
        if (c.pos.y >= 0 && c.pos.y + c.size.y <= 600) { EXPECT_EQ(pos.y, c.pos.y) << c.what; }
        // Along an axis where it fits, it keeps its size; only a larger one is shrunk.
        if (c.size.x <= 800) { EXPECT_EQ(size.x, c.size.x) << c.what; }
        if (c.size.y <= 600) { EXPECT_EQ(size.y, c.size.y) << c.what; }
    }
}

}  // namespace
