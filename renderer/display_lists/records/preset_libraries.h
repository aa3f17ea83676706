#pragma once
// The display-list state's four preset libraries: empty when the state is made,
// changed only through the editors' panels (renderer/presets/).
#include "renderer/frame/draw_call_presets.h"
#include "renderer/frame/light_presets.h"
#include "renderer/frame/material_presets.h"
#include "renderer/frame/scene_presets.h"

namespace VE64 {

struct PresetLibraries {
    DrawCallPresetLibrary drawCalls;
    ScenePresetLibrary scenes;
    MaterialPresetLibrary materials;
    LightPresetLibrary lights;
};

}  // namespace VE64
