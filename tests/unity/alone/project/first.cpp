/*
 * Adds name's length to the sum: "ab" with {1, 2} gives 5.
 */
#include <string>
#include <vector>

int first_total(const std::vector<int>& values, const std::string& name) {
  int total = static_cast<int>(name.size());
  for (int value : values) total += value;
  return total;
}
