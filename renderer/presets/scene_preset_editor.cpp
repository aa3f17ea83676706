/*
 * Draws the ImGui widgets for scene presets. One function leaves the list of presets to the shared
 * editor, the other edits the preset whose name that editor holds as selected. The widgets write
 * straight into the library's stored preset, so a change takes hold at once and there is no apply
 * step.
 */
#include <imgui.h>

#include <limits>

#include "renderer/presets/preset_editors.h"

namespace VE64 {

bool drawScenePresetLibrary(PresetLibraryEditor& editor, ScenePresetLibrary& library) {
    return editor.drawLibrary(library, "##scenePresets", PresetScene());
}

void drawScenePreset(PresetLibraryEditor& editor, ScenePresetLibrary& library) {
    // A selected name that the map does not hold draws nothing.
    const auto found = library.presetMap.find(editor.selectedPresetName);
    if (found == library.presetMap.end()) return;
    PresetScene& s = found->second;
    ImGui::PushID(found->first.c_str());
    const auto drag = [](const char* label, float& value, float minimum, float maximum) {
        // The speed is 0.01 per pixel of mouse movement, so a drag of 100 pixels changes the value
        // by 1.0.
        ImGui::DragFloat(label, &value, 0.01f, minimum, maximum, "%.3f");
    };
    const auto drag3 = [](const char* label, float* values) { ImGui::DragFloat3(label, values, 0.01f, 0.0f, 100.0f, "%.3f"); };
    ImGui::Checkbox("Estimate Ambient", &s.estimateAmbientLight);
    // Only the inputs of the chosen ambient mode are shown; the values of the other mode stay
    // stored, so switching back brings them back.
    if (s.estimateAmbientLight) {
        drag("Ambient Intensity", s.ambientLightIntensity, 0.0f, std::numeric_limits<float>::max());
    } else {
        drag3("Ambient Base Color", s.ambientBaseColor);
        drag3("Ambient No GI Color", s.ambientNoGIColor);
    }
    drag3("Eye Light Diffuse Color", s.eyeLightDiffuseColor);
    drag3("Eye Light Specular Color", s.eyeLightSpecularColor);
    drag("GI Diffuse Strength", s.giDiffuseStrength, 0.0f, 100.0f);
    drag("GI Background Strength", s.giBackgroundStrength, 0.0f, 100.0f);
    drag("Exposure", s.tonemapExposure, 0.0f, 20.0f);
    drag("White Point", s.tonemapWhite, 0.0f, 10.0f);
    drag("Black Level", s.tonemapBlack, 0.0f, 10.0f);
    drag("Eye Adaption Minimum", s.minLuminance, -20.0f, 20.0f);
    drag("Eye Adaption Range", s.luminanceRange, -20.0f, 20.0f);
    drag("Eye Adaption Update Time", s.lumaUpdateTime, 0.0f, 4.0f);
    ImGui::PopID();
}

}  // namespace VE64
