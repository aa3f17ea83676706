/*
 * Converts preset values to and from JSON and moves whole preset documents to and from disk. The
 * keyed readers use a fallback only when the key is absent; a present value of the wrong type
 * throws, and the exception is left to the caller. The keyed integer readers pass through one
 * conversion that checks width and range. The document functions instead turn file and parse
 * failures into a message and a false result.
 */
#include "renderer/frame/preset_library.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <stdexcept>

#include "common/log.h"
#include "runtime/safe_file.h"

namespace VE64 {

// A missing key gives false here, although a newly constructed preset starts enabled.
bool PresetBase::readJson(const PresetJson& entry) {
    enabled = presetBool(entry, "enabled", false);
    return true;
}

bool PresetBase::writeJson(PresetJson& entry) const {
    entry["enabled"] = enabled;
    return true;
}

uint64_t presetInteger(const PresetJson& value, uint32_t bits) {
    // A 64-bit shift of a 64-bit value is undefined, so full width gets its own mask.
    const uint64_t mask = bits >= 64 ? ~uint64_t{0} : (uint64_t{1} << bits) - 1;
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    if (value.is_number_unsigned()) return value.get<uint64_t>() & mask;
    if (value.is_number_integer()) return uint64_t(value.get<int64_t>()) & mask;
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // Truncated toward zero; only values whose truncation fits the width's
        // signed or unsigned range are taken (negative ones wrap as integers do).
        const double limit = std::ldexp(1.0, int(bits));
        // With 32 bits, 4294967295.9 passes and truncates to 4294967295, while 4294967296.0
        // throws.
        if (std::isfinite(d) && d > -limit / 2 - 1 && d < limit) {
            const double t = std::trunc(d);
            // Negatives go through int64_t because converting a negative double straight to
            // unsigned is undefined: -1.5 becomes -1, then 0xFFFFFFFF at 32 bits.
            return (t < 0 ? uint64_t(int64_t(t)) : uint64_t(t)) & mask;
        }
        throw std::range_error("preset number " + value.dump() + " does not fit " + std::to_string(bits) + " bits");
    }
    throw std::range_error("preset value " + value.dump() + " is not a number");
}

uint32_t presetUint32(const PresetJson& entry, const char* key, uint32_t missing) {
    return entry.contains(key) ? uint32_t(presetInteger(entry.at(key), 32)) : missing;
}

uint64_t presetUint64(const PresetJson& entry, const char* key, uint64_t missing) {
    return entry.contains(key) ? presetInteger(entry.at(key), 64) : missing;
}

float presetFloat(const PresetJson& entry, const char* key, float missing) {
    if (!entry.contains(key)) return missing;
    const PresetJson& v = entry.at(key);
    if (v.is_boolean()) return v.get<bool>() ? 1.0f : 0.0f;
    return v.get<float>();
}

bool presetBool(const PresetJson& entry, const char* key, bool missing) {
    return entry.contains(key) ? entry.at(key).get<bool>() : missing;
}

std::string presetString(const PresetJson& entry, const char* key) {
    return entry.contains(key) ? entry.at(key).get<std::string>() : std::string();
}

void presetFloats(const PresetJson& entry, const char* key, float* out, uint32_t n, const float* missing) {
    if (!entry.contains(key)) {
        for (uint32_t i = 0; i < n; ++i) out[i] = missing[i];
        return;
    }
    const PresetJson& array = entry.at(key);
    // Elements are collected here first, so one that throws leaves `out` untouched. The buffer
    // limits n to 4.
    float values[4] = {};
    for (uint32_t i = 0; i < n; ++i) {
        const PresetJson& v = array.at(i);  // the library's type or range error
        values[i] = v.is_boolean() ? (v.get<bool>() ? 1.0f : 0.0f) : v.get<float>();
    }
    for (uint32_t i = 0; i < n; ++i) out[i] = values[i];
}

PresetJson presetFloatArray(const float* values, uint32_t n) {
    // Starting from an explicit array makes n = 0 give [] rather than null.
    PresetJson array = PresetJson::array();
    for (uint32_t i = 0; i < n; ++i) array.push_back(double(values[i]));
    return array;
}

std::string presetDocumentText(const PresetJson& document) { return document.dump(4) + "\n"; }

void reportPresetError(const std::filesystem::path& path, const char* what) {
    cvlog::log(cvlog::Renderer, "Unable to read presets from %s: %s\n", path.c_str(), what);
}

bool loadPresetDocument(const std::filesystem::path& path, PresetJson& document) {
    std::ifstream in(path);
    if (!in.is_open()) {
        cvlog::verbatim(cvlog::Stream::Err, "Unable to open file at %s.\n", path.c_str());
        return false;
    }
    try {
        in >> document;  // one value; what follows it is not read
    } catch (const std::exception& error) {
        reportPresetError(path, error.what());
        return false;
    }
    return true;
}

bool savePresetDocument(const std::filesystem::path& path, const PresetJson& document) {
    std::ofstream out = vuderu::open_temp_output_file(path, std::ios::out | std::ios::trunc);
    if (!out.is_open()) {
        cvlog::verbatim(cvlog::Stream::Err, "Unable to save file to %s.\n", path.c_str());
        return false;
    }
    out << presetDocumentText(document);
    // Closing flushes the buffered text, so a late write error shows in the stream state tested
    // next. The finalize step runs only if that state is good, so a failed write doesn't replace
    // the existing file.
    out.close();
    if (!out.good() || !vuderu::finalize_output_file(path)) {
        cvlog::verbatim(cvlog::Stream::Err, "Error when saving file to %s.\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace VE64
