#pragma once
// Naming, priority and sleep for the renderer's long-lived threads, over the OS
// emulation's host-thread helpers (one place for the OS's name-length rule and
// its priorities).
#include <cstdint>
#include <stdexcept>
#include <string>

namespace VE64::Thread {

enum class Priority : int32_t { Idle = 0, Lowest = 1, Low = 2, Normal = 3, High = 4, Highest = 5 };

class Utf8ConversionException : public std::runtime_error {
public:
    Utf8ConversionException() : std::runtime_error("Invalid UTF-8 sequence found in input string.") {}
};

bool isValidUtf8(const std::string& text);

// Names the calling thread; the full UTF-8 name stays in logs, the OS gets the
// short form. A name that is not valid UTF-8 throws Utf8ConversionException and
// leaves the thread's name as it was.
void setCurrentThreadName(const std::string& name);

// Idle runs the thread in the OS's idle scheduling class; Lowest and Low below
// normal; High and Highest above normal where the user may raise priorities (else
// the thread keeps its priority). A value outside the table means Normal.
void setCurrentThreadPriority(Priority priority);

// The host-thread priority index a level maps to (0 below normal ... 3 highest).
int hostPriorityIndex(Priority priority);

void sleepMilliseconds(uint32_t milliseconds);

}  // namespace VE64::Thread
