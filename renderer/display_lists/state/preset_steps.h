#pragma once
// What the workload builder does with the preset libraries for every workload:
// the world lights of the enabled light presets, and per draw call the
// materials its key matches (attributes by mask, the interpolation flag, the
// object lights of the light preset a material names).
#include <vector>

#include "renderer/display_lists/records/preset_libraries.h"

namespace VE64 {

struct Workload;
struct DrawCall;

// Every enabled light of every enabled light preset, in name order, unchanged.
void addWorldLights(const LightPresetLibrary& lights, std::vector<LightRecord>& out);

// The matched materials applied to `call` in the matcher's order, their object
// lights appended to the workload's light list.
void applyDrawCallPresets(PresetLibraries& presets, Workload& workload, DrawCall& call);

}  // namespace VE64
