/*
 * Lists and edits the lights of a preset library, both in GUI widgets and as shapes drawn through
 * the current gizmo context. `drawLibrary` shows the presets, draws a pickable sphere for each
 * light of an opened preset and sets the selection; `drawPreset` edits the selected light's record
 * in place. The selection is a pair of names, not a pointer, and is looked up again on each call.
 * `lightPickedInViewport` carries a click on a sphere from the first method to the second. Both
 * dereference `currentGizmoContext`, so it must be set before either is called.
 */
#include "renderer/presets/light_editor.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "renderer/presets/gizmo/gizmo_shapes.h"
#include "renderer/presets/gizmo/gizmos.h"

namespace VE64 {

namespace {

GizmoVec3 vec(const float* v) { return {v[0], v[1], v[2]}; }

// The light's colour at full strength. A black light cannot be normalised and
// is shown white.
uint32_t lightColor(const LightRecord& light) {
    // Divides by the vector's length, not its largest channel: (3, 0, 4) has length 5 and gives
    // (0.6, 0, 0.8).
    const float l = length(vec(light.diffuseColor));
    // Written as a negation so that a NaN length also ends up white.
    if (!(l > 0.0f)) return 0xFFFFFFFFu;
    return packColor(light.diffuseColor[0] / l, light.diffuseColor[1] / l, light.diffuseColor[2] / l, 1.0f);
}

// Counts the trailing decimal number up by one in place.
void incrementTrailingNumber(std::string& name) {
    size_t i = name.size();
    // Carries through the trailing nines from the right: "point_099" becomes "point_000" here,
    // with `i` just after the first zero, and the 0 there then goes up to give "point_100".
    while (i > 0 && name[i - 1] == '9') {
        name[i - 1] = '0';
        --i;
    }
    if (i == 0) {
        name.insert(name.begin(), '1');
    } else if (name[i - 1] >= '0' && name[i - 1] <= '8') {
        ++name[i - 1];
    } else {
        // No digit is left to take the carry, so the number grows by one: "a99" is "a00" by now
        // and becomes "a100".
        name.insert(name.begin() + long(i), '1');
    }
}

LightEntry newLight(const GizmoAppData& app) {
    LightEntry entry;
    LightRecord& l = entry.record;
    // Placed 150 units from the camera, against `cameraForward`.
    const GizmoVec3 p = app.cameraPosition - app.cameraForward * 150.0f;
    l.position[0] = p.x, l.position[1] = p.y, l.position[2] = p.z;
    l.direction[0] = 0.0f, l.direction[1] = -1.0f, l.direction[2] = 0.0f;
    std::fill(std::begin(l.diffuseColor), std::end(l.diffuseColor), 1.0f);
    l.attenuationRadius = 500.0f;
    l.pointRadius = 15.0f;
    // With both cosines at 1, `drawPreset` shows no direction line or cones until one is lowered.
    l.spotFalloffCosine = 1.0f;
    l.spotMaxCosine = 1.0f;
    std::fill(std::begin(l.specularColor), std::end(l.specularColor), 0.5f);
    l.shadowOffset = 5.0f;
    l.attenuationExponent = 1.0f;
    l.flickerIntensity = 0.0f;
    l.groupBits = 1;
    entry.enabled = true;
    return entry;
}

}  // namespace

// A base that ends in a digit is counted up before the first lookup, so the base itself is not
// returned even when free: "point_00" gives "point_01" at the earliest. Any other base, the empty
// one included, gets the first free suffix from "_000" on.
std::string makeUniqueLightName(const std::map<std::string, LightEntry>& lights, const std::string& base) {
    if (!base.empty() && base.back() >= '0' && base.back() <= '9') {
        std::string name = base;
        do {
            incrementTrailingNumber(name);
        } while (lights.count(name) > 0);
        return name;
    }
    for (uint64_t i = 0;; ++i) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, "_%03llu", static_cast<unsigned long long>(i));
        std::string name = base + suffix;
        if (lights.count(name) == 0) return name;
    }
}

// Draws 20 circles along the direction, circle i at 0.15 * i of its length with a radius that
// grows in step, which makes a cone of half-angle acos(-cosine). For cosine -0.5 that is 60
// degrees, so the radius is 1.73 times the distance from the tip. The cosine must be negative:
// near 0 the tangent runs away, and above 0 the radius turns negative.
void drawSpotCone(GizmoVec3 position, GizmoVec3 direction, float cosine) {
    const float t = std::tan(std::acos(-cosine));
    const float b = length(direction) * t * 0.15f;
    for (int i = 0; i < 20; ++i) {
        drawCircle(position + direction * (0.15f * float(i)), direction, b * float(i), -1);
    }
}

