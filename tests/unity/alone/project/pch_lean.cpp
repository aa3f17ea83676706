// Uses std::string, which only its unity neighbour pch_first.cpp includes (the
// target's precompiled header holds <vector> alone).
int pch_lean_length(const std::string& text) { return static_cast<int>(text.size()) + 5; }
