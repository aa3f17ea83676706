// Uses std::vector and includes nothing: only its unity neighbour first.cpp does.
int lean_count(const std::vector<int>& values) { return static_cast<int>(values.size()); }
