#pragma once
// A version "major.minor.patch" with an optional "-" or "+" suffix.

#include <cstdint>
#include <string>
#include <string_view>

namespace vuderu {

struct VersionNumber {
    int32_t major = 0;
    int32_t minor = 0;
    int32_t patch = 0;
    std::string suffix;  // starts with '-' or '+', or empty

    // Parses `text`; each number is one or more decimal digits below 65536. On
    // failure `out` is left untouched.
    static bool parse(std::string_view text, VersionNumber& out);
    std::string to_string() const;

    friend bool operator==(const VersionNumber&, const VersionNumber&) = default;
};

// True when `a` comes before `b` by major, then minor, then patch (the suffix takes no part).
bool version_older(const VersionNumber& a, const VersionNumber& b);

// The version of the program the runtime runs in (recorded at start).
void set_project_version(const VersionNumber& version);
VersionNumber get_project_version();

}  // namespace vuderu
