#pragma once
// The HUD inspector's window inside the renderer's developer overlay: the 2D
// elements of the latest published frame (or of a held one) with their keys,
// extents, kinds and classes; a class combo per row, outlines of the hovered and
// selected rows on the game's picture, and "hud.json" saved on request. Drawn on
// the Gfx thread once per overlay frame through the overlay's frame hook.
#include <cstdint>
#include <utility>

#include "port/hud/hud_pass.h"

namespace cv::hud {

// Builds the window for one overlay frame.
void draw_hud_window();

// The on-screen x range of an element x0..x1 of the 320 x 240 frame in a main
// viewport at `origin_x`, `width` x `height`, as the class places it: the game's
// picture is taken to be 4:3 and centred.
std::pair<float, float> map_class_x_range(float x0, float x1, int32_t hud_class, float origin_x, float width,
                                          float height);
// An outline of the element on the foreground draw list, 2.5 pixels thick.
void highlight_hud_element(const HudElement& element, int32_t hud_class, uint32_t color);

// The window's state, kept for the run.
struct HudWindowState {
    bool hold = false;       // under hud_mutex, with held_frame
    HudFrame held_frame;
    int32_t selected_row = -1;
    char filter_text[64] = {};
};
HudWindowState& hud_window_state();

}  // namespace cv::hud
