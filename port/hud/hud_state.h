#pragma once
// The HUD inspector's state for a run: the frames the pass records and
// publishes, the class overrides, the rewrite's buffers and reports, and the
// inspector window's selection.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "common/log.h"
#include "port/hud/hud_pass.h"
#include "port/hud_window.h"

namespace cv::hud::detail {

struct HudState {
    std::mutex mutex;  // hud_mutex()

    // The pass.
    std::atomic<bool> inspector_enabled{false};
    HudFrame current_frame;    // Gfx thread only
    HudFrame published_frame;  // under hud_mutex()
    uint64_t frame_counter = 0;
    cvlog::Limiter snap_reported{1};
    cvlog::Limiter elements_reported{1};
    std::unordered_set<std::string> logged_keys;
    cvlog::Limiter budget_reported{1};
    cvlog::Limiter loop_reported{1};
    uint64_t census_count = 0;  // Gfx thread only

    // The classes.
    std::unordered_map<std::string, int32_t> overrides;  // under hud_mutex()
    std::atomic<bool> overrides_present{false};
    std::string status;

    // The rewrite, across tasks (Gfx thread only): the buffer in use, what it
    // last wrote into each buffer, the reports and the trace.
    int buffer = 0;
    std::vector<uint32_t> shadows[2];
    bool off = false;
    cvlog::Limiter failure_reported{1};
    int count_reports = 0;
    std::unordered_set<std::string> traced;

    HudWindowState window;
};

}  // namespace cv::hud::detail
