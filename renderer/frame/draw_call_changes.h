#pragma once
// Which draw attributes changed since the pending draw call: bit n for attribute n.
#include <cstdint>

namespace VE64 {

struct DrawCallChanges {
    uint32_t value = 0;

    void clear() { value = 0; }
    void set(uint32_t v) { value = v; }
    void setBit(uint32_t n) { value |= 1u << (n & 31); }
    void clearBit(uint32_t n) { value &= ~(1u << (n & 31)); }
    bool test(uint32_t n) const { return (value >> (n & 31)) & 1u; }
    bool any() const { return value != 0; }
    // The debugger's name of bit n; "Unknown" for the bits without a name.
    static const char* name(uint32_t n);
};

// Every one of the 28 attribute bits marked changed: the state after a reset.
inline constexpr uint32_t kAllDrawCallChanges = 0x0FFFFFFFu;

}  // namespace VE64
