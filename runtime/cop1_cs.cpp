/*
 * Maps the two-bit MIPS rounding field to and from the <cfenv> modes.
 */
#include "runtime/cop1_cs.h"

#include <cfenv>

uint32_t get_cop1_cs() {
    switch (std::fegetround()) {
    case FE_TOWARDZERO: return 1;
    case FE_UPWARD: return 2;
    case FE_DOWNWARD: return 3;
    default: return 0;
    }
}

void set_cop1_cs(uint32_t value) {
    static constexpr int kModes[4] = {FE_TONEAREST, FE_TOWARDZERO, FE_UPWARD, FE_DOWNWARD};
    // The mask keeps the index inside the table: 0x01000002 gives 2, FE_UPWARD.
    std::fesetround(kModes[value & 3]);
}