void LightPresetEditor::drawLibrary(LightPresetLibrary& library) {
    GizmoContext& g = *currentGizmoContext;
    const GizmoAppData& app = g.appData;
    g.pushSorting(true);
    // The 64 pixels left free hold the library controls drawn below the list. The height is kept
    // at 1 or more because the GUI library reads zero or a negative size as "fill what remains".
    ImGui::BeginChild("##lightPresets",
                      ImVec2(ImGui::GetWindowWidth(), std::max(ImGui::GetWindowHeight() - 64.0f, 1.0f)));
    for (auto& [presetName, preset] : library.presetMap) {
        // The checkboxes share the label "##enabled", so the pushed name is what tells the rows
        // apart; the lights below do the same.
        ImGui::PushID(presetName.c_str());
        ImGui::Checkbox("##enabled", &preset.enabled);
        ImGui::SameLine();
        // The overlap flag lets items submitted later on this row take the mouse from the header.
        const bool open = ImGui::CollapsingHeader(presetName.c_str(), ImGuiTreeNodeFlags_AllowItemOverlap);
        drawPresetRow(library, presetName);
        if (open) {
            ImGui::Indent();
            const GizmoRay cursor(app.pointerRayOrigin, app.pointerRayDirection);
            for (auto& [lightName, entry] : preset.lights) {
                const LightRecord& light = entry.record;
                const GizmoVec3 position = vec(light.position);
                g.setColor(lightColor(light));
                // One hundredth of the viewport height turned into world units at the light, so
                // the sphere keeps its size on screen at any distance.
                const float radius = g.worldSizeFromPixels(position, app.viewportHeightPixels * 0.01f);
                if (rayHitsSphere(cursor, GizmoSphere(position, radius))) {
                    g.setAlpha(1.0f);
                    if (ImGui::IsMouseClicked(ImGuiMouseButton_Left)) {
                        selectedPresetName = presetName;
                        selectedLightName = lightName;
                        // Makes the next `drawPreset` that reaches its gizmo leave it out once.
                        lightPickedInViewport = true;
                    }
                } else {
                    g.setAlpha(0.5f);
                }
                drawSphereFilled(position, radius, -1);
                g.setAlpha(1.0f);

                ImGui::PushID(lightName.c_str());
                ImGui::Checkbox("##enabled", &entry.enabled);
                ImGui::SameLine();
                const bool selected = selectedPresetName == presetName && selectedLightName == lightName;
                if (ImGui::Selectable(lightName.c_str(), selected, ImGuiSelectableFlags_AllowDoubleClick)) {
                    selectedPresetName = presetName;
                    selectedLightName = lightName;
                }
                ImGui::PopID();
            }
            if (ImGui::Button("New##light")) {
                const std::string name = makeUniqueLightName(preset.lights, "point_00");
                preset.lights[name] = newLight(app);
                selectedPresetName = presetName;
                selectedLightName = name;
            }
            // Taken after "New", so a light just made can be duplicated or deleted in the same
            // frame.
            const bool holdsSelected =
                selectedPresetName == presetName && preset.lights.count(selectedLightName) > 0;
            ImGui::BeginDisabled(!holdsSelected);
            ImGui::SameLine();
            if (ImGui::Button("Duplicate##light") && holdsSelected) {
                const std::string name = makeUniqueLightName(preset.lights, selectedLightName);
                const LightEntry copy = preset.lights.at(selectedLightName);
                preset.lights[name] = copy;
                selectedLightName = name;
            }
            ImGui::SameLine();
            if (ImGui::Button("Delete##light") && preset.lights.count(selectedLightName) > 0 &&
                selectedPresetName == presetName) {
                // Both names are cleared with the light, so `drawPreset` returns at once.
                preset.lights.erase(selectedLightName);
                selectedLightName.clear();
                selectedPresetName.clear();
            }
            ImGui::EndDisabled();
            ImGui::Unindent();
        }
        ImGui::PopID();
    }
    ImGui::EndChild();
    g.popSorting();
    drawLibraryControls(library, PresetLights());
}

