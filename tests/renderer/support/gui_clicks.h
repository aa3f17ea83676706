#pragma once
// Clicking items of a headless GUI by their id: the mouse is moved over the
// window in small steps (narrow buttons too) until the item is hovered.
#include <functional>
#include <initializer_list>
#include <string>

#include "tests/renderer/support/headless_gui.h"

namespace cvtest {

// The id of `label` pushed under `scopes` (row names, outermost first) in the
// window named like `window`.
inline ImGuiID scopedId(const char* window, std::initializer_list<std::string> scopes, const char* label) {
    ImGuiWindow* w = HeadlessGui::findWindow(window);
    if (w == nullptr) return 0;
    ImGuiID seed = w->ID;
    for (const std::string& scope : scopes) {
        if (!scope.empty()) seed = ImHashStr(scope.c_str(), 0, seed);
    }
    return ImHashStr(label, 0, seed);
}

inline ImGuiID scopedId(const char* window, const std::string& scope, const char* label) {
    return scopedId(window, {scope}, label);
}

// Leaves the mouse over the item `id` (a disabled item too: the library then
// reports it in `HoveredIdDisabled`); false when no point of the window hovers it.
// The mouse steps `dx` and `dy` pixels at a time.
inline bool hover(HeadlessGui& gui, const char* window, ImGuiID id, const std::function<void()>& draw,
                  float dx = 8, float dy = 3) {
    // Popups and combos size themselves over their first frames.
    for (int i = 0; i < 3; ++i) gui.frame(draw);
    ImGuiWindow* found = HeadlessGui::findWindow(window);
    if (found == nullptr) return false;
    const ImVec2 from = found->InnerRect.Min, to = found->InnerRect.Max;
    for (float y = from.y + 1; y < to.y; y += dy) {
        for (float x = from.x + 2; x < to.x; x += dx) {
            gui.io().MousePos = ImVec2(x, y);
            gui.frame(draw);
            gui.frame(draw);
            if (ImGui::GetCurrentContext()->HoveredId == id) return true;
        }
    }
    return false;
}

// Presses the mouse where it is, moves it `dx` pixels sideways and lets go, a
// frame each: a drag of the slider or the drag field under the mouse.
inline void dragSideways(HeadlessGui& gui, const std::function<void()>& draw, float dx) {
    ImGuiIO& io = gui.io();
    io.MouseDown[0] = true;
    gui.frame(draw);
    io.MousePos.x += dx;
    gui.frame(draw);
    io.MouseDown[0] = false;
    gui.frame(draw);
}

inline bool click(HeadlessGui& gui, const char* window, ImGuiID id, const std::function<void()>& draw,
                  float dx = 8, float dy = 3) {
    if (!hover(gui, window, id, draw, dx, dy)) return false;
    gui.click(gui.io().MousePos, draw);
    return true;
}

inline bool clickLabel(HeadlessGui& gui, const char* window, const char* label, const std::function<void()>& draw) {
    gui.frame(draw);
    return click(gui, window, scopedId(window, "", label), draw);
}

}  // namespace cvtest
