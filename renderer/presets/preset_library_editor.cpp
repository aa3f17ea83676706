// The panel every preset library shares (its kinds' field editors are in their
// own files), instantiated for the four kinds.
#include <imgui.h>

#include <algorithm>
#include <cstring>

#include "renderer/app/file_dialog.h"
#include "renderer/frame/draw_call_presets.h"
#include "renderer/frame/light_presets.h"
#include "renderer/frame/material_presets.h"
#include "renderer/frame/preset_library.h"
#include "renderer/frame/scene_presets.h"

namespace VE64 {

namespace {

const std::vector<FileDialog::Filter> kLibraryFilters = {{"JSON", "json"}};

}  // namespace

// Copies at most one byte less than the buffer holds, leaving room for the terminator; a longer
// name is cut.
void PresetLibraryEditor::setNameBuffer(const std::string& name) {
    const size_t n = std::min(name.size(), sizeof(nameBuffer) - 1);
    std::memcpy(nameBuffer, name.data(), n);
    nameBuffer[n] = '\0';
}

// Only sets a flag. The next drawLibraryControls opens the popup, so this may be called from
// outside the panel's drawing.
void PresetLibraryEditor::requestNewPreset() { openNewPresetPopup_ = true; }

// Draws the list, then the controls below it, in that order because a deletion confirmed in a row
// is carried out by the controls. The return value covers the controls' changes; enabled boxes and
// confirmed deletions are reported through the optional pointers, each of which may be null and is
// only ever set to true.
template <class T>
bool PresetLibraryEditor::drawLibrary(PresetLibrary<T>& library, const char* listId, const T& presetTemplate,
                                      bool* enabledChanged, bool* deleted, bool* scrollToSelected) {
    // Leaves 64 pixels for the controls: a window 400 high gives a list of 336. The floor of 1
    // matters because the library reads a zero or negative size as "fill what remains".
    ImGui::BeginChild(listId, ImVec2(ImGui::GetWindowWidth(), std::max(ImGui::GetWindowHeight() - 64.0f, 1.0f)));
    for (auto& [name, preset] : library.presetMap) {
        ImGui::PushID(name.c_str());
        // The widget comes first in the condition, so it is drawn even when the caller passes no
        // pointer.
        if (ImGui::Checkbox("##enabled", &preset.enabled) && enabledChanged != nullptr) *enabledChanged = true;
        ImGui::SameLine();
        const bool selected = name == selectedPresetName;
        // Overlap is allowed because the selectable spans the row and would otherwise take the
        // clicks meant for the buttons drawn over it.
        if (ImGui::Selectable(name.c_str(), selected, ImGuiSelectableFlags_AllowItemOverlap)) selectedPresetName = name;
        // One-shot request: it is cleared once served, or the list would jump back on each pass
        // and could not be scrolled by hand.
        if (selected && scrollToSelected != nullptr && *scrollToSelected) {
            ImGui::SetScrollHereY(0.0f);
            *scrollToSelected = false;
        }
        if (drawPresetRow(library, name) && deleted != nullptr) *deleted = true;
        ImGui::PopID();
    }
    ImGui::EndChild();
    return drawLibraryControls(library, presetTemplate);
}

// Must run inside the row's ID scope, which separates the equally named buttons and delete popups
// of the presets. Returns true only in the pass where the deletion is confirmed.
template <class T>
bool PresetLibraryEditor::drawPresetRow(PresetLibrary<T>&, const std::string& name) {
    bool confirmed = false;
    // Puts the buttons 130 pixels from the right edge, at 370 in a window 500 wide, and never at a
    // negative position.
    ImGui::SameLine(std::max(ImGui::GetWindowWidth() - 130.0f, 0.0f));
    if (ImGui::Button("Rename##preset")) {
        // The popup is only requested here. Its ID depends on the current scope, so it has to be
        // opened by the controls, where it is also drawn.
        renameRequested = true;
        selectedPresetName = name;
        setNameBuffer(name);
    }
    ImGui::SameLine();
    if (ImGui::Button("Delete##preset")) ImGui::OpenPopup(deletePresetPopup);
    if (ImGui::BeginPopupModal(deletePresetPopup, nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
        ImGui::Text("Are you sure you want to delete this preset?");
        if (ImGui::Button("OK##deletePopup")) {
            ImGui::CloseCurrentPopup();
            // Erasing now would invalidate the iterator of drawLibrary's loop and the name
            // reference, so only the name is noted.
            presetToDelete = name;
            confirmed = true;
        }
        ImGui::SameLine();
        if (ImGui::Button("Cancel##deletePopup")) ImGui::CloseCurrentPopup();
        ImGui::EndPopup();
    }
    return confirmed;
}

// New and rename share one popup, told apart by the selection: an empty selected name means
// create, any other means rename that preset. Code that opens the popup must set the selection to
// suit.
template <class T>
bool PresetLibraryEditor::drawLibraryControls(PresetLibrary<T>& library, const T& presetTemplate) {
    bool changed = false;
    // A deletion confirmed in a row: applied now that the list is drawn.
    if (!presetToDelete.empty()) {
        library.presetMap.erase(presetToDelete);
        if (presetToDelete == selectedPresetName) selectedPresetName.clear();
        presetToDelete.clear();
        changed = true;
    }
    ImGui::Separator();
    const bool newPreset = ImGui::Button("New preset");
    ImGui::SameLine();
    const bool loadLibrary = ImGui::Button("Load library");
    ImGui::SameLine();
    const bool saveLibrary = ImGui::Button("Save library");
    if (newPreset || openNewPresetPopup_) {
        ImGui::OpenPopup(newPresetPopup);
        // Clearing the selection puts the popup in create mode.
        selectedPresetName.clear();
        nameBuffer[0] = '\0';
        openNewPresetPopup_ = false;
    }
    // The row has already set the selection and filled the name buffer, so only the opening is
    // left to do.
    if (renameRequested) {
        ImGui::OpenPopup(newPresetPopup);
        renameRequested = false;
    }
    if (loadLibrary) {
        libraryPath = FileDialog::getOpenFilename(kLibraryFilters);
        if (!libraryPath.empty()) {
            changed = true;
            // Read into a library of its own: an unreadable file leaves this one as it was.
            PresetLibrary<T> loaded;
            // The loaded map replaces the old one entirely, with no merging. The selected name is
            // kept and may match nothing afterwards.
            if (loaded.load(libraryPath)) library.presetMap = std::move(loaded.presetMap);
        }
    }
    if (saveLibrary) {
        libraryPath = FileDialog::getSaveFilename(kLibraryFilters);
        if (!libraryPath.empty()) {
            changed = true;
            library.save(libraryPath);
        }
    }
    if (ImGui::BeginPopupModal(newPresetPopup, nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
        ImGui::InputText("##newPresetName", nameBuffer, sizeof(nameBuffer));
        const std::string name = nameBuffer;
        const bool empty = name.empty();
        // Keeping the current name while renaming is allowed: it does not count as used, and OK
        // then just closes the popup.
        const bool differs = name != selectedPresetName;
        const bool used = differs && library.presetMap.count(name) > 0;
        // The two flags are fixed before the button runs, so the matching EndDisabled is decided
        // the same way even though OK may change the selection and the map.
        if (empty || used) ImGui::BeginDisabled();
        if (ImGui::Button("OK")) {
            if (differs && !selectedPresetName.empty()) {
                auto found = library.presetMap.find(selectedPresetName);
                if (found != library.presetMap.end()) {
                    // A map key can't be edited in place, so the preset is moved out, its entry
                    // erased and the preset inserted under the new name. The selection follows it.
                    T preset = std::move(found->second);
                    library.presetMap.erase(found);
                    library.presetMap.emplace(name, std::move(preset));
                    selectedPresetName = name;
                    changed = true;
                }
            } else if (selectedPresetName.empty()) {
                // Cannot overwrite a preset, since OK is disabled for a name in use.
                library.presetMap[name] = presetTemplate;
                changed = true;
            }
            ImGui::CloseCurrentPopup();
        }
        if (empty || used) ImGui::EndDisabled();
        ImGui::SameLine();
        if (ImGui::Button("Cancel")) ImGui::CloseCurrentPopup();
        if (empty) ImGui::Text("Please enter a valid name.");
        if (used) ImGui::Text("That name is already being used.");
        ImGui::EndPopup();
    }
    return changed;
}

// The template bodies are in this source file, so other sources can link only to the kinds
// instantiated here; a new preset kind needs its own line below.
#define VE64_PRESET_EDITOR(T)                                                                                       \
    template bool PresetLibraryEditor::drawLibrary<T>(PresetLibrary<T>&, const char*, const T&, bool*, bool*, bool*); \
    template bool PresetLibraryEditor::drawPresetRow<T>(PresetLibrary<T>&, const std::string&);                     \
    template bool PresetLibraryEditor::drawLibraryControls<T>(PresetLibrary<T>&, const T&);
VE64_PRESET_EDITOR(PresetDrawCall)
VE64_PRESET_EDITOR(PresetScene)
VE64_PRESET_EDITOR(PresetMaterial)
VE64_PRESET_EDITOR(PresetLights)
#undef VE64_PRESET_EDITOR

}  // namespace VE64