void LightPresetEditor::drawPreset(LightPresetLibrary& library) {
    // Each early return comes before `PushID`, so the ID stack stays balanced when the selected
    // preset or light is gone.
    if (selectedPresetName.empty() || selectedLightName.empty()) return;
    const auto preset = library.presetMap.find(selectedPresetName);
    if (preset == library.presetMap.end()) return;
    auto& lights = preset->second.lights;
    auto found = lights.find(selectedLightName);
    if (found == lights.end()) return;
    GizmoContext& g = *currentGizmoContext;
    const GizmoAppData& app = g.appData;
    ImGui::PushID((selectedPresetName + "_" + selectedLightName).c_str());

    // The name as the buffer holds it: a longer one (possible from a file) shows
    // its first 255 bytes and is renamed only when the text is edited.
    char buffer[256];
    const size_t shown = std::min(selectedLightName.size(), sizeof buffer - 1);
    std::memcpy(buffer, selectedLightName.data(), shown);
    buffer[shown] = '\0';
    ImGui::InputText("Name", buffer, sizeof buffer);
    const std::string text = buffer;
    if (text != selectedLightName.substr(0, shown)) {
        if (lights.count(text) > 0) {
            ImGui::Text("That name is already being used.");
        } else if (text.empty()) {
            ImGui::Text("Please enter a valid name.");
        } else {
            // Copied before the erase, which invalidates `found`; `found` is then pointed at the
            // new node because the record is edited through it below.
            LightEntry moved = found->second;
            lights.erase(found);
            found = lights.emplace(text, moved).first;
            selectedLightName = text;
        }
    }

    LightRecord& l = found->second.record;
    // Equal minimum and maximum mean no limit to the GUI library, so these vectors can be dragged
    // to any value.
    ImGui::DragFloat3("Position", l.position, 1.0f, 0.0f, 0.0f, "%.3f");
    ImGui::DragFloat3("Direction", l.direction, 1.0f, 0.0f, 0.0f, "%.3f");
    ImGui::DragFloat3("Diffuse color", l.diffuseColor, 0.01f, 0.0f, 0.0f, "%.3f");
    ImGui::DragFloat("Attenuation radius", &l.attenuationRadius, 1.0f, 0.0f, FLT_MAX, "%.3f");
    ImGui::DragFloat("Point radius", &l.pointRadius, 1.0f, 0.0f, FLT_MAX, "%.3f");
    ImGui::DragFloat("Spot maximum cosine", &l.spotMaxCosine, 0.005f, -1.0f, 1.0f, "%.3f");
    ImGui::DragFloat("Spot falloff cosine", &l.spotFalloffCosine, 0.005f, -1.0f, l.spotMaxCosine, "%.3f");
    ImGui::DragFloat3("Specular color", l.specularColor, 0.01f, 0.0f, 0.0f, "%.3f");
    ImGui::DragFloat("Shadow offset", &l.shadowOffset, 1.0f, 0.0f, FLT_MAX, "%.3f");
    ImGui::DragFloat("Attenuation exponent", &l.attenuationExponent, 0.01f, 0.0f, 256.0f, "%.3f");
    ImGui::DragFloat("Flicker intensity", &l.flickerIntensity, 0.01f, 0.0f, 1.0f, "%.3f");
    const uint32_t step = 1, fastStep = 100;
    ImGui::InputScalar("Group bits", ImGuiDataType_U32, &l.groupBits, &step, &fastStep);
    // Keeps the falloff cosine no larger than the maximum, also when the maximum was the one
    // lowered: with falloff 0.5 and maximum dragged to 0.2, both end at 0.2.
    l.spotFalloffCosine = std::min(l.spotFalloffCosine, l.spotMaxCosine);

    if (lightPickedInViewport) {
        lightPickedInViewport = false;
    } else {
        g.setAlpha(1.0f);
        // The gizmo works on a copy, which is written back to the record's float array.
        GizmoVec3 position = vec(l.position);
        translationGizmo(makeGizmoId("GizmoPosition"), position, false);
        l.position[0] = position.x, l.position[1] = position.y, l.position[2] = position.z;
        if (l.spotFalloffCosine < 1.0f || l.spotMaxCosine < 1.0f) {
            const GizmoVec3 direction = vec(l.direction);
            const GizmoVec3 end = position + direction;
            const float s = g.worldSizeFromPixels(end, app.viewportHeightPixels * 0.01f);
            drawLine(position, end, 5.0f, packColor(0.6f, 0.75f, 0.9f, 1.0f));
            g.setColor(packColor(0.9f, 0.75f, 0.6f, 1.0f));
            drawSphereFilled(end, s, -1);
            // Only a negative cosine has a cone that `drawSpotCone` can draw; from 0 up, the line
            // and its end sphere stand alone. The maximum is reddish, the falloff greenish.
            if (l.spotMaxCosine < 0.0f) {
                g.setColor(packColor(1.0f, 0.6f, 0.6f, 1.0f));
                drawSpotCone(position, direction, l.spotMaxCosine);
            }
            if (l.spotFalloffCosine < 0.0f) {
                g.setColor(packColor(0.6f, 1.0f, 0.6f, 1.0f));
                drawSpotCone(position, direction, l.spotFalloffCosine);
            }
        }
    }

    // Read again so that the three range spheres follow a move made by the gizmo in this call.
    const GizmoVec3 position = vec(l.position);
    g.setColor(lightColor(l));
    g.setAlpha(1.0f);
    drawSphere(position, l.attenuationRadius, 64);
    g.setAlpha(0.75f);
    drawSphere(position, l.pointRadius, 64);
    g.setAlpha(0.5f);
    drawSphere(position, l.shadowOffset, 64);
    ImGui::PopID();
}

}  // namespace VE64
