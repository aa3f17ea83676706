#pragma once
// The default mapping lists, a member of the input library's owner.

#include <atomic>
#include <unordered_map>
#include <vector>

#include "input/input_types.h"

namespace vuderuinput::detail {

struct DefaultMappingsState {
    using Table = std::unordered_map<GameInput, std::vector<InputField>>;

    DefaultMappingsState();  // the built-in lists, not frozen

    Table keyboard;
    Table controller;
    std::atomic<bool> used{false};
};

}  // namespace vuderuinput::detail
