#pragma once
// The menus' side of the frame callbacks (frame_callbacks.h): the UI's render
// hooks, and the graphics tab told the device's antialiasing and the display's
// refresh rate. The port's frontend set-up installs it.
#include "port/frame_callbacks.h"

namespace cv {

FrameCallbacks menus_frame_callbacks();

}  // namespace cv
