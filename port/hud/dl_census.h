#pragma once
// The display-list census: a report, under "[cv-dl]", of what every N-th
// graphics task's list holds (CV_DL_CENSUS=N), made by the walker in census mode.
#include <cstdint>
#include <string>
#include <vector>

namespace cv::hud {

// CV_DL_CENSUS as read: a decimal integer with the leading-digits rule; unset or
// text without leading digits is 0.
int census_interval(const char* value);
// The rule of census_due over a given interval and task count.
bool census_due_at(int interval, uint64_t& count);
// Counts the task (when the interval is above 0); true for the first one and
// every N-th after it.
bool census_due();
// The report of the list at `list` (the game's own), printed to standard error.
void print_display_list_census(const uint8_t* rdram, uint32_t list);

// The census walk's texts.
std::string describe_viewport(const float (&scale_translation)[4]);
std::string describe_scissor(uint32_t w0, uint32_t w1);
std::string describe_projection(const uint8_t* rdram, uint32_t address, bool load);
// The index of `text` in `texts`, appended when it is not there yet.
int32_t find_or_append(std::vector<std::string>& texts, const std::string& text);

}  // namespace cv::hud
