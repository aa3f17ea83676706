#pragma once
// Reads what an X server's screen shows, whatever program drew it.
#include <cstdint>
#include <string>
#include <vector>

struct _XDisplay;

namespace cvtest {

struct ScreenImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0xRRGGBB, row by row; empty when the screen could not be read
};

// Reads display `name`'s screen over one connection kept open. A watcher that
// reads the screen many times a second uses one of these: opening a connection
// for every read keeps the server's listening queue full while it is busy, and
// the program under test then finds its own connection refused.
class ScreenReader {
public:
    explicit ScreenReader(std::string name) : name_(std::move(name)) {}
    ~ScreenReader();
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

    // The whole root window; connects on first use, and again on the next call
    // after a failed connection.
    ScreenImage grab();

private:
    std::string name_;
    _XDisplay* display_ = nullptr;
};

// The whole root window of display `name` (":N"), over a connection of its own.
ScreenImage grabScreen(const std::string& name);

}  // namespace cvtest
