#include "modcompiler/translate/float_helpers.h"

#include <cmath>

namespace N64Vuderu {
namespace {

// An integral value (already rounded) as a 32- or 64-bit integer; NaN and values
// out of range give the integer minimum, as x86's truncating conversions do.
int32_t to_w(double integral) {
    if (!(integral >= -2147483648.0 && integral < 2147483648.0)) return INT32_MIN;
    return static_cast<int32_t>(integral);
}

int64_t to_l(double integral) {
    if (!(integral >= -9223372036854775808.0 && integral < 9223372036854775808.0)) return INT64_MIN;
    return static_cast<int64_t>(integral);
}

}  // namespace

// nearbyint rounds in the current mode, as lrint does; the range check then sees
// the rounded value.
int32_t convert_w_from_s(float value) { return to_w(std::nearbyint(static_cast<double>(value))); }
int32_t convert_w_from_d(double value) { return to_w(std::nearbyint(value)); }
int64_t convert_l_from_s(float value) { return to_l(std::nearbyint(static_cast<double>(value))); }
int64_t convert_l_from_d(double value) { return to_l(std::nearbyint(value)); }

int32_t round_w_from_s(float value) { return to_w(std::round(static_cast<double>(value))); }
int32_t round_w_from_d(double value) { return to_w(std::round(value)); }
int64_t round_l_from_s(float value) { return to_l(std::round(static_cast<double>(value))); }
int64_t round_l_from_d(double value) { return to_l(std::round(value)); }

int32_t ceil_w_from_s(float value) { return to_w(std::ceil(static_cast<double>(value))); }
int32_t ceil_w_from_d(double value) { return to_w(std::ceil(value)); }
int64_t ceil_l_from_s(float value) { return to_l(std::ceil(static_cast<double>(value))); }
int64_t ceil_l_from_d(double value) { return to_l(std::ceil(value)); }

int32_t floor_w_from_s(float value) { return to_w(std::floor(static_cast<double>(value))); }
int32_t floor_w_from_d(double value) { return to_w(std::floor(value)); }
int64_t floor_l_from_s(float value) { return to_l(std::floor(static_cast<double>(value))); }
int64_t floor_l_from_d(double value) { return to_l(std::floor(value)); }

}  // namespace N64Vuderu
