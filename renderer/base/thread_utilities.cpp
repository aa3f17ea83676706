#include "renderer/base/thread_utilities.h"

#include <pthread.h>
#include <sched.h>

#include <chrono>
#include <thread>

#include "os/host_thread.h"

namespace VE64::Thread {

bool isValidUtf8(const std::string& text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        size_t length;
        uint32_t minimum;
        if (c < 0x80) {
            i++;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            length = 2, minimum = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3, minimum = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4, minimum = 0x10000;
        } else {
            return false;
        }
        if (i + length > n) return false;
        uint32_t code = c & (0x7F >> length);
        for (size_t k = 1; k < length; k++) {
            if ((s[i + k] & 0xC0) != 0x80) return false;
            code = (code << 6) | (s[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

void setCurrentThreadName(const std::string& name) {
    if (!isValidUtf8(name)) throw Utf8ConversionException();
    n64os::set_host_thread_name(name);
}

int hostPriorityIndex(Priority priority) {
    switch (priority) {
    case Priority::Idle:
    case Priority::Lowest:
    case Priority::Low:
        return 0;
    case Priority::High:
        return 2;
    case Priority::Highest:
        return 3;
    default:
        return 1;
    }
}

void setCurrentThreadPriority(Priority priority) {
    // The idle class is a scheduling policy of its own; every other level runs in
    // the normal class at a nice value. Failures leave the thread as it was.
    sched_param param{};
    pthread_setschedparam(pthread_self(), priority == Priority::Idle ? SCHED_IDLE : SCHED_OTHER, &param);
    n64os::set_host_thread_priority(hostPriorityIndex(priority));
}

void sleepMilliseconds(uint32_t milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

}  // namespace VE64::Thread
