#pragma once
// The HUD pass: every graphics task's list walked once before the renderer sees
// it; the overscan scissors snapped in place and, while the inspector is on, the
// list's 2D elements published as a numbered frame for the inspector window.
// Also the inspector's switches and its one lock.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace cv::hud {

struct HudElement {
    std::string key;
    std::string label;
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    bool perspective = false;
    bool rect = false;
    int32_t builtin_class = 0;
};

struct HudFrame {
    static constexpr size_t kMaxElements = 512;
    int32_t state = 0;
    uint64_t number = 0;  // 0: no frame yet
    std::vector<HudElement> elements;
};

// The lock of the published frames and the override table; no other lock is
// taken while it is held.
std::mutex& hud_mutex();

// Switch readings (the value of the environment variable, null when unset).
bool on_unless_leading_zero(const char* value);      // CV_INSPECTOR, CV_FULL_FRAME
bool on_when_set(const char* value);                 // CV_HUD_ELEMENTS_LOG, CV_HUD_REWRITE_TRACE
bool on_unless_empty_or_leading_zero(const char* value);  // CV_NO_HUD_REWRITE

bool full_frame_enabled();
bool elements_log_enabled();

void begin_hud_frame(int32_t state);
void add_hud_frame_element(const std::string& key, const std::string& label, float x0, float x1, float y0, float y1,
                           bool perspective, int32_t builtin_class, bool rect);
void publish_hud_frame();
// A copy of the latest published frame.
HudFrame published_hud_frame();
// The latest published frame; the caller holds hud_mutex.
const HudFrame& published_hud_frame_locked();

}  // namespace cv::hud
