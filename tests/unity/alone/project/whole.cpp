#include <vector>

#include "whole_header.h"

#if !FIXTURE_WHOLE
#error the target's definition is missing
#endif

int whole_count(const std::vector<int>& values) { return static_cast<int>(values.size()) + whole_offset; }
