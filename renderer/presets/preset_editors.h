#pragma once
// The field editors of the draw-call, scene and material libraries and what
// each adds to the common library panel. The draw-call editor also takes the
// debugger's "Create draw call mod": the inspected call's key becomes its
// template, with every test on, and the name popup opens at its next pass.
#include <map>
#include <string>

#include "renderer/frame/draw_call_presets.h"
#include "renderer/frame/light_presets.h"
#include "renderer/frame/material_presets.h"
#include "renderer/frame/preset_library.h"
#include "renderer/frame/scene_presets.h"

namespace VE64 {

struct DrawCallPresetEditor : PresetLibraryEditor {
    char windowName[32] = "Draw call library";
    PresetDrawCall presetTemplate;
    bool newPresetRequested = false;
    bool scrollToSelected = false;

    // The list ("##drawCallPresets") and controls; after any change the
    // template's key is zeroed and the matches are cleared.
    bool drawLibrary(DrawCallPresetLibrary& library);
    // The selected preset's four test groups, material and duplicates; any change
    // clears the matches.
    void drawPreset(DrawCallPresetLibrary& library, const std::map<std::string, PresetMaterial>& materials);
    void beginPresetFromDrawCall(const DrawCallKey& key);
};

// "##scenePresets" with a newly made scene preset as template.
bool drawScenePresetLibrary(PresetLibraryEditor& editor, ScenePresetLibrary& library);
void drawScenePreset(PresetLibraryEditor& editor, ScenePresetLibrary& library);

// "##materialPresets" with a newly made material preset as template.
void drawMaterialPresetLibrary(PresetLibraryEditor& editor, MaterialPresetLibrary& library);
// The selected material's attribute rows, light preset and interpolation flag;
// whether anything changed.
bool drawMaterialPreset(PresetLibraryEditor& editor, MaterialPresetLibrary& library,
                        const LightPresetLibrary& lightPresets);

// One attribute row: a box for the mask bit, the label (greyed while off) and,
// while on, the value's drag field; the value is kept while the bit is off.
void editOptionalFloat(const char* label, uint32_t bit, float& value, uint32_t& mask, bool& changed, float speed,
                       float minimum, float maximum);
void editOptionalFloat3(const char* label, uint32_t bit, float* values, uint32_t& mask, bool& changed, float maximum);

}  // namespace VE64
