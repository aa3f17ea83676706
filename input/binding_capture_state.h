#pragma once
// The binding capture's state, a member of the input library's owner.

#include <atomic>

#include "input/input_types.h"

namespace vuderuinput::detail {

struct CaptureState {
    std::atomic<bool> active{false};
    std::atomic<bool> ended{false};
    std::atomic<int> player{-1};
    std::atomic<int> input{static_cast<int>(GameInput::COUNT)};
    std::atomic<int> slot{-1};
    std::atomic<int> device{static_cast<int>(InputDevice::None)};
};

}  // namespace vuderuinput::detail
