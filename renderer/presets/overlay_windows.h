#pragma once
// The overlay's windows on a screen smaller than the place they were given (a
// layout saved on a larger screen, a first placement, a window that grew): each
// is brought inside the screen, and shrunk to it when it is larger. Popups,
// menus and tooltips the library keeps on the screen itself.

namespace VE64 {

// Runs over the windows of the current GUI frame, before it is rendered; the
// windows moved take their new place from the next frame, and the layout saved
// holds it.
void keepOverlayWindowsOnScreen();

}  // namespace VE64
