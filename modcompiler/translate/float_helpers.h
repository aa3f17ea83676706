#pragma once
/* Host helpers that generated code calls for the float-to-integer conversions
 * whose rounding is not truncation. The MIPS rounding mode is the host thread's
 * own (set_cop1_cs / get_cop1_cs in the runtime), so the current-mode
 * conversions and the float arithmetic follow what the MIPS code set.
 *
 * NaN and values outside the result's range give the integer minimum
 * (0x80000000, or 0x8000000000000000 for the 64-bit forms), as the inline
 * truncations do, so that every conversion agrees.
 *
 * The one list of them: C linkage, as generated C text calls them, and valid C,
 * as that text includes it (through services/generated_code.h). C++ finds them
 * in N64Vuderu.
 *   convert_*  the current rounding mode (cvt.w, cvt.l)
 *   round_*    nearest, halves away from zero, in every mode (round.w, round.l)
 *   ceil_*     toward plus infinity (ceil.w, ceil.l)
 *   floor_*    toward minus infinity (floor.w, floor.l)
 * X(result, name, argument) */
#define CV_FLOAT_HELPERS(X)                                                              \
    X(int32_t, convert_w_from_s, float) X(int32_t, convert_w_from_d, double)           \
    X(int64_t, convert_l_from_s, float) X(int64_t, convert_l_from_d, double)           \
    X(int32_t, round_w_from_s, float) X(int32_t, round_w_from_d, double)               \
    X(int64_t, round_l_from_s, float) X(int64_t, round_l_from_d, double)               \
    X(int32_t, ceil_w_from_s, float) X(int32_t, ceil_w_from_d, double)                 \
    X(int64_t, ceil_l_from_s, float) X(int64_t, ceil_l_from_d, double)                 \
    X(int32_t, floor_w_from_s, float) X(int32_t, floor_w_from_d, double)               \
    X(int64_t, floor_l_from_s, float) X(int64_t, floor_l_from_d, double)

#define CV_DECLARE_FLOAT_HELPER(result, name, argument) result name(argument value);

#ifdef __cplusplus
#include <cstdint>

namespace N64Vuderu {
extern "C" {
CV_FLOAT_HELPERS(CV_DECLARE_FLOAT_HELPER)
}  // extern "C"
}  // namespace N64Vuderu
#else
#include <stdint.h>

CV_FLOAT_HELPERS(CV_DECLARE_FLOAT_HELPER)
#endif
