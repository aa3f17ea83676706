#pragma once
// A snapshot of the fourteen video-interface registers (in the N64's order, the
// OS emulation's `n64os::ViRegisters`) and what they say about the picture: the
// framebuffer's address and pixel size, the visible size, the scale and gamma.
#include <array>
#include <cstdint>

#include "os/events.h"

namespace VE64 {

struct VI {
    n64os::ViRegisters registers{};

    uint32_t status() const { return registers[n64os::VI_STATUS]; }
    uint32_t origin() const { return registers[n64os::VI_ORIGIN]; }
    uint32_t width() const { return registers[n64os::VI_WIDTH]; }
    uint32_t vCurrent() const { return registers[n64os::VI_V_CURRENT]; }
    uint32_t hStart() const { return registers[n64os::VI_H_START]; }
    uint32_t vStart() const { return registers[n64os::VI_V_START]; }
    uint32_t xScale() const { return registers[n64os::VI_X_SCALE]; }
    uint32_t yScale() const { return registers[n64os::VI_Y_SCALE]; }

    // A picture type (STATUS bits 0-1: 2 16-bit, 3 32-bit) and a horizontal start.
    bool visible() const { return ((hStart() >> 16) & 0x3FF) != 0 && (status() & 3) != 0; }
    // The RDP pixel-size code of the picture: 0 for the blank types, 2 or 3.
    uint32_t fbSiz() const { return (0x03020000u >> (8 * (status() & 3))) & 0xFF; }
    // The framebuffer's first byte: the origin points one line (two on the odd
    // field of an interlaced picture) past it.
    uint32_t fbAddress() const;

    struct Rectangle {
        int32_t width, height, x, y;
        bool operator==(const Rectangle&) const = default;
    };
    // The picture's size in framebuffer pixels, the height a multiple of 4.
    Rectangle viewRectangle() const;

    float xScaleFactor() const { return 1024.0f / static_cast<float>(xScale() & 0xFFF); }
    float yScaleFactor() const { return 1024.0f / static_cast<float>(yScale() & 0xFFF); }
    float xOffset() const { return static_cast<float>((xScale() >> 16) & 0xFFF) / 1024.0f; }
    float yOffset() const { return static_cast<float>((yScale() >> 16) & 0xFFF) / 1024.0f; }
    float gamma() const { return (status() & 0x8) ? 0.45454544f : 1.0f; }

    struct Region {
        float x, y, width, height;
    };
    // Fractions of the VI view: the screen transform's viewport and scissor.
    Region viewportRegion() const { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    Region scissorRegion() const { return {0.0f, 0.0f, 1.0f, 1.0f}; }

    bool sameLayout(const VI& other) const;
    bool differs(const VI& other) const { return registers != other.registers; }
};

// The last three VI snapshots, each with a value, and the last three intervals
// between the game's frames, counted in screen updates.
struct VIHistory {
    struct Entry {
        VI vi;
        uint32_t value = 0;
    };
    Entry entries[3] = {};
    uint32_t intervals[3] = {};
    int32_t index = 0;
    int32_t intervalIndex = 0;

    void push(const VI& vi, uint32_t value);
    const Entry& current() const { return entries[index]; }
    void pushInterval(uint32_t n);
    // The game's frame rate once three equal intervals were seen, else 0.
    uint32_t rate() const;
};

}  // namespace VE64
