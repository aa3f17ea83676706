#pragma once
// Host helpers that generated code calls for the float-to-integer conversions
// whose rounding is not truncation. The MIPS rounding mode is the host thread's
// own (set_cop1_cs / get_cop1_cs in the runtime), so the current-mode
// conversions and the float arithmetic follow what the MIPS code set.
//
// NaN and values outside the result's range give the integer minimum
// (0x80000000, or 0x8000000000000000 for the 64-bit forms), as the inline
// truncations do, so that every conversion agrees.

#include <cstdint>

// C linkage, as generated C text calls them.
namespace N64Vuderu {
extern "C" {

// Current rounding mode (cvt.w, cvt.l).
int32_t convert_w_from_s(float value);
int32_t convert_w_from_d(double value);
int64_t convert_l_from_s(float value);
int64_t convert_l_from_d(double value);
// Nearest, halves away from zero, in every mode (round.w, round.l).
int32_t round_w_from_s(float value);
int32_t round_w_from_d(double value);
int64_t round_l_from_s(float value);
int64_t round_l_from_d(double value);
// Toward plus infinity (ceil.w, ceil.l).
int32_t ceil_w_from_s(float value);
int32_t ceil_w_from_d(double value);
int64_t ceil_l_from_s(float value);
int64_t ceil_l_from_d(double value);
// Toward minus infinity (floor.w, floor.l).
int32_t floor_w_from_s(float value);
int32_t floor_w_from_d(double value);
int64_t floor_l_from_s(float value);
int64_t floor_l_from_d(double value);

}  // extern "C"
}  // namespace N64Vuderu
