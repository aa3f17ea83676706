/*
 * Copies an X server's root window into packed pixels through Xlib. The connection opens on the
 * first read, serves the later ones and closes with the reader.
 */
#include "tests/renderer/support/screen_pixels.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace cvtest {

ScreenReader::~ScreenReader() {
    if (display_ != nullptr) XCloseDisplay(display_);
}

ScreenImage ScreenReader::grab() {
    ScreenImage shot;
    if (display_ == nullptr) display_ = XOpenDisplay(name_.c_str());
    if (display_ == nullptr) return shot;
    const Window root = DefaultRootWindow(display_);
    XWindowAttributes attributes{};
    // Zero means the query failed; the image then stays 0 x 0 with no pixels, as it does when
    // XGetImage returns null.
    if (XGetWindowAttributes(display_, root, &attributes) != 0) {
        XImage* image = XGetImage(display_, root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
        if (image != nullptr) {
            shot.width = attributes.width;
            shot.height = attributes.height;
            // Widening before multiplying keeps the product out of int; 320 x 240 reserves 76800
            // entries.
            shot.pixels.reserve(static_cast<size_t>(shot.width) * shot.height);
            for (int y = 0; y < shot.height; ++y)
                for (int x = 0; x < shot.width; ++x)
                    shot.pixels.push_back(static_cast<uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF));
            XDestroyImage(image);
        }
    }
    return shot;
}

ScreenImage grabScreen(const std::string& name) { return ScreenReader(name).grab(); }

}  // namespace cvtest
