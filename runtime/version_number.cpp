/*
 * Parses, prints and orders version numbers, and keeps the project's version in the runtime
 * system. Setter and getter copy it under one mutex, as its suffix string must not be read while
 * it is being assigned.
 */
#include "runtime/version_number.h"

#include <cstddef>
#include <mutex>

#include "runtime/runtime_system.h"

namespace vuderu {
namespace {

// Reads the decimal digits of text from `pos`; false without a digit or past 65535.
bool parse_u16(std::string_view text, size_t& pos, int32_t& value) {
    const size_t start = pos;
    uint32_t v = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        v = v * 10 + static_cast<uint32_t>(text[pos] - '0');
        // Checked after every digit, so v never exceeds 655359 and cannot wrap, however long the
        // digit run.
        if (v > 0xFFFF) return false;
        ++pos;
    }
    value = static_cast<int32_t>(v);
    return pos > start;
}


}  // namespace

void set_project_version(const VersionNumber& version) {
    RuntimeSystem& runtime = runtime_system();
    std::lock_guard lock(runtime.project_mutex);
    runtime.project_version = version;
}

VersionNumber get_project_version() {
    RuntimeSystem& runtime = runtime_system();
    std::lock_guard lock(runtime.project_mutex);
    return runtime.project_version;
}

bool VersionNumber::parse(std::string_view text, VersionNumber& out) {
    const size_t dot1 = text.find('.');
    if (dot1 == std::string_view::npos || dot1 + 1 >= text.size()) return false;
    const size_t dot2 = text.find('.', dot1 + 1);
    if (dot2 == std::string_view::npos || dot2 + 1 >= text.size()) return false;
    VersionNumber v;
    size_t pos = 0;
    // Digits must fill the whole part: "1a.2.3" stops at the letter and fails.
    if (!parse_u16(text.substr(0, dot1), pos, v.major) || pos != dot1) return false;
    pos = 0;
    const std::string_view minor = text.substr(dot1 + 1, dot2 - dot1 - 1);
    if (!parse_u16(minor, pos, v.minor) || pos != minor.size()) return false;
    pos = dot2 + 1;
    if (!parse_u16(text, pos, v.patch)) return false;
    if (pos < text.size()) {
        if (text[pos] != '-' && text[pos] != '+') return false;
        v.suffix = std::string(text.substr(pos));
    }
    out = std::move(v);
    return true;
}

std::string VersionNumber::to_string() const {
    return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch) + suffix;
}

// For "1.2.3-beta" and "1.2.3" neither is older, yet operator== tells them apart.
bool version_older(const VersionNumber& a, const VersionNumber& b) {
    if (a.major != b.major) return a.major < b.major;
    if (a.minor != b.minor) return a.minor < b.minor;
    return a.patch < b.patch;
}

}  // namespace vuderu
