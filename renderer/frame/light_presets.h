#pragma once
// Light presets: named sets of point and spot lights. Every enabled light of an
// enabled preset joins each workload's light list as a world light; a material
// preset naming a light preset adds that preset's enabled lights again, placed
// at each draw call it applies to, whether or not the preset is enabled.
#include <map>
#include <string>

#include "renderer/frame/light_estimator.h"
#include "renderer/frame/preset_library.h"

namespace VE64 {

struct LightEntry {
    LightRecord record;
    bool enabled = false;
};

class PresetLights : public PresetBase {
public:
    bool readJson(const PresetJson& entry) override;
    bool writeJson(PresetJson& entry) const override;

    std::map<std::string, LightEntry> lights;  // by name, byte order
};

using LightPresetLibrary = PresetLibrary<PresetLights>;
extern template class PresetLibrary<PresetLights>;

// The twelve-key object of a light; missing keys read as the defaults (direction
// (0, -10, 0), white, radius 500, point radius 5, cosines 1, specular 0.5,
// shadow offset 5, exponent 1, no flicker, group bits 1).
void lightToJson(PresetJson& value, const LightRecord& light);
void lightFromJson(const PresetJson& value, LightRecord& light);

}  // namespace VE64
