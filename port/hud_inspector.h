#pragma once
// The HUD inspector as the rest of the port calls it: start-up, the pass over
// every graphics task's display list, the rewrite that hands the renderer a copy
// of the list with classified HUD draws anchored for a wide screen, and the
// display-list census. Its parts live in port/hud/.
#include <cstdint>

namespace cv::hud {

class HudInspector {
public:
    // Start-up, after the settings folder is registered and before the renderer
    // exists: reads CV_INSPECTOR (on unless it begins with "0") and, when on,
    // the classes of "hud.json".
    static void init();
    // Writes the override table into "hud.json", keeping what else it holds.
    static void save();
    // The same on the saving thread: returns at once ("saving hud.json" is the
    // status until the save's own status replaces it).
    static void save_soon();
    // The "Corvanthellis HUD" window for one overlay frame (port/hud_window.cpp).
    static void draw();
};

// Whether the inspector is on (set by HudInspector::init).
bool inspector_enabled();
void set_inspector_enabled(bool on);

// Before the renderer context is made: while the inspector is on, its window is
// drawn in every frame of the renderer's developer overlay (the overlay's frame
// hook); otherwise the hook stays empty.
void install_hud_window_hook();

// The walk of one graphics task's list before the renderer sees it: overscan
// scissors snapped in RDRAM (CV_FULL_FRAME) and the 2D elements published.
void run_hud_pass(uint8_t* rdram, uint32_t list);
// The address of a rewritten copy of the list, or 0 to submit it unchanged.
uint32_t rewrite_hud_list(uint8_t* rdram, uint32_t list);

// CV_DL_CENSUS=N: true for the first task and every N-th after it.
bool census_due();
// Prints the census of the game's own list under "[cv-dl]".
void print_display_list_census(const uint8_t* rdram, uint32_t list);

}  // namespace cv::hud
