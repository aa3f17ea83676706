#pragma once
// "controls.json": every input profile with its bindings and the controller
// registry. Written through a ".temp" file with the previous version kept as
// ".bak"; read from the ".bak" copy when the file itself cannot be used. A file
// that cannot be used is told and moved to ".damaged.bak" first, so that no
// later save pushes a good ".bak" out with it.

#include <filesystem>
#include <istream>

#include <nlohmann/json_fwd.hpp>

#include "input/input_types.h"

namespace vuderuinput {

// Creates the single-player profiles, then reads the file (or its ".bak" copy)
// and applies it. A file whose content cannot be used (a value of the wrong type
// where the loader cannot skip it) is passed over for its ".bak" copy; when
// neither is usable the single-player profiles get their defaults and the result
// is false. True when a file was read and fully applied.
bool load_controls(const std::filesystem::path& path);

// Writes every profile and controller entry; true when the file was written and
// put in place. The previous file is left as it was when writing fails.
bool save_controls(const std::filesystem::path& path);

// Fills a profile from the member `name` of `object` (a mappings object). False
// when there is no such member, or when its content cannot be used (the profile
// is then left unchanged).
bool load_profile_mappings(const nlohmann::json& object, int32_t profile, InputDevice device, const char* name);

// The first JSON value of the stream; false when the stream is not good, cannot
// be read or the text is not JSON.
bool read_json(std::istream& stream, nlohmann::json& out);
// read_json on the path, else on its ".bak" copy.
bool read_json_with_backup(const std::filesystem::path& path, nlohmann::json& out);
// Writes the document with 4-space indentation to the ".temp" file and puts it
// in place; a failure is told (file and reason) and gives false.
bool save_json_with_backup(const std::filesystem::path& path, const nlohmann::json& document);

}  // namespace vuderuinput
