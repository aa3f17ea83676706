#pragma once
// The game inputs' texts and disabled set, a member of the input library's owner.

#include <array>
#include <mutex>
#include <string>
#include <unordered_set>

#include "input/input_types.h"

namespace vuderuinput::detail {

struct GameInputsState {
    using Texts = std::array<std::string, kGameInputCount>;

    GameInputsState();  // the built-in names and descriptions, nothing disabled

    Texts display_names;
    Texts descriptions;
    std::mutex disabled_mutex;
    std::unordered_set<GameInput> disabled_inputs;
};

}  // namespace vuderuinput::detail
