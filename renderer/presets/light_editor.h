#pragma once
// The light editor: the lights library's list panel (a section per preset with a
// marker in the 3D view and a row per light; New, Duplicate and Delete) and the
// panel of the selected light (its name, fields, a translation gizmo on its
// position, its spot line and cones and its three radii). Both draw with the
// GUI and the current gizmo context, between the gizmo frame's start and end,
// and read the context's application data (view, cursor ray, viewport height).
// No overlay window hosts them and nothing fills that data in this system.
#include <map>
#include <string>

#include "renderer/frame/light_presets.h"
#include "renderer/frame/preset_library.h"
#include "renderer/presets/gizmo/gizmo_math.h"

namespace VE64 {

struct LightPresetEditor : PresetLibraryEditor {
    // A light of the preset named by `selectedPresetName`; empty when none.
    std::string selectedLightName;
    // Set when the selected light was picked by its marker: the light panel's
    // next pass skips the gizmo once and clears it.
    bool lightPickedInViewport = false;

    void drawLibrary(LightPresetLibrary& library);
    void drawPreset(LightPresetLibrary& library);
};

// A name the map does not hold: a trailing number counted up (never the base
// itself), or "_000", "_001", ... appended to a base without one.
std::string makeUniqueLightName(const std::map<std::string, LightEntry>& lights, const std::string& base);

// Twenty circles along the direction whose half-angle is the one whose cosine is
// -cosine.
void drawSpotCone(GizmoVec3 position, GizmoVec3 direction, float cosine);

}  // namespace VE64
