#pragma once
// The display-list state's four preset libraries and their editors: empty when
// the state is made, changed only through the editors' panels.
#include <string>

#include "renderer/presets/light_editor.h"
#include "renderer/presets/preset_editors.h"

namespace VE64 {

struct PresetLibraries {
    DrawCallPresetLibrary drawCalls;
    ScenePresetLibrary scenes;
    MaterialPresetLibrary materials;
    LightPresetLibrary lights;
    DrawCallPresetEditor drawCallEditor;
    PresetLibraryEditor sceneEditor;
    PresetLibraryEditor materialEditor;
    LightPresetEditor lightEditor;
};

}  // namespace VE64
