/*
 * Turns a library's map into a JSON document and back, with load and save joining that to the file
 * functions, so a saved name becomes the map key again on load.
 */
#pragma once
// The file form of a preset library: the members of PresetLibrary, for the
// kinds' own files, each of which instantiates its library once.
#include <nlohmann/json.hpp>

#include <exception>
#include <filesystem>
#include <string>
#include <utility>

#include "renderer/frame/preset_library.h"

namespace VE64 {

template <class T>
void PresetLibrary<T>::fromJson(const PresetJson& document) {
    if (!document.is_object() || !document.contains("presets")) return;
    for (const PresetJson& entry : document.at("presets")) {
        if (!entry.contains("name")) continue;
        const std::string name = entry.at("name").template get<std::string>();
        if (name.empty()) continue;
        T preset;
        // Assigned only after the whole entry is read, so an entry that throws leaves a preset
        // already held under its name unchanged. Of duplicate names, the last wins.
        if (preset.readJson(entry)) presetMap[name] = std::move(preset);
    }
}

template <class T>
void PresetLibrary<T>::toJson(PresetJson& document) const {
    for (const auto& [name, preset] : presetMap) {
        PresetJson entry;
        entry["name"] = name;
        preset.writeJson(entry);
        // The first push creates the array. An empty library therefore leaves a null document,
        // saved as "null", which fromJson accepts as holding no presets.
        document["presets"].push_back(std::move(entry));
    }
}

template <class T>
bool PresetLibrary<T>::load(const std::filesystem::path& path) {
    PresetJson document;
    if (!loadPresetDocument(path, document)) return false;
    try {
        fromJson(document);
    } catch (const std::exception& error) {
        reportPresetError(path, error.what());
        return false;
    }
    return true;
}

template <class T>
bool PresetLibrary<T>::save(const std::filesystem::path& path) const {
    PresetJson document;
    toJson(document);
    return savePresetDocument(path, document);
}

}  // namespace VE64
