#pragma once
// Names and priorities of the emulation's host threads.
#include <string>
#include <string_view>

namespace n64os {

// Longest thread name the OS takes (bytes, without the terminating zero).
inline constexpr size_t kOsThreadNameMax = 15;

// The name the OS is given for a full thread name. Names of at most 15 bytes
// are kept; a longer one keeps its first 7 and last 7 bytes joined by '~'
// ("Game Start Thread" -> "Game St~ Thread"), never splitting a UTF-8 sequence.
std::string os_thread_name(std::string_view full_name);

// Names the calling host thread. The OS gets `os_thread_name`; the full name
// is kept for logs and reports (`host_thread_name`).
void set_host_thread_name(const std::string& full_name);

// The full name given to the calling thread, empty when it was never named.
const std::string& host_thread_name();

// Host priority by index: 0 below normal, 1 normal, 2 above normal, 3 highest,
// 4 time critical. Above 4 throws std::runtime_error("Invalid thread priority!").
// On Linux the index becomes the calling thread's nice value (5, 0, -5, -10,
// -15). Raising it needs a privilege an ordinary user usually lacks; then the
// thread keeps the nice value it has.
void set_host_thread_priority(int index);
int host_thread_priority();

}  // namespace n64os
