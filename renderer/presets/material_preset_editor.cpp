/*
 * Draws the GUI for materials: the list panel, handed on to the shared library editor, and the
 * fields of the selected material. The editor's selected name is looked up again on each pass, and
 * the widgets write straight into the preset held by the library's map, so there is no separate
 * apply step. Most attributes go through a common row whose box sets one bit of the enabled mask.
 * Each edit also raises a changed flag, which the field panel returns to its caller.
 */
#include <imgui.h>

#include <limits>

#include "renderer/presets/preset_editors.h"

namespace VE64 {

namespace {

// Steps 1 to 3 of a row; whether its value widget is to be drawn.
bool rowHead(const char* label, uint32_t bit, uint32_t& mask, bool& changed) {
    // The label becomes an ID scope, which keeps the empty checkbox name and the "##value" fields
    // of different rows apart. The scope is still open on return, so each caller must call PopID
    // once, whether or not the value was drawn.
    ImGui::PushID(label);
    bool on = (mask & bit) != 0;
    if (ImGui::Checkbox("", &on)) changed = true;
    // Only this row's bit moves: with bit 4 and mask 5, unticking gives 1 and ticking again gives
    // 5. The result follows the click, so the value field appears in the same pass that turns the
    // row on.
    mask = on ? mask | bit : mask & ~bit;
    ImGui::SameLine();
    if (on) ImGui::Text("%s", label);
    else ImGui::TextDisabled("%s", label);
    // The line is continued only when a value widget follows; an off row ends at its label.
    if (on) ImGui::SameLine();
    return on;
}

}  // namespace

void editOptionalFloat(const char* label, uint32_t bit, float& value, uint32_t& mask, bool& changed, float speed,
                       float minimum, float maximum) {
    // The limits bound dragging. The |= still runs the widget when changed is already true, where
    // a short-circuiting || would leave it undrawn.
    if (rowHead(label, bit, mask, changed)) changed |= ImGui::DragFloat("##value", &value, speed, minimum, maximum, "%.3f");
    ImGui::PopID();
}

// Works as the single-value row does, with a fixed step of 0.01 and a lower limit of 0. The
// pointer must lead to three floats.
void editOptionalFloat3(const char* label, uint32_t bit, float* values, uint32_t& mask, bool& changed, float maximum) {
    if (rowHead(label, bit, mask, changed)) changed |= ImGui::DragFloat3("##value", values, 0.01f, 0.0f, maximum, "%.3f");
    ImGui::PopID();
}

// The temporary default material lives until the call ends, which is enough because the shared
// panel copies it into the map when a new name is confirmed.
void drawMaterialPresetLibrary(PresetLibraryEditor& editor, MaterialPresetLibrary& library) {
    editor.drawLibrary(library, "##materialPresets", PresetMaterial());
}

bool drawMaterialPreset(PresetLibraryEditor& editor, MaterialPresetLibrary& library,
                        const LightPresetLibrary& lightPresets) {
    // The selection is a name and not a pointer, so a preset that was deleted or replaced by a
    // load is simply not found and the pass ends with false.
    const auto found = library.presetMap.find(editor.selectedPresetName);
    if (editor.selectedPresetName.empty() || found == library.presetMap.end()) return false;
    PresetMaterial& m = found->second;
    MaterialAttributes& a = m.attributes;
    // A reference into the preset: the rows below switch bits in the stored mask itself.
    uint32_t& mask = a.enabledAttributes;
    using A = MaterialAttributes;
    bool changed = false;
    // Scoping by preset name gives each material its own widget IDs, so a field being edited in
    // one is not taken for the same field of another.
    ImGui::PushID(found->first.c_str());
    editOptionalFloat("Ignore normal factor", A::kIgnoreNormalFactor, a.ignoreNormalFactor, mask, changed, 1.0f, 0, 1);
    editOptionalFloat("UV detail scale", A::kUVDetailScale, a.uvDetailScale, mask, changed, 0.01f, -50, 50);
    editOptionalFloat("Reflection factor", A::kReflectionFactor, a.reflectionFactor, mask, changed, 0.01f, 0, 1);
    editOptionalFloat("Reflection fresnel factor", A::kReflectionFresnelFactor, a.reflectionFresnelFactor, mask,
                      changed, 0.01f, 0, 1);
    editOptionalFloat("Roughness factor", A::kRoughnessFactor, a.roughnessFactor, mask, changed, 0.001f, 0, 1);
    editOptionalFloat("Refraction factor", A::kRefractionFactor, a.refractionFactor, mask, changed, 0.01f, 0, 2);
    editOptionalFloat("Shadow catcher factor", A::kShadowCatcherFactor, a.shadowCatcherFactor, mask, changed, 0.01f,
                      0, 1);
    editOptionalFloat3("Specular color", A::kSpecularColor, a.specularColor, mask, changed, 100);
    editOptionalFloat("Specular exponent", A::kSpecularExponent, a.specularExponent, mask, changed, 0.1f, 0, 1000);
    editOptionalFloat("Solid alpha multiplier", A::kSolidAlphaMultiplier, a.solidAlphaMultiplier, mask, changed,
                      0.01f, 0, 10);
    editOptionalFloat("Shadow alpha multiplier", A::kShadowAlphaMultiplier, a.shadowAlphaMultiplier, mask, changed,
                      0.01f, 0, 10);
    editOptionalFloat("Depth order bias", A::kDepthOrderBias, a.depthOrderBias, mask, changed, 0.01f, -10000, 10000);
    editOptionalFloat("Depth decal bias", A::kDepthDecalBias, a.depthDecalBias, mask, changed, 0.01f, 0, 1000);
    editOptionalFloat("Shadow ray bias", A::kShadowRayBias, a.shadowRayBias, mask, changed, 1.0f, 0, 1000);
    editOptionalFloat3("Self light", A::kSelfLight, a.selfLight, mask, changed, 10);
    // Four components have no helper of their own, so the row is written out here, with its own
    // PopID to match rowHead.
    if (rowHead("Diffuse color mix", A::kDiffuseColorMix, mask, changed))
        changed |= ImGui::DragFloat4("##value", a.diffuseColorMix, 0.01f, 0.0f, 1.0f, "%.3f");
    ImGui::PopID();
    if (rowHead("Light group mask bits", A::kLightGroupMaskBits, mask, changed)) {
        // The widget edits a signed int, so the mask passes through a cast both ways: a mask with
        // all 32 bits set shows as -1, and entering -1 sets them all again. The buttons step by 1,
        // or by 100 with Ctrl held.
        int bits = int(a.lightGroupMaskBits);
        if (ImGui::InputInt("##value", &bits, 1, 100)) {
            a.lightGroupMaskBits = uint32_t(bits);
            changed = true;
        }
    }
    ImGui::PopID();
    ImGui::NewLine();
    // The preview is the stored name, even when the light library no longer holds it; in that case
    // no entry of the list is marked.
    if (ImGui::BeginCombo("Light preset", m.lightPresetName.c_str())) {
        if (ImGui::Selectable("Clear")) {
            m.lightPresetName.clear();
            changed = true;
        }
        for (const auto& [name, preset] : lightPresets.presetMap) {
            const bool selected = name == m.lightPresetName;
            if (ImGui::Selectable(name.c_str(), selected)) {
                m.lightPresetName = name;
                changed = true;
            }
            if (selected) ImGui::SetItemDefaultFocus();
        }
        ImGui::EndCombo();
    }
    // The light fields are hidden without a light preset, but their values stay in the material
    // and show again once one is chosen.
    if (!m.lightPresetName.empty()) {
        const auto field = [&](const char* label, const char* id, float& value, float speed, float maximum) {
            ImGui::Text("%s", label);
            ImGui::SameLine();
            changed |= ImGui::DragFloat(id, &value, speed, 0.0f, maximum, "%.3f");
        };
        // The largest float as maximum leaves the scale with only its lower limit of 0 in
        // practice.
        field("Light scale", "##lightScale", m.lightScale, 0.5f, std::numeric_limits<float>::max());
        field("Light prim color tint", "##lightPrimColorTint", m.lightPrimColorTint, 0.01f, 1.0f);
        field("Light prim alpha attenuation", "##lightPrimAlphaAttenuation", m.lightPrimAlphaAttenuation, 0.01f, 1.0f);
        field("Light env color tint", "##lightEnvColorTint", m.lightEnvColorTint, 0.01f, 1.0f);
        field("Light env alpha attenuation", "##lightEnvAlphaAttenuation", m.lightEnvAlphaAttenuation, 0.01f, 1.0f);
    }
    ImGui::Text("Interpolation");
    ImGui::SameLine();
    // This flag has no mask bit: applyMaterial copies it to the draw call whatever its value.
    changed |= ImGui::Checkbox("##enabled", &m.interpolationEnabled);
    ImGui::PopID();
    return changed;
}

}  // namespace VE64
