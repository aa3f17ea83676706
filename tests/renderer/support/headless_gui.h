#pragma once
// The GUI library alone, without a back end: a context with a display size and a
// built font atlas, frames run around a test's drawing, and clicks on items
// found by their label: the mouse is moved down the window's left edge, a frame
// at a time, until the library reports the item hovered.
#include <imgui.h>
#include <imgui_internal.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>

namespace cvtest {

class HeadlessGui {
public:
    HeadlessGui() {
        previous_ = ImGui::GetCurrentContext();
        context_ = ImGui::CreateContext();
        ImGui::SetCurrentContext(context_);
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(1280, 960);
        io.DeltaTime = 1.0f / 60.0f;
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        for (int k = 0; k < ImGuiKey_COUNT; ++k) io.KeyMap[k] = -1;
    }
    ~HeadlessGui() {
        ImGui::DestroyContext(context_);
        ImGui::SetCurrentContext(previous_ == context_ ? nullptr : previous_);
    }
    HeadlessGui(const HeadlessGui&) = delete;
    HeadlessGui& operator=(const HeadlessGui&) = delete;

    ImGuiIO& io() { return ImGui::GetIO(); }

    // One frame: the GUI's frame around `draw`.
    void frame(const std::function<void()>& draw) {
        ImGui::SetCurrentContext(context_);
        ImGui::NewFrame();
        draw();
        ImGui::Render();
    }

    // The screen point over the item `label` drawn straight into the window whose
    // name contains `window`, or nothing when no point down its left edge hovers it.
    std::optional<ImVec2> find(const char* window, const char* label, const std::function<void()>& draw) {
        frame(draw);
        ImGuiWindow* found = findWindow(window);
        if (found == nullptr) return std::nullopt;
        return findId(window, found->GetID(label), draw, 400);
    }

    // The same for an item by its id, over `span` pixels of the window's width.
    std::optional<ImVec2> findId(const char* window, ImGuiID id, const std::function<void()>& draw,
                                 float span = 4000) {
        frame(draw);
        ImGuiWindow* found = findWindow(window);
        if (found == nullptr) return std::nullopt;
        const ImVec2 from = found->InnerRect.Min, to = found->InnerRect.Max;
        for (float x = from.x + 6; x < std::min(to.x, from.x + span); x += 50) {
            for (float y = from.y + 1; y < to.y; y += 3) {
                io().MousePos = ImVec2(x, y);
                frame(draw);
                frame(draw);  // a hover is known from the second frame over an item
                if (ImGui::GetCurrentContext()->HoveredId == id) return ImVec2(x, y);
            }
        }
        return std::nullopt;
    }

    // A left click at `at`: the button down for one frame, up for the next.
    void click(ImVec2 at, const std::function<void()>& draw) {
        io().MousePos = at;
        frame(draw);
        io().MouseDown[0] = true;
        frame(draw);
        io().MouseDown[0] = false;
        frame(draw);
    }

    // A key (by its index in the key table) down for one frame, up for the next.
    void press(int key, const std::function<void()>& draw) {
        io().KeysDown[key] = true;
        frame(draw);
        io().KeysDown[key] = false;
        frame(draw);
    }

    // A window at the top left of the screen around `body`; with `text` given, what
    // the frame drew as text inside it (popups and combos opened from it end the
    // capture at their own end) goes there.
    static void window(const char* name, ImVec2 size, const std::function<void()>& body, std::string* text = nullptr) {
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(size);
        ImGui::Begin(name);
        if (text != nullptr) ImGui::LogToBuffer();
        body();
        if (text != nullptr) {
            *text = ImGui::GetCurrentContext()->LogBuffer.c_str();
            ImGui::LogFinish();
        }
        ImGui::End();
    }

    static ImGuiWindow* findWindow(const char* name) {
        for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows) {
            if (std::strstr(w->Name, name) != nullptr && (w->Active || w->WasActive)) return w;
        }
        return nullptr;
    }

private:
    ImGuiContext* previous_ = nullptr;
    ImGuiContext* context_ = nullptr;
};

}  // namespace cvtest
