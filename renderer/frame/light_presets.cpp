/*
 * Turns light records and whole named light sets into JSON and back through the preset helpers.
 * Both directions go by key name, so a key renamed in lightToJson must change in lightFromJson
 * too, or the value falls back to its default. The two PresetLights methods let PresetBase handle
 * its part first and stop when it reports false. They then handle the "lights" list, one object
 * per light with a name, a description and an enabled flag.
 */
#include "renderer/frame/light_presets.h"

#include "renderer/frame/preset_library_file.h"

namespace VE64 {

template class PresetLibrary<PresetLights>;

void lightToJson(PresetJson& value, const LightRecord& light) {
    value = PresetJson::object();
    value["position"] = presetFloatArray(light.position, 3);
    value["direction"] = presetFloatArray(light.direction, 3);
    value["diffuseColor"] = presetFloatArray(light.diffuseColor, 3);
    value["attenuationRadius"] = double(light.attenuationRadius);
    value["pointRadius"] = double(light.pointRadius);
    value["spotFalloffCosine"] = double(light.spotFalloffCosine);
    value["spotMaxCosine"] = double(light.spotMaxCosine);
    value["specularColor"] = presetFloatArray(light.specularColor, 3);
    value["shadowOffset"] = double(light.shadowOffset);
    value["attenuationExponent"] = double(light.attenuationExponent);
    value["flickerIntensity"] = double(light.flickerIntensity);
    value["groupBits"] = light.groupBits;
}

void lightFromJson(const PresetJson& value, LightRecord& light) {
    static constexpr float kZero[3] = {0, 0, 0}, kDown[3] = {0, -10, 0}, kWhite[3] = {1, 1, 1},
                           kHalf[3] = {0.5f, 0.5f, 0.5f};
    presetFloats(value, "position", light.position, 3, kZero);
    presetFloats(value, "direction", light.direction, 3, kDown);
    presetFloats(value, "diffuseColor", light.diffuseColor, 3, kWhite);
    light.attenuationRadius = presetFloat(value, "attenuationRadius", 500.0f);
    light.pointRadius = presetFloat(value, "pointRadius", 5.0f);
    light.spotFalloffCosine = presetFloat(value, "spotFalloffCosine", 1.0f);
    light.spotMaxCosine = presetFloat(value, "spotMaxCosine", 1.0f);
    presetFloats(value, "specularColor", light.specularColor, 3, kHalf);
    light.shadowOffset = presetFloat(value, "shadowOffset", 5.0f);
    light.attenuationExponent = presetFloat(value, "attenuationExponent", 1.0f);
    light.flickerIntensity = presetFloat(value, "flickerIntensity", 0.0f);
    light.groupBits = presetUint32(value, "groupBits", 1);
}

// Adds to `lights` without clearing it first. Of two entries with the same name the later one
// stays: names A, B, A read into an empty map leave two lights, with A as the third entry has it.
// An exception on a bad light leaves the earlier ones in the map.
bool PresetLights::readJson(const PresetJson& entry) {
    if (!PresetBase::readJson(entry)) return false;
    if (!entry.contains("lights")) return false;
    for (const PresetJson& value : entry.at("lights")) {
        // A light without a name or a description has nothing to be kept under.
        if (!value.is_object() || !value.contains("name") || !value.contains("description")) continue;
        const std::string name = value.at("name").get<std::string>();
        if (name.empty()) continue;
        LightEntry light;
        const PresetJson& description = value.at("description");
        if (!description.is_object()) throw std::range_error("a light's \"description\" is not an object");
        lightFromJson(description, light.record);
        // Read with at() and not through a helper with a fallback, so unlike the description's
        // keys this one has no default.
        light.enabled = value.at("enabled").get<bool>();
        lights[name] = light;
    }
    return true;
}

bool PresetLights::writeJson(PresetJson& entry) const {
    if (!PresetBase::writeJson(entry)) return false;
    // Always written, empty too: a preset without "lights" is not read back.
    PresetJson& list = entry["lights"] = PresetJson::array();
    // The map hands the lights out by name, so the same set is written in the same order whatever
    // order it was read in.
    for (const auto& [name, light] : lights) {
        PresetJson value;
        value["name"] = name;
        lightToJson(value["description"], light.record);
        value["enabled"] = light.enabled;
        list.push_back(std::move(value));
    }
    return true;
}

}  // namespace VE64
