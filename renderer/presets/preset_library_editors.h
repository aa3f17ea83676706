#pragma once
// The editors of the display-list state's four preset libraries (State::presets),
// kept by the inspector that draws their panels.
#include "renderer/presets/light_editor.h"
#include "renderer/presets/preset_editors.h"

namespace VE64 {

struct PresetLibraryEditors {
    DrawCallPresetEditor drawCallEditor;
    PresetLibraryEditor sceneEditor;
    PresetLibraryEditor materialEditor;
    LightPresetEditor lightEditor;
};

}  // namespace VE64
