#include <vector>

// Uses std::string, which only its unity neighbour first.cpp includes.
int lean_count(const std::vector<int>& values, const std::string& name) {
  return static_cast<int>(values.size() + name.size());
}
