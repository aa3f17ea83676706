/*
 * Returns the length plus 1, so empty text gives 1.
 */
#include <string>

int own_string_length(const std::string& text) { return static_cast<int>(text.size()) + 1; }
