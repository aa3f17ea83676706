#include "renderer/presets/overlay_windows.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

namespace VE64 {

void keepOverlayWindowsOnScreen() {
    ImGuiContext* context = ImGui::GetCurrentContext();
    if (context == nullptr) return;
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    if (!(display.x > 0.0f) || !(display.y > 0.0f)) return;
    // Child windows stand inside their window; popups, menus and tooltips (modal
    // dialogs among them) the library keeps on the screen itself.
    constexpr ImGuiWindowFlags kPlacedByTheLibrary = ImGuiWindowFlags_ChildWindow | ImGuiWindowFlags_Tooltip |
                                                     ImGuiWindowFlags_ChildMenu | ImGuiWindowFlags_Popup;
    for (ImGuiWindow* window : context->Windows) {
        if (!window->Active || (window->Flags & kPlacedByTheLibrary) != 0) continue;
        const ImVec2 full = window->SizeFull;
        const ImVec2 size(std::min(full.x, display.x), std::min(full.y, display.y));
        bool changed = false;
        if (size.x != full.x || size.y != full.y) {
            ImGui::SetWindowSize(window, size, ImGuiCond_Always);
            changed = true;
        }
        // A collapsed window keeps only its title bar on screen.
        const ImVec2 shown = window->Collapsed ? window->Size : size;
        const ImVec2 pos(std::clamp(window->Pos.x, 0.0f, std::max(display.x - shown.x, 0.0f)),
                         std::clamp(window->Pos.y, 0.0f, std::max(display.y - shown.y, 0.0f)));
        if (pos.x != window->Pos.x || pos.y != window->Pos.y) {
            ImGui::SetWindowPos(window, pos, ImGuiCond_Always);
            changed = true;
        }
        if (changed && (window->Flags & ImGuiWindowFlags_NoSavedSettings) == 0) ImGui::MarkIniSettingsDirty(window);
    }
}

}  // namespace VE64
