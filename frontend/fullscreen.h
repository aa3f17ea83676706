#pragma once
// The window mode as the input library's fullscreen shortcut (Alt+Return, F11)
// changes it: until the graphics tab exists, the runtime's graphics
// configuration is flipped directly.

namespace vuderuui {

// Flips "wm_option" between windowed (0) and full screen (1) and hands the
// graphics configuration to the runtime.
void toggle_fullscreen();

}  // namespace vuderuui
