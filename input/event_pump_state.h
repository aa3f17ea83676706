#pragma once
// The event pump's flags and mouse sink, a member of the input library's owner.

#include <atomic>

#include "input/event_pump.h"

namespace vuderuinput::detail {

struct EventPumpState {
    EventPumpState();  // no quit asked, no notice sent, SDL as the mouse sink

    std::atomic_flag pumping = ATOMIC_FLAG_INIT;
    std::atomic<bool> quit_flag{false};
    std::atomic<bool> game_start_notice_sent{false};
    std::atomic<MouseModeSink> mouse_sink;
};

}  // namespace vuderuinput::detail
