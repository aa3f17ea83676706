#include <string>

// Uses std::vector, which only its target's precompiled header brings: given.
int from_pch_length(const std::string& text, const std::vector<int>& values) {
    return static_cast<int>(text.size() + values.size());
}
