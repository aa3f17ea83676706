// The DDS reader under libFuzzer: any bytes are parsed, laid out and copied into a
// staging buffer of exactly the laid-out size, so AddressSanitizer sees any read
// past the file or write past the buffer.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "renderer/textures/texture_images.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    VE64::DDSHeader header;
    if (!VE64::parseDDSHeader(data, size, header)) return 0;
    VE64::DDSLayout layout;
    if (!VE64::layoutDDS(header, size, layout)) return 0;
    // A copy of the file of exactly its size, so that reading past it is caught.
    std::vector<uint8_t> file(data, data + size);
    std::vector<uint8_t> staging(layout.bufferSize);
    VE64::fillDDSStaging(layout, file.data(), staging.data());
    return 0;
}
