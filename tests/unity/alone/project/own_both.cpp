/*
 * Adds both sizes plus 2, including both headers it needs itself.
 */
#include <string>
#include <vector>

int own_both_length(const std::string& text, const std::vector<int>& values) {
    return static_cast<int>(text.size() + values.size()) + 2;
}
