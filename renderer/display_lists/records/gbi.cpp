/*
 * Converts microcode families to names and back through a single table, so parsing accepts the
 * printed family names in either letter case.
 */
#include "renderer/display_lists/records/gbi.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace VE64 {

std::string_view gbiFamilyName(GBIFamily family) {
    // Indexed by the enumeration's value, so the order must follow GBIFamily: entry 7 is F3DEX2.
    static constexpr std::string_view kNames[kGBIFamilyCount] = {
        "Unsupported", "RDP", "F3D", "F3DTitleA", "F3DTitleB", "F3DTitleC",
        "F3DEX",       "F3DEX2", "F3DZEX2", "S2DEX", "S2DEX2", "L3DEX2"};
    const auto i = static_cast<uint32_t>(family);
    return i < kGBIFamilyCount ? kNames[i] : std::string_view("Unknown");
}

bool parseGBIFamily(std::string_view name, GBIFamily& family) {
    for (uint32_t i = 0; i < kGBIFamilyCount; ++i) {
        const std::string_view candidate = gbiFamilyName(static_cast<GBIFamily>(i));
        // Sizes are compared first because std::equal reads as many characters from the candidate
        // as `name` has.
        if (candidate.size() == name.size() &&
            std::equal(name.begin(), name.end(), candidate.begin(),
                       [](char a, char b) { return std::tolower(uint8_t(a)) == std::tolower(uint8_t(b)); })) {
            family = static_cast<GBIFamily>(i);
            return true;
        }
    }
    return false;
}

}  // namespace VE64
