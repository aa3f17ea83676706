#pragma once
// The HUD inspector as the port's start-up and renderer wrapper call it. This
// holds its switch, the hooks at the points where the port calls it and the
// display-list census; the pass over the HUD's elements, their classes in
// "hud.json", the rewrite and the inspector window are the HUD inspector's own
// and not part of this build: until they are, the pass looks at nothing and
// every list reaches the renderer unchanged.
#include <cstdint>
#include <optional>

namespace cv::hud {

// Start-up, after the settings folder is registered: reads CV_INSPECTOR (on
// unless its value begins with "0").
void init();
bool enabled();
// Before the renderer context is made: where the inspector's window would be
// given to the renderer's inspector when it is enabled.
void install_draw_hook();

// The pass over one graphics task's display list, before the renderer sees it.
void display_list_pass(uint8_t* rdram, uint32_t list);
// The address of a rewritten copy of the list, or 0 to submit it unchanged.
uint32_t hud_rewrite(uint8_t* rdram, uint32_t list);

// CV_DL_CENSUS=N reports every N-th graphics task, the first one included;
// 0, a negative value, text without leading digits or no value: none.
int census_interval(const char* value);
// Counts the task; true when it is to be reported. Asked once per task.
bool dl_census_selected();

// What one display list holds, walked from `list` through its calls and
// branches (segment addresses resolved as the list sets them).
struct CensusCounts {
    int commands = 0;
    int calls = 0;
    int vertex_loads = 0;
    int triangles = 0;
    int matrices = 0;
    int rects = 0;
    int left_list_walks = 0;  // walks that ran outside RDRAM or past the command limit
};
CensusCounts census_counts(uint8_t* rdram, uint32_t list);
// Prints the census of one list under "[cv-dl]", numbered by the task count.
void dl_census_record(uint8_t* rdram, uint32_t list);

}  // namespace cv::hud
