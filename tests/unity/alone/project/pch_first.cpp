/*
 * Returns the length plus 4, so empty text gives 4.
 */
#include <string>

int pch_first_length(const std::string& text) { return static_cast<int>(text.size()) + 4; }
