#pragma once
// The menus' frames while no renderer draws them: a thread of its own starts the
// UI (`vuderuui::init_ui` without a UI renderer, so nothing is drawn) and runs the
// UI loop's pass (`vuderuui::draw_ui` with no frame) 60 times a second. The menus
// then take input, apply their queued work and lay out as they do when drawn, in
// a window or headless. A renderer context that draws the UI itself (its init and
// present hooks) takes the place of this thread.

namespace cv::frontend {

// Starts the thread once the window has been handed to the frontend; a second
// call while it runs does nothing.
void start_ui_frames();
// Ends the passes, ends the UI (`vuderuui::deinit_ui`) on the same thread and
// waits for it. Nothing when not started.
void stop_ui_frames();

}  // namespace cv::frontend
