/*
 * Builds the HUD inspector's window with Dear ImGui, so the whole window is described anew on each
 * call and clicks are handled where their widgets are drawn. A call copies the live or held frame
 * under hud_mutex, then lists the elements from that copy. A row's class is its override if there
 * is one, else the built-in class; the row's combo edits the override, and map_class_x_range uses
 * the class to place the outline. Hold, selection and filter text last between calls in the state
 * that port_system keeps.
 */
#include "port/hud_window.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "port/hud/hud_classes.h"
#include "port/hud_inspector.h"
#include "port/port_system.h"

namespace cv::hud {

HudWindowState& hud_window_state() { return port_system().hud.window; }

std::pair<float, float> map_class_x_range(float x0, float x1, int32_t hud_class, float origin_x, float width,
                                          float height) {
    // The 320 units cover g pixels starting at o. For x 16 on a 1280 x 720 viewport at origin 0, g
    // is 960 and the scale 3: class 1 gives 48, class 2 gives 368 (o is 320) and the default 208
    // (o is 160). Class 3 uses the full width, scale 4, and gives 64.
    float g = height * 4.0f / 3.0f;
    float o = 0.0f;
    switch (hud_class) {
    case 1: o = origin_x; break;
    case 2: o = origin_x + width - g; break;
    case 3:
        g = width;
        o = origin_x;
        break;
    default: o = origin_x + (width - g) * 0.5f; break;
    }
    const float s = g / 320.0f;
    return {o + s * x0, o + s * x1};
}

void highlight_hud_element(const HudElement& e, int32_t hud_class, uint32_t color) {
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    const ImVec2 p = viewport->Pos, size = viewport->Size;
    const auto [sx0, sx1] = map_class_x_range(e.x0, e.x1, hud_class, p.x, size.x, size.y);
    // The class affects x alone; y always maps 240 units to the viewport's height. The viewport's
    // position is added because the foreground draw list takes absolute screen coordinates.
    const float sy0 = p.y + e.y0 * size.y / 240.0f, sy1 = p.y + e.y1 * size.y / 240.0f;
    ImGui::GetForegroundDrawList()->AddRect(ImVec2(sx0, sy0), ImVec2(sx1, sy1), color, 0.0f, 0, 2.5f);
}

namespace {

// Grey text that wraps at the window's edge, however narrow the window is.
void wrapped_note(const char* text) {
    ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    ImGui::TextWrapped("%s", text);
    ImGui::PopStyleColor();
}

// The next button on the line of the last item when it fits there whole,
// else on a line of its own.
void same_line_if_it_fits(const char* label) {
    const ImGuiStyle& style = ImGui::GetStyle();
    // Text plus padding on both sides is the width of the coming button, so the label must be the
    // one that button gets. The call must directly follow the previous item, whose right edge is
    // read next.
    const float width = ImGui::CalcTextSize(label).x + style.FramePadding.x * 2.0f;
    const float right = ImGui::GetItemRectMax().x + style.ItemSpacing.x + width;
    if (right <= ImGui::GetWindowPos().x + ImGui::GetWindowContentRegionMax().x) ImGui::SameLine();
}

// The columns' fixed widths and the least the identities keep: below this
// the table scrolls sideways instead of cutting its headers.
constexpr float kTableLeastWidth = 28 + 86 + 86 + 92 + 110 + 180;

}  // namespace

void draw_hud_window() {
    HudWindowState& st = hud_window_state();
    HudFrame frame;
    {
        // Held for the copy alone; the loop below then walks a list that no later publication can
        // change.
        std::lock_guard lock(hud_mutex());
        frame = st.hold ? st.held_frame : published_hud_frame_locked();
    }
    // The screen's right half: the game editor keeps the left one, so neither
    // window lies over the other (a layout the player made is kept).
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    // Never past a screen smaller than 320 x 240 plus the margins.
    const ImVec2 room(std::max(display.x - 32.0f, 32.0f), std::max(display.y - 32.0f, 32.0f));
    // A 1280 wide display gives 616 pixels at x 648, and 1920 gives the 700 maximum at x 1204. On
    // a 300 wide one the 320 minimum gives way to the room, 268 pixels at x 16.
    const float width = std::min(room.x, std::max(320.0f, std::min(700.0f, display.x / 2 - 24.0f)));
    ImGui::SetNextWindowPos(ImVec2(std::max(16.0f, display.x - width - 16.0f), 16.0f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(width, std::min(room.y, std::max(240.0f, std::min(520.0f, display.y - 32.0f)))),
                             ImGuiCond_FirstUseEver);
    // ImGui needs End even when Begin returns false, unlike EndTable and EndCombo below, which
    // must follow only a Begin that returned true.
    if (!ImGui::Begin("Corvanthellis HUD")) {
        ImGui::End();
        return;
    }
    ImGui::Text("state 0x%02X   frame %llu   %zu elements", unsigned(frame.state) & 0xFFu,
                static_cast<unsigned long long>(frame.number), frame.elements.size());
    wrapped_note("F1 closes this menu. VE64's own pause (Debugger tab, F5) freezes the game; Hold keeps this list "
                 "on one frame while the game runs on.");
    if (frame.number == 0) wrapped_note("No frame has been published yet.");
    wrapped_note("A class takes effect on the next frame; Save keeps it for the next session.");
    bool hold = st.hold;
    if (ImGui::Checkbox("Hold this frame", &hold)) {
        std::lock_guard lock(hud_mutex());
        // Takes the frame published by now, which may be newer than the copy this call is showing.
        if (hold) st.held_frame = published_hud_frame_locked();
        st.hold = hold;
    }
    same_line_if_it_fits("Save to hud.json");
    if (ImGui::Button("Save to hud.json")) HudInspector::save_soon();
    same_line_if_it_fits("Clear overrides");
    if (ImGui::Button("Clear overrides")) clear_overrides();
    const std::string status = hud_status();
    if (!status.empty()) wrapped_note(status.c_str());
    ImGui::SetNextItemWidth(std::min(220.0f, ImGui::GetContentRegionAvail().x - ImGui::CalcTextSize("filter").x -
                                                 ImGui::GetStyle().ItemInnerSpacing.x));
    ImGui::InputTextWithHint("filter", "part of an identity", st.filter_text, sizeof st.filter_text);
    ImGui::Separator();

    const ImGuiTableFlags flags = ImGuiTableFlags_RowBg | ImGuiTableFlags_Borders | ImGuiTableFlags_SizingStretchProp |
                                  ImGuiTableFlags_ScrollY | ImGuiTableFlags_ScrollX;
    // With sideways scrolling the stretched identity column needs an explicit inner width to share
    // out. A window narrower than the 582 pixel minimum scrolls; a wider one is filled.
    const float inner_width = std::max(kTableLeastWidth, ImGui::GetContentRegionAvail().x);
    if (ImGui::BeginTable("elements", 6, flags, ImVec2(0.0f, 0.0f), inner_width)) {
        ImGui::TableSetupScrollFreeze(0, 1);
        ImGui::TableSetupColumn("#", ImGuiTableColumnFlags_WidthFixed, 28);
        ImGui::TableSetupColumn("identity", ImGuiTableColumnFlags_WidthStretch, 2);
        ImGui::TableSetupColumn("x", ImGuiTableColumnFlags_WidthFixed, 86);
        ImGui::TableSetupColumn("y", ImGuiTableColumnFlags_WidthFixed, 86);
        ImGui::TableSetupColumn("proj", ImGuiTableColumnFlags_WidthFixed, 92);
        ImGui::TableSetupColumn("class", ImGuiTableColumnFlags_WidthFixed, 110);
        ImGui::TableHeadersRow();
        // The selection is a row index, not a key, so it is dropped when the new frame has too few
        // elements and otherwise stays on the same position.
        if (st.selected_row >= int32_t(frame.elements.size())) st.selected_row = -1;
        int32_t hovered = -1;
        for (size_t i = 0; i < frame.elements.size(); ++i) {
            const HudElement& e = frame.elements[i];
            const char* filter = st.filter_text;
            // Case-sensitive match on key or label. Skipped rows still count in i, so numbers and
            // selection do not shift with the filter, and skipping before PushID keeps the ID
            // stack balanced.
            if (filter[0] != '\0' && e.key.find(filter) == std::string::npos && e.label.find(filter) == std::string::npos)
                continue;
            ImGui::TableNextRow();
            ImGui::PushID(int(i));
            int32_t hud_class = e.builtin_class;
            int32_t override_class = 0;
            const bool overridden = find_override_class(e.key, override_class);
            if (overridden) hud_class = override_class;

            ImGui::TableSetColumnIndex(0);
            char number[24];
            std::snprintf(number, sizeof number, "%zu", i);
            // The selectable spans the row, so overlap must be allowed for the class combo to
            // receive its own clicks. Clicking the selected row again deselects it.
            if (ImGui::Selectable(number, int32_t(i) == st.selected_row,
                                  ImGuiSelectableFlags_SpanAllColumns | ImGuiSelectableFlags_AllowItemOverlap)) {
                st.selected_row = int32_t(i) == st.selected_row ? -1 : int32_t(i);
            }
            if (ImGui::IsItemHovered()) hovered = int32_t(i);
            ImGui::TableSetColumnIndex(1);
            if (!e.label.empty()) ImGui::Text("%s  %s", e.key.c_str(), e.label.c_str());
            else ImGui::Text("%s", e.key.c_str());
            ImGui::TableSetColumnIndex(2);
            ImGui::Text("%.0f..%.0f", e.x0, e.x1);
            ImGui::TableSetColumnIndex(3);
            ImGui::Text("%.0f..%.0f", e.y0, e.y1);
            ImGui::TableSetColumnIndex(4);
            ImGui::Text("%s %s", e.perspective ? "persp" : "ortho", e.rect ? "rect" : "tris");
            ImGui::TableSetColumnIndex(5);
            ImGui::SetNextItemWidth(-FLT_MIN);
            if (ImGui::BeginCombo("##class", hud_class_name(overridden ? override_class : e.builtin_class))) {
                // Removes the entry instead of storing the built-in class, whereas picking that
                // same class below still creates an override.
                if (ImGui::Selectable("as classified", !overridden)) remove_override(e.key);
                for (int32_t c = 0; c < 5; ++c) {
                    if (ImGui::Selectable(hud_class_name(c), overridden && override_class == c)) set_override(e.key, c);
                }
                ImGui::EndCombo();
            }
            if (overridden) {
                ImGui::SameLine();
                ImGui::TextDisabled("*");
            }
            // Hover is tested first, so a row that is both hovered and selected gets one outline.
            if (int32_t(i) == hovered) highlight_hud_element(e, hud_class, 0xFF3CE6FFu);
            else if (int32_t(i) == st.selected_row) highlight_hud_element(e, hud_class, 0xDCFFC850u);
            ImGui::PopID();
        }
        ImGui::EndTable();
    }
    ImGui::End();
}

}  // namespace cv::hud
