/*
 * Edits the presets that tie a draw call's key to a material name. A call chosen elsewhere comes
 * in through beginPresetFromDrawCall, which parks its key in presetTemplate and raises a flag; the
 * next drawLibrary turns that flag into a new-preset request and hands the template to the shared
 * library controls. drawPreset edits the selected preset in place. Both drawing methods clear the
 * library's matches after a change, so that no match outlives the keys and masks it was found
 * with.
 */
#include <imgui.h>
#include <imgui_internal.h>

#include "renderer/presets/preset_editors.h"

namespace VE64 {

bool DrawCallPresetEditor::drawLibrary(DrawCallPresetLibrary& library) {
    bool enabledChanged = false, deleted = false;
    if (newPresetRequested) {
        requestNewPreset();
        newPresetRequested = false;
    }
    const bool controls =
        PresetLibraryEditor::drawLibrary(library, "##drawCallPresets", presetTemplate, &enabledChanged, &deleted,
                                         &scrollToSelected);
    // The captured key is dropped once the controls report a change, so a later preset does not
    // start from it. The mask is left as it was.
    if (controls) presetTemplate.key.clear();
    const bool changed = controls || enabledChanged || deleted;
    if (changed) library.clearMatches();
    return changed;
}

void DrawCallPresetEditor::beginPresetFromDrawCall(const DrawCallKey& key) {
    presetTemplate.key = key;
    presetTemplate.mask = DrawCallMask::full();
    newPresetRequested = true;
    // The lookup gives null until the window has been created; the request then just waits in
    // newPresetRequested.
    if (ImGuiWindow* window = ImGui::FindWindowByName(windowName)) {
        window->Collapsed = false;
        ImGui::FocusWindow(window);
    }
}

void DrawCallPresetEditor::drawPreset(DrawCallPresetLibrary& library,
                                      const std::map<std::string, PresetMaterial>& materials) {
    const auto found = library.presetMap.find(selectedPresetName);
    if (found == library.presetMap.end()) return;
    PresetDrawCall& preset = found->second;
    bool changed = false;
    ImGui::PushID(found->first.c_str());
    // Draws one mask bit as a checkbox and returns its state after the click, so the caller shows
    // or hides the fields in the same frame. Unticking bit 0x4 of mask 0x5 leaves 0x1; the key's
    // values are kept and come back when it is ticked again.
    const auto group = [&](const char* label, uint64_t bit) {
        ImGui::PushID(label);
        bool on = (preset.mask.attribute & bit) != 0;
        if (ImGui::Checkbox("##Checkbox", &on)) {
            preset.mask.attribute = on ? preset.mask.attribute | bit : preset.mask.attribute & ~bit;
            changed = true;
        }
        ImGui::SameLine();
        if (on) ImGui::Text("%s", label);
        else ImGui::TextDisabled("%s", label);
        ImGui::PopID();
        return on;
    };
    const auto drag32 = [&](const char* id, uint32_t& value) {
        ImGui::SameLine();
        changed |= ImGui::DragScalar(id, ImGuiDataType_U32, &value, 1.0f);
    };
    if (group("Texture hashes", DrawCallMask::kTextureHashes)) {
        ImGui::Indent();
        for (int slot = 0; slot < 2; ++slot) {
            ImGui::PushID(slot);
            changed |= ImGui::DragScalar("Hash", ImGuiDataType_U64, &preset.key.tmemHashes[slot], 1.0f);
            ImGui::PopID();
        }
        ImGui::Unindent();
    }
    if (group("Combine", DrawCallMask::kCombine)) {
        drag32("##colorCombinerL", preset.key.combineL);
        drag32("##colorCombinerH", preset.key.combineH);
    }
    if (group("Other mode", DrawCallMask::kOtherMode)) {
        drag32("##otherModeL", preset.key.otherModeL);
        drag32("##otherModeH", preset.key.otherModeH);
    }
    if (group("Geometry mode", DrawCallMask::kGeometryMode)) drag32("##geometryMode", preset.key.geometryMode);
    if (ImGui::BeginCombo("Material preset", preset.materialPresetName.c_str())) {
        if (ImGui::Selectable("Clear")) {
            preset.materialPresetName.clear();
            changed = true;
        }
        for (const auto& [name, material] : materials) {
            const bool selected = !preset.materialPresetName.empty() && preset.materialPresetName == name;
            if (ImGui::Selectable(name.c_str(), selected)) {
                preset.materialPresetName = name;
                changed = true;
            }
            if (selected) ImGui::SetItemDefaultFocus();
        }
        ImGui::EndCombo();
    }
    bool listed = false;
    // Duplicates are found by key alone, so presets whose masks differ are still listed. Choosing
    // one ends the loop, and the new selection is drawn from the next call on.
    for (const auto& [name, other] : library.presetMap) {
        if (&other == &preset || !(other.key == preset.key)) continue;
        if (!listed) {
            ImGui::Separator();
            ImGui::Text("Duplicate calls:");
            ImGui::Indent();
            listed = true;
        }
        if (ImGui::Selectable(name.c_str())) {
            selectedPresetName = name;
            scrollToSelected = true;
            break;
        }
    }
    if (listed) ImGui::Unindent();
    ImGui::PopID();
    if (changed) library.clearMatches();
}

}  // namespace VE64
