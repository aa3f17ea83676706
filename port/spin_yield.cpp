/*
 * Turns the game's busy wait into a short, configurable wait for a message, followed by a yield.
 */
#include "port/spin_yield.h"

#include <cstdio>
#include <cstdlib>

#include "common/log.h"
#include "os/message_queue.h"
#include "os/threads.h"

namespace cv {

uint32_t parse_yield_ms(const char* value) {
    if (value == nullptr) return 1;
    const long v = std::strtol(value, nullptr, 10);
    // Text with no leading number parses as 0, so "abc" and "-5" both give 0, while "250" gives
    // 100.
    return v < 1 ? 0u : v > 100 ? 100u : static_cast<uint32_t>(v);
}

uint32_t spin_yield_ms() {
    static const uint32_t ms = [] {
        const char* value = std::getenv("CV_YIELD_MS");
        const uint32_t v = parse_yield_ms(value);
        if (value != nullptr) cvlog::log(cvlog::General, "CV_YIELD_MS: spin yields wait %u ms (default 1)", v);
        return v;
    }();
    return ms;
}

void spin_yield_hook(uint8_t* rdram) {
    n64os::wait_for_external_message_timeout(rdram, spin_yield_ms());
    n64os::yield_to_higher_priority(rdram);
}

}  // namespace cv
