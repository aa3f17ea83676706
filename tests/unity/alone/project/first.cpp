#include <vector>

int first_total(const std::vector<int>& values) {
  int total = 0;
  for (int value : values) total += value;
  return total;
}
