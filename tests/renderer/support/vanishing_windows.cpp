/*
 * Puts a filter in front of the process's X error handler so that requests on closed windows do
 * not end the program.
 */
#include "tests/renderer/support/vanishing_windows.h"

#include <X11/Xlib.h>

#include <mutex>

namespace cvtest {
namespace {

XErrorHandler g_earlier = nullptr;

int on_x_error(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow || error->error_code == BadDrawable) return 0;
    return g_earlier != nullptr ? g_earlier(display, error) : 0;
}

}  // namespace

void pass_over_vanished_windows() {
    static std::once_flag once;
    // A second install would save on_x_error as its own predecessor, and other errors would
    // recurse without end.
    std::call_once(once, [] { g_earlier = XSetErrorHandler(on_x_error); });
}

}  // namespace cvtest
