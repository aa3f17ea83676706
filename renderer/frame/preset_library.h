#pragma once
// Presets: named, user-edited records that change how the renderer draws, kept
// by name in a library of their kind and saved to one JSON file. This holds what
// the four kinds share: the base, the library with its file form, the checked
// number conversions their readers use, and the editor panel of a library (the
// list with its enable boxes, New, Rename, Delete, Load library, Save library).
//
// The display-list state owns one library of each kind, the inspector one editor
// per library; nothing loads or saves them but the editor's buttons. No window of
// the overlay hosts the panels, so at run time the libraries stay empty.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

namespace VE64 {

using PresetJson = nlohmann::json;

class PresetBase {
public:
    virtual ~PresetBase() = default;
    // "enabled" (false when missing); a kind reads its members after it.
    virtual bool readJson(const PresetJson& entry);
    virtual bool writeJson(PresetJson& entry) const;

    bool enabled = true;
};

// A JSON number (or boolean) as an integer of at most `bits` bits: integers wrap
// to the width as the JSON library converts them; a real number is truncated
// when it is finite and fits, and anything else (a non-finite or out-of-range
// real, another type) raises a range or type error that the library's load
// reports. No number reaches a C++ conversion it would make undefined.
uint64_t presetInteger(const PresetJson& value, uint32_t bits);
uint32_t presetUint32(const PresetJson& entry, const char* key, uint32_t missing);
uint64_t presetUint64(const PresetJson& entry, const char* key, uint64_t missing);
float presetFloat(const PresetJson& entry, const char* key, float missing);
bool presetBool(const PresetJson& entry, const char* key, bool missing);
std::string presetString(const PresetJson& entry, const char* key);
// Elements 0 to n - 1 of an array of at least n numbers (the JSON library's range
// error otherwise); `missing` when the key is absent.
void presetFloats(const PresetJson& entry, const char* key, float* out, uint32_t n, const float* missing);
// The floats widened to doubles, as an array.
PresetJson presetFloatArray(const float* values, uint32_t n);

// The text a library file holds: 4-space indentation, members in byte order of
// their keys, floats widened and printed in their shortest form, one newline.
std::string presetDocumentText(const PresetJson& document);

// Its members are defined in preset_library_file.h; each kind's own file
// instantiates its library there, and the kind's header declares that.
template <class T>
class PresetLibrary {
public:
    std::map<std::string, T> presetMap;

    // Adds the file's presets (a name already held is replaced). False, with a
    // message on standard error, when the file cannot be opened or is not read
    // (a parse or type error: the entries stored before it stay).
    bool load(const std::filesystem::path& path);
    // Written beside the file and then moved over it, never truncated in place.
    bool save(const std::filesystem::path& path) const;
    void fromJson(const PresetJson& document);
    void toJson(PresetJson& document) const;
};

// Writes the document's text beside `path` and moves it into place; the
// messages of a failed save go to standard error.
bool savePresetDocument(const std::filesystem::path& path, const PresetJson& document);
// Reads one JSON value from the file; false (with the message) when it cannot
// be opened or read.
bool loadPresetDocument(const std::filesystem::path& path, PresetJson& document);
void reportPresetError(const std::filesystem::path& path, const char* what);

// The editor state of one library and its panel.
struct PresetLibraryEditor {
    char newPresetPopup[32] = "New preset name";
    char deletePresetPopup[32] = "Delete preset";
    std::string selectedPresetName;
    std::string presetToDelete;
    char nameBuffer[256] = {};
    bool renameRequested = false;
    std::filesystem::path libraryPath;

    // The list in child region `listId` and the controls below it; returns
    // whether the library changed. `enabledChanged` and `deleted` (optional) tell
    // the draw-call kind what the list did; `scrollToSelected` scrolls to the
    // selected row once.
    template <class T>
    bool drawLibrary(PresetLibrary<T>& library, const char* listId, const T& presetTemplate,
                     bool* enabledChanged = nullptr, bool* deleted = nullptr, bool* scrollToSelected = nullptr);
    template <class T>
    bool drawPresetRow(PresetLibrary<T>& library, const std::string& name);
    template <class T>
    bool drawLibraryControls(PresetLibrary<T>& library, const T& presetTemplate);
    // Opens the name popup for a new preset at the next controls.
    void requestNewPreset();

    // The name popup's text, cut to the buffer's 255 bytes.
    void setNameBuffer(const std::string& name);

private:
    bool openNewPresetPopup_ = false;
};

}  // namespace VE64
