/*
 * Holds constant tables that pair inputs with the expected results for a test to compare.
 */
#pragma once
// Golden rows of the status display's meters and round gauges, printed by
// tests/game/oracle/status_display_oracle.c under mips-oracle.
#include <cstdint>

namespace status_display_golden {

struct MeterRow {
    int16_t mark_value, first_value, first_width, second_width;
};
// Widths fit 119 per 100, truncated, counted from the hundred below the mark: {150, 120} gives 50
// * 119 / 100 = 59 and 23, difference 36.
inline constexpr MeterRow kMeters[] = {
    {0, 0, 0, 0},
    {0, 50, 59, -59},
    {1, 1, 1, 0},
    {100, 100, 119, 0},
    {101, 150, 59, -58},
    {150, 120, 23, 36},
    {199, 250, 178, -61},
    {200, 200, 119, 0},
    {201, 199, 0, 1},
    {333, 301, 1, 38},
    {450, 429, 34, 25},
    {-5, 7, 8, -13},
    {-150, -120, 0, -59},
    {999, 1000, 119, -2},
    {57, 29, 34, 33},
    {1234, 1288, 104, -64},
};

struct GaugeRow {
    int16_t strength, maximum;
    int32_t angle;
};
// Angles fit 8192 * strength / maximum, truncated toward zero and not clamped: 300 of 200 gives
// 12288.
inline constexpr GaugeRow kGauges[] = {
    {100, 100, 8192},
    {50, 100, 4096},
    {1, 3, 2730},
    {2, 3, 5461},
    {0, 100, 0},
    {-10, 100, -819},
    {999, 1000, 8183},
    {7, 13, 4411},
    {300, 200, 12288},
    {1, 9999, 0},
};

}  // namespace status_display_golden
