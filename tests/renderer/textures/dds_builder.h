/*
 * Lays out a DDS file in memory from plain field values, without checking that sizes, flags and
 * mip count agree with each other or with dataBytes, so inconsistent files can be built too.
 */
#pragma once
// Small DDS files made by tests: a legacy or DX10 header and level bytes.
#include <cstdint>
#include <cstring>
#include <vector>

namespace texturetest {

struct DDSSpec {
    uint32_t width = 4, height = 4, depth = 0, mipCount = 0;
    uint32_t flags = 0;
    uint32_t pixelFlags = 0x4;  // four-character code
    uint32_t fourCC = 0x31545844;  // "DXT1"
    uint32_t rgbBits = 0, masks[4] = {};
    uint32_t caps2 = 0;
    bool dx10 = false;
    uint32_t dxgi = 0, resource = 3, misc = 0, arraySize = 1;
    uint32_t dataBytes = 0;  // level bytes after the header
};

inline void put32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
    // Writes the low byte first whatever the host's byte order; offset + 3 must lie inside the
    // vector, which is not grown.
    for (int i = 0; i < 4; i++) bytes[offset + i] = uint8_t(value >> (8 * i));
}

inline std::vector<uint8_t> makeDDS(const DDSSpec& s) {
    const size_t header = s.dx10 ? 148 : 128;
    std::vector<uint8_t> bytes(header + s.dataBytes);
    put32(bytes, 0, 0x20534444);
    put32(bytes, 4, 124);
    put32(bytes, 8, s.flags);
    put32(bytes, 12, s.height);
    put32(bytes, 16, s.width);
    put32(bytes, 24, s.depth);
    put32(bytes, 28, s.mipCount);
    put32(bytes, 76, 32);
    put32(bytes, 80, s.pixelFlags);
    // With dx10 set, s.fourCC is ignored and "DX10" announces the 20 extra header bytes.
    put32(bytes, 84, s.dx10 ? 0x30315844 : s.fourCC);
    put32(bytes, 88, s.rgbBits);
    for (int i = 0; i < 4; i++) put32(bytes, 92 + 4 * i, s.masks[i]);
    put32(bytes, 112, s.caps2);
    if (s.dx10) {
        put32(bytes, 128, s.dxgi);
        put32(bytes, 132, s.resource);
        put32(bytes, 136, s.misc);
        put32(bytes, 140, s.arraySize);
    }
    // The pattern follows the file offset: the first level byte is 129 after a legacy header (128
    // * 7 + 1 = 897, modulo 256).
    for (size_t i = header; i < bytes.size(); i++) bytes[i] = uint8_t(i * 7 + 1);
    return bytes;
}

}  // namespace texturetest
