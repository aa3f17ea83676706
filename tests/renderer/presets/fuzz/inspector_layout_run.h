#pragma once
// What the inspector_layout fuzz target does with a layout file, and the seed
// maker with one it writes: an inspector without a device reads the file, draws
// three frames with the windows the program shows and a table whose column
// settings the file may hold (the second frame marks the layout changed: saved at
// the third), and saves it again as it closes.
#include <imgui.h>
#include <imgui_internal.h>

#include <filesystem>

#include "renderer/presets/inspector.h"

namespace cvfuzz {

inline void inspector_layout_frame(VE64::Inspector& inspector, bool changed) {
    inspector.newFrame();
    for (const char* name : {"Game editor", "Corvanthellis HUD"}) {
        ImGui::SetNextWindowSize(ImVec2(300, 200), ImGuiCond_FirstUseEver);
        if (ImGui::Begin(name)) {
            const ImGuiTableFlags flags = ImGuiTableFlags_Resizable | ImGuiTableFlags_Reorderable |
                                          ImGuiTableFlags_Hideable | ImGuiTableFlags_Sortable |
                                          ImGuiTableFlags_ScrollY;
            if (ImGui::BeginTable("elements", 3, flags)) {
                ImGui::TableSetupColumn("a");
                ImGui::TableSetupColumn("b", ImGuiTableColumnFlags_WidthFixed, 40);
                ImGui::TableSetupColumn("c", ImGuiTableColumnFlags_WidthStretch, 2);
                ImGui::TableHeadersRow();
                ImGui::TableNextRow();
                ImGui::TableNextColumn();
                ImGui::TextUnformatted("cell");
                ImGui::EndTable();
            }
            if (changed) ImGui::MarkIniSettingsDirty();
        }
        ImGui::End();
    }
    inspector.endFrame();
}

inline void run_inspector_layout(const std::filesystem::path& file) {
    VE64::Inspector inspector;
    if (!inspector.setup(nullptr, nullptr, VE64::UserConfiguration::GraphicsAPI::Vulkan, nullptr)) return;
    inspector.pendingInput().displaySize[0] = 800;
    inspector.pendingInput().displaySize[1] = 600;
    inspector.setIniPath(file);
    ImGui::GetIO().IniSavingRate = 1e-6f;  // a changed layout is saved at the next frame's end
    inspector_layout_frame(inspector, false);
    inspector_layout_frame(inspector, true);
    inspector_layout_frame(inspector, false);
}

}  // namespace cvfuzz
