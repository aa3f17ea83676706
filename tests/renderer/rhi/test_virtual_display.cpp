// The virtual X server tests run programs on: it stays as it is while programs
// come and go on it, as a desktop's server does for its whole session. Xvfb
// left to itself resets when its last client leaves (every window, property and
// connection of that time dropped, and a program that connects meanwhile turned
// away), so a test that starts a program just after another one ended (the next
// case on the same display, the watcher that looks for its window) would meet a
// server the load decides the state of.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "tests/renderer/rhi/virtual_display.h"

namespace rhitest {
namespace {

// Closes `display`, the display's only client, and returns once the server has
// dropped the connection (its end of the socket closed).
void leave_and_wait_until_dropped(Display* display) {
    const int kept = ::dup(ConnectionNumber(display));
    XCloseDisplay(display);
    ASSERT_GE(kept, 0);
    ::shutdown(kept, SHUT_WR);  // the server reads the end of its client
    char buffer[256];
    ssize_t n;
    while ((n = ::read(kept, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR)) {
    }
    ::close(kept);
}

std::string root_text(Display* display, const char* property) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom atom = XInternAtom(display, property, False);
    std::string text;
    if (XGetWindowProperty(display, DefaultRootWindow(display), atom, 0, 64, False, XA_STRING, &type, &format, &count,
                           &after, &data) == Success &&
        data != nullptr && format == 8)
        text.assign(reinterpret_cast<const char*>(data), count);
    if (data != nullptr) XFree(data);
    return text;
}

// A program that connects once the last one has left is taken at once, and
// finds what that one left on the screen (a property of the root window), in
// one run after another.
TEST(VirtualDisplay, KeepsWhatItsLastClientLeftAndTakesTheNextAtOnce) {
    VirtualDisplay server;
    if (server.name().empty()) GTEST_SKIP() << "Xvfb is not installed";
    constexpr int kRuns = 5;
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE("run " + std::to_string(run + 1));
        const std::string mark = "left by run " + std::to_string(run + 1);
        Display* first = XOpenDisplay(server.name().c_str());
        ASSERT_NE(first, nullptr);
        XChangeProperty(first, DefaultRootWindow(first), XInternAtom(first, "CV_TEST_LEFT", False), XA_STRING, 8,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(mark.data()),
                        static_cast<int>(mark.size()));
        XSync(first, False);
        leave_and_wait_until_dropped(first);
        Display* next = XOpenDisplay(server.name().c_str());
        ASSERT_NE(next, nullptr) << "the server turned a program away just after the last one left";
        EXPECT_EQ(root_text(next, "CV_TEST_LEFT"), mark);
        XCloseDisplay(next);
    }
}

}  // namespace
}  // namespace rhitest
