// Uses std::string, which only its target's precompiled header brings.
int from_pch_length(const std::string& text) { return static_cast<int>(text.size()); }
